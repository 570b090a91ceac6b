// Movement and pass-motion routines being built beside the shots; the shot
// code calls them by these names.
#pragma once
#include <cstdint>

int32_t plCarrySpeed(int person);
uint32_t plMinOppGoalOrKeeperDist2(int person);
int plShortPassMotion(int person, uint16_t dir, uint8_t foot, int32_t carry);
int plMidPassMotion(int person, uint16_t meetDir, uint16_t passDir, uint8_t foot, int32_t carry);
int plTurnPassMotion(int person, uint16_t meetDir, uint16_t passDir, uint16_t turn, uint8_t mirror, int32_t carry,
                     int32_t range2);
// The direction and speed a strike's contact test leaves for the motion movement.
extern uint16_t ContactDir;
extern int32_t ContactSpeed;
