/*
 * Decides what becomes of a kick under way: a change to a feint, an early recovery, a collision in
 * the follow-through, or whether the shot is still on. Each question is answered with 1 or 0 from
 * the person's current motion frame, the ball's state or prediction and the nearest opponents.
 * Some answers also act, switching the action state before they return 1. Bone positions and
 * nearest pairs come back through shared globals, so they are read right after the call that fills
 * them.
 */
#include "match/actions/basic/shotcalls.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cstdint>

#include <cmath>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/common/joints.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"

using namespace falls;

namespace {

constexpr uint32_t kMoveButton = 0x4000;

int frameNow(const PersonRecord* p) { return int(mtMotionFrameOf(p)); }
// Twice the header's word 4: the frame a kick's wind-up ends on.
int windUpEnd(uint32_t m) { return eventFrame(m); }

// The feint's foot: the preferred one when the facing lies on the pad's
// 8-way direction, else the side the facing lies on.
uint8_t feintFoot(const PersonRecord* p) {
    const uint32_t d8 = plGetDir8(p->index);
    if (mtAngleDiffAbs(p->facing, d8) < 14) return uint8_t(shot::preferredFoot(p));
    // The mask keeps the difference right across the wrap: facing 4096 with pad direction 61440
    // gives 8192, so the result is 1.
    return ((p->facing - d8) & 0xFFFFu) <= 32768u ? 1 : 0;
}

// A joint no posed body could give (the point left unset, not a number)
// reads as out of every reach.
int64_t planeDistSq(float ax, float az, float bx, float bz) {
    // Testing the differences catches a bad value in either point; the huge result then fails the
    // reach test.
    if (!std::isfinite(ax - bx) || !std::isfinite(az - bz)) return INT64_MAX;
    return mtDistSqInt(ax, az, bx, bz);
}

}  // namespace

int actKickToFeint(int person, int frames) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!(p->commandWord & kMoveButton)) return 0;
    p->kickMode = 1;
    // Frames still to go before the given start frame, held to 0..8: start 12 at frame 9 gives 3,
    // at frame 15 gives 0.
    const int d = frames - frameNow(p);
    p->moveDelay = uint8_t(d < 0 ? 0 : d > 8 ? 8 : d);  // a start frame already passed starts at once
    // Chosen before the facing is turned toward the ball below, since the choice compares the
    // facing with the pad direction.
    p->stateAux = feintFoot(p);
    if (p->motion) sysMotionStartAtPos(p->motion, 554, 8000);
    const int n = shot::step(T(8));
    const uint32_t toBall = mtAngleToPoint(p, mtBall->predX[n], mtBall->predZ[n]);
    p->facing = p->moveDir = uint16_t(mtAngleApproach(toBall, p->facing, 4096));
    blend(p, 8);
    mtSetActionState(p, ACT_64_DRIBBLE_MOVE, 0);
    return 1;
}

int actCancelKickToFeint(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!(p->heldWord & kMoveButton)) return 0;
    p->kickMode = 1;
    // Unlike actKickToFeint, this reads the held buttons, starts no motion and turns nobody, so
    // the feint goes on from the present pose without delay.
    p->moveDelay = 0;
    p->stateAux = feintFoot(p);
    mtSetActionState(p, ACT_64_DRIBBLE_MOVE, 0);
    return 1;
}

int actKickCanRecover(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    const int f = frameNow(p);
    // Early way out: someone else has just touched the ball and at least 4 frames of wind-up
    // remain. With a wind-up ending on frame 20, frame 16 is the last that qualifies.
    if (!taiIsPersonBusy(person) && f <= windUpEnd(m) - 4 && BallTouchTimer <= float(T(2)) &&
        mtLastToucher() != p->index)
        return 1;
    if (f <= 32 && !taiChooseChasePoint(person)) return 0;
    // A motion with no get-up frame gives 0 and can't be recovered from here, whatever the ball is
    // doing.
    const int ev = getUpFrame(m);
    if (ev == 0 || f < ev) return 0;
    if ((BallOwner == 1 || BallOwner == 12) && BallOwner != p->index) return 1;
    switch (mtBall->touchKind) {
    case 0:
    case 5:
    case 11:
    case 15: return 1;
    case 4: return SideOutOfPossession[p->team & 1] ? 1 : 0;
    default: return 0;
    }
}

void actKickStumble(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    start(p, 595, 10.0f);
    mtSetActionState(p, ACT_20_STAGGER, 33);
}

