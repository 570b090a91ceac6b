#include "match/setpiece/fktaker.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/fallhelpers.h"
#include "match/ai/markers.h"
#include "match/control/queries/casepass.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "runtime/fade.h"

using namespace falls;

namespace {

constexpr float kGoalX = 13465.0f, kPenaltySpotX = 10649.0f;
constexpr int64_t kContact2 = 256 * 256;       // the foot meets the ball within 256
constexpr int64_t kAimedNear2 = 0x31000;       // 448 squared: the aimed ball's last stride
constexpr uint16_t kStandMotion = 447;
constexpr uint8_t kFollowState = 24;
constexpr int kMaxRunUpFrames = 240;           // a run-up that never reaches the ball ends the set piece

PersonRecord* P(int i) { return mtPerson(uint32_t(i)); }
float sgn(const PersonRecord* p) { return (p->side & 1) ? -1.0f : 1.0f; }
int fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
uint8_t situation() { return mtGetSeqState(1); }
uint8_t& kind(PersonRecord* p) { return p->passKind; }
uint8_t& delivery(PersonRecord* p) { return p->stateAux; }
bool computer(const PersonRecord* p) { return p->controlByte != 0; }
int accuracy(const PersonRecord* p) { return int(plRescalePercent(abilityField(p, 4, 21), 50)); }

uint32_t toGoalDir(const PersonRecord* p) {
    return mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * sgn(p), 0.0f);
}

void startEntry(PersonRecord* p, int entry, int blendFrames) {
    const uint16_t id = motExtraMotionForKind(entry);
    if (id == MOT_NO_MOTION || !p->motion) return;
    sysMotionStartAtFrame(p->motion, int(id), 0.0f);
    if (blendFrames > 0) blend(p, blendFrames);
}

void startMotionId(PersonRecord* p, uint16_t id, int blendFrames) {
    if (!p->motion) return;
    sysMotionStartAtFrame(p->motion, int(id), 0.0f);
    if (blendFrames > 0) blend(p, blendFrames);
}

// The spread of an aimed kick: less for an accurate taker.
uint32_t spread(const PersonRecord* p, uint32_t dir) {
    return uint32_t(int32_t(dir) + mtRandomSpread(2038 - 18 * accuracy(p))) & 0xFFFFu;
}

// One frame of the run-up: face the ball and close on it.
void runUpFrame(PersonRecord* p) {
    const uint32_t d = mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]);
    p->facing = uint16_t(d);
    p->moveDir = uint16_t(d);
    const float dist = std::sqrt(float(mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2])));
    const float step = std::min(float(SP_RUNUP_STEP), std::max(0.0f, dist - 128.0f));
    const float rad = float(d) * (6.2831853f / 65536.0f);
    p->pos[0] += std::cos(rad) * step;
    p->pos[2] -= std::sin(rad) * step;
    p->runSpeed = 0;
    ++p->waitCount;
}

bool atBall(const PersonRecord* p) {
    return mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) <= int64_t(160) * 160;
}

void finishKick(PersonRecord* p) {
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = p->index;
    BallHolder = 0;
    KickPending = 0;
    spEndSetPiece();
    setState(p, kFollowState, 0);
}

// The struck ball: a shot with the power word, a lofted ball or a ground pass.
void strike(PersonRecord* p, uint32_t dir, int32_t speed, int32_t lift, uint32_t touchKind) {
    ballKick(uint32_t(p->index), dir, speed, lift, 0);
    ballNoteToucher(touchKind);
    finishKick(p);
}

int32_t passSpeedFor(int32_t distance) { return std::clamp(1536 + distance * 3 / 2, 2048, 9216); }

