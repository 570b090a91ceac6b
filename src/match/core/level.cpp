// The computer level of the match: the level the match settings start with
// (their byte 1 is 2).
#include "match/core/level.h"

uint8_t LevelSetting = 2;
