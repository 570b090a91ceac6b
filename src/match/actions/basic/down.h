// Action state 17: a person lying after a fall, a dive or a tumble waits,
// chooses a get-up by the turn toward the ball and returns to play. (State
// 16, the knock-down, has its own handler, actDownState.)
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "match/actions/fall/downcalls.h"  // actEnterDown, actDownGetUpCheck, actDownWaitEnd
#include "match/core/person.h"


// The state's handler.
void actDownGetUpState(int person);
// Chooses and starts the get-up toward the ball.
void actDownPickGetUp(int person);
// The late receive from the ground; 1 when it started.
int actDownTryReceive(int person);
// At the end of a get-up motion: back to play, or the restart's state.
void actDownMotionEnd(int person);
// turn / (frames - 2) for a get-up turning over a motion's frames; 0 for a
// motion of two frames or fewer (no turn rather than a trap).
uint16_t actDownTurnRate(uint32_t turn, int32_t frames);

// The point the person came down toward: x in aiJitterX, z in the run's
// straight-frame word (the slots this state gives them).
inline int16_t& downPointX(PersonRecord* p) { return p->aiJitterX; }
inline int32_t& downPointZ(PersonRecord* p) { return p->stateWordF; }
// The second hold count of the roll get-up.
inline uint8_t& downHold(PersonRecord* p) { return p->stateAux; }
