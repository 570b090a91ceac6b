// The clock of a treated player's injury marks.
#pragma once
#include <cstdint>

// The clock tick at which the period ends.
uint32_t recGetPeriodEndTick(int period, uint32_t clockStartFrame);
