// Least bodies of the shoot-out scene calls.
#include "match/scenes/scenes.h"

// No scene programs yet: every shoot-out scene ends as soon as it is asked.
int scrLoaderReady() { return 1; }
void scrShootoutStart() {}
void scrSceneStep() {}
uint32_t scrShootoutSceneCheck(int) { return 0x1008; }
int scrShootoutSceneAllowed() { return 0; }
void scrLoadSceneResource(int) {}
int scrSceneActive() { return 0; }
