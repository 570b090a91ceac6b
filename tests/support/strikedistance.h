// A stand-in for the strike test where an action state is under test, not
// the strike: the strike meets the ball when the ball's point that many
// steps ahead lies within the foot's reach (96) of where the run along
// moveDir carries the person. Set as taiStrikeInterim.strikeAccepts.
#pragma once
#include <cstdint>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"

inline int strikeByDistance(int person, int, int, int, int frames, uint32_t) {
    const PersonRecord* q = mtPerson(uint32_t(person));
    const int last = ballPathLength() - 1;
    const int n = frames < 0 ? 0 : frames > last ? (last < 0 ? 0 : last) : frames;
    const float run = float(q->runSpeed) / 256.0f * float(frames);
    const float x = q->pos[0] + float(mtCosMul(q->moveDir, 4096)) / 4096.0f * run;
    const float z = q->pos[2] + float(mtNegSinMul(q->moveDir, 4096)) / 4096.0f * run;
    const float dx = mtBall->predX[n] - x, dz = mtBall->predZ[n] - z;
    return dx * dx + dz * dz <= 96.0f * 96.0f;
}
