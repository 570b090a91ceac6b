// The close-down and engage decisions' side values the match core keeps.
#pragma once
#include <cstdint>

// Per side: set while the side defends in its shape (the close-down and cover
// hold off while it is clear).
extern uint8_t SideDefenceFlag[2];
// Per team: how many of its players defend behind the ball.
extern uint8_t SideDefenceCount[2];
