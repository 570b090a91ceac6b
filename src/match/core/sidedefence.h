// The sides' defence bytes the close-down and engage decisions read. No
// routine of the match sets them yet: both stay clear, so the own-half hold
// always applies and the count never lets a player close in by itself.
#pragma once
#include <cstdint>

extern uint8_t SideDefenceFlag[2];
// Per team: how many of its players defend behind the ball.
extern uint8_t SideDefenceCount[2];
