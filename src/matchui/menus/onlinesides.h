// The side selection's question the mode-5 shell asks before the match.
#pragma once
#include <cstdint>

// 1 when a pad of level 0 has come onto a side: the pre-match team set-up
// step runs before the match.
uint32_t mmSideTakeKindZeroChange();
