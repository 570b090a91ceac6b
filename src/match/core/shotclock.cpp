// The shot clock: the launch sets it.
#include "match/core/shotclock.h"

int32_t ShotClock = 0;
