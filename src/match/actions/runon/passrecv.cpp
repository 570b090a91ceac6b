// The pass receiver's frame (prologue, step table, epilogue), its entry
// (steps 0 and 1) and its second entry (steps 16 to 18).
#include "match/actions/runon/passrecv.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/command/interpreter.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/runon/passrecv_kit.h"
#include "match/actions/runon/receiverun.h"
#include "match/actions/common/shared.h"
#include "match/actions/basic/simroll.h"
#include <cstdint>
#include "match/ai/services.h"  // plTeammateAffinity
#include "match/control/abilities.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/continuemotion.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"

using namespace prc;

namespace {

using StepFn = void (*)(PrcFrame&);
// One row of the step table: a value of actionStep and the function that runs one frame of it.
// Rows are found by searching, so gaps in the numbering are fine, and a step listed twice would
// run its first row only.
struct StepEntry {
    uint16_t step;
    StepFn fn;
};
// Every other step runs the epilogue only: the person stands in the state.
constexpr StepEntry kSteps[] = {
    {0, prcStep0},   {1, prcStep1},   {2, prcStep2},   {3, prcStep3},   {4, prcStep4},
    {16, prcStep16}, {17, prcStep17}, {18, prcStep18}, {20, prcStep20}, {21, prcStep21},
    {22, prcStep22}, {24, prcStep24}, {32, prcStep32}, {128, prcStep128},
};

// Returns null for a step without a row, such as 19, so the caller has to test the result before
// calling it.
StepFn stepOf(uint16_t step) {
    for (const StepEntry& e : kSteps)
        if (e.step == step) return e.fn;
    return nullptr;
}

// Closes each frame of the state, after the step has set its fields. A stored reach prediction is
// tried first, and only when none is restored is the meet point ensured anew. The kick power is
// read after the charging call, so the request carries this frame's value.
void epilogue(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!taiRestoreReachPrediction(person, person)) plBallMeetPointEnsure(person);
    actChargeKickPower(person);
    actNotifyKickRequest(person, p->kickPower);
    actDispatchCommand(person, 7);
    actNearOppContact(person);
}

// The ball's meet point for a ball rolled from (x, z) on, into the target.
void simTo(uint32_t dir2, float x, float z, int mode, int person) {
    // The position and the vertical speed are cut to whole numbers here, and the direction to 16
    // bits.
    actSimulateRoll(mtBall->dir, dir2 & 0xFFFFu, mtBall->speed, int32_t(x), int32_t(z), int32_t(ballVy()), person,
                        mode);
    // Each call therefore overwrites the pass target. Code that reads tx() and tz() afterwards
    // gets the new point, while f.AT and f.DT still describe the old one.
    targetFromMeet();
}

int32_t resc(const PersonRecord* p, AbilityField f, int32_t floor) {
    return int32_t(plRescalePercent(rcv::param(p, f), uint32_t(floor)));
}

}  // namespace

// Takes the frame's angles and distances once, runs the step for actionStep and then the epilogue.
// A step that moves the target has to measure again itself if it needs the new angle or distance.
void st11PassReceiver(int person) {
    PrcFrame f;
    f.person = person;
    f.p = mtPerson(uint32_t(person));
    PersonRecord* p = f.p;
    mtPersonSetAttention(person, 1);
    f.B = p->angleToBall;
    f.AT = mtAngleTo(p->pos[0], p->pos[2], tx(), tz());
    f.DT = dist(p->pos[0], p->pos[2], tx(), tz());
    f.DB = dist(p->pos[0], p->pos[2], predX(0), predZ(0));
    plAddFatigue(person, -200);
    // His run speeds divide his distance to the target by the ball's steps to
    // it: his own count from his last frame, not another person's search.
    if (p->receiveMeetFrame != 0 && p->receiveMeetFrame == mtFrameCounter) mtBall->meetSteps = p->receiveMeetSteps;
    // A step without a row does nothing here, and the frame goes straight on to the epilogue.
    if (const StepFn fn = stepOf(p->actionStep)) fn(f);
    epilogue(person);
    // Saved after the epilogue, which may still change the count.
    p->receiveMeetSteps = mtBall->meetSteps;
    // The frame number is stored one ahead, so the test above holds only in the very next frame:
    // saved in frame 500, it is used in 501. After a gap of a frame the ball's own count stands.
    p->receiveMeetFrame = mtFrameCounter + 1;
}

