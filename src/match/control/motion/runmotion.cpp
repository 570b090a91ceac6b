// The run motion machine: continues the playing run-family motion, or
// chooses the start, turn or stride cycle that fits the wanted run.
#include <initializer_list>
#include "match/core/motiongroups.h"

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/turn/stopping.h"
#include "match/control/abilities.h"
#include "match/control/motion/gait.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/runmotion.h"
#include "match/control/motion/runturns.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/teamai.h"
#include "match/teamai/turns.h"
#include "runtime/motion.h"

namespace {

// Held in subStep to say that a stride cycle is running, so the next choose() may take its
// shortcut and skip the full turn choice.
constexpr uint8_t kInCycle = 16;
// The spin turn on the run (3) wants more than this speed.
constexpr int32_t kSpinTurnSpeed = 3072;
int32_t max32(int32_t a, int32_t b) { return a > b ? a : b; }

// Answers 0 when the person has no squad record, so the acceleration terms that subtract a tenth
// of it simply lose that part.
int32_t agility(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_B21), 50)) : 0;
}

// One frame's working set, built in plRunMotionStep and dropped after it. M keeps the motion id
// the frame began with, even after start() or a chain has put another motion in c. S and a are
// working copies: some cases of continuePlaying() change them to influence choose().
struct Run {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t runTo, faceTo;
    int32_t S, dist;
    uint32_t a;
    uint32_t M;

    // Lowers a speed threshold by 12 for each point of tiredness, so tired persons change motion
    // at lower speeds: with tiredness 50, T(4352) is 3752.
    int32_t T(int32_t x) const { return x - 12 * int32_t(p->tiredness); }
    void move() { actApplyMotionMovement(person); }
    bool ended() const { return sysMotionEnded(c) != 0; }
    int pos() const { return sysMotionGetPos(c); }
    void start(uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame & 255)); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    void mirrorToward(uint32_t d) { c->mirror = mtAngleAhead(d, p->facing) ? 1 : 0; }
    // The mirror flag picks the side of the turn, so it must be set before this is called. The
    // cast wraps the 16-bit angle: 65000 + 1000 gives 464.
    void turnWith(uint32_t r) { p->facing = uint16_t(c->mirror ? p->facing + r : p->facing - r); }
    void turnAgainst(uint32_t r) { p->facing = uint16_t(c->mirror ? p->facing - r : p->facing + r); }
    // Turns by one turnRate and lands exactly on g once it is within reach, so it can't overshoot.
    // The side comes from the mirror flag and not from the shorter way: with the wrong flag the
    // body goes the long way round.
    void stepFacingTo(uint32_t g, bool with) {
        if (mtAngleDiff(p->facing, g) > p->turnRate) {
            if (with)
                turnWith(p->turnRate);
            else
                turnAgainst(p->turnRate);
        } else {
            p->facing = uint16_t(g);
        }
    }
    uint16_t headerSpeed(uint32_t m) const {
        const MotionHeader* h = sysMotionGetHeader(int(m));
        return h ? h->speedWord : 0;
    }
    // Reads the motion now in c, not M. Without a header it gives 0, which makes case 182 skip its
    // lead-in and choose at once.
    int headerLoopStart() const {
        const MotionHeader* h = sysMotionGetHeader(int(c->motionId));
        return h ? h->sectionStart : 0;
    }

    bool continuePlaying();  // true: choose
    void choose();
    void pickCycle(bool fromShortcut);
    void spinStart(bool preTurnToFace);
    void finishTurn();
};

