/*
 * Decides whether a keeper goes for a ball near him in his own area, and if so puts him in the
 * state that does it. gkTryReactToShot fills one Reaction with the predicted ball point, distances
 * and speed limits and passes it through gates, aim and one of two cases, which pick the motion
 * and its mirroring. The common checks then work out the run speed that motion needs and hand over
 * to smother or bodySave. Later stages read what earlier ones stored, so their order is fixed.
 * caseAttacker can also end the matter itself with a step across or a kick.
 */
#include "match/actions/keeper/nearopp.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/keeper/takestarts.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/common/possessor.h"
#include "match/actions/receive/meet.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

constexpr int kSlide = 635, kLongSlide = 637, kLowDive = 439, kRunDive = 633, kPathDive = 622;
// Widens before multiplying: distances here are compared squared, and the square of a long one
// would not fit in 32 bits.
int64_t sq(int64_t v) { return v * v; }
int personOf(uint8_t id) { return id == 255 ? 1 : id % 23; }

struct Point {
    float x, y, z;
};

struct Reaction {
    int n, k, i;
    PersonRecord* p;
    const PersonRecord* A;
    Point P;
    int64_t dP;
    uint32_t dN;
    int32_t d, cls;
    int32_t L1, L2, L3, L4, R0;
    uint16_t entryMoveDir;
    uint8_t entryMirror;
    uint32_t r, o;
    uint8_t reach;
    int m = 0;
    bool mirror = false, body = false, strict = false;

    // For refusals made after the common checks have turned moveDir and set the mirror. It returns
    // 0 so that a caller can refuse with a single return statement.
    int restore() {
        p->moveDir = entryMoveDir;
        if (p->motion) p->motion->mirror = entryMirror;
        return 0;
    }
    Point pred(int f) const {
        const BallRecord& b = *mtBall;
        const int j = mtPredictStep(f);
        return {b.predX[j], b.predY[j], b.predZ[j]};
    }
    int64_t distTo(const Point& q) const { return mtDistSqWhole(p->pos[0], p->pos[2], q.x, q.z); }
};

// The gates before any case: 0 when the keeper leaves this ball alone.
int gates(Reaction& R, bool& high) {
    // A is the first active man of the other side, while dN belongs to the opponent nearest the
    // keeper; the two can be different men. The squared limits read as plain distances: 16777216
    // is 4096, 2359296 is 1536, 802816 is 896 and 147456 is 384.
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    const PersonRecord* A = R.A;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallOwner == R.n || !plPosInPenaltyArea(R.n, uint8_t((p->side & 1) ^ 1))) return 0;
    // With no opponent within 4096, or none within 1536 while the ball is already within 384 of
    // him, he stays out of it. The two exceptions are a ball last held by his own side that is
    // about to reach the end of the pitch, and a shot on target at 6144 or faster.
    if (R.dN > 16777216u || (R.dN > 2359296u && p->ballDist < 384)) {
        const Point q = R.pred(F(4) + R.k);
        if (!(std::fabs(q.x) >= 13481.0f && actLastPossessorIsMate(R.n)) &&
            !(p->gkShotOnTarget && mtAngleDiffAbs(b.dir, p->facing) <= 47 && b.speed >= 6144))
            return 0;
    }
    // From the ground he reacts only at its frame 40, and only for k 0.
    if (mtMotionIdOrNone(p) == int(MOTION_GK_DOWN) && (p->motion->frame < 40.0f || R.k != 0)) return 0;
    if (BallHolder == R.n) return 0;
    // Height is negative upward, so a ball counts as high when its y lies below this limit. The
    // flag is only reported here; gkTryReactToShot refuses on it once aim has run too.
    const float highY = BallHolder && taiTeamLacksBall(R.n) == 1 && b.speed > 4096 ? -256.0f : -192.0f;
    high = R.P.y < highY;
    // A runner with the ball close at his feet who will be nearer than the keeper to the ball
    // halfway through the look-ahead keeps it: the keeper, still more than 896 away, would arrive
    // late.
    if (BallHolder && (A->actionState == ACT_1_RUN || A->actionState == ACT_2_FIRST_TOUCH)) {
        const Point h = R.pred(R.i / 2);
        const int64_t dA = mtDistSqWhole(A->pos[0], A->pos[2], h.x, h.z);
        if (dA < R.distTo(h) && p->distSqToBall > 802816u && A->distSqToBall < 147456u) return 0;
    }
    if (KeeperRuleFlag && std::fabs(R.P.z) < 1003.0f) return 0;
    // Multiplying by the side sign puts his own goal at negative x for both teams, with the goal
    // line at -13465. A point at x 13600 for side sign -1 gives px -13600, which is 135 behind the
    // line: refused when it is more than 1003 from the middle, otherwise left to the 13721 limit.
    const float px = R.P.x * float(R.d);
    if (std::fabs(R.P.z) >= 5160.0f) return 0;
    if (mtLastToucher() != R.n && mtAngleDiffAbs(p->gkGuardDir, p->refDir) <= 64 && px < -13529.0f) return 0;
    if (px < -13529.0f && std::fabs(R.P.z) > 1003.0f) return 0;
    if (px < -13721.0f) return 0;
    // The attacker is nearer to the meeting point, stands in about the same direction as the ball
    // and the ball is still 1024 or more away, so the keeper would only run into him. An attacker
    // who is striking, knocked down or in the moving state does not hold him back.
    if (mtDistSqWhole(A->pos[0], A->pos[2], R.P.x, R.P.z) < R.dP && R.dP > 102400 &&
        mtAngleDiffAbs(A->angleToBall, p->angleToBall) <= 32 && A->actionState != ACT_13_STRIKE && A->actionState != ACT_16_KNOCKED_DOWN &&
        A->actionState != ACT_24_MOVING && p->ballDist >= 1024 &&
        mtAngleDiffAbs(mtAngleToPoint(p, A->pos[0], A->pos[2]), p->gkGuardDir) <= 32)
        return 0;
    return 1;
}

