// The per-frame motion step of a person a scene drives.
#pragma once
#include <cstdint>

// Alias motions step through the scene driver, the others through the plain
// step; the frame itself is advanced by the motion step.
void scrMotionAdvance(int person);
extern uint32_t scrMotionAdvanceCalls;  // tests: calls of the least body
