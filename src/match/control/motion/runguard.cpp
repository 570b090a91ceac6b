// The guarded run: moving toward one direction while the body looks toward
// another, by the forward, diagonal, sideways, back-diagonal and backward
// run motions; plain forward runs go to the run motion step.
#include <initializer_list>
#include "match/core/motiongroups.h"

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/stopping.h"
#include "match/control/control.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/openplay.h"
#include "match/setpiece/setpiece.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "match/teamai/turns.h"
#include "runtime/motion.h"

namespace {

// RUN_STEP still has to be played by the caller, whereas DONE means the classifier has already
// used up the frame, so moving again would apply a second step.
enum Class { FORWARD, DIAGONAL, SIDEWAYS, BACKWARD, RUN_STEP, DONE };

constexpr int32_t kKeeperShuffleSpeed = 4096;
bool in(uint32_t t, uint32_t lo, uint32_t hi) { return t >= lo && t <= hi; }

// Limits are inclusive: 32 is still FORWARD, 33 DIAGONAL and 81 BACKWARD. BACKWARD covers both
// back-diagonal and straight back; backward() splits them at 112.
Class generic(uint32_t turn) {
    if (turn <= 32) return FORWARD;
    if (turn <= 48) return DIAGONAL;
    if (turn <= 80) return SIDEWAYS;
    return BACKWARD;
}

// The forward band is half as wide as in generic(): a turn of 20 is DIAGONAL here and FORWARD
// there.
Class genericPosition(uint32_t turn) {
    if (turn <= 16) return FORWARD;
    if (turn <= 48) return DIAGONAL;
    if (turn <= 80) return SIDEWAYS;
    return BACKWARD;
}

// Working state of one frame, built by guardedStep. A is the run direction and F the look, both
// masked to 16 bits; S is the wanted speed already capped at top, and D the distance. A classifier
// may lower D, and the step that follows then chooses its motion by the lowered value.
struct Guarded {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t A, F;
    int32_t S, D;
    int32_t top;
    bool position;  // the position step's thresholds and table

    // Lowers a speed limit by 12 for each point of tiredness: T(4352) is 3752 at tiredness 50.
    int32_t T(int32_t x) const { return x - 12 * int32_t(p->tiredness); }
    void runStep() { plRunMotionStep(person, A, F, S, D); }
    void move() { actApplyMotionMovement(person); }
    void start(uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame & 255)); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    bool runTurn() { return taiStartDribbleTurn(person, F, A, D) == 1; }
    int loopStart() const {
        const MotionHeader* h = sysMotionGetHeader(int(c->motionId));
        return h ? h->sectionStart * 2 : 0;
    }
    // A new run motion entered at its loop start when already running along A.
    void enter(uint32_t choice, int frame, int blendFrames, bool slowTakesA) {
        // Has to be read before start() replaces the motion id: in the position step a slow person
        // takes over A at once if the motion being left is a cycle.
        if (position && slowTakesA) slowTakesA = sysMotionIsCycle(c->motionId) != 0;
        plPreTurnForMotion(person, 276, F);
        start(choice, frame);
        blend(blendFrames);
        if (slowTakesA && p->runSpeed < 1024) p->moveDir = uint16_t(A);
        // Someone already running along A skips the starting strides; at 2048 or less the motion
        // plays from the frame passed in.
        if (p->runSpeed > 2048 && mtAngleDiffAbs(p->moveDir, A) < 49) c->frame = float(loopStart());
    }
    // The speed is compared after slowing. Once it is under the limit the direction snaps to A, so
    // the next frame passes the caller's direction test and can speed up again.
    void brake(int32_t below) {
        plDecelerate(person, 512);
        if (p->runSpeed < below) p->moveDir = uint16_t(A);
    }
    Class classify(uint32_t turn, uint32_t& t);
    Class classifyPosition(uint32_t turn, uint32_t& t);
    void positionForward();
    void forward(uint32_t t);
    void diagonal();
    void sideways();
    void backward(uint32_t t);
};

