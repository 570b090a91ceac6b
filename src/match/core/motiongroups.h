// The motion id groups that states in several rooms of the match test, each
// named once (a motion id answers to mtMotionIn(id, group)).
#pragma once
#include <cstdint>

// The first-time strikes at a ball in the air (the volley state's motions).
inline constexpr uint32_t MOTIONS_FIRST_TIME_STRIKE[] = {902, 903, 904, 906, 907};
// The short steps on the spot a tackle waits out.
inline constexpr uint32_t MOTIONS_STEP[] = {39, 42, 365, 378, 379};
// The walks of the scenes: the slow walk-about and the walking gait's three.
inline constexpr uint32_t MOTIONS_SCENE_WALK[] = {908, 1166, 1167, 1168};
