/*
 * Brings a running person to a standstill one call at a time, with the playing motion as the state
 * of the stop. plStopStep picks the direction to face, lets a special move or the runs 19 and 693
 * play on first, then hands a Stop to table, which acts on the motion id. Motions without a rule
 * of their own go to generic, which weighs that direction against movement and facing and starts a
 * fitting motion. Goals and rates kept in PersonRecord carry the turn from call to call, so the
 * step is repeated until it returns 1.
 */
#include "match/control/motion/stop.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/turn/stopping.h"
#include "match/control/abilities.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {
// Serves both as a start frame and as the bound the playing frame is tested against; without a
// header it is 0, so such a start begins at frame 0.
int loopEnd(uint32_t m) {
    const MotionHeader* h = sysMotionGetHeader(int(m));
    return h ? 2 * h->sectionEnd : 0;
}

// Built afresh for each step: T is the direction to face and top the tiredness-adjusted top speed,
// while p and c are the live records that carry state on.
struct Stop {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t T;
    int32_t top;

    bool ended() const { return sysMotionEnded(c) != 0; }
    // The start frame keeps its low 8 bits, so 260 would start at frame 4.
    void start(uint32_t m, int f) { sysMotionStart(c, int(m), uint8_t(f & 255)); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    void move() { actApplyMotionMovement(person); }
    // A tenth of the speed per frame at 60 frames per second.
    void slow() { p->runSpeed = int32_t(float(100.0f - 10.0f * sysMotionBaseStep()) * float(p->runSpeed) / 100.0f); }
    int brake() {
        slow();
        return 0;
    }
    int generic();
    int table();
};

// Returns 1 when the person already faces T within 22 and runs slower than 2048; otherwise it
// starts a stopping motion and returns 0. a is how far T lies off the movement, b how far off the
// facing: a up to 22 is ahead, 23 to 96 sideways, 97 and more behind.
int Stop::generic() {
    const uint32_t a = mtAngleDiffAbs(T, p->moveDir), b = mtAngleDiffAbs(p->facing, T);
    if (b < 22 && p->runSpeed < 2048) return 1;
    if (a < 97 && a > 22) {
        c->mirror = mtAngleAhead(p->moveDir, T) ? 1 : 0;
        if (p->runSpeed > top) {
            sysMotionBlendToPose(c, 19, 4.0f, 6);
            // While 19 plays, plStopStep runs along faceGoal, so the old movement direction is
            // kept there and T waits in turnGoal.
            p->turnGoal = uint16_t(T);
            p->faceGoal = p->moveDir;
            actSetTurnRate(person, T);
            p->motionSpeed = p->runSpeed;
            return 0;
        }
        if (p->runSpeed > 4096) {
            sysMotionBlendToPose(c, 200, 4.0f, 6);
            p->turnGoal = uint16_t(mtAngleApproach(T, p->moveDir, 20480));
            actSetTurnRate(person, p->turnGoal);
            p->motionSpeed = p->runSpeed;
            return 0;
        }
        if (b > 48) {
            const uint32_t g = (c->mirror ? p->moveDir + 49152u : p->moveDir + 16384u) & 0xFFFFu;
            p->turnGoal = uint16_t(mtAngleApproach(T, g, 6144));
            p->turnRate = uint16_t(actTurnPerStep(person, p->turnGoal, 20));
            // Case 191 hands over to actStopToIdle from this very frame on, so the earlier part of
            // the motion is skipped.
            start(191, loopEnd(191) + 2);
            blend(4);
            return 0;
        }
        p->facing = uint16_t(T);
        start(276, loopEnd(276));
        blend(4);
        return 0;
    }
    const int32_t medium = mtTiredSpeed(p, 4352);
    if (a <= 22) {
        // At tiredness 50 the bound is (576 - 50) * 12 = 6312, which is 512 above the top speed of
        // 5800.
        if (p->runSpeed >= medium && p->runSpeed > (576 - int32_t(p->tiredness)) * 12) {
            start(36, 0);
            blend(4);
            return 0;
        }
        if (p->runSpeed >= medium) {
            sysMotionBlendToPose(c, 707, 2.0f, 8);
        } else {
            sysMotionBlendToPose(c, 707, 10.0f, 8);
            // One frame comes off for each full 512 of speed: 3000 takes off 5, so a faster person
            // starts earlier in the motion.
            c->frame -= float(p->runSpeed / 512);
        }
        p->motionSpeed = p->runSpeed;
        move();
        return 0;
    }
    // The target lies behind.
    if (b > 64) {
        p->motionSpeed = p->runSpeed;
        plTurnFacingForMotion(person);
        // Outside these bounds the mirror is reversed and the body turns the other way round: with
        // T a quarter turn ahead of the facing, mirror is 0 on the pitch and 1 off it.
        const bool onPitch = std::fabs(p->pos[0]) < 13497.0f && std::fabs(p->pos[2]) < 8761.0f;
        const bool negative = ((T - p->facing) & 0xFFFFu) > 32768u;
        c->mirror = (onPitch ? negative : !negative) ? 1 : 0;
        if (p->runSpeed > (448 - int32_t(p->tiredness)) * 12) {
            start(188, 0);
            c->speed *= 1.2f;
        } else {
            start(189, 0);
        }
        blend(4);
        actSetTurnRate(person, T);
        p->faceGoal = uint16_t(T);
        p->turnGoal = p->moveDir;
        return 0;
    }
    if (c->motionId == 193) {
        p->turnGoal = uint16_t(mtAngleApproach(T, p->facing, 8192));
        start(1, loopEnd(1));
        p->motionSpeed = mtTiredSpeed(p, 3328);
    } else {
        // The body faces roughly against the movement here, so the goal starts from the reverse of
        // moveDir and goes at most 8192 toward T.
        p->turnGoal = uint16_t(mtAngleApproach(T, (p->moveDir + 32768u) & 0xFFFFu, 8192));
        start(2, loopEnd(2));
        blend(6);
    }
    return 0;
}

// Returns 1 once the person counts as standing. m and f keep the motion and frame found on entry,
// even after a case has started another motion.
int Stop::table() {
    const uint32_t m = c->motionId;
    const float f = c->frame;
    switch (m) {
    case 0:
        return p->holdTimer == 0 ? 1 : brake();
    case 1:
        if (ended()) {
            start(0, 0);
            blend(2);
            p->runSpeed = 0;
            return 1;
        }
        p->turnGoal = uint16_t(mtAngleApproach(p->angleToBall, p->facing, 8192));
        if (f <= float(loopEnd(1))) return 1;
        p->facing = uint16_t(mtAngleApproachScaled(p->turnGoal, p->facing, 1024));
        move();
        return 0;
    case 2:
        if (ended()) {
            start(0, 0);
            blend(2);
            p->runSpeed = 0;
            return 1;
        }
        if (f <= float(loopEnd(2))) {
            // Up to the loop end the step slows the motion, fixes the goal and jumps to the loop
            // end; the turn below waits until the frame has passed it. A runSpeed of 3000 gives a
            // motionSpeed of 2100.
            p->motionSpeed = p->runSpeed * 7 / 10;
            p->turnGoal = uint16_t(mtAngleApproach(p->angleToBall, p->facing, 6144));
            c->frame = float(loopEnd(2));
            blend(2);
            return 0;
        }
        p->facing = uint16_t(mtAngleApproachScaled(p->turnGoal, p->facing, 4096));
        move();
        return 0;
    case 24: {
        if (p->runSpeed <= top) return generic();
        if (ended()) start(692, 2);
        const SquadParamRecord* sq = mtPersonSquad(p);
        const int32_t ag = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_B21), 50)) : 0;
        // The target is nine tenths of the top speed: at tiredness 50 it is (57600 - 5400) / 10 =
        // 5220 against 5800. Once runSpeed is no longer above top, generic picks the stop.
        plApproachRunSpeed(person, (57600 - 108 * int32_t(p->tiredness)) / 10, int32_t(p->paceRate) - ag / 10 + 40);
        return 0;
    }
    case 36:
        actApplyMotionFacing(person);
        if (ended()) sysMotionStartAtPos(c, 908, 0);
        return 0;
    case 104:
        if (f <= 6.0f) {
            blend(2);
            p->holdTimer = FrameStepTable[2];
            start(0, 0);
            return 1;
        }
        return generic();
    case 182:
        if (p->runSpeed < 1536) {
            p->holdTimer = FrameStepTable[4];
            start(423, 0);
            blend(4);
            return 0;
        }
        if (f >= float(loopEnd(182) + 2)) {
            const int r = int(actStopToIdle(person, 0));
            p->moveDir = p->faceGoal;
            return r;
        }
        return generic();
    case 183:
        p->facing = uint16_t(mtAngleApproach(p->faceGoal, p->facing, p->turnRate));
        plDecelerate(person, 1024);
        // The floor of 1024 keeps the person moving until the facing is reached or the motion
        // ends.
        if (p->runSpeed < 1024) p->runSpeed = 1024;
        if (p->facing != p->faceGoal && !ended()) return 0;
        if (mtAngleDiffAbs(p->facing, p->faceGoal) < 33) p->facing = p->faceGoal;
        start(2, 16);
        p->specialMove = 0;
        return 0;
    case 188:
    case 189:
        if (!ended()) {
            // The rate is applied without a look at the goal, so the end of the motion is what
            // ends the turn; the cast wraps at a full turn.
            p->facing = uint16_t(c->mirror ? p->facing - p->turnRate : p->facing + p->turnRate);
            move();
            return 0;
        }
        p->runSpeed = 0;
        start(0, 0);
        return 1;
    case 191:
        if (f >= float(loopEnd(191) + 2)) return int(actStopToIdle(person, 0));
        return generic();
    case 192: {
        const uint32_t g = (c->mirror ? p->moveDir + 49152u : p->moveDir + 16384u) & 0xFFFFu;
        p->facing = uint16_t(mtAngleApproachScaled(g, p->facing, 2048));
        move();
        if (!ended()) return 0;
        start(0, 0);
        c->mirror ^= 1;
        p->moveDir = p->runDir = p->turnGoal;
        return 1;
    }
    case 193:
        plRunMotionStep(person, p->moveDir, p->turnGoal, 2048, 2048);
        plDecelerate(person, 256);
        if (f < 14.0f) return 0;
        start(0, 0);
        return 1;
    case 200:
        if (f >= 14.0f) p->turnRate = 4096;
        p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, p->turnRate));
        move();
        if (!ended()) return 0;
        start(0, 0);
        return 1;
    case 276: {
        if (ended()) {
            start(0, 0);
            blend(4);
            return 1;
        }
        const float le = float(loopEnd(276));
        if (f >= le) {
            const uint32_t g = (c->mirror ? p->moveDir + 49152u : p->moveDir + 16384u) & 0xFFFFu;
            p->facing = uint16_t(mtAngleApproachScaled(mtAngleApproach(T, g, 4608), p->facing, 2048));
            move();
            return 0;
        }
        if (p->runSpeed < 2048 || f < 8.0f) {
            // One blend frame per full 1024 of speed plus one: 1500 gives 2 and 0 still gives 1.
            // generic runs afterwards and decides the result.
            const int k = p->runSpeed / 1024 + 1;
            sysMotionBlendTo(c, 0, 0.0f, k);
            p->holdTimer = uint8_t(k);
        }
        return generic();
    }
    case 283: case 284: case 285: case 286: case 287:
        p->holdTimer = FrameStepTable[4];
        start(0, 0);
        slow();
        blend(4);
        return 0;
    case 296: case 297: case 298: case 299: case 300: case 301: case 420: case 421: case 978:
        p->holdTimer = FrameStepTable[4];
        start(423, 0);
        blend(4);
        return brake();
    case 302:
    case 423:
    case MOTION_STAND:
        return p->holdTimer == 0 ? 1 : brake();
    case 422: {
        // Below 1024 k is 0, so case 423 finds no hold time and can report standing at once; 3000
        // gives 2.
        const int k = p->runSpeed / 1024;
        sysMotionBlendToPose(c, 423, 0.0f, k);
        p->holdTimer = uint8_t(k);
        return 0;
    }
    case 643:
        start(422, 0);
        p->runSpeed = p->runSpeed * 85 / 100;
        return 0;
    case 706:
        if (ended()) {
            start(0, 0);
            return 1;
        }
        actApplyMotionFacing(person);
        return 0;
    case 707:
    case 709:
        actApplyMotionFacing(person);
        if (!ended()) return 0;
        start(0, 0);
        return 1;
    case 708:
        move();
        if (!ended()) return 0;
        p->runSpeed = 0;
        start(0, 0);
        return 1;
    case 897: case 898: case 899: case 900:
        return 1;
    default:
        return generic();
    }
}

}  // namespace