// The direction he reacts along and the attacker's offset; 0 when it rules him out.
int aim(Reaction& R) {
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    const uint32_t guard = p->gkGuardDir & 0xFFFFu;
    // The direction starts at the predicted point. With the ball within 1024 and the point well
    // off his guard direction, the guard direction replaces it, provided he already faces that
    // way. A running keeper then gets only what he can turn to: at most 8192, an eighth of the
    // 16-bit circle.
    uint32_t r = mtAngleToPoint(p, R.P.x, R.P.z);
    if (mtAngleDiffAbs(r, guard) > 31 && p->ballDist < 1024 && mtAngleDiffAbs(p->facing, guard) <= 32) r = guard;
    if (p->runSpeed > R.L1 && mtAngleDiffAbs(p->moveDir, r) <= 48) r = mtAngleApproach(p->moveDir, r, 8192);
    const uint32_t fromA = mtAngleTo(R.A->pos[0], R.A->pos[2], p->pos[0], p->pos[2]);
    // o is small when the keeper stands on the line from the attacker to the goal. Within 256 of
    // his goal it is halved, so 30 becomes 15 and passes the test below 16 that asks for the
    // stricter mode of gkCanKeeperReachShot.
    uint32_t o = mtAngleDiffAbs(fromA, plGetOwnGoalDir(R.n));
    if (plGetOwnGoalDist2(R.n) <= 65536u) o /= 2;
    R.o = o;
    R.reach = gkCanKeeperReachShot(R.A->index, o < 16 ? 1 : 0);
    if (!R.reach && b.speed > 8192 && mtAngleDiffAbs(b.dir, p->refDir) >= 96 && mtAngleDiffAbs(guard, r) > 32) return 0;
    if (mtAngleDiffAbs(r, p->facing) > 48) r = mtAngleApproach(r, p->facing, 4096);
    // Above L4 he is too fast to bend his run by more than 32, and a direction more than 79 off
    // his guard would turn him away from what he guards. Both end the attempt.
    if (p->runSpeed > R.L4 && mtAngleDiffAbs(p->moveDir, r) > 32) return 0;
    if (mtAngleDiffAbs(r, guard) > 79) return 0;
    R.r = r & 0xFFFFu;
    return 1;
}

