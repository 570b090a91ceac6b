// Least bodies of the scene calls the boot makes that no scene program
// answers yet.
#include "match/scenes/scenes.h"

void scrLoadSceneResource(int) {}
int scrSceneActive() { return 0; }
