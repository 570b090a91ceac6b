// The stride cycle that fits a wanted run speed: jog, half pace, the wanted
// cycle, a burst brake, and the hand-back into the cycle.
#pragma once
#include <cstdint>

// Wanted is 692 or 554 (straight) or 182 or 198 (body turned to one side);
// mirror is the foot the caller wants for 182 and 198.
void plChooseRunGait(int person, uint32_t wanted, uint32_t faceTo, int32_t speed, uint8_t mirror);
