// Player motion services the referee reads: where and when a person meets
// the ball, and the body part of the ball's last contact.
#pragma once
#include <cstdint>

// Walks the ball's predicted path; stores the frame count and the meet point.
void plFindBallMeetPoint(int person);
extern int32_t plMeetFrames;    // frames until the person meets the ball
extern float plMeetPoint[2];    // x, z of the meeting point
extern uint8_t plContactPart;   // body part of the ball's last contact