// Besides the class it may replace t, which forward() and backward() read for their own splits.
// The cases for single motions mostly widen the band of the motion being played, so a turn
// wavering around a limit doesn't switch motions every frame.
Class Guarded::classify(uint32_t turn, uint32_t& t) {
    const uint32_t m = c->motionId;
    t = turn;
    if (mtMotionIn(m, {693, 193, 282, 19, 108, 109})) return RUN_STEP;
    switch (m) {
    case 700:
        if (mtAngleDiffAbs(A, p->turnGoal) <= 32) return RUN_STEP;
        break;
    case 183:
    case 187:
        runStep();
        // The run step may have ended the turn-around in motion 2; that is exchanged for motion 1
        // with a fresh mirror. The movement is already done, hence DONE.
        if (c->motionId == 2) {
            c->mirror = ((F - A) & 0xFFFFu) < 32769u ? 1 : 0;
            start(1, 16);
        }
        return DONE;
    case 188:
        // The stop holds the person until it reports idle or its motion is finished; then some
        // speed is taken off and the turn is classed as usual.
        if (!actStopToIdle(person, 0) && !taiIsMotionFinished(person)) return DONE;
        plDecelerate(person, 1024);
        break;
    case 3:
        if (mtAngleDiffAbs(p->turnGoal, F) <= 40) return RUN_STEP;
        if (mtAngleDiffAbs(p->turnGoal, A) > 48) break;
        return RUN_STEP;
    case 24:
    case 36:
        if (c->frame <= 12.0f) return RUN_STEP;
        break;
    case 107:
        if (mtAngleDiffAbs(p->facing, F) <= 32) break;
        return RUN_STEP;
    case 1:
        if (turn >= 88) {
            // Any t up to 112 selects the back-diagonal half of backward(), so from motion 1 even
            // a turn of 120 goes there first instead of to straight back.
            t = 97;
            return BACKWARD;
        }
        break;
    case 422:
        if (D < 208) D = 128;
        if (turn > 48) break;
        return turn <= 32 ? FORWARD : DIAGONAL;
    case 554:
    case 692:
    case 182:
    case 198:
        if (in(turn, 22, 30)) {
            t = 22;
            return FORWARD;
        }
        break;
    case 420:
    case 421:
    case 276:
    case 287:
    case 978:
        // The sideways cycles keep 4 units beyond each side of their band: 46 would be DIAGONAL
        // and 82 BACKWARD from another motion.
        if (in(turn, 44, 48) || in(turn, 80, 84)) return SIDEWAYS;
        break;
    case 283:
    case 296:
        if (turn >= 108) {
            t = 113;
            return BACKWARD;
        }
        break;
    case 284:
    case 297:
        // Back-diagonal is held on both sides: a turn of 78 stays out of SIDEWAYS, and 114 becomes
        // 111, which stays below the straight-back split at 112.
        if (in(turn, 76, 80)) {
            t = 81;
            return BACKWARD;
        }
        if (in(turn, 112, 116)) {
            t = 111;
            return BACKWARD;
        }
        break;
    case 285:
        if (turn <= 36) {
            // 31 is above the 20 that forward() asks for, so the dribble turn is tried even when
            // the real turn is small.
            t = 31;
            return FORWARD;
        }
        break;
    case 286:
        if (in(turn, 28, 32)) {
            // 17 is below the 20 that forward() asks for, so the dribble turn is not tried on this
            // change from 286.
            t = 17;
            return FORWARD;
        }
        if (in(turn, 48, 52)) return DIAGONAL;
        break;
    case 300:
    case 301:
        if (in(turn, 12, 16)) {
            t = 17;
            return FORWARD;
        }
        if (in(turn, 48, 52)) return DIAGONAL;
        break;
    default:
        break;
    }
    return generic(turn);
}

