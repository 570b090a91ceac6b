// Team AI services the chasing, marking and defending behaviours use, until
// their code lands.
#pragma once
#include <cstdint>

// The move step used outside open play.
void aiRunToTarget(int person, float x, float z);
// Per team the four active strategy codes (0 none).
extern uint8_t teamStrategySlots[2][4];
