// Match options the pass planning reads before their owner lands.
#pragma once
#include <cstdint>

// Set: pad passes in some play situations aim by the wanted direction or the pass target.
extern uint8_t padAimOption;
