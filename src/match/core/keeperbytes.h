// Match bytes the ball code and the penalty taker leave for the keeper.
#pragma once
#include <cstdint>

extern uint8_t LastReleaser;     // the owner that let the ball go last, 255 none
extern uint8_t PenaltyShotSide;  // the side the penalty taker chose
extern uint16_t BallEventWord;   // cleared by the keeper's catch
extern uint16_t BallFlightKindAux;  // the ball's third touch-kind word (a keeper's throw: 11)
