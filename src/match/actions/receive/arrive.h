// The reaction of a running, chasing or waiting person to the arriving ball:
// a first-time flick, a receive, a receive taken on the run or a touch
// across the body.
#pragma once
#include <cstdint>

// 1 when the person was put into a receive (the caller ends its step).
int actReactToArrivingBall(int person);
// The on-the-run receives 871 and 933, and 936 with allowLate; 1 when one started.
int st14TryRunningReceives(int person, int allowLate);
// The touch across the body (797, 798) into receive step 16; tried at most
// once per handler call. 1 when started.
int st14TrySideTouch(int person, uint32_t dir, uint32_t dir2);
