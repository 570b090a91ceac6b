/*
 * Tests whether a person may play one of four special moves on the ball and starts it, and
 * supplies small measures for the turn choice. A move function predicts the step n of the touch,
 * poses the motion there with contactAt, and compares the ball and the run with that contact. It
 * calls startTurn and sets the person's directions only after its tests pass, so an answer of 0
 * leaves the caller to try something else. BodyPoint is shared state: it holds the last posed
 * point and must be read before another motion is posed.
 */
#include "match/actions/turn/ballturnmoves.h"
#include "match/core/reads.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/shared.h"
#include "match/control/control.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/setpiece/nearest.h"

using namespace bt;

namespace {

// Squared distance of the contact point (BodyPoint) to the ball at step k.
double contactGap2(int k) {
    // BodyPoint must already hold the pose of the motion under test, so contactAt has to run
    // before this. Only x and z count; callers test height separately.
    const double dx = double(BodyPoint[0]) - mtBall->predX[pk(k)], dz = double(BodyPoint[2]) - mtBall->predZ[pk(k)];
    return dx * dx + dz * dz;
}
// The touch moves need the foot within 64 units of the ball (56 for anyone but the controller).
bool footReaches(int person, int k) { return contactGap2(k) < (person == BallHolder ? 4096.0 : 3072.0); }
// Holds when steering round the opponents bends dir by less than 80.
bool avoidKeepsDir(int person, uint32_t dir) { return mtAngleDiffAbs(plAvoidOppActiveDir(person, dir, 65536), dir) < 80; }

}  // namespace

int actIsTurnMotion(const PersonRecord* p) {
    return p->motion && mtMotionIn(p->motion->motionId, {38, 50, 51, 52, 64, 68}) ? 1 : 0;
}

int actBallTurnLevel(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = pk(FrameStepTable[8]);
    // The bound is a square: an opponent within 256 of the ball's predicted place gives the top
    // level whatever the person's own value is.
    if (plOppNearestDistSqTo(person, mtBall->predX[k], mtBall->predZ[k]) < 65536u) return 4;
    if (plDistToOppActive(person) < 82944u) return 4;
    if (actIsTurnMotion(p)) return 4;
    // Without pressure the level follows t2 in steps of 7: 76 still gives 0, 77 gives 1 and 84
    // gives 2.
    const int32_t t2 = resc(p, 2, 14, 20, 40);
    return t2 < 71 ? 0 : (t2 - 70) / 7;
}

// Shifts base by the gap between dir and the running direction, at most maxTurn. With maxTurn 4096
// a gap of 5000 shifts it by 4096, while a gap of 6144 or more returns base unchanged, so a caller
// must test the new contact again.
uint32_t actClampTurn(int person, uint32_t dir, uint32_t base, uint32_t maxTurn) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t u = mtAngleDiff(p->moveDir, dir & 0xFFFFu);
    if (u > 6143) return base & 0xFFFFu;
    const uint32_t k = u < maxTurn ? u : maxTurn;
    return (mtAngleAhead(dir, p->moveDir) ? base + k : base - k) & 0xFFFFu;
}

int actNearestOppTo(int person, float x, float z) {
    const int other = (mtPerson(uint32_t(person))->side ^ 1) & 1;
    // The sort has to come first, because the entry read below is its result for the other side.
    spSortSideByDistTo(other, x, z, 1);
    const uint8_t o = SideNearestPair[other][0];
    return o == 255 ? 1 : int(o % MT_PERSONS);
}

