// The dribble moves' pad gestures: one frame of recognition into the move
// request, and the start of the strongest requested move (state 64).
#pragma once

void actScanMoveInput(int person);
int actStartRequestedMove(int person);  // 1 when a move was started

extern int actInterimMoveAnswer;  // tests: what the least body answers
extern int actInterimMoveScans;   // tests: frames scanned
