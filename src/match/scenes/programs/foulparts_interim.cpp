// Least bodies of the foul cut-scenes: no reaction is rolled, no cut-scene
// is chosen, so nothing is staged.
#include "match/scenes/programs/foulparts.h"

#include "match/scenes/programs/foulstop.h"

void scrFoulRollReaction() {}
void scrFoulChooseKind() { FoulSceneState.kind = 0; }
void scrFoulStageActors() {}
void scrFoulSetupOthers() {}
