/*
 * Carries a running person through stops, turn-arounds, cuts and sharp turns that hold the frame
 * until they finish or are dropped. plSpecialMoveStep wraps the person and the playing motion in a
 * Move, whose step switches on the motion id. Where that motion lets go, tail measures the swing
 * from runDir and, past a threshold, calls plStartSpecialMove, whose Start picks a move from
 * speed, ball direction and current motion. The starter leaves turnGoal, faceGoal, turnRate,
 * mirror and specialMove behind, and step reads them back on later frames. A result of 1 means the
 * move took the frame; 0 lets the caller go on.
 */
#include "match/control/motion/special.h"
#include "match/core/reads.h"

#include <initializer_list>

#include "match/actions/actions.h"
#include "match/actions/defend/tacklestart.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/stopping.h"
#include "match/control/abilities.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// Values of specialMove, where 0 means no move is held. A starter writes kStarted, or kShuffle for
// motion 422, and step turns it into kRunning. Motions 1, 2, 188, 300, 421 and 422 only test it
// for nonzero, so 188 can also count it upward.
constexpr uint8_t kStarted = 3;
constexpr uint8_t kRunning = 2;
constexpr uint8_t kShuffle = 4;
constexpr int32_t kStopSpeed = 1024;
constexpr int32_t kNearChase2 = 802816;  // 896 squared
constexpr int32_t kNearTurn2 = 262144;   // 512 squared
constexpr float kOwnHalfDepth = 6732.5f;

// The angle from the person to the ball's predicted position n steps ahead.
uint32_t ballAhead(const PersonRecord* p, int n) {
    // The index is held inside both the predicted path and the array: with a path of 5 steps, n =
    // 8 reads slot 4. An empty or overlong path makes the array's last slot the limit instead, so
    // the read stays in bounds.
    int last = ballPathLength() - 1;
    if (last < 0 || last >= BALL_PREDICT_STEPS) last = BALL_PREDICT_STEPS - 1;
    const int i = n < 0 ? 0 : n > last ? last : n;
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]);
}

struct Move {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t runTo;
    int32_t dist;

    // Speed limits sink by 12 for each point of tiredness, as plTopSpeed does, so a tired person
    // reaches the "fast" branches at a lower speed: with tiredness 50, T(4352) is 3752.
    int32_t T(int32_t x) const { return x - 12 * int32_t(p->tiredness); }
    void move() { actApplyMotionMovement(person); }
    bool ended() const { return sysMotionEnded(c) != 0; }
    void start(uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame & 255)); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    void flip() { c->mirror ^= 1; }
    // The mirror bit decides the sense of rotation. turnWith and turnAgainst are exact opposites
    // for the same bit, so a motion must be stepped with the one that its starter's choice of
    // mirror assumed. The uint16_t cast wraps the angle past a full turn.
    void turnWith(uint32_t r) { p->facing = uint16_t(c->mirror ? p->facing + r : p->facing - r); }
    void turnAgainst(uint32_t r) { p->facing = uint16_t(c->mirror ? p->facing - r : p->facing + r); }
    void approachTurnGoal() { p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, p->turnRate)); }
    // The facing lies on the positive side of runTo exactly when mirrored.
    bool turningSide() const { return mtAngleAhead(p->facing, runTo) == (c->mirror != 0); }
    // Releases the person: with specialMove cleared and 0 returned, normal steering can resume in
    // this same frame. busy is the counterpart that keeps both the mark and the frame.
    int done() {
        p->specialMove = 0;
        return 0;
    }
    int busy() {
        p->specialMove = kRunning;
        return 1;
    }
    // Keeps the current move but bends it to the newly requested direction. Used when the request
    // has shifted only slightly, so that no new motion has to be started.
    int reAim() {
        p->turnGoal = uint16_t(runTo);
        actSetTurnRate(person, runTo);
        return 1;
    }
    // Answers 0 for a motion without a header, which makes the frame tests built on it pass as
    // soon as the frame is above 0 (above 2 for motion 1).
    int headerEnd(uint32_t m) const {
        const MotionHeader* h = sysMotionGetHeader(int(m));
        return h ? h->sectionEnd : 0;
    }
    int headerStart(uint32_t m) const {
        const MotionHeader* h = sysMotionGetHeader(int(m));
        return h ? h->sectionStart : 0;
    }
    int tail();
    int step();
};