// Sums the delay in frames in one byte and turns it into steps only at the end. A sum below zero
// shows up as 128 or more, so the additions must stay small enough that no real delay gets there.
void st11SetStartDelay(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A byte: a flight time of a frame or more wraps past 8 and is cut to 8.
    uint8_t w = uint8_t(int32_t(-BallTouchTimer));
    if (w > 8) w = 8;
    // Only a receiver already on the run pays for turning. At an angle difference of 104 he gets
    // mtRandom(3) and 2 more frames on top.
    if (p->runSpeed > 2048) {
        const uint32_t d = mtAngleDiffAbs(p->facing, dir);
        w = uint8_t(w + mtRandom(int32_t(d / 32)));
        if (d >= 104) w = uint8_t(w + 2);
    }
    const int32_t a = int32_t(rcv::param(p, ABIL_H0));
    // A high value makes a shorter delay likelier and larger: 70 gives mtChance(50) and takes off
    // mtRandom(3).
    if (mtChance(int16_t(a - 20))) w = uint8_t(w - mtRandom(a / 20));
    // A rescaled value of 99 adds nothing, and one of 59 adds 2 frames.
    w = uint8_t(w + (99 - resc(p, ABIL_C0, 50)) / 20);
    if (w >= 128) w = 0;  // went below zero
    p->stateTimer = uint8_t(taiFramesToSteps(w));
}

// Plain entry: clears what an earlier state left in the record, keeps the current motion going and
// sets the start delay that step 1 waits out. Step 16 also leads here when the target needs no
// real run.
void prcStep0(PrcFrame& f) {
    PersonRecord* p = f.p;
    p->subStep = 0;
    plClearKickMemory(f.person);
    p->pos[1] = 0.0f;
    p->kickPower = 0;
    p->resumeState = MT_RESUME_NONE;
    plSetTargetAhead(f.person);
    plContinueMotion(f.person);
    // Cleared a second time because the calls in between may have touched it; step 1 has to start
    // from NONE.
    p->resumeState = MT_RESUME_NONE;
    p->receiveAux = 0;
    p->receivePhase = 0;
    p->stateWordG = taiHasController(f.person) ? 1 : 0;
    p->modeTimer = 0;
    p->touchMode = 5;
    st11SetStartDelay(f.person, f.B);
    p->actionStep = 1;
}

// Decides how the receiver sets off: step 2 approaches the target, step 3 runs onto the ball. The
// test for a slow receiver comes before the wait for stateTimer, so it can end the start delay
// early.
void prcStep1(PrcFrame& f) {
    PersonRecord* p = f.p;
    meetFromTarget();
    if (p->runSpeed <= 1024 && actMeetRunAvoidOpp(f.person, f.B) == 1) {
        if (p->stateWordC == 1) p->stateWordC = 0;
        const float k = float(st(16));
        // Rolls the ball to the place he reaches in 16 steps at his present velocity, which then
        // becomes the target.
        simTo(mtAngleWrap(int32_t(mtBall->dir) + 32768), p->pos[0] + k * p->vel[0], p->pos[2] + k * p->vel[1], 0, f.person);
        p->actionStep = 2;
        return;
    }
    plContinueMotion(f.person);
    if (p->stateTimer) return;
    float lx = tx(), lz = tz();
    // With stateWordC at 1 the ball is rolled to the present target, otherwise to where he will be
    // in 4 steps.
    if (p->stateWordC != 1) {
        lx = p->pos[0] + float(st(4)) * p->vel[0];
        lz = p->pos[2] + float(st(4)) * p->vel[1];
    }
    const float k8 = float(st(8));
    const uint32_t a = mtAngleTo(p->pos[0] + k8 * p->vel[0], p->pos[2] + k8 * p->vel[1], tx(), tz());
    simTo(a, lx, lz, 0, f.person);
    // Measured after the roll, so the wanted direction points at the new target, seen from his
    // position one frame of velocity ahead.
    const uint32_t w = mtAngleTo(p->pos[0] + p->vel[0], p->pos[2] + p->vel[1], tx(), tz());
    p->wantDir = uint16_t(w);
    if (in(p->stateWordC, {2, 3, 4})) {
        p->actionStep = 2;
        return;
    }
    const int64_t d2 = mtDistSqInt(p->pos[0], p->pos[2], tx(), tz());
    const int32_t s = plDivIfAbove(int32_t(float(int32_t(std::sqrt(double(d2)))) * mtFrameRateFactor),
                                   mtBall->meetSteps, st(6));
    // The needed speed plus a price for turning: a difference of 32 adds 128.
    const int32_t e = s + 4 * int32_t(mtAngleDiffAbs(p->moveDir, w));
    const int32_t dd = int32_t(mtAngleDiffAbs(w, mtBall->predDir[pk(capped())]));
    const int32_t sc = p->tiredness;
    bool adjust;
    // The first matching case decides, so the order counts. With a tiredness of 100 this limit is
    // 348 * 12 = 4176, and the next one, at dd 20, is (660 + 20) * 4 = 2720. The squared distances
    // below stand for 512, 576 and 256.
    if (e < (448 - sc) * 12 && std::fabs(tz()) > 8217.0f && std::abs(int32_t(predZ(0))) + 128 < std::fabs(tz()))
        adjust = false;  // a target near the touchline with the ball inside it
    else if (e < ((320 - sc) * 3 + dd) * 4)
        adjust = false;
    else if (dd < 8)
        adjust = false;
    else if (d2 <= 262144 && dd <= 16)
        adjust = false;
    else if (d2 > 331776 && e > mtTiredSpeed(p, 5888))
        adjust = true;
    else if (d2 > 65536 && p->stateWordC == 1 && mtAngleDiffAbs(w, p->refDir) <= 32)
        adjust = true;
    else if (mtAngleDiffAbs(p->wantDir, mtBall->dir) > 96 || mtAngleDiffAbs(p->wantDir, p->refDir) > 36 || d2 < 65536)
        adjust = false;
    else
        adjust = true;
    if (adjust) {
        const uint32_t t = mtAngleDiff(p->wantDir, mtBall->dir);
        // The pull is 192 when he runs exactly along the ball's travel, 144 at a difference of
        // 3072 and 96 from 6144 on, before the ability scales it.
        int32_t m = t < 6144 ? 96 + int32_t(6144 - t) / 64 : 96;
        m = actScaleByAbility36(f.person, m);
        // w points from him to the target, so subtracting brings the target nearer to him.
        setTarget(tx() - float(mtCosMul(w, m)), tz() - float(mtNegSinMul(w, m)));
        p->stateWordC = 1;
        p->kickDir = p->wantDir;
        // Zero makes step 3 choose its run mode in its first frame instead of keeping an old one.
        p->modeTimer = 0;
        p->actionStep = 3;
        return;
    }
    p->stateWordC = 0;
    if (d2 > 589824) {  // farther than 768: run onto the ball all the same
        p->kickDir = p->wantDir;
        p->modeTimer = 0;
        p->actionStep = 3;
    } else {
        p->actionStep = 2;
    }
}

