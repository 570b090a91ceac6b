// Player AI services the wing and shooting plans call whose owners have not
// landed them yet: the carry plans' run octant and the attacking-pass and
// wing-step starters.
#pragma once
#include <cstdint>

#include "match/ai/instruct.h"       // aiHoldPassCheck, aiFindSwitchReceiver
#include "match/ai/passopt.h"        // the receiver pickers and PassLockWord
#include "match/ai/pending_plan1.h"  // aiTryShotChain, aiTryPassByKind

// Chooses the side's run octant for a carry (mode 0 plan start, 1 on the way); 1 when it did.
int aiChaseRunAngle(int person, int mode);
// The attacking pass starter of the carry and wing plans; 1 when it took over.
int aiTryForwardPass(int person);
// The wing chooser of the default wing run; 1 when it acted.
int aiWingChooser(int person);