// Swings are in units where 128 is a half turn, so 64 is a quarter. The slower the run, the larger
// the swing needed before a move starts. Untired at speed 2192 the limit is 56 + (4352 - 2192) /
// 72 = 86; from 4352 upward it is 56.
int Move::tail() {
    const uint32_t turn = mtAngleDiffAbs(runTo, p->runDir);
    int32_t threshold;
    if (taiIsRunTurnable(person) == 1) {
        threshold = 112;
    } else if (c->motionId == 1 || c->motionId == 2) {
        threshold = 80;
    } else {
        const int32_t fast = T(4352);
        threshold = p->runSpeed < fast ? 56 + (fast - p->runSpeed) / 72 : 56;
    }
    if (int32_t(turn) >= threshold) return plStartSpecialMove(person, runTo, turn, dist);
    return 0;
}

int Move::step() {
    const uint32_t m = c->motionId;
    // Marked anew on each frame because some starters, such as plGuardedRunBreak, do not set
    // specialMove, and several cases below return 1 without going through busy. Cases that let go
    // must clear the mark themselves.
    if (mtMotionIn(m, {26, 27, 36, 184, 185, 186, 187, 189, 192, 288, 289, 295, 303, 693, 694, 695, 697, 698, 699,
                   922}))
        p->specialMove = kRunning;
    switch (m) {
    case 1:
        // Braking begins past the section end, or at once when a move is marked. Each frame takes
        // off 1024: 3000 gives 1976, then 952, which is below the limit and ends the move. The
        // remaining 952 is kept, now directed along the facing.
        if (c->frame > float(headerEnd(1) * 2 + 2) || p->specialMove) {
            p->turnGoal = p->facing;
            plDecelerate(person, kStopSpeed);
            if (p->runSpeed >= kStopSpeed) return busy();
            p->moveDir = p->runDir = p->turnGoal;
            return done();
        }
        return tail();
    case 2: {
        const uint32_t turn = mtAngleDiffAbs(runTo, p->runDir);
        // Unlike motion 1, this one also brakes unmarked when the request is more than a quarter
        // turn off, lets go at exactly 1024 as well, and leaves moveDir and runDir as they were.
        if ((p->specialMove || turn > 64) && c->frame > float(headerEnd(2) * 2)) {
            plDecelerate(person, kStopSpeed);
            if (p->runSpeed <= kStopSpeed) return done();
            return busy();
        }
        if (c->frame >= 46.0f) return done();
        if (p->specialMove && ended()) {
            sysMotionChainNext(c);
            p->runSpeed = 0;
            return done();
        }
        return tail();
    }
    case 26:
    case 27:
    case 694: {
        approachTurnGoal();
        move();
        if (ended()) {
            p->specialMove = 0;
            sysMotionChainNext(c);
            return 1;
        }
        const uint32_t x = mtAngleDiffAbs(p->faceGoal, runTo);
        // A request within 8 units of faceGoal is followed in any case; up to 32 units only if it
        // lies on the side the body is already turning to, since otherwise the turn would have to
        // reverse. Anything further drops the move and may start another through tail.
        if (x < 9 || (x < 33 && turningSide())) return reAim();
        p->specialMove = 0;
        return tail();
    }
    case 36:
        actApplyMotionFacing(person);
        // Before frame 30 the move is held while the request is more than a quarter turn from the
        // facing. Leaving early needs the blend because the motion is cut in mid-play.
        if (c->frame < 30.0f) {
            if (mtAngleDiffAbs(runTo, p->facing) > 64) return busy();
            p->specialMove = 0;
            blend(4);
            return 0;
        }
        return done();
    case 52:
        p->moveDir = p->runDir = p->facing;
        return 0;
    case 104:
    case 107:
    case 274:
    case 282:
    case 706:
        // runDir is the reference from which tail measures the swing. Setting it to the goal of
        // the finished turn keeps that same turn from being counted again on the next frame.
        p->runDir = p->turnGoal;
        return done();
    case 108:
    case 111:
    case 183:
        p->runDir = p->moveDir;
        return 0;
    case 182:
        if (c->frame < float(headerStart(182) * 2)) return 0;
        return tail();
    case 184:
        turnWith(p->turnRate);
        move();
        if (ended()) {
            sysMotionChainNext(c);
            blend(6);
            p->moveDir = p->runDir = p->facing;
            flip();
            return done();
        }
        return busy();
    case 185:
        turnAgainst(p->turnRate);
        move();
        // plContinueChaseTurn replaces 185 by 184 or 186 and sets a new turnRate. busy keeps the
        // person committed, so the second half starts on the next frame without a steering frame
        // in between.
        if (ended()) plContinueChaseTurn(person);
        return busy();
    case 186:
        turnAgainst(p->turnRate);
        move();
        if (ended()) {
            sysMotionChainNext(c);
            blend(6);
            p->moveDir = p->runDir = p->facing;
            return done();
        }
        return busy();
    case 187:
        turnAgainst(p->turnRate);
        move();
        if (c->playCount > 7 && mtAngleDiffAbs(p->moveDir, runTo) > 31) return 0;
        if (!ended()) return busy();
        sysMotionChainNext(c);
        p->moveDir = p->runDir = p->turnGoal;
        return done();
    case 188:
        p->runDir = p->turnGoal;
        if (!p->specialMove) return 0;
        // Counts the frames of the move upward from kStarted. The facing then turns by turnRate
        // and snaps to faceGoal once the rest is no larger than one step, which prevents swinging
        // past it.
        p->specialMove++;
        if (c->frame < 20.0f) {
            if (mtAngleDiff(p->facing, p->faceGoal) > p->turnRate)
                turnAgainst(p->turnRate);
            else
                p->facing = p->faceGoal;
        }
        move();
        if (c->frame > 14.0f) {
            blend(4);
            p->runDir = p->facing;
            return done();
        }
        return 1;
    case 189:
        turnAgainst(p->turnRate);
        move();
        if (c->frame < 18.0f) return busy();
        sysMotionChainNext(c);
        blend(4);
        // Taking the request itself as the run direction makes the next measured swing zero if the
        // request stays the same, so no new move follows at once.
        p->runDir = uint16_t(runTo);
        return done();
    case 192:
        if (!ended()) {
            turnAgainst(p->turnRate);
            move();
            actTryChallenge753(person, 1);
            return busy();
        }
        start(0, 0);
        blend(4);
        p->runDir = p->turnGoal;
        return done();
    case 200:
        approachTurnGoal();
        move();
        if (ended() || p->runSpeed <= kStopSpeed) {
            start(0, 0);
            blend(4);
            p->moveDir = p->runDir = p->turnGoal;
            return done();
        }
        return 1;
    case 276:
        if (c->frame > float(headerEnd(276) * 2)) {
            const uint32_t a = ballAhead(p, FrameStepTable[4]);
            const uint32_t side = c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u;
            // The goal is a quarter turn to the side of moveDir, leaned toward the coming ball by
            // at most 4096, a sixteenth of a turn. Speed drops to 85 percent per frame: 4000 goes
            // 3400, 2890, 2456, 2087, 1773, 1507, 1280, 1088, 924 and ends below 1024 on the
            // ninth.
            const uint32_t g = mtAngleApproach(a, side & 0xFFFFu, 4096);
            p->facing = uint16_t(mtAngleApproachScaled(g, p->facing, 4096));
            p->runSpeed = p->runSpeed * 85 / 100;
            if (p->runSpeed < kStopSpeed) {
                start(0, 0);
                blend(4);
                return done();
            }
            return busy();
        }
        return tail();
    case 288:
        move();
        // faceGoal holds the run direction requested when the move began. While the current
        // request stays within 40 units of it the motion plays out; a larger change abandons it.
        if (mtAngleDiffAbs(p->faceGoal, runTo) < 40) {
            if (!ended()) return busy();
            sysMotionChainNextBlend(c);
            flip();
            p->moveDir = p->runDir = p->facing;
            return done();
        }
        blend(4);
        // Cleared before tail, because the choice there may start nothing, or start 700, which
        // does not write specialMove. The old mark would otherwise outlive the move.
        p->specialMove = 0;
        return tail();
    case 289:
        move();
        if (int(c->frame) < 11 || mtAngleDiffAbs(p->turnGoal, runTo) < 64) {
            if (!ended()) return busy();
            sysMotionChainNextBlend(c);
            flip();
            p->moveDir = p->runDir = p->turnGoal;
            return done();
        }
        p->specialMove = 0;
        blend(4);
        return tail();
    case 295:
        move();
        if (ended()) {
            sysMotionChainNext(c);
            return done();
        }
        if (mtAngleDiffAbs(p->faceGoal, runTo) < 56 || c->frame < 8.0f) return busy();
        blend(4);
        p->specialMove = 0;
        return tail();
    case 300:
    case 421:
        if (p->specialMove) {
            p->runSpeed = p->runSpeed * 85 / 100;
            if (p->runSpeed < kStopSpeed) {
                start(0, 0);
                return done();
            }
            return busy();
        }
        return tail();
    case 303:
        p->facing = uint16_t(mtAngleApproachScaled(p->turnGoal, p->facing, 4096));
        move();
        // Travel switches to the new direction only after frame 4, so the body begins to turn
        // before the path does.
        if (c->frame > 4.0f) p->moveDir = p->turnGoal;
        if (!ended()) return busy();
        p->specialMove = 0;
        start(285, 6);
        flip();
        blend(4);
        return 0;
    case 422:
        if (p->specialMove) {
            plDecelerate(person, kStopSpeed);
            if (p->runSpeed == 0) return done();
            return 1;
        }
        return tail();
    case 693:
        if (ended()) {
            sysMotionChainNext(c);
            blend(4);
            return done();
        }
        move();
        if (turningSide() && mtAngleDiffAbs(p->faceGoal, runTo) < 48) return reAim();
        if (mtAngleDiffAbs(p->facing, runTo) >= 48 && c->frame < 36.0f) return 1;
        p->specialMove = 0;
        p->gaitCode = 4;
        p->timerA = 1;
        return tail();
    case 695:
        approachTurnGoal();
        move();
        if (ended()) {
            p->specialMove = 0;
            sysMotionChainNext(c);
            blend(6);
            return 1;
        }
        if (turningSide() && mtAngleDiffAbs(p->turnGoal, runTo) < 33) return reAim();
        p->specialMove = 0;
        blend(6);
        return tail();
    case 697:
        move();
        if (ended()) {
            p->specialMove = 0;
            sysMotionChainNext(c);
            // Motion 692 takes over at the frame reached after chaining, so the stride goes on in
            // phase instead of restarting.
            sysMotionSwitchKeepPhase(c, 692, c->frame);
            blend(6);
            return 1;
        }
        if (c->frame <= 8.0f) return 1;
        if (turningSide() && mtAngleDiffAbs(p->faceGoal, runTo) < 48) return reAim();
        p->specialMove = 0;
        return tail();
    case 698:
        approachTurnGoal();
        move();
        if (ended()) {
            p->specialMove = 0;
            sysMotionStartAtPos(c, 692, 8000);
            blend(4);
            return 1;
        }
        if (turningSide() && mtAngleDiffAbs(p->faceGoal, runTo) < 33) return reAim();
        p->specialMove = 0;
        return tail();
    case 699: {
        const int32_t turnBy = int32_t(c->speed);
        p->facing = uint16_t(p->side == 0 ? p->facing + turnBy : p->facing - turnBy);
        move();
        if (ended()) {
            sysMotionChainNext(c);
            return done();
        }
        if (mtAngleDiffAbs(runTo, p->facing) > 64) return 1;
        p->specialMove = 0;
        blend(4);
        return 0;
    }
    case 700:
        if (!ended()) {
            p->runDir = p->moveDir;
            move();
            return 1;
        }
        sysMotionChainNextBlend(c);
        return 0;
    case 707:
        actApplyMotionFacing(person);
        if (c->frame < 5.0f) return 1;
        return tail();
    case 714:
    case 715:
    case 716:
    case 717:
    case 718:
    case 719:
    case 720:
        return 0;
    case 922:
        turnAgainst(p->turnRate);
        move();
        if (c->frame < 20.0f) {
            // Turn rate and playback speed rise by the same factor, which keeps rotation and
            // animation together. cut slowed both to 0.8, so from frame 12 they run at 0.8 * 1.3 =
            // 1.04.
            if (sysMotionIsAtFrame(c, 12.0f)) {
                p->turnRate = uint16_t(float(p->turnRate) * 1.3f);
                c->speed = c->speed * 1.3f;
            }
            return 1;
        }
        start(276, 16);
        flip();
        p->moveDir = p->runDir = p->turnGoal;
        blend(8);
        return done();
    default:
        return tail();
    }
}

