// First touches on or near the ground that push the ball on: the turning
// stop-and-go touches, the pushes into space with their run-on redirects,
// the sprinting turn touches, the follow-up push and the stop-then-push.
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include "match/actions/basic/firsttouchsteps.h"
#include "match/actions/basic/firsttouchsteps_kit.h"

using namespace ftk;

namespace {

constexpr uint32_t kTurnBack = 0x200u;  // the turn-back button
constexpr uint32_t kDash = 0x800u;      // the sprint button

// Fills the fields the pushes share and leaves the rest at the FtTouch defaults. Callers adjust
// lift, timer, window or the keep flags on the returned copy before handing it to ftTouchBall.
FtTouch pushTouch(const FtStep& s, int32_t speed, uint32_t dir, int32_t curve) {
    FtTouch t;
    t.speed = speed;
    t.lift = plTouchLift(s.person);
    t.dir = dir;
    t.curve = curve;
    t.vary = true;
    return t;
}

// The speed of a push from the run: P + a blend of run and top speed, or P +
// top speed once the run has reached it.
int32_t runBlend(const PersonRecord* p, int32_t speed, int32_t add, bool blend3) {
    // The blend weighs top speed three to one: run 2000 with top 4000 gives (2000 + 12000) / 4 =
    // 3500. With run equal to top it gives exactly top speed, so the two formulas join without a
    // jump.
    if (speed < p->topSpeed || (blend3 && speed == p->topSpeed))
        return abilityP(p) + (p->runSpeed + 3 * p->topSpeed) / 4 + add;
    return abilityP(p) + p->topSpeed + add;
}

// Steps 0 and 4: the turning stop touch (742, 743).
bool stepTurnStop(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    if (s.v > 15) {
        // Refreshed ahead of turn(s), so that this call already turns toward the ball's predicted
        // place.
        p->wantDir = dirToPred(p, steps(8));
        if (m == 742) p->turnRate = uint16_t(sysMotionBaseStep() * 640.0f);
    }
    turn(s);
    if (afterContact(s)) {
        moveAlways(s);
        if (!holder(p)) p->poseClass = 3;
    }
    if (touchNow(s, 2)) {
        // With run 2000 and top 4000 the shared part is 3000 + 1408 = 4408. Motion 742 adds 512
        // for 4920. Motion 743 adds 1024 for 5432, but falls back to 4408 when the ball is out of
        // reach, because the two 1024 terms cancel. Ability, touch bonus and dash come on top.
        int32_t S = abilityP(p) + (p->runSpeed + p->topSpeed) / 2 + 1408 + touchBonus(p);
        if (m == 743 && !withinReach(p, 64)) S -= 1024;
        S += 192 * dash(p);
        uint32_t D;
        if (m == 743) {
            // Directions are 16-bit with 65536 to the full turn, so 768 is about 4.2 degrees; the
            // cast wraps the sum past zero. The ball leaves along D, while the person goes on
            // turning to wantDir.
            D = c->mirror ? uint16_t(p->wantDir + 768) : uint16_t(p->wantDir - 768);
            S += 1024;
        } else {
            D = footSide(c, p->wantDir, 512);
            S += 512;
        }
        FtTouch t = pushTouch(s, S, D, ftCurveA(p));
        t.timer = -float(dash(p));
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
    }
    if (command(s)) return false;
    // A buffered action may take over early, provided facing and movement still nearly agree. The
    // return keeps the end-of-motion code from acting on a state that has just been restored.
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && buffered(p) && s.v <= 4) {
        sysMotionStart(c, 0, 0);
        plDecelerate(s.person, 1024);
        actRestoreSavedState(s.person);
        return false;
    }
    if (sysMotionEnded(c)) {
        actFinishFirstTouch(s.person);
        // Copied after the finishing call, so it takes the facing that call leaves behind;
        // stepPush copies it beforehand.
        p->moveDir = p->facing;
    }
    bufferedKick(s);
    return false;
}

