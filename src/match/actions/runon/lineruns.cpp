// The pass receiver beside the ball's line: keeping the line (step 20),
// the meet-point run (step 21), the let-run motion (step 24), the
// collecting run (step 22) and the chase of a fast ball (step 128).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/runon/passrecv.h"
#include "match/actions/runon/passrecv_kit.h"
#include "match/actions/common/shared.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"

using namespace prc;

namespace {

constexpr int kLetRunMotion = 270;
// The touchlines' reach: a run or a ball past |z| 8729 leaves the pitch.
constexpr float kTouchLimit = 8729.0f;

// Only the x and z of the meet point move. Its height and step count keep their old values, so
// callers still work with the earlier meetSteps.
void meetAlong(const PersonRecord* p, uint32_t dir, int32_t d) {
    mtBall->meetX = p->pos[0] + float(mtCosMul(dir, d));
    mtBall->meetZ = p->pos[2] + float(mtNegSinMul(dir, d));
}

int meetKind() { return mtBall->touchKind == 6 ? 34 : 10; }

}  // namespace

int32_t st11SettleSpeed(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int lim = taiFramesToSteps(224);
    int i = 1;
    // Looks past the meet step for the first entry where the ball is both below 256 in height and
    // no faster than 9216.
    for (; i < lim; ++i)
        if (i > mtBall->meetSteps && predY(i) > -256.0f && mtBall->predSpeed[pk(i)] <= 9216) break;
    // The lower bound of 1 also keeps the division below away from zero.
    if (i >= lim) i = std::max(lim - 1, 1);  // none settles: the last entry
    // The result is the speed that brings him to that entry just as the ball does: a distance of
    // 1200 over 40 steps gives 30 times mtFrameRateFactor.
    const int32_t d = dist(p->pos[0], p->pos[2], predX(i), predZ(i));
    return int32_t(float(d) * mtFrameRateFactor / float(i));
}

