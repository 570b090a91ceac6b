// The choice of receive for a running person the ball comes to: the quick
// and on-the-run receives, a one-touch play, the turning receives on the
// run (steps 128, 129, 131) or the general chooser.
#include <cmath>
#include "match/core/motiongroups.h"
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/kindchoice_kit.h"
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/receivestate.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/receivegates.h"
#include "match/teamai/teamai.h"

using namespace rk;

namespace {

// Places motion m's contact at frame f, facing dir, and turns the distance left to the ball into
// the run speed needed to cover it. contactY comes from the shared BodyPoint, so it has to be read
// right after contactAt, before another contact calculation can replace it.
int32_t needFor(const PersonRecord* p, int m, uint32_t dir, int mirror, int f, uint32_t* toBall = nullptr,
                float* contactY = nullptr) {
    const bt::Contact c = bt::contactAt(p, m, 0, dir, mirror, f);
    if (toBall) *toBall = c.pdir;
    if (contactY) *contactY = BodyPoint[1];
    return bt::needStep(c.dist, f);
}

}  // namespace

// Returns non-zero when a receive or play was started and 0 when the person should just run on.
// Many branches end early, so their order decides which receive wins. The function's own writes to
// the person come only after the fit test near the end; until then it works on locals, though the
// helpers it tries may start something themselves.
uint32_t actChooseBallReceive(int person, uint32_t w, int tryRunning) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    // Keeps the wanted direction within one 16-bit turn: 0x10040 becomes 0x0040.
    w &= 0xFFFFu;
    const uint32_t bd = mtBall->dir, ba = p->angleToBall;
    const uint32_t held = p->heldWord;
    const float vY = mtBall->vertSpeed;
    const float step = actRunFrameStep(person);
    const int f6 = motFramesAtSpeed(6.0f, step), fi = pk(f6);
    // The ball's bearing at the contact frame and one frame later. Comparing the two further down
    // tells whether waiting a frame brings the ball nearer to the facing.
    const uint32_t a = bt::dirToPred(p, f6), a1 = bt::dirToPred(p, f6 + 1);
    const uint32_t running = p->motion->motionId;
    // 1. The gates.
    if (kickState(p, {4, 8, 9, 10, 25, 36, 38, 65})) return 0;
    if (!taiMayReceiveNow(person)) return 0;
    if (actBallPathBlocked(person, 0)) return 0;
    if (in(int(running), {48, 803, 804, 807, 808, 809, 810})) return 0;
    // A pass receiver already running fast and roughly the wanted way, with a saved state to
    // resume, is left to his run.
    if (p->actionState == ACT_11_PASS_RECEIVER && p->runSpeed > mtTiredSpeed(p, 5888) && mtAngleDiffAbs(p->wantDir, w) <= 48 && p->resumeState != MT_RESUME_NONE) return 0;
    if (teamAwaits(p) && BallTouchTimer <= float(rcv::frames(22))) return 0;
    // 2. A high ball on the run.
    if (tryRunning && higher(p, f6, 144)) {
        // The quick receive goes first, then the three running receives in list order; the first
        // that starts ends the choice. If none does, the high ball still goes through the steps
        // below.
        if (st14TryQuickReceive(person)) return 1;
        for (int m : {871, 933, 936})
            if (actTryRunningReceive(person, m)) return 1;
    }
    // 3. The opposing active man nearer the ball.
    uint8_t opp = taiSideActivePair[(p->side ^ 1) & 1][0];
    // 255 is no usable person number, so person 1 stands in for it. The remainder on the next line
    // keeps the index valid for mtPerson and distTo.
    if (opp == 255) opp = 1;
    opp = uint8_t(opp % MT_PERSONS);
    const int f4 = rcv::frames(4);
    // Can be true only while teamAwaits holds. It is used much later, where it lifts the extra
    // refusals for the 803 family.
    const bool oppCloser = teamAwaits(p) && bt::dist2ToPred(p, f4) > bt::dist2ToPred(mtPerson(opp), f4);
    const uint32_t oppDist = p->distTo[opp];
    // 4. The play of a forced direction.
    uint32_t F = plGetDir8(person);
    // Remembers that this block has been through the one-touch attempt, so step 15 does not ask
    // again.
    bool entered4 = false;
    if (ForcedDirCode || (held & 0x200u)) {
        // Two angle scales are in use: directions and step limits count 8192 as an eighth of a
        // turn, while these differences are compared with small numbers such as 14 or 96. A
        // threshold from one scale must not be used on the other.
        const uint32_t t = mtAngleDiffAbs(p->facing, F), fb = mtAngleDiffAbs(p->facing, bd), v = mtAngleDiffAbs(ba, bd);
        if ((held & 0x200u) || (p->resumeState == MT_RESUME_NONE && t >= 14 && mtAngleDiffAbs(p->facing, w) < 33)) {
            entered4 = true;
            if (actTryOneTouchPlay(person)) return 1;
            // A fast ball already running the forced way, with the person facing roughly that way
            // too, skips the low-ball refusals inside.
            if (!(mtBall->speed > mtTiredSpeed(p, 5888) && t <= 48 && ForcedDirCode && mtAngleDiffAbs(bd, F) < 17) &&
                lower(p, rcv::frames(8), 48) && lower(p, f6, 48)) {
                if (t >= 36 && v >= 96) return 0;
                if (mtAngleDiffAbs(a, F) >= 32) {
                    const float z = std::trunc(mtBall->predZ[pk(rcv::frames(10))] + float(mtNegSinMul(bd, 768)));
                    // Written as a negated "less than", so a value of exactly 8729 is refused as
                    // well as anything beyond it.
                    if (!(std::fabs(z) < 8729.0f)) return 0;
                }
            }
            if (t >= 21 && v <= 32 && (person == BallHolder || mtAngleDiffAbs(p->moveDir, bd) < 17)) return 0;
            if (t > 48 && v <= 32 && fb <= 16 && p->runSpeed >= mtTiredSpeed(p, 4352)) return 0;
            const uint32_t g = mtAngleDiffAbs(F, bd);
            // The condition of the return covers both tests: the general chooser is asked only
            // when v is at least 97 and the ball's speed at least 4097. In all other cases here
            // the answer is 0.
            if (t > 48 && p->runSpeed > mtTiredSpeed(p, 4352) && g >= 32 &&
                !(v < 96 && mtBall->speed >= mtTiredSpeed(p, 6400) && teamAwaits(p)) && g <= 64 && fb >= 32)
                return v < 97 || mtBall->speed < 4097 ? 0 : actStartBallReceive(person, ba);
            if (!(v < 96 && teamAwaits(p)) && mtAngleDiffAbs(w, F) <= 64 && mtBall->speed < 4096 && t >= 49 &&
                p->runSpeed >= mtTiredSpeed(p, 5888))
                return 0;
            if (t > 48 && p->runSpeed < mtTiredSpeed(p, 4352) && mtAngleDiffAbs(w, bd) >= 112) {
                // The ball must be low at all three sample times to be left alone; one higher
                // sample sends it to the general chooser.
                if (lower(p, f4, 64) && lower(p, rcv::frames(8), 64) && lower(p, rcv::frames(12), 64)) return 0;
                return actStartBallReceive(person, ba);
            }
        }
    }
    // 5. The flick on the run; 6. the turning receives along the ball.
    if (actTryReceive802(person)) return 1;
    if (mtAngleDiffAbs(p->facing, bd) < 17) {
        if (actTryTurnReceive(person, w, ba)) return 1;
        const int s = side(ba, w);
        if (st14TryTurnOnRun(person, 805, w, w, s, f6) || st14TryTurnOnRun(person, 811, w, w, s, f6)) return 1;
    }
    // 7. Out of a turn.
    if (in(int(running), {276, 287, 421}) && (ForcedDirCode || !(held & 0x800u)) && actStartBallReceive(person, ba))
        return 1;
    // 8. The candidate by the speed it needs.
    int cand = 809;
    // When the two bearings nearly agree, the side between them says little, so the mirror of the
    // current run is kept.
    int mirror = mtAngleDiffAbs(a, ba) > 8 ? side(a, ba) : runMirror(p);
    int32_t n = needFor(p, cand, a, mirror, f6);
    // Starts from 809 and moves to 807, then 803, while the needed speed is both more than 2048
    // above the run speed and above the tired limit. At run speed 3000 a need of 5000 keeps the
    // motion, since 5000 is under 5048; 5100 moves on if it also passes the tired limit. With a
    // distant opponent and a forced direction well off the ball's line, 809 stands untested.
    if (!(oppDist > 262144u && ForcedDirCode && mtAngleDiffAbs(bd, a) > 80)) {
        if (n > p->runSpeed + 2048 && n > mtTiredSpeed(p, 4352)) {
            cand = 807;
            n = needFor(p, cand, a, mirror, f6);
            if (n > p->runSpeed + 2048 && n > mtTiredSpeed(p, 4352)) {
                cand = 803;
                n = needFor(p, cand, a, mirror, f6);
                if (mtAngleDiffAbs(a, bd) < 3 || (ForcedDirCode && mtAngleDiffAbs(bd, a) > 80)) return 0;
            }
        }
    }
    // 9. The direction of the touch.
    uint32_t a2 = 0;
    // Run again for the chosen motion, because a2, the bearing from its contact point, was not
    // asked for above.
    needFor(p, cand, a, mirror, f6, &a2);
    uint32_t d = mtAngleStepToward(F, a2, 4096);
    if ((mtAngleDiffAbs(p->facing, p->moveDir) >= 96 && p->runSpeed >= 1024) ||
        (p->runSpeed < 1024 && mtAngleDiffAbs(p->facing, bd) >= 96))
        return actStartBallReceive(person, w);
    // 10. Without a forced direction: the general chooser or a strike touch.
    if (!ForcedDirCode) {
        if (!(held & 0x800u) && mtBall->speed >= 6145 && mtAngleDiffAbs(w, p->facing) < 49 && mtAngleDiffAbs(w, bd) >= 96) {
            if (actStartBallReceive(person, w)) return 1;
            // If the chooser declined, a slow runner stops here, while a quicker one goes on to
            // the steps below.
            if (p->runSpeed < mtTiredSpeed(p, 4352)) return 0;
        }
        // 0xA00 joins the 0x800 and 0x200 bits, so holding either one rules out this touch.
        if (!(held & 0xA00u) && mtAngleDiffAbs(p->facing, bd) < 33 && taiTryRunOntoBall(person, p->facing)) return 1;
    }
    // 11. A touch that would run off the pitch's length.
    if (std::fabs(std::trunc(mtBall->predX[fi] + float(mtCosMul(d, 896)))) > 13593.0f)
        return actStartBallReceive(person, w);
    // 12. The ball comes from behind.
    if (mtAngleDiffAbs(w, bd) >= 112 && mtAngleDiffAbs(p->facing, bd) >= 112 && tryRunning && !ForcedDirCode && !(held & 0x800u)) {
        if (!(p->runSpeed >= 2048 && mtAngleDiffAbs(w, p->facing) > 32)) {
            if (actStartBallReceive(person, w)) return 1;
        } else {
            return 0;
        }
    }
    // 13. A slow runner along the ball.
    if (!kickState(p, {4, 5, 6, 8, 9, 10, 65}) && !ForcedDirCode && mtAngleDiffAbs(w, bd) < 81 && p->runSpeed < mtTiredSpeed(p, 5120) &&
        !(held & 0x800u)) {
        // e is a trial direction for the test below; d itself stays as it was.
        const uint32_t e = mtAngleStepToward(d, w, 2048);
        if (p->actionState == ACT_11_PASS_RECEIVER && p->runSpeed >= mtTiredSpeed(p, 5376)) return 0;
        if (mtAngleDiffAbs(bd, e) >= 96 || teamAwaits(p)) return 0;
        if (mtBall->touchKind == 10 || mtBall->touchKind == 15) return 0;
    }
    // 14. A high ball; the kick states.
    if (person != BallHolder) {
        if (higher(p, f6, 96) && actStartBallReceive(person, w)) return 1;
        if (kickState(p, {4, 5, 6, 8, 9, 10, 42, 65})) {
            // In these kick states only a touch turned between 17 and 95 from the ball's run goes
            // on: 10 gives 0, 40 continues, 100 goes to the general chooser.
            if (mtAngleDiffAbs(d, bd) < 17) return 0;
            if (mtAngleDiffAbs(d, bd) >= 96) return actStartBallReceive(person, w);
        }
    }
    // 15. The turning receive on the run.
    if (!lower(p, f6, 176)) return actStartBallReceive(person, w);
    // The ball will outrun the person along nearly the same line, so the touch is aimed from his
    // bearing to the ball. F is changed too, because the later steps start from it.
    if (mtAngleDiffAbs(bd, d) < 17 && mtBall->predSpeed[fi] > p->topSpeed + 4096) {
        d = mtAngleStepToward(ba, d, 3072);
        F = d;
    }
    if (!kickState(p, {5, 6}) && !entered4 && actTryOneTouchPlay(person)) return 1;
    // Fixed here from the present F, w and d. Later changes to d do not reach it, and it is stored
    // in auxDir at the end.
    const uint32_t touch = mtAngleStepToward(mtAngleStepToward(F, w, 6144), d, 8192);
    // Second look at the motion, moving at most one place. With 803, a run speed of 7000 and a
    // need of 4500, 6548 is below 7000, so 807 is taken. With 809 and a top speed of 6000, a need
    // of 5580 or more gives 807.
    if (cand == 803 && n + 2048 < p->runSpeed) {
        cand = 807;
    } else if (cand == 807) {
        if (n > mtTiredSpeed(p, 4352) && (n > p->topSpeed + 256 || n > p->runSpeed + 1024))
            cand = 803;
        else if (n + 2048 < p->runSpeed)
            cand = 809;
    } else if (cand == 809 && mtAngleDiffAbs(d, bd) < 80) {
        if ((n > 4096 && n > p->runSpeed + 2048) || n >= p->topSpeed * 93 / 100) cand = 807;
    }
    const uint32_t bd5 = mtAngleDiffAbs(d, bd);
    if (bd5 >= 104 && mtBall->speed >= 8193 && mtAngleDiffAbs(F, d) < 25 && mtAngleDiffAbs(F, bd) >= 104 && !(held & 0x800u)) {
        if (p->runSpeed <= mtTiredSpeed(p, 4352) || mtAngleDiffAbs(ba, bd) > 96) return actStartBallReceive(person, w);
        return taiTryRunOntoBall(person, F) ? 1 : actStartBallReceive(person, w);
    }
    // The ball crosses the touch direction, so each candidate is swapped for its crossing form. Of
    // the six, 815 alone takes the side of the ball as its mirror; the rest take the opposite one.
    if (mtBall->speed >= 5121 && mtAngleDiffAbs(d, ba) >= 48 && bd5 <= 96) {
        d = mtAngleStepToward(F, d, 4096);
        if (p->runSpeed > 2048 && mtAngleDiffAbs(p->facing, p->moveDir) < 17) d = mtAngleStepToward(d, p->facing, 3072);
        const bool twist = !kickState(p, {5, 6, 8, 10, 65}) && !(held & 0x200u) && mtAngleDiffAbs(p->moveDir, d) < 64 &&
                           ForcedDirCode && mtAngleDiffAbs(d, F) < 33;
        const int far = side(d, ba);
        if (cand == 803) {
            cand = twist ? 812 : 815;
            mirror = twist ? far ^ 1 : far;
        } else if (cand == 807) {
            cand = twist ? 813 : 452;
            mirror = far ^ 1;
        } else if (cand == 809) {
            cand = twist ? 814 : 453;
            mirror = far ^ 1;
        }
    } else {
        d = mtAngleStepToward(F, d, 4096);
        if (ForcedDirCode && mtAngleDiffAbs(p->facing, d) >= 8) {
            mirror = side(p->facing, d);
            d = mtAngleStepToward(d, p->facing, 3072);
            // The forced form of a motion in this group has the next number, so the group test
            // must come before the increment.
            if (mtMotionIn(uint32_t(cand), MOTIONS_RECEIVE_WITH_FORCED)) cand++;
        }
    }
    if (mtAngleDiffAbs(d, ba) < 49 && !((mtAngleDiffAbs(d, bd) >= 25 && mtBall->speed >= 6144) || (lower(p, 0, 96) && vY <= 3008.0f))) {
        cand = 792;
        mirror = actContactSideNearer(person, 792, 0, a, f6);
        const int32_t n792 = needFor(p, 792, d, mirror, f6);
        // 792 gives way to 791 when it asks too much: at run speed 5000 the need must be over 6024
        // and also over the tired limit.
        if (n792 > mtTiredSpeed(p, 5888) && n792 > p->runSpeed + 1024) cand = 791;
    }
    if (in(cand, {803, 804, 812, 815})) {
        const uint32_t bd2 = mtAngleDiffAbs(bd, d);
        if (bd2 >= 72) return (held & 0x200u) && taiTryRunOntoBall(person, F) ? 1 : 0;
        if (!(mtBall->speed >= p->topSpeed + 1024 || bd2 >= 5)) return 0;
        if (!oppCloser) {
            // With no opponent nearer, slow or nearly straight balls are refused. At ball speed
            // 5000 an angle of 20 gives 0, while 40 passes.
            if (mtBall->speed < 4096 || (mtBall->speed < 8192 && bd2 < 33) || (bd2 < 17 && mtBall->speed < p->runSpeed))
                return 0;
            if (kickState(p, {4, 5, 6})) return 0;
        }
    }
    // c is used just for measuring the contact; d goes on without this correction.
    const uint32_t c = actSteerOffTouchLine(d, 4096);
    uint32_t a3 = 0;
    float cy = 0.0f;
    int32_t nd = needFor(p, cand, c, mirror, f6, &a3, &cy);
    // The ball would be more than 128 below the motion's contact point at the contact frame, so
    // the motion cannot play it.
    if (predY(f6) < cy - 128.0f) return 0;
    if ((mtAngleDiffAbs(p->moveDir, d) > mtAngleDiffAbs(p->moveDir, a) && nd > p->runSpeed + 2560 && nd > 4096) ||
        (mtAngleDiffAbs(p->moveDir, a3) < 33 && mtAngleDiffAbs(d, a3) < 33 && (nd > mtTiredSpeed(p, 4864) || p->runSpeed > mtTiredSpeed(p, 4864)) &&
         mtBall->speed > p->runSpeed + 2048 && mtAngleDiffAbs(p->moveDir, a3) >= 20))
        nd = needFor(p, cand, d, mirror, f6, &a3);
    // What the measurement above hands on is a3, the bearing that the turn clamps below work from.
    if (ForcedDirCode && mtAngleDiffAbs(plGetDir8(person), d) >= 8 && mtMotionIn(uint32_t(cand), MOTIONS_RECEIVE_WITH_FORCED)) {
        cand++;
        mirror = side(p->facing, plGetDir8(person));
    }
    if (p->runSpeed > 2048 && mtAngleDiffAbs(p->facing, p->moveDir) < 33) {
        // If the ball's bearing moves no further from the facing in the next frame, it pays to
        // wait: 40 now and 36 next gives 0, while 40 and then 44 starts the general chooser at
        // once.
        if (mtAngleDiffAbs(p->facing, d) >= 32)
            return mtAngleDiffAbs(p->facing, a) >= mtAngleDiffAbs(p->facing, a1) ? 0 : actStartBallReceive(person, w);
    } else if (mtAngleDiffAbs(p->facing, d) >= 48) {
        return actStartBallReceive(person, w);
    }
    if (!BallHolder && !(mtAngleDiffAbs(w, plGetDir8(person)) > 32 && p->runSpeed >= mtBall->speed + 2048) &&
        p->distSqToBall > 65536u && mtBall->speed > mtTiredSpeed(p, 6400) && ForcedDirCode && mtAngleDiffAbs(plGetDir8(person), bd) < 5)
        return 0;
    if (cand == 807 || cand == 809) {
        d = actClampTurn(person, a3, d, 2048);
    } else if (cand >= 812 && cand <= 814) {
        // A touch nearly along the ball's run is refused, unless the ball is close and lies more
        // than 16 off the touch direction.
        if (!(p->distSqToBall <= 65536u && mtAngleDiffAbs(d, ba) > 16) && mtAngleDiffAbs(bd, d) < 17) return 0;
        d = actClampTurn(person, a3, d, 2048);
    }
    bool fits = actMotionMeetsBall(person, cand, d, p->runSpeed, mirror, 0, f6, 6, step, 1) != 0;
    if (!fits) {
        int other = 0;
        // These tests read cand, which does not change between them, so there is one replacement
        // and one retry: 812 with a ContactSpeed of 2900 becomes 813, never 814. ContactSpeed must
        // be read before the retry.
        if (cand == 453 && ContactSpeed > p->runSpeed) other = 452;
        if (cand == 812 && ContactSpeed < 3072) other = 813;
        if (cand == 813 && ContactSpeed < 3328) other = 814;
        if (other) {
            cand = other;
            fits = actMotionMeetsBall(person, cand, d, p->runSpeed, mirror, 0, f6, 6, step, 1) != 0;
        }
    }
    if (!fits) {
        // Last resort when nothing fits: 936 is tried only if ball and runner together reach 8192
        // and, unless the team awaits the ball, the meeting is no more than ten scaled frames
        // away.
        if (mtBall->speed + p->runSpeed < 8192) return 0;
        if (!teamAwaits(p) && mtBall->meetFrames > rcv::frames(10)) return 0;
        return actTryRunningReceive(person, 936);
    }
    MotionCtrl* m = p->motion;
    // The dummy makes no ball touch and leaves facing and wantDir alone; only the turn rate
    // follows w. actDummyEnd can later put the person back into the run if an opponent gets the
    // ball.
    if (!teamAwaits(p) && in(mtBall->touchKind, {0, 1, 3}) && p->actionState == ACT_11_PASS_RECEIVER && mtAngleDiffAbs(d, p->moveDir) < 17 &&
        !ForcedDirCode && (held & 0x800u)) {
        // The dummy: the ball runs on to a team-mate.
        sysMotionStartAtFrame(m, 894, m->frame);
        m->speed = actFramesToEventPer(person, f6);
        p->turnRate = uint16_t(actTurnPerStep(person, w, f6));
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = RCV_STEP_DUMMY_RUN;
        return 1;
    }
    sysMotionStart(m, cand, 0);
    // Sets the playback rate from f6, the frame count used for the prediction, the turn rate and
    // the touch, so that body and ball arrive together. Changing f6 in one place would break that.
    m->speed = actFramesToEventPer(person, f6);
    p->facing = uint16_t(d);
    p->turnRate = uint16_t(actTurnPerStep(person, d, f6));
    m->mirror = uint8_t(mirror & 1);
    p->wantDir = uint16_t(d);
    plBallTouch(person, d, 0, f6, 0);
    // Caps the run at 95 percent of top speed: with a top speed of 6000, anything above 5700
    // becomes 5700.
    if (p->runSpeed > p->topSpeed * 95 / 100) p->runSpeed = p->topSpeed * 95 / 100;
    m->blendFrames = 0;
    sysMotionBlendFromPose(m, 4);
    p->touchMode = 0;
    p->auxDir = uint16_t(touch);  // the touch's direction
    // Called while actionState and actionStep still hold the state being left; after the two lines
    // below it would find the receive instead.
    plSaveResumeState(person);
    p->actionStep = RCV_STEP_TURN;
    p->actionState = ACT_14_RECEIVE;
    return 1;
}