// The follow-up touch of step 8: motion 60 meets the ball again within the
// 8 steps after the contact step.
bool tryFollowUp(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    // stepPush calls this no later than 8 past the contact, so 16 - e leaves at least 8 frames of
    // motion 60 before its frame 16, where stepFollowUp plays the touch.
    const int e = played(s) - contact(s);
    const uint16_t aim = c->mirror ? uint16_t(kickWord(p) + 4096) : uint16_t(kickWord(p) - 4096);
    // The contact point is asked for with the mirror flipped, because motion 60 would be played on
    // the other side. The flip itself is made further down, once the follow-up is accepted.
    mtMotionContactPoint(p, 60, 0, aim, uint8_t(c->mirror ^ 1u));
    int n = motFramesAtSpeed(float(16 - e), actRunFrameStep(s.person));
    // A negative count would give a bad prediction index and could make the divisor n + 1 zero.
    if (n < 0) n = 0;
    const int k = bt::pk(n);
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const uint32_t dir = mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz);
    const float dx = bx - BodyPoint[0], dz = bz - BodyPoint[2];
    // Speed needed to reach the ball in n + 1 steps, in 1/256 units: a distance of 100 with n = 9
    // gives 100 * 256 / 10 = 2560. The root is cut to whole units first.
    const int64_t d = int64_t(std::sqrt(dx * dx + dz * dz)) * 256 / (n + 1);
    // Refuses a ball too far off the line of movement or one that needs more than base speed plus
    // 512. The person and motion fields are assigned below this test, so after a refusal stepPush
    // carries on with the current motion.
    if (mtAngleDiffAbs(dir, p->moveDir) >= 33 || d >= int64_t(runkit::baseSpeed(p)) + 512) return false;
    // Motion 60 is entered at frame e, as if it had begun at the contact, and its speed is then
    // set so that the touch falls n steps from now.
    sysMotionBlendTo(c, 60, float(e), 4);
    c->speed = actFramesToEventPer(s.person, n);
    p->wantDir = aim;
    c->mirror ^= 1u;
    p->turnRate = uint16_t(actTurnPerStep(s.person, p->wantDir, n));
    plBallTouch(s.person, p->wantDir, 0, n, 0);
    // Hands over to stepFollowUp, which ftStepsTrap picks for step 160 at the next dispatch.
    p->actionStep = 160;
    return true;
}

// Step 8: the push into space (61, 62, 69, 70, 553).
bool stepPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    const bool m6970 = m == 69 || m == 70;
    turn(s);
    taiCheckFeintInput(s.person);
    // Tried while contact is still at least steps(2) away. A successful redirect has started
    // another motion, so the cached m no longer fits and the step must end here.
    if (played(s) <= contact(s) - int32_t(steps(2)) && actTryRunOnTouchLeft(s.person)) return false;
    if (touchNow(s, 2)) {
        // Read at the contact and not earlier, because a redirect in runOnTouch writes its new
        // direction into strikeTarget.
        p->wantDir = strikeTarget(p);
        int32_t S = p->motionSpeed <= p->topSpeed ? abilityP(p) + (p->runSpeed + 3 * p->topSpeed) / 4 + 2432
                                                  : abilityP(p) + p->topSpeed + 2432;
        // Either the reaction and dash bonuses are added or the speed is cut to nine tenths, not
        // both. From 6000 the cut gives 5400; motion 62 then makes it 5130, motion 553 makes it
        // 6480 + 1024 = 7504.
        if (kicked(p) == 0 && !m6970) S += taiReactionDelay(s.person) + (m == 61 ? 512 : 256) * dash(p);
        else S = S * 9 / 10;
        if (m == 62) S = S * 95 / 100;
        else if (m == 70) S = S * 87 / 100;
        else if (m == 553) S = S * 120 / 100 + 1024;
        // Added after the percentages, so these bonuses are not scaled by the motion.
        S += plDashBoost(s.person) + touchBonus(p);
        // Renews BodyPoint for the current frame, since the height test below compares the ball
        // with it.
        mtMotionContactPointAt(p, m, c->frame, p->facing, c->mirror);
        int32_t L0;
        if (p->runSpeed > cap(p, 4352) && mtBall->predY[0] < BodyPoint[1] - 32.0f && mtBall->speed < 4096) {
            L0 = mtRandom(4) + 8;
        } else {
            L0 = plTouchLift(s.person);
            // Outside the fast-run case above, lift is paid for with pace: a lift of 6 costs 376 *
            // 6 / 3 = 752.
            if (L0 > 0) S -= 376 * L0 / 3;
        }
        FtTouch t = pushTouch(s, S, p->wantDir, ftCurveB(p));
        t.lift = L0;
        ftTouchBall(s, t);
        // The touch has changed the ball's course, so the predicted path is rebuilt for code that
        // reads it later.
        ballPredictPath(steps(24));
        p->turnRate = uint16_t(plTurnRateToDir(s.person, p->wantDir));
    }
    move(s);
    if (afterContact(s) && !holder(p)) {
        p->poseClass = 3;
    } else if (holder(p) && m14(p) > 85 && afterContact(s) && played(s) <= contact(s) + 8 && !m6970 &&
               kicked(p) != 0) {
        // On success the motion, mirror and step have all changed, so nothing below may run on the
        // old values.
        if (tryFollowUp(s)) return false;
    }
    if (command(s)) return false;
    const uint32_t d = mtAngleDiffAbs(plGetDir8(s.person), p->facing);
    if (!buffered(p) && s.v <= 4 && d > 48 && chooser(s)) return false;
    if (s.v > 14 && nearOpp(s, p->facing)) return false;
    if (holder(p) && m14(p) >= 90 && !buffered(p) && d >= 32 && s.v > 16 && chooser(s)) return false;
    if (s.v <= 4 && playedWithin(4) && mtBall->touchKind == 11) {
        receive(s);
        return false;
    }
    if (sysMotionEnded(c)) {
        // Set before actFinishFirstTouch, so that call already finds the movement lined up with
        // the facing.
        p->moveDir = p->facing;
        actFinishFirstTouch(s.person);
    }
    bufferedKick(s);
    return false;
}