int st11TryLetBallRun(int person, uint32_t b, int32_t db) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bd = mtBall->dir;
    if (capped() < st(8)) return 0;
    // Up is negative, so the ball must be lower than a limit scaled by body size: a bodySize of 35
    // gives -183 * 64 / 183 = -64.
    if (!(predY(st(16)) > float((-148 - rcv::bodySize(p)) * 64 / 183))) return 0;  // the ball stays low
    // The ball has to be close behind him, nearly opposite to its own travel as he sees it, while
    // the tests below ask that he faces and runs the way it rolls.
    if (p->actionState != ACT_11_PASS_RECEIVER || mtAngleDiffAbs(b, bd) < 96 || db >= 192) return 0;
    if (mtAngleDiffAbs(p->facing, p->moveDir) >= 16 || mtAngleDiffAbs(p->refDir, bd) >= 48 || mtAngleDiffAbs(p->wantDir, bd) >= 16 ||
        mtAngleDiffAbs(p->moveDir, bd) >= 16)
        return 0;
    sysMotionStart(p->motion, kLetRunMotion, 0);
    sysMotionBlendFromPose(p->motion, 4);
    // The mask makes the difference wrap: facing 60000 with b at 2000 gives 7536, under half a
    // turn, so the motion is mirrored.
    p->motion->mirror = ((b - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
    p->touchMode = 0;
    p->receivePhase = 1;
    p->wantDir = uint16_t(rcv::dirToPred(p, st(40)));
    // Step 24 plays the motion out, clears receivePhase and goes on to step 21.
    p->actionStep = 24;
    return 1;
}

void prcStep20(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    st11CheckFastBallChase(person);
    p->touchMode = 5;
    plAddFatigue(person, -300);
    const bool ground = ballOnGround();
    // 1 means the line can be kept. The other two values switch off the line keeping below, and 0
    // also ends the run once he is near the target.
    int line = 1;
    if (std::abs(int32_t(p->pos[2])) > 7193 && ground && std::fabs(tz() + float(mtNegSinMul(f.AT, 1536))) >= kTouchLimit)
        line = 0;  // a run past the target would leave the pitch
    else if (mtBall->meetSteps <= st(32) && ground &&
             std::fabs(tz() + float(mtNegSinMul(bd, mtBall->speed / 8 + 3072))) >= kTouchLimit)
        line = 2;  // the ball will cross the touchline
    // When the target lies far off his movement, the distance says little about pace, so 90% of
    // the ball's speed is used: 5000 gives 4500. Otherwise the speed comes from the distance and
    // the steps left.
    int32_t s = mtAngleDiffAbs(f.AT, p->moveDir) >= 96 ? mtBall->speed * 90 / 100
                                           : plDivIfAbove(int32_t(float(f.DT) * mtFrameRateFactor), mtBall->meetSteps, st(2));
    p->stateWordB = s;
    // The mode is chosen again only when the timer is at 0, so small changes in speed or angle do
    // not flip the run style every frame.
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(st(8));
        const uint16_t m = p->receiveMode;
        // Mode 4 is easier to keep than to enter: entering needs a target further than 512, while
        // staying in it does not.
        if ((s < mtTiredSpeed(p, 4352) || (m == 4 && s < 4096)) && (m == 4 || f.DT > 512) && p->runSpeed < mtTiredSpeed(p, 5888))
            p->receiveMode = 4;
        else if (s > mtTiredSpeed(p, 6656) && mtAngleDiffAbs(f.AT, bd) <= 64 && mtAngleDiffAbs(p->facing, p->moveDir) <= 32)
            p->receiveMode = p->stateWordC == 5 ? 9 : 0;
        else if (p->stateWordC == 5 && mtBall->predSpeed[pk(mtBall->meetSteps)] > p->topSpeed + 1024)
            p->receiveMode = 9;
        else
            p->receiveMode = 2;
    }
    meetFromTarget();
    // Taken while the meet point is still the target. am and dm keep these values even after the
    // meet point is moved or restored further down.
    const uint32_t am = angleToMeet(p);
    const int32_t dm = distToMeet(p);
    const uint32_t e = mtAngleDiff(am, bd);
    uint32_t r = B;
    int32_t h = lineDist(B, f.DB);
    // A ball in the air may pass closer, so 64 is taken off: 100 becomes 36.
    if (!ground && h > 64) h -= 64;
    const uint32_t side = sideStepDir(B);
    const int32_t fs3 = int32_t(3.0f * sysMotionBaseStep()), fs4 = int32_t(4.0f * sysMotionBaseStep());
    if (p->reaimTimer == 0 && line == 1 && mtAngleDiffAbs(p->refDir, bd) <= 48 && mtAngleDiffAbs(p->wantDir, bd) <= 32) {
        const uint32_t pd2 = mtBall->predDir[pk(2)];
        // The value 5 holds itself: once it is set, this test passes on later frames without the
        // angle and distance checks.
        if (p->stateWordC == 5 || (mtAngleDiffAbs(p->wantDir, mtBall->predDir[pk(capped())]) <= 16 && h < 256 && e > 512 &&
                                   e <= 8192 && mtBall->speed > 4096)) {
            p->stateWordC = 5;
            const uint32_t k = h <= 288 && mtBall->meetSteps > st(16) ? uint32_t(h) : 2048u;
            meetAlong(p, mtAngleStepToward(am, pd2, k), dm);
        } else if (h < 96) {
            meetAlong(p, mtAngleStepToward(am, pd2, uint32_t(h)), dm);
        }
        // These pushes hold him in a lane 160 to 192 beside the line. Under 120 he is moved out by
        // the larger step, from 120 to 159 by the smaller one, and beyond 192 he is drawn back in.
        if (h < 120)
            nudge(p, side, fs4);
        else if (h <= 159)
            nudge(p, side, fs3);
        else if (h > 192)
            nudge(p, mtAngleWrap(int32_t(side) + 32768), fs3);
        // A ball quicker than his top speed has to be run after, so the body turns from the ball
        // toward the running direction.
        if (mtBall->speed > p->topSpeed) r = mtAngleStepToward(B, am, 12800);
    }
    // Modes 0 and 9 run to the meet point, 9 with the settle speed as its cap. Modes 2 and 4 run
    // with the body turned, unless the reaction to a near opponent has already moved him.
    switch (p->receiveMode) {
    case 0: plRunToBallMeet(person, s, 1, 4); break;
    case 9: plRunToBallMeet(person, std::min(s, st11SettleSpeed(person)), 1, 4); break;
    case 2:
    case 4: {
        const int32_t s2 = std::max(s, 2048);
        if (!plNearOppReaction(person, f.AT, s2)) {
            if (p->receiveMode == 2)
                plRunMotionStep(person, am, r, s2, dm);
            else
                plRunStepGuarded(person, am, B, s2, dm);
        }
        break;
    }
    default: break;  // 1, 3, 5 to 8: only the line keeping moves the person
    }
    if (line == 0 && dm < 256) {
        p->reaimTimer = mtFramesPerSecond;
        p->actionStep = 2;
    }
    // The let-run has set its own step and motion, so the choices below must not run over them.
    if (h < 64 && st11TryLetBallRun(person, B, f.DB) == 1) return;
    bool fresh = false;
    // The found meet point is kept in a reach record and searched again only if that cannot be
    // restored or actByteA is 255. fresh marks a search made on this frame.
    if (p->actByteA == 255 || !taiRestoreReachPrediction(person, person)) {
        p->actByteA = 0;
        plFindBallMeetPoint(person, person, p->topSpeed, meetKind(), 192, -256);
        taiSaveReachRecord(person);
        fresh = true;
    }
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const int32_t dbm = dist(bx, bz, mtBall->meetX, mtBall->meetZ), dbt = dist(bx, bz, tx(), tz());
    const uint32_t dw = mtAngleDiffAbs(p->wantDir, B);
    // 0 means stay on the line. The later tests only tell 0 and 1 from the rest, so 2 to 5 differ
    // in how they are reached, not in what they do.
    int kind = 0;
    // The meet point now comes from the reach record, so this asks whether it lies in the same
    // direction as the target he was already running to.
    if (mtAngleDiffAbs(r, am) <= 32 && mtAngleDiffAbs(am, angleToMeet(p)) <= 16) {
        kind = 1;
    } else if (mtBall->meetSteps <= st(32)) {
        if (mtBall->meetSteps <= st(2))
            kind = 2;
        else if (dbm < 128 && dw <= 48)
            kind = 3;
        else if (!ground && p->distSqToBall <= 262144u && p->runSpeed > mtTiredSpeed(p, 6400))
            kind = 4;
        else if (ground && dw > 72)
            kind = 0;
        else if (p->runSpeed >= mtTiredSpeed(p, 6400)) {
            // Leaving the line pays when the target is clearly nearer the ball than the meet
            // point. With dbt 300, a dbm of 600 gives 4, as 524 is within it; a dbm of 400 gives 5
            // if few steps are left.
            if (dbt + 224 <= dbm)
                kind = 4;
            else if (mtBall->meetSteps <= st(16) && dbt + 64 < dbm)
                kind = 5;
        }
    }
    // Close to the touchline, with 768 more along his run taking him out, he holds back the re-aim
    // instead of leaving the line.
    if (std::abs(int32_t(p->pos[2])) > 7961 && std::fabs(tz() + float(mtNegSinMul(am, 768))) >= kTouchLimit) {
        p->reaimTimer = mtFramesPerSecond;
    } else if (BallTouchTimer >= float(st(16)) && kind != 0) {
        p->timerA = uint8_t(st(8));
        // q is how far the ball lies to the side of his body's direction, against its reversed
        // travel halfway through the prediction: 0 when they match, the full f.DB at a quarter
        // turn.
        const int32_t q =
            std::abs(mtNegSinMul(mtAngleDiff(r, mtAngleWrap(int32_t(mtBall->predDir[pk(capped() / 2)]) + 32768)), f.DB));
        // A high or steeply moving ball coming nearly straight at him is collected in step 22; so
        // is one followed with stateWordC 5, unless the directions agreed. The rest go to the
        // meet-point run.
        if (((predY(0) <= -384.0f || std::fabs(ballVy()) >= 6016.0f) && q < 1024) || (kind != 1 && p->stateWordC == 5)) {
            p->actionStep = 22;
        } else {
            p->actionStep = 21;
            p->receiveMode = 9;
        }
    } else if (fresh) {
        // He stays on the line, so the point just searched is replaced by the target and saved;
        // otherwise the next restore would bring back the searched one.
        mtBall->meetX = tx();
        mtBall->meetY = -28.0f;
        mtBall->meetZ = tz();
        mtBall->meetFrames = uint8_t(mtBall->meetSteps);
        taiSaveReachRecord(person);
    }
    actChooseBallReceive(person, B, 1);
}

