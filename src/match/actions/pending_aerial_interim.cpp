// Least bodies until the strike lift, the meeting test, the aerial-strike
// planner and the volley refinement land: no lift bias, the meeting answers
// what a test sets, no air strike planned, the volley motion kept at the
// speed it needs.
#include "match/actions/pending_aerial.h"

#include "match/actions/aerial/strikeplan.h"

uint8_t actInterimMeetAnswer = 2;

uint8_t actCanMeetBallAt(int, uint8_t, uint8_t, uint8_t, int32_t) { return actInterimMeetAnswer; }
int32_t actStrikeLiftBias(int) { return 0; }

uint16_t actVolleyMotionRefine(int, uint16_t motion, int32_t need, int32_t, int32_t, uint16_t line, uint16_t,
                               uint16_t, uint16_t, uint8_t, uint8_t, uint8_t) {
    StrikePlan.planRunSpeed = need;
    StrikePlan.planMoveDir = line;
    return motion;
}
int actPlanOneTouchStrike(int, uint16_t, int) { return 0; }
