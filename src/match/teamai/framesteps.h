// Frame counts of the 60-per-second design rate as simulation steps, and the
// clock a waiting restart is paced and timed out by.
#pragma once
#include <cstdint>

// taiFramesToSteps and taiStepsToFrames are declared in teamai.h.

extern uint8_t RestartFastSteps;    // placement steps a waiting restart runs per frame, 1 or more once set
extern uint32_t RestartWaitFrames;  // frames the restart has waited

// Placement steps a restart runs per frame once its picture is hidden (the
// screen black between the fade-out and the kick): nobody sees that walk to
// the places, so it is run through in a few frames, not held as long as it
// would take in sight. At most this costs the skipped throw-in's burst.
constexpr uint8_t TAI_HIDDEN_PLACEMENT_STEPS = 60;

void taiRestartWaitEnsure();         // RestartFastSteps 1 when it is 0
void taiRestartWaitSet(uint8_t n);   // n, 1 for 0
void taiRestartWaitTick();
uint32_t taiRestartWaitGet();
int taiRestartWaitOver();            // 1 past 30 seconds of frames

// One frame of a restart's walk to the places: up to `steps` placement steps
// (at least one), the frame counter advanced before every one but the first
// and the restart clock after each, stopped as soon as `placed` (when given)
// answers true after a step. 1 when it did, else 0. The restarts pass their
// own placement step, which lives with the restart logic.
int taiRestartPlacementBurst(int steps, void (*step)(), bool (*placed)());

// The computer team managers' open-play check, once per match minute: nonzero
// when either side planned a change.
int taiCpuMinuteCheckAll();
