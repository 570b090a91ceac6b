// The run to the ball meet point: whether the person may sprint, the
// sprint and lunge motions that carry on by themselves, and the sprint on
// a curve; everything else goes to the run motion step or the run selector.
#include "match/control/motion/runball.h"
#include "match/core/reads.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/actions.h"
#include "match/actions/common/meetcalls.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr int32_t kNoSprintRange = 256;  // no sprint is started this close to the point
// Frames at 60 a second a pad-driven person waits before sprinting, by level.
constexpr int kPadSprintDelay[6] = {64, 56, 48, 32, 8, 8};
// Angles wrap at 65536, so the masked difference tells the side: a = 100 with facing = 65500 gives
// 136 and matches mirror 1. Differences of 0 and exactly 32768 also count as side 1.
bool sameSide(uint32_t a, uint32_t facing, uint8_t mirror) {
    return mirror == (((a - facing) & 0xFFFFu) < 32769u ? 1 : 0);
}

// Person, record and motion control for one call. c starts as null and both entry points set it
// after checking p->motion; the motion helpers dereference it unchecked, so none may run before
// that.
struct Sprint {
    int person;
    PersonRecord* p;
    MotionCtrl* c;

    // Tiredness takes off 12 per point: at tiredness 50 the limit is 5800. tired() applies the
    // same deduction to other thresholds, so they all sink together as the person tires.
    int32_t top() const { return 6400 - 12 * int32_t(p->tiredness); }
    int32_t tired(int32_t v) const { return v - 12 * int32_t(p->tiredness); }
    // Without a squad record each ability reads as 0 and does not fail.
    uint32_t ability(AbilityField f) const {
        const SquadParamRecord* sq = mtPersonSquad(p);
        return sq ? mtAbilityBits(sq->ability, f) : 0u;
    }
    bool holder() const { return BallHolder != 0 && BallHolder == p->index; }
    // The sprint's acceleration rate: a runner with the ball is slower by 8.
    int32_t rate(int32_t extra) const {
        return int32_t(p->paceRate) - int32_t(plRescalePercent(ability(ABIL_B21), 50)) / 10 + extra;
    }
    uint32_t m() const { return c->motionId; }
    void start(int id, int frame) { sysMotionStart(c, id, uint8_t(frame & 255)); }
    void startAtPos(int id, int pos) { sysMotionStartAtPos(c, id, pos); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    // The new angle is worked out once from facing and written to all three directions, so any
    // earlier gap between them is lost. faceMove leaves runDir as it was.
    void faceAll(uint32_t a, uint32_t step) {
        p->facing = p->moveDir = p->runDir = uint16_t(mtAngleApproachScaled(a, p->facing, step));
    }
    void faceMove(uint32_t a, uint32_t step) { p->facing = p->moveDir = uint16_t(mtAngleApproachScaled(a, p->facing, step)); }
    // Motion 24 (the knock-on chase): accelerate toward the knock-on speed.
    void knockOnChase(uint32_t a, bool nearBall) {
        faceMove(a, 256);
        if (sysMotionEnded(c)) {
            start(692, 2);
            blend(4);
        } else {
            // A non-zero timer keeps plRunToBallMeet out of its straight-sprint branch, so while
            // it stays set the chase is reached through plSprintCurveStep, which handles motion 24
            // as well.
            p->curveTimer = 1;
        }
        // Close to the ball its speed caps the target so the person does not outrun it: a boost of
        // 7000 behind a ball at 5200 aims for 5200.
        int32_t target = p->kickBoost;
        if (nearBall && target > mtBall->speed) target = mtBall->speed;
        plApproachRunSpeed(person, target, rate(40));
    }
};

}  // namespace

