// Action state 14, the receive: the person meets a ball that comes to him
// with the receiving motion a starter chose (trap, control touch, touch into
// the run, turn with the ball, flick, dummy) and plays it at the motion's
// contact frame.
#pragma once
#include <cstdint>

// The handler, once per step while actionState is 14.
void st14Update(int person);

// The steps of the receive state (actionStep values with a handler).
enum : uint16_t {
    RCV_STEP_RUN_TOUCH = 8,
    RCV_STEP_CONTROL = 16,     // 16..21 the control touches
    RCV_STEP_FOLLOW = 32,      // 32, 33
    RCV_STEP_RUN_FLICK = 48,
    RCV_STEP_SETTLE = 64,
    RCV_STEP_STRUCK = 112,
    RCV_STEP_TURN = 128,
    RCV_STEP_TURN_ON_RUN = 129,
    RCV_STEP_DUMMY = 130,
    RCV_STEP_DUMMY_RUN = 131,
    RCV_STEP_TURN_AWAY = 132,
    RCV_STEP_QUICK = 144,
    RCV_STEP_ON_RUN = 160,
    RCV_STEP_RUN_ON = 176,
    RCV_STEP_FLICK = 192,
};
