#include "match/setpiece/fktaker.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/basic/kicklaunch.h"
#include "match/actions/pass/kickprep.h"
#include "match/actions/shot/shotstate.h"
#include "match/ai/markers.h"
#include "match/control/queries/casepass.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"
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
#include "match/setpiece/shotcurl.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/contact.h"
#include "match/teamai/teamai.h"
#include "match/teamai/wintouch.h"
#include "runtime/fade.h"

using namespace falls;

namespace {

constexpr float kGoalX = 13465.0f, kPenaltySpotX = 10649.0f;
constexpr int64_t kContact2 = 256 * 256;       // the foot meets the ball within 256
constexpr int64_t kAimedNear2 = 0x31000;       // 448 squared: the aimed ball's last stride
constexpr uint16_t kStandMotion = MOTION_STAND;
constexpr int kMaxRunUpFrames = 240;           // a run-up that never reaches the ball ends the set piece
constexpr float kStandOff = 128.0f;            // a pass is played from a stride off the ball
constexpr int64_t kMeetReach2 = 32 * 32;       // the chosen kick's contact lands on the ball
constexpr int64_t kCloseContact2 = 48 * 48;    // an aimed ball met this near is struck at any angle
constexpr uint32_t kAimedMeetTurn = 64;        // else the foot's line to the ball within 64 of the facing

int fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
uint8_t& kind(PersonRecord* p) { return p->passKind; }
uint8_t& delivery(PersonRecord* p) { return p->stateAux; }
bool computer(const PersonRecord* p) { return p->controlByte != 0; }
int accuracy(const PersonRecord* p) { return int(plRescalePercent(abilityField(p, 4, 21), 50)); }

uint32_t toGoalDir(const PersonRecord* p) {
    return mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * mtSideBitSign(p), 0.0f);
}

