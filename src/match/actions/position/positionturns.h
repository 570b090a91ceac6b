// Turns out of a run and the run variants of the move-to-position state: the
// person runs to his target while his body faces the ball.
#pragma once
#include <cstdint>

void actMoveStartRunTurn(int person, uint8_t mirror, uint32_t dir);
// Steers a run variant toward dir; 1 while a turn inside a variant runs (183, 188).
uint32_t actSteerRunVariant(int person, uint32_t dir);
void actMoveTurnBig(int person, uint32_t look, uint32_t dir, uint32_t fd, uint32_t dist2);
void actMoveBrakeTurn(int person, uint32_t look);
void actMoveBackpedal(int person, uint32_t dist2, uint32_t ballDist2);
void actMoveShuffle(int person, uint32_t dist2, uint32_t ballDist2);
