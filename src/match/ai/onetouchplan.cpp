// The computer's one-touch plan: whether a computer player plays the ball
// that comes to him at once instead of taking it under control first.
#include "match/ai/onetouchplan.h"
#include "match/ai/chasectl.h"    // aiShotChanceNearGoal
#include "match/ai/passsearch.h"  // aiFindReceiverAhead

#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

namespace {
constexpr int32_t kMovingBall = 3072;  // slower, the ball is stopped and taken, not played first time
constexpr uint32_t kComingAt = 4096;   // the ball's course within 1/16 turn of the line to him
}  // namespace

int aiOneTouchPlan(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (taiHasActiveController(person)) return 0;  // a pad's player has no computer plan
    if (BallHolder != 0) return 1;
    if (p->aiReactTimer != 0) return 1;  // still reacting: the plans do not run this frame
    const BallRecord& b = *mtBall;
    if (b.speed < kMovingBall || LastToucherHistory[0] == p->index) return 0;
    // Only the side's man to the ball plays it.
    if (taiSideActivePair[p->side & 1][0] != p->index) return 0;
    const uint32_t toHim = mtAngleTo(b.pos[0], b.pos[2], p->pos[0], p->pos[2]);
    return mtAngleDiff(b.dir, toHim) <= kComingAt ? 2 : 0;
}
