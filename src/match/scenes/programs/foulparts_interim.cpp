// Least bodies of the foul cut-scenes: no reaction is rolled, no cut-scene
// is chosen, so nothing is staged and no prop is shown.
#include "match/scenes/programs/foulparts.h"

#include "match/scenes/programs/foulstop.h"

void scrFoulRollReaction() {}
void scrFoulChooseKind() { FoulSceneState.kind = 0; }
void scrFoulStageActors() {}
void scrFoulSetupOthers() {}
void scrSetCardProp(int, int) {}
void scrSetProp9(int) {}
void scrSetProp10(int) {}
