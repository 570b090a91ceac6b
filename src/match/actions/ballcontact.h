// Player action states: the ball-contact services the match core calls.
#pragma once
#include <cstdint>

#include "match/actions/shared.h"

#include "match/actions/basic/geometry.h"  // plRefreshPersonGeometry
#include "match/actions/bodyball.h"     // actBallToContactPoint, ContactJoint
#include "match/actions/keepercatch.h"  // actDeflectBall
