// The kick motion choosers of the kicking states: each picks a motion, the
// foot, the start frame and the frame of the ball's path the foot meets, asks
// the strike test and starts the first motion that works.
#include "match/teamai/kickchoose.h"
#include "match/core/reads.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"

namespace {

constexpr int kKickKindShot = 4;  // the kick kind of a shot at goal
int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
float ballY(int frame) { return mtBall->predY[pathIndex(frame)]; }
// The offset turned to the foot's side: sgn is -1 for a mirrored motion.
uint32_t turned(uint32_t base, int mirror, int32_t offset) {
    return (base + uint32_t(mirror ? -offset : offset)) & 0xFFFFu;
}
// The contact height of motion m at its first frame.
float pointY(const PersonRecord* p, int m) {
    mtMotionStepSpeed(p, m, 0);
    return BodyPoint[1];
}
float lowFloor(const PersonRecord* p) { return float(mtReachHeight(p->index, 96)); }
uint32_t pristine(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->abilityBase, f) : 0u;
}
uint32_t working(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0u;
}
int32_t min(int32_t a, int32_t b) { return a < b ? a : b; }

// The shared success tail: the motion runs from start frame s so that its
// event falls on path frame f, the body turns to dir over those frames.
int startKick(int person, int m, int s, int f, uint32_t dir, int mirror, int blend, bool jump) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion) {
        sysMotionStart(p->motion, m, uint8_t(s));
        p->motion->speed = actFramesToEventPer(person, f);
        p->motion->mirror = uint8_t(mirror);
        sysMotionBlendFromPose(p->motion, blend);
    }
    // The body turns toward wantDir at the rate that reaches dir by the
    // contact, and the strike test met the ball with the body facing dir: a
    // want left from before turned the kicker past the ball, every time.
    p->wantDir = uint16_t(dir);
    p->turnRate = uint16_t(actTurnPerStep(person, dir, f));
    plBallTouch(person, dir, 0, f, 0);
    if (jump) actJumpToBallHeight(person);
    p->kickDir = uint16_t(dir);
    return 1;
}

struct Pick {
    int motion = 0;  // 0: nothing to try at this start frame
    uint32_t dir = 0;
    int32_t limit = 0;
};

// The fall-backs of a failed reach test by the ball's height (B takes its
// own offsets for the turn kicks and scales the others by the aim's turn).
Pick fallBack(const PersonRecord* p, int f, uint32_t base, int mirror, int32_t L, int kind, uint32_t d, bool variantB,
              uint32_t dOff) {
    Pick c;
    c.limit = L;
    const float b = ballY(f);
    if (b >= lowFloor(p)) {
        if (kind == 0) {
            const int32_t u = motTurnRateForDegrees(259, 18, 180);
            const int32_t off = variantB ? u : int32_t(uint16_t(uint32_t(u) * d / 96)) * int32_t(d) / 96;
            c = {259, turned(base, mirror, off), L};
        } else if (kind == 1) {
            c = {260, turned(base, mirror, variantB ? 11056 : int32_t(d * 10920 / 96)), L};
        }
        return c;
    }
    if (kind == 1 || b < pointY(p, 233) - 96.0f) {
        if (b <= pointY(p, 232) + 16.0f) return {232, p->facing, min(L, 3584)};
        int32_t off = motTurnRateToEvent(37, 180);
        if (variantB) off = off * int32_t(dOff) / 96;
        return {37, turned(base, mirror, off), min(L, 4608)};
    }
    int32_t off = motTurnRateForDegrees(233, 18, 135);
    if (variantB) off = off * int32_t(dOff) / 96;
    return {233, turned(base, mirror, off), min(L, 4608)};
}

// The high volley of the B family needs a player good at both strikes.
bool mayVolleyHigh(const PersonRecord* p, int s) { return s < 3 && pristine(p, ABIL_B14) > 89 && pristine(p, ABIL_F14) > 89; }

}  // namespace

