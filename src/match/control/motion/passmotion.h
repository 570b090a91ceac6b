// The kick motions of a pass at a ball still on its way: each attempt picks a
// motion and a start frame so that the contact frame falls on the ball's
// arrival, asks the strike test and, when it holds, starts the kick.
#pragma once
#include <cstdint>

// 1 when a kick started, else 0.
int plShortPassMotion(int person, uint32_t dir, uint8_t foot, int32_t carry);
int plMidPassMotion(int person, uint32_t meetDir, uint32_t passDir, uint8_t foot, int32_t carry);
// 1 when a kick started, 2 when the first touch took the ball, else 0.
int plTurnPassMotion(int person, uint32_t meetDir, uint32_t passDir, uint32_t turn, uint8_t mirror, int32_t carry,
                     int32_t range2);
