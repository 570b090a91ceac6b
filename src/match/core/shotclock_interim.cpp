// Least keeper of the shot clock: the launch sets it, nothing counts it yet.
#include "match/core/shotclock.h"

int32_t ShotClock = 0;