void startEntry(PersonRecord* p, int entry, int blendFrames) {
    const uint16_t id = motExtraMotionForKind(entry);
    if (id == MOTION_NONE || !p->motion) return;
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

// Where no run-up motion carries the taker (the loaded bank lacks the
// style's run-up, or it has played out) he strides on so that the point his
// kick would meet comes onto the ball (gx, gz: that point's gap to the ball).
void strideOn(PersonRecord* p, float gx, float gz) {
    const float gap = std::sqrt(gx * gx + gz * gz);
    if (gap < 1.0f) return;
    const float step = std::min(float(SP_RUNUP_STEP), gap);
    p->pos[0] += gx / gap * step;
    p->pos[2] += gz / gap * step;
    p->runSpeed = 0;
}

// The stride that brings the taker to stand a kick's reach off the ball.
void strideToBall(PersonRecord* p) {
    const float gx = mtBall->pos[0] - p->pos[0], gz = mtBall->pos[2] - p->pos[2];
    const float gap = std::sqrt(gx * gx + gz * gz);
    if (gap > kStandOff) strideOn(p, gx / gap * (gap - kStandOff), gz / gap * (gap - kStandOff));
}

bool carriedByRunUp(const PersonRecord* p);

void finishKick(PersonRecord* p) {
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = p->index;
    BallHolder = 0;
    KickPending = 0;
    spEndSetPiece();
    mtSetActionState(p, ACT_24_MOVING, 0);
}

// A kick that never met the ball ends the set piece all the same.
void missKick(PersonRecord* p) {
    spEndSetPiece();
    mtSetActionState(p, ACT_24_MOVING, 0);
}

bool hasMate(const PersonRecord* p, uint8_t r) { return r != 0 && r != 255 && r != p->index; }

// The pass the kick launch plays: to the receiver, or along the aim to the
// pass point without one. The request fields are the kick states' own.
void launchPass(PersonRecord* p, uint32_t dirWithout, int32_t distWithout) {
    const uint8_t r = p->passTarget;
    if (hasMate(p, r)) {
        const PersonRecord* q = mtPersonAt(r % MT_PERSONS);
        p->targetPerson = uint8_t(r % MT_PERSONS);
        p->passTargetX = int32_t(q->pos[0]);
        p->passTargetZ = int32_t(q->pos[2]);
        p->kickDirWord = mtAngleTo(mtBall->pos[0], mtBall->pos[2], q->pos[0], q->pos[2]);
        p->kickDist = int32_t(std::sqrt(double(mtDistSqInt(mtBall->pos[0], mtBall->pos[2], q->pos[0], q->pos[2]))));
        p->kickMode = 0;
    } else {
        p->targetPerson = 0;
        p->kickDirWord = dirWithout & 0xFFFFu;
        p->kickDist = distWithout;
        p->kickMode = 8;  // the aimed kick along the direction
    }
    p->waitCount = 0;  // not a pressed kick
    // Struck from a stand: no turn from a run into the kick and no steering
    // yet. These words are a former state's until the launch reads them.
    p->kickRunGap = 0;
    p->kickDirShift = 0;
    actKickLaunch(p->index);
}

void stepRunOnKick(PersonRecord* p);

// The kick mode's feint: the partner steps over or turns round the ball
// before the taker runs up.
constexpr int kFeintStepOver = 9, kFeintTurn = 12;
constexpr int32_t kFeintStepOverTurn = 8192;  // 45 degrees
constexpr int32_t kFeintTurnRound = 36773;    // 202 degrees
constexpr int kFeintTakerGoFrame = 28;        // the turning feint lets the taker go

// The bank entry a set-piece motion plays (its class), 65535 for others.
int bankClass(uint32_t m) { return m == MOTION_NONE ? MOTION_NONE : motKindOfExtraMotion(uint16_t(m)); }

int32_t turnPerFrame(int32_t turn, int32_t frames) { return frames > 0 ? turn / frames : 0; }

PersonRecord* partnerOf();

void startPartnerFeint(PersonRecord* p, PersonRecord* q) {
    const uint32_t st = p->setPieceStyle;
    const bool styles3to8 = st >= 3 && st <= 8 && st != 7;
    const bool stepOver = st == 2 || (st == 7 && !KickSecondFeint) || (styles3to8 && KickSecondFeint);
    const int e = stepOver ? kFeintStepOver : kFeintTurn;
    const uint16_t id = motExtraMotionForKind(e);
    startEntry(q, e, 4);
    const int32_t frames = id != MOTION_NONE ? sysMotionLength(id) : 0;
    if (stepOver) {
        q->turnRate = int16_t(turnPerFrame(kFeintStepOverTurn, frames));
        p->actionStep = 2;
    } else {
        if (q->motion) q->motion->foot = uint16_t(q->facing - uint16_t(q->restartFacing)) > 0x8000u ? 0 : 1;
        q->turnRate = int16_t(turnPerFrame(kFeintTurnRound, frames));
        const MotionHeader* h = id != MOTION_NONE ? header(id) : nullptr;
        q->stateWordG = h ? 2 * int32_t(h->eventFrame) : 0;  // the feint frame
        // Without the feint in the loaded bank nothing would let him go.
        p->actionStep = id != MOTION_NONE ? 59 : 2;
    }
    int32_t wait = st == 2 ? 40 : 0;
    if (id != MOTION_NONE && bankClass(id) == kFeintStepOver) wait += 10;
    q->timerA = uint8_t(std::clamp(taiFramesToSteps(wait), 0, 255));
    q->waitCount = 0;
    mtSetActionState(q, ACT_48_SET_PIECE_TAKER, 62);
    KickModeReady = 1;
}

// Step 62: the partner's feint after his countdown.
void stepPartnerFeint(PersonRecord* q) {
    if (q->timerA > 0) {
        --q->timerA;
        if (q->motion) q->motion->frame = 0.0f;  // held at its start
        return;
    }
    const uint8_t foot = q->motion ? q->motion->foot : 0;
    q->facing = uint16_t(foot == 0 ? q->facing - q->turnRate : q->facing + q->turnRate);
    const uint32_t m = mtMotionIdOf(q);
    const MotionHeader* h = header(m);
    PersonRecord* t = SetPieceKicker == 255 ? nullptr : mtPersonAt(SetPieceKicker % MT_PERSONS);
    const bool waiting = t && t->actionState == ACT_48_SET_PIECE_TAKER && t->actionStep == 59;
    const bool turning = h && bankClass(m) == kFeintTurn;
    if (turning) {
        if (mtMotionFrameOf(q) >= float(2 * h->sectionStart) && q->waitCount == 0) {
            q->moveDir = q->facing;
            q->waitCount = 1;
        }
        if (waiting && mtMotionFrameOf(q) >= float(kFeintTakerGoFrame)) t->actionStep = 2;
    }
    if (q->motion && !sysMotionEnded(q->motion)) return;
    // A taker still waiting when the feint is over runs up now.
    if (waiting && t->actionStep == 59) t->actionStep = 2;
    if (q->motion) sysMotionChainNext(q->motion);
    if (turning) q->actionStep = 56;
    else mtSetActionState(q, ACT_0_STAND, 0);
}

// Step 56: the partner plays out his motion (motion 1 to its frame 36) and stands.
void stepPartnerStandAside(PersonRecord* q) {
    const bool done = !q->motion || sysMotionEnded(q->motion) || (mtMotionIdOf(q) == 1 && mtMotionFrameOf(q) >= 36.0f);
    if (!done) return;
    startMotionId(q, kStandMotion, 4);
    q->actionStep = 57;
}

// The dummy run: the taker runs over the ball and his partner lifts it on.
constexpr int kDummyEntry = 13;            // the partner's lift
constexpr uint8_t kDummyGauge = 104;       // the lift's gauge, whatever the taker charged
constexpr uint16_t kDummyTakerRun = 106;   // the taker's run on after the lift
constexpr int64_t kDummyNear2 = 0x14400;   // 288 squared: the taker reaches the ball
constexpr uint32_t kHandOverBit = 0x400;     // the pad's hand-over to the partner

PersonRecord* partnerOf() { return SetPiecePartner == 255 ? nullptr : mtPersonAt(SetPiecePartner % MT_PERSONS); }

void startDummyRun(PersonRecord* p) {
    PersonRecord* q = partnerOf();
    mtSetActionState(q, ACT_48_SET_PIECE_TAKER, 61);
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
    PersonRecord* t = mtPersonAt(taker);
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
    const MotionHeader* h = lift != MOTION_NONE && mtMotionIdOf(q) == lift ? header(lift) : nullptr;
    const float ev = h ? float(2 * h->eventFrame) : 0.0f;
    if (q->waitCount == 1) {
        if (mtMotionFrameOf(q) > ev - 4.0f) WallHold[0] = 0;
        if (h && mtMotionFrameOf(q) < ev) return;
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
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
        return;
    }
    switch (kind(p)) {
    case SP_KIND_PASS: mtSetActionState(p, delivery(p) == 1 ? 6 : 5, 0); return;
    case SP_KIND_AIMED:
        p->kickPower = 0;
        mtSetActionState(p, ACT_8_PASS, 8);
        return;
    case SP_KIND_SHOT:
        p->kickPower = 0;
        if (KickSecondFeint) {
            mtSetActionState(p, ACT_4_SHOT, 1);
            return;
        }
        if (computer(p)) spAutoShotAim(p->index);
        else spShotPower(p->index);
        p->actionStep = 7;
        return;
    default: return;
    }
}

constexpr int kDribbleEntry = 21;
constexpr uint16_t kRunOverBall = 704, kAimedKickMotion = 201, kDribbleShotMotion = 238;

// A computer taker's gauge for the pass to his receiver: 8 per 896 units.
void computerGauge(PersonRecord* p) {
    const uint8_t r = p->passTarget;
    if (r == 0 || r == 255 || r == p->index) return;
    const PersonRecord* q = mtPersonAt(r % MT_PERSONS);
    const int64_t d = int64_t(std::sqrt(double(mtDistSqInt(p->pos[0], p->pos[2], q->pos[0], q->pos[2]))));
    p->kickPower = uint8_t(std::min<int64_t>(128, 8 * d / 896));
}

// Step 6 after the taker's dummy dribble: he runs over the ball and leaves it
// to his partner's lift.
void stepDummyDribble(PersonRecord* p) {
    if (spSetPieceOver()) {
        spEndSetPiece();
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    taiApplyPadCommand(p->index);
    spAimStep(p->index);
    p->facing = p->kickDir;
    spRunUpMotionStep(p->index);
    if (!carriedByRunUp(p)) {
        const float rad = float(p->kickDir) * (6.2831853f / 65536.0f);
        strideOn(p, std::cos(rad) * float(SP_RUNUP_STEP), -std::sin(rad) * float(SP_RUNUP_STEP));
    }
    // The dribble's own run-up (bank entry 21) plays the ball from its frame
    // 140; in the kick mode's dummy it turns into the run over the ball at
    // frame 120, and any other motion is a dummy.
    const uint32_t m = mtMotionIdOf(p);
    const bool dribble = m != MOTION_NONE && m == motExtraMotionForKind(kDribbleEntry);
    const bool feint = spKickModeActive() && delivery(p) == 13;
    if (feint && dribble && mtMotionFrameOf(p) >= 120.0f) {
        if (p->motion) p->motion->foot ^= 1u;
        if (p->motion) sysMotionBlendTo(p->motion, kRunOverBall, 20.0f, 4);
    }
    const bool dummy = !dribble || (feint && mtMotionIdOf(p) != m);
    const bool strikeFrame = dribble && (mtMotionFrameOf(p) >= 140.0f || sysMotionEnded(p->motion));
    switch (kind(p)) {
    case SP_KIND_NONE:
        if (mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) <= int64_t(768) * 768) mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
        return;
    case SP_KIND_AIMED:
    case SP_KIND_CHIP:
        if (dummy) {
            mtSetActionState(p, ACT_8_PASS, 8);
            return;
        }
        if (!strikeFrame) return;
        if (computer(p)) computerGauge(p);
        startMotionId(p, kAimedKickMotion, 8);
        p->kickDir = p->facing;
        p->actionStep = 17;
        return;
    case SP_KIND_SHOT:
        if (dummy) {
            mtSetActionState(p, ACT_4_SHOT, 1);
            return;
        }
        if (!strikeFrame) return;
        startMotionId(p, kDribbleShotMotion, 4);
        p->kickDir = p->facing;
        p->actionStep = 8;
        return;
    default:
        if (!dummy) {
            const MotionHeader* h = header(m);
            if (h && mtMotionFrameOf(p) < float(2 * h->spare3) && !sysMotionEnded(p->motion)) return;
            if (mtMotionIdOf(p) != kRunOverBall && p->motion) sysMotionBlendTo(p->motion, kRunOverBall, 20.0f, 4);
        }
        p->actionStep = 32;
        return;
    }
}

// After the dummy's steps with no kind chosen yet, the decision is read again.
void rereadDecision(PersonRecord* p) {
    if (kind(p) != SP_KIND_NONE || p->actionState != ACT_48_SET_PIECE_TAKER) return;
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
        mtSetSeqState(SEQ_2_STEP, FK_11_TOGGLE_MODE);
        return;
    }
    if (spRestartWaitCheck(person)) return;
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
            const int64_t goal2 = mtDistSqInt(p->pos[0], p->pos[2], kGoalX * mtSideBitSign(p), 0.0f);
            const uint8_t r = p->passTarget;
            const bool toSpot = goal2 < int64_t(8192) * 8192 || r == 0 || r == 255;
            const float tx = toSpot ? kPenaltySpotX * mtSideBitSign(p) : mtPersonAt(r)->pos[0];
            const float tz = toSpot ? 0.0f : mtPersonAt(r)->pos[2];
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
    mtSetCameraCue(2);  // the restart shot hands over to the play camera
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
    KickPending = 0;
    KickModeReady = 1;
    if (spKickModeActive() && SetPiecePartner != 255) {
        startPartnerFeint(p, partnerOf());
        return;
    }
    p->actionStep = 2;
}

