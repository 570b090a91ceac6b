/*
 * Runs the person taking a throw-in as a state machine on actionStep, one step per call of
 * taiThrowInState. While he holds the ball, the aim is set first, then a pad command or the held
 * buttons choose a kick mode and set the decided bit in ThrowInFlags. A long throw then charges;
 * after that he turns if needed, plays the throw motion, releases the ball at its event frame,
 * waits briefly and goes back to moving into position. Direction, receiver and power travel in the
 * taker's kickDir, markTarget and kickPower.
 */
#include "match/core/reads.h"
#include "match/teamai/thrower.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/stopping.h"
#include "match/ai/passopt.h"
#include "match/ai/passlane.h"
#include "match/control/control.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/personops.h"
#include "match/control/motionsets.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/random.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"
#include "match/control/queries/casepass.h"
#include "match/actions/pass/passreceiver.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/laneinjury.h"
#include <cstdint>
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/restart.h"         // taiCheckPendingSwapNotice, taiUpdateSwapNotice
#include "match/setpiece/setpiece.h"
#include "match/teamai/personstate.h"
#include "match/teamai/runlook.h"
#include "match/teamai/switchcalls.h"
#include "match/teamai/teamai.h"
#include "match/teamai/throwin.h"
#include "runtime/fade.h"
#include "runtime/motion.h"

namespace {

enum : uint16_t { kRefresh = 0, kBackToPlay = 4, kHolding = 5, kThrowing = 6, kAfter = 7, kTurning = 14 };
enum : int { kKindRunUp = 70, kKindReady = 71, kKindIdle = 72, kKindLong = 73, kKindShort = 74, kKindTurn = 76 };
enum : uint8_t { kShort = 0, kLong = 2, kIntoRun = 4, kPadPass = 5, kPadLong = 6 };
constexpr uint32_t kHeldShort = 0x4000, kHeldLong = 0x2000, kHeldIntoRun = 0x1000;
constexpr uint32_t kAimLimit = 12743;     // a computer's aim, 70 degrees
constexpr uint32_t kThrowFacing = 5461;   // 30 degrees: no turn needed
constexpr float kPenaltySpot = 10649.0f;
constexpr float kLandY = -28.0f;          // the ball's height on landing
constexpr int32_t kMinSpeed = 12288;

uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
int steps(int n) { return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }
bool decided() { return (ThrowInFlags & 1) != 0; }
uint32_t intoPitch(const PersonRecord* p) { return mtAngleTo(p->pos[0], p->pos[2], p->pos[0], 0.0f); }
uint32_t dirTo(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z); }
// The cut to 16 bits gives the shorter way round with its sign: from 65520 to 16 is 32, not
// -65504.
int32_t angleGap(uint32_t a, uint32_t b) { return int16_t(uint16_t(a - b)); }
bool strongArm(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq && mtAbilityBits(sq->ability, ABIL_H31_FLAG) != 0;
}
int currentKind(const PersonRecord* p) {
    return p->motion ? motKindOfExtraMotion(p->motion->motionId) : int(MOTION_NONE);
}
void startKind(PersonRecord* p, int kind) {
    const uint16_t id = motExtraMotionForKind(kind);
    if (p->motion && id != MOTION_NONE) sysMotionStart(p->motion, id, 0);
}
// Keeps an angle within limit on either side of centre. With centre 16384 and limit 12743, an
// angle of 32768 is 16384 off and comes back as 29127.
uint32_t limitTo(uint32_t angle, uint32_t centre, uint32_t limit) {
    const int32_t d = angleGap(angle, centre);
    if (std::abs(d) <= int32_t(limit)) return angle & 0xffffu;
    return (d > 0 ? centre + limit : centre - limit) & 0xffffu;
}
// Both 0 and MT_PERSON_NONE mean no receiver. The remainder keeps the index inside the person
// table; a multiple of MT_PERSONS comes out as 0, which a test for r > 0 turns down as well.
int receiverIndex(uint8_t r) { return r == MT_PERSON_NONE || r == 0 ? -1 : r % MT_PERSONS; }

void toState(PersonRecord* p, uint8_t state, uint16_t s) {
    p->actionState = state;
    p->actionStep = s;
}

