/*
 * Plays a dropping ball first time: the person waits under it, gets a kicking motion whose contact
 * suits the ball's predicted path, and strikes on that motion's event frame. st42AerialPass runs
 * this by actionStep: waitAndChoose waits or leaves for another state, st42TryStart starts the
 * motion and moves to step 2, and a good contact there ends in actKickPass, actCrossLaunch or
 * playPass. stateWordA carries the run speed and stateWordB the aim from the start of the motion
 * to the kick. Heights are negative upwards, so a higher ball has a smaller predY. BodyPoint is
 * shared between calls, so its value must be used before another call refills it.
 */
#include "match/actions/aerial/aerialpass.h"
#include "match/core/reads.h"

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/actions.h"
#include "match/actions/aerial/aerialrecv.h"
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/aerial/volley.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/clearance/clearance.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/clearance/owngoaldir.h"
#include "match/actions/pass/passkick.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/aerial/onetouchgiveup.h"
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/ai/markers.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/casenotes.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/playtests.h"
#include "match/teamai/personstate.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"
#include "sound/sound.h"

namespace {

using aerialkit::pathIndex;
using aerialkit::rate;

constexpr uint8_t kSetPieceKick = 8;   // the kick kind of a set piece taken first time
constexpr float kForwardThird = 4096.0f;  // beyond it the pass goes to a chosen team-mate
constexpr uint32_t kFlagReloadWait = 1u << 13;
// The side sign makes x count towards the goal he attacks, so one set of limits serves both sides:
// negative is his own half.
float forwardX(const PersonRecord* p) { return p->pos[0] * mtSideSign(p); }
bool ownBoxBand(const PersonRecord* p) { return forwardX(p) < -9241.0f && __builtin_fabsf(p->pos[2]) < 5160.0f; }
// The index is clamped, so a step past the end of the prediction gives the direction to its last
// point.
uint16_t dirToBallAt(const PersonRecord* p, int i) {
    return uint16_t(mtAngleToPoint(p, mtBall->predX[pathIndex(i)], mtBall->predZ[pathIndex(i)]));
}
// Scales a height with the body: at size 35 the sum is 183, so k = 432 divided by 183 gives 432
// exactly. Callers divide and negate the result.
int32_t bodyHeight(const PersonRecord* p, int32_t k) { return (148 + shot::bodySize(p)) * k; }

// The running motions whose pass speed the ball's own pace shapes.
bool reboundMotion(uint32_t m) {
    return m == 305 || m == 360 || (m >= 442 && m <= 446) || m == 516 || m == 517 || (m >= 683 && m <= 688);
}

// The lofted pass off the pass motion, with a receiver at its landing point.
void playPass(PersonRecord* p, uint32_t m) {
    // stateWordB and stateWordA must still hold what st42TryStart stored, the aim and the run
    // speed at the start of the motion.
    const uint16_t a = uint16_t(p->stateWordB);
    const int32_t turn = int32_t(mtAngleDiffAbs(a, p->facing)) / 2;
    const int32_t power = mtMinInt((mtRandom(11) + 80) * int32_t(p->strikePowerRange) / 100, 26624);
    // The further the aim lies from his facing, the weaker the kick: a difference of 64 gives turn
    // 32 and leaves 480/512 of the power.
    int32_t s = power * (512 - turn) / 512;
    int32_t lift = mtRandomSpread(16) + 56;
    const int32_t aim = shot::rescaled(p, 3, 14, 40);
    uint32_t dir;
    int32_t e;
    if (m == 263) {
        s = mtMaxInt(s, 4096);
        dir = (a + mtRandomSpread(8124 - 20 * aim)) & 0xFFFFu;
        // With motion 263 the speed is capped here, and the lift of at least 64 takes more off
        // below, so the later lower limit sets it back to 10240. At lift 64, e = 0 and rate 256 it
        // drops from 10240 to 6144, which shows only in the spin.
        s = mtMinInt(s, 10240);
        lift = mtMaxInt(lift, 64);
        e = mtRandom(8);
    } else {
        if (m == 253) s = s * 9 / 10;
        s = mtMaxInt(s, 8192);
        dir = (a + mtRandomSpread(4574 - 10 * aim)) & 0xFFFFu;
        // The step allowed back towards his facing shrinks with the run speed: 10000 leaves 13480,
        // and from 29258 upwards it is 0.
        dir = mtAngleApproach(dir, p->facing, uint32_t(mtMaxInt(20480 - p->stateWordA * 7 / 10, 0))) & 0xFFFFu;
        s += mtRandom(10240);
        e = mtRandom(24);
        // A ball not travelling along his facing adds height by its pace, 10 more at speed 20480;
        // the cap of 28 below keeps fast balls from ballooning.
        if (mtAngleDiffAbs(mtBall->dir, p->facing) >= 64) e += mtBall->speed / 2048;
        e = mtMinInt(e, 28);
    }
    // Height is paid for in speed. The first part uses the lift before e is added, so e is charged
    // once, through the second part.
    s = s - int32_t(float(lift - 48) * rate()) - (mtRandom(128) + 192) * e;
    lift += e;
    p->wantDir = uint16_t(dir);
    BallRecord& b = *mtBall;
    b.curveSide = actStrikeCurveSide(dir, p->facing);
    // A wider turn widens the draw for curveCounter: the range passed is 48 when he kicks straight
    // ahead and 96 from a difference of 48 on.
    const int32_t t = mtMinInt(int32_t(mtAngleDiffAbs(dir, p->facing)), 48);
    if (mtRandom(4) == 0) {
        s = s * 9 / 10;
        b.curveCounter = uint16_t(mtRandom(32) + 32);
    } else {
        b.curveCounter = uint16_t(128 - mtRandom(t + 48));
    }
    // Spin comes from the speed before the limits below, so it can belong to a slower or faster
    // kick than the one made.
    b.spin = -(s / 16);
    b.pos[1] = b.predY[0];
    s = s < 10240 ? 10240 : s > 40960 ? 40960 : s;
    // For these motions the speed from actKickSpeedFromBall replaces the limited one, which must
    // therefore be computed first as its input.
    if (reboundMotion(m)) s = actKickSpeedFromBall(p->index, mtMinInt(s, 20480), lift, 0x1800, 0x1800);
    ballKick(p->index, dir, s, lift, 0);
    plRefCaseNoteCode2(p->index, 2);
    ballSetSpinFromKickMotion(p->index);
    ballNoteToucher(2);
    aiReleaseMarkersOf(p->targetPerson);
    b.byte2 = 1;  // a pass in the air
    b.touchKind = 4;
    sndPlayMatchEvent(2);
    actStrikePassFollowUp(p->index);
}

// Step 1: wait under the ball and choose what to play. Returns with the
// state changed or the person still waiting.
void waitAndChoose(PersonRecord* p) {
    const int person = p->index;
    const BallRecord& b = *mtBall;
    const uint16_t d0 = uint16_t(mtAngleToPoint(p, b.pos[0], b.pos[2]));
    // The tests run in order of priority, and the first that takes him over ends the choice for
    // this frame. Anything moved above these two would win over them.
    if (actTryBlockKick(person, d0)) return;
    if (st33TryStart(person)) return;
    const int i16 = pathIndex(falls::T(16));
    // Needs aerialFlag at 1. Entry at step 0 clears the flag and step 8 keeps it, so the way in
    // decides whether this switch to state 37 is open.
    if (b.predY[i16] < -float(bodyHeight(p, 432) / 183) && b.vertSpeed < 0.0f && p->aerialFlag == 1) {
        mtSetActionState(p, uint8_t(ACT_37_QUICK_RECEIVE), 0);
        return;
    }
    uint32_t u = p->refDir;
    if (mtRandom(3) != 0) u = mtAngleApproach(p->oppGoalDir, u, uint32_t(mtRandom(int32_t(mtAngleDiff(u, p->oppGoalDir)))));
    const float sf = mtSideSign(p);
    if (forwardX(p) > kForwardThird) {
        u = mtAngleTo(p->pos[0], p->pos[2], 10649.0f * sf, 0.0f);  // the attacked penalty spot
    } else if (__builtin_fabsf(p->pos[2]) <= 1536.0f) {
        u = mtAngleTo(p->pos[0], p->pos[2], p->pos[0] + 12288.0f * sf, float(mtRandomSpread(6681)));
    }
    u &= 0xFFFFu;
    const uint16_t b16 = dirToBallAt(p, 16);
    // He has the ball in front but the wanted direction behind him, with an opponent within 256
    // (0x10000 is 256 squared), so there is no room to turn and play it.
    if (mtAngleDiffAbs(p->facing, u) > 96 && mtAngleDiffAbs(p->facing, b16) <= 32 && plDistToOppActive(person) <= 0x10000u) {
        taiClearReachRecord(person);
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 98);
        return;
    }
    if (actStrikeChanceGone(person)) {
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    // While the flag is set the timer is refilled on each pass, so the wait can't run out.
    if (p->flagWord & kFlagReloadWait) p->stateTimer = ReactWaitFrames;
    // Raised before the zero test, so a free ball coming towards him keeps the wait alive even
    // when the timer has reached 0.
    if (BallHolder == 0 && mtAngleDiffAbs(b16, b.dir) >= 96) p->stateTimer = uint8_t(p->stateTimer + 1);
    if (p->stateTimer == 0) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    // The height at which he meets the ball, negative upwards. At body size 35 it is -162 when he
    // faces the wanted direction and -357 when he must turn from it.
    float reach;
    if (ownBoxBand(p))
        reach = float(actScaleByAbility36(person, -384));
    else
        reach = -float(bodyHeight(p, mtAngleDiffAbs(p->facing, u) <= 96 ? 160 : 352) / 180);
    BodyPoint[1] = reach;
    actChaseAfterStrike(person, 0, 0, 7);
    // taiAssignBallAction is asked only when nobody holds the ball and the touch timer isn't 1;
    // the order of the conditions keeps it from running otherwise.
    const bool mine = BallHolder == p->index ||
                      (BallHolder == 0 && BallTouchTimer != 1.0f && taiAssignBallAction(person) != 0);
    if (!mine) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    const int first = int(mtPerson(taiSideActivePair[p->side & 1][0])->index);
    if (b.predX[16] * sf > 13465.0f && mtAngleDiffAbs(d0, b.dir) >= 96 && first != p->index) {
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 98);
        return;
    }
    // The side's first active person stands within 512 and in nearly the same direction as the
    // ball, so he is better placed and this person gives way.
    if (first != p->index && p->distTo[first] <= 0x40000u && mtAngleDiffAbs(p->angleTo[first], b16) <= 16) {
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    // A started pass has already changed the step, so nothing may follow it. A ball still above
    // the reach means waiting another frame; past this line it has come down with no pass found,
    // and the clearance is considered.
    if (st42TryStart(person) || b.predY[16] < reach) return;
    const uint32_t m = mtMotionIdOf(p);
    bool clear = m == 799 || m == 877 || m == 880;
    if (!clear) {
        if (__builtin_fabsf(b.vertSpeed) <= 3760.0f && __builtin_fabsf(b.predX[i16]) <= 13433.0f) return;
        const bool ownBox = forwardX(p) <= -9241.0f && __builtin_fabsf(p->pos[2]) <= 5160.0f;
        // Outside the own box a person with controlByte 0 goes to the receive run; the others, and
        // anyone inside it, go on to the clearance.
        if (p->controlByte == 0 && !ownBox) {
            mtSetActionState(p, ACT_27_RECEIVE_RUN, 98);
            return;
        }
        clear = true;
    }
    p->aerialFlag = 1;
    mtSetActionState(p, ACT_10_CLEAR, 16);
}

}  // namespace