// Second entry: prepares the record much as step 0 does, but starts with stateWordC at 1 and
// checks at once whether the target calls for a run. If so, step 17 follows after a delay.
void prcStep16(PrcFrame& f) {
    PersonRecord* p = f.p;
    plAddFatigue(f.person, -200);
    p->receiveAux = 0;
    p->stateWordD = 0;
    p->stateWordG = taiHasController(f.person) ? 1 : 0;
    p->subStep = 0;
    p->pos[1] = 0.0f;
    p->kickPower = 0;
    p->reaimTimer = 0;
    p->resumeState = MT_RESUME_NONE;
    plSetTargetAhead(f.person);
    plContinueMotion(f.person);
    p->touchMode = 3;
    p->receivePhase = 0;
    p->stateWordC = 1;
    const uint32_t pd = mtBall->predDir[pk(capped())];
    // Mode 1 needs both the target's angle and refDir within 24 of the ball's predicted direction.
    const int k = mtAngleDiffAbs(f.AT, pd) <= 24 && mtAngleDiffAbs(p->refDir, pd) <= 24 ? 1 : 3;
    if (mtBall->touchKind != 6) simTo(f.AT, tx(), tz(), k, f.person);
    // The distance is measured again because the roll above may have moved the target, which
    // leaves f.DT out of date.
    const int32_t s = plDivIfAbove(
        int32_t(float(dist(p->pos[0], p->pos[2], tx(), tz())) * mtFrameRateFactor), capped(), 1);
    p->wantDir = p->kickDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], tx(), tz()));
    if (s <= mtTiredSpeed(p, 4352)) {  // no run needed: the plain entry
        p->actionStep = 0;
        return;
    }
    st11SetStartDelay(f.person, f.B);
    // For this kind of touch a fixed 12 steps replace the delay just worked out.
    if (mtBall->touchKind == 6) p->stateTimer = uint8_t(st(12));
    p->actionStep = 17;
}

