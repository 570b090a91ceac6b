// The ball holder's shot and run choices the plan handlers ask: shoot now or
// after setting up (plan 13), a last pass to a marked attacker, and the run
// down a wing (plan 14). Each try answers 1 when it set a plan.
#pragma once
#include <cstdint>

int aiTryShotChain(int person);                  // plan 13 step 5 or 0, or the last pass
int aiTryCutInShot(int person, uint32_t angle);  // 65535: the person's own-goal angle
int aiTryWingRun(int person);
void aiStartWingRun(int person);                 // plan 14 step 16, the side's wing-run wait

// The tests of the shot chain, in the order it asks them.
int aiShotNow(int person);
int aiShotOnTarget(int person);
int aiShotWhenClose(int person);
int aiShotInBox(int person);
int aiShotByStyle(int person);
int aiLastPassToAttacker(int person);

extern uint8_t aiLongBallWait[2];  // per side: the wing-run countdown
void aiShotRunReset();             // the countdowns back to the match start