// Tries a first touch first, then searches five contact frames for a strike. A return of 0 leaves
// the action state alone, though targetPerson and BodyPoint may have changed.
int st42TryStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    if (BallTouchTimer <= float(falls::T(16)) || taiIsPassLaneClear(person, 1, 16) != 1) return 0;
    const float s = actRunFrameStep(person);
    uint16_t a;
    // The direction is chosen by the same three cases that pick the kick at contact in
    // st42AerialPass: set piece, up to kForwardThird, beyond it. Change both together.
    if (actKickKind(person) == kSetPieceKick) {
        a = uint16_t(p->restartFacing);
    } else if (forwardX(p) <= kForwardThird) {
        a = actChooseClearDir(person);
    } else {
        p->targetPerson = actChooseCrossTarget(person);
        a = uint16_t(mtAngleToPoint(p, float(p->stateWordD), float(p->stateWordE)));
    }
    const int bigF = motFramesAtSpeed(12.0f, s);
    const uint16_t d = uint16_t(actChooseRunDir(person, a, bigF));
    // Tells which side of a the run direction lies on, using 16-bit wrap: d = 0x1000 and a =
    // 0x0800 differ by 0x0800 and give 1, while swapped they differ by 0xF800 and give 0.
    const uint8_t runFlag = ((d - a) & 0xFFFFu) <= 0x8000u ? 1 : 0;
    // Only a started touch (1) goes on to the kick step; 2 started nothing.
    if (mtAngleDiffAbs(d, a) <= 96 && taiTryFirstTouch(person, d, a, runFlag, p->runSpeed, 0) == 1) {
        p->stateWordA = p->runSpeed;
        p->stateWordB = a;
        mtSetActionState(p, uint8_t(ACT_42_AERIAL_PASS), 2);
        return 1;
    }
    if (taiCheckBallContested(person, bigF, 0x4000)) return 0;

    const BallRecord& b = *mtBall;
    // n runs 8, 10, 12, 14, 16 while start runs 8, 6, 4, 2, 0, so their sum stays 16: an earlier
    // contact enters the motion later. The earliest contact that fits wins.
    for (int k = 0; k < 5; ++k) {
        const int n = 8 + 2 * k;
        const uint8_t start = uint8_t(8 - 2 * k);
        const int f = motFramesAtSpeed(float(n), s);
        const int i = pathIndex(f);
        const float by = b.predY[i];
        // Less than about 88 off the ground is too low for these motions.
        if (by >= -88.0f) continue;
        uint16_t bd = dirToBallAt(p, f);
        if (mtAngleDiffAbs(bd, p->angleToBall) >= 88) bd = uint16_t(mtAngleApproach(bd, p->angleToBall, 22528));
        if (mtAngleDiffAbs(p->facing, bd) > 47) continue;
        const uint32_t e = mtAngleDiffAbs(a, bd);
        uint32_t m;
        // Reads bd when called, not when defined, so the later call sees the direction after the
        // shift below. e stays as first measured.
        auto sideFlag = [&]() -> uint8_t {
            if (e < 5) return uint8_t(shot::preferredFoot(p));
            return ((bd - a) & 0xFFFFu) <= 0x8000u ? 1 : 0;
        };
        // Nearly straight: the motion whose contact height is closer to the ball wins. For a ball
        // at -500, heights of -540 and -470 leave gaps of 40 and 30, so 237 is taken. BodyPoint
        // must be read before the second call overwrites it.
        if (e < 33) {
            mtMotionStepSpeed(p, 253, 0);
            const float g253 = __builtin_fabsf(BodyPoint[1] - by);
            mtMotionStepSpeed(p, 237, 0);
            const float g237 = __builtin_fabsf(BodyPoint[1] - by);
            m = g253 < g237 ? 253 : 237;
            if (!taiCheckStrikeReach(person, int(m), 0, bd, sideFlag(), f, s)) continue;
        } else if (e <= 96) {
            mtMotionStepSpeed(p, 255, 0);
            m = by <= BodyPoint[1] ? 255 : 256;
            // Turns bd towards a by a share of the motion's own turn: half of it at e = 32, one
            // and a half times at e = 96.
            const int32_t shift = motTurnRateToEvent(int(m), 90) * int32_t(e) / 64;
            bd = uint16_t(((a - bd) & 0xFFFFu) <= 0x8000u ? bd + shift : bd - shift);
        } else {
            m = 263;
        }
        const uint8_t flag = sideFlag();
        if (mtAngleDiffAbs(bd, d) >= 80 && mtAngleDiffAbs(bd, b.dir) <= 32)
            bd = uint16_t(mtAngleApproach(bd, b.dir + 0x8000u, 26624));
        mtMotionContactPoint(p, int(m), 0, bd, flag);
        if (taiTryStrikeAtFrame(person, int(m), flag, start, f, bd, plCarrySpeed(person), s, 0) != 1) continue;

        sysMotionStart(c, int(m), start);
        // Playback speed and turnRate are both worked out from f, so the event frame and the end
        // of the turn fall at the planned contact.
        c->speed = actFramesToEventPer(person, f);
        sysMotionBlendFromPose(c, 4);
        p->touchMode = 0;
        c->foot = flag;
        c->mirror = flag;
        p->wantDir = bd;
        p->turnRate = uint16_t(actTurnPerStep(person, bd, f));
        p->stateWordB = a;
        p->stateWordA = p->runSpeed;
        plBallTouch(person, bd, 0, f, 0);
        mtSetActionState(p, uint8_t(ACT_42_AERIAL_PASS), 2);
        return 1;
    }
    return 0;
}