// Row by row: the frame's work of the playing motion. Answers true when the
// next motion is to be chosen.
bool Run::continuePlaying() {
    // Two angle scales are mixed below: mtAngleDiff is compared with 16-bit angles such as 12288,
    // mtAngleDiffAbs with small numbers such as 32 or 40. A threshold can't be carried from one to
    // the other.
    switch (M) {
    case 3:
        stepFacingTo(p->turnGoal, true);
        move();
        // The course stays as it was through the first part of the spin and jumps to the goal once
        // the motion is past position 8000.
        if (pos() > 8000) p->moveDir = p->turnGoal;
        if (ended()) {
            sysMotionChainNextBlend(c);
            p->holdTimer = FrameStepTable[8];
        }
        return false;
    case 18:
        p->facing = uint16_t(mtAngleApproachScaled(runTo, p->facing, 640));
        p->moveDir = p->facing;
        // Too fast loses 3 percent a call, 4000 becoming 3880; otherwise speed builds toward S at
        // a rate that depends on tiredness.
        if (p->runSpeed > S)
            p->runSpeed = p->runSpeed * 97 / 100;
        else
            plApproachRunSpeed(person, S, int32_t(p->tiredness) + 32);
        // The motion is kept until frame 8, and after that for as long as the course lies within
        // 16 of runTo.
        if (c->frame < 8.0f || mtAngleDiffAbs(runTo, p->moveDir) < 16) {
            if (ended()) sysMotionChainNext(c);
            return false;
        }
        return true;
    case 19:
        p->subStep = 0;
        stepFacingTo(p->turnGoal, false);
        p->moveDir = uint16_t(mtAngleApproachScaled(p->faceGoal, p->moveDir, 256));
        p->runDir = p->moveDir;
        // The last frame doesn't move: the chained motion is already in place, and move() would
        // apply to that one instead.
        if (ended()) {
            sysMotionChainNextBlend(c);
            p->motionSpeed = p->runSpeed;
        } else {
            move();
        }
        return false;
    case 24:
        p->facing = uint16_t(mtAngleApproachScaled(runTo, p->facing, 640));
        p->moveDir = p->facing;
        // Passing the present position on lets cycle 692 take over in mid-stride instead of from
        // its beginning.
        if ((c->playCount >= 15 && p->runSpeed <= S) || ended()) sysMotionStartAtPos(c, 692, pos());
        if (p->runSpeed <= S)
            plApproachRunSpeed(person, S, int32_t(p->tiredness) - agility(p) / 10 + 28);
        else
            p->runSpeed = p->runSpeed * 96 / 100;
        return false;
    case 36:
        // The special-move step ahead of this one already turned and moved
        // the person on this motion this frame: a second call would step
        // its movement twice.
        return c->frame > 12.0f;
    case 39: case 42: case 51: case 52: case 554: case 692:
        // Hysteresis: pickCycle() turns sideways from 23 on, but while one of these cycles plays,
        // 23 to 26 count as 22. The sideways cycle thus needs 27, and a value hovering around 23
        // doesn't flip the motion every frame.
        if (a > 22 && a < 27) a = 22;
        return true;
    case 43: case 45: case 194: case 195: case 196: case 197:
        p->subStep = 0;
        // A run turn that starts here ends the frame's work. Otherwise the cycle is steered on,
        // and its nonzero answer asks for a new choice.
        if (mtAngleDiffAbs(runTo, p->moveDir) >= 32 && actStartRunTurn(person, runTo, faceTo, dist, S) == 1) return false;
        return actSteerRunCycle(person, runTo, S) != 0;
    case 49:
        p->facing = uint16_t(mtAngleApproachScaled(runTo, p->facing, 256));
        p->moveDir = p->facing;
        // Builds toward the person's own topSpeed, so the wanted speed S has no say while this
        // motion plays.
        plApproachRunSpeed(person, p->topSpeed, int32_t(p->paceRate) - agility(p) / 10 + 48);
        if (ended()) start(17, 0);
        return false;
    case 103:
        p->subStep = 0;
        p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, p->turnRate));
        if (mtAngleDiffAbs(p->moveDir, p->turnGoal) <= 32) {
            plApproachRunSpeed(person, S, int32_t(p->tiredness) + 16);
        } else {
            // More than 32 off the goal, the person brakes first. The course flips to the goal
            // once speed is down to 512, so little speed is carried into the new direction.
            plDecelerate(person, 1024);
            if (p->runSpeed <= 512) p->moveDir = p->turnGoal;
        }
        p->moveDir = uint16_t(mtAngleApproachScaled(p->turnGoal, p->moveDir, 1024));
        p->runDir = p->moveDir;
        // The goal was fixed when the turn began. If runTo has moved 40 or more away from it, the
        // turn is dropped for the sideways cycle, entered at frame 20.
        if (int(c->frame) >= 3 && mtAngleDiffAbs(p->turnGoal, runTo) >= 40) {
            start(182, 20);
            blend(4);
        } else if (ended()) {
            sysMotionChainNextBlend(c);
        }
        return false;
    case 104: {
        p->subStep = 0;
        stepFacingTo(p->turnGoal, true);
        // Holds the speed between 2560 and T(4352): without tiredness, S 2000 gives 2560 and S
        // 6000 gives 4352.
        p->motionSpeed = max32(mtMinInt(S, T(4352)), 2560);
        move();
        p->moveDir = p->runDir = p->turnGoal;
        if (ended()) {
            p->holdTimer = FrameStepTable[8];
            sysMotionStartAtPos(c, S < T(4864) ? 199 : 182, 5625);
            return false;
        }
        const uint32_t x = mtAngleDiffAbs(p->turnGoal, runTo);
        // Small changes of direction are taken into the running turn. Below 16 either side will
        // do; from 16 to 31 the new direction must lie on the side the mirror flag is turning to.
        // Anything else blends out and chooses again.
        if (x < 16 || (x < 32 && mtAngleAhead(runTo, p->turnGoal) == (c->mirror != 0))) {
            p->turnGoal = uint16_t(runTo);
            return false;
        }
        blend(4);
        return true;
    }
    case 105: {
        stepFacingTo(p->turnGoal, true);
        p->moveDir = uint16_t(mtAngleApproachScaled(p->turnGoal, p->moveDir, 8192));
        p->runDir = p->moveDir;
        const int32_t s = mtMinInt(S, T(4352));
        plApproachRunSpeed(person, s, int32_t(p->tiredness) + (c->frame > 6.0f ? 32 : 16));
        if (ended()) {
            start(191, 44);
            p->holdTimer = FrameStepTable[4];
            plChooseRunGait(person, 182, faceTo, s, c->mirror);
        }
        return false;
    }
    case 106:
    case 109: {
        p->subStep = 0;
        if (ended()) {
            sysMotionChainNext(c);
            // The motion just chained is tested through c->motionId, since M still says 106 or
            // 109. Where the chain leads to 704, cycle 692 takes its place at the same position.
            if (c->motionId == 704) sysMotionStartAtPos(c, 692, pos());
            p->subStep = kInCycle;
            return false;
        }
        const uint32_t t = mtAngleDiff(p->facing, runTo);
        // Over 12288, or 67.5 degrees, is too much for these starts. From 5120 to there, a playing
        // 106 changes into 109 at the same position, with the mirror flag set for the new side.
        if (t > 12288) return true;
        p->turnGoal = uint16_t(runTo);
        if (t >= 5120 && M == 106) {
            const uint8_t mirror = mtAngleAhead(p->facing, runTo) ? 1 : 0;
            sysMotionStartAtPos(c, 109, pos());
            c->mirror = mirror;
        }
        actSetTurnRate(person, runTo);
        // A fifth faster than the normal rate, capped at 3072: 2000 becomes 2400, while 2800 would
        // be 3360 and is cut to 3072.
        p->turnRate = uint16_t(mtMinInt(int32_t(p->turnRate) * 12 / 10, 3072));
        p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, p->turnRate));
        p->runDir = p->moveDir;
        p->motionSpeed = S;
        move();
        p->moveDir = p->turnGoal;
        return false;
    }
    case 107:
        p->subStep = 0;
        p->motionSpeed = S;
        stepFacingTo(p->turnGoal, true);
        move();
        p->moveDir = p->runDir = p->turnGoal;
        if (ended()) {
            sysMotionStartAtPos(c, S < T(4864) ? 199 : 692, 0);
            blend(4);
            return false;
        }
        // A running holdTimer protects the turn from being chosen anew, however far runTo has
        // moved.
        if (p->holdTimer || mtAngleDiffAbs(p->turnGoal, runTo) < 40) return false;
        blend(6);
        return true;
    case 108: {
        p->subStep = 0;
        // Measured before the facing is stepped, so the test below sees the angle that was left at
        // the start of this frame.
        const uint32_t g = mtAngleDiff(p->facing, p->turnGoal);
        stepFacingTo(p->turnGoal, true);
        move();
        if (mtAngleDiffAbs(p->turnGoal, runTo) < 48) {
            // Leaves for the cycle at frame 24 at the latest, or from frame 20 if at most 4096 was
            // left to turn. At frame 21, 5000 left plays on and 3000 left goes to 692.
            if (c->frame < 24.0f && (g > 4096 || c->frame < 20.0f)) return false;
            sysMotionStartAtPos(c, 692, 0);
            blend(8);
            return false;
        }
        blend(4);
        return true;
    }
    case 110:
        p->subStep = 0;
        if (mtAngleDiff(p->facing, p->turnGoal) > p->turnRate) {
            // The first four frames turn to the side set by the mirror flag; later ones approach
            // the goal directly.
            if (c->frame < 4.0f)
                turnAgainst(p->turnRate);
            else
                p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, p->turnRate));
        } else {
            p->facing = p->turnGoal;
        }
        move();
        p->moveDir = p->runDir = p->turnGoal;
        if (mtAngleDiffAbs(p->turnGoal, runTo) < 40) {
            p->turnGoal = uint16_t(runTo);
            // The goal follows small changes to the end, but the turn rate is worked out anew only
            // before frame 10.
            if (c->frame < 10.0f) actSetTurnRate(person, runTo);
            if (ended()) sysMotionChainNext(c);
        } else {
            sysMotionStartAtPos(c, 692, 555);
            blend(4);
        }
        return false;
    case 182:
        if (c->frame < float(headerLoopStart())) {
            p->facing = uint16_t(mtAngleApproachScaled(p->turnGoal, p->facing, 4096));
            p->moveDir = p->turnGoal;
            plApproachRunSpeed(person, T(4864), int32_t(p->tiredness) + 16);
            // An extra push of 128 per call on top of the normal approach, during frames 2 to 5 of
            // the lead-in.
            if (c->frame >= 2.0f && c->frame < 6.0f) p->runSpeed += 128;
            p->runDir = p->moveDir;
            return false;
        }
        // The other half of the hysteresis in the straight cycles: 18 to 22 count as 23, so the
        // sideways run is left only when the angle falls below 18.
        if (a >= 18 && a <= 22) a = 23;
        return true;
    case 183:
        p->subStep = 0;
        stepFacingTo(p->faceGoal, false);
        // Written back to S itself, so that if this motion is left early, choose() also works with
        // the raised speed.
        S = max32(S, T(4352));
        p->motionSpeed = S;
        p->moveDir = uint16_t(mtAngleApproachScaled(runTo, p->moveDir, 1024));
        move();
        if (c->frame >= 12.0f && mtAngleDiffAbs(runTo, p->moveDir) >= 40) return true;
        if (ended()) {
            sysMotionChainNextBlend(c);
            p->specialMove = 0;
        }
        return false;
    case 187:
        p->subStep = 0;
        if (c->frame < 10.0f)
            turnAgainst(p->turnRate);
        else
            p->facing = uint16_t(mtAngleApproachScaled(p->faceGoal, p->facing, p->turnRate));
        move();
        // From the tenth play count on, a course 32 or more off runTo cuts the motion short. That
        // exit leaves moveDir and specialMove as they are; only the full ending sets them.
        if (c->playCount >= 10 && mtAngleDiffAbs(p->moveDir, runTo) >= 32) {
            sysMotionChainNext(c);
        } else if (ended()) {
            sysMotionChainNextBlend(c);
            p->moveDir = p->runDir = p->turnGoal;
            p->specialMove = 0;
        }
        return false;
    case 188:
        p->subStep = 0;
        if (c->frame < 20.0f) stepFacingTo(p->faceGoal, false);
        if (!ended()) {
            move();
            return false;
        }
        sysMotionChainNext(c);
        // Chooses in the same frame, with M still at 188, so the choice goes by the motion that
        // ended and not by the one chained.
        return true;
    case 193:
        p->subStep = 0;
        stepFacingTo(p->turnGoal, false);
        // Aims a quarter above the wanted speed, then caps the result: S 4800 aims at 6000, but
        // without tiredness motionSpeed stops at 5888.
        plApproachMotionSpeed(person, S * 20 / 16, int32_t(p->tiredness) + 12);
        p->motionSpeed = mtMinInt(p->motionSpeed, T(5888));
        p->moveDir = p->runDir = uint16_t(mtAngleApproachScaled(p->faceGoal, p->moveDir, 1024));
        if (ended()) {
            sysMotionStartAtPos(c, 287, 400);
            p->motionSpeed = p->runSpeed;
            blend(4);
        } else {
            move();
        }
        return false;
    case 282:
        p->runDir = p->moveDir;
        if (ended()) {
            sysMotionChainNextBlend(c);
        } else {
            move();
            if (c->frame >= 6.0f) p->moveDir = uint16_t(mtAngleApproachScaled(runTo, p->moveDir, 1024));
        }
        return false;
    case 367:
        p->subStep = 0;
        p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, p->turnRate));
        p->motionSpeed = max32(mtMinInt(S, T(4352)), 2560);
        move();
        p->moveDir = p->runDir = p->turnGoal;
        // Unlike 104, this turn doesn't check runTo on the way: it plays to its end and leaves any
        // new direction to the motion that follows.
        if (ended()) {
            p->holdTimer = FrameStepTable[8];
            sysMotionChainNext(c);
            if (S < T(4864)) sysMotionStartAtPos(c, 199, pos());
            blend(4);
        }
        return false;
    case 700:
        p->runDir = p->moveDir;
        move();
        if (ended() || mtAngleDiffAbs(p->turnGoal, runTo) >= 64) {
            sysMotionChainNext(c);
            blend(4);
        }
        return false;
    case 763:
        blend(8);
        return true;
    default:
        return true;
    }
}