// The stop, turn-around and feint choice of a new move.
struct Start {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t runTo, turn, b;
    int32_t dist;

    int32_t T(int32_t x) const { return x - 12 * int32_t(p->tiredness); }
    void start(uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame & 255)); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    void mirrorToward(uint32_t a) { c->mirror = mtAngleAhead(a, p->facing) ? 1 : 0; }
    int32_t frames(uint32_t m) const { return sysMotionLength(int(m)); }
    int headerEnd(uint32_t m) const {
        const MotionHeader* h = sysMotionGetHeader(int(m));
        return h ? h->sectionEnd : 0;
    }
    // 16384 spread over the frames of the playing motion at its speed.
    uint16_t quarterRate() const {
        // Reads the motion id and speed from the control, so it must be called after start, or the
        // rate would fit the outgoing motion. If the count comes to 31 frames, each step turns
        // 16384 / 32 = 512.
        const int n = motFramesAtSpeed(float(frames(c->motionId) - 2), c->speed);
        return uint16_t(plDivByCount(16384, n + 1, 0));
    }
    void sideOn() {
        // Uses the mirror bit as it stands, so callers run this before they choose the mirror of
        // the next motion.
        const uint32_t g = c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u;
        p->facing = uint16_t(mtAngleApproachScaled(g & 0xFFFFu, p->facing, 4096));
    }
    int turnToBall(uint32_t m, int frame);
    int ballBehind();
    int ballAheadOfMove();
    int cut();
    int otherwise();
    int run();
};

