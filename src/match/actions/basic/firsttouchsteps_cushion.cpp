// The controlled touches of a ground or low ball: stop and push, the
// cushioned push, the side-steps, the long and volleyed pushes, the hooked
// turns, the short pushes, the flick, the contested touch with its foot clash
// and the lay-off on the ground.
#include "match/actions/basic/firsttouchsteps.h"
#include "match/core/reads.h"
#include "match/actions/basic/firsttouchsteps_kit.h"
#include "match/actions/common/joints.h"
#include "match/core/actionstates.h"

using namespace ftk;

namespace {

// Each call, ftStepsCushion picks one step function by actionStep; that function turns and moves
// the person, plays the ball on the contact step and then looks for a reason to leave. The ball is
// played by filling an FtTouch and passing it to ftTouchBall; its speed either goes through
// plKickStrengthVary first or the touch sets vary, not both. The turnRate written at the touch,
// and often a new wantDir, steer the calls after it. Every step answers false, even after it has
// changed the action state, so an early return skips only the rest of that step.
constexpr uint32_t kTurnBack = 0x200u;
constexpr uint32_t kDash = 0x800u;
constexpr int32_t kBonusFull = 2048;

// The defaults of these touches: kind 1 on the contact step, the lift
// against the incoming ball, the raw touch speed, no reach window.
FtTouch softTouch(const FtStep& s, int32_t speed, uint32_t dir, int32_t curve) {
    FtTouch t;
    t.speed = speed;
    t.lift = plTouchLift(s.person);
    t.dir = dir;
    t.curve = curve;
    t.keepWindow = true;
    return t;
}
void touched(const FtStep& s) { s.p->poseClass = 0; }

// The stop of a bad moment: the motion's end of steps 36 and 37.
void endStopPush(const FtStep& s) {
    // Motion 554 is started in both cases, so a restored state begins on it too; the steer timer
    // is set only for the plain run.
    sysMotionStartAtPos(s.c, 554, 1428);
    if (!buffered(s.p)) {
        steerTimer(s.p) = uint8_t(steps(3));
        mtSetActionState(s.p, ACT_1_RUN, 18);
    } else {
        actRestoreSavedState(s.person);
    }
}

// The end of steps 41 and 49: on into the run.
void endIntoRun(const FtStep& s) {
    PersonRecord* p = s.p;
    sysMotionChainNextBlend(s.c);
    // Both directions are written before the branch, so a restored state gets them as well as a
    // new run.
    p->moveDir = p->facing;
    heldDir(p) = p->wantDir;
    if (!buffered(p)) mtSetActionState(p, ACT_1_RUN, holder(p) ? 18 : 0);
    else actRestoreSavedState(s.person);
}

// The turn between wantDir and the facing over the steps the motion has left.
uint16_t restTurn(const FtStep& s) { return uint16_t(turnOverRest(s, turnSize(s.p->wantDir, s.p->facing))); }

// Step 36: the ball stopped at frame 6, pushed at frame 13.
bool stepStopPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (sysMotionIsAtFrame(c, 6.0f)) {
        if (taiTryBallContact(s.person, 1)) {
            ballSetHolder(uint32_t(s.person));
            mtBall->contactCountdown = uint8_t(steps(6));
        } else {
            p->poseClass = 3;
        }
    }
    if (c->frame <= 13.0f && kicked(p) == 0 && stickHeld() && !buffered(p) &&
        mtAngleDiffAbs(plGetDir8(s.person), p->wantDir) >= 96)
        kicked(p) = 1;
    if (sysMotionIsAtFrame(c, 13.0f) && owner(p)) {
        const uint16_t D = footSide(c, p->wantDir, 1024);
        // With dash 1, topSpeed 6000, c14 of 100 and no delay this is 512 + 6000 - 300 + 2857 =
        // 9069.
        const int32_t S = 512 * dash(p) + p->topSpeed - 3 * c14(p) + taiReactionDelay(s.person) + 2857;
        FtTouch t;
        t.speed = S;
        t.lift = plTouchLift(s.person);
        t.dir = D;
        t.curve = ftCurveA(p);
        t.vary = true;
        t.keepState = true;
        t.keepSpin = true;
        ftTouchBall(s, t);
        // turn(s) has already run on this call, so the new rate counts from the next one. The
        // return also skips the braking and the exits below on the touch frame.
        p->turnRate = restTurn(s);
        return false;
    }
    // The person brakes at 7 and 8 with or without the ball, then from 9 on chases it only as the
    // holder. Without the ball neither branch runs from 9 on.
    if (s.v > 6) {
        if (!holder(p)) p->poseClass = 3;
        if (s.v >= 9 && holder(p)) {
            p->moveDir = p->angleToBall;
            plApproachRunSpeedSoft(s.person, p->topSpeed, fatigue(p) + 16);
        } else if (s.v == 7 || s.v == 8) {
            plDecelerate(s.person, 1024);
        }
        if (actNearOppContact(s.person)) return false;
    }
    if (command(s)) return false;
    // The body must already face the way it moves. A buffered command can cut in up to frame 4,
    // before the first contact; with none, letting go of the stick before the contact step drops
    // the touch and the person stands.
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && p->controlByte == 0) {
        if (buffered(p) && c->frame <= 4.0f) {
            resumeVia554(s, 1428);
            return false;
        }
        if (!buffered(p) && played(s) < contact(s) && !stickHeld()) {
            sysMotionStart(c, 0, 0);
            sysMotionBlendFromPose(c, 8);
            mtSetActionState(p, ACT_0_STAND, 0);
            return false;
        }
    }
    if (sysMotionEnded(c)) endStopPush(s);
    return false;
}

