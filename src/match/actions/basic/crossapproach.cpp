/*
 * Chooses how a player strikes a cross and puts him into the matching step of the cross state.
 * actStartCross predicts where the ball will be at contact, takes the direction from there to the
 * target and the direction of his run, and sorts the kick by the turn between them and the length.
 * The two pickers give a motion and leave the foot and turn direction in crossFoot and
 * crossTurnDir, which the reach tests and startMotion then read, so a picker must run first. If no
 * strike fits, the player's state is left as it was.
 */
#include "match/actions/basic/crossapproach.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cstdlib>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/basic/crossspeed.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/passmotion.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/teamai/predicates.h"  // taiCanTurnWithBall
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

uint8_t crossFoot;
uint16_t crossTurnDir;

namespace {
constexpr int32_t kNear2 = 26214400;    // 5120 squared
constexpr int32_t kMid2 = 84934656;     // 9216 squared
constexpr int32_t kAutoLen2 = 67108864; // 8192 squared: the automatic cross's least length
constexpr int32_t kTurnBack = 28672, kSideFoot = 8192, kHook = 18432;
// Wraps sums and differences into one turn, so 1000 - 1820 becomes 64716.
uint16_t a16(int64_t a) { return uint16_t(uint32_t(a) & 0xFFFFu); }
int32_t fatigue(const PersonRecord* p) { return 12 * int32_t(p->tiredness); }

void enter(PersonRecord* p, uint16_t step) {
    p->actionState = ACT_9_CROSS;
    p->actionStep = step;
}

// Starts the picked motion at the start frame so that its event falls n steps on.
void startMotion(int person, int motion, int start, int n, uint16_t step) {
    PersonRecord* p = mtPersonAt(person);
    if (p->motion) {
        sysMotionStart(p->motion, motion, uint8_t(start));
        p->motion->speed = actFramesToEventPer(person, n);
        p->motion->mirror = crossFoot;
        sysMotionBlendFromPose(p->motion, 4);
    }
    // The turn is spread over the same n steps as the motion's event, so he faces crossTurnDir
    // when he meets the ball. This happens even when he has no motion record.
    p->turnRate = uint16_t(actTurnPerStep(person, crossTurnDir, n));
    p->wantDir = crossTurnDir;
    plBallTouch(person, crossTurnDir, 0, n, 0);
    enter(p, step);
}

// The turn-back and hook strikes: the chooser aimed the run so that the foot
// meets the ball with the body turned to the strike's direction, and the
// strike's facing turns toward the wanted direction, so that is where he turns.
void turnStrike(PersonRecord* p) {
    p->wantDir = p->kickDir;
    enter(p, 5);
}

// The dribble strike of the turns the other kicks leave.
void dribbleStrike(int person, uint32_t b, uint32_t c, uint32_t turn, uint8_t foot, int32_t carry, int32_t q) {
    // Any result other than 1 or 2 leaves his state unchanged here.
    const int r = plTurnPassMotion(person, c, b, turn, foot, carry, q);
    if (r == 1) enter(mtPersonAt(person), 12);
    if (r == 2) enter(mtPersonAt(person), 13);
}

}  // namespace

int actPickCrossMotionNear(int person, uint32_t b, uint32_t c, int foot) {
    const PersonRecord* p = mtPersonAt(person);
    const int sigma = mtAngleAhead(c, b);
    const uint32_t t = mtAngleDiff(b, c);
    const int pf = shot::preferredFoot(p);
    // The target lies on the side of his preferred foot. If the foot passed in is also that one,
    // the body is set 1820, about 10 degrees, off the ball's line to leave room for the swing;
    // otherwise he keeps the run direction.
    if (sigma == pf && t < 5120) {
        crossFoot = uint8_t(pf);
        crossTurnDir = foot != pf ? uint16_t(c) : foot ? a16(int64_t(b) - 1820) : a16(int64_t(b) + 1820);
        return 244;
    }
    if (sigma != pf && t <= 5120) {
        crossFoot = uint8_t(pf);
        crossTurnDir = uint16_t(mtAngleApproach(b, c, 4096));
        return 244;
    }
    const float step = actRunFrameStep(person);
    const int n = motFramesAtSpeed(16.0f, step);
    // 243 is used when the strike can reach the ball, else 582. The turn offset is taken from the
    // chosen motion, so the motion must be settled first.
    const int motion = taiCheckStrikeReach(person, 243, 0, c, sigma, n, step) ? 243 : 582;
    const int32_t e = motTurnRateToEvent(motion, 90);
    crossFoot = uint8_t(sigma);
    crossTurnDir = sigma ? a16(int64_t(c) - e) : a16(int64_t(c) + e);
    return motion;
}

