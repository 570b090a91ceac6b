// The sides' defence bytes the close-down and engage decisions read. No
// routine of the match sets them yet: both stay clear, so the own-half hold
// always applies and the count never lets a player close in by itself.
#include "match/core/sidedefence.h"
#include <cstdint>

uint8_t SideDefenceFlag[2];
uint8_t SideDefenceCount[2];
