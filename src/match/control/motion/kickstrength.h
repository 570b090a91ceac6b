// The strength of a dribbler's touches: the ability-scaled variation of a
// kick's strength and the knock-on of a running dribbler.
#pragma once
#include <cstdint>

// The dribbling abilities' share of a knock-on's strength: (1280 - a + b) x 2
// with a and b the two dribbling abilities rescaled from 40.
int32_t plDribbleKnockTerm(int person);

// base varied by a wet pitch and by an opponent at the body (contact or the
// first opposing active person within 224), less for a high ball, plus the
// first-touch term for a person without the ball at his feet.
int32_t plKickStrengthVary(int person, uint32_t dir, int32_t base);

// One knock of the ball ahead of a running dribbler toward dir (turned by the
// motion and the pad); nothing when the motion or the ball's contact
// countdown forbids it, or when the ball is beyond 64 and out of reach.
void plKnockBallAhead(int person, uint32_t dir);
