// The deflection start test: a free ball arriving low and fast in front of
// a runner is met at once with a strike in state 68.
#include "match/actions/strike/deflect.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/shared.h"
#include "match/actions/strike/strikechoice.h"
#include "match/actions/strike/strikestate.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/queries/areas.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/reach.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"

using namespace bt;

namespace {

int64_t sq(int64_t v) { return v * v; }
int32_t isqrt(int64_t v) { return int32_t(std::sqrt(double(v))); }

// The nearer of two ball points holds unless the runner is already turning toward the later one.
bool notTurningAway(const PersonRecord* p, uint32_t a1, uint32_t a2) { return mtAngleDiffAbs(p->moveDir, a1) <= mtAngleDiffAbs(p->moveDir, a2); }

}  // namespace

// Runs as a chain of refusals that leave his action state alone, and commits only from the reach
// record clear onward. Multiplying x by sign makes larger values nearer the goal he attacks, for
// either side.
int actTryDeflectStart(int person, int refreshMeet, int relaxed) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& ball = *mtBall;
    const int32_t sign = p->side ? -1 : 1;
    const int32_t a = int32_t(bits(p, 9, 14, 19));
    // The least distance to the strike point grows with speed: 6400 gives 6400 / 128 + 512 = 562,
    // and a nearer ball point is refused below.
    const int32_t r = p->runSpeed / 128 + 512;
    const int32_t walk = (448 - int32_t(p->tiredness)) * 12;
    if (ball.deflectLock) return 0;
    // Applies when he faces the way the ball runs, more than 3072 from goal (9437184 is 3072
    // squared). The ball must then be fast, he must be fast too, and the ball at least 384 away.
    if (!relaxed && p->oppGoalDist2 > 9437184 && mtAngleDiffAbs(p->facing, ball.dir) <= 16) {
        const int k0 = pk(FrameStepTable[0]);
        if (ball.speed < 8192 || p->runSpeed < mtTiredSpeed(p, 6400) ||
            mtDistSqInt(p->pos[0], p->pos[2], ball.predX[k0], ball.predZ[k0]) < 147456)
            return 0;
    }
    if (!(BallTouchTimer > 16.0f) || LastToucherHistory[0] == person || taiCheckBallContested(person, 17, 4096) != 0)
        return 0;
    const PersonRecord* opp = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]);
    if (p->ballDist > 640 && opp->ballDist < 320) return 0;
    const float runStep = actRunFrameStep(person);
    // Steps the motion needs to reach frame 16, the frame its contact point is taken at; the ball
    // is judged where it will be by then.
    const int k = motFramesAtSpeed(16.0f, runStep);
    const float X = float(int32_t(ball.predX[pk(k)])), Z = float(int32_t(ball.predZ[pk(k)]));
    // Heights are negative upward, so a smaller value is a higher ball. With a = 0 the limit is
    // -148 * 160 / 183 = -129: a ball at -120 passes, one at -140 is refused.
    if (BallHolder != 0 || int32_t(ball.predY[pk(k)]) < ((-148 - a) * 160) / 183) return 0;
    const uint32_t a1 = mtAngleTo(p->pos[0], p->pos[2], X, Z);
    const uint32_t a2 = dirToPred(p, k + 1);
    if (mtAngleDiffAbs(a1, p->angleToBall) >= 96 || mtAngleDiffAbs(a1, ball.dir) >= 96) return 0;
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->moveDir, a1) > 8 && !notTurningAway(p, a1, a2)) return 0;
    const int64_t d1 = mtDistSqInt(p->pos[0], p->pos[2], X, Z);
    const int64_t d2 = mtDistSqInt(p->pos[0], p->pos[2], ball.predX[pk(k + 1)], ball.predZ[pk(k + 1)]);
    const uint32_t gO = mtAngleDiffAbs(a1, p->oppGoalDir);
    if (mtAngleDiffAbs(p->facing, a1) >= 24 || d1 < sq(r)) return 0;
    // When the ball is nearer one step later and he is already turning toward that point, the
    // strike is not started yet.
    if (d1 > d2 && !notTurningAway(p, a1, a2)) return 0;
    const PersonRecord* K = mtPerson(uint32_t(plOtherSideFirstPerson(person)));
    const int64_t dK = mtDistSqInt(K->pos[0], K->pos[2], X, Z);
    if (d1 > 1327104 || dK <= 589824) return 0;
    // Any one of these lets the test go on.
    if (!(gO > 48 || p->runSpeed >= walk || d1 <= sq(r + 16) || d1 <= 409600)) return 0;
    if (float(sign) * p->pos[0] > 0.0f && plMinOppGoalOrKeeperDist2(person) > 16777216) {
        if (float(sign) * X < 8985.0f || std::abs(int32_t(Z)) > 2856) return 0;
    }
    // The meet point sits in the shared ball record. Just the first of the active pair or
    // formation position 0 refreshes it; anyone else is judged by the point already there.
    if (refreshMeet && (taiSideActivePair[p->side & 1][0] == person || p->formationPos == 0))
        plFindBallMeetPoint(person, person, p->topSpeed, 0, 128, ((-148 - a) * 420) / 183);
    const int64_t dM = mtDistSqInt(p->pos[0], p->pos[2], ball.meetX, ball.meetZ);
    // At run speed 6400 the limit is 32 - 12 = 20, so facing offsets of 20 to 23 are refused here.
    // Larger ones have gone already, and below speed 4608 this refuses nothing.
    if (dM > d1 && int32_t(mtAngleDiffAbs(p->facing, a1)) >= 32 - p->runSpeed / 512) return 0;
    const int64_t L = sq(actScaleByAbility36(person, 576)) > sq(r + 16) ? sq(actScaleByAbility36(person, 576)) : sq(r + 16);
    if (mtAngleDiffAbs(p->facing, p->moveDir) >= 16) return 0;
    if (d1 > L && (mtAngleDiffAbs(a1, p->moveDir) < 4 || p->runSpeed < walk || ball.speed < 5120)) return 0;
    if (ball.predSpeed[pk(k)] <= 10240 && d1 > sq(r + 64) && d1 > 409600 && !(relaxed && d1 <= sq(r + 16))) return 0;
    // Must come before the distance below, which is measured from BodyPoint.
    mtMotionContactPoint(p, 774, 16, uint16_t(a1), 0);
    int start = 1;
    uint32_t prev = dirToPred(p, k);
    // Looks for an earlier contact while his movement lines up better with the earlier ball point.
    // A stop at n = 15 gives start 0 and 16 frames, a stop at n = 14 gives 1 and 15; no stop gives
    // 5 and 11.
    for (int n = 15; n >= 12; --n) {
        const uint32_t cur = dirToPred(p, motFramesAtSpeed(float(n), runStep));
        if (mtAngleDiffAbs(p->moveDir, prev) <= mtAngleDiffAbs(p->moveDir, cur)) {
            start -= 1;
            break;
        }
        start += 1;
        prev = cur;
    }
    const int f = motFramesAtSpeed(float(16 - start), runStep);
    const double fx = double(ball.predX[pk(f)]) - BodyPoint[0], fz = double(ball.predZ[pk(f)]) - BodyPoint[2];
    const int32_t s = needStep(float(std::sqrt(fx * fx + fz * fz)), f);
    // He would reach the point too fast: braking by more than 1024 is not accepted.
    if (s + 1024 < p->runSpeed) return 0;
    const int32_t m = isqrt(dM), e = isqrt(d1);
    bool go = (m > e + 384 && e < int32_t(mtAngleDiffAbs(p->facing, ball.dir)) * 8 + 512) ||
              (e < 1024 && (float(sign) * X >= 13401.0f || float(sign) * ball.meetX >= 13401.0f));
    if (!go) {
        go = m + 384 > isqrt(dK) || taiIsBallAwkward(person, p->facing, k) == 1 ||
             taiCheckBallContested(person, 17, 65536) != 0;
    }
    if (!go) return 0;
    taiClearReachRecord(person);
    p->deflectFrames = uint8_t(k);
    // Set before the motion choice, because the shoulder strike and the stepping variant both
    // refuse state 68.
    p->actionState = ACT_68_STRIKE_DEFLECT;
    p->actionStep = 0;
    p->strikeFlag = 0;
    p->touchMode = 0;
    const uint8_t out = SideOutOfPossession[p->team & 1];
    if (out == 0 && BallHolder) {
        p->passTarget = 0;
    } else if (out == 1) {
        if (BallHolder) {
            p->passTarget = BallHolder;
        } else {
            const int other = (p->side ^ 1) & 1;
            const int k16 = pk(FrameStepTable[16]);
            spPickNearestPairInReach(other, ball.predX[k16], ball.predZ[k16], 1);
            p->passTarget = SideNearestPair[other][0];
        }
    }
    actStrikeArm(person);
    if (actStrikeChooseMotion(person)) return 1;
    p->actionState = ACT_27_RECEIVE_RUN;
    p->actionStep = 0;
    p->receiveStep = 255;
    return 0;
}
