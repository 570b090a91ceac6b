// The commentary's view of the match: getters over the match records, so
// the phrase rules and watchers read the match one way.
#pragma once
#include <cstdint>

int32_t cmtMvScoreOf(int side);    // goals; under a forced result 3 for its winner, 0 for the other
int32_t cmtMvSideBonus(int side);  // carried goals, signed 16 bits
int cmtMvWinnerSide();             // 0, 1, or 2 when level