int actPickCrossMotionTurn(int person, uint32_t b, uint32_t c, int foot, int32_t q) {
    const PersonRecord* p = mtPersonAt(person);
    const int32_t t = int32_t(mtAngleDiffAbs(b, c));
    crossFoot = uint8_t(foot & 1);
    // The motion's turn share: its rate x t / 64, turned with the foot.
    auto turned = [&](int32_t rate) {
        // A t of 64 is a quarter turn and gives the full rate; with rate 3000 a t of 32 gives
        // 1500. The foot decides which side of the run direction it goes.
        const int32_t share = rate * t / 64;
        return foot ? a16(int64_t(c) - share) : a16(int64_t(c) + share);
    };
    const float step = actRunFrameStep(person);
    const int n = motFramesAtSpeed(16.0f, step);
    const float y = mtBall->predY[shot::step(n)];
    if (y < float(-shot::heightFor(p, 96))) {
        // A high ball: the volleyed cross, from above the contact point of 255.
        // The contact height goes through the shared body point: the point
        // another state keeps there is put back after the look-up.
        const MotionHeader* h = sysMotionGetHeader(255);
        const float kept[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
        mtMotionStepSpeed(p, 255, uint8_t(h ? 2 * h->eventFrame : 0));
        const float contactY = BodyPoint[1];
        for (int i = 0; i < 3; ++i) BodyPoint[i] = kept[i];
        const int motion = y <= contactY ? 255 : 256;
        crossTurnDir = turned(motTurnRateToEvent(motion, 90));
        return motion;
    }
    if (q < kNear2) {
        // The caller takes 551 as a sign to use the dribble strike and does not start it as a
        // motion.
        crossTurnDir = turned(motTurnRateForDegrees(551, 16, 90));
        return 551;
    }
    int motion = 10;
    int32_t rate = motTurnRateForFrames(36, 16, 90);
    // A running strike needs speed and a body lined up with both movement and run, each within 45
    // degrees. With a tiredness of 50 the speed limit is 4864 - 600 = 4264. Under 6144 units 550
    // replaces 12.
    if (p->runSpeed > 4864 - fatigue(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && mtAngleDiffAbs(p->facing, c) < 32) {
        motion = 12;
        rate = motTurnRateForDegrees(12, 16, 90);
        if (q < 37748736) {
            motion = 550;
            rate = motTurnRateToEvent(550, 90);
        }
    }
    const uint16_t dir = turned(rate);
    // If the strike cannot reach, the turn with the ball is tried, and 262 is the last resort, so
    // a motion is always returned.
    if (taiCheckStrikeReach(person, motion, 0, dir, foot, n, step)) {
        crossTurnDir = dir;
        return motion;
    }
    if (taiCanTurnWithBall(person)) {
        crossTurnDir = uint16_t(c);
        return 395;
    }
    crossTurnDir = turned(motTurnRateForFrames(20, 16, 90));
    return 262;
}

void actCrossReset() {
    crossFoot = 0;
    crossTurnDir = 0;
    KickLiftScratch = 0;
}

void actStartCross(int person) {
    PersonRecord* p = mtPersonAt(person);
    p->targetPerson = actChooseCrossTarget(person);
    // Read only after the target has been chosen.
    const float tx = float(p->stateWordD), tz = float(p->stateWordE);
    // 1. Where the ball will be when the kick meets it.
    const float v = actRunFrameStep(person);
    const int f = motFramesAtSpeed(16.0f, v);
    const int k = shot::step(f);
    const BallRecord& ball = *mtBall;
    const uint32_t b = mtAngleTo(ball.predX[k], ball.predZ[k], tx, tz);
    const double dx = double(tx) - ball.predX[k], dz = double(tz) - ball.predZ[k];
    const double q2 = dx * dx + dz * dz;
    // The square is formed in double and capped, since a length over about 46340 units would
    // overflow the int.
    int32_t q = q2 > 2147483647.0 ? 2147483647 : int32_t(q2);
    // With kickMode 2 or more a short cross counts as 8192 units, which keeps it out of the
    // branches under 5120 but still below the 9216 limit.
    if (p->kickMode >= 2 && q < kAutoLen2) q = kAutoLen2;
    // 2. The body's direction and the turn into it.
    const uint32_t c = actChooseRunDir(person, b, f) & 0xFFFFu;
    const uint32_t turn = mtAngleDiff(b, c);
    p->auxDir = uint16_t(turn);  // the cross launch reads the turn as the strike's aim
    uint8_t foot = uint8_t(mtAngleAhead(c, b));
    const int32_t carry = plCarrySpeed(person);
    // 3. The large turns.
    if (turn >= kTurnBack) {
        if (taiChooseAngledKick(person, b, c, foot, carry, uint32_t(q), 0)) turnStrike(p);
        return;
    }
    if (turn >= kSideFoot) {
        if (taiChooseDribbleTouch(person, foot, c, b, carry)) {
            enter(p, 11);
            return;
        }
        if (turn >= kHook && taiChooseAngledKickB(person, b, c, foot, carry, uint32_t(q), 0)) {
            turnStrike(p);
            return;
        }
        // 5. The large-turn motion.
        const int motion = actPickCrossMotionTurn(person, b, c, foot, q);
        if (motion == 551) {
            dribbleStrike(person, b, c, turn, foot, carry, q);
            return;
        }
        const int pf = shot::preferredFoot(p);
        if (foot != pf && shot::rescaled(p, 6, 0, 40) > 84 && shot::bits(p, 7, 16, 3) < 3) {
            // Both 1 and 2 end the search, but only 1 sets the step here.
            const int r = taiTryFirstTouch(person, c, b, foot, carry, uint32_t(q));
            if (r == 1) enter(p, 13);
            if (r == 1 || r == 2) return;
        }
        // Tries the latest start frame first and works back to 0, taking the first that meets the
        // ball. A later start leaves fewer steps to the event. He may skip up to 6 frames when
        // moving over 45 degrees off the ball's line, otherwise 4.
        for (int start = mtAngleDiffAbs(p->moveDir, b) > 32 ? 6 : 4; start >= 0; --start) {
            const int n = actFramesToEventFrom(motion, float(start), v);
            if (!taiTryStrikeAtFrame(person, motion, crossFoot, start, n, crossTurnDir, carry, v, 0)) continue;
            startMotion(person, motion, start, n, 3);
            return;
        }
        return;
    }
    // 4. The small turns.
    if (turn < 2048) foot = uint8_t(shot::preferredFoot(p));
    if (taiChooseDribbleTouch(person, foot, c, b, carry)) {
        enter(p, 11);
        return;
    }
    if (turn <= 4096 || q >= kNear2) {
        const bool high = ball.predY[k] <= float(-shot::heightFor(p, 64));
        if (q < kMid2 && high && taiTryFirstTouch(person, c, b, foot, carry, uint32_t(q)) == 1) {
            enter(p, 13);
            return;
        }
        if (q < kNear2) {
            if (plShortPassMotion(person, mtAngleApproach(b, c, 2048), foot, carry)) enter(p, 8);
            return;
        }
        if (q >= kMid2) {
            const int r = taiChooseOneTouchKick(person, c, foot, carry);
            if (r == 1) enter(p, 4);
            if (r == 1 || r == 255 || r == -1) return;
        }
        const int motion = actPickCrossMotionNear(person, b, c, foot);
        for (int start = 6; start >= 0; --start) {
            // The event is taken at frame 16, so starting at 6 leaves 10 motion frames, divided
            // over steps at his run speed.
            const int n = motFramesAtSpeed(float(16 - start), v);
            if (!taiTryStrikeAtFrame(person, motion, crossFoot, start, n, crossTurnDir, carry, v, 0)) continue;
            startMotion(person, motion, start, n, 4);
            return;
        }
        return;
    }
    // Left for here are turns between 4096 and 8192 with the target under 5120 units away.
    if (plMidPassMotion(person, c, b, foot, carry)) {
        enter(p, 9);
        return;
    }
    dribbleStrike(person, b, c, turn, foot, carry, q);
}
