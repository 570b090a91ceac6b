// The strikes at a ball arriving in the air without controlling it first:
// the jumping strike at a high ball (state 31) and the first-time volley
// (state 30). Each either starts its motion with the strike's words and the
// state, or leaves the person as it found him.
#include "match/actions/basic/strikeentry.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/aerial/sidevolley.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "match/teamai/volleyseams.h"
#include "runtime/motion.h"

namespace {

constexpr int32_t kMinJump = 85;                 // the raw jumping ability a jumping strike needs
constexpr uint32_t kJumpGoalReach2 = 37748736u;  // 6144 squared
constexpr uint32_t kVolleyGoalNear2 = 4194304u;  // 2048 squared
constexpr uint32_t kQuarterTurn = 16384;
constexpr int kStrikeFrame = 16;                 // the strike motions meet the ball at frame 16

int pathAt(int n) {
    const int len = ballPathLength();
    return n < 0 ? 0 : n >= len ? (len > 0 ? len - 1 : 0) : n;
}
uint32_t dirToPath(const PersonRecord* p, int n) {
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[pathAt(n)], mtBall->predZ[pathAt(n)]);
}
int tired(const PersonRecord* p, int32_t base) { return base - 12 * int32_t(p->tiredness); }
// The side of d against a: 1 when d lies on a's negative side (0 when in line
// with it either way). It becomes the motion's foot, and the strike states
// play the ball to the facing's negative side on foot 1: the foot must be the
// side d lies on.
uint8_t sideOf(uint32_t d, uint32_t a) { return ((d - a) & 0xFFFFu) > 32768u ? 1 : 0; }
// The strike direction turned a quarter turn away from the side it lies on.
uint32_t bodyDir(uint32_t d, uint8_t side) { return (side ? d + kQuarterTurn : d - kQuarterTurn) & 0xFFFFu; }

}  // namespace

int actTryJumpStrike(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t J = shot::bits(p, 10, 16, 7);
    if (J < kMinJump || p->runSpeed > tired(p, 4864)) return 0;
    if (taiCheckBallContested(person, FrameStepTable[16], 576u * 576u)) return 0;
    if (p->oppGoalDist2 > kJumpGoalReach2) return 0;
    const int32_t H = shot::rescaled(p, 5, 14, 50);
    const uint32_t a = dirToPath(p, 0);
    // One meet frame only: the jump takes 16 frames to the ball.
    const int n = taiFramesToSteps(16);
    const int k = pathAt(n);
    const BallRecord& b = *mtBall;
    if (b.predY[k] > float(actScaleByAbility36(person, -288))) return 0;
    if (mtAngleDiffAbs(p->facing, a) >= 64 || mtAngleDiffAbs(dirToPath(p, n), a) >= 80) return 0;
    const uint32_t d = actGoalAim(person, n, 0) & 0xFFFFu;
    const uint8_t side = sideOf(d, a);
    const uint32_t body = mtAngleApproach(bodyDir(d, side), p->facing, kQuarterTurn) & 0xFFFFu;
    const uint16_t motion = actPickVolleyByHeight(person, b.predY[k]);
    mtMotionContactPoint(p, motion, kStrikeFrame, uint16_t(body), side);
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    float cy = BodyPoint[1];
    const double dx = double(b.predX[k]) - cx, dz = double(b.predZ[k]) - cz;
    const uint32_t toBall = mtAngleTo(cx, cz, b.predX[k], b.predZ[k]);
    int32_t cap = 10 * H + 4096;
    if (motion == 271) cap = cap * 7 / 10;
    cap = mtMinInt(cap, p->runSpeed + 1024);
    cap = plTurnSpeedLimit(person, toBall, p->moveDir, cap, 64);
    const int32_t need = n > 0 ? int32_t(std::sqrt(dx * dx + dz * dz) * double(mtFrameRateFactor) / n) : cap;
    const int32_t v = mtMaxInt(mtMinInt(need, cap), p->runSpeed - 2048);
    const float rise = float(mtClampInt(int32_t(b.predY[k] - cy), -4 * H, 1024));
    // The contact point's height when the jump meets the ball: it rises n - 1 frames.
    cy += rise * float(n - 1) / (mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 1.0f);
    uint8_t contested = 0;
    if (plDistToOppActive(person) < 1048576u) contested = 1;
    else if (cy >= b.predY[k] + 48.0f) return 0;
    if (!actMeetBallAtCall(person, uint8_t(n > 255 ? 255 : n), 1, contested, 36864)) return 0;
    if (p->motion) {
        sysMotionBlendTo(p->motion, motion, 0.0f, 8);
        p->motion->foot = side;
        p->motion->mirror = side;
    }
    p->wantDir = uint16_t(body);
    p->facing = uint16_t(mtAngleApproach(body, p->facing, 8192));
    p->velY = rise;
    p->kickDir = uint16_t(d);
    p->runSpeed = v;
    p->poseClass = 0;
    p->moveDir = uint16_t(toBall);
    p->actionState = ACT_31_SIDE_VOLLEY;
    p->actionStep = 0;
    return 1;
}

