// The header's start: a few meeting frames on the ball's path searched for a
// header the run and the jump can reach; without one the first-time strike.
#pragma once
#include <cstdint>

// 34 when a header started; else the state the first-time strike started, or 255.
uint32_t actTryHeaderOrFirstTime(int person);
bool actTryStartHeader(int person);
int32_t actHeaderJumpSpeed(int person, uint32_t motion, int32_t wanted, uint32_t direction);
// Writes StrikePlan's run speed and rise.
void actLimitStrikeRunSpeed(int person, uint32_t direction, int32_t wanted, int32_t rise);
// 1 when the run can take the direction; else 0 with the reachable one in StrikePlan.
int actRunTurnFits(int person, uint32_t direction);
// Opponents going up alongside lower the jump; a fresh hard ball is headed without one.
void actContestJump(int person);