// Same scheme as classify(), with its own bands. Here t matters to backward(), as the other
// position steps don't take it.
Class Guarded::classifyPosition(uint32_t turn, uint32_t& t) {
    const uint32_t m = c->motionId;
    t = turn;
    if (mtMotionIn(m, {19, 24, 103, 104, 109, 110, 193})) return RUN_STEP;
    switch (m) {
    case 3:
        if (mtAngleDiffAbs(p->turnGoal, F) <= 40) return RUN_STEP;
        break;
    case 700:
        if (mtAngleDiffAbs(A, p->turnGoal) <= 32) return RUN_STEP;
        break;
    case 183:
    case 187:
    case 188:
        // These motions are handed over whole, so when 188 has finished its stop the turn is
        // judged by the wider forward band of generic().
        return classify(turn, t);
    case 1:
        if (turn >= 88) {
            t = 97;
            return BACKWARD;
        }
        break;
    case 182:
    case 198:
    case 554:
    case 692:
        if (in(turn, 22, 30)) return DIAGONAL;
        break;
    case 422:
        // Keeps 422 from flipping to 299: a distance of 190 becomes 128 and fails the 160 asked
        // for in positionForward(), so 299 is taken from 208 on.
        if (D < 208) D = 128;
        if (in(turn, 33, 48)) return DIAGONAL;
        break;
    case 276:
        if (in(turn, 32, 104)) return DIAGONAL;
        break;
    case 296:
        if (turn >= 108) {
            t = 113;
            return BACKWARD;
        }
        break;
    case 297:
        if (in(turn, 76, 80)) {
            t = 81;
            return BACKWARD;
        }
        if (in(turn, 112, 116)) {
            t = 111;
            return BACKWARD;
        }
        break;
    case 299:
        if (turn < 21) return FORWARD;
        break;
    case 300:
    case 301:
        if (in(turn, 12, 16) || in(turn, 48, 52)) return DIAGONAL;
        break;
    case 420:
    case 421:
    case 978:
        if (in(turn, 44, 48)) {
            t = 49;
            return SIDEWAYS;
        }
        if (in(turn, 80, 84)) {
            t = 79;
            return SIDEWAYS;
        }
        break;
    default:
        break;
    }
    return genericPosition(turn);
}

void Guarded::positionForward() {
    const uint32_t d = mtAngleDiffAbs(p->facing, F);
    // The slow stepping motions need the body near the look: within 48 below speed 1024, within 72
    // above it. Otherwise the run step brings the body round.
    if (!(taiIsOutOfReach(person) == 0 && (p->runSpeed >= 1024 || d < 48) && d < 72)) return runStep();
    // A keeper coming out shuffles along his own facing instead of A, at 4096 at most; the motion
    // is looped by hand when it ends.
    if (p->formationPos == 0 && p->actionState == GK_157_COME_OUT && p->kickMode == 3) {
        if (c->motionId != 643) {
            start(643, 0);
            blend(4);
        } else if (sysMotionEnded(c)) {
            c->frame = float(loopStart());
        }
        p->moveDir = p->facing;
        plApproachRunSpeed(person, mtMinInt(S, kKeeperShuffleSpeed), int32_t(p->tiredness) + 12);
        p->runDir = p->moveDir;
        return;
    }
    const uint32_t choice = (D >= 160 && S >= 2048) ? 299 : 422;
    if (c->motionId != choice) {
        c->mirror = ((A - F) & 0xFFFFu) < 32769u ? 1 : 0;
        start(choice, 0);
        blend(6);
        if (p->runSpeed > 2048) c->frame = 12.0f;
    } else {
        sysMotionKeepInLoop(c);
    }
    p->facing = uint16_t(mtAngleApproachScaled(F, p->facing, 2048));
    if (mtAngleDiffAbs(p->moveDir, A) < 81) {
        p->motionSpeed = mtMinInt(S, top);
        move();
        p->moveDir = uint16_t(A);
    } else {
        brake(1024);
    }
}

