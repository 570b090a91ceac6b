// Least body of the lane search: the direction as given.
#include "match/camera/lane.h"

uint32_t recLaneAngle(int, uint32_t angle) { return angle & 0xFFFFu; }
