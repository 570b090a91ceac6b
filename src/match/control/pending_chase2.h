// Player motion services the close-down and cover states call (not on main yet).
#pragma once

// Keeps the running motion going for one frame.
void plContinueMotion(int person);
// Nonzero when the person may commit to the ball now (with the squad's tackle flag).
int plMayCommitTackle(int person);
