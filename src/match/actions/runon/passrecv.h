// Action state 11: the person a pass is aimed at runs to the pass target,
// keeps it up to date from the ball's path and hands the ball on to the
// receive state, the run states or gives it up.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


void st11PassReceiver(int person);

// The start delay of a fresh receiver (steps in stateTimer).
void st11SetStartDelay(int person, uint32_t dir);
// May send the receiver to the chase of a fast ball (step 128).
void st11CheckFastBallChase(int person);
int st11PickRunModeApproach(int person, uint32_t dBA, uint32_t dFA, int32_t s, int32_t dt);
int st11PickRunModeOnto(int person, int32_t dt, int32_t s, uint32_t b, uint32_t at);
// 1 when a turning receive or the final approach took over.
int st11TryTurnReceive(int person, uint32_t b);
// 1 when the let-run motion started (step 24).
int st11TryLetBallRun(int person, uint32_t b, int32_t db);
int32_t st11SettleSpeed(int person);
// meetSteps by where the target lies on the ball's path.
void st11ClampMeetStep(int person);
// The meet point from the person's position, copied into the pass target.
void st11MeetPointFromPos(int person);
