// The fixed camera points and the event-log cursor step the camera and the
// event playback call.
#pragma once
#include <cstdint>

struct EventCursor;

constexpr uint32_t CAM_FIXED_POINTS = 19;

// Writes (x, y, z) of point n as floats and answers z; a point past the
// table leaves out untouched and answers 0.
int32_t camFixedPoint(uint32_t n, float out[3]);
// Moves the cursor on (mode 1 the whole step, mode 2 half of it) and runs its
// entry handler; a null cursor or another mode does nothing.
void evCursorStep(EventCursor* cursor, uint32_t mode);
// Phase 0 of the cursor's phases: 0 when value is nonzero, else -1.
int32_t evPhaseIdle(int32_t value);
