// Task system.
#pragma once
#include <cstdint>

// While set, the idle step skips the mode dispatch (the game is paused).
extern uint8_t sysPauseFlag;
