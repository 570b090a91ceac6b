// Match options the rules read.
#pragma once
#include <cstdint>

extern uint8_t ExtraPeriodOption;  // 1: extra time is played in the modes that ask for it
extern uint8_t ShootoutOption;     // 1: a level tie goes to a penalty shoot-out
extern uint8_t ExtraHalfDecideOption;  // 1: a lead at the half of extra time decides
// 1: the blended run-in motions blend over 2 frames, else over 4.
extern uint8_t motionBlendOption;
