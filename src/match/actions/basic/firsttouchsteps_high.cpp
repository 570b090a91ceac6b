// Turning and redirecting touches: the spinning touches, the lifted flick
// over the shoulder, the touches that hand over to running and the aerial
// touches that end on the ground.
#include "match/actions/basic/firsttouchsteps.h"
#include "match/core/reads.h"
#include "match/actions/basic/firsttouchsteps_kit.h"
#include "match/core/actionstates.h"

using namespace ftk;

namespace {

// Plays the turning and aerial touches: ftStepsHigh picks a function by actionStep, which turns
// and moves the person, plays the ball on contact and then checks for a way out. spinTouch gives
// each touch its starting values, and the step changes what differs before ftTouchBall takes it.
// After the ball has gone turnRate, and often wantDir, is rewritten, so the following calls swing
// the body round. The command check comes after the touch, so a ball met on that call is played
// first. Every step answers false, even when it has handed over to another state.
FtTouch spinTouch(const FtStep& s, int32_t speed, uint32_t dir, int32_t curve) {
    FtTouch t;
    t.speed = speed;
    t.lift = plTouchLift(s.person);
    t.dir = dir;
    t.curve = curve;
    t.keepWindow = true;
    return t;
}
void touched(const FtStep& s) { s.p->poseClass = 0; }

// The speed of the touches of a ball from the air: the dash, the control
// ability and the top speed.
int32_t airSpeed(const PersonRecord* p, int32_t dashUnit, int person) {
    return 3 * (dashUnit * dash(p) - c14(p)) + p->topSpeed + taiReactionDelay(person) - 215;
}

// Step 80: the spinning touch.
bool stepSpin(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    // At frame 0 exactly neither the turn nor the contest runs, but the movement below does.
    if (c->frame != 0.0f) {
        if (!afterContact(s)) {
            turn(s);
        } else {
            plChargeContest(s.person);
            turnOrSpin(s);
            // Receiving is tried before the contest, so from 26 on a person without the ball can
            // leave without the contest being checked.
            if (!holder(p) && s.v >= 26 && receive(s)) return false;
            if (afterTouchContest(s)) return false;
        }
    }
    moveAlways(s);
    if (touchNow(s, 1)) {
        const uint16_t D = strikeTarget(p);
        // The bonus is added outside plKickStrengthVary, so only the 1536 passes through it; the
        // dash counts for the holder alone.
        int32_t S = plKickStrengthVary(s.person, D, 1536) + touchBonus(p);
        if (holder(p)) S += 256 * dash(p);
        FtTouch t = spinTouch(s, S, D, 0);
        t.raw = true;
        t.keepWindow = false;
        t.keepCurve = true;
        t.timer = -float(steps(4));
        ftTouchBall(s, t);
        p->wantDir = D;
        actSetTurnRate(s.person, D);
        touched(s);
    }
    if (command(s)) return false;
    if (holder(p) && !buffered(p) && stickHeld() && mtAngleDiffAbs(plGetDir8(s.person), p->wantDir) > 24 &&
        s.v >= frameCount(c) - 10 && chooser(s))
        return false;
    if (sysMotionEnded(c)) {
        // The ball is pushed along the facing the spin ended on, so this comes before the state is
        // finished.
        plKnockBallAhead(s.person, p->facing);
        actFinishFirstTouch(s.person);
    }
    return false;
}

// Step 81: the lifted flick over the shoulder; the turn goes the long way.
bool stepFlick(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    if (afterContact(s)) {
        // Steps by mirror side with the rate worked out at the touch, which covers the long way
        // round and not the shorter turn.
        actStepFacingByMirror(s.person, p->turnRate, 1);
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (touchNow(s, 1)) {
        const uint16_t D = footSide(c, p->wantDir, 4608);
        const int32_t S =
            plKickStrengthVary(s.person, D, (p->runSpeed + 4 * p->topSpeed) / 5 - 3 * c14(p) - 1751) + 2560;
        // The lift is built on 40 and replaces the one spinTouch took from plTouchLift.
        const int32_t L0 = 40 + mtRandomSpread(4);
        FtTouch t = spinTouch(s, S, D, 0);
        t.lift = L0;
        t.keepWindow = false;
        t.keepCurve = true;
        t.timer = float(steps(4));
        ftTouchBall(s, t);
        int n = actStepsForFrames(s.person, float(frameCount(c)) - c->frame - 2.0f);
        // The spin can need a full turn of 65536. Over 2 steps that is 32768 and fits the 16-bit
        // rate; over 1 it would wrap to 0 and the person would not turn.
        if (n < 2) n = 2;
        p->wantDir = D;
        // Half a turn is added to the distance from the person's back to D, so the turn is at
        // least a half. Facing 0 and D 16384 give 16384 + 32768 = 49152, which over 8 steps is
        // 6144 each; with D straight behind, the turn is just 32768.
        p->turnRate = uint16_t(plDivIfPositive(turnSize(uint16_t(p->facing + 32768), D) + 32768, n));
        touched(s);
    }
    if (command(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 82: the soft spin touch.
bool stepSoftSpin(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    if (!afterContact(s)) {
        turn(s);
        move(s);
    } else {
        spin(s);
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    }
    if (touchNow(s, 1)) {
        // The speed is a flat 256 with no bonus, dash or plKickStrengthVary in it. wantDir is left
        // as it is; only the turn rate is aimed at strikeTarget.
        FtTouch t = spinTouch(s, 256, strikeTarget(p), 0);
        t.heightKept = true;
        t.keepWindow = false;
        t.keepCurve = true;
        t.timer = -float(steps(4));
        ftTouchBall(s, t);
        actSetTurnRate(s.person, strikeTarget(p));
        touched(s);
    }
    if (command(s)) return false;
    if (bufferedKick(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 88: the spin touch on the ground (566).
bool stepGroundSpin(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    if (c->frame <= 10.0f && !stickHeld() && chooser(s)) return false;
    turnOrSpin(s);
    // The contact step is tested apart from the ball, so after a miss wantDir and the turn rate
    // are still set and the spin goes on without the ball.
    if (onContact(s)) {
        p->wantDir = strikeTarget(p);
        if (taiTryBallContact(s.person, 1)) {
            // The base is 8 * 384 = 3072; a dash of 1 makes it 3456, and motion 566 brings that to
            // 3968. The boost stands in for the dash, so it goes only to a holder whose dash is 0.
            int32_t S = taiReactionDelay(s.person) + 384 * (dash(p) + 8);
            if (motion(c) == 566) S += 512;
            if (holder(p) && dash(p) == 0) S += plDashBoost(s.person);
            const int32_t L0 = plTouchLift(s.person);
            FtTouch t = spinTouch(s, S, p->wantDir, ftCurveA(p));
            // Even when plTouchLift gives 0 or less, this touch gets a lift of 2.
            t.lift = L0 > 2 ? L0 : 2;
            t.ground = true;
            t.vary = true;
            t.keepWindow = false;
            t.timer = -float(steps(4));
            ftTouchBall(s, t);
            touched(s);
        }
        actSetTurnRate(s.person, p->wantDir);
    }
    moveAlways(s);
    if (afterContact(s)) {
        plChargeContest(s.person);
        if (afterTouchContest(s)) return false;
    }
    if (command(s)) return false;
    if (!holder(p) && s.v >= frameCount(c) - 10 && receive(s)) return false;
    if (bufferedKick(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 89: the spin touch off a rising ball.
bool stepRisingSpin(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    // Spins up to 24, then turns after the predicted ball, which replaces the wantDir set at the
    // touch.
    if (s.v < 24) {
        spin(s);
    } else {
        p->wantDir = dirToPred(p, taiFramesToSteps(8));
        turn(s);
    }
    if (touchNow(s, 1)) {
        p->wantDir = strikeTarget(p);
        int32_t base = 3 * (128 * dash(p) - c14(p)) + p->topSpeed + taiReactionDelay(s.person) - 215;
        // Added before plKickStrengthVary, so the boost passes through it together with the rest
        // of the speed.
        if (dash(p) == 0) base += plDashBoost(s.person);
        const int32_t S = plKickStrengthVary(s.person, p->wantDir, base);
        FtTouch t = spinTouch(s, S, p->wantDir, ftCurveB(p));
        // a ball rising fast keeps seven tenths of its rise
        if (mtBall->vertSpeed < -752.0f) {
            // The factor is 0.7 / 188, with 188 of vertical speed to one unit of lift: -1880 gives
            // 7, and since the fraction is cut off, -1000 gives 3. A slower ball keeps the lift
            // from plTouchLift and does not set raw.
            t.lift = int32_t(mtBall->vertSpeed * -0.0037234044f);
            t.raw = true;
        }
        t.keepWindow = false;
        t.window = steps(3);
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
        touched(s);
    }
    if (afterContact(s)) {
        moveAlways(s);
        // When entries 0 and 1 of the touch history are both this person's, with kinds 11 and 0,
        // the ball is taken back. This is done before the contest, so what follows sees the new
        // BallHolder.
        if (mtBall->toucherHistory[0] == p->index && mtBall->toucherHistory[1] == p->index &&
            mtBall->kindHistory[0] == 11 && mtBall->kindHistory[1] == 0)
            BallHolder = p->index;
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (command(s)) return false;
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && buffered(p) && c->frame <= 4.0f) {
        sysMotionStart(c, 106, 2);
        p->moveDir = p->facing;
        actRestoreSavedState(s.person);
        return false;
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    bufferedKick(s);
    return false;
}

// Step 96: the spin touch with a swerve.
bool stepSwerveSpin(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    // Runs on every call of the step, so the total grows with the number of calls and not with the
    // touches. Step 104 does the same.
    plAddFatigue(s.person, -100);
    if (played(s) < contact(s)) actSteerToBallMeet(s.person, 2 * eventFrame(c));
    turnOrSpin(s);
    if (afterContact(s)) plChargeContest(s.person);
    moveAlways(s);
    if (afterContact(s) && afterTouchContest(s)) return false;
    if (touchNow(s, 1)) {
        const uint16_t D = footSide(c, strikeTarget(p), 1536);
        FtTouch t = spinTouch(s, plKickStrengthVary(s.person, D, 2560), D, ftCurveA(p));
        t.raw = true;
        t.keepState = true;
        t.keepSpin = true;
        t.timer = -float(steps(2));
        ftTouchBall(s, t);
        // wantDir takes the offset line, so the body ends up facing the way the ball went instead
        // of strikeTarget.
        p->wantDir = D;
        actSetTurnRate(s.person, D);
        touched(s);
    }
    if (command(s)) return false;
    if (holder(p) && !buffered(p) && mtAngleDiffAbs(plGetDir8(s.person), p->wantDir) >= 32 && c->frame >= frameCount(c) - 6 &&
        chooser(s))
        return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    bufferedKick(s);
    return false;
}

// Step 104: the turn away into a run.
bool stepTurnAway(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    plAddFatigue(s.person, -100);
    turn(s);
    if (s.v >= 30) {
        // turn(s) has already run, so the new wantDir shows in the facing from the next call on.
        // The ball is knocked along the present facing on each of these calls.
        if (holder(p)) {
            p->wantDir = dirToPred(p, steps(8));
            plKnockBallAhead(s.person, p->facing);
        }
        if (actNearOppContact(s.person)) return false;
    }
    if (afterContact(s)) {
        moveAlways(s);
        if (!holder(p)) p->poseClass = 3;
    } else {
        move(s);
    }
    if (touchNow(s, 1)) {
        p->wantDir = strikeTarget(p);
        FtTouch t = spinTouch(s, plKickStrengthVary(s.person, strikeTarget(p), 2048), p->wantDir, 0);
        t.raw = true;
        t.keepState = true;
        t.keepSpin = true;
        t.keepCurve = true;
        ftTouchBall(s, t);
        // the turn over the steps left: the whole turn on the last frames
        p->turnRate = uint16_t(turnOverRest(s, turnSize(p->facing, p->wantDir)));
        touched(s);
    }
    command(s);  // the step goes on whatever it answers
    if (holder(p) && !buffered(p) && mtAngleDiffAbs(plGetDir8(s.person), p->facing) > 32 && c->frame >= 44.0f && chooser(s)) {
        sysMotionBlendFromPose(p->motion, 8);
        return false;
    }
    if (sysMotionEnded(c)) {
        // Pose, motion 554 and the blend are set whether or not a command is buffered, so a
        // restored state starts from the same pose as a new run.
        p->poseClass = 2;
        sysMotionStartAtPos(c, 554, 5712);
        sysMotionBlendFromPose(c, 4);
        if (!buffered(p)) mtSetActionState(p, ACT_1_RUN, 18);
        else actRestoreSavedState(s.person);
    }
    return false;
}

// Steps 112 and 116: the touch and run on.
bool stepRunOn(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const bool s112 = p->actionStep == 112;
    // Step 112 turns up to and including the contact step, holds its facing through the middle and
    // turns again from 28 until the motion ends; step 116 does not turn here.
    if (s112 && (played(s) <= contact(s) || s.v >= 28) && !sysMotionEnded(c)) turn(s);
    if (touchNow(s, 1)) {
        uint16_t D;
        int32_t S;
        if (s112) {
            D = p->wantDir;
            // With topSpeed 6000, runSpeed 4000 and c14 of 100 this is 3 * 255 + 5500 = 6265; step
            // 116 gets 5500 - 300 + 809 = 6009 from the same values.
            S = plKickStrengthVary(s.person, D, 3 * (355 - c14(p)) + (3 * p->topSpeed + p->runSpeed) / 4);
            S += taiReactionDelay(s.person);
        } else {
            // 15360 is a little under a quarter turn of 16384: with the facing at 0 the ball goes
            // to 15360 when mirrored and to 50176 otherwise.
            D = c->mirror ? uint16_t(p->facing + 15360) : uint16_t(p->facing - 15360);
            S = plKickStrengthVary(s.person, D, (3 * p->topSpeed + p->runSpeed) / 4 - 3 * c14(p) + 809);
            S += taiReactionDelay(s.person);
        }
        ftTouchBall(s, spinTouch(s, S, D, ftCurveA(p)));
        touched(s);
    }
    moveAlways(s);
    if (afterContact(s) && afterTouchContest(s)) return false;
    if (command(s)) return false;
    if (s112) {
        if (bufferedKick(s)) return false;
        if (s.v >= 28 && quickKick(s)) return false;
        if (!holder(p) && s.v >= 25 && receive(s)) return false;
        if (sysMotionEnded(c)) {
            sysMotionChainNextBlend(c);
            p->lastMoveDir = p->moveDir;
            steerTimer(p) = mtFramesPerSecond;
            actClearMoveRequest(s.person);
            mtSetActionState(p, ACT_1_RUN, 20);
        }
        return false;
    }
    if (s.v >= 28 && quickKick(s)) return false;
    if (sysMotionEnded(c)) {
        sysMotionChainNextBlend(c);
        p->lastMoveDir = p->moveDir;
        // Flipped after the chaining, so it lands on the motion that follows and not on the one
        // just ended.
        c->mirror ^= 1u;
        if (!buffered(p)) {
            actClearMoveRequest(s.person);
            steerTimer(p) = mtFramesPerSecond;
            mtSetActionState(p, ACT_1_RUN, 20);
        } else {
            // This step has not turned the body, so the facing is brought to the movement before
            // the saved state takes over.
            p->facing = p->moveDir;
            actRestoreSavedState(s.person);
        }
    }
    return false;
}

// Step 208: the aerial touch brought down (474, 507, 744); a ball played
// moments ago may be met before the contact step, less exactly.
bool stepAerialDown(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    turn(s);
    // taiTryBallContact stands last, so the contact is tried only when one of the timing tests
    // lets it through.
    if ((onContact(s) || (s.early && played(s) < contact(s))) && taiTryBallContact(s.person, 1)) {
        uint16_t D = m == 507 ? footSide(c, p->wantDir, 1024) : p->wantDir;
        int32_t S = plKickStrengthVary(s.person, D, airSpeed(p, 256, s.person));
        int32_t x = plTouchLift(s.person);
        if (s.early) {
            // Direction, speed and lift are each loosened by their own roll. A roll of 10 turns a
            // speed of 4000 into 4400, while a lift of 5 comes to 5.5 and is cut back to 5.
            D = uint16_t(D + uint32_t(mtRandomSpread(2048)));
            S = S * (100 + mtRandom(20)) / 100;
            x = x * (100 + mtRandom(20)) / 100;
        }
        mtBall->pos[1] = mtBall->predY[0];
        // Returns the lift and leaves the speed in gTouchKickSpeed; the touch below is built with
        // that speed and not with S.
        int32_t L = actTouchSpeedForBall(S, x, s.person);
        if (m == 507) {
            // Fills BodyPoint for the test that follows. Heights grow downwards, so a ball 20
            // below the point gets -2 - 20 / 4 = -7, while one up to 8 below it keeps L.
            mtMotionContactPointAt(p, m, c->frame, p->facing, c->mirror);
            // the ball under the foot: played down
            if (BodyPoint[1] + 8.0f < mtBall->predY[0]) L = int32_t(-2.0f - (mtBall->predY[0] - BodyPoint[1]) / 4.0f);
        }
        FtTouch t = spinTouch(s, int32_t(gTouchKickSpeed), D, ftCurveA(p));
        t.lift = L;
        t.raw = true;
        t.keepWindow = false;
        ftTouchBall(s, t);
        if (dash(p) != 0 && m == 744) {
            sysMotionStart(c, 474, 0);
            ftContactDist(p) = 255;
        }
        actSetTurnRate(s.person, p->wantDir);
        touched(s);
    }
    // Motion 474 starts over from 0, so afterContact could say no although the ball has been
    // played; the motion id covers that case. It is read afresh because m still holds the id from
    // before the swap.
    if (afterContact(s) || motion(c) == 474) {
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (command(s)) return false;
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && p->controlByte == 0 && buffered(p) && s.v <= 4) {
        actRestoreSavedState(s.person);
        return false;
    }
    // Letting go of the stick before the contact step calls the touch off, unless a command is
    // waiting.
    if (!buffered(p) && played(s) < contact(s) && !stickHeld()) {
        mtSetActionState(p, ACT_0_STAND, 0);
        return false;
    }
    if (sysMotionEnded(c)) {
        actFinishFirstTouch(s.person);
        return false;
    }
    bufferedKick(s);
    return false;
}

// Step 213: the aerial touch with a follow-on (473).
bool stepAerialOn(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (touchNow(s, 1)) {
        const uint16_t D = p->wantDir;
        const int32_t S = plKickStrengthVary(s.person, D, airSpeed(p, 256, s.person));
        FtTouch t = spinTouch(s, S, D, -2048);
        t.curveRand = 1024;
        t.heightAfter = true;
        t.keepWindow = false;
        ftTouchBall(s, t);
        if (dash(p) != 0) {
            sysMotionStart(c, 473, 2);
            ftContactDist(p) = 255;
            // The ball has already left along D, so the turn of 3072 to the foot side changes only
            // where the body goes.
            p->wantDir = footSide(c, p->wantDir, 3072);
        }
        actSetTurnRate(s.person, p->wantDir);
        touched(s);
    }
    if (afterContact(s) || motion(c) == 473) {
        moveAlways(s);
        // The ball is knocked on along its own direction, since after a dash touch the body is
        // aimed elsewhere.
        if (s.v >= 22) plKnockBallAhead(s.person, mtBall->dir);
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (command(s)) return false;
    if (!buffered(p) && played(s) < contact(s) && !stickHeld()) {
        mtSetActionState(p, ACT_0_STAND, 0);
        return false;
    }
    if (bufferedKick(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 216: the aerial touch turned about (737).
bool stepAerialAbout(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const bool m737 = motion(c) == 737;
    if (m737) actStepFacingByMirror(s.person, p->turnRate, 0);
    else turn(s);
    if (touchNow(s, 1)) {
        p->wantDir = strikeTarget(p);
        // With dash 1, c14 of 100, topSpeed 6000 and no delay this is 3 * 28 + 6000 - 215 = 5869,
        // and motion 737 brings it down to 5357.
        int32_t S = 3 * (128 * dash(p) - c14(p)) + p->topSpeed + taiReactionDelay(s.person) - 215;
        if (dash(p) == 0) S += plDashBoost(s.person);
        if (m737) S -= 512;
        FtTouch t = spinTouch(s, S, p->wantDir, ftCurveA(p));
        t.vary = true;
        t.keepWindow = false;
        ftTouchBall(s, t);
        if (m737) {
            const int n = actStepsForFrames(s.person, float(sysMotionLength(737)) - c->frame - 2.0f);
            // 40960 is five eighths of a turn, spread over the steps up to 2 frames before the
            // end: 16 steps give 2560 each. wantDir has no part in this rate.
            p->turnRate = uint16_t(plDivIfPositive(40960, n));
        } else {
            actSetTurnRate(s.person, p->wantDir);
        }
        touched(s);
    }
    if (afterContact(s)) {
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (command(s)) return false;
    // Unlike step 89, the facing need not match moveDir here; moveDir is simply set to it before
    // the saved state returns.
    if (holder(p) && buffered(p) && c->frame <= 4.0f) {
        sysMotionStartAtPos(c, 554, 714);
        p->moveDir = p->facing;
        actRestoreSavedState(s.person);
        return false;
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

}  // namespace

// Steps outside this list do nothing here and answer false; 112 and 116 share a function that
// tells them apart by actionStep.
bool ftStepsHigh(FtStep& s) {
    switch (s.p->actionStep) {
    case 80: return stepSpin(s);
    case 81: return stepFlick(s);
    case 82: return stepSoftSpin(s);
    case 88: return stepGroundSpin(s);
    case 89: return stepRisingSpin(s);
    case 96: return stepSwerveSpin(s);
    case 104: return stepTurnAway(s);
    case 112:
    case 116: return stepRunOn(s);
    case 208: return stepAerialDown(s);
    case 213: return stepAerialOn(s);
    case 216: return stepAerialAbout(s);
    default: return false;
    }
}
