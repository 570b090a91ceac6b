// The aerial receive (action states 36 and 37): a high ball brought under
// control in the air with the chest, the thigh or the head. State 37 is the
// quick-touch form for a person who must play at once.
#pragma once
#include "match/core/actionstates.h"


// Steps 0 to 5: 0 set-up, 1 waiting and trying, 2 the receive attempt alone,
// 3 the receive motion, 4 landing, 5 run-out.
void st36AerialReceive(int person);