uint32_t targetDir(PersonRecord* p) {
    const uint8_t r = p->passTarget;
    if (r != 0 && r != 255 && r != p->index) {
        const PersonRecord* q = P(r);
        return mtAngleTo(mtBall->pos[0], mtBall->pos[2], q->pos[0], q->pos[2]);
    }
    return p->kickAimDir;
}
int32_t targetDist(PersonRecord* p) {
    const uint8_t r = p->passTarget;
    if (r != 0 && r != 255 && r != p->index) {
        const PersonRecord* q = P(r);
        return int32_t(std::sqrt(double(mtDistSqInt(mtBall->pos[0], mtBall->pos[2], q->pos[0], q->pos[2]))));
    }
    return p->kickDist > 0 ? p->kickDist : 4096;
}

void stepRunOnKick(PersonRecord* p);

// The dummy run: the taker runs over the ball and his partner lifts it on.
constexpr int kDummyEntry = 13;            // the partner's lift
constexpr uint8_t kDummyGauge = 104;       // the lift's gauge, whatever the taker charged
constexpr uint16_t kDummyTakerRun = 106;   // the taker's run on after the lift
constexpr int64_t kDummyNear2 = 0x14400;   // 288 squared: the taker reaches the ball
constexpr uint32_t kHandOverBit = 0x400;     // the pad's hand-over to the partner

PersonRecord* partnerOf() { return SetPiecePartner == 255 ? nullptr : P(SetPiecePartner % MT_PERSONS); }

void startDummyRun(PersonRecord* p) {
    PersonRecord* q = partnerOf();
    setState(q, SP_TAKER_STATE, 61);
    q->kickPower = p->kickPower;
    q->waitCount = 0;
    q->timerA = 0;
    p->kickPower = 0;
    kind(p) = SP_KIND_NONE;
    KickModeReady = 0;
    if (p->setPieceStyle == 2) {
        q->timerA = uint8_t(std::min(255, taiFramesToSteps(56)));
        const float rad = float(q->angleToBall) * (6.2831853f / 65536.0f);
        const float tx = mtBall->pos[0] + std::cos(rad) * 384.0f, tz = mtBall->pos[2] - std::sin(rad) * 384.0f;
        spStartBankMotion21(p->index, mtAngleTo(p->pos[0], p->pos[2], tx, tz));
        return;
    }
    p->actionStep = 59;
}

// A lifted ball: the kick with a raw upward speed in place of lift steps.
void liftBall(PersonRecord* q, uint32_t dir, int32_t speed, int32_t vertical) {
    ballKick(uint32_t(q->index), dir, speed, 1, 1);
    mtBall->vertSpeed = float(vertical);
    ballFindFrameWhen(0.0f, 1);
    BallLandingPoint[0] = int32_t(std::clamp(mtBall->scratch.x, -32767.0f, 32767.0f));
    BallLandingPoint[1] = int32_t(std::clamp(mtBall->scratch.z, -32767.0f, 32767.0f));
}

void dummyLift(PersonRecord* q) {
    q->kickPower = kDummyGauge;
    const int32_t n = kDummyGauge / 8;
    uint32_t dir = q->facing;
    if (KickSecondFeint) {
        const uint8_t foot = q->motion ? q->motion->foot : 0;
        dir = foot == 0 ? dir - uint32_t(n * 320) : dir + uint32_t(n * 320);
    }
    liftBall(q, dir & 0xFFFFu, 1152 + 176 * n, -(1280 + 48 * n));
    plRefCaseNotePass(q->index, q->passTarget, 11, 0);
    ballSetSpinFromKickMotion(uint32_t(q->index));
    ballNoteToucher(11);
    ballPredictPath(100);
    spEndSetPiece();
    const int taker = SetPieceKicker == 255 ? 1 : SetPieceKicker % MT_PERSONS;
    PersonRecord* t = P(taker);
    if (t->setPieceStyle != 2) {
        const uint32_t st = t->setPieceStyle;
        t->timerA = st == 3 || st == 4 || st == 6 ? uint8_t(std::min(255, taiFramesToSteps(12))) : 0;
        t->waitCount = 0;
        t->actionStep = 63;
    }
    taiMarkOffsidePlayersAt(taker);
}

