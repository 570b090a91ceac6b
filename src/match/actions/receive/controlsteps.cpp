// Receive steps 16 to 21: the control touches that stop or redirect the
// arriving ball with foot, thigh or chest and keep it close.
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/aerial/landing.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/receivekit.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/receivehelp.h"
#include <cstdint>
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/balldecide.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"

namespace {

// Takes the first entry of the other side's active pair. The value 255 falls back to person 1, and
// the modulo keeps the index inside the person table.
uint8_t otherFirst(const PersonRecord* p) {
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    return o == 255 ? 1 : uint8_t(o % MT_PERSONS);
}
// diff(ball direction + 32768, dir): how far dir turns from the ball's way back.
int32_t backGap(uint32_t dir) { return int32_t(mtAngleDiffAbs(mtBall->dir + 32768u, dir)); }

// From the event on a near opponent behind takes the person out; the
// receiver is marked.
bool oppBehindOrMark(RcvStep& x, bool holderZero) {
    // Before the event frame neither the state nor touchMode changes. From then on the mark is
    // written again in each frame that gets here.
    if (x.frame < x.event) return false;
    if (actOppCloseBehind(x.person)) {
        mtSetActionState(x.p, ACT_0_STAND, 0);
        return true;
    }
    // With holderZero the current ball holder gets 0. Without it even the holder is marked 3.
    x.p->touchMode = holderZero && x.person == BallHolder ? 0 : 3;
    return false;
}

// Step 17's lift from the ball's vertical speed (also step 20's).
int32_t lift17(const RcvStep& x) {
    const float v = rcv::vY();
    // A rising ball has a negative v here. The lift starts at -4 for v = 0 and grows with the
    // upward speed: v = -5640 gives -(-30 / 3 + 4) = 6.
    if (v <= 0.0f) return mtMaxInt(-int32_t(v / 188.0f / 3.0f + 4.0f), -16);
    // Heights are negative upward, so this branch gives a negative lift, held at -16. A larger
    // draw makes the divisor smaller and the result stronger: height -160 with a draw of 0 gives
    // -10 - 4 = -14.
    if (mtChance(int16_t(x.ctl))) return mtMaxInt(int32_t(mtBall->predY[0] / float(16 - mtRandom(x.ctl / 6)) - 4.0f), -16);
    // The factor is 1 / (6 * 188). v = 12000 gives 10.6 - 8, cut to 2.
    return mtMinInt(mtMaxInt(int32_t(v * 0.0008865248f - 8.0f), -16), 8);
}

// The buffered kick is tried only when no command was dispatched. True means another action took
// over, and the calling step must end without touching the person further.
bool commandsAfterTouch(RcvStep& x, uint8_t mode) {
    if (actDispatchCommand(x.person, mode) || actPrepareBufferedKick(x.person)) return true;
    return false;
}

}  // namespace

