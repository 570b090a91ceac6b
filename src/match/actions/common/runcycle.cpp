// Changing direction while running.
#include "match/actions/common/runcycle.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "match/core/situation.h"

namespace {

// The turning motions.
constexpr int kWideSlow = 698, kWideFast = 695;   // wide turn under the sprint
constexpr int kSprintTurn = 19;                   // wide turn at a sprint
constexpr int kNarrowSprint = 26, kNarrow = 694;  // narrow turn
constexpr int kStandTurn = 193;                   // out of the stand
constexpr int kRefTurn = 107, kBackFast = 693, kBackSlow = 697;  // about turns
// The running cycles: 43 and its steered form 45, 194/195, 196/197.
constexpr int kCycle = 43, kCycleSteered = 45, kCycleB = 194, kCycleBSteered = 195, kCycleC = 196,
              kCycleCSteered = 197;


// A turning motion started at frame with its frame step raised by scale; the
// turn rate spreads D over its frames less the lead-out, and a motion too
// short for that at the present rate does not turn (the guarded divide).
void startTurn(PersonRecord* p, int motion, uint8_t frame, float scale, uint32_t D, int leadOut, uint32_t dir) {
    // The frame step is raised before n is counted, so the turn rate is spread over the frames the
    // quicker motion really takes. The start frame is not taken off n; leadOut is the only
    // deduction.
    MotionCtrl* c = p->motion;
    sysMotionStart(c, motion, frame);
    c->speed *= scale;
    const int n = motFramesAtSpeed(float(sysMotionLength(motion) - 2), c->speed);
    p->turnRate = uint16_t(plDivByCount(int32_t(D), n - leadOut, 0));
    c->mirror = mtAngleAhead(p->facing, dir);
    p->motionSpeed = p->runSpeed;
    p->turnGoal = p->faceGoal = uint16_t(dir);
    sysMotionBlendFromPose(c, 4);
}

// The cycle switch of the steering: only once the hold has run low.
void switchCycle(PersonRecord* p, int motion, float frame) {
    // A refused switch changes nothing, so the caller goes on with the old cycle. A switch that
    // goes through keeps the frame it is given and refills curveTimer, which makes the next switch
    // pass the same test again.
    MotionCtrl* c = p->motion;
    if (p->curveTimer > FrameStepTable[2]) return;
    sysMotionStartAtFrame(c, motion, frame);
    sysMotionBlendFromPose(c, 4);
    p->curveTimer = FrameStepTable[6];
}

}  // namespace

