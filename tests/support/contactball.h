// Puts the ball on the contact point of the person's playing motion at a
// frame: where a touch motion meets it (the ball now and its predicted point
// of this step), so a contact test at that frame finds it in reach.
#pragma once

#include <cmath>

#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "runtime/motion.h"

inline void ballOnContactPoint(PersonRecord* p, float frame) {
    const int m = p->motion ? int(p->motion->motionId) : 0;
    const uint8_t mirror = p->motion ? p->motion->mirror : 0;
    mtMotionContactPoint(p, m, int(std::trunc(frame)), p->facing, mirror);
    mtBall->pos[0] = BodyPoint[0];  // the ball keeps its height
    mtBall->pos[2] = BodyPoint[2];
    mtBall->predX[0] = BodyPoint[0];
    mtBall->predY[0] = BodyPoint[1];
    mtBall->predZ[0] = BodyPoint[2];
}