// Step 2's bank entries once the kick mode is ready, by style 0..8.
constexpr int kNoEntry = -1;
constexpr int kShotEntry[9] = {kNoEntry, 7, kNoEntry, 23, 6, 17, 8, 19, 22};  // none: 7 curled, else 20
constexpr int kAimedEntry[9] = {kNoEntry, kNoEntry, kNoEntry, 23, 6, kNoEntry, kNoEntry, 19, 22};
constexpr int kCurledShotEntry = 7, kPlainShotEntry = 20, kHighCurlEntry = 24;
constexpr int kCornerEntry = 2, kCornerBeyondLineEntry = 3, kGoalKickPassEntry = 28;
constexpr int kRunUpClassTurn = 11, kRunUpTurnEntry = 10;
constexpr uint16_t kRunUpStraight = 582, kRunUpHard = 583, kRunUpCurled = 262;
constexpr uint16_t kCornerStyle4Turn = 2367;  // about 13 degrees away from the foot's side

// The foot on the goal's side of the run: 0 when the goal lies a positive
// turn from the kick direction (as the partner's foot by the ball's side).
uint8_t goalSideFoot(const PersonRecord* p) {
    const uint32_t g = mtAngleTo(p->pos[0], p->pos[2], kGoalX * mtSideBitSign(p), 0.0f);
    return uint16_t(p->kickDir - g) > 0x8000u ? 0 : 1;
}