// The spin start of a slow large turn (motion 3 from frame 4).
void Run::spinStart(bool preTurnToFace) {
    start(3, 4);
    blend(6);
    if (!preTurnToFace) {
        mirrorToward(runTo);
    } else {
        // The mirror flag comes first because turnWith() reads it. The jump of 4608, about 25
        // degrees, brings the body past the near-opposite position on the side of faceTo.
        mirrorToward(faceTo);
        turnWith(4608);
    }
    actSetTurnRate(person, runTo);
    p->motionSpeed = 2048;
    p->turnGoal = uint16_t(runTo);
    p->runDir = p->moveDir;
    turnWith(p->turnRate);
}

// Up to 22 between run and face the person runs straight on, and a playing 554 is kept. Beyond
// that the sideways cycle is used, or 198 under a high ball, but that one only from the shortcut.
// The mirror flag is set before plChooseRunGait because it is passed on to it.
void Run::pickCycle(bool fromShortcut) {
    uint32_t cycle = 0;
    if (a < 23) {
        cycle = M == 554 ? 554 : 692;
    } else {
        c->mirror = mtAngleAhead(runTo, faceTo) ? 1 : 0;
        cycle = fromShortcut && plHighBallNear(person, p->angleToBall) ? 198 : 182;
    }
    p->runDir = p->moveDir;
    plChooseRunGait(person, cycle, faceTo, S, c->mirror);
    plSteerRun(person, runTo, S);
}