void prcStep21(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    st11CheckFastBallChase(person);
    p->touchMode = 5;
    plAddFatigue(person, -300);
    // A receiveMode of 255 asks for a new search even when the record could be restored.
    if (!taiRestoreReachPrediction(person, person) || p->receiveMode == 255) {
        p->receiveMode = 0;
        plFindBallMeetPoint(person, person, p->topSpeed, meetKind(), 64, -256);
        taiSaveReachRecord(person);
    }
    const uint32_t am = angleToMeet(p);
    const int32_t dm = distToMeet(p);
    const uint32_t e = mtAngleDiff(am, bd);
    const int32_t h = lineDist(B, f.DB);
    // The frame count is compared as an angle here, as the game does.
    if (h <= 256 && mtAngleDiffAbs(p->wantDir, bd) <= 16 && mtAngleDiffAbs(B, am) >= 48 &&
        mtAngleDiffAbs(p->refDir, mtBall->predDir[pk(capped())]) <= uint32_t(st(16)) && e > 512 && mtBall->speed > 4096 &&
        e <= 12288) {
        // He already runs with the ball close beside him, so the meet point is laid along its
        // direction at the same distance, and step 22 takes over on the next frame.
        meetAlong(p, bd, dm);
        p->actionStep = 22;
    }
    // This follows the possible move above, so the target takes the new point.
    targetFromMeet();
    st11ClampMeetStep(person);
    int32_t v;
    if (mtBall->touchKind == 6 && float(mtFramesPerSecond) > BallTouchTimer)
        v = mtTiredSpeed(p, 6400);
    else
        v = actRunSpeedForDistance(person, dm,
                                   plDivIfAbove(int32_t(float(dm) * mtFrameRateFactor), mtBall->meetSteps, st(2)));
    // If the ball is not running away from him and is within reach, he stops and turns to it
    // rather than running on.
    if (mtAngleDiffAbs(B, bd) >= 48 && taiIsBallInReach(person, dm, 32)) {
        if (plStopStep(person, 0)) taiTurnTowards(person, B, 1);
    } else {
        plRunToBallMeet(person, v, 1, 4);
    }
    p->wantDir = p->facing;
    if (taiAssignBallAction(person) == 0 && p->controlByte != 0)
        mtSetActionState(p, ACT_24_MOVING, 0);
    else
        actChooseBallReceive(person, B, 1);
}