// Decides the throw from the held buttons: short, long (charged) or into the run.
void decideFromHeld(PersonRecord* t) {
    const uint32_t held = t->heldWord;
    bool now = false;
    // Short wins over long, and long over into the run, when several are held. Long starts at
    // power 16, from which taiThrowInCharge climbs.
    if (held & kHeldShort) {
        t->kickMode = kShort;
        now = true;
    } else if (held & kHeldLong) {
        t->kickMode = kLong;
        t->kickPower = 16;
        now = true;
    } else if (held & kHeldIntoRun) {
        t->kickMode = kIntoRun;
        ThrowInFlags |= 2;
        now = true;
    }
    if (!now) return;
    ThrowInFlags |= 1;
    // With controlByte set, kickDir is left to taiThrowInAutoAim. Otherwise it comes from here,
    // and taiThrowInAimFor stores the receiver it picks in markTarget too.
    if (t->controlByte == 0) t->kickDir = uint16_t(taiThrowInAimFor(t->kickMode));
}

void noteDecided(const PersonRecord* t) {
    mtRestartKind = 8;
    // The throwing side keeps its places while the throw is taken.
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (i == t->index || ((p->side ^ t->side) & 1)) continue;
        p->targetX = p->pos[0];
        p->targetZ = p->pos[2];
    }
}

void readyPoseStep(PersonRecord* t) {
    MotionCtrl* m = t->motion;
    switch (currentKind(t)) {
    case 69:
        actApplyMotionMovement(t->index);
        if (m && !decided()) sysMotionKeepInLoop(m);
        else if (m && sysMotionEnded(m)) sysMotionChainNext(m);
        break;
    case kKindReady:
        t->runSpeed = 0;
        if (!decided() && t->stateTimer == 0) startKind(t, kKindIdle);
        break;
    case kKindIdle:
        if (m && sysMotionEnded(m)) {
            const bool settle = mtChance(60) != 0;
            // A decision forces the ready pose, because startThrowOrTurn does not begin from the
            // idle motion. At 60 frames a second the pose timer is 30 plus a random part drawn
            // with 60.
            if (settle || decided()) {
                startKind(t, kKindReady);
                t->stateTimer = uint8_t(mtRandom(int32_t(fps())) + int32_t(fps() / 2));
            } else {
                sysMotionStart(m, m->motionId, 0);
            }
        }
        break;
    default: break;
    }
    if (!decided()) taiThrowInTurn(t->index);
}

void startThrowOrTurn(PersonRecord* t) {
    // Until the ready pose is reached this returns and holdingStep tries again. A person without a
    // motion reads as MOTION_NONE and goes on at once.
    const int kind = currentKind(t);
    if (kind != kKindReady && kind != int(MOTION_NONE)) return;
    const int32_t gap = angleGap(t->kickDir, t->facing);
    const uint16_t turnId = motExtraMotionForKind(kKindTurn);
    if (std::abs(gap) <= int32_t(kThrowFacing) || turnId == MOTION_NONE || !t->motion) {
        const uint16_t id = taiThrowInMotion(t->index);
        if (t->motion && id != MOTION_NONE) {
            sysMotionStart(t->motion, id, 0);
            sysMotionBlendFromPose(t->motion, 8);
        }
        t->facing = t->kickDir;
        t->actionStep = kThrowing;
    } else {
        sysMotionStart(t->motion, turnId, 0);
        t->motion->mirror = gap < 0 ? 1 : 0;
        t->motion->speed *= 1.2f;
        const int32_t frames = motFramesAtSpeed(float(sysMotionLength(turnId)), t->motion->speed);
        // A gap of 12000 over 40 frames turns 300 a step. The division drops its remainder, which
        // turningStep makes up by setting facing to kickDir at the end.
        t->turnRate = frames > 0 ? uint16_t(std::abs(gap) / frames) : uint16_t(std::abs(gap));
        t->actionStep = kTurning;
    }
    const int r = receiverIndex(t->markTarget);
    // A short throw alerts its receiver as the motion starts, before the ball has left the hands;
    // a throw into the run does so in release.
    if (t->kickMode == kShort && r > 0) {
        toState(mtPersonAt(r), ACT_11_PASS_RECEIVER, 32);
    }
}