// Returns 1 when the step has already dealt with the run, and 0 when at most the motion was
// chosen; on 0 the caller must still turn the person and accelerate him. t is the angle between
// facing and a.
int plSprintCurveStep(int person, uint32_t a, uint32_t t, int32_t dist) {
    Sprint s{person, mtPerson(uint32_t(person)), nullptr};
    PersonRecord* p = s.p;
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    s.c = c;
    const uint32_t f = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY ? p->angleToBall : a;
    const bool same = sameSide(a, p->facing, c->mirror);
    const int32_t S2 = plSteps(2), S4 = plSteps(4), S6 = plSteps(6), S9 = plSteps(9), S10 = plSteps(10);
    // Starting at the current frame carries the stride on from one curve motion to the next; the
    // timer then delays a further change.
    auto curveTo = [&](int id, int32_t timer) {
        sysMotionStartAtFrame(c, id, c->frame);
        p->curveTimer = uint8_t(timer);
        s.blend(4);
    };
    auto run = [&]() {
        plRunMotionStep(person, a, f, s.top(), dist);
        return 1;
    };
    // Two parallel chains, 21-23-22 and 33-35-34, run from the gentle curve through the middle one
    // to the tight one. Changes go one link at a time and wait until curveTimer has fallen to a
    // threshold; until then the motion stays and 0 is returned.
    switch (s.m()) {
    case 21:
    case 33: {
        const bool is21 = s.m() == 21;
        if (t > 32) return run();
        if (t >= 1 && t <= 8 && same) {
            p->curveTimer++;
            return 0;
        }
        if (t >= 9 && same) {
            if (p->curveTimer <= (is21 ? S6 : S2)) curveTo(is21 ? 23 : 35, is21 ? S9 : S6);
            return 0;
        }
        // Reached when t is 0 or the point has crossed to the other side: the curve ends in motion
        // 17, and the cleared timer lets the straight-sprint branch apply again.
        s.startAtPos(17, sysMotionGetPos(c) + 800);
        p->curveTimer = 0;
        return 0;
    }
    case 22:
    case 34: {
        const bool is22 = s.m() == 22;
        // Motion 22 holds down to t = 13 while 23 tightens only from 17, so angles of 13 to 16
        // keep whichever of the two is playing and do not flip between them.
        if (is22 ? (t > 12 && same) : (t >= 17 && t < 40 && same)) {
            p->curveTimer++;
            return 0;
        }
        if (p->curveTimer <= S2) curveTo(is22 ? 23 : 35, S6);
        return 0;
    }
    case 23:
    case 35: {
        const bool is23 = s.m() == 23;
        if (t > (is23 ? 1u : 8u) && same) {
            if (t < 17)
                p->curveTimer++;
            else if (p->curveTimer <= (is23 ? S4 : S2))
                curveTo(is23 ? 22 : 34, S6);
        } else if (p->curveTimer <= S2) {
            curveTo(is23 ? 21 : 33, S6);
        }
        return 0;
    }
    case 24:
        // The distance is squared: 18496 is 136 times 136.
        s.knockOnChase(a, mtPerson(uint32_t(person))->distSqToBall <= 18496u);
        return 1;
    case 49:
        if (sysMotionEnded(c)) {
            sysMotionSwitchKeepPhase(c, 17, c->frame);
            p->curveTimer = 0;
        }
        plApproachRunSpeed(person, p->topSpeed, s.rate(40));
        return 1;
    default: break;
    }
    // A curve starts for t from 7 to 28, but from 17 up only when the point is more than 768 away.
    // So t = 20 at distance 700 falls through to the plain run.
    if (t >= 7 && t < 29 && (dist > 768 || t < 17) && p->runSpeed > s.tired(5888)) {
        if (!mtMotionIn(s.m(), {17, 190}) && mtAngleDiffAbs(p->facing, p->moveDir) > 16 && s.m() != 20) return run();
        p->curveTimer = uint8_t(S10);
        const uint8_t mirror = ((a - p->facing) & 0xFFFFu) < 32769u ? 1 : 0;
        if (mtAngleDiffAbs(a, f) < 25) {
            sysMotionSwitchSide(c, 21, mirror);
        } else {
            // The run and the look turn to different sides: the crossing curve.
            const bool lookPositive = ((f - p->facing) & 0xFFFFu) < 32769u;
            sysMotionSwitchSide(c, (lookPositive ? 1 : 0) != mirror ? 33 : 21, mirror);
        }
        p->facing = p->moveDir;
        s.blend(6);
        return 0;
    }
    return run();
}