// Step 1 repeats until it changes the step or state, step 2 carries the motion to contact and step
// 3 lets it finish. Without a motion nothing runs, not even the shared calls at the end.
void st42AerialPass(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    switch (p->actionStep) {
    case 0:
        p->aerialFlag = 0;
        [[fallthrough]];
    case 8:
        p->touchMode = 1;
        taiClearReachRecord(person);
        p->stateTimer = ReactWaitFrames;
        p->actionStep = 1;
        [[fallthrough]];
    case 1:
        waitAndChoose(p);
        break;
    case 2: {
        actApplyMotionFacing(person);
        if (BallTouchTimer <= float(falls::T(2))) {  // someone else has just played it
            taiTryReceiveBall(person);
            p->resumeState = MT_RESUME_NONE;
            break;
        }
        const uint32_t m = c->motionId;
        if (c->frame < 16.0f) actSteerToBallMeet(person, falls::eventFrame(m));
        if (!sysMotionAtEventFrame(c)) break;
        // Set before the kick calls, so a step or state that one of them sets isn't overwritten.
        p->actionStep = 3;
        // Adding 0.5 rounds to the nearest frame, 15.6 to 16. The contact point must be current
        // before the contact test.
        mtMotionContactPoint(p, int(m), int(c->frame + 0.5f), p->facing, c->mirror);
        if (!actStrikeContactTest(person, 1, 0)) {
            actStrikeMissBall(person);
        } else if (actKickKind(person) == kSetPieceKick) {
            actKickPass(person);
        } else if (forwardX(p) > kForwardThird) {
            p->aerialFlag = 0;
            p->kickPower = 0;
            actCrossLaunch(person);
        } else {
            playPass(p, m);
        }
        break;
    }
    case 3:
        mtMotionContactPoint(p, int(c->motionId), int(c->frame + 0.5f), p->facing, c->mirror);
        taiResolveBodyContacts(person);
        actApplyMotionFacing(person);
        actFinishMotionToState(person);
        break;
    default: break;  // steps 4 to 7 hold
    }
    actNotifyKickRequest(person, p->kickPower);
    plBallMeetPointEnsure(person);
    plGoalFrameBounds(person);
}