// 188/189 or the turn-around 183/187, facing toward the ball.
int Start::turnToBall(uint32_t m, int frame) {
    start(m, frame);
    blend(6);
    // Two goals are kept apart: faceGoal is the ball, which 188 turns the body to, while turnGoal
    // is the old travel direction, which 187 puts back into moveDir and runDir when it ends.
    p->turnGoal = p->moveDir;
    p->faceGoal = uint16_t(b);
    c->mirror = mtAngleAhead(b, p->facing) ? 0 : 1;
    p->specialMove = kStarted;
    actSetTurnRate(person, b);
    return 1;
}

// The ball lies 135 degrees or more off the line of travel. If the body faces along the run, the
// person turns to a ball more than a quarter turn off the facing, or else brakes. If the body is
// already twisted away, 188 or 288 is used instead.
int Start::ballBehind() {
    const bool forward = mtAngleDiff(p->moveDir, p->facing) <= 8192;
    if (forward && mtAngleDiffAbs(p->facing, b) > 64) {
        // The facing is corrected for the playing motion's body swing before turnToBall compares
        // it with the ball, as that comparison picks the mirror.
        plTurnFacingForMotion(person);
        const bool fast = p->runSpeed >= T(4864);
        if (dist < kNearTurn2) return turnToBall((c->motionId == 693 || fast) ? 188 : 189, 0);
        return turnToBall(fast ? 183 : 187, 4);
    }
    if (forward) {
        p->turnGoal = uint16_t(b);
        if (c->motionId == 1)
            start(1, headerEnd(1) * 2);
        else
            start(2, 49);
        blend(6);
        // The first braking step is taken right here. The mark set next makes cases 1 and 2 of
        // step carry on braking in the following frames.
        plDecelerate(person, kStopSpeed);
        p->specialMove = kStarted;
        return 1;
    }
    if (mtAngleDiffAbs(p->moveDir, b) > 95 && mtAngleDiffAbs(p->facing, b) > 63) return turnToBall(188, 0);
    int frame = 4;
    if (p->runSpeed <= 4352) {
        // A slower run enters the motion later: at 3072 the frame is 4 + 1280 / 256 = 9, and from
        // 2816 downward it stays at 10.
        frame = 4 + (4352 - p->runSpeed) / 256;
        if (frame > 10) frame = 10;
    }
    start(288, frame);
    blend(8);
    p->facing = uint16_t(b);
    p->faceGoal = uint16_t(runTo);
    p->motionSpeed = p->runSpeed;
    p->specialMove = kStarted;
    return 1;
}

