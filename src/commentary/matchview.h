// The commentary's view of the match: getters over the match records, so
// the phrase rules and watchers read the match one way.
#pragma once
#include <cstdint>

int32_t cmtMvScoreOf(int side);    // goals; under a forced result 3 for its winner, 0 for the other
int32_t cmtMvSideBonus(int side);  // carried goals, signed 16 bits
int cmtMvWinnerSide();             // 0, 1, or 2 when level
int cmtMvPaused();            // the match-paused byte
int cmtMvLoading();           // the match's loading-icon request
int cmtMvCelebrationFlag();   // the goal celebration's flag byte
int cmtMvFavourMode();        // 0 none, 1 side 0, 2 side 1, 3 both