// The ball last played by his own side and the attacker away from it.
int caseLooseBall(Reaction& R) {
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    const PersonRecord* A = R.A;
    // A draw against his skill can make him wait while an opponent taking a first touch means to
    // go another way than the ball is rolling.
    if (A->actionState == ACT_2_FIRST_TOUCH && mtChance(int16_t(p->aiSkill)) && mtAngleDiffAbs(A->wantDir, b.dir) > 16) return 0;
    // runSpeed is distance per frame times mtFrameRateFactor, so the division gives distance per
    // frame; a zero factor counts as no movement. Up to L4 he is credited 16 more per frame. With
    // q 50 and i 18 he covers 66 * 18 + 128 = 1316, and a point farther off is left alone.
    float q = mtFrameRateFactor > 0.0f ? float(p->runSpeed) / mtFrameRateFactor : 0.0f;
    if (p->runSpeed <= R.L4) q += 16.0f;
    // What he covers in i frames at his speed, squared in 64 bits.
    if (R.dP > sq(int64_t(std::trunc(q)) * R.i + 128)) return 0;
    p->gkTargetX = int16_t(std::trunc(R.P.x));
    p->gkTargetZ = int32_t(std::trunc(R.P.z));
    int cand = kLongSlide;
    // The long slide needs a run-up: below L1, or with the point within 384, the short slide takes
    // its place. That one is refused for a fast free ball which is not coming back against his
    // direction.
    if (p->runSpeed < R.L1 || R.dP < 147456) {
        if (BallHolder == 0 && b.speed > 8192 && mtAngleDiffAbs(b.dir, R.r) <= 96) return 0;
        cand = kSlide;
    }
    R.m = motPickOfTwoByHeight(R.n, R.P.y, cand, kLowDive);
    R.mirror = mtAngleAhead(b.dir, p->gkGuardDir);
    // strict forbids moving the meeting point toward the goal later on and switches on the extra
    // speed and direction checks in gkTryReactToShot.
    R.strict = true;
    return 1;
}

// The step across of a keeper holding his line: 1 when it was set (result 1).
int stepAcross(Reaction& R, uint32_t w) {
    PersonRecord* p = R.p;
    p->stateTimer = uint8_t(F(0));
    p->gkDiveSide = mtAngleAhead(w, p->refDir) ? 1 : 0;
    p->wantDir = uint16_t(w);
    // The target lies 2048 away along w. Cosine gives x and the negated sine gives z, so direction
    // 0 points along positive x and a quarter turn, 16384, along negative z.
    p->gkTargetX = int16_t(std::trunc(p->pos[0] + float(mtCosMul(w, 2048))));
    p->gkTargetZ = int32_t(std::trunc(p->pos[2] + float(mtNegSinMul(w, 2048))));
    p->gkTargetHeight = 0;
    p->touchMode = 0;
    p->gkSaveMotion = 431;
    p->gkQuickStart = 1;
    p->actionState = GK_147_STEP_ACROSS;
    p->actionStep = 128;
    return 1;
}