// The ball lies within 6144, about 34 degrees, of the line of travel. The playing motion is looked
// at first, then speed, then the angle between ball and requested run.
int Start::ballAheadOfMove() {
    const uint32_t m = c->motionId;
    if (m == 422) {
        // With the mark set, case 422 of step brakes to a full stop: 3000 goes 1976, 952, 0. It
        // needs zero, not merely a speed below 1024.
        p->specialMove = kShuffle;
        return 1;
    }
    if (m == 285) {
        start(289, 4);
        blend(4);
        return 1;
    }
    if (m == 420 || m == 643) {
        start(422, 10);
        blend(4);
        p->specialMove = kShuffle;
        return 1;
    }
    p->motionSpeed = p->runSpeed;
    if (p->runSpeed > T(6400)) {
        start(36, 4);
        blend(4);
        p->turnGoal = uint16_t(runTo);
        p->specialMove = kStarted;
        return 1;
    }
    const uint32_t br = mtAngleDiffAbs(b, runTo);
    // Between 45 and about 112 degrees from ball to run. Motion 700 needs no mark, since its case
    // in step holds the frame until the motion ends; excluding it here avoids restarting it.
    if (m != 700 && br >= 32 && br <= 80) {
        mirrorToward(runTo);
        p->turnGoal = uint16_t(runTo);
        start(700, p->runSpeed < T(4352) ? 4 : 0);
        blend(4);
        return 1;
    }
    c->mirror = mtAngleAhead(b, runTo) ? 1 : 0;
    start(699, p->runSpeed < T(4352) ? 8 : 2);
    blend(4);
    p->turnGoal = uint16_t(runTo);
    p->specialMove = kStarted;
    p->turnRate = uint16_t(plDivByCount(32768, frames(699) - 1, 0));
    return 1;
}

