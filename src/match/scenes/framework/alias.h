// Motion aliases: alias id 1434 + k is motion k of the scene-motion file in
// resource slot 5; scene motion numbers (0..776) name a scene motion across
// files. Both directions look the loaded file up afresh on every call.
#pragma once
#include <cstdint>

#include "runtime/motion.h"

constexpr uint16_t SCENE_MOTION_LAST = 776;

// The alias set of the loaded scene-motion file: its index in the motion
// bank's file table, 160 with nothing loaded or a file not in the table.
int scrAliasSet();
// Scene motion number of an alias id under the current set, 65535 when none.
int32_t scrSceneMotionOfAlias(uint32_t motionId);
// Alias id of a scene motion in the current set, 65535 when the file lacks it.
uint32_t scrAliasOfSceneMotion(uint32_t number);