// The attacker has the ball or it comes from him. -1 when a state was set
// (result 1), 0 when he leaves it, 1 to go on to the common checks.
int caseAttacker(Reaction& R) {
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    const PersonRecord* A = R.A;
    const uint32_t guard = p->gkGuardDir & 0xFFFFu;
    // His reaction time after a touch of a free ball, in frames. A ball at 16384 with ability
    // class 3 gives 2 - 3 + 22 = 21, so until the touch timer is past 21 frames he leaves it; a
    // better class shortens the wait and a faster ball lengthens it.
    if (BallHolder == 0 && b.speed > 5120 && BallTouchTimer <= float(F(b.speed / 8192 - R.cls + 22))) return 0;
    if (p->runSpeed < R.L1 || R.dP < 147456) {
        R.m = motPickOfTwoByHeight(R.n, R.P.y, kSlide, kLowDive);
        if (!R.reach && p->runSpeed < 1536 && R.dN > 1048575u && R.m == kLowDive) return 0;
    } else {
        R.m = motPickOfTwoByHeight(R.n, R.P.y, kLongSlide, kLowDive);
    }
    const uint32_t g = plGetOppGoalDir(A->index);
    // He goes for the ball itself when his guard direction runs roughly along the attacker's way
    // to goal and the ball is free or at least 1024 off. Without a reachable shot he does so too,
    // unless the attacker is close, in his first touch and turned against the keeper's run.
    // Otherwise he holds his position and blocks.
    const bool engage = ((BallHolder == 0 || p->ballDist >= 1024) && mtAngleDiffAbs(guard, g) <= 47) ||
                        (!R.reach && (A->actionState != ACT_2_FIRST_TOUCH || R.dN >= 331776u || R.dP >= 262144 ||
                                      mtAngleDiffAbs(A->wantDir, p->moveDir) <= 104));
    if (engage) {
        R.strict = true;
        const int32_t E = gkkit::handling(p);
        const Point q8 = R.pred(F(8));
        // Handling widens the distance at which he still contests: with 20 the limit is 680, with
        // 60 it is 760. Beyond it he gives up a ball the attacker will be within 448 of in 8
        // frames.
        if (int32_t(p->ballDist) > 2 * E + 640 && taiIsOutOfReach(R.n) == 0 &&
            mtDistSqWhole(A->pos[0], A->pos[2], q8.x, q8.z) < 200704 &&
            !(A->actionState == ACT_2_FIRST_TOUCH && R.dN < 802816u && R.dP < 262144 && mtAngleDiffAbs(A->wantDir, p->moveDir) >= 105))
            return 0;
        if (R.dN < p->distSqToBall) return 0;
        const Point q10 = R.pred(F(10));
        // 9241 toward his goal is the edge of his area. If 8 frames of his present velocity carry
        // the meeting point past it, the feet must do the work, given that he is running and the
        // ball will be within 512 of him in 10 frames.
        if ((R.P.x + float(F(8)) * p->vel[0]) * float(R.d) > -9241.0f && p->runSpeed >= R.L1 &&
            R.distTo(q10) <= 512 * 512) {
            // Outside his area: a clearance kick instead of a save.
            p->resumeState = ACT_10_CLEAR;
            if (!actPrepareBufferedKick(R.n)) return 0;
            p->resumeState = MT_RESUME_NONE;
            return -1;
        }
        // Reach for the save, from R0. It shrinks to 60 percent when an opponent has the ball
        // close and the keeper is slow or running sideways, so 880 becomes 528.
        int64_t Rr = R.R0;
        if (BallHolder && BallHolder != R.n) {
            const PersonRecord* H = mtPersonAt(BallHolder);
            if (SideOutOfPossession[p->team & 1] && (p->runSpeed < R.L1 || mtAngleDiffAbs(p->facing, p->moveDir) > 31) &&
                H->ballDist < 448)
                Rr = Rr * 6 / 10;
        }
        if (R.dP > Rr * Rr) return 0;
        p->gkTargetX = int16_t(std::trunc(R.P.x));
        p->gkTargetZ = int32_t(std::trunc(R.P.z));
        R.mirror = mtAngleDiffAbs(guard, b.dir) >= 64 ? mtAngleAhead(b.dir, guard) : mtAngleAhead(guard, R.r);
        return 1;
    }
    // Holding his position.
    const uint32_t own = plGetOwnGoalDir(R.n);
    if (int32_t(p->ballDist) > R.R0) {
        // Collects reasons against stepping across. Only zero or not zero is tested, so the
        // separate bits change nothing: with none set he steps along w, and with one or more set
        // he goes on to the shot threat test and the body save.
        uint32_t flags = 0;
        if (R.P.y < -128.0f || p->ballDist > 1280) flags |= 1;
        if (R.reach && R.pred(int(gkFirstReachFrame(R.n))).y < -128.0f) flags |= 16;
        if (mtAngleDiffAbs(mtAngleToPoint(p, R.P.x, R.P.z), g) > 100) flags |= 2;
        if (R.o < 17) {
            const float gx = -13465.0f * float(R.d);
            const bool far = mtDistSqWhole(gx, 0.0f, R.P.x, R.P.z) >= 1024 * 1024;
            if (R.o < 9 || far) {
                if (p->ballDist > 1024) flags |= 4;
                if (mtAngleDiffAbs(g, p->refDir) <= 111) flags |= 8;
            }
        }
        const uint32_t w = mtAngleApproach(p->angleToBall, own, 16384) & 0xFFFFu;
        if (p->runSpeed > 2048 && mtAngleDiffAbs(p->moveDir, w) > 39) flags |= 32;
        if (mtAngleDiffAbs(guard, own) <= 15) flags |= 64;
        if (!flags) return stepAcross(R, w) ? -1 : 0;
        const uint32_t e = mtAngleDiffAbs(guard, A->facing);
        // Standing well between attacker and goal, he blocks only from close by. With run speed
        // 3200 and e 16 the limit is 200 + 80 * 8 = 840, and a ball at 840 or more is left.
        if (R.o < 12 && int32_t(p->ballDist) >= p->runSpeed / 16 + int32_t(64 + e) * 8) return 0;
        if (!gkIsShotThreat(A->index, R.n, R.o)) return 0;
        R.r = guard;
        R.body = true;
        R.mirror = mtAngleAhead(p->refDir, guard);
        return 1;
    }
    // The running dive is for a keeper at nearly full speed, facing his run and guard direction,
    // with the ball cutting across that run. It is neither strict nor a body save, so the ordinary
    // smother checks still apply to it.
    if (mtAngleDiffAbs(p->moveDir, guard) <= 32 && mtAngleDiffAbs(p->moveDir, b.dir) >= 80 && mtAngleDiffAbs(p->facing, p->moveDir) <= 32 &&
        mtMotionIdOrNone(p) != 1000 && p->runSpeed > R.L4) {
        R.m = kRunDive;
        p->gkTargetX = int16_t(std::trunc(R.P.x));
        p->gkTargetZ = int32_t(std::trunc(R.P.z));
        R.mirror = mtAngleAhead(R.r, p->refDir);
        return 1;
    }
    R.r = guard;
    R.body = true;
    R.mirror = mtAngleDiffAbs(p->refDir, p->facing) <= 32 ? mtAngleAhead(p->refDir, guard) : mtAngleAhead(guard, p->moveDir);
    return 1;
}

