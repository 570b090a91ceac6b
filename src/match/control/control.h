// Player motion and actions: the calls the match core makes each step.
#pragma once
#include <cstdint>

void mtReadPads();             // pads into the match controller records
void taiUpdateStickStates();   // stick angles and strengths of the 8 controller records
void plCaseMarkSameFrame();    // marks a play case that happened in this step
uint8_t plGetFieldZone(int person, int arg);
// Evaluates the latest play case at the end of each live ball frame.
int plRefCaseCommit();