int styleRow(uint32_t style) { return style <= 8 ? int(style) : 0; }

int aimedEntryFor(uint32_t style, uint8_t sit) {
    const int e = kAimedEntry[styleRow(style)];
    if (e != kNoEntry && (style != 7 || sit == SIT_2_FREE_KICK)) return e;
    switch (sit) {
    case SIT_2_FREE_KICK: return 34;
    case SIT_4_CORNER: return 1;
    case SIT_9_GOAL_KICK: return 25;
    default: return 33;
    }
}

int shotEntryFor(const PersonRecord* p, uint32_t style) {
    // Style 3 curls high with the taker's curled run-up (bit 31 of ability word 9).
    const SquadParamRecord* sq = mtPersonSquad(p);
    const bool curledRun = sq && mtAbilityBits(sq->ability, ABIL_CURLED_RUN) != 0;
    if (style == 3 && KickCurlFlag && curledRun) return kHighCurlEntry;
    const int e = kShotEntry[styleRow(style)];
    if (e != kNoEntry) return e;
    return KickCurlFlag ? kCurledShotEntry : kPlainShotEntry;
}

// Without the ready kick mode (the partner's take-over) the taker runs up
// from where he stands: a straight, a hard or a curled run by the turn and
// the gauge, the turn spread over the run.
void runUpFromStand(PersonRecord* p, uint16_t contactStep, uint16_t turnStep) {
    if (bankClass(mtMotionIdOf(p)) == kRunUpClassTurn) {
        startEntry(p, kRunUpTurnEntry, 4);
        p->actionStep = turnStep;
        return;
    }
    const uint32_t aim = computer(p) ? p->storedAngles[1] : p->kickAimDir;
    p->kickDir = uint16_t(spread(p, aim));
    const uint16_t m = mtAngleDiffAbs(p->facing, p->kickDir) < 48 ? kRunUpStraight
                       : p->kickPower >= 64                        ? kRunUpHard
                                                                   : kRunUpCurled;
    startMotionId(p, m, 4);
    if (p->motion) p->motion->foot = goalSideFoot(p);
    const MotionHeader* h = header(m);
    const int32_t frames = m == kRunUpCurled ? (h ? 2 * int32_t(h->eventFrame) : 0) : sysMotionLength(m) - 2;
    const int32_t turn = int32_t(int16_t(uint16_t(p->kickDir - p->facing)));
    p->turnRate = int16_t(frames > 0 ? turn / frames : 0);
    p->actionStep = contactStep;
}