// Step 61: the partner's countdown, his lift at the motion's event frame and his stand.
void stepPartnerDummy(PersonRecord* q) {
    if (q->timerA > 0) {
        --q->timerA;
        return;
    }
    if (q->waitCount == 0) {
        startEntry(q, kDummyEntry, 0);
        q->waitCount = 1;
    }
    // Without the lift's motion in the loaded bank the ball is lifted at once.
    const uint16_t lift = motExtraMotionForKind(kDummyEntry);
    const MotionHeader* h = lift != MOT_NO_MOTION && motionOf(q) == lift ? header(lift) : nullptr;
    const float ev = h ? float(2 * h->eventFrame) : 0.0f;
    if (q->waitCount == 1) {
        if (frameOf(q) > ev - 4.0f) WallHold[0] = 0;
        if (h && frameOf(q) < ev) return;
        WallHold[0] = 0;
        dummyLift(q);
        q->waitCount = 2;
        return;
    }
    if (h && !sysMotionEnded(q->motion)) return;
    startMotionId(q, kStandMotion, 4);
    q->actionStep = 60;
}

// Step 63: the taker's countdown, then his run on after the lifted ball.
void stepTakerRunOn(PersonRecord* p) {
    if (p->timerA > 0) {
        --p->timerA;
        return;
    }
    if (p->waitCount == 0) {
        const int k = ballPathIndex(taiFramesToSteps(40));
        p->facing = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]));
        p->moveDir = p->facing;
        if (p->motion) {
            p->motion->foot ^= 1u;
            sysMotionBlendTo(p->motion, kDummyTakerRun, 16.0f, 8);
        }
    }
    p->runSpeed = 256 * (int32_t(p->waitCount) + 12);
    ++p->waitCount;
    if (p->motion && p->motion->blendFrames > 0) return;
    if (computer(p)) spChooseDelivery(p->index);  // it writes the held command
    p->actionStep = 58;
    stepRunOnKick(p);
}

// Step 58: the taker on the run after the lifted ball plays it on as he chose.
void stepRunOnKick(PersonRecord* p) {
    if (mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) <= kDummyNear2) {
        setState(p, 27, 0);
        return;
    }
    switch (kind(p)) {
    case SP_KIND_PASS: setState(p, delivery(p) == 1 ? 6 : 5, 0); return;
    case SP_KIND_AIMED:
        p->kickPower = 0;
        setState(p, 8, 8);
        return;
    case SP_KIND_SHOT:
        p->kickPower = 0;
        if (KickSecondFeint) {
            setState(p, 4, 1);
            return;
        }
        if (computer(p)) spAutoShotAim(p->index);
        else spShotPower(p->index);
        p->actionStep = 7;
        return;
    default: return;
    }
}

// Step 6 after the taker's dummy dribble: he runs over the ball and leaves it
// to his partner's lift.
void stepDummyDribble(PersonRecord* p) {
    if (spSetPieceOver()) {
        spEndSetPiece();
        setState(p, kFollowState, 0);
        return;
    }
    taiApplyPadCommand(p->index);
    spAimStep(p->index);
    const float rad = float(p->kickDir) * (6.2831853f / 65536.0f);
    p->pos[0] += std::cos(rad) * float(SP_RUNUP_STEP);
    p->pos[2] -= std::sin(rad) * float(SP_RUNUP_STEP);
    p->facing = p->kickDir;
    switch (kind(p)) {
    case SP_KIND_NONE:
        if (mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) <= int64_t(768) * 768) setState(p, 27, 0);
        return;
    case SP_KIND_AIMED:
    case SP_KIND_CHIP: setState(p, 8, 8); return;
    case SP_KIND_SHOT: setState(p, 4, 1); return;
    default: p->actionStep = 32; return;
    }
}