int actTryVolleyStrike(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (p->runSpeed > tired(p, 5888)) return 0;
    if (ToucherStreak < 2 && float(FrameStepTable[24]) >= BallTouchTimer) return 0;
    if (p->oppGoalDist2 <= kVolleyGoalNear2) return 0;
    if (float(FrameStepTable[16]) >= BallTouchTimer) return 0;
    if (!taiBallAheadOfMarker(person, 1, 16)) return 0;
    if (taiCheckBallContested(person, FrameStepTable[16], 256u * 256u)) return 0;
    const float step = sysMotionBaseStep();
    const bool slow = b.speed <= tired(p, 6400);
    const uint32_t a = dirToPath(p, 0);
    for (int f = 12, start = 4; f <= 16; ++f, --start) {
        const int n = motFramesAtSpeed(float(f), step);
        const int k = pathAt(n);
        if (!(slow || mtAngleDiffAbs(p->angleToBall, b.dir) > 32 || mtAngleDiffAbs(dirToPath(p, n), b.dir) > 32)) continue;
        const uint32_t d = actGoalAim(person, n, 0) & 0xFFFFu;
        const uint8_t side = sideOf(d, a);
        uint16_t motion = actPickAerialByHeight(person, b.predY[k]);
        const uint32_t body = bodyDir(d, side);
        // The turn the motion has made by its strike frame.
        const int32_t turn = motion == 262 ? motTurnRateForFrames(20, 16, 90) : motTurnRateToEvent(motion, 145);
        // Back toward d by that turn.
        const uint32_t aim = (side ? body - uint32_t(turn) : body + uint32_t(turn)) & 0xFFFFu;
        if (mtAngleDiffAbs(aim, p->angleToBall) >= 96 || mtAngleDiffAbs(aim, p->facing) >= 48) continue;
        if (motion == 262 && !(mtAngleDiffAbs(p->facing, d) > 32 || mtAngleDiffAbs(aim, p->facing) < 32)) continue;
        if (!slow && mtAngleDiffAbs(aim, b.dir) <= 40) continue;
        mtMotionContactPoint(p, motion, kStrikeFrame, uint16_t(body), side);
        if (b.predY[k] - BodyPoint[1] > 60.0f) continue;  // the ball too far under the foot
        int ok = taiTryStrikeAtFrame(person, motion, side, start, n, aim, 5120, step, 0);
        if (!ok && motion == 902) {
            motion = 907;
            ok = taiTryStrikeAtFrame(person, motion, side, start, n, aim, 5120, step, 0);
        }
        if (!ok) continue;
        if (p->motion) {
            sysMotionBlendTo(p->motion, motion, float(start), 6);
            p->motion->speed = actFramesToEventPer(person, n);
            p->motion->foot = side;
            p->motion->mirror = side;
        }
        p->facing = uint16_t(body);
        p->wantDir = uint16_t(aim);
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        p->kickDir = uint16_t(d);
        p->moveDir = StrikePlan.planFaceDir;
        p->runSpeed = StrikePlan.planRunSpeed;
        p->poseClass = 0;
        p->actionState = ACT_30_HEIGHT_STRIKE;
        p->actionStep = 0;
        return 1;
    }
    return 0;
}