void stepStartRunUp(PersonRecord* p) {
    const uint32_t st = p->setPieceStyle;
    const uint8_t sit = mtSituationNow();
    mtSetCameraCue(2);
    p->waitCount = 0;
    p->stateTimer = 0;  // the gauge timer
    if (p->motion) p->motion->foot = uint8_t(abilityField(p, 0, 0) & 1u);
    if (st == 2) {
        // The dribbling style plays the ball on from a short run at it.
        spStartBankMotion21(p->index, mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
        return;
    }
    switch (kind(p)) {
    case SP_KIND_PASS: {
        p->actionStep = 32;
        if (!KickModeReady) return;  // the current motion plays on
        const bool cornerOrGoalKick = st == 0 || st == 4 ? sit == SIT_4_CORNER || (st == 0 && sit == SIT_9_GOAL_KICK) : false;
        if (!cornerOrGoalKick) {
            startEntry(p, st == 1 || st == 3 || st == 8 ? 30 : 31, 4);
            return;
        }
        if (sit == SIT_9_GOAL_KICK) {
            startEntry(p, kGoalKickPassEntry, 4);
        } else {
            startEntry(p, std::fabs(p->pos[0]) > kGoalX ? kCornerBeyondLineEntry : kCornerEntry, 4);
            if (st == 4) {
                const uint8_t foot = p->motion ? p->motion->foot : 0;
                p->facing = uint16_t(foot ? p->facing - kCornerStyle4Turn : p->facing + kCornerStyle4Turn);
            }
        }
        p->actionStep = 33;
        return;
    }
    case SP_KIND_AIMED:
    case SP_KIND_CHIP:
        if (!KickModeReady) {
            runUpFromStand(p, 17, 16);
            return;
        }
        startEntry(p, aimedEntryFor(st, sit), 4);
        p->kickDir = uint16_t(computer(p) ? p->storedAngles[1] : p->restartFacing);
        p->actionStep = 16;
        return;
    case SP_KIND_SHOT:
        if (!KickModeReady) {
            runUpFromStand(p, 8, 7);
            return;
        }
        startEntry(p, shotEntryFor(p, st), 4);
        p->kickDir = uint16_t(computer(p) ? p->restartFacing : spread(p, p->restartFacing));
        p->actionStep = 7;
        return;
    default:
        p->actionStep = 1;
        return;
    }
}

// The bank's run-ups that play their kick themselves: the contact step
// follows at once (the aimed ball's also from entries 1 and 25).
bool kicksItself(int k, bool shot) {
    switch (k) {
    case 6: case 7: case 8: case 17: case 18: case 22: case 24: return true;
    case 1: case 25: return !shot;
    default: return false;
    }
}

bool carriedByRunUp(const PersonRecord* p) {
    return bankClass(mtMotionIdOf(p)) != MOTION_NONE && p->motion && !sysMotionEnded(p->motion);
}

constexpr uint16_t kShotWide = 236, kShotHalf = 248, kShotThird = 247, kShotStyle1 = 202, kShotDriven = 238;
constexpr uint16_t kShotPlaced = 244;
constexpr int kPlacedShotEntry = 29;
constexpr uint16_t kPlacedShotOffset = 0x11C6;
constexpr int32_t kDrivenPower = 256;
constexpr int64_t kDrivenGoalDist = 10240;
constexpr uint16_t kAimedTurned = 202, kAimedWide = 10, kAimedSoft = 15;
constexpr int kCornerKickEntry = 0;
constexpr int kKickBlend = 4;
constexpr uint8_t kSoftDelivery = 5, kSoftGauge = 32;
constexpr uint32_t kGoalTurn = 0x200;  // the turning run-ups come round to the goal by this a frame

// The shot's kick by the turn d (units of 256) from the facing to the kick
// direction; the placed ones cut the run to 9/10.
uint16_t shotKickFor(PersonRecord* p) {
    const uint32_t d = mtAngleDiffAbs(p->facing, p->kickDir);
    if (d >= 58) return kShotWide;
    if (d >= 42) return kShotHalf;
    if (d >= 32) return p->setPieceStyle == 1 ? kShotStyle1 : kShotThird;
    const int64_t goal2 = mtDistSqInt(p->pos[0], p->pos[2], kGoalX * mtSideBitSign(p), 0.0f);
    if (KickPowerWord > kDrivenPower || goal2 >= kDrivenGoalDist * kDrivenGoalDist) return kShotDriven;
    p->runSpeed = p->runSpeed * 9 / 10;
    const uint16_t placed = motExtraMotionForKind(kPlacedShotEntry);
    if (p->setPieceStyle == 1 && placed != MOTION_NONE) return placed;
    const uint8_t foot = p->motion ? p->motion->foot : 0;
    p->kickDir = uint16_t(foot == 0 ? p->kickDir - kPlacedShotOffset : p->kickDir + kPlacedShotOffset);
    return kShotPlaced;
}

// The aimed ball's kick: the soft one of a human's low gauge, the corner's
// entry 0, else by the turn from the facing to the aim.
uint16_t aimedKickFor(PersonRecord* p) {
    if (!computer(p) && delivery(p) == kSoftDelivery && p->kickPower < kSoftGauge) return kAimedSoft;
    if (mtSituationNow() == SIT_4_CORNER) {
        const uint16_t id = motExtraMotionForKind(kCornerKickEntry);
        if (id != MOTION_NONE) return id;
    }
    const uint32_t d = mtAngleDiffAbs(p->facing, p->kickDir);
    return d < 16 ? kAimedKickMotion : d < 40 ? kAimedTurned : kAimedWide;
}

void toContactStep(PersonRecord* p, bool shot) {
    p->actionStep = shot ? 8 : 17;
    p->waitCount = 0;
}

// Steps 7 and 16: the run-up to a shot or an aimed ball.
void stepRunUp(PersonRecord* p, bool shot) {
    if (spSetPieceOver()) {
        spEndSetPiece();
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    spAimStep(p->index);
    const int64_t ball2 = mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]);
    if (SetPieceRunFlags[0] && ball2 <= 512 * 512) {
        SetPieceRunFlags[0] = 0;
        spStartRuns(p->index);
    }
    spRunUpMotionStep(p->index);
    const int k = bankClass(mtMotionIdOf(p));
    if (kicksItself(k, shot)) {
        toContactStep(p, shot);
        return;
    }
    if (k == 19) {
        // This run-up goes on into entry 18, which plays the kick.
        if (p->motion && sysMotionEnded(p->motion)) startEntry(p, 18, 0);
        return;
    }
    const MotionHeader* h = header(mtMotionIdOf(p));
    if ((k == 20 || k == 23) && h && mtMotionFrameOf(p) >= float(2 * h->sectionStart))
        p->facing = uint16_t(mtAngleApproach(toGoalDir(p), p->facing, kGoalTurn));
    // The aimed ball waits for the last stride (outside a corner), a corner's
    // run-up for its frame 40.
    bool wait = false;
    if (!shot && mtSituationNow() != SIT_4_CORNER) wait = ball2 > kAimedNear2;
    if (!shot && mtSituationNow() == SIT_4_CORNER) wait = carriedByRunUp(p) && mtMotionFrameOf(p) < 40.0f;
    // The kick is started once its contact would meet the ball.
    if (!wait) {
        const PersonRecord keep = *p;
        const uint16_t kick = shot ? shotKickFor(p) : aimedKickFor(p);
        if (spPlayToContact(p->index, kick, shot ? SP_CONTACT_SHOT : SP_CONTACT_AIMED, kKickBlend)) {
            const float gx = mtBall->pos[0] - BodyPoint[0], gz = mtBall->pos[2] - BodyPoint[2];
            if (mtDistSqInt(BodyPoint[0], BodyPoint[2], mtBall->pos[0], mtBall->pos[2]) <= kMeetReach2) {
                if (!shot && computer(p)) computerGauge(p);
                startMotionId(p, kick, kKickBlend);
                toContactStep(p, shot);
                return;
            }
            *p = keep;  // the kick is chosen again on the next frame
            if (!carriedByRunUp(p)) strideOn(p, gx, gz);
        } else {
            *p = keep;
            if (!carriedByRunUp(p)) strideToBall(p);
        }
    } else if (!carriedByRunUp(p)) {
        strideToBall(p);
    }
    if (++p->waitCount > kMaxRunUpFrames) missKick(p);
}

