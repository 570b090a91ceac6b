// Least bodies of the holder tests: each answers what a test set, 0 by default,
// so that a plan goes on to its own rules.
#include "match/teamai/holdertests.h"

uint8_t taiTeamStrategy[2];
HolderTestAnswers taiInterimHolderTests;

int taiTryDribbleRun(int) { return taiInterimHolderTests.dribbleRun; }
int aiCheckCross(int, int) { return taiInterimHolderTests.cross; }
int aiBackPassToKeeperCheck(int) { return taiInterimHolderTests.backPass; }
int taiRunIsRisky(int, uint32_t) { return taiInterimHolderTests.risky; }
int aiTryForcedMove(int) { return taiInterimHolderTests.forcedMove; }
int taiNearGoalTest(int) { return taiInterimHolderTests.nearGoal; }
int taiQuickRelease(int) { return taiInterimHolderTests.quickRelease; }
int taiOwnBoxTest(int, uint32_t) { return taiInterimHolderTests.ownBox; }
