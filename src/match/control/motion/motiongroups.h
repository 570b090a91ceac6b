// The motion id groups more than one step tests, each written once.
#pragma once
#include <cstdint>

#include "match/core/reads.h"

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