// Sorts the change of direction D by size, in 65536ths of a turn. Below 8192 (45 degrees) it
// refuses; below 20480 (112.5 degrees) it tries a wide or narrow turn; from there up it starts an
// about turn. Distance, speed and the ball's direction can still refuse the middle group.
int actStartRunTurn(int person, uint32_t dir, uint32_t refDir, int32_t dist, int32_t refSpeed) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    dir &= 0xFFFFu;
    refDir &= 0xFFFFu;
    const uint32_t D = mtAngleDiff(p->moveDir, dir);
    const uint32_t ballDir = mtBall->dir;
    const int32_t speed = p->runSpeed;
    const bool toucher = LastToucherHistory[0] == person;

    int32_t d = dist;
    // At 512 the distance passes the far-target refusals below (640, 1280, 2048) and also misses
    // the near-target cases (256, 384), so it no longer influences the choice.
    if (p->actionState == ACT_12_TACKLE && (toucher || mtBall->touchKind == 11)) d = 512;
    // Two angle units meet here: mtAngleDiff counts 65536 to the turn, mtAngleDiffAbs 256. So D
    // may reach about 101 degrees, while 64 is a quarter turn off refDir or the ball's direction.
    if (BallHolder != 0 && SideOutOfPossession[p->team & 1] == 1 && d > 640 && D <= 18432 &&
        (mtAngleDiffAbs(dir, refDir) <= 64 || mtAngleDiffAbs(dir, ballDir) <= 64))
        return 0;
    // The turning motions start from a body that points roughly along the run, so a facing more
    // than 32/256 of a turn (45 degrees) off moveDir is refused.
    if (D < 8192 || speed < 2048 || mtAngleDiffAbs(p->facing, p->moveDir) > 32) return 0;

    // A target closer than 256 sends a change of 90 degrees or more to the about turn. With D =
    // 17000, d = 200 goes there, while d = 300 stays in this block.
    if (D < 20480 && !(d < 256 && D >= 16384)) {
        if (BallHolder == person && d < 384) return 0;
        // The limit between narrow and wide drops as the ball lies further off the run: 12288
        // (67.5 degrees) with the ball's direction straight along it, 10240 (56.25 degrees) with
        // it directly opposite.
        const uint32_t H = 12288 - (mtAngleDiff(p->moveDir, ballDir) >> 4);
        if (D >= H) {
            if (d > 2048 || (BallHolder == 0 && mtAngleDiffAbs(ballDir, p->moveDir) <= 48) || (d > 1280 && D <= 18432))
                return 0;
            if (speed <= mtTiredSpeed(p, 6912)) {
                const int m = speed > mtTiredSpeed(p, 4864) || refSpeed > mtTiredSpeed(p, 4352) ? kWideFast : kWideSlow;
                startTurn(p, m, 2, 1.2f, D, 2, dir);
                return 1;
            }
            if (D < 6144 || D > 24576) return 0;
            // Unlike startTurn, this one steers for refDir rather than dir, and faceGoal stays on
            // the present running direction.
            sysMotionBlendToPose(c, kSprintTurn, 4.0f, 6);
            c->mirror = mtAngleAhead(p->moveDir, refDir);
            p->turnGoal = uint16_t(refDir);
            p->faceGoal = p->moveDir;
            actSetTurnRate(person, refDir);
            p->motionSpeed = speed;
            return 1;
        }
        if (d > 2048) return 0;
        int m = kNarrowSprint;
        // Above the tired 6912 speed, or when taiIsOutOfReach says so, the sprint form is used at
        // once. Otherwise he must be faster than the tired 4864 speed, or no narrow turn starts.
        if (!(speed > mtTiredSpeed(p, 6912) || taiIsOutOfReach(person))) {
            if (speed <= mtTiredSpeed(p, 4864)) return 0;
            m = kNarrow;
        }
        startTurn(p, m, 4, 1.4f, D, 4, dir);
        return 1;
    }

    if (p->actionState == ACT_7_MOVE_TO_POSITION) {
        // The goal is a quarter turn off moveDir, on the side where refDir lies, not dir itself.
        // Facing jumps up to 6144 first and the rate covers what is left: from facing and moveDir
        // 0 toward 16384, facing becomes 6144 and 10240 is spread over the motion.
        sysMotionStart(c, kStandTurn, 6);
        c->mirror = mtAngleAhead(p->facing, refDir);
        p->motionSpeed = speed;
        p->turnGoal = uint16_t(p->moveDir + (c->mirror ? -16384 : 16384));
        p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, 6144));
        p->turnRate =
            uint16_t(plDivByCount(int32_t(mtAngleDiff(p->turnGoal, p->facing)), sysMotionLength(kStandTurn) - 2, 0));
        p->actionStep = 128;
        sysMotionBlendFromPose(c, 6);
        return 1;
    }
    // Kept before the new motion starts, because the mirror is overwritten below. The blend takes
    // 6 when the side stays the same and 8 when it flips.
    const uint8_t before = c->mirror;
    const int m = person == 0 ? kRefTurn : speed > mtTiredSpeed(p, 4864) ? kBackFast : kBackSlow;
    sysMotionStart(c, m, 4);
    actSetTurnRate(person, dir);
    // Motion and turn rate go up by the same factor, so the body's turn keeps pace with the
    // quicker animation.
    c->speed *= 1.2f;
    p->turnRate = uint16_t(float(p->turnRate) * 1.2f);
    // The referee's about turn is drawn the other way round.
    c->mirror = mtAngleAhead(p->facing, dir) ^ (m == kRefTurn ? 1 : 0);
    p->motionSpeed = speed;
    p->turnGoal = p->faceGoal = uint16_t(dir);
    sysMotionBlendFromPose(c, c->mirror == before ? 6 : 8);
    return 1;
}

