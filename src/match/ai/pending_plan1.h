// Player AI routines plan 1 calls that are not built yet:
// the starters of the pass and shot chains.
#pragma once
#include <cstdint>

#include "match/ai/instruct.h"   // aiTryReleasePass
#include "match/ai/passopt.h"    // aiPickPassReceiverWith
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
