// Touches of a ball that arrives fast or in the air: the first-time redirect
// with the arriving ball's energy, the back-flick, the stop-dead and
// deflection family, the controlled touches of motions 90-97 and the stop
// and roll on. The first three may leave the ball loose.
#include <cmath>
#include <cstdlib>

#include "match/actions/basic/firsttouchsteps.h"
#include "match/core/reads.h"
#include "match/actions/basic/firsttouchsteps_kit.h"
#include "match/actions/common/motionspeed.h"
#include "match/actions/dribble/moverequest.h"
#include "match/control/switching.h"
#include "match/core/actionstates.h"
#include "match/core/offside.h"

using namespace ftk;

namespace {

// Both limits must hold for the kicker to keep the ball in redirectKick, and both are inclusive: a
// speed of 12288 with a lift of 24 still counts as held.
constexpr int32_t kLooseSpeed = 12288;  // faster than this the ball leaves loose
constexpr int32_t kLooseLift = 24;

// A float to an integer by truncation, held to the 32-bit range (NaN as 0).
int32_t trunc32(float f) {
    // NaN is the one value that differs from itself. All three tests must come before the cast,
    // because converting an out-of-range float to an integer is undefined in C++.
    if (!(f == f)) return 0;
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return int32_t(f);
}
int32_t absVy() { return std::abs(trunc32(mtBall->vertSpeed)); }

// The lift of a ball taken out of the air by the height and climb it has.
int32_t airLift(int person, int32_t a6) {
    // A larger draw makes the divisor smaller, so the ball's height counts for more; the test for
    // 0 below guards the division.
    const int32_t n = 40 - mtRandom(a6 / 8);
    const float share = float(plKickAngleErrorSmall(person, (mtBall->speed + absVy()) / 1504));
    // Height coordinates get smaller as the ball gets higher, so subtracting adds lift: predY of
    // -400 with n at 40 gives 10 more.
    return trunc32(share - mtBall->predY[0] / float(n != 0 ? n : 1));
}
int32_t dropLift(int32_t a6) {
    // The sign of the lift is opposite to that of vertSpeed. With a draw of 20 and vertSpeed 3008:
    // 100 * 16 / -280 = -5.7, cut to -5.
    return trunc32(float(mtRandom(99 - a6) + 80) * (mtBall->vertSpeed / 188.0f) * -1.0f / 280.0f);
}

// The kick of a redirect: raw speed and lift, loose when fast or high.
void redirectKick(const FtStep& s, uint32_t D, int32_t S, int32_t L) {
    ballKickWithCurve(uint32_t(s.person), D & 0xFFFFu, S, L);
    BallHolder = s.p->index;
    plRefCaseNoteDribble(s.person);
    // The speed is read from the ball after the kick, while the lift is the value asked for. A
    // negative lift therefore passes the lift test.
    if (mtBall->speed <= kLooseSpeed && L <= kLooseLift) {
        ballNoteToucher(5);
    } else {
        // Takes back the hold set above. The calling step then sees holder(p) as false in the same
        // call, so its branches for a person without the ball apply at once.
        BallHolder = 0;
        ballNoteToucher(11);
    }
}

// The first-time redirect's base speed by motion.
struct RedirectRow {
    int motion;
    int32_t base;     // (base - fatigue) x 12 when byFatigue, else base - 12 x fatigue
    bool byFatigue;
};
// Both forms lose 12 for each point of fatigue; they differ in the scale of the stored base. With
// fatigue 10, motion 787 gives (448 - 10) * 12 = 5256 and motion 849 gives 6400 - 120 = 6280.
constexpr RedirectRow kRedirect[] = {
    {787, 448, true}, {785, 576, true}, {789, 576, true}, {744, 576, true}, {745, 576, true},
    {450, 576, true}, {849, 6400, false},
};

int32_t redirectBase(const PersonRecord* p, int m, int32_t a6) {
    // These five motions ignore fatigue; the last four grow with a6 instead, so a6 of 80 gives
    // 912. Motions in neither group nor the table fall through to 4864 less fatigue.
    if (m == 848) return 5120;
    if (m == 475 || m == 482 || m == 484 || m == 485) return 5 * a6 + 512;
    for (const RedirectRow& r : kRedirect)
        if (r.motion == m) return r.byFatigue ? (r.base - fatigue(p)) * 12 : cap(p, r.base);
    return cap(p, 4864);
}

// Step 210: the first-time redirect by head, chest or foot.
bool stepRedirect(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    plAddFatigue(s.person, -200);
    // Near the end of the motion the person turns to where the ball is predicted to be. This has
    // to precede turn(s), which works toward wantDir; with 40 frames it starts at s.v 33.
    if (s.v > frameCount(c) - 8) p->wantDir = dirToPred(p, steps(16));
    turn(s);
    // The contact step is matched by equality, so a failed contact is not tried again here and the
    // rest of the step runs without a kick.
    if (touchNow(s, 1)) {
        const int32_t a6v = a6(p);
        // Angles are 16-bit with 65536 as the full circle, so the kick goes at most 18432 (about
        // 101 degrees) from the facing, however far round the onward direction lies.
        uint16_t D = toward(kickWord(p), p->facing, 18432);
        p->wantDir = D;
        int32_t B = redirectBase(p, m, a6v);
        if (m == 450 && mtBall->vertSpeed >= 3008.0f) B += 2048;
        // Motion 849 narrows the ball's direction alone and leaves wantDir wider; motion 450 below
        // narrows both.
        if (m == 849) D = toward(D, p->facing, 14848);
        if (m == 450) D = p->wantDir = toward(D, p->facing, 16896);
        const int32_t vy = absVy();
        // Both terms draw: the jitter first, then the delay, on every build
        // (the operands of one sum have no order of their own).
        const int32_t jitter = plAbilityJitter(s.person, trunc32(std::fabs(mtBall->vertSpeed) * 0.5f));
        const int32_t delay = taiFirstTouchDelay(s.person, D);
        int32_t S = B + jitter + 512 * dash(p) + delay;
        if (m != 450 && m != 848 && m != 849) {
            // The ball may not leave with more than 95% of its arriving speed plus half its
            // vertical speed: speed 10000 and vertSpeed -2000 give 9500 + 1000 = 10500. The three
            // motions excluded above have no such limit.
            const int32_t lim = trunc32(float(mtBall->speed * 95 / 100) + std::fabs(mtBall->vertSpeed) * 0.5f);
            if (S > lim) S = lim;
        }
        int32_t L = 0;
        bool low = true;
        // The touch stays low if the a6 chance succeeds, or if the ball is below the reach of 64
        // with a vertical speed under 3008. The chance comes first and is drawn even when the
        // height alone would settle it.
        if (!mtChance(a6v - 20) && !(mtBall->predY[0] > float(reach(p, 64)) && vy < 3008)) {
            low = false;
            L = mtChance(a6v) ? airLift(s.person, a6v) : dropLift(a6v);
        }
        if (low) {
            if (mtBall->speed > S) {
                // The speed taken off the ball turns into lift in units of 188. Ball 9640, S 6632
                // and a draw of 1: 3008 / 188 = 16, 16 / 4 = 4, plus 4 gives 8.
                const int32_t x = std::abs(((mtBall->speed - S) / 188) / (mtRandom(a6v / 20) + 3)) + 4;
                L = plKickAngleErrorSmall(s.person, x);
            } else {
                L = plKickAngleErrorSmall(s.person, mtRandom(4) + 4);
            }
            // The cap covers just this branch's own lift; the adjustments below can still carry L
            // past 32 and into the spread branch.
            if (L > 32) L = 32;
        }
        if (m == 789) {
            // Motion 789 trades speed for lift at 94 for each unit gained, with a lift of at least
            // 8 and a speed of at least 1024. L of 10 becomes 16 and costs S 564.
            int32_t L2 = L * 12 / 10 + 4;
            if (L2 < 8) L2 = 8;
            S = S + (L - L2) * 188 / 2;
            if (S < 1024) S = 1024;
            L = L2;
        }
        // X measures how much the touch changes the ball's speed and climb. A positive remainder
        // becomes extra lift error, so a hard ball killed to a slow one pops up more.
        int32_t X = trunc32(float(mtBall->speed - S) - (float(188 * L) + mtBall->vertSpeed));
        // A ball of moderate speed that has gone 40 frames or more without a touch is easier to
        // control: at a6 of 80 the allowance is 4096 + 3200 = 7296.
        if (float(taiFramesToSteps(40)) <= BallTouchTimer && mtBall->speed < 16384) X -= 4096 + 40 * a6v;
        if (X > 0) L += plKickAngleError(s.person, X / 188, (99 - a6v) / 40 + 6);
        bool holdCurve = false;
        if (L <= 32) {
            // Must run before the next test, which reads the contact point from BodyPoint. A ball
            // more than 16 higher than that point is played down.
            mtMotionContactPointAt(p, m, c->frame, p->facing, c->mirror);
            if (m != 789 && L > 0 && mtBall->predY[0] < BodyPoint[1] - 16.0f) {  // played down
                // S has to be raised before L is overwritten: L of 20 adds 940 to the speed and
                // then becomes -10.
                S += 47 * L;
                L = -(L / 2);
            }
        } else {
            // too high: most of the lift goes into speed, the aim spreads
            D = uint16_t(D + uint32_t(mtRandomSpread(10240)));
            // With L at 50 and a draw of 10, half the lift stays (25) and the other 25 units add
            // 2350 to S.
            const int32_t L2 = (mtRandom(20) + 40) * L / 100;
            S += (L - L2) * 94;
            L = L2;
            holdCurve = true;
        }
        redirectKick(s, D, S, L);
        if (holdCurve) mtBall->curveCounter = uint16_t(50 + mtRandom(16));
        ballSetSpinFromKickMotion(uint32_t(s.person));
        BallTouchTimer = 0.0f;
        // Uses the speed after the kick and grows with the change of direction: speed 6144 and a
        // difference of 64 give -5632 * 64 / 128 = -2816.
        mtBall->spin = ((-3584 - mtBall->speed / 3) * int32_t(mtAngleDiffAbs(D, mtBall->prevDir))) / 128;
        // The ball leaves from the predicted height at which it was met.
        mtBall->pos[1] = mtBall->predY[0];
        mtBall->state = 4;
        actSetTurnRate(s.person, p->wantDir);
        // Scales the rate just set, so it must follow actSetTurnRate.
        if (m == 848) p->turnRate = uint16_t(uint32_t(p->turnRate) * 14 / 10);
        p->poseClass = 0;
    }
    command(s);  // the step goes on whatever it answers
    if (sysMotionEnded(c)) {
        plKnockBallAhead(s.person, mtBall->dir);
        actFinishFirstTouch(s.person);
    } else {
        // A second reception is open from frame 20 to a person without the ball, including one
        // whose own redirect went loose. Success returns early and skips the movement, the charge
        // contest and the buffered kick below.
        if (!holder(p) && c->frame >= 20.0f && receive(s)) return false;
        if (afterContact(s)) {
            moveAlways(s);
            if (c->frame >= 20.0f) plKnockBallAhead(s.person, mtBall->dir);
            if (afterTouchContest(s)) return false;
        } else {
            move(s);
        }
    }
    p->lastMoveDir = p->moveDir;
    plChargeContest(s.person);
    bufferedKick(s);
    return false;
}

// Step 211: the back-flick redirect; a missed contact stumbles.
bool stepBackFlick(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    plAddFatigue(s.person, -200);
    // Once the person holds the ball past frame 12, the facing follows it instead of the entry's
    // direction.
    if (c->frame > 12.0f && holder(p)) p->wantDir = dirToPred(p, steps(16));
    turn(s);
    if (onContact(s)) {
        if (taiTryBallContact(s.person, 1)) {
            const int32_t a6v = a6(p);
            // The first aim starts from straight behind the person and moves at most 14336 (about
            // 79 degrees) toward the onward direction.
            const uint16_t D1 = toward(kickWord(p), uint16_t(p->facing + 32768), 14336);
            // The reversal and the offset combine to 8192, or 45 degrees, to one side of the
            // ball's own travel, the side set by the mirror flag.
            const uint16_t from = c->mirror ? uint16_t(mtBall->dir + 32768 - 24576) : uint16_t(mtBall->dir + 32768 + 24576);
            // This last limit wins over the first aim: D stays within 6144 (about 34 degrees) of
            // the ball's deflected line, even if the wanted direction is further round.
            const uint16_t D = toward(D1, from, 6144);
            p->wantDir = c->mirror ? uint16_t(D - 1024) : uint16_t(D + 1024);
            int32_t S = (44800 - 84 * fatigue(p)) / 10 + 512 * (dash(p) + 2) + taiFirstTouchDelay(s.person, D) / 2;
            const int32_t lim = trunc32(float(mtBall->speed * 95 / 100) + std::fabs(mtBall->vertSpeed) * 0.5f);
            if (S > lim) S = lim;
            // The jitter is added after the limit, so S can end above it, unlike in stepRedirect.
            S += plAbilityJitter(s.person, trunc32(std::fabs(mtBall->vertSpeed) * 0.5f));
            int32_t L;
            if (mtBall->predY[0] < float(reach(p, 48)) && mtBall->vertSpeed > 3008.0f) {
                // The factor is -1/1880, so the lift opposes the vertical speed: a draw of 1 with
                // vertSpeed 4700 gives -12.5, cut to -12. The speed is then kept to at least 65%
                // of the ball's.
                L = trunc32(float(mtRandom(3) + 4) * mtBall->vertSpeed * -0.0005319149f);
                if (S < mtBall->speed * 65 / 100) S = mtBall->speed * 65 / 100;
            } else {
                const int32_t x = mtBall->speed > S ? std::abs(((mtBall->speed - S) / 188) / 4) : mtRandom(6);
                L = plKickAngleErrorSmall(s.person, x);
                // Here the excess goes into speed, not lift, after an allowance of 8192 + 20 * a6;
                // the floor below then falls with fatigue.
                const int32_t X =
                    trunc32(float(mtBall->speed - S) - (float(188 * L) + mtBall->vertSpeed)) - 8192 - 20 * a6v;
                if (X > 0) S += plKickAngleError(s.person, X, 4);
                if (S < cap(p, 5888)) S = cap(p, 5888);
            }
            ballKickWithCurve(uint32_t(s.person), D, S, L);
            // Unlike in redirectKick, no speed or lift test takes this hold back.
            BallHolder = p->index;
            plRefCaseNoteDribble(s.person);
            ballSetSpinFromKickMotion(uint32_t(s.person));
            ballNoteToucher(5);
            mtBall->pos[1] = mtBall->predY[0];
            BallTouchTimer = 0.0f;
            mtBall->spin = (-3072 - mtRandom(1024)) / 2;
            mtBall->state = 4;
            actSetTurnRate(s.person, p->wantDir);
            p->poseClass = 0;
        } else {
            actFall917(s.person);
            if (p->motion) {
                // The flag is flipped first and the facing then follows its new value, so swapping
                // these two lines would turn the person 10240 (about 56 degrees) the wrong way.
                p->motion->mirror ^= 1u;
                p->facing = p->motion->mirror ? uint16_t(p->facing + 10240) : uint16_t(p->facing - 10240);
            }
        }
    }
    command(s);
    if (afterContact(s)) {
        if (!holder(p)) p->poseClass = 3;
        moveAlways(s);
        if (actNearOppContact(s.person)) return false;
    } else {
        move(s);
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    p->lastMoveDir = p->moveDir;
    bufferedKick(s);
    return false;
}

// Step 212: stopping the ball dead, or deflecting it by motion.
bool isStopMotion(int m) { return m == 374 || m == 375 || m == 394 || m == 463 || m == 464; }

// The stopper takes the ball when nearer than the first opponent to where it
// will be 10 frames on.
void stopDead(FtStep& s) {
    PersonRecord* p = s.p;
    // The stored offside marks are cleared only when the check answers 0; otherwise they stand.
    if (taiCheckOffsideOnTouch(s.person) == 0) {
        refOffside.markedDir = REF_NO_MARKS;
        refOffside.markMask = 0;
    }
    p->wantDir = dirToPred(p, steps(20));
    actSetTurnRate(s.person, p->wantDir);
    const int n = bt::pk(taiFramesToSteps(10));
    // The rival is the first entry of the other side's active pair. An entry of 255 or 0 falls
    // back to person 1, and the remainder keeps the index below 23.
    uint8_t o = taiSideActivePair[(p->side ^ 1u) & 1u][0];
    o = (o == 255 || o == 0) ? 1 : uint8_t(o % 23);
    const PersonRecord* q = mtPerson(o);
    const float bx = mtBall->predX[n], bz = mtBall->predZ[n];
    // The ball must be no higher than the reach of 248, and the person strictly nearer: a tie
    // leaves possession as it was, though wantDir has already changed.
    if (mtBall->pos[1] >= float(reach(p, 248)) &&
        mtDistSqInt(p->pos[0], p->pos[2], bx, bz) < mtDistSqInt(q->pos[0], q->pos[2], bx, bz)) {
        ballNoteToucher(5);
        // Avoids entering the same person twice in a row in the toucher history.
        if (LastToucherHistory[0] != p->index) mtPushLastToucher(p->index);
        taiSwitchControlledPlayer(s.person, 5);
        SideOutOfPossession[p->team & 1u] = 0;
        SideOutOfPossession[(p->team ^ 1u) & 1u] = 1;
        BallHolder = p->index;
        BallTouchTimer = 0.0f;
    }
}

void deflect(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    const int32_t a6v = a6(p);
    uint16_t D;
    int32_t B;
    if (m == 783) {
        // Starting 12288 to one side and moving at most 11264, D stays on that side, between about
        // 6 and 129 degrees from the facing.
        D = toward(p->wantDir, c->mirror ? uint16_t(p->facing + 12288) : uint16_t(p->facing - 12288), 11264);
        B = mtRandom((99 - a6v) * 10) + cap(p, 6400);
    } else if (m == 784) {
        // The target lies 24576 off and the step is 21504, so the ball goes about 118 degrees to
        // one side whatever wantDir says.
        D = toward(c->mirror ? uint16_t(p->facing + 24576) : uint16_t(p->facing - 24576), p->facing, 21504);
        B = mtRandom((99 - a6v) * 5) + 4608;
    } else if (m == 476 || m == 483 || m == 490) {
        D = toward(p->wantDir, p->facing, 22528);
        B = mtRandom(1502 - 10 * a6v) + 1280;
    } else {
        D = toward(p->wantDir, p->facing, 22528);
        B = mtRandom((99 - a6v) * 10) + 4608;
    }
    const int32_t vy = absVy();
    // Both terms draw: the jitter first, then the delay, on every build.
    const int32_t jitter = plAbilityJitter(s.person, trunc32(std::fabs(mtBall->vertSpeed) / 3.0f));
    const int32_t delay = taiFirstTouchDelay(s.person, D);
    int32_t S = B + jitter + delay / 4;
    const int32_t lim = trunc32(float(mtBall->speed * 90 / 100) + std::fabs(mtBall->vertSpeed) * 0.5f);
    if (S > lim) S = lim;
    int32_t L;
    if (withinReach(p, 64) && vy < 1504) {
        const int32_t x = mtBall->speed > S ? std::abs(((mtBall->speed - S) / 188) / 4) : mtRandom(4);
        int32_t L1 = plKickAngleErrorSmall(s.person, x);
        if (L1 > 32) L1 = 32;
        const int32_t L2 = L1 + plKickAngleErrorSmall(s.person, vy / 188);
        // Half the lift is certain and up to about half is drawn, with more for a low a6: L2 of
        // 20, a draw of 4 and a6 of 49 give 4 + 10 + 5 = 19.
        L = mtRandom(L2 / 2) + L2 / 2 + (99 - a6v) / 10;
    } else {
        if (mtChance(a6v)) {
            L = airLift(s.person, a6v);
            S += plAbilityJitter(s.person, vy / 2);
        } else {
            L = dropLift(a6v);
        }
        // A ball within reach gets here just by its vertical speed of 1504 or more, and its lift
        // is cut: a draw of 2 turns 20 into 12.
        if (withinReach(p, 64)) L = (mtRandom(3) + 4) * L / 10;
        if (S > mtBall->speed * 90 / 100) S = mtBall->speed * 90 / 100;
    }
    // The vertical change counts by size, whichever way it goes, where stepRedirect subtracts it
    // with its sign.
    const int32_t X = mtBall->speed - S + std::abs(trunc32(float(188 * L) + mtBall->vertSpeed)) - 8192 - 20 * a6v;
    if (X > 0) L += plKickAngleError(s.person, X / 188, (99 - a6v) / 40 + 5);
    redirectKick(s, D, S, L);
    ballSetSpinFromKickMotion(uint32_t(s.person));
    BallTouchTimer = 0.0f;
    mtBall->spin = -3072 - mtRandom(1024);
    mtBall->state = 4;
    mtBall->pos[1] = mtBall->predY[0];
    // The 16-bit difference wraps, so this tells which side of the facing the ball leaves on:
    // facing 4096 and D 2048 give 1, D 6144 gives 0, and equal angles give 1.
    mtBall->curveSide = uint16_t(p->facing - D) <= 32768u ? 1 : 0;
    mtBall->curveCounter = uint16_t(128 + mtRandom(128));
    actSetTurnRate(s.person, D);
}

// The ball is played on the motion's event frame, not the contact step. The contact step still
// governs the turning, the contest and the movement: after it, up to frame 18, the person spins to
// the mirror side; otherwise the facing closes in on wantDir.
bool stepBallStop(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    plAddFatigue(s.person, -200);
    if (m != 782 && m != 783 && c->frame > 18.0f && holder(p)) p->wantDir = dirToPred(p, steps(8));
    if (afterContact(s) && c->frame <= 18.0f)
        p->facing = c->mirror ? uint16_t(p->facing + p->turnRate) : uint16_t(p->facing - p->turnRate);
    else
        p->facing = toward(p->wantDir, p->facing, p->turnRate);
    if (sysMotionAtEventFrame(c)) {
        if (isStopMotion(m)) {
            stopDead(s);
        } else {
            // deflect aims from wantDir, so the onward direction must be copied first; it stays
            // copied even if the contact fails.
            p->wantDir = kickWord(p);
            if (taiTryBallContact(s.person, 1)) deflect(s);
        }
    }
    if (afterContact(s) && afterTouchContest(s)) return false;
    command(s);
    if (sysMotionEnded(c)) {
        actFinishFirstTouch(s.person);
    } else if (!taiIsMotionInGroupA(m) && played(s) < contact(s)) {
        p->lastMoveDir = p->moveDir;
        bufferedKick(s);
        // Before the contact step, motions outside group A hold the person in place. On the
        // contact step itself the person does move, which the shared move(s) would not allow.
        return false;
    } else {
        moveAlways(s);
    }
    p->lastMoveDir = p->moveDir;
    bufferedKick(s);
    return false;
}

// Step 240: the controlled touches of motions 90 to 97.
struct ControlRow {
    int motion;
    int32_t k;
};
// Motions absent from the table take kControlOther. Motions 96 and 97 never reach the lookup, and
// 93 replaces the whole speed afterwards.
constexpr ControlRow kControl[] = {{90, 2345}, {91, 1321}, {92, -727}, {95, 809}};
constexpr int32_t kControlOther = 3881;

bool stepControl(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    const int m = motion(c);
    const bool follow = m == 96 || m == 97;
    turn(s);
    // The position decides which movement applies: the contest for the ball starts after the
    // contact step and can end the call before the touch, the command and the finish.
    if (s.v > 0 && afterContact(s)) {
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (follow) {
        // Motions 96 and 97 have no single touch; the ball is knocked ahead on each step that gets
        // this far.
        plKnockBallAhead(s.person, mtBall->dir);
    } else if (touchNow(s, 1)) {
        // Taken before motions 93 and 95 change wantDir, so the ball keeps the entry's direction
        // while the person turns to another.
        const uint16_t D = p->wantDir;
        int32_t K = kControlOther;
        for (const ControlRow& r : kControl)
            if (r.motion == m) K = r.k;
        // Weighs the run speed 1 to 4 against the top speed. Run 3000, top 4000, bonus 512, c14 of
        // 60 and motion 91 give 3800 + 512 - 180 + 1321 = 5453.
        int32_t S0 = (p->runSpeed + 4 * p->topSpeed) / 5 + touchBonus(p) - 3 * c14(p) + K;
        if (m == 93) {
            S0 = 3072;
            p->wantDir = p->facing;
        }
        if (m == 95) p->wantDir = c->mirror ? uint16_t(p->wantDir + 4608) : uint16_t(p->wantDir - 4608);
        FtTouch t;
        t.speed = S0 + 256 * dash(p);
        t.lift = plTouchLift(s.person);
        t.dir = D;
        t.curve = -2048;
        t.curveRand = 1024;
        t.vary = true;
        t.window = steps(16);
        t.timer = float(steps(2));
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
        actSetMotionSpeedFactor(s.person, 1.1f);
        p->poseClass = 0;
    }
    command(s);
    if (bufferedKick(s)) return false;
    // Motion 93 splits on the hold: a holder may choose a turn once the header's frame is reached
    // and no action is buffered, while a person without the ball after contact changes state and
    // leaves, skipping the finish below.
    if (m == 93) {
        if (holder(p)) {
            const int from = c->header ? 2 * int(c->header->spare3) : 0;
            if (c->frame >= float(from) && !buffered(p) && chooser(s)) return false;
        } else if (afterContact(s)) {
            // a touch that missed: caught off balance
            mtSetActionState(p, mtChance(b0(p) - 40) ? 24 : 16, 0);
            return false;
        }
    }
    if (follow) {
        if (plNearOppReaction(s.person, p->moveDir, cap(p, 6400))) {
            p->facing = p->moveDir;
            runOnOrResume(s);
            return false;
        }
        // When the wanted direction is 32 or more away, a quick steering touch is open up to frame
        // 10 and a turn from frame 28; between the two neither is tried.
        if (mtAngleDiffAbs(plGetDir8(s.person), p->wantDir) >= 32) {
            if (c->frame >= 28.0f && chooser(s)) return false;
            if (c->frame <= 10.0f && quickKick(s)) return false;
        }
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

// Step 241: the ball stopped at the feet, rolled on at frame 30.
bool stepStopRoll(FtStep& s) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    turn(s);
    if (s.v > 0 && afterContact(s)) {
        moveAlways(s);
        if (afterTouchContest(s)) return false;
    } else {
        move(s);
    }
    if (touchNow(s, 1)) {
        // The stop makes the person the ball's owner; the roll at frame 30 is a separate kick that
        // sets BallHolder.
        BallOwner = p->index;
        ballSetHolder(uint32_t(s.person));
        mtBall->contactCountdown = uint8_t(steps(6));
    }
    if (sysMotionIsAtFrame(c, 30.0f)) {
        ballKickWithCurve(uint32_t(s.person), p->facing, plKickStrengthVary(s.person, p->facing, 1024), 2);
        BallHolder = p->index;
        plRefCaseNoteDribble(s.person);
        ballSetSpinFromKickMotion(uint32_t(s.person));
        mtBall->spin = -2048 - mtRandom(1024);
        mtBall->state = 4;
        mtBall->reachCountdown = uint8_t(steps(16));
        // Starting below zero keeps the ball counted as just played for a little longer in tests
        // such as playedWithin.
        BallTouchTimer = -float(steps(2));
    }
    command(s);
    if (bufferedKick(s)) return false;
    if (s.v > 0 && afterContact(s)) {
        if (!holder(p)) {
            // The chance grows with b0: a value of 90 passes 50 to the draw. Success changes the
            // state and carries on with this step, failure falls and returns at once.
            if (mtChance(b0(p) - 40)) {
                mtSetActionState(p, ACT_24_MOVING, 0);
            } else {
                // off balance: the fall skips the frame's common tail
                actFall916(s.person);
                if (p->motion) p->motion->mirror ^= 1u;
                return true;
            }
        }
        if (owner(p)) {
            const float dx = mtBall->predX[0] - mtBall->prevPos[0], dz = mtBall->predZ[0] - mtBall->prevPos[2];
            // The model's spin follows the ground covered from the previous to the predicted
            // position: 3 by 4 units is a distance of 5, giving 1280.
            ballSetModelSpin(mtBall->model, 0, mtBall->dir, 256 * int32_t(std::sqrt(dx * dx + dz * dz)));
        }
        if (s.v >= 24 && !buffered(p) && chooser(s)) return false;
    }
    if (sysMotionEnded(c)) actFinishFirstTouch(s.person);
    return false;
}

}  // namespace

// The result tells the caller whether to skip the frame's common tail; true comes solely from the
// fall in step 241. A step not listed does nothing and returns false.
bool ftStepsRedirect(FtStep& s) {
    switch (s.p->actionStep) {
    case 210: return stepRedirect(s);
    case 211: return stepBackFlick(s);
    case 212: return stepBallStop(s);
    case 240: return stepControl(s);
    case 241: return stepStopRoll(s);
    default: return false;
    }
}