int actTryDragBackTurn(int person, uint32_t dir, int mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || mtMotionIn(p->motion->motionId, {61, 62, 65, 66, 69, 70})) return 0;
    const int32_t t2 = resc(p, 2, 14, 20, 40), t3 = resc(p, 2, 21, 27, 40);
    // The pace grows with t3: a t3 of 72 gives 360 / 288, or 1.25 times the base step, so the
    // touch comes sooner.
    const int n = motFramesAtSpeed(8.0f, float(t3 + 288) * sysMotionBaseStep() / 288.0f);
    if (!taiIsFirstToBallPoint(person, n)) return 0;
    if (higher(p, n, 228)) return 0;
    if (!BallHolder && !(mtBall->speed <= p->runSpeed && mtBall->predVertSpeed[pk(n)] > -3009)) return 0;
    mirror ^= 1;
    int32_t L;
    // L caps the speed the touch may ask for when D is not at least 1024 below the run.
    if (!BallHolder || (person == BallHolder && ((p->heldWord & 0x800u) || p->motion->motionId == 20)))
        L = 3 * t3 - 937 + p->topSpeed;
    else
        L = taiMin(3 * t2 + 128 + p->kickBoost, p->runSpeed + 1024);
    const uint32_t b = dirToPred(p, n);
    // The ball must lie nearly ahead, yet more than 14 away from dir, or there is no turn to make.
    if (!(mtAngleDiffAbs(b, p->facing) < 32 && mtAngleDiffAbs(b, dir) > 14)) return 0;
    const uint32_t d = mtAngleStepToward(dir, b, 1820);
    int m = 69;
    Contact ct = contactAt(p, m, 0, d, mirror, n);
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) >= 32) return 0;
    // The distance the touch covers, as the run speed that covers it by step n.
    int32_t D = needStep(ct.dist, n);
    // A run more than 1024 faster than the touch needs takes motion 70, if D is low enough: at
    // most 5376 with tiredness 0. Contact and D are worked out again because they belong to the
    // motion.
    if (p->runSpeed > D + 1024 && D <= (448 - int32_t(p->tiredness)) * 12) {
        m = 70;
        ct = contactAt(p, m, 0, d, mirror, n);
        D = needStep(ct.dist, n);
    }
    if (!(p->runSpeed <= D + 2560 || mtAngleDiffAbs(p->facing, p->angleToBall) > 16)) return 0;
    if (D > p->runSpeed + 2560) return 0;
    // At run speed 5000 a D up to 3976 passes here, and a larger one only up to L. The test above
    // has already refused more than 7560.
    if (!(D <= p->runSpeed - 1024 || D <= L)) return 0;
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) >= 24) return 0;
    startTurn(person, m, 0, n, mirror, 8, 6);
    p->stateWordA = 0;
    p->moveDelay = 0;
    p->facing = uint16_t(b);
    p->moveDir = uint16_t(ct.pdir);
    p->runSpeed = p->motionSpeed = D;
    p->wantDir = uint16_t(d);
    p->lookDir = uint16_t(dir);
    p->auxDir = uint16_t(mtAngleStepToward(dir, p->facing, 13312));
    p->turnRate = uint16_t(actTurnPerStep(person, d, n));
    p->stateWordB = 0;
    return 1;
}

int actTrySoleDrag(int person, uint32_t dir, int mirror, float pace) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    if (mtBall->speed > 4096 && mtAngleDiffAbs(mtBall->dir, dir) < 32) return 0;
    const int n = motFramesAtSpeed(6.0f, pace);
    // Y grows downward, so this holds for a ball at or above the height hgt(p, 64).
    const bool high = predY(n) <= float(hgt(p, 64));
    const int m = high ? 507 : 744, f = high ? 0 : 4;
    mirror ^= 1;
    // Called for BodyPoint alone; the two tests below read it, and the returned contact is not
    // needed.
    contactAt(p, m, 0, p->facing, mirror, n);
    if (BodyPoint[1] - predY(n) > 80.0f) return 0;  // the sole more than 80 under the ball
    if (!footReaches(person, n)) return 0;
    if (!avoidKeepsDir(person, dir)) return 0;
    startTurn(person, m, f, n, mirror, 208, 6);
    p->stateWordB = 0;
    p->turnRate = 0;
    p->wantDir = uint16_t(dir);
    plBallTouch(person, p->facing, 0, n, 0);
    return 1;
}

int actTryFlickTurn(int person, uint32_t dir, uint32_t d2, float pace, int mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    if (!(bits(p, 16, 0, 6) > 79 || bits(p, 12, 14, 20) > 79)) return 0;
    if (!(mtBall->speed < 8193 && mtBall->vertSpeed <= 7520.0f)) return 0;
    if (!(BallTouchTimer > float(FrameStepTable[12]))) return 0;
    if (p->runSpeed > mtTiredSpeed(p, 4352)) return 0;
    // Mirrors x for side 1 so that one bound serves both sides: x 5000 on side 1 counts as -5000
    // and is refused.
    const float sx = p->side ? -p->pos[0] : p->pos[0];
    if (sx < -4096.0f) return 0;
    // The pairs add up to 12, so the touch falls on the same frame of the motion: start at 8 and
    // strike after 4, or start at 4 and strike after 8.
    static const int kStrike[3] = {4, 6, 8}, kStart[3] = {8, 6, 4};
    for (int i = 0; i < 3; i++) {
        const int n = motFramesAtSpeed(float(kStrike[i]), pace);
        mtMotionStepSpeed(p, 59, 0);
        const float h = BodyPoint[1], y = predY(n);
        // The ball may be up to 40 above the posed point or 32 below it; otherwise a later strike
        // is tried.
        if (!(y >= h - 40.0f && y <= h + 32.0f)) continue;
        if (mtAngleDiffAbs(d2, p->facing) >= 48) continue;
        d2 = p->facing;
        mirror ^= 1;
        contactAt(p, 59, 0, d2, mirror, n);
        if (!footReaches(person, n) || !avoidKeepsDir(person, dir)) continue;
        startTurn(person, 59, kStart[i], n, mirror, 81, 6);
        p->stateWordB = 0;
        p->turnRate = 0;
        p->wantDir = p->lookDir = uint16_t(dir);
        plBallTouch(person, d2, 0, n, 0);
        return 1;
    }
    return 0;
}

