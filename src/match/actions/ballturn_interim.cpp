// Least bodies of the turns specified with the other action states: every
// motion meets the ball.
#include "match/actions/actions.h"

int actMotionMeetsBall(int, int, uint32_t, int32_t, int, int, int, int, float, int) { return 1; }
