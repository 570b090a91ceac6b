// The waiting time of the aerial pass, doubled as the follow-up wait of the
// receive run: a match byte the restart logic sets as play resumes.
#pragma once
#include <cstdint>

constexpr uint8_t MT_REACT_WAIT_FRAMES = 60;  // the wait every restart leaves
extern uint8_t ReactWaitFrames;
