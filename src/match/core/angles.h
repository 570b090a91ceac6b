// The match's shared direction routines over u16 angles (0 along +x, 16384
// along -z), carried in 32-bit integers.
#pragma once
#include <cstdint>

extern uint8_t mtRateByte;  // frames per second of the match: 60, 50, 30 or 15 (0 before set-up)

uint32_t mtAngleTo(float x0, float z0, float x1, float z1);
uint32_t mtAngleApproach(uint32_t target, uint32_t current, uint32_t step);
uint32_t mtAngleApproachScaled(uint32_t target, uint32_t current, uint32_t step);
uint32_t mtAngleApproachFixed(uint32_t target, uint32_t current, uint32_t step, uint32_t threshold);
uint32_t mtAngleApproachCoarse(uint32_t target, uint32_t current, uint32_t step256);
uint32_t mtAngleStepDir(uint32_t target, uint32_t current, uint32_t step, int direction);
uint32_t mtAngleDiff(uint32_t a, uint32_t b);
uint32_t mtAngleDiffAbs(uint32_t a, uint32_t b);