int actTryChestTurn(int person, uint32_t dir, uint32_t, float pace) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const int n = motFramesAtSpeed(14.0f, pace);
    if (!taiIsFirstToBallPoint(person, n)) return 0;
    const float y = predY(n);
    // The ball must be between the heights 64 and 192; the larger height has the smaller y.
    if (!(y <= float(hgt(p, 64)) && y >= float(hgt(p, 192)))) return 0;
    if (!BallHolder) {
        if (mtAngleDiffAbs(p->facing, p->angleToBall) >= 64) return 0;
        if (!(mtBall->speed <= 4096 || mtAngleDiffAbs(mtBall->dir, dir) > 71 || mtAngleDiffAbs(p->facing, mtBall->dir) < 32)) return 0;
    }
    const uint32_t b = dirToPred(p, n);
    if (mtAngleDiffAbs(b, p->facing) >= 32) return 0;
    const int s = mtAngleAhead(dir, p->facing) ? 0 : 1;
    // The turn is scaled by how far the ball's direction is from dir: a difference of 48 gives
    // half the motion's value, 96 gives all of it.
    const int32_t k = int32_t(mtAngleDiffAbs(b, dir)) * motTurnRateForDegrees(56, 14, 135) / 96;
    const uint32_t d = (s == 0 ? p->facing + uint32_t(k) : p->facing - uint32_t(k)) & 0xFFFFu;
    const Contact ct = contactAt(p, 56, 0, d, s, n);
    const int32_t D = needEvent(person, ct.dist + 4.0f, 56, 0, 14, pace);
    if (!(p->runSpeed <= 2048 || mtAngleDiffAbs(ct.pdir, p->moveDir) < 32)) return 0;
    if (!(p->runSpeed <= D + 4096 && D >= 2048)) return 0;
    // A D more than 2048 below the run passes freely. Otherwise it may exceed the run by at most
    // 2048 and must stay within 108 percent of kickBoost.
    if (!(D + 2048 < p->runSpeed || (D <= p->runSpeed + 2048 && D <= p->kickBoost * 108 / 100))) return 0;
    startTurn(person, 56, 0, n, s, 68, 8);
    p->moveDir = uint16_t(ct.pdir);
    p->motionSpeed = D;
    groupA(person, 56);
    p->wantDir = uint16_t(d);
    p->stateWordB = 0;
    p->turnRate = uint16_t(actTurnPerStep(person, d, n));
    if (mtAngleDiffAbs(dir, p->facing) < 96)
        p->auxDir = uint16_t(mtAngleStepToward(dir, p->facing, 24576));
    else
        p->auxDir = uint16_t(s ? p->facing - 24576u : p->facing + 24576u);
    return 1;
}

int actTurnTowardPressure(int person, int step, uint32_t turn) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!ForcedDirCode) return 0;
    if (higher(p, step, 64)) return 0;
    if (bits(p, 12, 14, 20) < 60) return 0;
    // A small turn that would let the ball pass these bounds four table steps later answers 1
    // before any opponent is looked at.
    if (turn < 37) {
        const int j = pk(step + FrameStepTable[4]);
        if (std::fabs(mtBall->predX[j]) > 13465.0f || std::fabs(mtBall->predZ[j]) > 8729.0f) return 1;
    }
    const float bx = mtBall->predX[pk(step)], bz = mtBall->predZ[pk(step)];
    const PersonRecord* o = mtPerson(uint32_t(actNearestOppTo(person, bx, bz)));
    if (mtAngleDiffAbs(o->facing, p->facing) <= 80) return 0;
    // Carries the opponent forward at its present velocity; vel[1] is the z part.
    const double px = double(o->pos[0]) + double(o->vel[0]) * step, pz = double(o->pos[2]) + double(o->vel[1]) * step;
    const double g2 = (px - bx) * (px - bx) + (pz - bz) * (pz - bz);
    // The bounds are squares of 224 and 448. At a gap of 300 the opponent must also be moving more
    // than 64 away from the person's facing; at 200 that is not asked. In both cases the person
    // must be nearer the ball.
    if ((mtAngleDiffAbs(o->moveDir, p->facing) > 64 || g2 <= 50176.0) && p->distSqToBall < o->distSqToBall && g2 <= 200704.0)
        return 1;
    return 0;
}
