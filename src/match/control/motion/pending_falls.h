// Calls of the fall and collision code into support and meet-point routines
// that are being built alongside.
#pragma once
#include <cstdint>

// Turn per frame (as u16) that spreads the degrees over the motion's frames.
uint16_t plTurnPerFrameOfMotion(uint32_t motion, int32_t degrees);
// Target point = position + velocity x 32 frames, kept on the pitch.
void plSetTargetAhead(int person);
void plSetTargetClamped(int person, float x, float z);
void plBallMeetPointCached(int person);
