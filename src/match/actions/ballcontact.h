// Player action states: the ball-contact services the match core calls.
#pragma once
#include <cstdint>

#include "match/actions/shared.h"

// Body part of the latest ball contact, written by the contact-point routine;
// 255 none (the handball test looks for 14, 15, 17 and 18).
extern uint8_t ContactJoint;

// Moves the ball onto the person's body contact point when the ball is within
// reach; mode 255 only tests the reach, 254 only takes the ball there, any
// other mode also plays it off in angle with speed a and lift b. 0 when the
// ball is out of reach.
int actBallToContactPoint(int person, int radius, uint32_t angle, int32_t a, int32_t b, int mode, int flag);
// Plays the ball off the person's body: lift clamped to -80..80, speed made
// from the ball's own speed and the given one.
void actDeflectBall(int person, uint32_t direction, int32_t lift, int32_t speed, int contactKind);
// The charger starts a charge at a target still farther than 256 away.
void actChargeAttempt(int charger, int target);
extern uint32_t actInterimChargeAttempts;  // tests: calls of the charge start
// Angle and distances to the ball; with force also the person-to-person tables.
void plRefreshPersonGeometry(int person, int force);
