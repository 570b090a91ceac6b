// What may happen to a person who comes down from a jump for a high ball or
// is jumped into while receiving one: keep the feet, stumble, fall or go down;
// a trip at the end of an aerial receive; the referee's look at the opponent
// who jumped in; and the recovery run after a jump in the dribble.
#pragma once
#include "match/core/actionstates.h"

// 1 when a reaction the caller must respect started (state 16 or 20 now). A
// plain fall (state 16 step 98) may start and still answer 0: the caller goes
// on as if nothing happened.
int actTryLoseBalance(int person);
// 1 when the trip fall (motion 153, state 16 step 96) started.
int actTryTripFall(int person);
// 1 when the referee judged a foul by the nearest opponent.
int actTryAerialFoul(int person);
// 1 when the landing recovery (state 34 step 128) started; 0 when the motion
// or the speed does not allow it.
int actStartLandingRecovery(int person);

constexpr unsigned ACT_LANDING_RECOVERY_STEP = 128;
