// Who is ahead in the tie, whether the match ends with the current period,
// and what the period-end sequence does next.
#pragma once
#include <cstdint>

// Side results: 0 side 0 ahead, 1 side 1 ahead, 2 level.
int mtMatchWinnerSide();
int mtOneLegWinner();
int mtTwoLegWinner();  // the second leg; side 0 at home
// 1 when the match ends at the end of the current period.
int mtMatchIsDecided();
// 0..2 the decided result as the controlled sides see it, 3 level,
// 4 the match ends, 5 the next half, 6 extra time.
int mtPeriodEndOutcome();
// The sides the players control: 0 none, 1 side 0, 2 side 1, 3 both.
int mtControlledSides();