// The smother at the attacker's feet.
int smother(Reaction& R, int32_t need, int32_t cap) {
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    // Applies to a free ball with no opponent within 1024. The flag holds when the ball's x in 12
    // frames, shifted by part of his run, lies on the field side of the 9241 line; a slow, long
    // untouched or departing ball there is then refused.
    if (BallHolder == 0 && R.dN > 1048576u) {
        const Point q = R.pred(F(12));
        const bool inside = (float(mtCosMul(p->moveDir, p->runSpeed / 12)) + q.x) * float(R.d) > -9241.0f;
        if (inside && ((p->runSpeed < 1536 && b.speed < 16384) ||
                       (BallTouchTimer > float(F(32)) && b.speed < 8192) || mtAngleDiffAbs(b.dir, R.r) <= 96))
            return R.restore();
    }
    if (mtAngleDiffAbs(p->facing, p->moveDir) > 31 && p->runSpeed > 2048 && R.m == kLowDive) return R.restore();
    p->touchMode = 3;
    // He leaves at the speed the meeting point asks for, limited by what he can reach from his
    // present run.
    p->runSpeed = std::min(need, cap);
    p->gkSaveMotion = uint16_t(R.m);
    p->gkBallTouched = 0;
    p->pos[1] = 0.0f;
    p->velY = 0.0f;
    // The dive has 18 frames to lift the body's contact height to the ball's. From -90 to -180
    // that is -5 per frame, upward because height is negative. BodyPoint still holds the contact
    // point worked out by the common checks, so nothing may overwrite it in between.
    if (R.m == kLowDive) {
        mtMotionStepSpeed(p, kLowDive, 18);
        p->velY = (R.P.y - BodyPoint[1]) / 18.0f;
    }
    p->actionStep = 0;
    p->gkQuickStart = uint8_t(R.k);
    p->actionState = GK_145_FEET_DIVE;
    return 1;
}