// Common ending of the turn starts in choose(). It must follow start(), since a person already
// moving toward runTo at 1024 or more enters the new motion at frame 6. Below 1024 the course
// snaps to runTo; above it the old course stays, and the turn motion brings it round.
void Run::finishTurn() {
    blend(4);
    if (mtAngleDiffAbs(p->moveDir, runTo) <= 48 && p->runSpeed >= 1024) {
        p->facing = uint16_t(mtAngleApproachScaled(p->facing, runTo, 20480));
        c->frame = 6.0f;
    }
    p->turnGoal = uint16_t(runTo);
    p->turnRate = uint16_t(plTurnRateToDir(person, runTo));
    p->runDir = uint16_t(runTo);
    if (p->runSpeed < 1024) p->moveDir = uint16_t(runTo);
}

// The tests run from special to general and the first match wins, so their order matters: later
// steps rely on what earlier ones have taken out. A slow person with a turn of 24576 or more, for
// example, doesn't get past step 4.
void Run::choose() {
    const uint32_t t = mtAngleDiff(runTo, p->facing);
    const uint32_t fm = mtAngleDiffAbs(p->facing, p->moveDir);
    // 1. The stride-cycle shortcut.
    if (p->subStep == 16 || p->subStep == 17) {
        // The shortcut holds for turns under 5120, about 28 degrees, at more than 1024 and with
        // body and course nearly in line. If it fails, subStep is cleared and the full choice
        // follows.
        if (t < 5120 && p->runSpeed > 1024 && fm < 32) {
            if (taiIsSharpTurn(person, t, runTo) == 1)
                actStartTurnOrCycle(person, runTo, faceTo, dist, S);
            else
                pickCycle(true);
            return;
        }
        p->subStep = 0;
    }
    // 2. A curved turn at speed.
    if (taiIsSharpTurn(person, t, runTo) == 1 && fm <= 32 && p->runSpeed > 3072) {
        actStartTurnOrCycle(person, runTo, faceTo, dist, S);
        return;
    }
    // 3. A spin turn of the team AI.
    if (taiTryTurnStart(person, faceTo, runTo, kSpinTurnSpeed) == 1) return;
    // 4. A large turn while slow.
    if (t >= 24576 && p->runSpeed <= 1024) {
        // A person still drifting toward runTo keeps that movement and spins round on it; the
        // others stop and turn from a stand below.
        if (p->runSpeed >= 512 && mtAngleDiffAbs(p->moveDir, runTo) <= 64) {
            spinStart(mtAngleDiffAbs(p->facing, runTo) >= 112);
            return;
        }
        // Near the exact opposite, both ways round are about equally long and a tiny change would
        // switch the side, so faceTo decides there. Motions 332 and 341 keep the side they have.
        if (mtAngleDiffAbs(runTo, p->facing) < 112)
            mirrorToward(runTo);
        else if (M != 332 && M != 341)
            c->mirror = mtAngleAhead(runTo, faceTo) ? 1 : 0;
        // 108 serves short runs, under 288, when the ball is slow or near or little speed is
        // wanted. All other cases turn with 107.
        if (dist < 288 && (mtBall->speed < 8192 || p->ballDist <= 256 || S < 2048))
            start(108, 4);
        else
            start(107, 0);
        turnWith(p->turnRate);
        p->turnRate = uint16_t(plTurnRateToDir(person, runTo));
        p->runSpeed = 0;
        p->turnGoal = uint16_t(runTo);
        blend(6);
        return;
    }
    // 5.
    const bool straight = mtAngleDiffAbs(p->moveDir, runTo) <= 48 && p->runSpeed >= 1024;
    // 6. A small turn, a settled fast run or a slow crooked run.
    if (t < 5120 || (fm <= 32 && p->runSpeed >= T(4352)) || (p->runSpeed < 1024 && fm > 16)) {
        // Separates persons who still need a start motion from those who can go straight into a
        // cycle. At 5000 the cycle is picked; at 2000 with the course 20 off, a start is played.
        if (p->runSpeed <= 1024 || (p->runSpeed < 4096 && mtAngleDiffAbs(p->moveDir, runTo) > 15)) {
            if (a < 23 && t <= 5632) {
                uint32_t m = 106;
                // Since a is below 23 here, the other branch is for exactly 22, the value the
                // straight cycles hold on to.
                if (a < 22) {
                    start(106, 0);
                    sysMotionSetSpeedPct(c, mtRandomSpread(8));
                } else {
                    c->mirror = mtAngleAhead(runTo, faceTo) ? 1 : 0;
                    m = 182;
                    start(182, 0);
                }
                // The course is set to runTo below. Slow movement pointing away from it is dropped
                // first, or its speed would be carried over into the opposite direction.
                if (p->runSpeed <= 1024 && mtAngleDiffAbs(runTo, p->moveDir) > 95) p->runSpeed = 0;
                if (p->runSpeed > 1024) c->frame = 6.0f;
                p->motionSpeed = headerSpeed(m);
                blend(4);
                p->turnGoal = p->runDir = uint16_t(runTo);
                p->facing = uint16_t(mtAngleApproachScaled(runTo, p->facing, 4096));
                actSetTurnRate(person, runTo);
                p->moveDir = uint16_t(runTo);
                return;
            }
            taiApplyTurnJump(person);
            mirrorToward(runTo);
            // With tiredness 20 the limit is 3088: above it the start is 104, up to it 105.
            start(S > T(3328) ? 104 : 105, 0);
            blend(6);
            p->facing = uint16_t(mtAngleApproachScaled(runTo, p->facing, 4096));
            p->turnRate = uint16_t(plTurnRateToDir(person, runTo));
            p->moveDir = p->turnGoal = uint16_t(runTo);
            return;
        }
        p->subStep = kInCycle;
        pickCycle(false);
        return;
    }
    // 7. A real turn at speed.
    if (t < 28672)
        mirrorToward(runTo);
    else if (M == 1)
        c->mirror ^= 1;
    else
        c->mirror = mtAngleAhead(runTo, faceTo) ? 1 : 0;
    // Sets its own goal and turn rate, so callers return without finishTurn(), which would
    // overwrite the rate and might skip frames.
    auto motion367 = [&]() {
        start(367, 0);
        blend(6);
        p->runDir = p->turnGoal = uint16_t(runTo);
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
    };
    const bool groupA = mtMotionIn(M, MOTIONS_TURN_GROUP_A);
    if (groupA && t >= 24576) {
        spinStart(false);
        return;
    }
    // After these motions the turn is sorted by size: up to 8192 (45 degrees) 109 or 103, up to
    // 21248 (about 117 degrees) 367 or 105, and 107 beyond.
    if (mtMotionIn(M, {276, 284, 286, 287, 297, 300, 421, 978})) {
        if (t <= 21248) {
            if (t <= 8192) {
                if (a < 22) {
                    // 109 uses the mirror flag the other way round from 107, as the change from
                    // 106 to 109 in continuePlaying() also shows, so the side chosen above is
                    // flipped.
                    c->mirror ^= 1;
                    start(109, 0);
                } else {
                    start(103, 0);
                }
            } else {
                mirrorToward(runTo);
                if (S > T(3328)) {
                    motion367();
                    return;
                }
                start(105, 0);
            }
        } else {
            start(107, 0);
            mirrorToward(runTo);
        }
        p->runDir = uint16_t(runTo);
        finishTurn();
        return;
    }
    if (t <= 12288) {
        if (a < 22) {
            c->mirror ^= 1;
            start(109, 0);
        } else {
            c->mirror = mtAngleAhead(faceTo, runTo) ? 1 : 0;
            start(103, 0);
        }
    } else if (fm > 95 && mtAngleDiffAbs(p->moveDir, runTo) <= 96 && p->runSpeed >= 512) {
        spinStart(t >= 28672);
        return;
    } else if (a < 22) {
        c->mirror = mtAngleAhead(p->facing, runTo) ? 1 : 0;
        // The flag is set in the sense that 110 needs; 108 and 107 read it the other way and flip
        // it back.
        if (dist < 384 && t > 28416) {
            c->mirror ^= 1;
            start(108, 4);
        } else if (t <= 21248) {
            start(110, 0);
        } else {
            c->mirror ^= 1;
            start(107, 0);
        }
    } else {
        mirrorToward(runTo);
        if (t <= 21248) {
            if (straight) {
                motion367();
                return;
            }
            start(S > T(3328) ? 104 : 105, 0);
        } else {
            start(107, 0);
        }
    }
    finishTurn();
}

}  // namespace