// Waits out the start delay, or less if the target is within 512, then fixes the run direction,
// the reaction time and the run mode for step 18.
void prcStep17(PrcFrame& f) {
    PersonRecord* p = f.p;
    p->touchMode = 3;
    plContinueMotion(f.person);
    if (p->stateTimer && f.DT > 512) return;
    const uint32_t w = mtAngleTo(p->pos[0], p->pos[2], tx(), tz());
    p->wantDir = uint16_t(w);
    const uint32_t t = mtAngleDiff(w, p->meetDir);
    // The closer the run is to meetDir, the further the pull may turn from the ball's angle
    // towards the target: up to 6144 at no difference. From 6144 on it is the plain target angle.
    const uint32_t pull = t < 6144 ? mtAngleStepToward(f.B, w, 6144 - t) : w;
    const int32_t m = actScaleByAbility36(f.person, 128);
    setTarget(tx() - float(mtCosMul(pull, m)), tz() - float(mtNegSinMul(pull, m)));
    // The reaction time is a byte, as the record keeps it.
    uint8_t r = uint8_t(p->tiredness / 2 - mtRandom(p->aerialSkill / 20) + 4);
    if (mtAngleDiffAbs(pull, p->facing) >= 80) {
        // A receiver facing well away reacts later, and less so with a higher affinity to the last
        // toucher: 49 adds 4 frames, 98 adds none. The sum is capped before it becomes steps.
        const int u = plTeammateAffinity(f.person, lastToucher());
        r = uint8_t(r + (99 - (u + 1)) / 10);
        if (r > st(32)) r = uint8_t(st(32));
    }
    p->stateTimer = uint8_t(taiFramesToSteps(r));
    const int32_t s = plDivIfAbove(
        int32_t(float(dist(p->pos[0], p->pos[2], tx(), tz())) * mtFrameRateFactor), mtBall->meetSteps, st(2));
    p->actionStep = 18;
    // With a tiredness of 100, speeds below 220 * 12 = 2640 take the guarded step in step 18,
    // others the motion step.
    p->receiveMode = s < (320 - int32_t(p->tiredness)) * 12 ? 4 : 2;
    if (mtBall->touchKind != 1 && mtBall->touchKind != 6) mtSetActionState(p, ACT_24_MOVING, 0);
}

// Runs in the direction fixed by step 17 until the target is within 128, which leads to step 3, or
// until the reaction time ends, which leads to step 20.
void prcStep18(PrcFrame& f) {
    PersonRecord* p = f.p;
    plAddFatigue(f.person, -200);
    const uint32_t d = p->wantDir;
    p->touchMode = 3;
    p->auxDir = uint16_t(d);
    // A target the ball has passed leaves no steps: the whole distance then.
    const int32_t s = mtBall->meetSteps > 0 ? int32_t(float(f.DT) * mtFrameRateFactor / float(mtBall->meetSteps))
                                            : int32_t(float(f.DT) * mtFrameRateFactor);
    uint32_t r = f.B;
    // With a ball faster than his top speed he looks from the ball towards the target, turned by
    // at most 12800.
    if (mtBall->speed > p->topSpeed) r = mtAngleStepToward(f.B, f.AT, 12800);
    if (!plNearOppReaction(f.person, d, s)) {
        if (p->receiveMode == 4)
            plRunStepGuarded(f.person, d, r, s, f.DT);
        else
            plRunMotionStep(f.person, d, r, s, f.DT);
    }
    const uint32_t a0 = mtAngleTo(p->pos[0], p->pos[2], predX(0), predZ(0));
    const int32_t h = lineDist(a0, f.DB);
    const uint32_t e = mtAngleDiff(f.AT, mtBall->dir);
    const uint32_t pd = mtBall->predDir[pk(capped())];
    // Once stateWordC is 5 the geometry is no longer tested, so small changes of angle do not
    // switch the side step on and off.
    if (p->stateWordC == 5 || (mtAngleDiffAbs(p->wantDir, pd) <= 16 && h < 256 && mtAngleDiffAbs(p->refDir, f.AT) >= 8 &&
                               mtAngleDiffAbs(p->refDir, pd) <= 16 && e > 512 && e <= 8192 && mtBall->speed > 4096)) {
        p->stateWordC = 5;  // the ball runs along the receiver's line
        // Moves his position directly, a quarter turn off the ball's travel, while he is within
        // 160 of its line.
        if (h < 160) nudge(p, sideStepDir(a0), int32_t(4.0f * sysMotionBaseStep()));
    }
    // Returns before the test of the timer, so that step 20 cannot replace step 3 in the same
    // frame.
    if (f.DT < 128) {
        p->stateWordC = 1;
        p->receiveMode = 2;
        p->actionStep = 3;
        return;
    }
    if (p->stateTimer == 0) {
        p->actByteA = 255;  // step 20 searches a fresh meet point
        p->actionStep = 20;
    }
    if (mtBall->touchKind != 1 && mtBall->touchKind != 6) mtSetActionState(p, ACT_24_MOVING, 0);
    actChooseBallReceive(f.person, a0, 1);
}
