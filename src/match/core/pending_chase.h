// The match flag the open-play handlers read to hand persons back to running
// or moving (not on main yet).
#pragma once
#include <cstdint>

extern uint8_t BallHighFlag;  // while set, persons leave their open-play states
