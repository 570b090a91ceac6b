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
// The running turns toward a target behind: 188 at top speed, 189 slower.
inline constexpr uint32_t MOTIONS_RUNNING_TURN[] = {188, 189};
// The receives that have a forced-direction variant, the next id up (804,
// 808, 810).
inline constexpr uint32_t MOTIONS_RECEIVE_WITH_FORCED[] = {803, 807, 809};

// The run motions a turn leaves through motion 909 (step 27).
inline constexpr uint32_t MOTIONS_INTO_TURN_909[] = {279, 280, 915};
// The motions whose facing the steering step turns at rates of their own,
// both from them and into them.
inline constexpr uint32_t MOTIONS_SLOW_FACING[] = {276, 420, 421};
// The special moves a run or target step carries on through: any other
// playing motion ends the frame once the special move has taken it.
inline constexpr uint32_t MOTIONS_SPECIAL_CARRY_ON[] = {26, 27, 693, 694, 695, 697, 698};
// The run turn's group A: a wide turn from one of them spins; the positioning
// turn starts motion 104 from them.
inline constexpr uint32_t MOTIONS_TURN_GROUP_A[] = {1, 2, 283, 290, 296, 913};