int taiChooseVolleyKick(int person, uint32_t D, uint32_t, int32_t L) {
    if (taiChooserScripted(taiStrikeInterim.volleyKick)) return taiStrikeInterim.volleyKick;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float step = actRunFrameStep(person);
    const int F = motFramesAtSpeed(20.0f, step);
    const int mirror = ((uint32_t(p->facing) - D) & 0xFFFFu) <= 32768u ? 1 : 0;
    int M = 934;
    uint32_t dir = turned(D, mirror, motTurnRateToEvent(934, 230));
    if (!taiCheckStrikeReach(person, 934, 0, dir, mirror, F, step)) {
        M = 261;
        dir = turned(D, mirror, motTurnRateToEvent(261, 200));
        L = plTurnSpeedLimit(person, p->facing, mtBall->dir, L, 64);
    }
    if (!taiTryStrikeAtFrame(person, M, mirror, 0, F, dir, L, step, 0)) return 0;
    return startKick(person, M, 0, F, dir, mirror, 6, false);
}

int taiChooseAngledKick(int person, uint32_t A, uint32_t B, int mirror, int32_t L, uint32_t targetDistSq, int kind) {
    if (taiChooserScripted(taiStrikeInterim.angledKick)) return taiStrikeInterim.angledKick;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& ball = *mtBall;
    const float step = actRunFrameStep(person);
    const int kickKind = actKickKind(person);
    const int s0 = (mtMotionIdOrNone(p) == 91 || mtAngleDiffAbs(p->angleToBall, ball.dir) > 48) ? 10 : 6;
    if (kickKind == kKickKindShot && targetDistSq > 0x240000u) targetDistSq = 0x3200000u;
    if (mtAngleDiffAbs(A, B) > 119) {
        if (mtAngleDiffAbs(p->angleToBall, ball.dir) <= 16)
            mirror = int(working(p, ABIL_A0_FLAG));  // the stronger foot
        else
            mirror = ((B - p->angleToBall) & 0xFFFFu) <= 32768u ? 1 : 0;
    }
    if (mtAngleDiffAbs(B, A) <= 52) return 0;
    const uint32_t d = mtAngleDiffAbs(p->facing, A);
    for (int s = s0; s >= 0; s -= 2) {
        Pick c;
        c.motion = targetDistSq >= 0x1900000u ? 11 : 549;
        const int F = actFramesToEventFrom(c.motion, float(s), step);
        c.dir = turned(B, mirror, motTurnRateToEvent(c.motion, 180));
        c.limit = L;
        const bool low = ballY(F) >= lowFloor(p);
        if (taiCheckStrikeReach(person, c.motion, s, c.dir, mirror, F, step)) {
            if (!low) {
                if (ballY(F) < pointY(p, 221) - 96.0f) {
                    c = {584, turned(B, mirror, motTurnRateForDegrees(584, 18, 5)), L};
                } else {
                    c = {221, turned(B, mirror, int32_t(d * 7462 / 96)), L};
                    if ((kickKind == kKickKindShot && s < 6) || mtAngleDiffAbs(c.dir, p->angleToBall) > 47) continue;
                }
            }
        } else {
            c = fallBack(p, F, B, mirror, L, kind, d, false, 0);
        }
        if (c.motion == 0) continue;
        if (!taiTryStrikeAtFrame(person, c.motion, mirror, s, F, c.dir, c.limit, step, 0)) continue;
        return startKick(person, c.motion, s, F, c.dir, mirror, 6, false);
    }
    return 0;
}