int actKickFollowThroughContact(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int os = p->side ^ 1;
    spPickNearestPairToPerson(os, p->index, 1);
    const uint8_t oi = SideNearestPair[os][0];
    if (oi == 0 || oi == 255 || oi == p->index) return 0;  // 0: an empty list entry
    PersonRecord* o = mtPerson(oi);
    if (o->actionState == ACT_16_KNOCKED_DOWN || o->actionState == ACT_20_STAGGER) return 0;
    const uint32_t m = mtMotionIdOf(p);
    if ((m == 201 || m == 236) && frameNow(p) <= 12) return 0;
    // Squared distances: 112 for the four listed motions, 64 for the others.
    const int64_t reach = mtMotionIn(m, {246, 250, 251, 258}) ? 12544 : 4096;
    // Strikes in the air reach the opponent from any side.
    const bool anySide = mtMotionIn(m, {398, 689, 690, 773, 774, 776, 778, 902, 903, 904, 906, 907});
    static constexpr int kJoints[2][3] = {{13, 5, 3}, {12, 4, 2}};
    const int* joints = kJoints[mirrorOf(p) ? 1 : 0];
    bool hit = false;
    for (int k = 0; k < 3 && !hit; ++k) {
        // Overwrites BodyPoint on each pass, so the distance and angle must be taken before the
        // next joint is posed.
        actBoneWorldPos(person, joints[k]);
        const int64_t d2 = planeDistSq(BodyPoint[0], BodyPoint[2], o->pos[0], o->pos[2]);
        if (d2 >= reach) continue;
        // Within 32 units a joint hits from any side; further out it must lie at least 80 off the
        // opponent's facing, so contact in front of him doesn't count.
        hit = anySide || d2 < 1024 ||
              mtAngleDiffAbs(o->facing, mtAngleTo(o->pos[0], o->pos[2], BodyPoint[0], BodyPoint[2])) >= 80;
    }
    if (!hit) return 0;
    // A busy opponent is left as he is, but the kicker still goes through his own reaction below.
    if (!taiIsPersonBusy(oi)) {
        if (anySide && !mtChance(int16_t(balance(o) + 20)))
            actBodyContact(person, oi, 0);
        else
            actKnockDown(person, oi, 1);
    }
    if (mtMotionIn(m, {689, 690, 398, 774, 775})) return 1;
    if (m == 243) {
        actKickStumble(person);
        return 1;
    }
    // The contact still counts as 1, but a kicker already in one of these states keeps it and no
    // challenge is judged.
    if (mtMotionIn(p->actionState, {ACT_13_STRIKE, ACT_16_KNOCKED_DOWN, ACT_17_DOWN_GET_UP, ACT_20_STAGGER})) return 1;
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 0);
    blend(p, 10);
    const RefChallengeResult r = taiEvalChallenge(oi, person, 0);
    if (r.severity) taiJudgeFoul(oi, person, int(r.kind), int(r.severity));
    return 1;
}

int actShotStillOn(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState == ACT_251_FORCED_SHOT) return 0;
    if (BallHolder == 0) return 1;
    // The shooter has the ball under control: low (y is negative upward), with little vertical
    // speed and within 288 units, 82944 being 288 squared.
    if (BallHolder == p->index && mtBall->predY[0] > -160.0f && mtBall->predVertSpeed[0] > -3760 &&
        mtBall->predVertSpeed[0] < 3760 && p->distSqToBall < 82944u)
        return 0;
    if (plDistToOppActive(person) <= 409600u) return 1;
    const PersonRecord* o = mtPerson(uint32_t(mtGroupFirstPerson(p->side ^ 1)));
    const int n = shot::step(T(10));
    int64_t d = int64_t(std::sqrt(double(distSq(p, mtBall->predX[n], mtBall->predZ[n]))));
    // An opponent running fast against the shooter's direction shortens the distance: 800 with run
    // speed 6400 becomes 600, which passes the 640 test.
    if (mtAngleDiffAbs(o->moveDir, p->moveDir) >= 96 && o->runSpeed > fast(p)) d -= o->runSpeed / 32;
    if (d <= 640) return 1;
    const int64_t mine = planeDistSq(p->pos[0], p->pos[2], mtBall->predX[0], mtBall->predZ[0]);
    const int64_t his = planeDistSq(o->pos[0], o->pos[2], mtBall->predX[0], mtBall->predZ[0]);
    // Only a shooter strictly nearer the ball gives 0; equal distances give 1.
    return mine < his ? 0 : 1;
}
