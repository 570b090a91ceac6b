#include "match/teamai/teamai.h"

// Restart and open-play calls of the situation handlers that no team-AI
// routine answers to: they do nothing.
void taiRestartReset() {}
void taiPlayDecisionStep() {}
void taiSetPieceAiReset() {}
void taiRestartAiStep() {}
