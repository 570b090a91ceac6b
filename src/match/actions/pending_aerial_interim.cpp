// Least body until the starters use the meeting test: every meeting met.
#include "match/actions/pending_aerial.h"

// The strike starters still take every meeting; the real test
// (actCanMeetBallAt) refuses far meets their planners ask for.
uint8_t actMeetBallInterim(int, uint8_t, uint8_t, uint8_t, int32_t) { return 2; }
