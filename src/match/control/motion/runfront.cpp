/*
 * Picks, frame by frame, the run step for a person whose look may differ from the run, and steers
 * the stride cycle. plRunStepSelect gives the special move step first call, then goes by the
 * current motion and the angle between run and look: small angles go to the run motion step, large
 * ones try a turn-around and otherwise reach the guarded step with the mirror already settled. A
 * fast enough run in motion 2 goes to plRunDirSelect instead. plSteerRun works on the same person
 * record and motion control, turning facing and movement before it sets a speed.
 */
#include "match/control/motion/runfront.h"
#include "match/core/reads.h"

#include <initializer_list>

#include "match/control/control.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
constexpr int32_t kTurnAroundSpeed = 1664;  // slower runners never turn round
constexpr uint32_t kTurnAroundAngle = 20480;
constexpr int kTurnAroundFrame = 4;

// Motions whose mirror stands when the turn is almost a full reversal.
bool keepsMirror(uint32_t m) {
    return mtMotionIn(m, {21, 22, 23, 33, 34, 35, 182, 190, 194, 195, 196, 197, 199});
}

// Step 4 of the front end: 1 when a turn-around motion started.
bool turnAround(PersonRecord* p, uint32_t runTo, uint32_t faceTo) {
    MotionCtrl* c = p->motion;
    const uint32_t d = mtAngleDiff(faceTo, p->facing);
    if (d < kTurnAroundAngle || p->runSpeed <= kTurnAroundSpeed) return false;
    // This mirror is written even if the next test refuses the turn-around; the caller may then
    // flip it, replace it or, from motion 1 with a turn above 96, keep it.
    if (mtAngleDiffAbs(p->facing, faceTo) < 112 || !keepsMirror(c->motionId))
        c->mirror = mtAngleAhead(faceTo, p->facing) ? 0 : 1;
    if (mtAngleDiffAbs(runTo, p->moveDir) > 32) return false;
    const int id = p->runSpeed > mtTiredSpeed(p, 4864) ? 183 : 187;
    sysMotionStart(c, id, kTurnAroundFrame);
    p->motionSpeed = p->runSpeed;
    p->faceGoal = uint16_t(faceTo);
    p->turnGoal = uint16_t(runTo);
    p->turnRate = uint16_t(plDivByCount(int32_t(d), sysMotionLength(id) - 2, 0));
    sysMotionBlendFromPose(c, 4);
    return true;
}
}  // namespace

void plRunStepSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    // Motions 26 and 27 may be left for a run from position 7001 on, even though the special move
    // step claimed the frame.
    if (plSpecialMoveStep(person, runTo, dist) &&
        !((c->motionId == 26 || c->motionId == 27) && sysMotionGetPos(c) >= 7001))
        return;
    int32_t s = speed < plTopSpeed(p) ? speed : plTopSpeed(p);
    const uint32_t a = mtAngleDiffAbs(faceTo, runTo);
    const uint32_t m = c->motionId;
    bool turn = false;
    if (mtMotionIn(m, {104, 106, 109, 110, 183, 187})) {
        plRunMotionStep(person, runTo, faceTo, s, dist);
        return;
    }
    if (m == 18 && p->runSpeed > mtTiredSpeed(p, 6912)) {
        plRunMotionStep(person, runTo, faceTo, s, dist);
        return;
    }
    if (m == 2 && s > mtTiredSpeed(p, 4352)) {
        plRunDirSelect(person, runTo, faceTo, s, dist);
        return;
    }
    // At exactly 96 motion 1 counts as a turn, while the other motions reaching this test need 97.
    if (m == 1) {
        turn = a >= 96;
    } else {
        if (m == 704 && s >= (plTopSpeed(p) >> 1)) s -= 1024;
        turn = a > 96;
    }
    if (!turn) {
        plRunMotionStep(person, runTo, faceTo, s, dist);
        return;
    }
    if (turnAround(p, runTo, faceTo)) return;
    if (plTurnFacingForMotion(person) == 1)
        c->mirror ^= 1;
    else if (!(m == 1 && a > 96))
        c->mirror = mtAngleAhead(faceTo, runTo) ? 1 : 0;
    plRunStepGuarded(person, runTo, faceTo, s, dist);
}

void plSteerRun(int person, uint32_t runTo, int32_t speed) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const uint32_t m = c->motionId;
    // From a sideways cycle the body heads for a quarter turn off the movement, on the side given
    // by the mirror, and 276 is re-entered at its section end. The frame ends without a new speed
    // target.
    if ((m == 276 || m == 421) && mtAngleDiffAbs(p->moveDir, runTo) >= 32) {
        const uint32_t g = c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u;
        p->facing = uint16_t(mtAngleApproachScaled(g & 0xFFFFu, p->facing, 4096));
        const MotionHeader* h = sysMotionGetHeader(276);
        sysMotionStart(c, 276, uint8_t((2 * (h ? h->sectionEnd : 0)) & 255));
        p->specialMove = 3;
        return;
    }
    // The person who touched the ball last steers quickly; the others turn
    // slowly just after a touch.
    const bool lastToucher = LastToucherHistory[0] == p->index;
    const float soon = float(FrameStepTable[16]);
    const uint32_t f =
        (p->timerB || p->runSpeed > plTopSpeed(p) || (!lastToucher && BallTouchTimer <= soon)) ? 2048 : 4096;
    p->facing = uint16_t(mtAngleApproachScaled(runTo, p->facing, f));
    const uint32_t mv = (!p->timerB && p->runSpeed < mtTiredSpeed(p, 4352) && BallTouchTimer > soon) ? 8192 : f;
    p->moveDir = uint16_t(mtAngleApproach(runTo, p->moveDir, mv));
    // These two motions have their angles steered but get no speed target here.
    if (m == 18 || m == 24) return;
    if (m == 51 || m == 199) speed = speed < mtTiredSpeed(p, 5120) ? speed : mtTiredSpeed(p, 5120);
    int32_t target = plTopSpeed(p);
    // A body still well off runTo lowers the target by an eighth of the remaining movement error:
    // 8192 left costs 1024.
    if (!p->timerB && mtAngleDiffAbs(p->facing, runTo) > 48)
        target = mtTiredSpeed(p, 4352) - int32_t(mtAngleDiff(p->moveDir, runTo)) / 8;
    plApproachRunSpeed(person, speed < target ? speed : target, int32_t(p->tiredness) + 32);
}
