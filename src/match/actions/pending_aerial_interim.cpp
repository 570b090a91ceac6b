// Least bodies until the strike lift, the meeting test and the aerial-strike
// planner land: no lift bias, the meeting answers what a test sets, no air
// strike planned.
#include "match/actions/pending_aerial.h"

uint8_t actInterimMeetAnswer = 2;

uint8_t actCanMeetBallAt(int, uint8_t, uint8_t, uint8_t, int32_t) { return actInterimMeetAnswer; }
int32_t actStrikeLiftBias(int) { return 0; }

int actPlanOneTouchStrike(int, uint16_t, int) { return 0; }
