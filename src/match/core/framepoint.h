// Body points of a person's motion frame in world units.
#pragma once
#include <cstdint>

extern float BodyPoint[3];
void mtMotionContactPoint(uint32_t person, uint32_t motionId, float frame, uint32_t facing, uint8_t mirror);
