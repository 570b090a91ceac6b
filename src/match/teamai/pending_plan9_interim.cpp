// Least bodies of the holder tests: each answers what a test set, 0 by default,
// so that a plan goes on to its own rules.
#include "match/teamai/pending_plan9.h"

uint8_t taiTeamStrategy[2];
HolderTestAnswers taiInterimHolderTests;

int taiQuickRelease(int) { return taiInterimHolderTests.quickRelease; }
int taiOwnBoxTest(int, uint32_t) { return taiInterimHolderTests.ownBox; }
