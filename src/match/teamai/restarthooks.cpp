// The situation handlers' team-AI hooks that the team AI gives no work: the
// handlers call them at their places, and nothing follows from the calls.
#include "match/teamai/teamai.h"

void taiRestartReset() {}
void taiPlayDecisionStep() {}
void taiSetPieceAiReset() {}
void taiRestartAiStep() {}