// The body save in front of the attacker.
int bodySave(Reaction& R) {
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    const PersonRecord* A = R.A;
    const uint32_t guard = p->gkGuardDir & 0xFFFFu;
    const Point q8 = R.pred(F(8));
    // A ball that in 8 frames is still 640 or more away and higher than 144/183 of his stature
    // would pass over the block.
    if (R.distTo(q8) >= 640 * 640 && q8.y < -float(mtStature(p) * 144 / 183)) return R.restore();
    if (gkTestShotReaction(R.n, R.o, R.i)) {
        p->stateTimer = uint8_t(F(0));
        const uint32_t w = mtAngleApproach(mtAngleToPoint(p, A->pos[0], A->pos[2]), plGetOwnGoalDir(R.n), 16384) &
                           0xFFFFu;
        // The dive to the side needs him nearly still or already moving that way. If neither
        // holds, control drops through to the block below instead of refusing.
        if (mtAngleDiffAbs(p->moveDir, w) <= 32 || p->runSpeed <= 1024) {
            p->gkDiveSide = mtAngleAhead(w, p->refDir) ? 1 : 0;
            p->gkTargetX = int16_t(std::trunc(p->pos[0] + float(mtCosMul(w, 2048))));
            p->gkTargetZ = int32_t(std::trunc(p->pos[2] + float(mtNegSinMul(w, 2048))));
            p->gkTargetHeight = int16_t(std::trunc(R.pred(F(4)).y));
            p->touchMode = 0;
            p->moveDir = R.entryMoveDir;
            p->gkBallTouched = 1;
            p->gkSaveMotion = kPathDive;
            p->gkQuickStart = 1;
            // The wanted direction is w turned a quarter circle, by side; the 16-bit cast wraps
            // it. From 20000, side 1 gives 3616 and side 0 gives 36384.
            p->wantDir = uint16_t(w + (p->gkDiveSide ? -16384 : 16384));
            p->actionState = GK_141_DIVE_MID;
            p->actionStep = 0;
            return 1;
        }
    }
    const uint32_t o = R.o;
    const uint32_t bd = p->ballDist;
    if (o > 39) return R.restore();
    // Beyond 1536, or with o above 24, he still blocks only if o is at most 8, he runs faster than
    // L2, the ball is within 2048 and the draw from mtRandom(2) is 0.
    if ((bd > 1536 || o > 24) && (o > 8 || p->runSpeed <= R.L2 || bd > 2048 || mtRandom(2) != 0)) return R.restore();
    const float y8 = q8.y, y0 = b.pos[1];
    const bool fast =
        p->runSpeed > 3072 && mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && mtAngleDiffAbs(p->moveDir, p->angleToBall) <= 32;
    const bool kicking = A->actionState == ACT_4_SHOT && A->gkBallThreat;  // the kick state's flag byte
    const bool offLine = mtAngleDiffAbs(R.entryMoveDir, p->wantDir) > 47;
    int m;
    // The block is chosen by the ball's height now and 8 frames on: high balls first, then middle
    // heights or a kick under way, then low and close ones, and last what remains. The branches
    // are tested in that order, so each one relies on the earlier ones having failed. 598, 599 and
    // 600 are used only when he runs at the ball at speed.
    if (y8 < -480.0f && (y0 < -480.0f || (y0 < -336.0f && bd <= 511 && mtRandom(5) == 0))) {
        m = 339;
        if (!actBallPathBlocked(R.n, 0)) return R.restore();
    } else if (y0 < -160.0f || kicking) {
        if (y8 < -320.0f) m = 339;
        else if (bd < 768 && mtRandom(3) != 0) m = 315;
        else if (o > 12 || kicking || (p->runSpeed > R.L1 && offLine)) m = 343;
        else m = fast ? 599 : 341;
    } else if (bd <= 768 && (mtRandom(3) != 0 || (mtRandom(4) != 0 && bd < 544))) {
        if (fast) m = mtRandom(4) != 0 && mtChance(int16_t(gkkit::agility(p) - 30)) ? 600 : 598;
        else m = 340;
    } else if (o < 13 && (p->runSpeed <= R.L1 || !offLine)) {
        m = fast ? 599 : 341;
    } else {
        m = 343;
    }
    bool mirror;
    if (m == 599) {
        mirror = mtAngleAhead(A->facing, guard);
    } else {
        const uint32_t e2 = mtAngleDiffAbs(guard, p->refDir);
        // When he stands almost square to his guard direction, half the draws go to the attacker's
        // facing or a coin toss. The rest lean two to one toward the side given by his own stance.
        if (e2 < 16 && mtRandom(2) == 0) {
            if (mtRandom(3) == 0) mirror = mtRandom(2) != 0;
            else mirror = mtAngleAhead(A->facing, guard);
        } else {
            mirror = mtRandom(3) != 0 ? mtAngleAhead(guard, p->refDir) : mtAngleAhead(guard, A->facing);
        }
    }
    // The block starts its motion at once, blended from his present pose, while the smother and
    // the dive only leave a number in gkSaveMotion.
    if (p->motion) {
        sysMotionStart(p->motion, m, 0);
        p->motion->mirror = mirror ? 1 : 0;
        sysMotionBlendFromPose(p->motion, 8);
    }
    // The common checks turned moveDir toward the meeting point for a smother; a block keeps the
    // run he came in with.
    p->moveDir = R.entryMoveDir;
    p->touchMode = 0;
    p->gkQuickStart = 1;
    p->actionState = GK_137_BODY_SAVE;
    p->actionStep = 8;
    if (m == 341 || m == 343 || m == 599) {
        p->actionStep = 48;
        p->facing = p->wantDir;
    }
    return 1;
}

}  // namespace

