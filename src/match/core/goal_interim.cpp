// Least body until the goal frame is built: its state record only.
#include "match/core/goal.h"

GoalState mtGoal;
