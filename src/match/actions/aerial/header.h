// The header (action state 34): the rise, the strike with the head and the
// landing; step 128 is the recovery run after a jump in the dribble.
#pragma once

void st34Header(int person);
