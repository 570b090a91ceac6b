// The platform layer's online pause word: the match hands it its pause byte
// every online frame.
#pragma once
#include <cstdint>

extern uint32_t pcOnlinePause;