int Start::cut() {
    // Motions 182 and 198 keep their mirror. The bit set here is what 922 turns by; the 295 branch
    // and plStartChaseTurn choose their own.
    if (c->motionId != 182 && c->motionId != 198) c->mirror = mtAngleAhead(b, p->moveDir) ? 0 : 1;
    if (c->motionId == 276 || c->motionId == 287) {
        start(295, 0);
        p->motionSpeed = p->runSpeed;
        p->specialMove = kStarted;
        p->turnGoal = uint16_t(ballAhead(p, FrameStepTable[4]));
        blend(6);
        c->speed *= 0.8f;
        c->mirror = mtAngleAhead(p->moveDir, p->facing) ? 1 : 0;
        p->faceGoal = uint16_t(runTo);
        return 1;
    }
    // The chase turn has its own conditions and comes first; 922 is the fallback when it refuses.
    if (plStartChaseTurn(person)) return 1;
    start(922, 0);
    p->motionSpeed = p->runSpeed;
    p->turnGoal = uint16_t(runTo);
    p->specialMove = kStarted;
    blend(4);
    // A quarter turn spread over the motion, slowed like the playback. With a length of 33 frames
    // that is 16384 / 32 = 512, times 0.8 gives 409 per frame.
    p->turnRate = uint16_t(float(plDivByCount(16384, frames(922) - 1, 0)) * 0.8f);
    c->speed *= 0.8f;
    return 1;
}

