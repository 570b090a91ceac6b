// The tackle state (action state 12): a challenge for the ball from its
// holder, its contact tests against the body and the ball, the ball won,
// and the reaction and recovery steps that share the state.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


// The handler of action state 12.
void st12Tackle(int person);

// Contact test of the running challenge, kind 0..6 by the step.
void actTackleContact(int person, int kind);
// 1 when a body meeting was resolved (the caller stops), 0 when none took place.
int actTackleBodyContact(int challenger, int opponent, uint32_t q, int flag);
// Knocks the ball away from h; flag 1 the direction follows the challenge
// motion, flag 0 the ball leaves along the planned facing (ContactDir).
void actTackleWinBall(int challenger, int holder, int flag);
// 1 while the person dribbles in one of the steps a tackle may trip him in.
int actIsDribbleStep(int person);

// Small routines of the state's steps.
int actIsDownOrStaggering(int person);
int actChallengeCanGoOn(int person, int target);
void actStartChaseAfterTackle(int person);
