// Least body until the match options are built: the lowest level.
#include "match/core/level.h"

uint8_t LevelSetting = 0;