int taiChooseAngledKickB(int person, uint32_t A, uint32_t B, int, int32_t L, uint32_t targetDistSq, int kind) {
    if (taiChooserScripted(taiStrikeInterim.angledKickB)) return taiStrikeInterim.angledKickB;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& ball = *mtBall;
    const float step = sysMotionBaseStep();
    const int kickKind = actKickKind(person);
    const int mirror = ((B - A) & 0xFFFFu) <= 32768u ? 1 : 0;
    const int m = mtMotionIdOrNone(p);
    if (m != 463 && m != 464) {
        const uint32_t a0 = mtAngleTo(p->pos[0], p->pos[2], ball.pos[0], ball.pos[2]);
        const int k = pathIndex(motFramesAtSpeed(18.0f, step));
        const uint32_t a18 = mtAngleTo(p->pos[0], p->pos[2], ball.predX[k], ball.predZ[k]);
        const int turnSide = ((a18 - a0) & 0xFFFFu) <= 32768u ? 1 : 0;
        if (mtAngleDiffAbs(a0, a18) > 31 && turnSide != mirror) return 0;
    }
    const int s0 = (mtAngleDiffAbs(p->angleToBall, ball.dir) > 48 && mtAngleDiffAbs(p->facing, p->angleToBall) <= 47) ? 10 : 6;
    if (mtAngleDiffAbs(B, A) <= 52) return 0;
    const uint32_t d = mtAngleDiffAbs(p->facing, A);
    const uint32_t dOff = mtAngleDiffAbs(A, B);
    for (int s = s0; s >= 0; s -= 2) {
        const int F = motFramesAtSpeed(float(18 - s), step);
        Pick c;
        if (kind == 0)
            c.motion = (kickKind == kKickKindShot || targetDistSq >= 0x4000000u) ? 236 : 242;
        else
            c.motion = (kickKind == kKickKindShot && p->kickAlter == 0) ? 203 : 548;
        c.dir = turned(B, mirror, motTurnRateToEvent(c.motion, 135) * int32_t(dOff) / 64);
        c.limit = L;
        const bool low = ballY(F) >= lowFloor(p);
        if (taiCheckStrikeReach(person, c.motion, s, c.dir, mirror, F, step)) {
            if (!low) {
                if (ballY(F) < pointY(p, 221) - 96.0f) {
                    if (!mayVolleyHigh(p, s)) continue;
                    c = {584, turned(B, mirror, motTurnRateForDegrees(584, 18, 5)), L};
                } else {
                    c = {221, turned(B, mirror, int32_t(d * 7462 / 96)), L};
                    if ((kickKind == kKickKindShot && s < 6) || mtAngleDiffAbs(c.dir, p->angleToBall) > 47) continue;
                }
            }
        } else {
            if (kickKind == kKickKindShot && s <= 5 && targetDistSq > 0x100000u) continue;
            c = fallBack(p, F, B, mirror, L, kind, d, true, dOff);
            if (c.motion == 0) continue;
            // A ball above the chosen motion's contact height takes the high volley or nothing.
            if (ballY(F) < pointY(p, c.motion) - 96.0f) {
                if (!mayVolleyHigh(p, s)) continue;
                c = {584, turned(B, mirror, motTurnRateForDegrees(584, 18, 5)), L};
            }
        }
        if (!taiTryStrikeAtFrame(person, c.motion, mirror, s, F, c.dir, c.limit, step, 0)) continue;
        return startKick(person, c.motion, s, F, c.dir, mirror, 6, true);
    }
    return 0;
}

int taiChooseOneTouchKick(int person, uint32_t D, int mirror, int32_t L) {
    if (taiChooserScripted(taiStrikeInterim.oneTouchKick)) return taiStrikeInterim.oneTouchKick;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float step = actRunFrameStep(person);
    const int s0 = (BallHolder == 0 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 95) ? 12 : 6;
    const int side = actContactSideNearer(person, 235, 0, D, motFramesAtSpeed(16.0f, step));
    // Only a clear difference of the two contact points overrides the caller's foot.
    if (TouchChoiceGap > 16 || TouchChoiceGap < -16) mirror = side;
    for (int s = s0; s >= 0; s -= 2) {
        const int F = motFramesAtSpeed(float(16 - s), step);
        if (taiTryStrikeAtFrame(person, 235, mirror, s, F, D, L, step, 0))
            return startKick(person, 235, s, F, D, mirror, 4, false);
    }
    return p->runSpeed > 1024 ? 0 : -1;
}