int Start::otherwise() {
    uint32_t m = c->motionId;
    if (m == 1) {
        p->turnGoal = uint16_t(b);
        start(1, 40);
        p->specialMove = kStarted;
    }
    if (mtMotionIn(m, {276, 284, 286, 287, 420})) {
        p->turnGoal = uint16_t(runTo);
        // The body is set side-on with the outgoing mirror, since both branches below overwrite
        // the bit. The facing keeps this change even when the function then answers 0.
        sideOn();
        if (mtAngleDiffAbs(p->moveDir, runTo) <= 16) {
            start(303, 0);
            // Replaces the run direction stored above, because 303 turns first the facing and then
            // moveDir to turnGoal, here the ball.
            p->turnGoal = uint16_t(b);
            c->mirror = mtAngleAhead(p->moveDir, b) ? 1 : 0;
            p->motionSpeed = p->runSpeed;
        } else {
            if (mtAngleDiffAbs(p->facing, b) >= 48) return 0;
            start(295, 2);
            p->turnGoal = uint16_t(ballAhead(p, FrameStepTable[4]));
            p->faceGoal = uint16_t(runTo);
            c->mirror = mtAngleAhead(p->moveDir, p->facing) ? 1 : 0;
            p->turnRate = quarterRate();
        }
        blend(4);
        p->specialMove = kStarted;
        return 1;
    }
    if (m == 421) {
        sideOn();
        c->mirror = mtAngleAhead(p->moveDir, b) ? 1 : 0;
        const int end = headerEnd(421) * 2;
        // Jumps to the section end, or to the full length if that is 0. Together with the mark
        // this sends case 421 of step straight into its 85 percent slowdown.
        c->frame = float(end ? end : frames(421));
        blend(4);
        p->specialMove = kStarted;
        return 1;
    }
    if (p->runSpeed > T(6912)) {
        // With the ball almost straight behind (122 of 128), a small shift would change which side
        // it is on, so 198 keeps its mirror there.
        if (!(m == 198 && mtAngleDiffAbs(p->moveDir, b) >= 122)) c->mirror = mtAngleAhead(p->moveDir, b) ? 1 : 0;
        start(192, 0);
        p->turnGoal = uint16_t(runTo);
        p->motionSpeed = p->runSpeed;
        p->specialMove = kStarted;
        p->turnRate = quarterRate();
        return 1;
    }
    if (m == 0 || m == 423) return 0;
    const uint32_t br = mtAngleDiffAbs(b, runTo);
    if (br <= 32 && turn <= 96) {
        if (mtAngleDiffAbs(p->facing, b) >= 32) return 0;
        start(303, 0);
        c->mirror = mtAngleAhead(p->moveDir, b) ? 1 : 0;
        p->turnGoal = uint16_t(b);
        blend(4);
        p->motionSpeed = p->runSpeed;
        p->specialMove = kStarted;
        return 1;
    }
    if (mtAngleDiffAbs(b, p->facing) <= 48 && turn >= 48 && turn <= 80) {
        mirrorToward(runTo);
        start(700, p->runSpeed < T(4352) ? 4 : 0);
        p->turnGoal = uint16_t(runTo);
        blend(4);
        return 1;
    }
    start(295, 0);
    p->facing = uint16_t(mtAngleApproach(ballAhead(p, FrameStepTable[4]), p->facing, 12288));
    c->mirror = mtAngleAhead(p->moveDir, b) ? 1 : 0;
    actSetTurnRate(person, p->turnGoal);
    p->faceGoal = uint16_t(runTo);
    blend(6);
    p->specialMove = kStarted;
    return 1;
}

int Start::run() {
    // Below 2048 no move is worth playing: the speed is dropped and both directions jump to the
    // request, so the person sets off anew from standstill.
    if (p->runSpeed < 2048) {
        p->runSpeed = 0;
        p->moveDir = p->runDir = uint16_t(runTo);
        p->specialMove = 0;
        return 0;
    }
    if (c->motionId == 707) {
        actApplyMotionFacing(person);
        p->specialMove = kRunning;
        return 1;
    }
    // Three outcomes: negative ends the search without a move, positive means a motion was started
    // and only needs its goal, zero falls through to the general choice.
    const int r = plGuardedRunBreak(person, b, runTo);
    if (r < 0) return 0;
    if (r > 0) {
        p->turnGoal = uint16_t(runTo);
        return 1;
    }
    if (mtAngleDiffAbs(p->facing, p->moveDir) >= 40 && turn < 64) return 0;
    // Sectors around the line of travel: from 135 degrees the ball counts as behind, up to about
    // 34 as ahead. In between, a person facing within 45 degrees of travel may cut.
    if (mtAngleDiff(b, p->moveDir) >= 24576) return ballBehind();
    if (mtAngleDiff(b, p->moveDir) <= 6144) return ballAheadOfMove();
    if (mtAngleDiff(p->moveDir, p->facing) <= 8192) {
        // The cut's ball-keeping draws are made only as far as the tests get.
        const int32_t keep = (int32_t(p->moveAbilityA) + int32_t(p->stealChance)) / 2;
        // The swing and speed tests stand before the draw, and the second draw happens only if the
        // first did not decide on a cut. Reordering them would change how many random numbers are
        // used. For the second, keep 50 with contactFlag 1 becomes 50 - 8 + 30 = 72.
        const bool first = turn >= 60 && p->runSpeed > p->topSpeed - 256 && !mtChance(int16_t(keep));
        const bool second = !first && turn >= 64 && p->runSpeed >= T(5376) &&
                            !mtChance(int16_t(keep - 8 * int32_t(p->contactFlag) + 30));
        if (first || second) return cut();
    }
    return otherwise();
}

}  // namespace

int plSpecialMoveStep(int person, uint32_t runTo, int32_t dist) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    Move mv{person, p, p->motion, runTo & 0xFFFFu, dist};
    return mv.step();
}