int gkTryReactToShot(int n, int k) {
    Reaction R;
    R.n = n;
    R.k = k;
    R.p = mtPersonAt(n);
    PersonRecord* p = R.p;
    const BallRecord& b = *mtBall;
    const int other = (p->side & 1) ^ 1;
    R.A = mtPersonAt(gkkit::firstActive(other));
    // Must come before SideNearestPair is read on the next line, which wants the pair nearest to
    // this keeper.
    spPickNearestPairToPerson(other, n, 0);
    const int N = personOf(SideNearestPair[other][0]);
    R.dN = p->distTo[N];
    // The look-ahead shrinks as k grows. When F(18) is 18, k 0 looks 18 frames ahead and k 12 only
    // 6.
    R.i = F(18) - k;
    R.P = R.pred(R.i);
    R.dP = R.distTo(R.P);
    R.d = mtSideDir(p);
    R.cls = actAbilityClass24(n);
    R.L1 = mtTiredSpeed(p, 4352);
    R.L2 = mtTiredSpeed(p, 4864);
    R.L3 = mtTiredSpeed(p, 5888);
    R.L4 = mtTiredSpeed(p, 6400);
    // His reach in distance, also the border between stepping across and blocking. Top speed 7200
    // and aiSkill 20 give 300 - 60 + 640 = 880.
    R.R0 = p->topSpeed / 24 - 3 * int32_t(p->aiSkill) + 640;
    R.entryMoveDir = p->moveDir;
    R.entryMirror = p->motion ? p->motion->mirror : 0;
    bool high = false;
    if (!gates(R, high) || !aim(R) || high) return 0;
    const PersonRecord* A = R.A;
    const uint32_t guard = p->gkGuardDir & 0xFFFFu;
    // With the ball on his own side's account and the attacker at least 384 from it, the ball is
    // treated as loose; everything else goes to caseAttacker, whose -1 means that a state is
    // already set.
    if (taiTeamLacksBall(n) == 0 && A->distSqToBall >= 147456u) {
        if (!caseLooseBall(R)) return 0;
    } else {
        const int c = caseAttacker(R);
        if (c <= 0) return c < 0 ? 1 : 0;
    }
    // The common checks.
    const int i = R.i > 0 ? R.i : 1;  // no frames left: taken as one
    // Finds where frame 18 of the chosen motion puts the body, so motion, direction and mirror
    // must be settled first. The distance still to run is measured from that point, not from where
    // he stands.
    mtMotionContactPoint(p, R.m, 18, uint16_t(R.r), R.mirror ? 1 : 0);
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    uint32_t a = mtAngleTo(cx, cz, R.P.x, R.P.z);
    if (R.m == kLongSlide && BallHolder == 0 && mtAngleDiffAbs(b.dir, p->moveDir) <= 96 &&
        R.mirror != mtAngleAhead(guard, p->moveDir)) {
        // The slide is refused either way. If he is more than 768 nearer to the ball than the
        // attacker he also slows for a few frames, unless he is already doing so.
        if (int32_t(p->ballDist) < int32_t(A->ballDist) - 768 && p->slowKind != 4 && p->stateWordE < R.L4) {
            p->slowKind = 4;
            p->modeTimer = uint8_t(taiFramesToSteps(F(4)));
        }
        return 0;
    }
    auto needTo = [&](const Point& q) {
        const float dx = q.x - cx, dz = q.z - cz;
        // A speed, as the run speed it becomes: distance per frame times G.
        return int32_t(std::trunc(std::sqrt(dx * dx + dz * dz)) * mtFrameRateFactor / float(i));
    };
    int32_t need = needTo(R.P);
    if (R.m == kLowDive && need > 3840 - 12 * int32_t(p->tiredness)) return 0;
    const int32_t Ab = gkkit::ability(p, ABIL_PLACEMENT, 20);
    // Speed he can gain for the save. Running at 2000 with ability 60 gives 2000 + 1024 + 120 =
    // 3144; from standing, 1144 is raised to the floor of 3072. The floor is applied last and so
    // wins over a lower top speed.
    const int32_t cap = std::max(std::min(p->runSpeed + 1024 + 2 * Ab, p->topSpeed), 3072);
    if (need > cap) {
        if (R.strict) return 0;
        // Meet it nearer his goal: the point moves back by the speed he lacks.
        const float gx = -13465.0f * float(R.d);
        const float back = mtFrameRateFactor > 0.0f ? float(need - p->topSpeed) * float(i) / mtFrameRateFactor : 0.0f;
        const uint32_t toGoal = mtAngleTo(R.P.x, R.P.z, gx, 0.0f);
        R.P.x += float(mtCosMul(toGoal, int32_t(back)));
        R.P.z += float(mtNegSinMul(toGoal, int32_t(back)));
        need = needTo(R.P);
    }
    if (!R.body && R.m == kSlide &&
        !actMotionMeetsBall(n, kSlide, R.r, p->runSpeed * 9 / 10, 0, 0, i, 18, sysMotionBankPtr->baseFrameStep, 2))
        return 0;
    if (R.strict) {
        if (p->runSpeed < R.L3 && R.dN > 1048576u && R.m != kSlide && R.m != kLowDive && std::fabs(R.P.x) < 13465.0f &&
            BallHolder == 0 && int64_t(R.dN) > sq(A->runSpeed / 8 + 1024))
            return 0;
        if (p->runSpeed > R.L1 && mtAngleDiffAbs(p->moveDir, R.r) > 63) return 0;
    }
    if (!R.body) {
        if (!p->gkBallThreat) return 0;
        if ((BallHolder == 0 || mtLastToucher() == n) && b.speed > 8192 &&
            BallTouchTimer < float(F(24 - R.cls)))
            return 0;
        // The meeting point must lie at least 192 inside the 9241 edge of his area, so that the
        // smother does not carry him out of it.
        if (R.P.x * float(R.d) > -9433.0f) return 0;
        if (need > p->runSpeed + 2560 && R.m != kRunDive) return 0;
        if (KickLandingPoint[0] != gkkit::NO_LANDING &&
            int64_t(plOppNearestDistSqTo(n, float(KickLandingPoint[0]), float(KickLandingPoint[1]))) < R.dP)
            return 0;
        // If the man with the ball is nearer to it, a team-mate keeps it, and so does an opponent
        // who faces along the ball's way with the keeper's guard direction pointing the same way.
        if (BallHolder && BallHolder != n) {
            const PersonRecord* H = mtPersonAt(BallHolder);
            if (H->ballDist < p->ballDist) {
                if (taiTeamLacksBall(n) == 0) return 0;
                if (mtAngleDiffAbs(H->facing, b.dir) <= 32 && mtAngleDiffAbs(guard, b.dir) <= 32) return 0;
            }
        }
        // He is already running much faster than the meeting needs. For a free ball he simply runs
        // on; with the attacker within 512 he brakes by 2560, so from 6000 he would aim for 3440.
        if (mtAngleDiffAbs(p->moveDir, a) <= 64 && need + 2048 < p->runSpeed) {
            if (BallHolder == 0) return 0;
            if (mtDistSqWhole(p->pos[0], p->pos[2], A->pos[0], A->pos[2]) <= 512 * 512) need = p->runSpeed - 2560;
        }
    }
    // From here moveDir and the mirror are changed on the record, so the refusals below and in the
    // two saves go through restore(). The ones above may return a plain 0.
    if (p->motion) p->motion->mirror = R.mirror ? 1 : 0;
    p->wantDir = uint16_t(mtAngleApproach(R.r, guard, 12288));
    a &= 0xFFFFu;
    // A short slide, a slow keeper or one running sideways may turn straight to the point. A fast
    // one bends his run only a little: over 47 off is refused, and over 31 too when no opponent is
    // within 640.
    if (R.m == kSlide || p->runSpeed < R.L2 || need < R.L2 || mtAngleDiffAbs(p->facing, p->moveDir) > 32) {
        p->moveDir = uint16_t(a);
    } else {
        const uint32_t e = mtAngleDiffAbs(a, p->moveDir);
        if (e > 47 || (e > 31 && R.dN > 409600u)) return R.restore();
        p->moveDir = uint16_t(mtAngleApproach(a, p->moveDir, 4096));
    }
    return R.body ? bodySave(R) : smother(R, need, cap);
}
