// Going to a ball that comes near a computer player.
#pragma once

#include "match/teamai/predicates.h"  // taiCanTurnWithBall

// In open play, once the playing motion is past the end frame its header
// keeps (header byte 3 x 2; 0 none), the person may go to the ball:
// taiTryReceiveBall's answer; else 0.
int taiTryReceiveBallLate(int person);

// The receive decision of a computer player in open play: a keeper goes back
// to his ready state on the way to his point; a field player step-turns on a
// close holder, stops, or runs onto the meet point (action state 27, or 15
// against a holder of the other side). 1 when it set a new action state.
int taiTryReceiveBall(int person);

extern int taiReceiveDecisionCalls;  // tests: how often the receive decision was asked