void prcStep24(PrcFrame& f) {
    PersonRecord* p = f.p;
    plAddFatigue(f.person, -200);
    actTurnFacingToward(f.person, 256);
    if (p->motion && sysMotionEnded(p->motion)) {
        sysMotionChainNextBlend(p->motion);
        // receivePhase was set to 1 when the let-run began and is cleared here with the change of
        // step.
        p->actionStep = 21;
        p->receivePhase = 0;
    } else {
        actApplyMotionMovement(f.person);
    }
}

void prcStep22(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    p->touchMode = 5;
    plAddFatigue(person, -300);
    if (!taiRestoreReachPrediction(person, person)) {
        // With this bit set the point is sought at a height scaled by body size, -336 for a
        // bodySize of 35, and is not saved, so the search repeats as long as the restore fails.
        if (p->heldWord & 0x800u) {
            plBallMeetPointFor(person, (-148 - rcv::bodySize(p)) * 336 / 183, true);
        } else {
            plFindBallMeetPoint(person, person, p->topSpeed * 95 / 100, 6, 192, -256);
            taiSaveReachRecord(person);
        }
    }
    const bool ground = ballOnGround();
    const uint32_t am = angleToMeet(p);
    const int32_t dm = distToMeet(p);
    const uint32_t e = mtAngleDiff(am, bd), u = mtAngleDiff(bd, B);
    const int32_t h = lineDist(B, f.DB);
    // He and the ball have come to opposite sides of refDir while nearly lined up. The timer then
    // holds back the first of the two follow conditions below, so he does not swing across the
    // line.
    if (mtAngleDiffAbs(B, am) <= 12 && mtAngleDiffAbs(p->facing, am) <= 12 && mtAngleAhead(p->moveDir, p->refDir) != mtAngleAhead(B, p->refDir) &&
        mtAngleDiffAbs(p->refDir, am) <= 5)
        p->stateTimer = uint8_t(st(12));
    // The follow countdown is the state's own: it runs down here only.
    if (p->stateAux) p->stateAux--;
    // Following starts, or has its countdown renewed, for a quick ball running nearly his way, or
    // for one faster than he is while he moves well off the meet direction.
    if ((p->stateTimer == 0 && mtBall->speed > 4096 && (e <= 5120 || (e <= 8192 && u >= 16384 && h <= 320))) ||
        (mtBall->speed > p->runSpeed && mtAngleDiffAbs(p->moveDir, am) >= 24))
        p->stateAux = uint8_t(st(16));
    uint32_t d = am;
    int32_t look = dm;
    if (p->stateAux) {
        // This is not cleared again in this step, so once the ball has been nearly ahead of him
        // the closer follow below stays on.
        if (u <= 10240) p->stateWordD = 1;
        // Far from the line he takes half the angle, so e = 4000 turns him by 2000. Nearer, with
        // the flag set, u = 8000 gives 8000 / 4 + 8 = 2008.
        if (h > 320)
            d = mtAngleStepToward(am, bd, e / 2);
        else if (p->stateWordD)
            d = u <= 10240 ? mtAngleStepToward(am, bd, u / 4 + 8) : mtAngleStepToward(am, bd, 512);
        else
            d = bd;
        if (p->ballDist < 512 && !ground) {
            look = 1024;
            meetAlong(p, bd, 1024);
        } else {
            // On the ground the look distance is held in 512 to 1024, so 200 becomes 512; in the
            // air only the upper limit counts. The meet point is then halfway between the ball and
            // the point that far ahead of him.
            look = ground ? std::clamp(dm, 512, 1024) : std::min(dm, 1024);
            mtBall->meetX = (predX(0) + p->pos[0] + float(mtCosMul(d, look))) / 2.0f;
            mtBall->meetZ = (predZ(0) + p->pos[2] + float(mtNegSinMul(d, look))) / 2.0f;
        }
    }
    const uint32_t side = sideStepDir(B);
    const int32_t fs3 = int32_t(3.0f * sysMotionBaseStep());
    // With stateWordD set he is drawn in until 16 from the line. Without it the lane is 96 to 128,
    // where nothing moves him.
    if ((h > 128 || p->stateWordD) && h > 16)
        nudge(p, mtAngleWrap(int32_t(side) + 32768), fs3);
    else if (h < 96)
        nudge(p, side, fs3);
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(st(8));
        const bool wide = e >= 1024 && u > 8192 && mtBall->speed <= p->topSpeed;
        // 123904 is 352 squared, so this is a ball within 352 but off to the side of his run.
        const bool close = p->distSqToBall < 123904u && mtAngleDiffAbs(B, p->moveDir) >= 16 && mtAngleDiffAbs(bd, p->moveDir) <= 32 &&
                           mtBall->speed < 12288;
        p->receiveMode = ground && (wide || close) ? 2 : 0;
    }
    if (actReactToArrivingBall(person)) return;
    const bool high = predY(0) < -256.0f || absVy() >= 1504;
    if (p->receiveMode == 0 || p->receiveMode == 9) {
        int32_t v = st11SettleSpeed(person);
        if (high) v = std::min(v, plSpeedUnderHighBall(person));
        plRunToBallMeet(person, v, 1, 4);
    } else {
        // With the ball nearly ahead he runs at 120% of its speed to catch up. Otherwise the share
        // falls with the angle: u = 24570 gives 95 - 10 = 85%, so 5100 for a ball at 6000. The
        // floor keeps him running after a slow ball.
        const int32_t v = std::max(u < 9216 ? mtBall->speed * 120 / 100 : (95 - int32_t(u) / 2457) * mtBall->speed / 100,
                                   mtTiredSpeed(p, 4352));
        const uint32_t r = mtBall->speed > p->topSpeed ? mtAngleStepToward(B, d, 12800) : B;
        if (!plNearOppReaction(person, d, v)) plRunMotionStep(person, d, r, v, look);
    }
    p->wantDir = p->facing;
    // In the air the ball's direction does not hold up the change of state, so the angle counts as
    // 0.
    const uint32_t eg = ground ? e : 0;
    // The run is handed over only when he moves and faces along the chosen direction with nothing
    // pending, and the ball will be within 640 of him, 409600 being 640 squared. A fast run on the
    // ground becomes a dribble, any other a plain run.
    if (eg <= 6144 && p->resumeState == MT_RESUME_NONE && mtAngleDiffAbs(d, p->moveDir) <= 8 && mtAngleDiffAbs(d, p->facing) <= 8 &&
        p->controlByte == 0 && !high && (!ground || mtBall->meetSteps <= st(32)) && distSqPred(p, st(8)) < 409600) {
        if (p->runSpeed > mtTiredSpeed(p, 6912) && ground)
            mtSetActionState(p, ACT_3_DRIBBLE, 2);
        else
            mtSetActionState(p, ACT_1_RUN, 18);
    }
}

