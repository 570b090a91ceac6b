// Least bodies until the player AI is built: no choice, no target.
#include "match/ai/ai.h"

#include "match/core/person.h"
#include "match/core/squad.h"

void aiSetPieceChoice(int) {}
int aiFindPassTarget(int, int, int) { return 0; }

// No position rating yet: the top level, lowered by the condition ability.