void Guarded::forward(uint32_t t) {
    if (p->runSpeed > top) return runStep();
    if (t >= 20 && runTurn()) return;
    if (p->runSpeed < 1024 && mtAngleDiffAbs(p->facing, F) >= 48) return runStep();
    // Motion 24 takes over at the present speed. Both classifiers then send it to the run step,
    // classify() for as long as its frame is at most 12.
    if (taiIsOutOfReach(person) == 1) {
        start(24, 0);
        p->motionSpeed = p->runSpeed;
        blend(4);
        return;
    }
    if (taiTryQuickTurn(person, A, F) == 1) return;
    if (c->motionId != 285) {
        // With the body already near the look, the side comes from where A lies relative to F;
        // otherwise from the way the body has to turn to reach F.
        if (mtAngleDiffAbs(F, p->facing) < 32)
            c->mirror = ((A - F) & 0xFFFFu) < 32769u ? 1 : 0;
        else
            c->mirror = ((F - p->facing) & 0xFFFFu) < 32769u ? 1 : 0;
        if (c->motionId == 0) p->moveDir = uint16_t(A);
        start(285, 0);
        blend(6);
        if (p->runSpeed >= 768) c->frame = 12.0f;
    } else {
        sysMotionKeepInLoop(c);
    }
    // In this motion the body follows the run direction A, not the look F.
    p->facing = uint16_t(mtAngleApproachScaled(A, p->facing, 2048));
    if (mtAngleDiffAbs(p->moveDir, A) > 80) {
        brake(1024);
    } else {
        p->motionSpeed = mtMinInt(S, top);
        move();
        p->moveDir = uint16_t(mtAngleApproachScaled(A, p->moveDir, 8192));
        // While the movement is still short of A after this frame's step, the speed left in the
        // record is held to the tired limit.
        if (p->moveDir != A) p->motionSpeed = mtMinInt(S, T(4352));
    }
    p->runDir = p->moveDir;
}

void Guarded::diagonal() {
    if (runTurn()) return;
    const uint32_t m = c->motionId;
    uint32_t choice;
    if (position) {
        // Each motion has its own limits for leaving it. With no tiredness and D 700, a person in
        // 300 stays there at S 4800 and changes to 286 at S 5000.
        if (m == 286)
            choice = (S >= 2048 && D >= 128) ? 286 : 301;
        else if (m == 300)
            choice = (S < 2048 || D < 128) ? 301 : D < 641 ? 300 : S > T(4864) ? 286 : 300;
        else if (m == 301)
            choice = (S < 2561 || D < 257) ? 301 : D < 513 ? 300 : S > T(4352) ? 286 : 300;
        else
            choice = (S <= T(4352) || D < 225) ? 301 : D < 513 ? 300 : 286;
    } else if (m == 286) {
        // Two sets of limits stop flicker: with S 2300 and D 200 a person in 286 stays in 286 and
        // one in 301 stays in 301.
        choice = (S < 2048 || D < 128) ? 301 : 286;
    } else if (m == 301) {
        choice = (S > 2560 && D > 256) ? 286 : 301;
    } else {
        choice = (S > T(4352) && D > 224) ? 286 : 301;
    }
    const uint8_t mirror = ((A - F) & 0xFFFFu) < 32769u ? 1 : 0;
    if (choice != m) {
        c->mirror = mirror;
        start(choice, 0);
        blend(6);
        if (position) {
            if (p->runSpeed > 2048 && mtAngleDiffAbs(p->moveDir, A) < 49) c->frame = float(loopStart());
        } else if (p->runSpeed > 2048) {
            c->frame = 14.0f;
        }
    } else {
        sysMotionKeepInLoop(c);
        // When the side changes in mid-cycle the motion is mirrored and blended without a restart,
        // so the stride goes on from its frame.
        if (c->mirror != mirror) {
            c->mirror = mirror;
            blend(6);
        }
    }
    p->facing = uint16_t(mtAngleApproachScaled(F, p->facing, 2048));
    if (mtAngleDiffAbs(p->moveDir, A) < 81) {
        // 300 and 301 have their own speed ceilings, below what S may ask for.
        const int32_t cap = c->motionId == 300 ? 5376 : c->motionId == 301 ? 3072 : top;
        p->motionSpeed = mtMinInt(S, cap);
        move();
        p->moveDir = uint16_t(A);
    } else {
        brake(1024);
    }
    // runDir takes A even while the person is still braking and moveDir lags behind.
    p->runDir = uint16_t(A);
}

