// The run angle the AI falls back on when it has no better target, and the
// small direction checks the plans judge a run line by.
#pragma once
#include <cstdint>

// Toward open space when the ball is loose, else along the current ball
// action; never 65535. The second argument is ignored.
uint16_t taiChooseRunAngle(int person, int arg);
// 0 not on the ball, 1 nobody near the run line, 2 an opponent runs at him.
int aiPressureOnRunLine(int person);
// A wide player near the goal line on his good foot's side, able to cut in.
int aiCutInCheck(int person);
// The other side's keeper stands far off the centre of his goal.
int aiOppKeeperOffLine(int index);
// 1 the ball moves away from him, 0 square, -1 toward.
int aiBallRelativeDirSign(int person);
// Steps of a uniformly slowed ball over distance a at speed b, slowing c; 0 or more.
int32_t taiRootTime(int32_t a, int32_t b, int32_t c);
