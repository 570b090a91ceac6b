/*
 * Steps and compares headings on a circle of 65536 units. Masking a difference with 0xffff gives
 * the way round in the increasing sense, so under 32768 the short way is up and otherwise down.
 * The approach routines share this choice and differ in how they end and mask.
 */
#include "match/core/angles.h"

#include "runtime/mathlib.h"

uint8_t mtRateByte;

uint32_t mtAngleTo(float x0, float z0, float x1, float z1) {
    // The differences are truncated to integers before the angle is taken.
    return sysAngleOfVector(-static_cast<int32_t>(z1 - z0), static_cast<int32_t>(x1 - x0));
}

uint32_t mtAngleApproach(uint32_t target, uint32_t current, uint32_t step) {
    const uint32_t d = (target - current) & 0xffffu;
    if (d < 32768) return d <= step ? target : (current + step) & 0xffffu;
    return 65536 - d <= step ? target : (current - step + 65536) & 0xffffu;
}

// A step of 100 becomes 120 at rate 50; rate 0 leaves it unscaled.
uint32_t mtAngleApproachScaled(uint32_t target, uint32_t current, uint32_t step) {
    // The turn per second stays the same at every frame rate.
    if (mtRateByte) step = step * 60 / mtRateByte;
    return mtAngleApproach(target, current, step);
}

// This one doesn't land on the target: it holds still once within the threshold.
uint32_t mtAngleApproachFixed(uint32_t target, uint32_t current, uint32_t step, uint32_t threshold) {
    const uint32_t d = (target - current) & 0xffffu;
    if (d < 32768) return d > threshold ? (current + step) & 0xffffu : current;
    return 65536 - d > threshold ? (current - step) & 0xffffu : current;
}

uint32_t mtAngleApproachCoarse(uint32_t target, uint32_t current, uint32_t step256) {
    const uint32_t step = step256 * 256;
    const uint32_t d = (target - current) & 0xffffu;
    if (d < 32768) return d <= step ? target : (current + step) & 0xffffu;
    // The caller masks the decreasing side.
    return 65536 - d <= step ? target : current - step;
}

// The caller picks the sense, so this may go the long way round.
uint32_t mtAngleStepDir(uint32_t target, uint32_t current, uint32_t step, int direction) {
    if (mtAngleDiff(target, current) <= step) return target;
    return (direction == 0 ? current + step : current - step) & 0xffffu;
}

// From 65000 to 500 the result is 1036, not 64500.
uint32_t mtAngleDiff(uint32_t a, uint32_t b) {
    const uint32_t d = (b - a) & 0xffffu;
    return d <= 32768 ? d : 65536 - d;
}

uint32_t mtAngleDiffAbs(uint32_t a, uint32_t b) { return mtAngleDiff(a, b) >> 8; }