void Guarded::sideways() {
    const uint32_t m = c->motionId;
    uint32_t choice;
    if (position) {
        // Bars a keeper in this set piece state from entering 978; one already in 978 is not
        // affected, as that branch doesn't read the flag.
        const bool q = p->formationPos == 0 && mtBall->touchKind == 4 && mtPerson(SetPieceKicker)->setPieceStyle == 8;
        if (m == 420)
            choice = (S > T(4352) && D > 256) ? 421 : 420;
        else if (m == 421)
            choice = (D > 384 && S > T(4096) && !q) ? 978 : (D <= 224 && S <= T(3328)) ? 420 : 421;
        else if (m == 978)
            choice = (D <= 256 && S <= (320 - int32_t(p->tiredness)) * 12) ? 421 : 978;
        else if (D < 129 || (p->runSpeed <= T(4352) && S <= T(3328) && D < 225))
            choice = 420;
        else
            choice = (D < 513 || q) ? 421 : 978;
        if (p->runSpeed < 1024) p->moveDir = uint16_t(A);
    } else if (m == 420)
        choice = (S > T(3328) && D > 192) ? 287 : 420;
    else if (mtMotionIn(m, {421, 276, 287}))
        choice = D > 128 ? 287 : (S <= T(2816) ? 420 : 287);
    else if (m == 978)
        choice = 287;
    else
        choice = S > T(2816) ? 287 : (D <= 224 ? 420 : 287);
    if (runTurn()) return;
    if (m == 421 || m == 978) sysMotionKeepInLoop(c);
    // These motions get a short blend into frame 2, without the direction snap or loop-start jump
    // that enter() may make.
    if (mtMotionIn(m, {554, 692, 182, 190, 198})) {
        plPreTurnForMotion(person, 276, F);
        start(choice, 2);
        blend(2);
    } else if (m == 978) {
        if (p->runSpeed > T(4352)) {
            start(choice, 10);
            blend(2);
        }
    } else if (m != choice) {
        enter(choice, 0, 4, true);
    } else {
        sysMotionKeepInLoop(c);
    }
    c->mirror = ((A - F) & 0xFFFFu) <= 32768u ? 1 : 0;
    uint32_t target = F;
    // 420 and 978 hold the body exactly a quarter turn from the run, whatever the look: A 0 with
    // mirror 1 gives 49152, with mirror 0 it gives 16384. The mirror must therefore be set first.
    if (c->motionId == 420 || c->motionId == 978) target = (c->mirror ? A - 16384u : A + 16384u) & 0xFFFFu;
    p->facing = uint16_t(mtAngleApproachScaled(target, p->facing, 2048));
    if (mtAngleDiffAbs(p->moveDir, A) < 81) {
        // Asks for 22/16 of the wanted speed, so 3200 becomes 4400 before the cap at top.
        plSetSpeedBCapped(person, S * 22 / 16, top);
        p->moveDir = uint16_t(mtAngleApproachScaled(A, p->moveDir, 2048));
        move();
    } else {
        brake(3584);
    }
    p->runDir = p->moveDir;
}