// Motions that must finish are served first and return early; then comes sprinting, for a small
// turn with P still set, and last the ordinary run. Only the low byte of packed is read, as the
// caller's permission to sprint.
void plRunToBallMeet(int person, int32_t speed, uint32_t packed, int kind) {
    Sprint s{person, mtPerson(uint32_t(person)), nullptr};
    PersonRecord* p = s.p;
    MotionCtrl* c = p->motion;
    if (!c) return;
    s.c = c;
    const BallRecord& b = *mtBall;
    const bool callerAllows = (packed & 255u) != 0;
    uint32_t a = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    uint32_t f = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY ? p->angleToBall : a;
    // Kind 3 lets the run direction swing at most 4096 units, about 22 degrees, from the present
    // one. Everything below, including t and meetDir, uses this limited angle and not the true
    // one.
    if (kind == 3) a = mtAngleApproach(a, p->runDir, 4096);
    if (kind == 4 && b.speed > p->runSpeed) f = mtAngleApproach(f, a, 6144);

    int32_t cap = p->topSpeed;
    // The ability decides whether the ball slows him: a rescaled value of 100 gives topSpeed -
    // 125, while 150 gives topSpeed + 25.
    if (s.holder()) cap = p->topSpeed + 3 * int32_t(plRescalePercent(s.ability(ABIL_C21), 40)) - 425;
    // P is the permission to sprint. After this line it is only ever cleared, so the order of the
    // checks does not matter and none can override the caller's refusal.
    bool P = callerAllows;
    if (!taiIsOutOfReach(person)) {
        // Within reach the bar is higher than out of reach: at tiredness 20 the requested speed
        // must be at least 6416 here, against 6160 below.
        if (!(speed >= s.tired(6656) && !mtMotionIn(s.m(), {106, 109}))) P = false;
    } else if (speed < s.tired(6400)) {
        P = false;
    }
    const int32_t S = mtMinInt(speed, cap);
    p->meetDir = uint16_t(a);
    const uint32_t t = mtAngleDiffAbs(p->facing, a);
    const double mx = double(b.meetX) - double(p->pos[0]), mz = double(b.meetZ) - double(p->pos[2]);
    int32_t D = int32_t(std::sqrt(mx * mx + mz * mz));
    const uint8_t oi = taiSideActivePair[(p->side & 1) ^ 1][0];
    const PersonRecord* O = mtPerson(oi);

    if (!(p->formationPos == 0 && p->actionState >= GK_128_FAMILY_BASE) && BallHolder == 0 &&
        b.predY[0] >= float(-plHeightLimit(person, 432))) {
        // The ball is coming at him and he already faces it: no sprint if he is near, within 484
        // for a ball speed of 6400, and clearly closer than the opponent. The 65536 is added to a
        // squared distance, in 64 bits so the sum cannot wrap.
        if (mtAngleDiffAbs(f, b.dir) >= 112 && mtAngleDiffAbs(f, p->facing) < 33 && D < b.speed / 64 + 384 &&
            uint64_t(p->distSqToBall) + 65536u < uint64_t(O->distSqToBall))
            P = false;
        // Keeps the index inside the prediction table when 20 converted steps would run past its
        // end.
        const int k20 = plSteps(20) < BALL_PREDICT_STEPS ? plSteps(20) : BALL_PREDICT_STEPS - 1;
        if (D < 512 && b.predSpeed[k20] < 4096 && (b.vertSpeed >= 3009.0f || b.vertSpeed <= -3009.0f) &&
            mtAngleDiffAbs(f, b.dir) >= 16)
            P = false;
    }
    if (plNearOppReaction(person, a, S)) return;

    // Motions that carry on by themselves.
    const uint32_t m = s.m();
    if (m == 49 || m == 477) {
        s.faceMove(a, 256);
        plApproachRunSpeed(person, S, s.rate(48));
        if (sysMotionEnded(c)) {
            if (m == 477) {
                sysMotionChainNext(c);
                s.blend(6);
            } else if (s.holder() && c->mirror == s.ability(ABIL_A0_FLAG)) {
                // Both branches pick 17 above topSpeed - 768 and 20 otherwise; they differ in
                // where the motion starts.
                s.start(S <= p->topSpeed - 768 ? 20 : 17, 0);
            } else {
                s.startAtPos(S > p->topSpeed - 768 ? 17 : 20, 5000);
            }
        }
        return;
    }
    if (m == 18) {
        p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, 256));
        if (p->runSpeed <= S)
            plApproachRunSpeed(person, mtMinInt(S, s.top()), int32_t(p->tiredness) + 32);
        else
            p->runSpeed = p->runSpeed * 97 / 100;
        // Above the wanted speed this motion sheds 3 percent a call, 6000 becoming 5820. It may
        // leave early for 692 only after frame 14, and only if the point is still well off the
        // facing.
        if (sysMotionEnded(c)) {
            sysMotionChainNext(c);
            s.blend(4);
            return;
        }
        if (c->frame <= 14.0f) return;
        if (mtAngleDiffAbs(p->facing, a) >= 16) {
            s.startAtPos(692, 5000);
            s.blend(4);
        }
        return;
    }
    if (m == 19 && c->frame < 10.0f) {
        plRunMotionStep(person, a, f, S, D);
        return;
    }
    const int extraKind = motKindOfExtraMotion(uint16_t(m));
    if (extraKind >= 30 && extraKind <= 34 && extraKind != 32) {
        actApplyMotionMovement(person);
        if ((extraKind == 30 || extraKind == 31) && sysMotionEnded(c)) sysMotionChainNext(c);
        return;
    }
    if (plSpecialMoveStep(person, a, D) == 1) return;

    if (t < 36 && P) {
        if (p->runSpeed >= s.top() && t < 9 && p->curveTimer == 0) {
            if (m == 17 || m == 190) {
                // The wider margin lets 17 persist: with topSpeed 9000 and no tiredness, S = 7800
                // keeps 17 but sends 190 to 20.
                const int32_t margin = m == 17 ? 1280 : 768;
                const int id = (S > p->topSpeed - margin && S > s.tired(7424)) ? 17 : 20;
                sysMotionSwitchKeepPhase(c, id, c->frame);
                actSetRunFrameStep(person, 0.0f);
                s.faceAll(a, 256);
                plApproachRunSpeed(person, S, s.rate(s.holder() ? 48 : 40));
                return;
            }
            if (m == 20) {
                actSetRunFrameStep(person, 0.0f);
                // Motion 20 stays 1024 below top speed. It gives way to 17 once he faces the point
                // exactly, has reached this target and is asked for nearly full speed.
                const int32_t target = mtMinInt(S, p->topSpeed - 1024);
                if (t < 49) {
                    s.faceAll(a, 768);
                    plApproachRunSpeed(person, target, s.rate(s.holder() ? 48 : 40));
                    if (p->facing == uint16_t(a) && p->runSpeed >= target && S > p->topSpeed - 512 &&
                        S > (640 - int32_t(p->tiredness)) * 12)
                        sysMotionSwitchKeepPhase(c, 17, c->frame);
                }
                return;
            }
            if (m == 24) {
                s.knockOnChase(a, p->ballDist < 320);
                return;
            }
            const uint8_t self = p->index;
            // Unless he was the last to touch the ball, a new sprint waits on the touch timer.
            // Clearing P here blocks only the start below; he still runs on at runAt.
            if (!(BallHolder != 0 && KeeperReleaseKind != 0) && LastToucherHistory[0] != self) {
                if (SideOutOfPossession[p->team & 1] == 1 && BallHolder == 0) {
                    const int lvl = LevelSetting < 6 ? LevelSetting : 0;
                    const int32_t delay = p->controlByte ? taiFramesToSteps(kPadSprintDelay[lvl]) : plSteps(8);
                    if (BallTouchTimer < float(delay)) P = false;
                }
                if (mtMotionIn(m, {103, 106, 107, 109})) P = false;
                if (BallTouchTimer <= float(plSteps(20))) P = false;
            }
            int32_t d = D;
            // Raising d to 512 lifts it over kNoSprintRange, so these two cases may start a sprint
            // even at D = 100. The run calls below still get the real D.
            if ((taiIsOutOfReach(person) && D < 512) || (b.speed > s.top() && mtAngleDiffAbs(p->moveDir, b.dir) < 17)) d = 512;
            if (P && m != 106 && p->runSpeed >= s.tired(5888) && d > kNoSprintRange && mtAngleDiffAbs(p->facing, a) <= 16 &&
                mtAngleDiffAbs(p->moveDir, a) <= 16) {
                sysMotionStartAtPos(c, 20, sysMotionGetPos(c) + 1000);
                // Must follow the start, since it scales the speed of the motion just begun: a
                // rescaled ability of 40 plays it at 1.04 times.
                c->speed = c->speed * float(plRescalePercent(s.ability(ABIL_B14), 40) + 1000) / 1000.0f;
                p->holdTimer = uint8_t(plSteps(8));
                s.blend(4);
                return;
            }
            const int32_t runAt = mtMinInt(cap, s.top());
            if (callerAllows)
                plRunMotionStep(person, a, f, runAt, D);
            else
                plRunStepSelect(person, a, f, runAt, D);
            return;
        }
        if (plSprintCurveStep(person, a, t, D) == 1) return;
        // m was read before the curve step, so a change made there affects the turn rate from the
        // next call on. A running timerB halves it, 384 to 192.
        uint32_t step = m == 22 ? 384 : 256;
        if (p->timerB) step /= 2;
        s.faceAll(a, step);
        cap = mtMinInt(cap, p->topSpeed * 95 / 100);
        plApproachRunSpeed(person, cap, s.rate(40));
        return;
    }
    if (kind == 0 && !callerAllows)
        plRunStepSelect(person, a, f, S, D);
    else
        plRunMotionStep(person, a, f, S, D);
}
