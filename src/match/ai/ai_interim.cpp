// Least bodies until the player AI is built: no choice, no target.
#include "match/ai/ai.h"

void aiSetPieceChoice(int) {}
int aiFindPassTarget(int, int, int) { return 0; }