// The touch is worked out once at contact: direction and base speed by motion, then bonuses and
// the cap, then lift, then the error from a ball that came in too fast. The later part runs every
// frame and answers true as soon as something else took over.
bool rcvStepControl16(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::contactAtEvent(x)) {
        uint32_t dir = p->facing;
        int32_t lift0 = int32_t(rcv::absVY() * 0.34042552f);
        int32_t speed;
        // The share of the ball's speed that survives the touch shrinks as ctl grows. Ball speed
        // 16384 with ctl 80 gives 16384 / 32 = 512; the result stops at 640.
        const int32_t slow = mtMinInt(mtBall->speed / (x.ctl / 10 + 24), 640);
        switch (x.motion) {
        case 797:
            dir = mtAngleWrap(p->facing - x.s * 5120);
            speed = 3072 + taiFirstTouchDelay(person, dir) * 15 / 10;
            break;
        case 800: speed = 3072 + mtBall->speed / 16 + taiFirstTouchDelay(person, dir); break;
        case 801: {
            // Turn away from the opposing active person.
            const PersonRecord* o = mtPerson(otherFirst(p));
            // The opponent's angle to this person, carried on, points away from that opponent. It
            // is then turned by up to 8192, an eighth of a turn, toward the facing.
            dir = mtAngleStepToward(o->angleTo[p->index % MT_PERSONS], p->facing, 8192);
            speed = slow + taiFirstTouchDelay(person, dir);
            break;
        }
        case 840: {
            const float v = rcv::vY();
            // Rising and falling balls give lifts of opposite sign. v = -4000 with a draw of 50
            // gives 150 * 4000 / 37600 = 15, while v = 4000 gives -4 when the ctl chance succeeds
            // and -10 when it fails.
            if (v < 0.0f)
                lift0 = int32_t(float(mtRandom(99 - x.ctl) + 100) * v * -2.6595744e-5f);
            else
                lift0 = mtChance(int16_t(x.ctl)) ? int32_t(-v / 940.0f) : int32_t(-v / 376.0f);
            speed = taiFirstTouchDelay(person, dir) / 2 + 512;
            break;
        }
        default: speed = slow + taiFirstTouchDelay(person, dir); break;
        }
        if (mtAngleDiffAbs(p->facing, p->moveDir) <= 48) speed += p->runSpeed / 2;
        if (!mtChance(int16_t(x.ctl - 40)) && mtBall->speed > 8192 && x.motion != 480)
            speed += plAbilityJitter(person, lift0);
        // Capped after all bonuses, because the lift cap and the error below both work from this
        // speed.
        if (speed > 10496) speed = 10496;
        // A lift of zero or less is kept as it is; a positive one is replaced by verticalLift and
        // capped against the speed.
        int32_t lift = lift0;
        if (lift0 > 0) {
            lift = rcv::verticalLift(x);
            rcv::capLift(lift, speed, 24);
        }
        if (!mtChance(int16_t(x.ctl - 20))) {
            // The error scale falls as ctl rises: ctl 59 gives 40 * 4 / 10 / 8 + 5 = 7, and motion
            // 451 turns that into 56.
            int32_t k = (99 - x.ctl) * 4 / 10 / 8 + 5;
            if (x.motion == 451) k *= 8;
            if (x.motion == 840) k *= 2;
            // What is left of the ball's speed after the touch's own speed and lift becomes error.
            // Ball 20000, lift 10, speed 4000 and vertical 1000 leave 15120.
            int32_t e = mtBall->speed - std::abs(188 * lift) - speed + int32_t(rcv::absVY());
            // An early, fast ball gets no tolerance. Otherwise ctl 60 takes off 4696, so the 15120
            // above becomes 10424 and e / 188 is 55.
            if (!(BallTouchTimer < float(rcv::frames(40)) && mtBall->speed >= 16384)) e -= 4096 + 10 * x.ctl;
            if (e > 0) {
                if (!mtChance(int16_t(x.ctl))) e = e * 7 / 10;
                lift += plKickAngleError(person, e / 188, k);
            }
        }
        // Capped again, since the error may have pushed the lift past the first cap.
        rcv::capLift(lift, speed, 20);
        actFirstTouchKick(person, dir, speed, lift, 32);
    }
    if (oppBehindOrMark(x, false)) return true;
    if (commandsAfterTouch(x, 5)) return true;
    plChargeContest(person);
    // A one-touch play can replace the control just after the touch, while a direction is being
    // forced and no resume state is waiting. The call stands last so that it runs only when every
    // condition holds.
    if (p->resumeState == MT_RESUME_NONE && mtMotionIn(x.motion, {451, 480, 797, 798, 799, 800, 850}) && mtBall->touchKind != 12 &&
        BallTouchTimer <= float(rcv::frames(16)) && x.frame <= 8.0f && ForcedDirCode && actTryOneTouchPlay(person))
        return true;
    return actFinishMotionToState(person) != 0;
}

