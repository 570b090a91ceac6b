// Placing persons and the ball on a test pitch: a person at a point facing a
// way, the ball at rest or rolling with its path predicted, and fresh
// geometry for every person.
#pragma once
#include <cstdint>

#include "match/actions/ballcontact.h"
#include "match/core/ball.h"
#include "match/core/person.h"

namespace pitch {

inline void place(int person, float x, float z, uint16_t facing = 0) {
    mtPersons[person].pos[0] = x;
    mtPersons[person].pos[2] = z;
    mtPersons[person].facing = facing;
    mtPersons[person].moveDir = facing;
}

// The ball at rest at (x, z), or rolling along dir at speed, its path predicted.
inline void ball(float x, float z, uint16_t dir = 0, int32_t speed = 0) {
    ballPlace(x, z);
    mtBall->dir = dir;
    mtBall->speed = speed;
    mtBall->state = speed ? BALL_ROLLING : BALL_STOPPED;
    ballPredictPath(BALL_PREDICT_STEPS);
}

// The ball lying at (x, z) with its whole predicted path there, without
// running the prediction.
inline void ballStill(float x, float z) {
    mtBall->pos[0] = x;
    mtBall->pos[2] = z;
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = x;
        mtBall->predZ[i] = z;
        mtBall->predY[i] = -28.0f;
    }
}

inline void refresh() {
    for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
}

}  // namespace pitch
