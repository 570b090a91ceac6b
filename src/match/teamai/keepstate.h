// The goalkeeper's save state (action state 135): the catch, punch, secure
// or parry the save choice set up with a save motion, and the hand-on to
// holding the ball, the recovery after a secure or the ready state.
#pragma once

#include "match/teamai/keeperchecks.h"  // gkShouldParry, gkActiveNear

// Per-frame handler of state 135.
void gkSaveState(int keeper);
