// Least body until the keeper family's goal-mouth turn is built: the
// direction is kept.
#include "match/actions/owngoaldir.h"

uint32_t actAdjustDirNearGoal(int, uint32_t dir) { return dir & 0xFFFFu; }