void holdingStep(PersonRecord* t) {
    if (!sysFadeIsIdle()) return;
    mtSituationTimer++;
    t->runSpeed = 0;
    // Must come before the decision: it may write heldWord, kickDir and commandWord, which
    // decideFromHeld and taiThrowInTurn read in this same step.
    taiThrowInAutoAim(t->index);
    taiUpdateSwapNotice(t->index);
    const bool was = decided();
    if (!was) {
        if (actUserCmdGate320(t->index, 1)) {
            t->kickMode = kPadPass;
            const uint32_t dir = taiRotateAngleToView(plGetSlotWord(t->controllerSlot));
            if (mtAngleDiffAbs(dir, intoPitch(t)) <= 80) {
                t->kickDir = uint16_t(taiThrowInFacing(t->index, dir));
                ThrowInFlags |= 1;
            }
        } else {
            decideFromHeld(t);
        }
    }
    if (!was && decided()) noteDecided(t);
    readyPoseStep(t);
    if (!decided()) return;
    if (taiThrowInCharge(t->index)) {
        ThrowInFlags |= 0x20;
        return;
    }
    startThrowOrTurn(t);
}

// The release: speed and lift by the kind and the receiver.
void release(PersonRecord* t) {
    // Read before the pad modes clear markTarget, since the index is still needed below for the
    // speed and the pass note.
    const int r = receiverIndex(taiThrowInReceiverOf());
    const uint8_t kind = t->kickMode;
    if (kind == kPadPass || kind == kPadLong) t->markTarget = MT_PERSON_NONE;
    int32_t speed = 0, lift = 0;
    if (kind == kLong || kind == kPadLong) {
        if (taiHasActiveController(t->index)) t->kickPower = 85;
        // Power 85 gives p = 10: lift 34 and speed 15616 with the strong arm, lift 26 and speed
        // 13312 without. The run-up motion adds 4096 to either speed.
        const int32_t p = t->kickPower / 8;
        lift = p + 24;
        speed = (p + 112) * 128;
        if (!strongArm(t)) {
            speed -= 2304;
            lift = p + 16;
        }
        if (currentKind(t) == kKindRunUp) speed += 4096;
    } else if (kind == kIntoRun && r > 0) {
        const PersonRecord* q = mtPersonAt(r);
        const bool wide = mtAngleDiffAbs(t->refDir, dirTo(t, q->pos[0], q->pos[2])) > 79;
        speed = wide ? 15296 : 15872;
        lift = wide ? -20 : -14;
    } else if (r > 0) {
        const PersonRecord* q = mtPersonAt(r);
        const float dx = q->pos[0] - t->pos[0], dz = q->pos[2] - t->pos[2];
        int32_t d = int32_t(std::sqrt(dx * dx + dz * dz));
        // The clamp bounds the lift to 2..7; a distance of 2368 gives 576 / 208 + 2 = 4. kickLift
        // has to be stored before taiThrowInSpeedFor, which throws its trial ball with it.
        d = d < 1792 ? 1792 : d > 2944 ? 2944 : d;
        lift = (d - 1792) / 208 + 2;
        t->kickLift = uint8_t(lift);
        speed = taiThrowInSpeedFor(t->index, d);
    } else {
        lift = -8;
        // As a byte -8 is held as 248, and taiThrowInSpeedFor casts it back to a signed value.
        t->kickLift = uint8_t(int8_t(lift));
        speed = taiThrowInSpeedFor(t->index, 2368);
    }
    if (speed < kMinSpeed) speed = kMinSpeed;
    mtBall->curveCounter = 0;
    ballKick(uint32_t(t->index), t->facing, speed, lift, 0);
    ballNoteToucher(6);
    mtMarkKickMoment();
    plRefCaseNotePass(t->index, uint8_t(r > 0 ? r : MT_PERSON_NONE), 14, 0);
    if (kind == kLong || kind == kPadLong) {
        plAssignPassReceiver(t->index, 0, 0, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
    } else if (kind == kIntoRun) {
        // The prediction starts from the ball's own position and vertical speed, so it comes after
        // ballKick.
        taiThrowInPredictLanding(speed);
        if (r > 0) toState(mtPersonAt(r), ACT_11_PASS_RECEIVER, 16);
    } else {
        plAssignPassReceiver(t->index, 0, 1, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
    }
    BallEventTimer = uint32_t(steps(36));
    taiResetAllPersons();
    mtPlayHoldByte = 1;
}

void throwingStep(PersonRecord* t) {
    mtPlayHoldByte = 1;
    taiApplyPadCommand(t->index);
    actApplyMotionMovement(t->index);
    MotionCtrl* m = t->motion;
    const bool noMotion = !m || motKindOfExtraMotion(m->motionId) == int(MOTION_NONE);
    // Without the set-piece motions the ball leaves the hands at once.
    if (noMotion || sysMotionAtEventFrame(m)) release(t);
    // Tested after the release, which still reads markTarget. Without a motion both happen in the
    // same step.
    if (noMotion || sysMotionEnded(m)) {
        t->actionStep = kAfter;
        t->stateTimer = uint8_t(steps(40));
        t->markTarget = MT_PERSON_NONE;
    }
}

void afterStep(PersonRecord* t) {
    if (t->stateTimer == 0) {
        toState(t, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    if (std::fabs(t->pos[0]) < 8601.0f) {
        taiTurnTowards(t->index, t->angleToBall, 1);
        return;
    }
    // Near a corner flag the thrower runs back along the line first.
    plRunToBallMeet(t->index, 6400 - 12 * int32_t(t->tiredness), 0, 0);
    t->targetX = t->pos[0] + float(steps(16)) * t->vel[0];
    t->targetZ = t->pos[2] + float(steps(16)) * t->vel[1];
}

void turningStep(PersonRecord* t) {
    taiApplyPadCommand(t->index);
    actApplyMotionMovement(t->index);
    MotionCtrl* m = t->motion;
    t->facing = uint16_t(m && m->mirror ? t->facing - t->turnRate : t->facing + t->turnRate);
    if (!m || sysMotionEnded(m)) {
        t->facing = t->kickDir;
        const uint16_t id = taiThrowInMotion(t->index);
        if (m && id != MOTION_NONE) sysMotionStart(m, id, 0);
        t->actionStep = kThrowing;
    }
}

}  // namespace

void taiThrowInState(int n) {
    PersonRecord* t = mtPersonAt(n);
    switch (t->actionStep) {
    case kRefresh: t->actionStep = kBackToPlay; break;
    case kBackToPlay:
        actStopToIdle(n, 0);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY || mtGetSeqState(SEQ_2_STEP) != 0) toState(t, ACT_7_MOVE_TO_POSITION, 0);
        break;
    case kHolding: holdingStep(t); break;
    case kThrowing: throwingStep(t); break;
    case kAfter: afterStep(t); break;
    case kTurning: turningStep(t); break;
    default: break;
    }
    if (ThrowInFlags & 0x20) actNotifyKickRequest(n, t->kickPower);
}

uint16_t taiThrowInMotion(int n) {
    const PersonRecord* t = mtPersonAt(n);
    if (t->kickMode != kLong && t->kickMode != kPadLong) return motExtraMotionForKind(kKindShort);
    // The run-up needs free ground ahead, a place at least 7961 from the middle in z and power of
    // 80 or more, as the mask cuts power down to a multiple of 8. From 16 that takes eight
    // charging steps.
    const bool room = taiIsBlockedAhead(n, 0) == 0 && std::fabs(t->pos[2]) >= 7961.0f && (t->kickPower & 248) > 79;
    return motExtraMotionForKind(room ? kKindRunUp : kKindLong);
}

void taiThrowInTurn(int n) {
    PersonRecord* t = mtPersonAt(n);
    const uint32_t dirBits = t->commandWord & 0xf0u;
    const float zs = t->pos[2] < 0.0f ? -1.0f : 1.0f;
    int side = -1;
    // On the opposite touchline the thrower faces the other way, so the sign of z swaps which way
    // each direction bit turns him.
    if (dirBits & 0x80) side = zs > 0.0f ? 1 : 0;
    else if (dirBits & 0x20) side = zs > 0.0f ? 0 : 1;
    if (side < 0) return;
    const uint8_t last = (ThrowInFlags >> 3) & 1;
    // Keeping to one way speeds the turn up: the angle added grows by 32 a step to at most 384,
    // and a change of way starts again at 128. Flag 8 remembers the last way.
    ThrowInTurnSteps = uint8_t(last == side ? (ThrowInTurnSteps < 8 ? ThrowInTurnSteps + 1 : 8) : 0);
    ThrowInFlags = uint8_t((ThrowInFlags & ~8) | (side << 3));
    const int32_t by = (ThrowInTurnSteps + 4) * 32;
    t->facing = uint16_t(side ? t->facing + by : t->facing - by);
    t->facing = uint16_t(taiThrowInFacing(n, t->facing));
}

int taiThrowInCharge(int n) {
    PersonRecord* t = mtPersonAt(n);
    bool charging = false;
    if (t->kickMode == kLong) charging = (t->commandWord & kHeldLong) != 0 || (t->heldWord & kHeldLong) != 0;
    if (!charging) return 0;
    // From 16 the power reaches 120 in 13 steps; the 14th sets 128 and returns 0, which lets the
    // throw start even with the button still down. Letting go returns 0 earlier.
    if (t->kickPower + 8 >= 128) {
        t->kickPower = 128;
        return 0;
    }
    t->kickPower = uint8_t(t->kickPower + 8);
    return 1;
}

uint32_t taiThrowInAimFor(int kind) {
    PersonRecord* t = mtPersonAt(ThrowInTaker);
    const uint32_t base = intoPitch(t);
    t->kickDir = uint16_t(base);
    // The receiver is chosen with the mode set to short, whatever the kind, and the real mode is
    // put back straight after.
    const uint8_t saved = t->kickMode;
    t->kickMode = 0;
    const uint8_t r = actChoosePassReceiver(t->index);
    t->kickMode = saved;
    t->markTarget = r;
    if (kind == kLong || kind == kPadPass || kind == kPadLong) {
        t->markTarget = MT_PERSON_NONE;
        return t->facing;
    }
    const int ri = receiverIndex(r);
    if (ri < 0) return t->facing;
    PersonRecord* q = mtPersonAt(ri);
    float x = q->pos[0], z = q->pos[2];
    if (kind == kIntoRun) {
        const uint32_t a = mtAngleDiffAbs(t->refDir, dirTo(t, q->pos[0], q->pos[2]));
        // The lead along x is 416 up to an angle of 64 and then grows in steps: 96 gives (32 / 8 +
        // 4) * 128 = 1024.
        const float lead = a <= 64 ? 416.0f : float(((int32_t(a) - 64) / 8 + 4) * 128);
        const float s = t->pos[2] < 0.0f ? -1.0f : 1.0f;
        x = q->pos[0] + mtSideBitSign(t) * lead;
        // Shifts the meeting point towards the thrower's touchline by a third of the gap: thrower
        // at z 8000 and receiver at 5000 give 6000.
        z = q->pos[2] + s * std::fabs(t->pos[2] - q->pos[2]) / 3.0f;
    }
    q->targetX = std::trunc(x);
    q->targetZ = std::trunc(z);
    return limitTo(dirTo(t, x, z), base, kAimLimit);
}

void taiThrowInAutoAim(int n) {
    PersonRecord* t = mtPersonAt(n);
    if (t->controlByte == 0) return;
    const uint32_t every = uint32_t(steps(5));
    // While no receiver is set one is looked for on every call, afterwards once per 5 frames'
    // worth of steps. The test on every keeps the modulo from a zero divisor.
    if (t->markTarget == MT_PERSON_NONE || (every && mtSituationTimer % every == 0)) {
        aiRatePassLanes(n);  // the picker serves only the rated holder
        const int r = aiPickPassReceiver(n, intoPitch(t), 240, 13312);
        t->markTarget = r < 1 || r > 22 ? MT_PERSON_NONE : uint8_t(r);
    }
    const int ri = receiverIndex(t->markTarget);
    const uint32_t want = ri > 0 ? dirTo(t, mtPersonAt(ri)->pos[0], mtPersonAt(ri)->pos[2]) : intoPitch(t);
    const int32_t gap = angleGap(want, t->facing);
    // 2184 is 12 degrees, and within it 255 stands for no turn. Otherwise 1 asks for a growing
    // angle and 0 for a falling one.
    t->gkHoldOff = std::abs(gap) <= 2184 ? 255 : gap > 0 ? 1 : 0;
    if (t->gkHoldOff != 255) {
        // Matches the swap in taiThrowInTurn: a growing angle needs 0x80 at positive z and 0x20 at
        // negative z, and both come out there as side 1.
        const bool up = (t->gkHoldOff == 1) == (t->pos[2] >= 0.0f);
        t->commandWord = (t->commandWord & ~0xf0u) | (up ? 0x80u : 0x20u);
    }
    const bool slowReceiver = ri > 0 && mtSituationTimer > fps() / 2 && std::abs(mtPersonAt(ri)->runSpeed) < 1665;
    // Throws after three seconds, or after half a second if the receiver is slower than 1665, but
    // not while BallEventTimer stands at 22 frames' worth or less.
    if (BallEventTimer <= uint32_t(steps(22)) || !(mtSituationTimer > 3 * fps() || slowReceiver)) return;
    const bool attackingEnd = mtBall->pos[0] * mtSideBitSign(t) >= 9241.0f;
    if (attackingEnd && strongArm(t) && mtRandom(3) != 0) {
        t->heldWord = kHeldLong;
        t->kickDir = uint16_t(dirTo(t, kPenaltySpot * mtSideBitSign(t), 0.0f));
        return;
    }
    t->heldWord = kHeldShort;
    t->kickDir = ri > 0 ? uint16_t(taiThrowInFacing(n, want)) : t->facing;
}

// Finds the speed by trial: a ball is flown from its present place until it lands, and the speed
// is raised until it comes down no more than 64 short of d. Landing beyond d is accepted too. A
// speed above 20479 ends the search, so the throw may then fall short.
int32_t taiThrowInSpeedFor(int n, int32_t d) {
    const PersonRecord* t = mtPersonAt(n);
    int32_t speed = 10240;
    bool missed = false;
    for (int tries = 0; tries < 64; tries++) {
        int32_t sp = speed, spin = 0;
        uint8_t state = 1, curveSide = 0;
        uint16_t dir = t->facing, curve = 0;
        float vy = float(int8_t(t->kickLift)) * -188.0f;
        float x = mtBall->pos[0], y = mtBall->pos[1], z = mtBall->pos[2];
        const float x0 = x, z0 = z;
        for (int k = 0; k < 400; k++) {
            ballIntegrate(&sp, 1, &state, &vy, &x, &y, &z, &dir, &spin, &curve, &curveSide, 0.0f);
            // y grows downwards, so a lift of 4 starts with vy at -752. Without the test on vy, a
            // ball still rising from a low start would count as landed.
            if (vy >= 0.0f && y >= kLandY) break;
        }
        const float landed = std::sqrt((x - x0) * (x - x0) + (z - z0) * (z - z0));
        if (landed >= float(d - 64) || speed > 20479) return speed;
        // The first miss is corrected in proportion: 640 short adds 10 * 48 = 480. Each later miss
        // adds 512.
        speed += missed ? 512 : int32_t((float(d) - landed) / 64.0f) * 48;
        missed = true;
    }
    return speed;
}

void taiThrowInPredictLanding(int32_t speed) {
    const PersonRecord* t = mtPersonAt(ThrowInTaker);
    const int r = receiverIndex(t->markTarget);
    if (r < 0) return;
    PersonRecord* q = mtPersonAt(r);
    const bool along = mtAngleDiffAbs(t->refDir, dirTo(t, q->pos[0], q->pos[2])) <= 48;
    int32_t sp = speed, spin = 0;
    uint8_t state = 1, curveSide = 0;
    uint16_t dir = t->facing, curve = 0;
    float vy = mtBall->vertSpeed, x = mtBall->pos[0], y = mtBall->pos[1], z = mtBall->pos[2];
    int landings = 0;
    for (int k = 0; k < BALL_PREDICT_STEPS; k++) {
        const float before = vy;
        ballIntegrate(&sp, 1, &state, &vy, &x, &y, &z, &dir, &spin, &curve, &curveSide, 0.0f);
        // For a throw close to refDir the receiver is sent to where the ball draws level with him
        // in x.
        if (along && std::fabs(x) >= std::fabs(q->pos[0])) break;
        // A change from falling to not falling is a bounce, and the second one ends the search. If
        // neither test stops it, the last predicted point becomes the target.
        if (before > 0.0f && vy <= 0.0f && ++landings >= 2) break;
    }
    q->targetX = x;
    q->targetZ = z;
}

int taiThrowInReceiverOf() {
    const int k = ThrowInTaker == MT_PERSON_NONE ? 1 : ThrowInTaker % MT_PERSONS;
    return mtPersonAt(k)->markTarget;
}
