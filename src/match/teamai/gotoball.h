// Going to a ball that comes near a computer player.
#pragma once

// In open play, once the playing motion is past the end frame its header
// keeps (header byte 3 x 2; 0 none), the person may go to the ball:
// taiTryReceiveBall's answer; else 0.
int taiTryReceiveBallLate(int person);
// 1 when the person can turn with the ball where he stands: in motion 46 or
// 193, or with his facing 32 to 96 (1/256 turns) off his run.
int taiCanTurnWithBall(int person);
