// Which motions may meet a fast high ball, the standing-trap bonus and the
// reach bias of the body contact test.
#include "match/actions/common/bodyball.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"

#include "match/actions/fall/fallhelpers.h"
#include "match/control/motionsets.h"
#include "match/core/ball.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "match/core/actionstates.h"

using namespace falls;

namespace {

bool inRange(uint32_t m, uint32_t lo, uint32_t hi) { return m >= lo && m <= hi; }
int predAt(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
float predY0() { return mtBall->predY[predAt(T(0))]; }
bool isLastToucher(const PersonRecord* p) { return p->index == mtLastToucher(); }
// h(64): the person's reach height, negative upward.
int32_t reach64(const PersonRecord* p) { return (-148 - mtBodySizeAbility(mtPersonSquad(p))) * 64 / 183; }
// The no-motion id is ruled out separately wherever this bound is used, before the motion's kind
// is looked up.
constexpr uint32_t kFirstExtra = 1434;  // ids from here on are scene or extra motions

}  // namespace

// The contact code passes the body row as kind here, so 12, 16 and the like are rows of its table
// and not contact kinds.
int actHighBallMotionOk(int person, int kind, float height) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // Heights are negative upward, so this refuses points more than 8 above the ball: with the
    // ball at -300, a point at -305 passes and one at -310 does not.
    if (mtBall->speed < 10240 || !(predY0() - 8.0f < height)) return 0;
    const uint32_t m = mtMotionIdOf(p);
    if (mtMotionIn(m, {0, 4, 5, 7, 8, 142, 143, 283, 285, 286, 287, 635}) || inRange(m, 118, 125) ||
        inRange(m, 129, 140) || inRange(m, 145, 151))
        return kind == 12;
    if (mtMotionIn(m, {311, 312, 313, 317, 318, 319, 329})) return mtMotionIn(uint32_t(kind), {12, 16, 17, 21, 22});
    if (m == 620 || m == 621) return kind == 16 || kind == 21;
    if (m >= kFirstExtra && m != MOTION_NONE) {
        const int k = motKindOfExtraMotion(uint16_t(m));
        return (k == 35 || k == 39 || k == 40) && kind == 12;
    }
    return 0;
}

int32_t actTrapStandBonus(int person, int kind) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!mtMotionIn(mtMotionIdOf(p), {208, 212, 216, 220, 222})) return 0;
    // This kind is a body row too: 4 counts for a mirrored person, 9 otherwise.
    return (mirrorOf(p) ? kind == 4 : kind == 9) ? 5120 : 0;
}

// The first rule that applies decides, so the order matters. The result is added to the row's
// radius: -28 cuts a radius of 48 to 20, and 12 raises it to 60.
int32_t actContactFrameBias(int person, int kind) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const float t = BallTouchTimer;
    const bool last = isLastToucher(p);
    // Recent touches first.
    if (last) {
        // The contact test has already turned away a last toucher with a running countdown unless
        // the touch kind is 13, so in that test this serves kind 13 alone.
        if (b.reachCountdown) return t >= float(T(2)) ? -20 : -8;
        if (b.touchKind == 11 && t >= float(T(8))) return -8;
    } else if (b.touchKind == 11 && t <= float(T(2))) {
        return -28;
    }
    // By action state.
    const uint8_t s = p->actionState;
    // States that return here skip the motion rules; those that break go on to them.
    switch (s) {
    case ACT_1_RUN:
    case ACT_3_DRIBBLE:
        return 8;
    case ACT_2_FIRST_TOUCH:
        if (last) return -20;
        break;
    case ACT_4_SHOT: case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_8_PASS: case ACT_9_CROSS: case ACT_10_CLEAR: case ACT_65_CLEAR_OTHER_KIND:
        // His angle to the ball lying close to its direction means that the ball is moving away
        // from him, so he reaches less far.
        if (mtAngleDiffAbs(p->angleToBall, b.dir) < 49) return -8;
        return b.pos[1] < -384.0f ? 4 : 0;
    case ACT_12_TACKLE:
        // A tackler who did not touch the ball last goes on, and gets 12 at the end unless a
        // motion rule answers first.
        if (last) return -12;
        break;
    case ACT_16_KNOCKED_DOWN:
        return -12;
    case ACT_34_HEADER: case ACT_36_AERIAL_RECEIVE: case ACT_37_QUICK_RECEIVE:
        return kind == 24 ? 0 : -8;
    case GK_137_BODY_SAVE:
        return 10;
    case GK_145_FEET_DIVE:
        if (t > float(T(16)) && mtMotionFrameOf(p) < 16.0f) return -16;
        break;
    default:
        break;
    }
    // By motion.
    const uint32_t m = mtMotionIdOf(p);
    if (m == 797 || m == 798) return p->index == BallHolder ? -28 : 8;
    // A ball predicted above his reach height gets no bias, and the later motion rules are
    // skipped.
    if (mtMotionIn(m, MOTIONS_RECEIVE_WITH_FORCED) && predY0() < float(reach64(p))) return 0;
    if (m == 766 || m == 569) return -20;
    if (mtMotionIn(m, {182, 198, 270})) return -8;
    if (m >= kFirstExtra && m != MOTION_NONE) {
        const int k = motKindOfExtraMotion(uint16_t(m));
        if (k == 0) return -8;
        if (k == 35 || k == 36) return -2;
    }
    // Contact-class motions reach late.
    if (mtMotionClassIs6to8(p->index)) {
        // The holder is cut short throughout the motion, others only up to its event frame. After
        // that frame the rules below apply.
        if (p->index == BallHolder || mtMotionFrameOf(p) <= float(eventFrame(m))) return -28;
    }
    if (taiTeamLacksBall(p->index) && !last && kind == 24 && b.speed > 10240 && t <= float(taiFramesToSteps(48))) {
        // Up to T(32) the extra 4 goes to anyone who passed the test above; in the rest of the
        // window only to persons 1 and 12.
        if (t <= float(T(32)) || p->index == 1 || p->index == 12) return 4;
    }
    if (s == ACT_12_TACKLE) return 12;
    if (b.touchKind == 11 && last && t <= float(T(16))) return -8;
    return 0;
}