// After the dummy's steps with no kind chosen yet, the decision is read again.
void rereadDecision(PersonRecord* p) {
    if (kind(p) != SP_KIND_NONE || p->actionState != SP_TAKER_STATE) return;
    const uint16_t st = p->actionStep;
    if (st != 3 && st != 4 && st != 5 && st != 6 && st != 58 && st != 59 && st != 63) return;
    switch (spKickDecision(p->index)) {
    case SP_DECIDE_PASS:
        spKeepAim(p->index, 0);
        delivery(p) = 0;
        kind(p) = SP_KIND_PASS;
        break;
    case SP_DECIDE_LONG_PASS:
        delivery(p) = 1;
        kind(p) = SP_KIND_PASS;
        break;
    case SP_DECIDE_SHOT: kind(p) = SP_KIND_SHOT; break;
    case SP_DECIDE_CROSS: kind(p) = SP_KIND_AIMED; break;
    default: return;
    }
    const uint8_t r = p->passTarget;
    if (r != 0 && r != 255) aiReleaseMarkersOf(r);
}

void stepWait(PersonRecord* p) {
    const int person = p->index;
    AimedKickByte = uint8_t(spAimedKickAllowed(person));
    taiSideActivePair[p->side & 1][0] = p->index;
    if (p->motion) sysMotionKeepInLoop(p->motion);
    taiApplyPadCommand(person);
    mtHudRequest50Set(AimedKickByte, p->side & 1);
    if (spToggleHeld(person)) {
        mtSetSeqState(2, 11);
        return;
    }
    ++p->waitCount;
    if (!computer(p)) {
        if (p->commandWord & 0x80u) p->kickDir = uint16_t(p->kickDir + 64);
        if (p->commandWord & 0x20u) p->kickDir = uint16_t(p->kickDir - 64);
    } else if (p->waitCount >= uint32_t(3 * fps() / 2)) {
        // Chosen again on every frame the taker still waits: the behaviour
        // step cleared the word the last choice wrote.
        spChooseDelivery(person);
    }
    if (!sysFadeIsIdle()) return;  // no fade (the restart's fade-in) still under way
    p->kickPower = 8;
    switch (spKickDecision(person)) {
    case SP_DECIDE_PASS:
    case SP_DECIDE_LONG_PASS: {
        const bool longPass = spKickDecision(person) == SP_DECIDE_LONG_PASS;
        spKeepAim(person, 0);
        delivery(p) = longPass ? 1 : 0;
        kind(p) = SP_KIND_PASS;
        break;
    }
    case SP_DECIDE_SHOT:
        kind(p) = SP_KIND_SHOT;
        if (computer(p)) spAutoShotAim(person);
        else spShotPower(person);
        break;
    case SP_DECIDE_CROSS:
        kind(p) = SP_KIND_AIMED;
        if (computer(p)) {
            const int64_t goal2 = mtDistSqInt(p->pos[0], p->pos[2], kGoalX * sgn(p), 0.0f);
            const uint8_t r = p->passTarget;
            const bool toSpot = goal2 < int64_t(8192) * 8192 || r == 0 || r == 255;
            const float tx = toSpot ? kPenaltySpotX * sgn(p) : P(r)->pos[0];
            const float tz = toSpot ? 0.0f : P(r)->pos[2];
            p->storedAngles[1] = uint16_t(mtAngleTo(mtBall->pos[0], mtBall->pos[2], tx, tz));
        }
        break;
    case SP_DECIDE_DUMMY:
        delivery(p) = 13;
        kind(p) = SP_KIND_PASS;
        break;
    default: return;
    }
    p->actionStep = 55;
    if (AimedKickByte) mtHudRequest50Set(0, p->side & 1);
}