void Guarded::backward(uint32_t t) {
    // The limit is 7680 when fresh and 6960 at tiredness 50. Above it the run goes on along the
    // present movement at a lower speed, so backward motions start after the person has slowed.
    if (p->runSpeed > (76800 - 144 * int32_t(p->tiredness)) / 10) {
        plRunMotionStep(person, p->moveDir, F, T(4352), D);
        return;
    }
    const uint32_t m = c->motionId;
    if (t > 112) {
        const uint32_t d = mtAngleDiff(F, p->facing);
        // The body is still more than a quarter turn from the look while the movement already fits
        // A, so a turn-around is due. Outside the position step a near target also requires the
        // stop step to be done first.
        if (d >= 18432 && mtAngleDiffAbs(p->moveDir, A) <= 64) {
            if (!position && D < 384 && !plStopStepDone(person, 0)) return;
            const bool keeps =
                in(m, 21, 23) || in(m, 33, 35) || m == 182 || m == 190 || in(m, 194, 199);
            // Near a full reversal either side is about as short, so the listed motions keep the
            // mirror they have; below 28672 the shorter way decides.
            if (d < 28672 || !keeps) c->mirror = ((F - p->facing) & 0xFFFFu) > 32768u ? 1 : 0;
            const int id = p->runSpeed <= T(4864) ? 187 : 183;
            start(uint32_t(id), 4);
            blend(4);
            p->faceGoal = uint16_t(F);
            p->turnGoal = uint16_t(mtAngleApproach(A, p->moveDir, 4096));
            // Both ways spread the swing over the motion: the position step uses its length less
            // 6, the other the frames left at the playing speed. The frame is read after start(),
            // so it belongs to the new motion.
            if (position) {
                p->turnRate = uint16_t(actTurnPerStep(person, p->faceGoal, sysMotionLength(id) - 6));
            } else {
                const int steps = motFramesAtSpeed(float(sysMotionLength(id)) - c->frame, c->speed);
                p->turnRate = uint16_t(plDivByCount(int32_t(mtAngleDiff(p->facing, p->faceGoal)), steps, 0));
            }
            p->facing = uint16_t(c->mirror ? p->facing - p->turnRate : p->facing + p->turnRate);
            return;
        }
        uint32_t choice;
        // 296 serves the slow backward run and 283 the fast one, with a gap between the limits: at
        // S 3000 either motion carries on, and a person coming from elsewhere gets 296.
        if (position) {
            if (m == 283)
                choice = S < 2816 ? 296 : 283;
            else if (m == 296)
                choice = S < 3329 ? 296 : 283;
            else
                choice = S < 3073 ? 296 : 283;
        } else if (m == 283 || m == 284)
            choice = (S >= 2816 || D >= 224) ? 283 : 296;
        else if (m == 296)
            choice = S <= 3328 ? 296 : 283;
        else
            choice = (D > 512 || S > 3072) ? 283 : 296;
        if (choice != m)
            enter(choice, 0, 4, true);
        else
            sysMotionKeepInLoop(c);
        // The body starts from straight opposite A and may lean toward F by up to 8192: A 0 and F
        // 45000 give 40960.
        const uint32_t target = mtAngleApproach(F, (A + 32768u) & 0xFFFFu, 8192);
        p->facing = uint16_t(mtAngleApproachScaled(target, p->facing, 2048));
        if (mtAngleDiffAbs(p->moveDir, A) < 81) {
            p->motionSpeed = mtMinInt(S, top);
            plApproachMotionSpeed(person, S * 20 / 16, 16);
            move();
            // The motion speed was steered toward 20/16 of S, which can exceed top, so the
            // resulting run speed is cut back after the move.
            p->runSpeed = mtMinInt(p->runSpeed, top);
            p->moveDir = uint16_t(A);
        } else {
            brake(3584);
        }
        p->runDir = uint16_t(A);
        return;
    }
    if (runTurn()) return;
    uint32_t choice;
    // Back-diagonal has 298 for slow and 284 for fast. Outside the position step, leaving 284
    // needs both S at most T(3072) and D at most 224, while 298 changes over from S T(3584),
    // whatever the distance.
    if (position)
        choice = (S > T(4352) && (m == 284 || D > 224)) ? 284 : 298;
    else if (m == 283 || m == 284)
        choice = (S <= T(3072) && D <= 224) ? 298 : 284;
    else if (m == 298)
        choice = S < T(3584) ? 298 : 284;
    else
        choice = (D <= 512 && S <= T(3328)) ? 298 : 284;
    if (mtMotionIn(m, {554, 198, 182, 692, 190})) {
        plPreTurnForMotion(person, 276, F);
        start(choice, 2);
        blend(4);
    } else if (m == choice) {
        sysMotionKeepInLoop(c);
    } else {
        enter(choice, 0, 4, true);
    }
    c->mirror = ((A - F) & 0xFFFFu) <= 32768u ? 1 : 0;
    p->facing = uint16_t(mtAngleApproachScaled(F, p->facing, 2048));
    if (mtAngleDiffAbs(p->moveDir, A) < 81) {
        // Unlike in the straight-back half, the direction is set before move(), so this frame's
        // movement already runs with A.
        p->moveDir = uint16_t(A);
        p->motionSpeed = mtMinInt(S * 22 / 16, top);
        move();
    } else {
        brake(3584);
    }
    p->runDir = p->moveDir;
}

}  // namespace

