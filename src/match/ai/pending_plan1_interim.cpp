// Least bodies: nobody is found, no starter takes over, the warm-up count
// stays at its restart value.
#include "match/ai/pending_plan1.h"

uint8_t AiWarmupCount;

int aiPickPassReceiverWith(int, uint32_t, int, uint32_t, int, int) { return -1; }
int aiTryReleasePass(int, int) { return 0; }
int aiCarryKeepGoing(int) { return 0; }
int aiTryPassByKind(int, int) { return 0; }
int aiTryShotChain(int) { return 0; }
int aiTryWingRun(int) { return 0; }
int aiTryCutInShot(int, uint32_t) { return 0; }
int aiTryPassOptions(int) { return 0; }
int aiTryPassToRunner(int) { return 0; }
