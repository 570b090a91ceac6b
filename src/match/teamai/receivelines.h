// How the arriving ball runs against a receiver's line: whether it comes
// along his run, and whether he should run with its speed to meet it.
#pragma once
#include <cstdint>

// 1 when the person should match the ball's speed to meet it (angle: to the ball).
int taiReceiveContest(int person, uint32_t angle);
int taiBallComesStraight(int person);   // the ball comes along the person's run
