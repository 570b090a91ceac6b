// The meeting of foot and ball in a one-touch strike: whether the running
// kick motion's contact point reaches the ball now, how far it is now and one
// step on, the strike speed the arriving ball allows and the aim error.
#pragma once
#include <cstdint>

// True when the contact point meets the ball this frame (contactDist holds
// the gap; 4096 out of reach, 2048 a second touch of a struck ball). With
// snap the ball is set onto the foot. A second striker of a struck ball who
// is not nearer than the first deflects it instead.
bool actStrikeContactTest(int person, uint8_t checkHeight, uint8_t snap);
// Truncated 3D distance from BodyPoint moved by the person's velocity to the
// ball's prediction entry 0 (Now), and from BodyPoint moved two frames on to
// entry 1 (Next).
int32_t actStrikeContactDistNow(int person);
int32_t actStrikeContactDistNext(int person);
// The kick speed bounded by the energy of the arriving ball.
int32_t actKickSpeedFromBall(int person, int32_t speed, int32_t lift, int32_t headroom, int32_t base);
// dir with a random error (larger when pressed and for the awkward motions),
// then turned toward an off-centre contact.
uint16_t actKickDirError(int person, uint16_t dir);
