// Least bodies: no starter takes over.
#include "match/ai/pending_plan1.h"

int aiTryPassOptions(int) { return 0; }
int aiTryPassToRunner(int) { return 0; }