// A person without a motion counts as standing, and a special move that still runs holds the stop
// back with 0.
int plStopStep(int person, int faceMode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 1;
    if (p->specialMove && plSpecialMoveStep(person, p->moveDir, 256)) return 0;
    const uint32_t T = faceMode == 1 ? p->wantDir : faceMode == 2 ? p->facing : p->angleToBall;
    const int32_t top = plTopSpeed(p);
    // Taken before the run step below, so the tests judge the frame on which this call began.
    const float f = std::floor(c->frame);
    if (c->motionId == 19) {
        plRunMotionStep(person, p->faceGoal, p->angleToBall, top, 256);
        // The run goes on until the last 10 frames or until the speed is down to top, whichever
        // comes first; then table takes over within the same call.
        if (f <= float(sysMotionLength(c->motionId) - 10) && p->runSpeed > top) return 0;
    } else if (c->motionId == 693) {
        plRunMotionStep(person, p->turnGoal, p->angleToBall, top, 1024);
        if (f <= float(sysMotionLength(c->motionId) - 12)) return 0;
    }
    Stop s{person, p, c, T, top};
    return s.table();
}

// A result other than 1, such as one passed through from actStopToIdle, counts as not done; the
// second argument is ignored.
int plStopStepDone(int person, int) { return plStopStep(person, 0) == 1 ? 1 : 0; }
