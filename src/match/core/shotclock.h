// The steps since the latest shot left the shooter's foot, set at the launch.
#pragma once
#include <cstdint>

extern int32_t ShotClock;