// The cross launch cuts the speed of a ball played well off the facing
// the cross began with; a set piece's cross begins at the contact, and the
// word would otherwise hold whatever the taker's last state left in it.
void holdCrossFacing(PersonRecord* p) { p->contactDist = int32_t(p->facing); }

// Steps 8 and 17: the contact. The kick motion's own step carries the taker;
// at its contact frame the foot meets the ball only within 256 of it.
void stepContact(PersonRecord* p, bool shot) {
    const uint32_t m = mtMotionIdOf(p);
    const int c = spKickContactFrame(m, shot ? SP_CONTACT_SHOT : SP_CONTACT_AIMED);
    const float f = mtMotionFrameOf(p);
    actApplyMotionMovement(p->index);
    if (f < float(c - 6)) {
        spAimStep(p->index);
        if (spSetPieceOver()) {
            spEndSetPiece();
            mtSetActionState(p, ACT_24_MOVING, 0);
            return;
        }
    }
    const bool ended = !p->motion || sysMotionEnded(p->motion);
    if (f + 0.001f < float(c) && !ended && ++p->waitCount <= kMaxRunUpFrames) return;
    mtMotionContactPoint(p, int(m), int(f), p->facing, p->motion ? p->motion->mirror : 0);
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    const int64_t near2 = mtDistSqInt(cx, cz, mtBall->pos[0], mtBall->pos[2]);
    const uint32_t dir = p->kickDir;
    if (shot) {
        if (near2 < kContact2 && taiTryBallContact(p->index, 1)) {
            spPowerByCommand(p->index);
            p->kickAlter = 0;  // the placed shot of the set piece
            p->waitCount = 0;
            actShotLaunch(p->index, KickPowerWord, dir, 0);
            finishKick(p);
            return;
        }
        missKick(p);
        return;
    }
    const uint32_t toBall = mtAngleTo(cx, cz, mtBall->pos[0], mtBall->pos[2]);
    const bool meets = near2 < kContact2 && (mtAngleDiffAbs(p->facing, toBall) <= kAimedMeetTurn || near2 <= kCloseContact2);
    if (!meets) {
        missKick(p);
        return;
    }
    const bool humanPartner = spKickModeActive() && SetPiecePartner != 255 && !computer(mtPersonAt(SetPiecePartner % MT_PERSONS));
    if (computer(p) && !humanPartner) {
        const bool deep = mtSideBitSign(p) * mtBall->pos[0] > 4096.0f;
        if (kind(p) == SP_KIND_CHIP || deep) {
            // The launch and its hand-over read the receiver from the target byte.
            p->passTarget = p->targetPerson = actChooseCrossTarget(p->index);
            holdCrossFacing(p);
            actCrossLaunch(p->index);
        } else {
            computerGauge(p);
            delivery(p) = 0;
            launchPass(p, dir, p->kickDist > 0 ? p->kickDist : 4096);
        }
        finishKick(p);
        return;
    }
    // A human's aimed ball goes where he aimed it, curled as he asked.
    delivery(p) = (p->heldWord & 0x10u) ? 6 : (p->heldWord & 0x40u) ? 7 : kSoftDelivery;
    spSetShotCurl(p->index, dir);
    p->targetPerson = 0;
    p->stateWordD = int32_t(p->targetX);
    p->stateWordE = int32_t(p->targetZ);
    holdCrossFacing(p);
    actCrossLaunch(p->index);
    ballNoteToucher(mtSituationNow() == SIT_4_CORNER ? 3 : 4);
    finishKick(p);
}

