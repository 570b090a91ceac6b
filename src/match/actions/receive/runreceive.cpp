// The receive on the run: the run-on, trap and volley motions that take an
// arriving ball without leaving the run (steps 160 and 176).
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/kindchoice_kit.h"
#include "match/actions/receive/receivestate.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"

using namespace rk;

namespace {

float absF(float v) { return std::fabs(v); }

// The volley pick with its height check: 824 only for a ball not too high.
int pickVolley(const PersonRecord* p, int person, int f) {
    const int m = motPickVolleyByHeight(person, f);
    // Heights grow downward, so a predicted value more than 32 under the contact height is a ball
    // too high for 824.
    if (m == 824 && predY(f) < contactHeight(p, 824) - 32.0f) return 0;
    return m;
}

uint8_t oppFirst(const PersonRecord* p) {
    // An entry of 255 becomes index 1 and the modulo bounds the rest, so the caller can index
    // distTo without a test of its own.
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    return o == 255 ? 1 : uint8_t(o % MT_PERSONS);
}

}  // namespace

// Answers 1 when the receive has started and 0 when a gate refused it. The motion m is a request
// that the gates may swap for another, and a is the direction the receive will play along. This
// function writes the person's fields only after the last gate, so keep new tests above the motion
// start.
uint32_t actTryRunningReceive(int person, int m) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t bd = mtBall->dir, F = plGetDir8(person);
    const float vY = mtBall->vertSpeed;
    const float step = actRunFrameStep(person);
    // The contact lies at frame 10 of the new motion; f is how long that takes at this step rate,
    // and the predictions below are read for that moment.
    const int f = motFramesAtSpeed(10.0f, step), fi = pk(f);
    uint32_t a = bt::dirToPred(p, f);
    const uint32_t a1 = bt::dirToPred(p, f + 1);
    // Angle differences run from 0 to 128 for a half turn, so 32 is 45 degrees and 96 is 135. He
    // must be running roughly where he faces, and fast enough.
    if (mtAngleDiffAbs(p->facing, p->moveDir) >= 32 || mtAngleDiffAbs(p->facing, bd) >= 96 || p->runSpeed <= mtTiredSpeed(p, 2816)) return 0;
    // Replaces m and a even when it answers false, so a caller must give up on false.
    auto crossing = [&]() {
        m = pickVolley(p, person, f);
        if (!m) return false;
        a = mtAngleStepToward(p->facing, a, 4096);
        return !(mtBall->speed > p->topSpeed && (mtAngleDiffAbs(bd, a) < 33 || vY < -3008.0f));
    };
    // The ball crosses the facing line: only the volley receives take it.
    if (mtAngleDiffAbs(p->facing, a) > 8 && mtAngleDiffAbs(p->facing, a) > mtAngleDiffAbs(p->facing, a1)) {
        // The offset is above 8 and smaller one frame later, so the ball is still closing on the
        // facing line.
        if (m != 933 || !crossing()) return 0;
    }
    if (offPitchAlong(mtBall->predX[0], mtBall->predZ[0], a, 1024, 13465.0f, 8730.0f)) return 0;
    // Tested after the crossing case because that may have moved a.
    if (mtAngleDiffAbs(p->facing, a) > 32) return 0;
    int mirror;
    if ((m >= 823 && m <= 831) || m == 933 || m == 936) {
        if (m == 936) m = motPickOfTwoByHeight(person, predY(f), 936, 937);
        if (m == 933 && mtAngleDiffAbs(p->facing, p->angleToBall) >= 80 && !crossing()) return 0;
        if (mtAngleDiffAbs(a, bd) > 80) return 0;
        // A slow ball going his way is left alone unless a held direction lies within 90 degrees
        // of a.
        if (mtBall->predSpeed[fi] < mtTiredSpeed(p, 7424) && mtAngleDiffAbs(a, bd) < 33 && (!ForcedDirCode || mtAngleDiffAbs(F, a) >= 64)) return 0;
        if (in(m, {793, 936, 937}) && mtAngleDiffAbs(a, bd) < 25) return 0;
        // The two groups pass the directions to side in opposite order; keep that order when a
        // motion changes group.
        if (m >= 823 && m <= 831)
            mirror = side(p->angleToBall, a);
        else if (in(m, {933, 936, 937}))
            mirror = side(a, p->angleToBall);
        else
            mirror = runMirror(p);
    } else {
        const uint32_t fd = plGetFacingOrForcedDir(person);
        m = motPickTrapByHeight(person, f);
        mirror = runMirror(p);
        if (m == 863) {
            mirror = side(p->angleToBall, a);
        } else if (m == 871 && mtAngleDiffAbs(a, fd) > 16) {
            // A wanted direction more than 22.5 degrees off a takes the partner motion. The 821
            // case below also turns a itself to that direction, while this one leaves a as it was.
            m = 872;
            mirror = side(fd, a);
        } else if (m == 820 && mtAngleDiffAbs(a, fd) > 16) {
            m = 821;
            mirror = side(fd, a);
            a = fd;
        }
        const uint32_t s = mtAngleDiffAbs(p->facing, p->angleToBall);
        // These three traps become 874 for a ball 19 to 79 units to the side, which also spares
        // them the refusal below. At 70 units an 871 turns into 874, while an 863 is refused.
        if (in(m, {871, 872, 875}) && s >= 19 && s < 80) {
            m = 874;
            mirror = mtAngleDiffAbs(p->facing, bd) > 16 ? side(p->facing, bd) : side(p->angleToBall, p->facing);
        } else if (s > 63) {
            return 0;
        }
        // The ball will be more than 64 lower than this trap reaches, so 160 is tried, with its
        // own limit of 88 and only for a ball crossing his way.
        if (predY(f) > contactHeight(p, m) + 64.0f) {
            m = 160;
            if (mtAngleDiffAbs(a, bd) <= 32 || mtAngleDiffAbs(p->angleToBall, a) >= 80) return 0;
            if (predY(f) > contactHeight(p, 160) + 88.0f) return 0;
        }
    }
    if (in(m, {793, 936, 937})) {
        // For a ball lower than this ability limit the three motions narrow to 793, which needs a
        // team awaiting the ball and a ball speed of at least 8192.
        if (predY(f) > float(actScaleByAbility36(person, -160))) {
            if (!teamAwaits(p)) return 0;
            m = 793;
            if (mtBall->speed < 8192) return 0;
        }
        if (person == mtLastToucher()) return 0;
    }
    // Motions outside the list on the next line need the ball inside this height band.
    const bool band = predY(f) > float(actScaleByAbility36(person, -496)) && higher(p, f, 176);
    if (!band && !in(m, {793, 826, 828, 829, 830, 831, 936, 937})) return 0;
    if (mtAngleDiffAbs(F, a) >= 48) return 0;
    if (in(m, {793, 936, 937}) && mtAngleDiffAbs(a, bd) < 17 && vY > 0.0f && vY < 4512.0f) return 0;
    if (m == 933) {
        // 933 holds for 32 either way of its contact height. A lower ball is refused, and a higher
        // one goes to 863 under stricter angle tests.
        const float h = contactHeight(p, 933);
        if (predY(f) > h + 32.0f) return 0;
        if (predY(f) < h - 32.0f) {
            m = 863;
            if (mtAngleDiffAbs(a, p->angleToBall) >= 64) return 0;
            if (mtAngleDiffAbs(a, bd) < 33 && mtBall->speed + 1024 > p->runSpeed && mtAngleDiffAbs(a, p->angleToBall) >= 16) return 0;
            if (predY(f) < contactHeight(p, 863) - 48.0f) return 0;
        }
    }
    // The contact gives the direction and distance he must cover to meet the ball; needStep turns
    // the distance into the speed needed over f.
    bt::Contact c = bt::contactAt(p, m, 0, a, mirror, f);
    uint32_t ap = c.pdir;
    if (mtAngleDiffAbs(a, ap) >= 32) return 0;
    if (actPointInGoalMouth(person, a, mtBall->predX[fi], mtBall->predZ[fi], 1536)) return 0;
    int32_t n = bt::needStep(c.dist, f);
    // He may not have to brake by more than 2048: at run speed 7000 a need under 4952 is refused.
    if (n <= mtTiredSpeed(p, 3840) || n < p->runSpeed - 2048) return 0;
    int32_t lim = plTurnSpeedLimit(person, a, p->moveDir, p->runSpeed + 1024, 64);
    if (mtBall->predSpeed[fi] < 4609 && p->runSpeed >= mtTiredSpeed(p, 5888)) lim = p->runSpeed;
    // The need is beyond his reach. Four traps may still fall back to 160, and contact, direction
    // and need are then worked out again because they belong to the motion.
    if (n > lim || n > p->topSpeed) {
        if (!in(m, {871, 872, 874, 875})) return 0;
        m = 160;
        if (mtAngleDiffAbs(ap, bd) < 33 || mtAngleDiffAbs(p->angleToBall, ap) >= 80) return 0;
        c = bt::contactAt(p, m, 0, a, mirror, f);
        ap = c.pdir;
        n = bt::needStep(c.dist, f);
        if (n < mtTiredSpeed(p, 4352) || n > lim || n > p->topSpeed + 1024) return 0;
    }
    // Read only now, since the fallback may have changed m.
    const float h = contactHeight(p, m);
    if (absF(predY(f) - h) >= 128.0f) return 0;
    const uint8_t o = oppFirst(p);
    if (in(m, {793, 863, 871, 874, 875, 936, 937})) {
        if (mtAngleDiffAbs(ap, bd) < 33 && mtAngleDiffAbs(ap, p->angleToBall) < 49) return 0;
        if (mtAngleDiffAbs(p->angleToBall, bd) < 33 && n > p->runSpeed * 95 / 100) return 0;
        if (taiCheckBallContested(person, rcv::frames(10), 262144)) return 0;
        if (mtAngleDiffAbs(a, ap) >= 32) return 0;
    } else if (m == 820 || m == 821) {
        if (vY < -4512.0f || predY(f) < h - 64.0f) return 0;
        if (mtAngleDiffAbs(a, bd) < 33 && p->runSpeed < mtBall->predSpeed[fi] && p->distTo[o] >= 331776u &&
            mtAngleDiffAbs(a, p->angleToBall) < 49)
            return 0;
        if (taiCheckBallContested(person, f, 36864)) return 0;
    } else if ((m >= 823 && m <= 831) || m == 933) {
        if (m == 933 && mtAngleDiffAbs(ap, bd) < 17) return 0;
        if (vY < -3008.0f || person == BallHolder || predY(f) < h - 128.0f) return 0;
        if (taiCheckBallContested(person, f, 36864) || mtAngleDiffAbs(a, ap) >= 32) return 0;
    }
    // At run speed 6000 this is 5820, and wantSpeed below becomes the difference, 180.
    const int32_t ref = p->runSpeed * 97 / 100;
    if (!actMotionMeetsBall(person, m, a, ref, mirror, 0, f, 10, step, 2)) return 0;
    sysMotionStart(p->motion, m, 0);
    p->motion->speed = actFramesToEventPer(person, f);
    p->moveDir = uint16_t(ap);
    p->motion->mirror = uint8_t(mirror & 1);
    // Called while actionState still holds the state he came from.
    plSaveResumeState(person);
    p->wantSpeed = std::abs(ref - p->runSpeed);
    p->actionState = ACT_14_RECEIVE;
    // The step chosen here selects the handler that st14Update calls from its table.
    p->actionStep = in(m, {793, 863, 933, 936, 937}) ? RCV_STEP_RUN_ON : RCV_STEP_ON_RUN;
    plBallTouch(person, a, 0, f, 0);
    if (p->runSpeed > p->topSpeed) p->runSpeed = p->topSpeed;
    p->wantDir = uint16_t(a);
    p->turnRate = uint16_t(actTurnPerStep(person, a, f));
    sysMotionBlendFromPose(p->motion, 3);
    return 1;
}
