// Least body until the goal-frame bounds are built: nobody is held off.
#include "match/control/motion/goalframe.h"

int32_t plGoalFrameBounds(int) { return 0; }
