// World points of a motion's per-frame body points: where a foot meets the
// ball, how far a step carries the body.
#pragma once
#include <cstdint>

struct PersonRecord;

extern float BodyPoint[3];  // the single shared result, read right after the call

void mtMotionContactPoint(const PersonRecord* p, int motionId, int frame, uint16_t facing, uint8_t mirror);
void mtMotionContactPointAt(const PersonRecord* p, int motionId, float frame, uint16_t facing, uint8_t mirror);
void mtMotionStepSpeed(const PersonRecord* p, int motionId, uint8_t frame);
