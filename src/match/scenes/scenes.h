// Scripted-scene calls made by the boot.
#pragma once
#include <cstdint>

#include "match/scenes/framework/resources.h"

#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/registry.h"
// Scene calls of the shoot-out, under its names where the scenes give none.
void scrShootoutStart();
uint32_t scrShootoutSceneCheck(int kicker);  // bits 0x1008 when the scene has ended
void scrLoadSceneResource(int id);
int scrSceneActive();
#include "match/scenes/programs/shootout.h"

#include "match/scenes/framework/winner.h"
