// The 29 fixed camera positions around the stadium measured against a person
// on the pitch (direction, direction against his facing, distance) and ranked
// for a wish, so that a scene can pick the best-placed camera.
#pragma once
#include <cstdint>

constexpr int CAM_POS_COUNT = 29;

uint16_t camPosAngleFrom(int person, int n);
int16_t camPosFacingDiff(int person, int n);
int32_t camPosDistance(int person, int n);
// order[0..28]: the positions by rising key, equal keys in position order.
// The keys are plain differences of 16-bit values: angles do not wrap.
void camPosSortByAngle(int person, uint16_t angle, uint8_t order[CAM_POS_COUNT]);
void camPosSortByFacing(int person, uint16_t angle, uint8_t order[CAM_POS_COUNT]);
void camPosSortByDistance(int person, uint8_t order[CAM_POS_COUNT]);
