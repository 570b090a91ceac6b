// The player camera (type 12) and its angle approach.
#pragma once
#include <cstdint>

#include "match/camera/playcam.h"

extern uint8_t camReplaySubject;  // the person a replay films, 0 the ball; the replay sets it

// The yaw moved toward the target by a part of the shorter way round; without
// smoothing it is the target.
int32_t camAngleApproach(int32_t yaw, uint32_t target, float rate, int smooth);
// 1 when exactly one pad is active and a pad drives a person; otherwise the
// camera type falls back to 2 for good, the director runs again and 0.
int camPlayerCameraCheck(CameraPair& pair);
void camPlayerSideView(int person, CameraPair& pair);  // a person out of play, from the side
void camPlayerReset();  // the private state back to a fresh start (tests)
