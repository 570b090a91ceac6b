// Least bodies until the player AI is built: no choice.
#include "match/ai/ai.h"

#include "match/core/person.h"
#include "match/core/squad.h"

void aiSetPieceChoice(int) {}

// No position rating yet: the top level, lowered by the condition ability.
