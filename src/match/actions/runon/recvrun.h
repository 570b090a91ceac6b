// Action state 27, the receive run: a player goes to meet a ball coming to
// him or that nobody holds. Every frame he re-plans where and how fast he
// meets it, picks a receive mode, runs, and hands over to the states that
// play the ball (the block decision, the command interpreter's receives and
// kicks, the team AI's ball assignments).
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


// The handler; callers set step 0, 48, 64, 96, 98 or 160.
void st27ReceiveRun(int person);

// 1 when it searched a new meet point, 0 when the stored prediction was fresh.
int st27Replan(int person, int32_t speed, int kind, int32_t tolerance);
// t the turn from the ball angle to the ball's direction, u that of moveDir,
// q the squared shift; 1 when the new meet point replaces the stored one.
int st27AcceptNewMeet(int person, uint32_t t, uint32_t u, uint32_t q, int kind);
// The approach's next step; 1 when it set a new step or state.
int st27StepDecision(int person, uint32_t D, uint32_t A2, int32_t s, int32_t dm, uint32_t b);

// The first predicted step ahead of the person along the ball's direction
// (not rising, or below the reach height); its point becomes the meet point.
int st27FindLineMeet(int person);
// The ground-line intercept's next step; 1 when it set one.
int st27GroundStepDecision(int person, uint32_t A, uint32_t D, int32_t r, int32_t F, int32_t dm, uint32_t b);

// Step 64: a team-mate of the striker in state 7 steps out of the ball's path.
void st27MateStepAside(int person, uint32_t A);

// The pad's shift of a pad-controlled receiver's meet point.
void st27ShiftMeetPoint(int person);
// The run-on motion when the ball runs ahead along the run; 1 when started.
int st27TryRunOnMotion(int person, uint32_t E);
// A ground ball from behind: the chase of step 98 or a pad-driven run.
void st27CheckGroundChase(int person, uint32_t A, int32_t dm);
// An opponent close to the meet point; 1 when it moved the meet point.
int st27BodyContactShift(int person);
// 1 when the chase of a loose ball may run freely.
int st27ChaseRunFlag(int person);
