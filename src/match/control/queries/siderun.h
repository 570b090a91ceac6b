// Per side: set while the side's run toward its own goal is on; the
// celebration's route scan weighs those directions down.
#pragma once
#include <cstdint>

extern uint8_t plSideRunFlag[2];
