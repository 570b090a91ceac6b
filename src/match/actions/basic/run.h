// Action state 1: running, for the ball carrier, the pad-steered person and
// the computer runner through one step machine.
#pragma once
#include <cstdint>

void actRunState(int person);
// The wanted direction kept on the pitch near the lines (see run.cpp).
uint32_t actClampRunDirAtLines(int person, uint32_t dir);

// Steps of the run state other states enter it with.
constexpr uint16_t RUN_STEP_ENTRY = 0;
constexpr uint16_t RUN_STEP_RUN = 1;
constexpr uint16_t RUN_STEP_CARRY = 16;
constexpr uint16_t RUN_STEP_CARRY_ENTRY = 18;
constexpr uint16_t RUN_STEP_CARRY_KEEP = 19;
constexpr uint16_t RUN_STEP_PUSH = 20;
constexpr uint16_t RUN_STEP_LOST = 24;
constexpr uint16_t RUN_STEP_TO_POINT = 32;
constexpr uint16_t RUN_STEP_OFF_BALL = 48;
constexpr uint16_t RUN_STEP_STOP_ON_BALL = 55;
constexpr uint16_t RUN_STEP_TOUCH_RUN = 64;
