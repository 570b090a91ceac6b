// Where a one-touch strike can send the ball: the kick direction kept within
// the cone the running strike motion can play, and turned toward the ball
// when the foot meets it off-centre.
#pragma once
#include <cstdint>

// dir turned from the motion's natural kick direction (the facing plus the
// motion's offset, mirrored for the other foot) by at most the motion's limit.
uint16_t actKickDirWithinMotion(int person, uint16_t dir);
// dir unchanged while the contact point in BodyPoint lies within 32 units of
// the ball; otherwise turned by at most 8192 toward the line from joint 16 to
// the ball.
uint16_t actKickDirToContact(int person, uint16_t dir);
