// Smaller decisions around the ball: whether a player takes the chase over
// from the current taker, who is a side's lead, and the hand-over of a chase
// between two team-mates.
#pragma once
#include <cstdint>

#include "match/teamai/chasecalls.h"  // taiIsSideLeadPerson
#include "match/teamai/runcalls.h"    // taiTryTakeOverChase

// P takes the chase over from team-mate Q: Q is sent to move, to state 24
// or is held off the chase. reachP and reachQ are the distances (squared)
// the caller compares.
void taiHandOverChase(int person, int mate, int64_t reachP, int64_t reachQ);
// 1 when P should wait for the ball to come rather than go to it.
int taiShouldWaitForBall(int person);
// 1 when a receiver may let the ball run on past him.
int taiMayLetBallRun(int person);
// Sets the other side's block line against a pass from the ball toward
// (x, z) and answers its angle, 1 for an angle of 0; with nobody on the line
// P's work point z becomes z.
uint32_t taiSetBlockLine(int person, float x, float z);