constexpr uint8_t kPassKindFeet = 0, kPassKindThrough = 1, kPassKindIntoSpace = 8;
constexpr uint8_t kLongDelivery = 1;

bool inKickState(const PersonRecord* p) { return p->actionState == ACT_5_KICK || p->actionState == ACT_6_KICK_OTHER_KIND; }

// The set-piece pass through the kick states: the kick preparation gets the
// receiver (none: the point along the saved aim that the receiver choice
// left in the kick's direction and distance), the delivery as the pass kind
// and the taker's gauge as it stands, and plans the motion that meets the
// ball. True when the taker is in a kick state, which launches the kick.
bool handPassToKickStates(PersonRecord* p) {
    const uint8_t r = p->passTarget;
    const bool mate = hasMate(p, r);
    p->targetPerson = mate ? uint8_t(r % MT_PERSONS) : 0;
    p->passKind = !mate ? kPassKindIntoSpace : delivery(p) == kLongDelivery ? kPassKindThrough : kPassKindFeet;
    // Struck from a stand: not a pressed or hurried kick, and the run speed
    // the launch reads is his own, not a former state's.
    p->waitCount = 0;
    p->passFlags = 0;
    p->kickRunSpeed = std::min(p->runSpeed, p->speedCap);
    actPlanKick(p->index);
    if (!inKickState(p)) return false;
    SetPiecePassTaker = p->index;
    return true;
}

