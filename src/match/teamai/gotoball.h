// Going to a ball that comes near a computer player.
#pragma once

#include "match/teamai/predicates.h"  // taiCanTurnWithBall

// In open play, once the playing motion is past the end frame its header
// keeps (header byte 3 x 2; 0 none), the person may go to the ball:
// taiTryReceiveBall's answer; else 0.
int taiTryReceiveBallLate(int person);
