// The records' injury marks on a treated player.
#pragma once
#include <cstdint>

// Stamps the period-end tick into the player's injury-mark slot 1..3.
void recStampInjuryMark(int person, int mark);
// The display object's injury-mark parts from the slots before the tick.
void recApplyInjuryMarks(int person, uint32_t tick);