namespace {
// Shared frame of both guarded steps: the special move step comes first, then one classification
// and one class step. Without a motion control nothing happens.
void guardedStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist, bool position) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    dir &= 0xFFFFu;
    faceDir &= 0xFFFFu;
    const uint32_t turn = mtAngleDiffAbs(faceDir, dir);
    if (plSpecialMoveStep(person, dir, dist) == 1) {
        // The motion id is read after the special move step, which may have changed it. Motions
        // outside the carry-on group end the frame; those in it may go over into a run, freely
        // when dist is below 320.
        if (!mtMotionIn(c->motionId, MOTIONS_SPECIAL_CARRY_ON)) return;
        if (position) {
            // Farther out, the position step breaks off for a turn of 17 or more with the body
            // within 32 of the look. The other step also does so once the frame is past two thirds
            // of the motion length, which is 20 for a length of 30.
            if (dist >= 320 && (turn < 17 || mtAngleDiffAbs(p->facing, faceDir) > 32)) return;
        } else if (dist >= 320 && !(turn > 16 && mtAngleDiffAbs(p->facing, faceDir) <= 32) &&
                   !(c->frame > float(2 * sysMotionLength(c->motionId) / 3))) {
            return;
        }
    }
    const int32_t top = plTopSpeed(p);
    Guarded g{person, p, c, dir, faceDir, speed < top ? speed : top, dist, top, position};
    uint32_t t = turn;
    const Class k = position ? g.classifyPosition(turn, t) : g.classify(turn, t);
    // The position step's 1.2 x top test guards the sideways class too.
    if (position && k == SIDEWAYS && p->runSpeed > (76800 - 144 * int32_t(p->tiredness)) / 10) {
        plRunMotionStep(person, p->moveDir, faceDir, g.T(4352), g.D);
        return;
    }
    switch (k) {
    case RUN_STEP:
        g.runStep();
        break;
    case FORWARD:
        if (position)
            g.positionForward();
        else
            g.forward(t);
        break;
    case DIAGONAL:
        g.diagonal();
        break;
    case SIDEWAYS:
        g.sideways();
        break;
    case BACKWARD:
        g.backward(t);
        break;
    case DONE:
        break;
    }
}
}  // namespace

void plRunStepGuarded(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist) {
    guardedStep(person, dir, faceDir, speed, dist, false);
}

void plPositionStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int dist) {
    guardedStep(person, dir, faceDir, speed, dist, true);
}
