// The words the meeting tests and strike planners fill for their caller in
// the same frame.
#pragma once
#include <cstdint>

struct StrikePlanBlock {
    uint32_t planMirror;   // the planned motion's mirror form
    int32_t planRunSpeed;  // the run speed for the planned meeting
    int32_t planReady;
    int32_t planRise;
    uint16_t planMoveDir;  // the planned run direction
    uint16_t planFaceDir;  // the planned facing
};
extern StrikePlanBlock StrikePlan;
extern uint8_t StrikeMeetFrame;  // frames to the meeting of the plan being tried
extern uint16_t gStrikeReach;    // 64 less the striker's reach term, kept by the air strike planner
