// The keeper taking a ball that comes to his body while he stays on his
// feet: the turn to it, the catch window of the motion, the hand-over to
// holding, and the touch off his body when it is not caught.
#pragma once

void gkState136StandingCatch(int person);