void prcStep128(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    p->touchMode = 3;
    p->receivePhase = 1;
    mtBall->meetX = predX(st(8)) + float(mtCosMul(bd, 1024));
    mtBall->meetZ = predZ(st(8)) + float(mtNegSinMul(bd, 1024));
    uint32_t am = angleToMeet(p);
    const int n = st(48);
    // Finds the first step at which the ball, seen from where he is now, has run ahead along its
    // own direction. If there is none, i ends at n and that entry's speed is used.
    int i = 0;
    while (i < n && mtAngleDiffAbs(bd, rcv::dirToPred(p, i)) > 16) ++i;
    const int32_t pv = mtBall->predSpeed[pk(i)];
    // Half the ball's speed is enough while it is still coming past: 8000 gives at most 4000. One
    // that stays fast and runs his way gets the full tired 6400 instead.
    int32_t v = std::min(pv / 2, mtTiredSpeed(p, 6400));
    if (pv > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(am, bd) <= 48) v = mtTiredSpeed(p, 6400);
    // A person already running bends toward his present run direction, so the chase does not begin
    // with a sharp turn.
    if (p->runSpeed > 2048 && p->specialMove == 0) am = mtAngleStepToward(am, p->runDir, 4096);
    plRunMotionStep(person, am, B, v, 1024);  // always the full look distance
    if (p->resumeState == MT_RESUME_NONE && (BallTouchTimer >= float(st(32)) || mtAngleDiffAbs(p->facing, p->wantDir) <= 32 ||
                                  mtBall->meetSteps <= st(40)))
        if (actChooseBallReceive(person, B, 1)) return;
    p->wantDir = p->facing;
    const uint32_t d = mtAngleDiffAbs(bd, B);
    // Once the ball lies ahead along its own direction it has gone past him, and the collecting
    // run of step 22 can follow it.
    if (d <= 32 || (d <= 48 && mtAngleDiffAbs(am, p->moveDir) <= 2)) {
        p->actionStep = 22;
        p->receivePhase = 0;
    }
}