// Step 37: the cushioned push at frame 12.
bool stepCushion(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    if (s.v > 15) turn(s);
    if (sysMotionIsAtFrame(c, 12.0f) && taiTryBallContact(s.person, 2)) {
        const uint16_t D = footSide(c, p->wantDir, 1024);
        // The dash sits inside the factor of 3, so one unit adds 384, against 512 in step 36. Dash
        // 1 and c14 of 100 give 3 * 1151 = 3453 before the delay and topSpeed.
        const int32_t S = 3 * (128 * dash(p) - c14(p) + 1123) + taiReactionDelay(s.person) + p->topSpeed;
        FtTouch t;
        t.speed = S;
        t.lift = plTouchLift(s.person);
        t.dir = D;
        t.curve = ftCurveA(p);
        t.vary = true;
        ftTouchBall(s, t);
        p->turnRate = restTurn(s);
    }
    if (s.v > 12) {
        if (!holder(p)) p->poseClass = 3;
        if (s.v >= 15 && holder(p)) {
            p->moveDir = p->angleToBall;
            // The flat 192 is added on each such call before frame 20, and ahead of the soft
            // approach, which then works from the raised speed.
            if (c->frame < 20.0f) p->runSpeed += 192;
            plApproachRunSpeedSoft(s.person, p->topSpeed, fatigue(p) + 16);
        } else if (s.v == 13 || s.v == 14) {
            plDecelerate(s.person, 1024);
        }
        if (actNearOppContact(s.person)) return false;
    }
    if (command(s)) return false;
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && buffered(p) && c->frame <= 4.0f) {
        resumeVia554(s, 1428);
        return false;
    }
    if (sysMotionEnded(c)) endStopPush(s);
    return false;
}

