// Match-core values and person counts the situation queries and escape
// directions ask, until the match core keeps them.
#pragma once
#include <cstdint>

extern uint8_t LastTouchSide;  // 1 or 12: the first person of the side that touched the ball last
extern uint8_t PeriodEndFlag;  // set by the period-end sequence and by scenes

// Active outfield opponents within d of the person in both x and z.
int mtOppCountInBox(int person, int32_t d);
// Active persons of side (the person excepted) nearer than distance (squared,
// from the person's table) and within halfWidth of dir (0: all round); their
// indexes go to list when one is given.
int mtPersonsInSector(int person, int side, uint16_t dir, uint16_t halfWidth, uint32_t distance, uint8_t* list);
