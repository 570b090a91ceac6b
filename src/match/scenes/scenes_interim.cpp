// Least body until the scene registry is built: the variant is kept.
#include "match/scenes/scenes.h"

namespace {
uint8_t gVariant;
}
void scrSetSlotVariant(uint8_t variant) { gVariant = variant; }
uint8_t scrGetSlotVariant() { return gVariant; }

// No scene is registered until the scene registry is built.
SceneHookTableRecord SceneHookTable;


// No scene programs yet: every shoot-out scene ends as soon as it is asked.
int scrLoaderReady() { return 1; }
void scrShootoutStart() {}
void scrSceneStep() {}
uint32_t scrShootoutSceneCheck(int) { return 0x1008; }
int scrShootoutSceneAllowed() { return 0; }
void scrLoadSceneResource(int) {}
int scrSceneActive() { return 0; }
int mtMatchWinnerSide() { return 2; }