void stepGauge(PersonRecord* p) {
    if (!computer(p)) {
        const uint32_t button = kind(p) == SP_KIND_SHOT ? SP_CMD_SHOT : kind(p) == SP_KIND_PASS ? SP_CMD_PASS : SP_CMD_CROSS;
        const int limit = delivery(p) == 13 ? 42 : 128;
        if ((p->heldWord & button) && p->kickPower < limit) {
            p->kickPower = uint8_t(std::min(limit, p->kickPower + 4));
            if (p->kickPower < limit) return;
        }
    }
    mtRestartKind = 8;
    mtHudRequest26Set(0);
    if (!computer(p)) spAimPoint(p->index);
    if (spKickModeActive() && delivery(p) == 13 && SetPiecePartner != 255) {
        startDummyRun(p);
        return;
    }
    if (spKickModeActive() && SetPiecePartner != 255 && (p->commandWord & kHandOverBit)) {
        // The partner takes the kick over; the taker stands aside.
        KickPending = 0;
        spTakeOverFromPartner(SetPiecePartner);
        KickModeReady = 0;
        startMotionId(p, kStandMotion, 4);
        p->actionStep = 57;
        return;
    }
    // The aimed mode's hand-over to a partner is not taken: the taker plays the kick himself.
    KickPending = 0;
    KickModeReady = 1;
    p->actionStep = 2;
}

void stepStartRunUp(PersonRecord* p) {
    const uint32_t st = p->setPieceStyle;
    p->waitCount = 0;
    switch (kind(p)) {
    case SP_KIND_PASS:
        startEntry(p, st == 1 || st == 3 || st == 8 ? 30 : 31, 4);
        p->actionStep = 32;
        return;
    case SP_KIND_AIMED:
    case SP_KIND_CHIP:
        startEntry(p, st == 3 ? 23 : st == 4 ? 6 : st == 8 ? 22 : 34, 4);
        p->kickDir = uint16_t(computer(p) ? p->storedAngles[1] : p->restartFacing);
        p->actionStep = 16;
        return;
    case SP_KIND_SHOT: {
        static const int kShotEntry[9] = {20, 7, 20, 23, 6, 17, 8, 19, 22};
        startEntry(p, st <= 8 ? kShotEntry[st] : 20, 4);
        p->kickDir = uint16_t(computer(p) ? p->restartFacing : spread(p, p->restartFacing));
        p->actionStep = 7;
        return;
    }
    default:
        p->actionStep = 1;
        return;
    }
}

// Steps 7 and 16: the run-up to a shot or an aimed ball.
void stepRunUp(PersonRecord* p, bool shot) {
    if (spSetPieceOver()) {
        spEndSetPiece();
        setState(p, kFollowState, 0);
        return;
    }
    spAimStep(p->index);
    if (SetPieceRunFlags[0] && mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) <= 512 * 512) {
        SetPieceRunFlags[0] = 0;
        spStartRuns(p->index);
    }
    runUpFrame(p);
    if (shot ? atBall(p) : mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) <= kAimedNear2) {
        const uint32_t d = mtAngleDiffAbs(p->facing, p->kickDir);
        uint16_t kick = shot ? (d >= 58 ? 236 : d >= 42 ? 248 : d >= 32 ? 247 : 238) : (d < 16 ? 201 : d < 40 ? 202 : 10);
        startMotionId(p, kick, 4);
        p->actionStep = shot ? 8 : 17;
        p->waitCount = 0;
    } else if (p->waitCount > kMaxRunUpFrames) {
        spEndSetPiece();
        setState(p, kFollowState, 0);
    }
}

// Steps 8 and 17: the contact. The foot meets the ball only within 256 of it.
void stepContact(PersonRecord* p, bool shot) {
    spAimStep(p->index);
    runUpFrame(p);
    if (mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) > kContact2) {
        if (p->waitCount > kMaxRunUpFrames) {
            spEndSetPiece();
            setState(p, kFollowState, 0);
        }
        return;
    }
    if (shot) {
        spPowerByCommand(p->index);
        strike(p, p->kickDir, KickPowerWord * 16, 48, 4);
        return;
    }
    if (kind(p) == SP_KIND_AIMED || kind(p) == SP_KIND_CHIP) {
        const int32_t dist = targetDist(p);
        strike(p, targetDir(p), std::clamp(2048 + dist, 4096, 12288), 2 * std::clamp(dist / 96, 32, 160), 2);
        return;
    }
    strike(p, targetDir(p), passSpeedFor(targetDist(p)), 0, 1);
}