// Step 16: the push into space of motion 65.
bool stepPushRight(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    turn(s);
    if (played(s) <= contact(s) - 2 && actTryRunOnTouchRight(s.person)) return false;
    if (onContact(s)) {
        if (taiTryBallContact(s.person, 2)) {
            const int32_t S = abilityP(p) + p->topSpeed + 2048 + taiReactionDelay(s.person) +
                              (m == 65 ? 512 : 256) * dash(p) + plDashBoost(s.person) + touchBonus(p);
            p->wantDir = strikeTarget(p);
            ftTouchBall(s, pushTouch(s, S, p->wantDir, ftCurveB(p)));
            ballPredictPath(steps(24));
        }
        // Outside the contact test on purpose of order: a missed ball still gets a turn rate,
        // toward the wantDir held before. The next line raises it by an eighth, for example from
        // 800 to 904 or 900 by integer division.
        actSetTurnRate(s.person, p->wantDir);
        p->turnRate = uint16_t(uint32_t(p->turnRate) * 18 / 16);
    }
    move(s);
    if (afterContact(s)) {
        if (!holder(p)) p->poseClass = 3;
        if (actNearOppContact(s.person)) return false;
    }
    if (command(s)) return false;
    const uint32_t d = mtAngleDiffAbs(plGetDir8(s.person), p->facing);
    if (!buffered(p) && s.v <= 4 && d > 48 && d < 80 && chooser(s)) return false;
    if (holder(p) && m14(p) >= 90 && !buffered(p) && d >= 32 && c->frame > 18.0f && chooser(s)) {
        sysMotionBlendFromPose(p->motion, 8);
        return false;
    }
    if (s.v <= 4 && playedWithin(4) && mtBall->touchKind == 11) {
        receive(s);
        return false;
    }
    if (s.v > 14 && nearOpp(s, p->facing)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    bufferedKick(s);
    return false;
}

// Steps 24 and 25: the sprinting turn touches.
bool stepSprintTurn(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const bool s25 = p->actionStep == 25;
    plAddFatigue(s.person, -200);
    if (played(s) < contact(s)) {
        actSteerToBallMeet(s.person, 12);
        // The turn-back button has two uses here: with the stick free it goes to the chooser
        // before contact, with the stick held it adds 5120 to the push below.
        if (!stickHeld() && cmd(p, kTurnBack) && chooser(s)) return false;
    }
    if (holder(p) && afterContact(s)) p->wantDir = dirToPred(p, s25 ? taiFramesToSteps(8) : steps(8));
    turn(s);
    if (touchNow(s, 2)) {
        // Nine parts base speed to one part run speed: base 5000 and run 4000 give 4900. The
        // second term falls by 2 for each point of c14(p); a value of 1000 would add 630 in step
        // 24 and 502 in step 25.
        int32_t S = (9 * runkit::baseSpeed(p) + p->runSpeed) / 10 + 2 * ((s25 ? 1251 : 1315) - c14(p));
        if (stickHeld() && cmd(p, kTurnBack)) S += 5120;
        FtTouch t = pushTouch(s, S, kickWord(p), ftCurveA(p));
        t.lift = plTouchLift(s.person) + 4;
        // Takes the old wantDir, so it has to stay ahead of the assignment from kickWord below.
        t.varyDir = int32_t(p->wantDir);
        ftTouchBall(s, t);
        p->wantDir = kickWord(p);
    }
    if (afterContact(s)) {
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    }
    if (command(s)) return false;
    if (!s25 && !buffered(p) && cmd(p, kDash) && c->frame > 60.0f && actTrySprintTurn(s.person)) return false;
    bool toEnd = false;
    if (!holder(p)) {
        if (c->frame >= 30.0f && receive(s)) return false;
        // Holding is tested again because receive may have been tried in between. Without the ball
        // a buffered action does not cut the motion short but waits for its end.
        toEnd = !holder(p);
    }
    // A buffered action may break in up to frame 14 or after frame 48 (step 25) or 58 (step 24);
    // the frames between are played through.
    if (!toEnd && buffered(p) && (c->frame > (s25 ? 48.0f : 58.0f) || c->frame <= 14.0f)) {
        sysMotionChainNext(c);
        sysMotionBlendFromPose(c, 6);
        actRestoreSavedState(s.person);
        return false;
    }
    if (sysMotionEnded(c)) {
        sysMotionChainNextBlend(c);
        if (!buffered(p) || p->resumeState == ACT_3_DRIBBLE) mtSetActionState(p, ACT_3_DRIBBLE, 2);
        else actRestoreSavedState(s.person);
    }
    return false;
}

// Step 128: the strong push.
bool stepStrongPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (afterContact(s)) {
        if (!holder(p)) p->poseClass = 3;
        moveAlways(s);
        if (s.v > 10) plKnockBallAhead(s.person, p->facing);
        if (actNearOppContact(s.person)) return false;
    } else {
        move(s);
    }
    if (onContact(s)) {
        if (taiTryBallContact(s.person, 2)) {
            int32_t S = abilityP(p) + 4992 + taiReactionDelay(s.person) + 512 * dash(p);
            S += plDashBoost(s.person);
            FtTouch t = pushTouch(s, S, p->wantDir, 0);
            t.window = steps(4);
            t.keepCurve = true;
            ftTouchBall(s, t);
        }
        // Comes after the touch, so the ball keeps the old direction while the person turns a
        // further 1024, about 5.6 degrees. It applies after a missed contact too.
        p->wantDir = c->mirror ? uint16_t(p->wantDir + 1024) : uint16_t(p->wantDir - 1024);
        actSetTurnRate(s.person, p->wantDir);
    }
    if (command(s)) return false;
    if (sysMotionEnded(c)) {
        plKnockBallAhead(s.person, p->facing);
        sysMotionChainNext(c);
        touchTimer(p) = uint8_t(steps(8));
        if (!buffered(p)) mtSetActionState(p, ACT_1_RUN, 18);
        else actRestoreSavedState(s.person);
    }
    return false;
}