// Turns away a direction that would send the ball through his own goal mouth. It acts only from
// -9241 back, on directions more than 56 off refDir.
uint32_t actAdjustDirNearGoal(int person, uint32_t direction) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    direction &= 0xFFFFu;
    if (forwardX(p) > -9241.0f || mtAngleDiffAbs(direction, p->refDir) <= 56) return direction;
    const float sf = mtSideSign(p);
    const float line = -13465.0f * sf;
    // Within 256 of the goal line the line itself is too near to aim at: from -13400 it is 65
    // away, while nine tenths of his x gives -12060.
    const float tx = forwardX(p) < -13465.0f + 256.0f ? p->pos[0] * 0.9f : line;
    const uint32_t centre = mtAngleTo(p->pos[0], p->pos[2], tx, 0.0f);
    // Between the posts: the direction nearer the post than the centre is, on the centre's side of it.
    auto between = [&](float postZ) {
        const uint32_t post = mtAngleTo(p->pos[0], p->pos[2], tx, postZ);
        return mtAngleDiffAbs(direction, post) < mtAngleDiffAbs(centre, post) &&
               mtAngleAhead(direction, post) == mtAngleAhead(centre, post);
    };
    if (!between(-1067.0f) && !between(1067.0f)) return direction;
    // In front of the goal he aims wide on the side he stands on, z = 300 going to 5160; from
    // outside the posts he plays opposite to refDir.
    if (__builtin_fabsf(p->pos[2]) <= 1067.0f)
        return mtAngleTo(p->pos[0], p->pos[2], tx, p->pos[2] >= 0.0f ? 5160.0f : -5160.0f) & 0xFFFFu;
    return (p->refDir + 0x8000u) & 0xFFFFu;
}
