// Player action states: the ball-contact services the match core calls.
#pragma once
#include <cstdint>

#include "match/actions/shared.h"

#include "match/actions/bodyball.h"     // actBallToContactPoint, ContactJoint
#include "match/actions/keepercatch.h"  // actDeflectBall
// The charger starts a charge at a target still farther than 256 away.
void actChargeAttempt(int charger, int target);
extern uint32_t actInterimChargeAttempts;  // tests: calls of the charge start
// Angle and distances to the ball; with force also the person-to-person tables.
void plRefreshPersonGeometry(int person, int force);