// Steps 40, 41 and 44: the side-step touches.
bool stepSideStep(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int step = p->actionStep;
    const int m = motion(c);
    if (step == 44) p->facing = toward(p->wantDir, p->facing, p->turnRate);
    else turn(s);
    if (touchNow(s, 1)) {
        if (step == 40) {
            uint16_t D = footSide(c, strikeTarget(p), 4096);
            int32_t S = 256 * dash(p) + plKickStrengthVary(s.person, D, 3840);
            S += taiReactionDelay(s.person);
            S += plDashBoost(s.person);
            FtTouch t = softTouch(s, S, D, ftCurveA(p));
            ftTouchBall(s, t);
            if (m == 77) D = c->mirror ? uint16_t(D + 3584) : uint16_t(D - 3584);
            p->wantDir = D;
            actSetTurnRate(s.person, D);
        } else if (step == 41) {
            // The blend leans three to one towards top speed: topSpeed 6000 and runSpeed 4000 give
            // 5500, and c14 of 100 takes off 3 * 1025 = 3075, so 2425 goes into
            // plKickStrengthVary. What is added afterwards does not pass through it.
            int32_t S =
                plKickStrengthVary(s.person, p->wantDir, (3 * p->topSpeed + p->runSpeed) / 4 - 3 * (c14(p) + 925));
            S += 512 * dash(p) + taiReactionDelay(s.person);
            S += plDashBoost(s.person) + 512;
            ftTouchBall(s, softTouch(s, S, p->wantDir, ftCurveA(p)));
            actSetTurnRate(s.person, p->wantDir);
        } else {
            const uint16_t D = strikeTarget(p);
            // The same blend, but with 2345 added: the numbers used for step 41 give 5500 - 300 +
            // 2345 = 7545 here, a much harder push.
            int32_t S =
                plKickStrengthVary(s.person, p->wantDir, (3 * p->topSpeed + p->runSpeed) / 4 - 3 * c14(p) + 2345);
            S += 512 * dash(p) + taiReactionDelay(s.person);
            S += plDashBoost(s.person) + 1280;
            ftTouchBall(s, softTouch(s, S, D, ftCurveA(p)));
            p->wantDir = D;
            actSetTurnRate(s.person, D);
        }
        touched(s);
    }
    if (step == 41) move(s);
    else moveAlways(s);
    if (afterContact(s) && afterTouchContest(s)) return false;
    if (command(s)) return false;
    if (step == 40) {
        // The chooser has two windows: the opening, up to 10, with the stick released, and the
        // last 10, whatever the stick does. A buffered command closes both.
        if (!buffered(p) && ((s.v <= 10 && !stickHeld()) || s.v > frameCount(c) - 10) && chooser(s)) return false;
        if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
        // Past twice the event frame, motion 77 leaves here and so does not reach the buffered
        // kick below.
        if (m == 77 && s.v > 2 * eventFrame(c)) return false;
    } else if (step == 41) {
        if (sysMotionEnded(c)) {
            endIntoRun(s);
        }
    } else if (holder(p)) {
        if (cmd(p, kTurnBack) && c->frame <= 6.0f && chooser(s)) return false;
        // With an event frame of 12 a buffered command is taken while s.v is at most 20. The next
        // motion is chained before the saved state is restored, so that state begins on it.
        if (buffered(p) && s.v <= 2 * eventFrame(c) - 4) {
            sysMotionChainNext(c);
            sysMotionBlendFromPose(c, 6);
            actRestoreSavedState(s.person);
            return false;
        }
        if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    }
    bufferedKick(s);
    return false;
}

// Step 48: the long push (71, 74).
bool stepLongPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    const bool m7174 = m == 71 || m == 74;
    ftChargeTouchBonus(p);
    // From 38 on the holder's body follows the predicted ball instead of the line of the touch.
    // The rate is rewritten on each of these calls, which overrides the one set at the touch.
    if (m7174 && holder(p) && s.v >= 38) {
        p->wantDir = dirToPred(p, steps(16));
        p->turnRate = uint16_t(sysMotionBaseStep() * 512.0f);
    }
    turn(s);
    if (touchNow(s, 1)) {
        p->wantDir = kickWord(p);
        uint16_t D = kickWord(p);
        // The blend leans four to one towards top speed: topSpeed 6000 and runSpeed 4000 give
        // 5600, and c14 of 100 adds 3 * 127 = 381. Above a c14 of 227 the second term turns
        // negative.
        int32_t S0 = (p->runSpeed + 4 * p->topSpeed) / 5 + 3 * (227 - c14(p));
        if (m7174) {
            // wantDir keeps the kick direction; only the ball goes a sixteenth of a turn aside.
            if (m == 71) D = c->mirror ? uint16_t(D + 4096) : uint16_t(D - 4096);
            S0 -= 512;
            // A ball already running fast along the touch gives some speed back: at 4096 it is
            // 4096 / 32 + 256 = 384, most of the 512 just taken off.
            if (mtAngleDiffAbs(mtBall->dir, D) < 32 && mtBall->speed >= 4096) S0 += mtBall->speed / 32 + 256;
        }
        int32_t S = plKickStrengthVary(s.person, D, S0);
        S += taiReactionDelay(s.person) + 256 * dash(p);
        const int32_t x = plTouchLift(s.person);
        // Lift is paid for at 188 of speed a unit, so a lift of 4 costs 752; zero or negative lift
        // costs nothing.
        if (x > 0) S -= 188 * x;
        // The call returns the lift and leaves the speed to use in gTouchKickSpeed. The touch must
        // therefore be built after it, and takes that speed instead of S.
        int32_t L = actTouchSpeedForBall(S, x, s.person);
        // vertSpeed is positive on the way down, so this is a ball dropping fast along the touch.
        // A lift of 5 becomes 21, while 12 stops at the cap of 24.
        if (mtAngleDiffAbs(mtBall->dir, D) < 48 && mtBall->vertSpeed > 3008.0f) L = L + 16 < 24 ? L + 16 : 24;
        FtTouch t = softTouch(s, int32_t(gTouchKickSpeed), D, m7174 ? -3072 : ftCurveA(p));
        if (m7174) {
            t.curveRand = 1024;
            t.curveDiv = 2;
        }
        t.lift = L;
        t.raw = true;
        t.heightAfter = true;
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
        touched(s);
    }
    if (!afterContact(s)) {
        move(s);
        if (actNearOppContact(s.person)) return false;
    } else {
        moveAlways(s);
        if (!holder(p)) p->poseClass = 3;
        if (actNearOppContact(s.person)) return false;
    }
    if (command(s)) return false;
    if (!buffered(p) && ((s.v <= 10 && !stickHeld()) || s.v > frameCount(c) - 10) && chooser(s)) return false;
    // Without the ball the motion is cut at frame 24 and the run goes on; the holder plays it to
    // the end.
    if (!holder(p) && c->frame >= 24.0f) {
        actContinueRun(s.person, 20);
        return false;
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    bufferedKick(s);
    return false;
}

