// Least bodies until the strike lift and the starters' use of the meeting
// test land: no lift bias, every meeting met.
#include "match/actions/pending_aerial.h"

int32_t actStrikeLiftBias(int) { return 0; }

// The strike starters still take every meeting; the real test
// (actCanMeetBallAt) refuses far meets their planners ask for.
uint8_t actMeetBallInterim(int, uint8_t, uint8_t, uint8_t, int32_t) { return 2; }