// Step 32: the pass, once the taker can reach the ball.
void stepPass(PersonRecord* p) {
    if (spSetPieceOver()) {
        spEndSetPiece();
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    spRunUpMotionStep(p->index);
    taiApplyPadCommand(p->index);
    if (!carriedByRunUp(p)) strideToBall(p);
    if (!taiCanReachBallWithin(p->index, 2)) {
        if (++p->waitCount > kMaxRunUpFrames) missKick(p);
        return;
    }
    const uint16_t savedAim = p->kickAimDir;
    const uint16_t waited = p->waitCount;
    spChooseReceiver(p->index);
    if (handPassToKickStates(p)) return;
    // No kick motion meets the ball from where he stands yet: his saved aim
    // as it was (the receiver choice turned it) and his kind again, and the
    // step tries on the next frame.
    p->kickAimDir = savedAim;
    kind(p) = SP_KIND_PASS;
    p->waitCount = waited;
    if (++p->waitCount > kMaxRunUpFrames) missKick(p);
}

// Step 33: the short goal kick, played at the motion's event to the chosen
// receiver (or the pass point). A motion that ends without its event still
// plays the ball, or the restart would wait for a kick that never comes.
void stepShortGoalKick(PersonRecord* p) {
    MotionCtrl* m = p->motion;
    const bool event = m && sysMotionAtEventFrame(m);
    if (!event && m && !sysMotionEnded(m)) return;
    spChooseReceiver(p->index);
    launchPass(p, p->kickAimDir, p->kickDist > 0 ? p->kickDist : 4096);
    finishKick(p);
}

}  // namespace

void spHandedPassStruck(int person) {
    if (SetPiecePassTaker == 0 || SetPiecePassTaker != person) return;
    SetPiecePassTaker = 0;
    if (mtSituationNow() == SIT_1_OPEN_PLAY) return;  // play already resumed another way
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = uint8_t(person);
    KickPending = 0;
    spEndSetPiece();
}

void spHandedPassWatch() {
    if (SetPiecePassTaker == 0 || mtSituationNow() == SIT_1_OPEN_PLAY) return;
    const PersonRecord* p = mtPersonAt(SetPiecePassTaker);
    if (inKickState(p) && !spSetPieceOver()) return;
    spEndSetPiece();
}

void spTakerGoneWatch() {
    // Ended already this frame (a handed pass whose kick never came included).
    if (mtSituationNow() != SIT_2_FREE_KICK || SetPieceKicker == MT_PERSON_NONE) return;
    const PersonRecord* t = mtPersonAt(SetPieceKicker % MT_PERSONS);
    if (t->actionState == ACT_48_SET_PIECE_TAKER || inKickState(t)) return;
    spEndSetPiece();
}

int spRestartWaitCheck(int person) {
    return computer(mtPersonAt(person)) && mtScoreUpdateByte != 0 ? 1 : 0;
}

void spTakerKickOffSetup(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    SetPiecePassTaker = 0;
    delivery(p) = 0;
    kind(p) = SP_KIND_NONE;
    p->setPieceStyle = uint32_t(spKickModeOfKicker(taker));
    p->stateTimer = 255;
    p->waitCount = 0;
    p->heldWord = 0;
    AimedShotSide = 0;
    KickCurlFlag = 0;
    mtSetActionState(p, ACT_48_SET_PIECE_TAKER, 1);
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
    PersonRecord* p = mtPersonAt(person);
    switch (p->actionStep) {
    case 0:
    case 57:
        // Players who only stand for the kick go back to play once it is taken.
        if (p->motion) sysMotionKeepInLoop(p->motion);
        if (mtSituationNow() != SIT_2_FREE_KICK && mtSituationNow() != SIT_4_CORNER) mtSetActionState(p, ACT_1_RUN, 0);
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
        if (mtSituationNow() != SIT_2_FREE_KICK) mtSetActionState(p, ACT_1_RUN, 0);
        return;
    case 6: stepDummyDribble(p); break;
    case 59:
        if (p->motion) sysMotionKeepInLoop(p->motion);
        break;
    case 61: stepPartnerDummy(p); return;
    case 62: stepPartnerFeint(p); return;
    case 56: stepPartnerStandAside(p); return;
    case 60:
        if (LastToucherHistory[0] != p->index) mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    case 63: stepTakerRunOn(p); break;
    case 58: stepRunOnKick(p); break;
    default:
        if (mtSituationNow() != SIT_2_FREE_KICK) mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    rereadDecision(p);
}