// Step 49: the volleyed push.
bool stepVolleyPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    ftChargeTouchBonus(p);
    turn(s);
    if (touchNow(s, 2)) {
        const int32_t S =
            plKickStrengthVary(s.person, p->wantDir, (p->runSpeed + 4 * p->topSpeed) / 5 - 3 * c14(p) - 1367);
        FtTouch t = softTouch(s, S, p->wantDir, ftCurveB(p));
        t.lift = plTouchLift(s.person) + 2;
        t.heightAfter = true;
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
        touched(s);
    }
    moveAlways(s);
    if (afterContact(s) && afterTouchContest(s)) return false;
    if (command(s)) return false;
    if (sysMotionEnded(c)) endIntoRun(s);
    return false;
}

// Step 50: the hooked turn touches by motion.
struct HookRow {
    int motion;
    int32_t off;   // off the facing toward the foot side (first sign for mirror 1)
    int32_t base;  // B
    bool toKick;   // wantDir = kickWord
    int32_t lift;  // lift bonus
};
// off is added to the facing when mirrored and subtracted otherwise, on a 16-bit angle that wraps
// at 65536. Motion 31 with the facing at 0 gives 49152 mirrored and 16384 unmirrored, a quarter
// turn to either side.
constexpr HookRow kHooks[] = {
    {31, -16384, 2048, true, 0},
    {75, -16384, 1536, true, 0},
    {564, -14336, 2048, true, 4},
};
// This row is the starting value that stands when no entry matches, so its -1 is not compared. As
// toKick is false, wantDir is left alone and only the ball goes off, an eighth of a turn from the
// facing.
constexpr HookRow kHookOther = {-1, 8192, 2048, false, 0};

