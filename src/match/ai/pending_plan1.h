// Player AI routines plan 1 calls that are not built yet:
// the starters of the pass and shot chains.
#pragma once
#include <cstdint>

#include "match/ai/instruct.h"   // aiTryReleasePass
#include "match/ai/passopt.h"    // aiPickPassReceiverWith
#include "match/ai/schedule.h"   // AiWarmupCount

// The starters: each answers 1 when it set a plan or a command.
int aiTryPassByKind(int person, int kind);       // early passes of kinds 0..4
int aiTryShotChain(int person);                  // plan 13 step 5 or 0
int aiTryWingRun(int person);                    // the switch of play out wide
int aiTryCutInShot(int person, uint32_t angle);  // a shot after a run toward angle
int aiTryPassOptions(int person);                // the pass tries by situation
int aiTryPassToRunner(int person);

extern int aiInterimShotAnswer;  // what the least aiTryShotChain answers, for tests
