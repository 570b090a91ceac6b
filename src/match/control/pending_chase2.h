// Player motion services the close-down and cover states call (not on main yet).
#pragma once

#include "match/control/motion/continuemotion.h"

// Nonzero when the person may commit to the ball now (with the squad's tackle flag).
int plMayCommitTackle(int person);