bool stepHook(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    ftChargeTouchBonus(p);
    if (played(s) < contact(s)) actSteerToBallMeet(s.person, 2 * eventFrame(c));
    turn(s);
    if (touchNow(s, 1)) {
        HookRow r = kHookOther;
        for (const HookRow& h : kHooks)
            if (h.motion == m) r = h;
        const uint16_t D = c->mirror ? uint16_t(p->facing + uint32_t(r.off)) : uint16_t(p->facing - uint32_t(r.off));
        if (r.toKick) p->wantDir = kickWord(p);
        int32_t S = plKickStrengthVary(s.person, D, r.base);
        S += taiReactionDelay(s.person) + 256 * dash(p);
        // A lift of 4 is priced at 752: a speed of 2000 pays it and drops to 1248, while one of
        // 1400 keeps its speed and still gets the lift.
        const int32_t x = plTouchLift(s.person) + r.lift;
        // a lift that would take half the speed or more is not paid for
        if (x > 0 && 188 * x < S / 2) S -= 188 * x;
        FtTouch t = softTouch(s, S, D, -3072);
        t.curveRand = 1024;
        t.lift = x;
        t.heightAfter = true;
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
        touched(s);
    }
    // Before contact the opponent check comes ahead of the movement, so a clash ends the step with
    // the person not yet moved; after contact the contest is checked behind it.
    if (!afterContact(s) && actNearOppContact(s.person)) return false;
    moveAlways(s);
    if (afterContact(s) && afterTouchContest(s)) return false;
    if (command(s)) return false;
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && buffered(p) && c->frame <= 6.0f) {
        sysMotionStartAtPos(c, 554, 4000);
        p->moveDir = p->facing;
        actRestoreSavedState(s.person);
        return false;
    }
    if (holder(p) && stickHeld() && !buffered(p) && s.v > frameCount(c) - 6 && chooser(s)) return false;
    if (!holder(p) && c->frame >= 24.0f) {
        actContinueRun(s.person, 20);
        return false;
    }
    if (sysMotionEnded(c)) {
        sysMotionChainNextBlend(c);
        // Tested after the chaining, so it is the following motion that decides: id 0 stops the
        // run dead.
        if (c->motionId == 0) p->runSpeed = 0;
        if (!buffered(p)) mtSetActionState(p, ACT_0_STAND, 0);
        else actRestoreSavedState(s.person);
    }
    plChargeContest(s.person);
    bufferedKick(s);
    return false;
}