// The special move goes first and normally takes the whole frame. Motions 26 and 27 from position
// 7001 on are let through, so the run can take over their last part. Nothing happens for a person
// without a motion.
void plRunMotionStep(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    runTo &= 0xFFFFu;
    faceTo &= 0xFFFFu;
    if (plSpecialMoveStep(person, runTo, dist) &&
        !((c->motionId == 26 || c->motionId == 27) && sysMotionGetPos(c) >= 7001))
        return;
    // Filled by position, so the order must match the fields of Run. The motion id is read after
    // the special move step, which may have changed it, and the wanted speed is capped at the
    // person's top speed.
    Run r{person, p, c, runTo, faceTo, mtMinInt(speed, plTopSpeed(p)), dist, mtAngleDiffAbs(faceTo, runTo), c->motionId};
    if (r.continuePlaying()) r.choose();
}

// The limits are looser while 198 already plays, so the motion doesn't flicker at the edge:
// distance 320 instead of 288 (both squared here), height -192 instead of -224, angle 24 instead
// of 40. A squared distance of 90000 at height -200 and angle 30 keeps 198 but doesn't start it.
int plHighBallNear(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float h = mtBall->predY[0];
    const uint32_t off = mtAngleDiffAbs(mtBall->dir, dir);
    if (p->motion && p->motion->motionId == 198) return p->distSqToBall <= 102400u && h <= -192.0f && off >= 24;
    return p->distSqToBall <= 82944u && h <= -224.0f && off >= 40;
}
