// Scripted-scene calls made by the boot.
#pragma once
#include <cstdint>

void scrSetSlotVariant(uint8_t variant);
uint8_t scrGetSlotVariant();

// The scene registry's hook words, filled at match start: one routine per
// scene-hook situation (6, 7, 10, 15-23, 25-27, 29-32 in that order) and the
// action-state words.
constexpr int SCENE_SITUATION_HOOKS = 19;
constexpr int SCENE_STATE_HOOKS = 14;
using SceneHook = void (*)();
using SceneStateHook = void (*)(int person);  // the handler of a scene's action state
struct SceneHookTableRecord {
    SceneHook situation[SCENE_SITUATION_HOOKS];
    SceneStateHook actionState[SCENE_STATE_HOOKS];
};
extern SceneHookTableRecord SceneHookTable;
// The real motion of an alias id (1434..1481) in the running scene's alias
// set; 65535 when the scene has none.
uint16_t scrSceneMotionOfAlias(uint32_t motionId);
// Scene calls of the shoot-out, under its names where the scenes give none.
int scrLoaderReady();
void scrShootoutStart();
void scrSceneStep();
uint32_t scrShootoutSceneCheck(int kicker);  // bits 0x1008 when the scene has ended
int scrShootoutSceneAllowed();
void scrLoadSceneResource(int id);
int scrSceneActive();
int mtMatchWinnerSide();  // 0 or 1 the winner, 2 level
