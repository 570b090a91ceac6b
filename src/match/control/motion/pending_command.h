// The run-off with the ball, built beside the command interpreter.
#pragma once
#include <cstdint>

// Picks the run-off motion (knocking the ball ahead for the holder); with
// setState the person runs in action state 1. Callers ignore the value.
int32_t plStartRunMotion(int person, int setState);

extern int plInterimRunOffCalls;  // tests: how often the least body ran