// When no turning motion starts, picks one of the three plain cycles and its side, then lines the
// body up with the run. actSteerRunCycle takes over from there, and its side tests rely on the
// mirror chosen here.
int actStartTurnOrCycle(int person, uint32_t dir, uint32_t refDir, int32_t dist, int32_t refSpeed) {
    if (actStartRunTurn(person, dir, refDir, dist, refSpeed)) return 1;
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 1;
    dir &= 0xFFFFu;
    refDir &= 0xFFFFu;
    const uint32_t d = mtAngleDiffAbs(dir, refDir);
    const uint8_t m = mtAngleAhead(dir, p->moveDir);
    int cycle = kCycle;
    uint8_t mirror = m;
    // More than 22/256 of a turn (about 31 degrees) between dir and refDir allows another cycle.
    // 194 needs dir to lie between facing and refDir in angle and side; its mirror is the reverse
    // of the others, which actSteerRunCycle undoes with its own flip.
    if (d > 22) {
        if (d < mtAngleDiffAbs(p->facing, refDir) && mtAngleAhead(dir, refDir) == mtAngleAhead(p->facing, refDir)) {
            cycle = kCycleB;
            mirror = uint8_t(1 - m);
        } else if (mtAngleAhead(p->facing, p->angleToBall) == m) {
            cycle = kCycleC;
        }
    }
    sysMotionSwitchSide(c, cycle, mirror);
    // Must follow the choice above, which still compares the old facing with refDir and the ball.
    p->facing = p->moveDir;
    sysMotionBlendFromPose(c, 6);
    p->turnGoal = uint16_t(dir);
    p->runDir = p->moveDir;
    p->curveTimer = FrameStepTable[6];
    return 1;
}

