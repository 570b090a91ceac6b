// Whether the ball's owner is a goalkeeper holding it in his hands.
#pragma once
#include <cstdint>

extern uint8_t KeeperHoldsBall;  // non-zero while a keeper holds the ball
