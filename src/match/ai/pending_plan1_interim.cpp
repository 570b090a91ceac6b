// Least bodies: no starter takes over (the shot chain answers what a test sets).
#include "match/ai/pending_plan1.h"

int aiTryPassByKind(int, int) { return 0; }
int aiInterimShotAnswer;
int aiTryShotChain(int) { return aiInterimShotAnswer; }
int aiTryWingRun(int) { return 0; }
int aiTryCutInShot(int, uint32_t) { return 0; }
int aiTryPassOptions(int) { return 0; }
int aiTryPassToRunner(int) { return 0; }