// Steps 136 and 152: the turning push, at most a quarter turn off the facing.
bool stepTurningPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const bool s136 = p->actionStep == 136;
    if (s136 && c->frame > 34.0f && holder(p)) p->wantDir = dirToPred(p, steps(8));
    turn(s);
    if (touchNow(s, 2)) {
        int32_t base;
        if (s136) base = p->motionSpeed < p->topSpeed ? abilityP(p) + (p->runSpeed + 3 * p->topSpeed) / 4 + 2432
                                                       : abilityP(p) + p->topSpeed + 2432;
        else base = p->runSpeed < p->topSpeed ? abilityP(p) + (p->runSpeed + p->topSpeed) / 2 + 2048
                                               : abilityP(p) + p->topSpeed + 2048;
        // With run 2000, top 4000 and no bonuses, step 136 gives 3500 + 2432 + 2560 = 8492 and
        // step 152 gives 3000 + 2048 + 1536 = 6584. A turn of 32 or more then takes 2560 off step
        // 136, exactly its fixed share, and 2048 off step 152.
        int32_t S = base + 512 * (dash(p) + (s136 ? 5 : 3)) + taiReactionDelay(s.person);
        p->wantDir = toward(strikeTarget(p), p->facing, 16384);
        // From here strikeTarget holds the size of the turn and no longer a direction, so the aim
        // must be taken from it first, as the line above does.
        strikeTarget(p) = uint16_t(mtAngleDiffAbs(p->wantDir, p->facing));
        if (strikeTarget(p) >= 32) S -= s136 ? 2560 : 2048;
        ftTouchBall(s, pushTouch(s, S, p->wantDir, ftCurveB(p)));
        if (s136) ballPredictPath(steps(24));
        actSetTurnRate(s.person, p->wantDir);
    }
    move(s);
    if (afterContact(s)) {
        if (afterTouchContest(s)) return false;
        if (s.v > 20 && nearOpp(s, p->facing)) return false;
    }
    if (command(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 144: the push and turn.
bool stepPushTurn(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (touchNow(s, 2)) {
        int32_t S = abilityP(p) + 3712 + taiReactionDelay(s.person) + 512 * dash(p);
        S += plDashBoost(s.person);
        FtTouch t = pushTouch(s, S, p->wantDir, 0);
        t.window = steps(4);
        t.keepCurve = true;
        ftTouchBall(s, t);
        // The 16-bit casts give the shorter way round with its sign: wantDir 1000 and facing 65000
        // yield 1536, not -64000.
        const int32_t signedTurn = int16_t(uint16_t(p->wantDir - p->facing));
        p->turnRate = uint16_t(uint32_t(uint16_t(turnOverRest(s, signedTurn))) * 12 / 10);
    }
    move(s);
    if (afterContact(s)) {
        if (!holder(p)) p->poseClass = 3;
        if (c->frame > 14.0f) plKnockBallAhead(s.person, mtBall->dir);
        if (actNearOppContact(s.person)) return false;
    }
    if (command(s)) return false;
    // Before the contact a buffered action can still replace the touch, as long as facing and
    // movement nearly agree.
    if (holder(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && buffered(p) && played(s) < contact(s)) {
        resumeVia554(s, 9282);
        return false;
    }
    if (!buffered(p) && s.v >= 17 && chooser(s)) return false;
    if (sysMotionEnded(c)) {
        plKnockBallAhead(s.person, mtBall->dir);
        actFinishFirstTouch(s.person);
    }
    return false;
}

// Step 160: the follow-up push of step 8 (motion 60) at frame 16.
bool stepFollowUp(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    // Turning pauses from frame 17 up to frame 20, just after the touch at frame 16.
    if (!(c->frame >= 17.0f && c->frame < 20.0f)) turn(s);
    if (sysMotionIsAtFrame(c, 16.0f) && taiTryBallContact(s.person, 2)) {
        int32_t S = runBlend(p, p->runSpeed, 2432, false);
        // The nine tenths cover the bonuses as well: run 2000 and top 4000 give 5932, plus 512
        // makes 6444, cut to 5799 when dash and reaction add nothing.
        S = (S + taiReactionDelay(s.person) + 512 * (dash(p) + 1)) * 9 / 10;
        const uint16_t D = footSide(c, p->wantDir, 4096);
        ftTouchBall(s, pushTouch(s, S, D, ftCurveA(p)));
        p->wantDir = D;
        p->turnRate = uint16_t(plTurnRateToDir(s.person, D));
    }
    if (c->frame > 16.0f) {
        if (!holder(p)) p->poseClass = 3;
        moveAlways(s);
        if (actNearOppContact(s.person)) return false;
    }
    if (command(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 176: the ball stopped at the feet, then pushed at frame 9.
bool stepStopPush(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (afterContact(s)) {
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    }
    if (onContact(s)) {
        if (taiTryBallContact(s.person, 1)) {
            // The first contact makes the person the holder and sends the ball nowhere yet. The
            // push at frame 9 depends on this, as it asks for owner(p).
            ballSetHolder(uint32_t(s.person));
            mtBall->contactCountdown = uint8_t(steps(6));
            p->wantDir = strikeTarget(p);
        } else {
            p->poseClass = 3;
        }
    }
    if (sysMotionIsAtFrame(c, 9.0f) && owner(p)) {
        // Only the ball takes this offset of about 8.4 degrees; the person turns to strikeTarget
        // itself.
        const uint16_t D = c->mirror ? uint16_t(p->wantDir + 1536) : uint16_t(p->wantDir - 1536);
        const int32_t S = 512 * dash(p) + p->topSpeed - 3 * c14(p) + taiReactionDelay(s.person) - 727;
        FtTouch t = pushTouch(s, S, D, ftCurveA(p));
        t.keepState = true;
        t.keepSpin = true;
        ftTouchBall(s, t);
        p->wantDir = strikeTarget(p);
        actSetTurnRate(s.person, strikeTarget(p));
    }
    if (command(s)) return false;
    if (c->frame >= 36.0f) {
        p->moveDir = p->wantDir;
        if (buffered(p)) {
            actRestoreSavedState(s.person);
            return false;
        }
    }
    // Checked before the motion's end, so a kick that takes over also skips actFinishFirstTouch.
    if (bufferedKick(s)) return false;
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// The run-on redirects: a skilled player turns the touch a quarter turn to
// the foot side when the body can meet the ball at a run speed it can keep.
int runOnTouch(int person, bool left) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || p->actionState != ACT_2_FIRST_TOUCH) return 0;
    const int cur = motion(c);
    // The motions this function starts are in the lists (85 and 86 left, 87 and 565 right), so a
    // redirect cannot be redirected again on the following calls.
    if (left ? (cur == 85 || cur == 86 || cur == 60 || cur == 553) : (cur == 87 || cur == 565)) return 0;
    if (m14(p) < 70 || buffered(p) || (left && kicked(p) != 0) || !stickHeld()) return 0;
    if (mtAngleDiffAbs(p->moveDir, mtBall->dir) >= 16) return 0;
    if (!(holder(p) || float(steps(8)) < BallTouchTimer)) return 0;
    const uint16_t st = strikeTarget(p);
    const bool plus = left == (c->mirror != 0);  // the side the turn goes to
    const uint16_t side = plus ? uint16_t(st + 16384) : uint16_t(st - 16384);
    if (mtAngleDiffAbs(plGetDir8(person), side) >= 32) return 0;
    const int m = h16(p) < 3 ? (left ? 86 : 87) : (left ? 85 : 565);
    const int32_t t = motTurnRateToEvent(m, 45);
    // The turn is 8192, an eighth of a circle, plus what the motion turns up to its event. On the
    // left the facing is moved by that same 8192 further down.
    const uint16_t N = plus ? uint16_t(st + uint32_t(t + 8192)) : uint16_t(st - uint32_t(t + 8192));
    mtMotionContactPointAt(p, m, c->frame, p->facing, c->mirror);
    int n = actFramesToEventFrom(m, c->frame, c->speed);
    if (n < 0) n = 0;
    const int k = bt::pk(n);
    if (mtBall->predY[k] < float(reach(p, 64))) return 0;
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const float dx = bx - BodyPoint[0], dz = bz - BodyPoint[2];
    // Scales the speed to a rate of 60, which also stands in for a zero rate. A distance of 100
    // with n = 9 gives 2560 at 60 and 1280 at 30.
    const int fps = mtFramesPerSecond ? int(mtFramesPerSecond) : 60;
    // distance x 256 x rate: kept in 64 bits
    const int64_t v = int64_t(std::sqrt(dx * dx + dz * dz)) * (256 * fps / 60) / (n + 1);
    // The speed must lie between the cap and base speed and may drop at most 2048 below the
    // present run: a run of 5000 needs at least 2952.
    if (!(cap(p, 4352) <= v && v <= runkit::baseSpeed(p) && v + 2048 >= p->runSpeed)) return 0;
    const uint32_t pdir = mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz);
    // All refusals lie above this line, so a refused redirect leaves motion, directions and holder
    // as they were. The new motion starts at the old one's frame to keep its progress.
    sysMotionStartAtFrame(c, m, c->frame);
    c->speed = actFramesToEventPer(person, n);
    if (left) p->facing = c->mirror ? uint16_t(st + 8192) : uint16_t(st - 8192);
    // strikeTarget is set along with wantDir because stepPush and stepPushRight reload wantDir
    // from it at the contact.
    p->wantDir = strikeTarget(p) = N;
    p->turnRate = uint16_t(actTurnPerStep(person, N, n));
    ftContactDist(p) = uint32_t(n);
    p->moveDir = uint16_t(pdir);
    // Direction and speed are those worked out for the meeting point, so that body and ball arrive
    // there together after n steps.
    p->runSpeed = int32_t(v);
    BallHolder = p->index;
    BallTouchTimer = 0.0f;
    return 1;
}

}  // namespace

int actTryRunOnTouchLeft(int person) { return runOnTouch(person, true); }
int actTryRunOnTouchRight(int person) { return runOnTouch(person, false); }

// The result is false on every path, so an early return inside a step just ends that step's work
// for this call.
bool ftStepsTrap(FtStep& s) {
    switch (s.p->actionStep) {
    case 0:
    case 4: return stepTurnStop(s);
    case 8: return stepPush(s);
    case 16: return stepPushRight(s);
    case 24:
    case 25: return stepSprintTurn(s);
    case 128: return stepStrongPush(s);
    case 136:
    case 152: return stepTurningPush(s);
    case 144: return stepPushTurn(s);
    case 160: return stepFollowUp(s);
    case 176: return stepStopPush(s);
    default: return false;
    }
}
