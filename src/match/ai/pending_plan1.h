// Player AI routines plan 1 calls that other builders own: the pass receiver
// search, the release pass, the carry plan's test, the threat rating's
// warm-up count and the starters of the pass and shot chains.
#pragma once
#include <cstdint>

extern uint8_t AiWarmupCount;  // threat-rating runs since play restarted, up to 255

// Receiver in the cone along dir rated at least minRating; -1 when none.
int aiPickPassReceiverWith(int holder, uint32_t dir, int minRating, uint32_t cone, int filter, int scoring);
int aiTryReleasePass(int holder, int mode);  // 1 when it set the pass plan
int aiCarryKeepGoing(int person);            // 1 while the holder may keep carrying (plan 2)

// The starters: each answers 1 when it set a plan or a command.
int aiTryPassByKind(int person, int kind);       // early passes of kinds 0..4
int aiTryShotChain(int person);                  // plan 13 step 5 or 0
int aiTryWingRun(int person);                    // the switch of play out wide
int aiTryCutInShot(int person, uint32_t angle);  // a shot after a run toward angle
int aiTryPassOptions(int person);                // the pass tries by situation
int aiTryPassToRunner(int person);