void plContinueChaseTurn(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || c->motionId != 185) return;
    const uint32_t a = ballAhead(p, 8);
    uint32_t next = 186;
    // If the ball's position eight steps ahead lies on the mirrored side, 184 follows and turns
    // the other way from 185. Its first step is taken here at the old rate, before the remaining
    // angle is measured.
    if (mtAngleAhead(a, p->facing) == (c->mirror != 0)) {
        next = 184;
        sysMotionStart(c, 184, 0);
        p->facing = uint16_t(c->mirror ? p->facing + p->turnRate : p->facing - p->turnRate);
    } else {
        sysMotionStart(c, 186, 0);
    }
    uint32_t g = mtAngleDiff(p->facing, a);
    // The rest of the turn is held between about 40 and 85 degrees. An angle of 20000 becomes
    // 15473, which over a length of 34 frames gives 15473 / 32 = 483 per frame.
    g = g < 7281 ? 7281 : g > 15473 ? 15473 : g;
    p->turnRate = uint16_t(plDivByCount(int32_t(g), sysMotionLength(int(next)) - 2, 0));
}

int plStartSpecialMove(int person, uint32_t runTo, uint32_t turn, int32_t dist) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    Start s{person, p, p->motion, runTo & 0xFFFFu, turn, p->angleToBall, dist};
    return s.run();
}

int plGuardedRunBreak(int person, uint32_t ballDir, uint32_t runTo) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    const uint32_t m = c->motionId;
    const bool guarded = m == 193 || m == 276 || (m >= 283 && m <= 287) || (m >= 290 && m <= 301) ||
                         (m >= 420 && m <= 422) || m == 700 || m == 978;
    if (!guarded) return 0;
    const uint32_t pb = mtAngleDiffAbs(ballDir, runTo), q = mtAngleDiffAbs(ballDir, p->moveDir), s = mtAngleDiffAbs(runTo, p->runDir);
    // pb is the angle from ball to requested run, q from ball to travel, s the swing from the last
    // run direction. A run leading well away from the ball breaks out at once, whatever the swing.
    if (pb > 79) {
        if (q <= 32) {
            sysMotionStart(c, 289, 4);
        } else {
            sysMotionStart(c, 282, 0);
            p->motionSpeed = p->runSpeed;
        }
        sysMotionBlendFromPose(c, 4);
        return 1;
    }
    if (pb < 32 && q >= 32 && q <= 96) {
        if (mtAngleDiffAbs(p->facing, ballDir) >= 32) return 0;
        sysMotionStart(c, 303, 0);
        p->motionSpeed = p->runSpeed;
        sysMotionBlendFromPose(c, 4);
        return 1;
    }
    if (pb >= 32 && pb <= 79 && s > 95) {
        sysMotionStart(c, 295, 4);
        p->faceGoal = uint16_t(runTo);
        sysMotionBlendFromPose(c, 4);
        c->mirror = mtAngleAhead(p->moveDir, p->facing) ? 1 : 0;
        return 1;
    }
    // With pb 40, a swing of 90 is too small for 295 above but still goes on to the general
    // choice; a swing of 70 answers -1 and no move starts.
    return s > 80 ? 0 : -1;
}

int plStartChaseTurn(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    // Needs a holder (0 means none), a formationPos below 22 and a ball within 896. The speed
    // limit applies to the holder, yet it is lowered by the chaser's tiredness.
    if (!c || !BallHolder || p->formationPos >= 22 || p->distSqToBall > uint32_t(kNearChase2)) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    if (h->runSpeed < 3328 - 12 * int32_t(p->tiredness)) return 0;
    const float x = mtBall->pos[0];
    if ((p->side == 0 && x < -kOwnHalfDepth) || (p->side == 1 && x > kOwnHalfDepth)) {
        const SquadParamRecord* sq = mtPersonSquad(p);
        const uint32_t agility = sq ? plRescalePercent(mtAbilityBits(sq->ability, ABIL_B0), 50) : 0;
        (void)mtChance(int16_t(agility));  // advances the sequence only
    }
    sysMotionStart(c, 185, 0);
    sysMotionBlendFromPose(c, 4);
    const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]);
    c->mirror = mtAngleAhead(toBall, p->moveDir) ? 0 : 1;
    p->motionSpeed = p->runSpeed;
    p->turnRate = uint16_t(plDivByCount(32768, sysMotionLength(185) - 1, 0));
    p->specialMove = kStarted;
    return 1;
}