int actSteerRunCycle(int person, uint32_t dir, int32_t runTarget) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    dir &= 0xFFFFu;
    // The side m is judged from the facing on entry and stays fixed for the whole call. The error
    // e uses 65536ths of a turn: up to 32 counts as aligned, and beyond 2048 (11.25 degrees) the
    // steered form is wanted.
    uint8_t m = mtAngleAhead(dir, p->facing);
    const uint32_t e = mtAngleDiff(p->facing, dir);
    const float frame = c->frame;
    // The hold runs on while the cycle keeps its form.
    auto hold = [p] { p->curveTimer = uint8_t(p->curveTimer + 1); };

    switch (c->motionId) {
    case kCycle:
        // Aligned with the hold run out, or bent to the wrong side, the call returns 1 before
        // direction or speed is touched. While the hold still runs, an aligned runner carries on
        // below.
        if (e <= 32) {
            if (p->curveTimer == 0) return 1;
        } else if (c->mirror != m) {
            return 1;
        } else if (e <= 2048) {
            hold();
        } else {
            switchCycle(p, kCycleSteered, frame);
        }
        break;
    case kCycleSteered:
        // The steered form is left when the error is down to 2048 or dir has changed sides, but
        // not before the hold runs low. The plain cycle is entered 1000 position units further on.
        if (e > 2048 && c->mirror == m) {
            hold();
        } else if (p->curveTimer <= FrameStepTable[2]) {
            sysMotionStartAtPos(c, kCycle, sysMotionGetPos(c) + 1000);
            sysMotionBlendFromPose(c, 4);
            p->curveTimer = FrameStepTable[6];
        }
        break;
    case kCycleB:
        if (e <= 32) {
            if (p->curveTimer == 0) return 1;
        } else if (c->mirror == m) {
            return 1;
        } else if (e <= 2048) {
            hold();
        } else {
            switchCycle(p, kCycleBSteered, frame);
        }
        // The 194/195 pair carries the opposite mirror, so m is flipped to let the shared test
        // after the switch work for all pairs.
        m ^= 1;
        break;
    case kCycleBSteered:
        if (e > 2048 && c->mirror != m)
            hold();
        else
            switchCycle(p, kCycleB, frame);
        m ^= 1;
        break;
    case kCycleC:
        if (e <= 32) {
            if (p->curveTimer == 0) return 1;
        } else if (c->mirror != m) {
            return 1;
        } else if (e <= 2048) {
            hold();
        } else if (p->curveTimer <= FrameStepTable[2]) {
            sysMotionStartAtPos(c, kCycleCSteered, sysMotionGetPos(c));
            sysMotionBlendFromPose(c, 4);
            p->curveTimer = FrameStepTable[6];
        }
        break;
    case kCycleCSteered:
        if (e > 2048 && c->mirror == m) {
            // A change of side leaves this form at once, whatever the hold; with the side
            // unchanged, the hold must first run low.
            hold();
        } else if (!(p->curveTimer > FrameStepTable[2] && c->mirror == m)) {
            sysMotionStartAtFrame(c, kCycleC, frame);
            sysMotionBlendFromPose(c, 4);
            p->curveTimer = FrameStepTable[6];
        }
        break;
    default:
        break;
    }

    // The facing turns toward dir once the cycle's foot matches its side.
    if (c->mirror == m) {
        uint32_t t;
        if (p->receiveAux || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || p->actionState == ACT_7_MOVE_TO_POSITION) {
            t = 768;
        } else {
            const int32_t fast = mtTiredSpeed(p, 4352);
            // Speed costs turning: 600 above the tired 4352 speed gives 1024 - 100 = 924, and a
            // steered form raises that to 1436.
            t = p->runSpeed > fast ? uint32_t(1024 - (p->runSpeed - fast) / 6) : 1024u;
            const int id = c->motionId;
            if (id == kCycleSteered || id == kCycleBSteered || id == kCycleCSteered) t += 512;
        }
        p->facing = uint16_t(mtAngleApproachScaled(dir, p->facing, t));
    }
    // Done even when the facing did not turn, so the run follows the body and not dir.
    p->moveDir = p->runDir = p->facing;

    const int32_t rate = int32_t(p->tiredness) + 32;
    int32_t target;
    if (p->timerB) {
        target = runTarget < mtTiredSpeed(p, 6400) ? runTarget : mtTiredSpeed(p, 6400);
    } else if (p->facing == dir) {
        target = runTarget < mtTiredSpeed(p, 5888) ? runTarget : mtTiredSpeed(p, 5888);
    } else {
        // The sharper the remaining turn, the lower the cap: 4096 still to turn takes 1024 off the
        // tired 6400 speed. The tired 4352 speed is a floor here, even for a lower runTarget.
        const int32_t cap = mtTiredSpeed(p, 6400) - int32_t(mtAngleDiff(p->moveDir, dir) / 4);
        int32_t x = runTarget < cap ? runTarget : cap;
        if (x < mtTiredSpeed(p, 4352)) x = mtTiredSpeed(p, 4352);
        if (p->runSpeed > x) {
            // Out of a tight curve the speed only falls to 95 % a frame.
            p->runSpeed = p->runSpeed * 95 / 100;
            // Leaves before the 3072 minimum and plApproachRunSpeed, so this frame's speed is the
            // cut one, for instance 6000 to 5700.
            return 0;
        }
        target = x;
    }
    if (target < 3072) target = 3072;
    plApproachRunSpeed(person, target, rate);
    return 0;
}
