// Least bodies until the one-touch strike code lands: the contact test only
// measures the reach of BodyPoint, the meet test answers what a test sets,
// the aim is left as asked and there is no lift bias.
#include "match/actions/pending_aerial.h"

#include "match/core/ball.h"
#include "match/core/framepoint.h"

uint8_t actInterimMeetAnswer = 2;

uint8_t actCanMeetBallAt(int, uint8_t, uint8_t, uint8_t, int32_t) { return actInterimMeetAnswer; }
uint16_t actOwnBoxClearAim(int, uint16_t aim) { return aim; }
uint16_t actShotDirError(int, uint16_t dir, uint8_t) { return dir; }
int32_t actStrikeLiftBias(int) { return 0; }

#include "match/actions/aerial/strikeplan.h"

// A plain standing header faced at the ball, met at the speed it needs.
uint16_t actVolleyMotionChoice(int, uint16_t, uint16_t ballLine, uint16_t, uint8_t) {
    StrikePlan.planMirror = 0;
    StrikePlan.planFaceDir = ballLine;
    return 121;
}
uint16_t actVolleyMotionRefine(int, uint16_t motion, int32_t need, int32_t, int32_t, uint16_t line, uint16_t,
                               uint16_t, uint16_t, uint8_t, uint8_t, uint8_t) {
    StrikePlan.planRunSpeed = need;
    StrikePlan.planMoveDir = line;
    return motion;
}
int32_t actVolleySpeedCap(int, uint16_t, int32_t speed) { return speed; }
int actPlanOneTouchStrike(int, uint16_t, int) { return 0; }
