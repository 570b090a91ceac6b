// Frame counts of the 60-per-second design rate as simulation steps, and the
// clock a waiting restart is paced and timed out by.
#pragma once
#include <cstdint>

// taiFramesToSteps and taiStepsToFrames are declared in teamai.h.

extern uint8_t RestartFastSteps;    // placement steps a waiting restart runs per frame, 1 or more once set
extern uint32_t RestartWaitFrames;  // frames the restart has waited

void taiRestartWaitEnsure();         // RestartFastSteps 1 when it is 0
void taiRestartWaitSet(uint8_t n);   // n, 1 for 0
void taiRestartWaitTick();
uint32_t taiRestartWaitGet();
int taiRestartWaitOver();            // 1 past 30 seconds of frames

// The computer team managers' open-play check, once per match minute: nonzero
// when either side planned a change.
int taiCpuMinuteCheckAll();
