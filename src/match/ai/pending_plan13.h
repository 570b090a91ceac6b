// Player AI services the wing and shooting plans call: the attacking-pass
// and wing-step starters.
#pragma once
#include <cstdint>

#include "match/ai/instruct.h"       // aiHoldPassCheck, aiFindSwitchReceiver
#include "match/ai/passopt.h"        // the receiver pickers and PassLockWord
#include "match/ai/pending_plan1.h"  // aiTryShotChain, aiTryPassByKind
#include "match/ai/passsearch.h"     // aiTryForwardPass
