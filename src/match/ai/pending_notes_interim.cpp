// Least body: the choice never takes over.
#include "match/ai/pending_notes.h"

int aiBallHolderChoice(int) { return 0; }
