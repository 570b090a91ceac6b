// Least bodies of the foul cut-scenes' staging: nothing is staged, so a
// chosen cut-scene plays on the persons as the settle left them.
#include "match/scenes/programs/foulparts.h"

void scrFoulStageActors() {}
void scrFoulSetupOthers() {}
