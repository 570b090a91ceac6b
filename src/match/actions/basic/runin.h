// Action state 21: a player stands at a restart facing the ball and, after a
// delay set by a reference person and the restart kind, runs in toward the
// goal line before him and then onto the ball.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "match/core/person.h"


void actRunInWaitState(int person);
// The x the run-in may not pass: 12057 less a quarter of the distance to the
// ball beyond 8192 (all of it up to 8192), but at least |x| + 1024.
int32_t actRunInLimitX(float x, uint32_t ballDist);

// The run-in's words in the person's shared slots.
inline uint8_t& runInStartTimer(PersonRecord* p) { return p->stateAux; }
inline uint8_t& runInDashTimer(PersonRecord* p) { return p->moveDelay; }
inline int32_t& runInLimit(PersonRecord* p) { return p->motionSpeed; }