// Steps 52, 57 and 60: the short pushes.
bool stepShort(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int step = p->actionStep;
    if (step == 60) ftChargeTouchBonus(p);
    if (step == 52 && c->frame <= 10.0f && !stickHeld() && chooser(s)) return false;
    turn(s);
    if (touchNow(s, 1)) {
        const uint16_t D = p->wantDir;
        if (step == 52) {
            int32_t S = plKickStrengthVary(s.person, D, (p->runSpeed + 4 * p->topSpeed) / 5 - 3 * c14(p) + 3241);
            S += 256 * dash(p) + taiReactionDelay(s.person);
            S += plDashBoost(s.person);
            ftTouchBall(s, softTouch(s, S, D, ftCurveA(p)));
            actSetTurnRate(s.person, D);
        } else if (step == 57) {
            // strikeTarget keeps the ball's line, because wantDir is turned aside below and the
            // facing is put back from strikeTarget at the motion's end.
            strikeTarget(p) = D;
            // The whole speed passes through plKickStrengthVary here: 20 * 256 = 5120, the dash
            // and the delay. Steps 52 and 60 add dash and delay afterwards.
            const int32_t S = plKickStrengthVary(s.person, D, taiReactionDelay(s.person) + 256 * (dash(p) + 20));
            FtTouch t = softTouch(s, S, D, ftCurveB(p));
            t.keepWindow = false;
            ftTouchBall(s, t);
            // Motion 738 swaps the sides: mirrored it turns wantDir by +1536, where another
            // mirrored motion turns it by -1536.
            const bool flip = motion(c) == 738;
            const int32_t k = (c->mirror != 0) != flip ? -1536 : 1536;
            p->wantDir = uint16_t(p->wantDir + uint32_t(k));
            actSetTurnRate(s.person, p->wantDir);
        } else {
            int32_t S = plKickStrengthVary(s.person, D, (p->runSpeed + 4 * p->topSpeed) / 5 - 3 * c14(p) + 1193);
            S += 512 * dash(p) + taiReactionDelay(s.person);
            FtTouch t = softTouch(s, S, D, -128);
            t.curveRand = 32;
            t.curveRandSign = 1;
            t.keepState = true;
            ftTouchBall(s, t);
            p->turnRate = uint16_t(turnOverRest(s, turnSize(p->facing, p->wantDir)));
        }
        touched(s);
    }
    if (step == 52) moveAlways(s);
    else move(s);
    if (afterContact(s) && afterTouchContest(s)) return false;
    if (command(s)) return false;
    if (step == 52) {
        if (holder(p)) {
            if (cmd(p, kTurnBack) && s.v <= 6 && chooser(s)) return false;
            if (buffered(p) && s.v <= 2 * eventFrame(c) - 4) {
                sysMotionChainNext(c);
                sysMotionBlendFromPose(c, 6);
                actRestoreSavedState(s.person);
                return false;
            }
        }
        if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
        return false;
    }
    if (step == 57) {
        if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && p->controlByte == 0 && buffered(p) &&
            s.v <= 2 * eventFrame(c) - 4) {
            actRestoreSavedState(s.person);
            return false;
        }
        if (holder(p) && stickHeld() && !buffered(p) && s.v > frameCount(c) - 6 && chooser(s)) return false;
        if (sysMotionEnded(c)) {
            actFinishFirstTouch(s.person);
            // Set after actFinishFirstTouch, so that it overrides any facing left by that call.
            p->facing = strikeTarget(p);
        }
        bufferedKick(s);
        return false;
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 64: the flicked push (54).
bool stepFlick(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    if (played(s) < contact(s)) actSteerToBallMeet(s.person, 2 * eventFrame(c));
    if (s.v > 0 && afterContact(s)) {
        plChargeContest(s.person);
        if (afterTouchContest(s)) return false;
    }
    turn(s);
    moveAlways(s);
    if (touchNow(s, 1)) {
        const uint16_t D = strikeTarget(p);
        p->wantDir = D;
        // The bonus is paid out directly in this sum: full at 2048, it doubles the 2048 of motion
        // 54 to 4096. The dash counts only for the holder.
        int32_t S = touchBonus(p) + (m == 54 ? 2048 : 3072);
        if (holder(p)) S += 256 * dash(p);
        FtTouch t = softTouch(s, S, D, ftCurveA(p));
        t.vary = true;
        // softTouch sets keepWindow, so a step that brings its own window and timer clears it.
        t.keepWindow = false;
        t.window = steps(16);
        t.timer = -float(steps(4));
        ftTouchBall(s, t);
        actSetTurnRate(s.person, D);
        touched(s);
    }
    if (command(s)) return false;
    // A kick taken here ends the step, so the chooser, the receiving and the motion's end are not
    // reached on that call.
    if (bufferedKick(s)) return false;
    if (holder(p)) {
        if (!buffered(p) && s.v >= frameCount(c) - 10 && chooser(s)) return false;
    } else if (s.v >= frameCount(c) - 10 && receive(s)) {
        return false;
    }
    if (sysMotionEnded(c)) {
        if (m == 54) p->runSpeed = 0;
        actFinishFirstTouch(s.person);
    }
    return false;
}

// Step 68: the contested touch.
bool stepContested(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (s.v > 0 && afterContact(s) && afterTouchContest(s)) return false;
    // Tried before and after the ball is played. The answer is not used, so the step carries on
    // after a clash.
    actTouchFootClash(s.person);
    moveAlways(s);
    if (touchNow(s, 1)) {
        const uint16_t D = strikeTarget(p);
        int32_t S = (p->runSpeed + 4 * p->topSpeed) / 5 + 3 * (611 - c14(p)) + touchBonus(p) + 256 * dash(p);
        // Fills BodyPoint, which the clash above also writes, so it has to come after the clash
        // and before the height test.
        mtMotionContactPointAt(p, motion(c), c->frame, p->facing, c->mirror);
        int32_t x;
        // Heights grow downwards, so this is a ball more than 16 above the contact point. Its lift
        // is 6 plus a random part, at 47 of speed a unit: a lift of 8 costs 376.
        if (mtBall->predY[0] < BodyPoint[1] - 16.0f) {
            x = mtRandom(4) + 6;
            S -= 47 * x;
        } else {
            x = plTouchLift(s.person);
        }
        FtTouch t = softTouch(s, S, D, -3072);
        t.curveRand = 1024;
        t.lift = x;
        t.vary = true;
        t.keepWindow = false;
        t.window = steps(16);
        t.timer = -float(steps(2));
        ftTouchBall(s, t);
        p->wantDir = D;
        actSetTurnRate(s.person, D);
        touched(s);
    }
    if (command(s)) return false;
    if (bufferedKick(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 69: the lay-off on the ground.
bool stepLayOff(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (s.v > 0 && afterContact(s)) {
        moveAlways(s);
        if (!holder(p)) p->poseClass = 3;
        if (s.v > frameCount(c) - 16) p->wantDir = dirToPred(p, taiFramesToSteps(16));
        if (actNearOppContact(s.person)) return false;
    }
    if (touchNow(s, 1)) {
        const uint16_t D = footSide(c, strikeTarget(p), 2048);
        // The base is 12 * 256 = 3072; a dash of 2 and a full bonus of 2048 bring it to 5632.
        FtTouch t = softTouch(s, 256 * (dash(p) + 12) + touchBonus(p), D, ftCurveB(p));
        t.lift = 0;
        t.ground = true;
        t.vary = true;
        t.keepWindow = false;
        t.window = steps(16);
        t.timer = -float(steps(4));
        ftTouchBall(s, t);
        // The ball went 2048 to the foot side of strikeTarget, but the body follows strikeTarget
        // itself.
        p->wantDir = strikeTarget(p);
        actSetTurnRate(s.person, strikeTarget(p));
        touched(s);
    }
    if (command(s)) return false;
    if (!holder(p) && c->frame >= 22.0f && receive(s)) return false;
    if (sysMotionEnded(c)) {
        actFinishFirstTouch(s.person);
        return false;
    }
    if (s.v > 38) nearOpp(s, p->facing);
    return false;
}

// Takes the first entry of the other side's pair. Both 255 and 0 fall back to person 1; other
// values are reduced modulo 23, so 30 gives 7.
int firstActiveOpp(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[(p->side ^ 1u) & 1u][0];
    return (n == 255 || n == 0) ? 1 : n % 23;
}

}  // namespace

void ftChargeTouchBonus(PersonRecord* p) {
    if (!cmd(p, kDash) || touchBonus(p) >= kBonusFull) return;
    touchBonus(p) += 256;
    // The jump applies only while the sum is still under 1536, so the first call on an empty bonus
    // gets it and the next adds just 256. A bonus of 1280 becomes 1536 and gets no jump.
    if (touchBonus(p) < 1536) touchBonus(p) += 1536;
}

// Takes the distance and angle of the person's own foot from the body, then looks for an
// opponent's foot in nearly the same direction and no farther out. Both need a motion, and the
// opponent's must be active, or the answer is 0.
int actTouchFootClash(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    actBoneWorldPos(person, p->motion->mirror ? 12 : 13);
    // BodyPoint is shared and the next actBoneWorldPos overwrites it, so the foot's position is
    // copied out first.
    const float fx = BodyPoint[0], fz = BodyPoint[2];
    const uint32_t a0 = mtAngleTo(p->pos[0], p->pos[2], fx, fz);
    const int64_t d0 = mtDistSqInt(p->pos[0], p->pos[2], fx, fz);
    const int o = firstActiveOpp(p);
    PersonRecord* q = mtPerson(uint32_t(o));
    if (!q->motion || !q->motion->active) return 0;
    for (int joint : {13, 12}) {
        actBoneWorldPos(o, joint);
        const float x = BodyPoint[0], y = BodyPoint[1], z = BodyPoint[2];
        // Heights are negative upwards, so a foot raised to 64 or more is passed over.
        if (!(y > -64.0f)) continue;
        if (mtDistSqInt(p->pos[0], p->pos[2], x, z) > d0) continue;
        const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], x, z);
        if (mtAngleDiffAbs(a, a0) >= (joint == 13 ? 33u : 32u)) continue;
        const int32_t bp = b0(p), bo = b0(q);
        // When both rolls fail, actKnockDown is called both ways. With b0 of 70 and 60 the rolls
        // are mtChance(30) and mtChance(20); if either succeeds, one more roll with 20 - 60 + 70 =
        // 30 picks the single call that is made.
        if (!mtChance(bp - 40) && !mtChance(bo - 40)) {
            actKnockDown(person, o, 0);
            actKnockDown(o, person, 0);
        } else if (mtChance(20 - bo + bp)) {
            actKnockDown(person, o, 0);
        } else {
            actKnockDown(o, person, 0);
        }
        return 1;
    }
    return 0;
}

// Steps that are not listed do nothing here and answer false. Steps sharing a function are told
// apart inside it by actionStep.
bool ftStepsCushion(FtStep& s) {
    switch (s.p->actionStep) {
    case 36: return stepStopPush(s);
    case 37: return stepCushion(s);
    case 40:
    case 41:
    case 44: return stepSideStep(s);
    case 48: return stepLongPush(s);
    case 49: return stepVolleyPush(s);
    case 50: return stepHook(s);
    case 52:
    case 57:
    case 60: return stepShort(s);
    case 64: return stepFlick(s);
    case 68: return stepContested(s);
    case 69: return stepLayOff(s);
    default: return false;
    }
}