// Unlike step 16, the event frame and the ball contact are tested apart, because a missed contact
// has its own handling for motions 839 and 845.
bool rcvStepControl17(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::atEvent(x)) {
        if (taiTryBallContact(person, 1)) {
            uint32_t dir = actControlAimDir(person);
            const int32_t w = backGap(dir), m = int32_t(mtAngleDiffAbs(dir, p->moveDir));
            // The speed grows with the turn from the ball's way back and shrinks with the turn
            // from the movement. w = 20, m = 30, ball 10000, vertical 1600 and ctl 70 give 40 +
            // 1024 + 392 + 105 = 1561.
            int32_t speed = 2 * w + 1024 + 4 * (128 - m) + (mtBall->speed + int32_t(rcv::absVY())) / (x.ctl / 5 + 96);
            if (speed > 4096) speed = 4096;
            int32_t lift = lift17(x);
            if (x.motion == 454 || x.motion == 864) {
                speed = 1024 + mtRandom(1024);
            } else if (x.motion == 845) {
                dir = mtAngleStepToward(p->facing, dir, 3072);
                // The floor of 110 percent of the run speed keeps the ball ahead of the runner: at
                // run speed 6000 the ball leaves with at least 6600. Motion 839 uses 90 percent.
                speed = mtMaxInt(mtMaxInt(speed + p->runSpeed / 4, p->runSpeed * 11 / 10), mtTiredSpeed(p, 5888));
            } else if (x.motion == 839) {
                dir = mtAngleStepToward(p->facing, dir, 3072);
                speed = mtMaxInt(mtMaxInt(speed + p->runSpeed / 4, p->runSpeed * 9 / 10), mtTiredSpeed(p, 5376));
            }
            speed += taiFirstTouchDelay(person, dir);
            lift += (99 - x.ctl) / 10;
            // The kick and the person's wanted direction both use d2, the aim brought back toward
            // the facing by up to 12288. The delay above was still measured on dir.
            uint32_t d2 = mtAngleStepToward(dir, p->facing, 12288);
            const bool skip = (x.motion == 454 || x.motion == 864) &&
                              (mtBall->speed < 12288 || BallTouchTimer > float(rcv::frames(32)));
            if (!skip) lift += rcv::excessError(x, speed, lift, 4096 + 10 * x.ctl, 8);
            if (mtBall->speed > 12288 && BallTouchTimer <= float(rcv::frames(40))) {
                // A knock whose fall never came leaves its marker in the wanted
                // speed: that is no speed to add (and would overflow).
                const int32_t want = p->wantSpeed == ACT_STRUCK_BY_PERSON ? 0 : p->wantSpeed;
                // Added after the excess error, so that error is judged on the plain touch. A
                // wanted speed of 4000 with a draw of 20 adds 2000 + 3200 = 5200.
                speed += want / 2 + want * (100 - mtRandom(x.ctl)) / 100;
            }
            const int32_t limit = rcv::hardTouch(x, d2, speed, lift, 512);
            actFirstTouchKick(person, d2, speed, lift, limit);
            p->wantDir = uint16_t(d2);
            p->turnRate = 1024;
        } else if (x.motion == 839 || x.motion == 845) {
            // The ball was missed, so the run goes on the way it was moving.
            p->wantDir = p->moveDir;
        }
    }
    if (oppBehindOrMark(x, true)) return true;
    plChargeContest(person);
    plPickTeammateState69(person, 0);
    // The later steps' commands: there the traps on the run (839, 845) go on
    // into the run after the ball they knocked on, not stand at their end.
    if (commandsAfterTouch(x, 6)) return true;
    const float lastFrame = x.motion == 858 ? 2.0f : 8.0f;
    // A forced direction may break off the control early, but only if it differs clearly from the
    // direction the touch chose.
    if (p->resumeState == MT_RESUME_NONE && x.frame <= lastFrame && ForcedDirCode && mtAngleDiffAbs(p->wantDir, plGetDir8(person)) >= 40) {
        if (actTryOneTouchPlay(person) || actStartBallReceive(person, p->angleToBall)) return true;
    }
    return actFinishMotionToState(person) != 0;
}

// Contact is taken at fixed frame 10, not at the motion's event, and the frame limits further down
// count from the same clock.
bool rcvStepControl18(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::contactAt(x, 10.0f)) {
        uint32_t dir = actControlAimDir(person);
        const float v = rcv::vY();
        int32_t lift;
        if (v < 0.0f) {
            lift = int32_t(v / 188.0f * -0.4f);
        } else {
            // A falling ball: a clean touch keeps it down, a poor one lifts it.
            lift = mtMinInt(int32_t(v * 0.0008865248f), 32);
            // The extra 4 needs both chances to fail, the second one being harder to pass.
            if (!mtChance(int16_t(x.ctl)) && !mtChance(int16_t(x.ctl - 30))) lift += 4;
        }
        int32_t speed = backGap(dir) + 1536;
        switch (x.motion) {
        case 836: speed += 1024; break;
        case 837: speed -= 1024; break;
        case 838: case 844:
            lift -= 16;
            // The floor moves against the lift: a lift of 10 becomes -6, which raises the floor by
            // 1128.
            speed = mtMaxInt(speed + 3584, mtTiredSpeed(p, 5376) - 188 * lift);
            break;
        case 842: speed += 1536; break;
        default: break;
        }
        speed += taiFirstTouchDelay(person, dir);
        rcv::capLift(lift, speed, 24);
        lift += rcv::excessError(x, speed, lift, 4096 + 8 * x.ctl, 8);
        const int32_t limit = rcv::hardTouch(x, dir, speed, lift, 512);
        actFirstTouchKick(person, dir, speed, lift, limit);
        // The path is predicted anew after the kick because the default case below aims at predX
        // and predZ; the old path would send the person where the ball no longer goes.
        ballPredictPath(rcv::frames(24));
        uint32_t want;
        switch (x.motion) {
        case 836: want = mtAngleWrap(dir + x.s * 2048); break;
        case 837: case 844: want = mtAngleWrap(dir - x.s * 2048); break;
        case 838: want = dir; break;
        case 842: want = mtAngleWrap(dir + x.s * 512); break;
        default: {
            const int k = rcv::frames(8);
            // The person's own place in 8 frames at the present velocity, compared with the ball's
            // place at the same moment.
            const float px = p->pos[0] + p->vel[0] * float(k), pz = p->pos[2] + p->vel[1] * float(k);
            const int i = bt::pk(k);
            want = mtAngleStepToward(mtAngleTo(px, pz, mtBall->predX[i], mtBall->predZ[i]), p->facing, 2048);
            break;
        }
        }
        p->wantDir = uint16_t(want);
        actSetTurnRate(person, want);
    }
    if (person != BallHolder) {
        if (x.frame > 10.0f) p->touchMode = 3;
        // A person who has not become the holder by frame 20 may start another receive.
        if (x.frame >= 20.0f && taiTryReceiveBall(person)) return true;
    }
    if (commandsAfterTouch(x, 6)) return true;
    return actFinishMotionToState(person) != 0;
}

