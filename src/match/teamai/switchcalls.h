// Team-AI questions the controlled-player switching asks.
#pragma once
#include "match/teamai/modefiveattempt.h"  // taiCountSideEnabled

// 1 when the person holds the ball or is in an action with it.
int taiIsOnBall(int person);
// The receiver chosen for the current throw-in, 255 none.
int taiThrowInReceiverOf();
