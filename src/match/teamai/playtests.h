// The deciding tests the team AI runs before a person plays the ball: may a
// team-mate take it over, is it at heading height soon, is the lane clear,
// should the person charge, how long it reacts, how fast it may run.
#pragma once
#include <cstdint>

#include "match/teamai/kickhelpers.h"        // taiLimitRunSpeed
#include "match/teamai/touchcalls.h"       // taiReactionDelay

// 1 when mate M should take the ball over from P. dP, dM, dO are the squared
// distances of P, M and the opponent O to their meet points, rP and rM the
// frames P and M need; limit is the frame count both are measured against
// (1 when P needs more and M less).
int taiShouldHandOver(int32_t limit, int person, int mate, int opponent, float meetX, int64_t dP, int64_t dM,
                      int64_t dO, int32_t rP, int32_t rM);
// 1 when the ball comes down to heading height on the person's run soon.
int taiCanHeadBallSoon(int person);
// 1 when the person should charge at the ball rather than wait for it.
int taiShouldCharge(int person, uint32_t dir);
// Of the headers 773, 778 and 776 the one whose contact height is nearest the ball.
int taiPickHeaderMotion(int person);
// 1 when the set-piece taker is in the kicking window of his run-up motion.
int taiIsTakerInRunUp(int person);

int taiIsPassLaneClear(int person, int mode, int t);

int taiIsBallInHeightWindow(int person, int motion, float ballY);
