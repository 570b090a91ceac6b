// Least body until the scene registry is built: the variant is kept.
#include "match/scenes/scenes.h"

namespace {
uint8_t gVariant;
}
void scrSetSlotVariant(uint8_t variant) { gVariant = variant; }
uint8_t scrGetSlotVariant() { return gVariant; }

// No scene is registered until the scene registry is built.
SceneHookTableRecord SceneHookTable;
