// The restart logic's waiting time of the aerial pass, not kept by the match core yet.
#pragma once
#include <cstdint>

extern uint8_t ReactWaitFrames;  // 60 after some restarts
