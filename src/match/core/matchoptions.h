// Match options the rules read.
#pragma once
#include <cstdint>

extern uint8_t ExtraPeriodOption;  // 1: extra time is played in the modes that ask for it
// 1: the blended run-in motions blend over 2 frames, else over 4.
extern uint8_t motionBlendOption;
