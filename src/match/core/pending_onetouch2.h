// The match byte the one-touch chase reads, not kept by the match core yet.
#pragma once
#include <cstdint>

extern uint8_t gRunLeadCount;  // 2 or more: pad-led chasers also run straight to the meet point
