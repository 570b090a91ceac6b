// Player action states: the ball-contact services the match core calls.
#pragma once
#include <cstdint>

#include "match/actions/common/shared.h"

#include "match/actions/basic/geometry.h"  // plRefreshPersonGeometry
#include "match/actions/common/bodyball.h"     // actBallToContactPoint, ContactJoint
#include "match/actions/keeper/keepercatch.h"  // actDeflectBall