bool rcvStepControl19(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::contactAtEvent(x)) {
        uint32_t dir = actControlAimDir(person);
        int32_t speed = 2 * backGap(dir) + 2048 + (x.motion == 866 ? 1024 : 0);
        // Capped before the first-touch delay is added, so the final speed can exceed 4096.
        if (speed > 4096) speed = 4096;
        int32_t lift = mtMotionIn(x.motion, {457, 883, 885}) ? int32_t(rcv::vY() * 0.0013297872f) : 2;
        speed += taiFirstTouchDelay(person, dir);
        rcv::capLift(lift, speed, 20);
        const int32_t limit = rcv::hardTouch(x, dir, speed, lift, 1024);
        actFirstTouchKick(person, dir, speed, lift, limit);
        p->wantDir = uint16_t(dir);
        actSetTurnRate(person, dir);
    }
    if (commandsAfterTouch(x, 6)) return true;
    return actFinishMotionToState(person) != 0;
}

bool rcvStepControl20(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::contactAt(x, 10.0f)) {
        uint32_t dir = actControlAimDir(person);
        int32_t lift = x.motion == 879 ? int32_t(rcv::vY() / 188.0f * -7.0f / 10.0f) : lift17(x);
        int32_t speed = 2 * backGap(dir) + 2048;
        if (speed > 4096) speed = 4096;
        speed += taiFirstTouchDelay(person, dir);
        rcv::capLift(lift, speed, 20);
        const int32_t limit = rcv::hardTouch(x, dir, speed, lift, 1024);
        actFirstTouchKick(person, dir, speed, lift, limit);
        // The ball leaves along dir, while the person turns to a direction up to 2048 nearer the
        // facing.
        const uint32_t want = mtAngleStepToward(dir, p->facing, 2048);
        p->wantDir = uint16_t(want);
        actSetTurnRate(person, want);
    }
    // Placed after the kick, so in the contact frame it already reads the direction the ball has
    // been given.
    if (x.frame >= 10.0f && x.frame <= 30.0f) plFollowDirection(person, mtBall->dir);
    if (commandsAfterTouch(x, 6)) return true;
    return actFinishMotionToState(person) != 0;
}

bool rcvStepControl21(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::contactAtEvent(x)) {
        uint32_t dir = actControlAimDir(person);
        const bool chestDown = mtMotionIn(x.motion, {455, 456, 488});
        int32_t speed = 2 * backGap(dir) + 1536;
        // For these three motions the cap follows the run: at run speed 400 it is 1424, so a
        // nearly standing person keeps the ball closer than a runner does.
        const int32_t cap = chestDown ? p->runSpeed + 1024 : 3072;
        if (speed > cap) speed = cap;
        int32_t lift = 2;
        if (x.motion == 868) {
            // Fills BodyPoint for this motion; the next line would otherwise read the point of an
            // earlier query. A body point 70 below the ball adds 3.
            mtMotionStepSpeed(p, 868, 0);
            lift += int32_t((BodyPoint[1] - mtBall->predY[0]) * 0.05f);
        }
        speed += taiFirstTouchDelay(person, dir);
        rcv::capLift(lift, speed, 24);
        rcv::hardTouch(x, dir, speed, lift, 1024);
        actFirstTouchKick(person, dir, speed, lift, 48);
        p->wantDir = uint16_t(dir);
        actSetTurnRate(person, dir);
    }
    if (commandsAfterTouch(x, 6)) return true;
    if (ForcedDirCode && x.frame >= x.event && mtAngleDiffAbs(plGetDir8(person), p->wantDir) >= 40 &&
        actStartBallReceive(person, p->angleToBall))
        return true;
    const MotionHeader* h = x.c ? x.c->header : nullptr;
    // The landing: the end of the play section.
    if (h && h->sectionEnd && x.frame >= float(2 * h->sectionEnd) && p->runSpeed > 2048 &&
        actStartLandingRecovery(person))
        return true;
    return actFinishMotionToState(person) != 0;
}
