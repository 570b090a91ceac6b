// Least body until the match set-up copies the computer level from the
// match settings: the level those settings start with (their byte 1 is 2).
#include "match/core/level.h"

uint8_t LevelSetting = 2;
