/*
 * Starts a turn with an incoming ball into the dribble. After the gates it tries three start
 * frames of the motion; each try picks a motion, mirror and direction from the asked turn and the
 * ball's height, then tests whether that motion meets the ball. The first fit enters the
 * first-touch state with step 211 or 212, and no fit enters it with step 210, so once the gates
 * are passed the answer is 1. ContactSpeed and ContactDir are shared globals, read after the
 * contact tests.
 */
#include "match/actions/receive/turndribble.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/receive/kindchoice_kit.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/touch.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/receivegates.h"

using namespace rk;

namespace {

// The turn a motion gives over its length for `degrees`, scaled by the
// turn asked (t in 1/256 of it); no length gives no turn.
uint32_t turnShare(int motion, int degrees, uint32_t t) {
    return uint32_t(motTurnRateForDegrees(motion, 10, degrees)) * t / 256u;
}

}  // namespace

// The direction dir is a full 16-bit angle, while turn counts 256 to the circle: 64 is a quarter
// turn, and less than 32, or 45 degrees, is refused.
uint32_t actTryReceiveTurnToDribble(int person, uint32_t dir, uint32_t turn) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    dir &= 0xFFFFu;
    const uint32_t bd = mtBall->dir, ba = p->angleToBall, back = mtAngleReverse(bd), f0 = p->facing;
    const int32_t s = p->motion->mirror ? -1 : 1;
    // 1. The gates.
    if (!taiMayReceiveNow(person) || turn < 32) return 0;
    // A ball lying on the side it is heading to is moving away from him, so it is refused.
    if (mtAngleDiffAbs(ba, bd) < 65) return 0;
    // A ball slower than 10240 must also lie within 67.5 degrees of his facing.
    if (mtBall->speed < 10240 && mtAngleDiffAbs(ba, f0) >= 48) return 0;
    // 2. Out of the running motion.
    const uint32_t running = p->motion->motionId;
    // Out of motion 19 the ball must be within 45 degrees of a point 67.5 degrees to the side
    // given by the mirror.
    if (running == 19 && !(mtAngleDiffAbs(ba, mtAngleWrap(f0 + s * 12288)) < 32)) return 0;
    if (mtMotionIn(running, MOTIONS_RUNNING_TURN) && !(p->motion->frame >= 8.0f || mtAngleDiffAbs(ba, f0) < 65)) return 0;
    // Late rules out the narrow turn below. In the receive state, facing more than 24 units off
    // the ball's origin is enough; otherwise the facing and the ball's bearing decide together.
    const bool late = p->actionState == ACT_14_RECEIVE && mtAngleDiffAbs(f0, back) > 24
                          ? true
                          : !(mtAngleDiffAbs(f0, back) <= 41 && (mtAngleDiffAbs(ba, f0) < 33 || mtAngleDiffAbs(ba, back) < 33));
    const float step = actRunFrameStep(person);
    const uint32_t held = p->heldWord;
    int motion = 0, mirror = 0, lastK = 0, f = 0;
    uint32_t direction = dir;
    // The higher start frame comes first because it leaves fewer frames to the contact at frame
    // 10: 6, then 8, then 10.
    for (int k : {4, 2, 0}) {
        lastK = k;
        f = motFramesAtSpeed(float(10 - k), step);
        // A quarter turn, 64, gives 256, which is the whole share of a motion authored for 90
        // degrees.
        const uint32_t t = turn * 4;
        mirror = side(dir, f0);
        if (turn <= 96 && mtAngleDiffAbs(f0, dir) <= 96 && lower(p, f, 96) && !late) {
            const uint32_t d = mtAngleStepToward(dir, f0, t * 6188 / 256);
            // When the nearer contact side disagrees with the mirror by a clear gap, a low ball is
            // dragged back instead.
            if (actContactSideNearer(person, 785, 0, d, f) != mirror && TouchChoiceGap >= 49 && !(held & 0x200u) &&
                lower(p, f, 64) && mtAngleDiffAbs(f0, bd) > 80) {
                // A drag back: on the stronger foot 745, else the mirrored 744.
                if (mirror != (bt::preferredFoot(p) ? 1 : 0)) {
                    mirror ^= 1;
                    motion = 744;
                } else {
                    motion = 745;
                }
                direction = back;
            } else {
                motion = (held & 0x200u) ? 475 : 785;
                direction = mtAngleStepToward(dir, f0, turnShare(motion, 90, t));
                if (p->runSpeed > 2048 && std::fabs(mtBall->vertSpeed) < 3008.0f && mtAngleDiffAbs(f0, bd) >= 80 &&
                    mtAngleDiffAbs(bd, p->moveDir) < 33) {
                    const int32_t len = sysMotionLength(785);
                    // A zero length adds no turn and avoids the division. A length of 40 with a
                    // quarter turn adds 4095.
                    const uint32_t more = len > 0 ? uint32_t(163800 / len) * t / 256u : 0u;
                    direction = mtAngleStepToward(back, direction, more);
                    motion = motion == 475 ? 482 : 786;
                }
            }
        } else {
            // The wider turn: against the ball's way toward the mirror side.
            motion = (held & 0x200u) ? 476 : 780;
            direction = dir;
            if ((p->runSpeed > 3072 && mtAngleDiffAbs(bd, p->moveDir) >= 64) ||
                (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(f0, p->moveDir) <= 32)) {
                // Signed 64-bit arithmetic lets the sum go below zero before it is wrapped to an
                // angle.
                direction = mtAngleWrap(int64_t(bd) - int64_t(mirror ? -1 : 1) * int64_t(37 * turn));
                motion = motion == 476 ? 490 : 784;
            }
        }
        const int32_t ref = in(motion, {374, 375, 394, 463}) ? p->runSpeed : p->runSpeed * 9 / 10;
        // A miss leaves motion, mirror, direction and f set, and the run off below uses the values
        // of the last try.
        if (!actMotionMeetsBall(person, motion, direction, ref, mirror, k, f, 10, step, 1)) continue;
        sysMotionStart(p->motion, motion, uint8_t(k));
        p->motion->speed = actFramesToEventPer(person, f);
        p->motion->mirror = uint8_t(mirror & 1);
        plSaveResumeState(person);
        p->stateAux = 0;  // the dribble mode
        p->actionState = ACT_2_FIRST_TOUCH;
        if (motion == 780 && ContactSpeed > 2048 && mtAngleDiffAbs(bd, ContactDir) >= 96) {
            motion = 781;
            sysMotionStart(p->motion, motion, uint8_t(k));
            p->motion->speed = actFramesToEventPer(person, f);
            direction = mtAngleWrap(int64_t(direction) + s * int64_t(turnShare(781, 135, turn)));
            // The motion and direction have changed, so the contact is worked out again before
            // ContactSpeed is stored.
            plContactForMotion(person, 781, direction, uint8_t(mirror & 1), float(k), f, step);
        }
        p->actionStep = motion == 780 || motion == 781 ? 211 : 212;
        p->sideDir = uint16_t(dir);
        p->motionSpeed = ContactSpeed;
        // The speed may drop at most 1536 under the reference: at run speed 5000 the reference is
        // 4500 and the floor 2964.
        if (motion >= 376 && motion != 463 && p->motionSpeed < ref - 1536) p->motionSpeed = ref - 1536;
        return 1;
    }
    // No start frame fits: run off the ball at the last one. The need left is
    // the one that did not fit (it may lie far past any run): the run off
    // takes it only up to his top speed.
    const int32_t runOff = ContactSpeed < p->topSpeed ? ContactSpeed : p->topSpeed;
    // Only 783 to 789 serve the run off; another pick, such as 745 or 780, becomes 784.
    if (motion < 783 || motion > 789) motion = 784;
    sysMotionStart(p->motion, motion, uint8_t(lastK));
    p->motion->speed = actFramesToEventPer(person, f);
    p->motion->mirror = uint8_t(mirror & 1);
    p->sideDir = uint16_t(dir);
    p->stateAux = 0;
    p->actionState = ACT_2_FIRST_TOUCH;
    p->actionStep = 210;
    p->motionSpeed = runOff;
    p->wantDir = uint16_t(direction);
    // From 786 on the run speed is set directly to the limited need; 783 to 785 take their
    // movement from the motion instead.
    if (motion >= 786) {
        p->facing = uint16_t(back);
        p->runSpeed = runOff;
    } else {
        p->facing = uint16_t(back);
        actApplyMotionMovement(person);
    }
    return 1;
}