// Step 32: the pass, once the taker reaches the ball.
void stepPass(PersonRecord* p) {
    if (spSetPieceOver()) {
        spEndSetPiece();
        setState(p, kFollowState, 0);
        return;
    }
    runUpFrame(p);
    if (!atBall(p)) {
        if (p->waitCount > kMaxRunUpFrames) {
            spEndSetPiece();
            setState(p, kFollowState, 0);
        }
        return;
    }
    spChooseReceiver(p->index);
    strike(p, targetDir(p), passSpeedFor(targetDist(p)), 0, 1);
}

// Step 33: the short goal kick, struck at the motion's event to the chosen
// receiver (or the pass point). A motion that ends without its event still
// plays the ball, or the restart would wait for a kick that never comes.
void stepShortGoalKick(PersonRecord* p) {
    MotionCtrl* m = p->motion;
    const bool event = m && sysMotionAtEventFrame(m);
    if (!event && m && !sysMotionEnded(m)) return;
    spChooseReceiver(p->index);
    strike(p, targetDir(p), passSpeedFor(targetDist(p)), 0, 1);
}

}  // namespace

void spTakerKickOffSetup(int taker) {
    PersonRecord* p = P(taker);
    delivery(p) = 0;
    kind(p) = SP_KIND_NONE;
    p->setPieceStyle = uint32_t(spKickModeOfKicker(taker));
    p->stateTimer = 255;
    p->waitCount = 0;
    p->heldWord = 0;
    AimedShotSide = 0;
    KickCurlFlag = 0;
    setState(p, SP_TAKER_STATE, 1);
    const uint32_t aim = toGoalDir(p);
    p->restartFacing = aim;
    p->kickDir = uint16_t(aim);
    p->kickAimDir = uint16_t(aim);
    mtBall->dir = uint16_t(aim);
    // The run-up placement ends the kick mode away from the spot kicks; the
    // aimed kick switched on for this free kick goes on with its partner.
    const uint8_t mode = KickMode;
    spPlaceTakerForRunUp(taker, aim);
    startMotionId(p, kStandMotion, 0);
    if (mode == 1 || mode == 2) {
        spSetKickMode(mode);
        spPlacePartner(taker);
    }
}

void spState48(int person) {
    PersonRecord* p = P(person);
    switch (p->actionStep) {
    case 0:
    case 57:
        // Players who only stand for the kick go back to play once it is taken.
        if (p->motion) sysMotionKeepInLoop(p->motion);
        if (situation() != SIT_FREE_KICK && situation() != SIT_CORNER) setState(p, 1, 0);
        return;
    case 1: stepWait(p); return;
    case 55: stepGauge(p); return;
    case 2: stepStartRunUp(p); return;
    case 7: stepRunUp(p, true); return;
    case 16: stepRunUp(p, false); return;
    case 8: stepContact(p, true); return;
    case 17: stepContact(p, false); return;
    case 32: stepPass(p); return;
    case 33: stepShortGoalKick(p); return;
    case 54:
        if (situation() != SIT_FREE_KICK) setState(p, 1, 0);
        return;
    case 6: stepDummyDribble(p); break;
    case 59:
        if (p->motion) sysMotionKeepInLoop(p->motion);
        break;
    case 61: stepPartnerDummy(p); return;
    case 60:
        if (LastToucherHistory[0] != p->index) setState(p, 7, 0);
        return;
    case 63: stepTakerRunOn(p); break;
    case 58: stepRunOnKick(p); break;
    default:
        if (situation() != SIT_FREE_KICK) setState(p, 1, 0);
        return;
    }
    rereadDecision(p);
}
