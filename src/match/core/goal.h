// The goal module's state the ball writes: the goal-frame contact part.
#pragma once
#include <cstdint>

struct GoalState {
    uint8_t goalEvent;
    uint16_t contactPart;  // 255 after every kick, 0 after a backspin reversal
};
extern GoalState mtGoal;
