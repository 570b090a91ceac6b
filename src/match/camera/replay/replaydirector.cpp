// The replay director, play situation 11: it picks the ring's range, sets up
// the replay camera, plays the range at the kind's speed, and at the end
// either restores the live match exactly (the ring kept, recording resumed)
// or hands over with a fresh ring.
#include "match/camera/replay/replaydirector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/highlights/hlscenes.h"
#include "match/camera/director.h"
#include "match/camera/playercam.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaypose.h"
#include "match/camera/replay/replayshots.h"
#include "match/camera/replay/shotcam.h"
#include "match/camera/replay/userreplay.h"
#include "match/camera/replaycam.h"
#include "match/control/padcontrol.h"
#include "match/control/abilities.h"
#include "match/teamai/absence.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/offside.h"
#include "match/camera/offsidecam.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/replaydata.h"
#include "match/core/reads.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "match/core/squad.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/core/replayfollowup.h"
#include "match/scenes/replayfollowup.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "render/renderer.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/motion.h"
#include "runtime/view.h"

uint8_t& rpKind = mtReplayKind;
uint8_t rpFocus = 255;
uint8_t rpViewerPad;
uint8_t rpRunning;
uint32_t rpEnding;
uint32_t rpNextKind;
uint8_t rpPauseState;
uint8_t rpUserPlay;
uint8_t rpPausePad;
RpSavedPlay rpSavedPlay;
uint8_t rpFrozenPass;
uint16_t rpFreezeCount;
uint8_t rpSceneSlot;

namespace {

enum : uint8_t { STEP_0_START = 0, STEP_1_REDRESS = 1, STEP_2_BANK = 2, STEP_3_PLAY = 3, STEP_4_IDLE = 4, STEP_5_END = 5 };
constexpr uint8_t kCameraReplay = 12;
constexpr uint8_t kCameraPlay = 3;
constexpr int16_t kStartPullBack = 5376;
constexpr uint32_t kMaskSkipA = 0x4000, kMaskSkipB = 8;

struct Saved {
    uint16_t writeIndex;
    uint8_t followState;
    float eye[3], target[3], screenDist;
};
Saved gSaved;
bool gHaveRange;  // the replay found recorded frames to play

uint16_t before(uint16_t f) { return f == 0 ? RP_RING_FRAMES - 1 : uint16_t(f - 1); }
uint16_t after(uint16_t f) { return f == RP_RING_FRAMES - 1 ? 0 : uint16_t(f + 1); }
bool empty(uint16_t f) { return rpRing.frames[f].ballX == RP_EMPTY_X; }
// Ring arithmetic stays in 0..299 for negative differences too.
uint16_t mod300(int v) {
    const int m = v % RP_RING_FRAMES;
    return uint16_t(m < 0 ? m + RP_RING_FRAMES : m);
}
int onlineSpeed(int speed) { return netIsActive() ? (speed + 8) / 2 : speed; }
bool atNewest() { return rpCursor.frame == rpCursor.newest; }

void setStep(uint8_t s) { mtSetSeqState(SEQ_2_STEP, s); }

// The kinds this director plays itself; the others still end at once. A
// replay asked for with an incident to go back to is the incident's.
bool playedHere(uint8_t kind) {
    if (kind == RP_KIND_7_INSTANT || kind == RP_KIND_1_OFFSIDE || kind == RP_KIND_2_SHOT || kind == RP_KIND_3_NEAR_MISS ||
        kind == RP_KIND_4_SET_PIECE || kind == RP_KIND_6_RESTORED)
        return true;
    return kind == RP_KIND_0_GOAL && mtReplayReturn[0] == 0 && mtGameModeWord != 10;
}
bool sceneKind(uint8_t kind) { return kind == RP_KIND_10_SCENE || kind == RP_KIND_11_SCENE; }
bool goalChain(uint8_t kind) {
    return kind == RP_KIND_5_GOAL_BROADCAST || kind == RP_KIND_8_GOAL_RANDOM || kind == RP_KIND_9_GOAL_USER;
}
bool userKind(uint8_t kind) {
    return kind == RP_KIND_0_GOAL || kind == RP_KIND_7_INSTANT || kind == RP_KIND_9_GOAL_USER || kind == RP_KIND_12_SHELL;
}

// The importance a goal is offered to the highlights with.
constexpr int kGoalImportance = 90;
constexpr int kSceneGoal = 0;
constexpr float kBallOnGround = -28.0f;

// What the playback writes onto the live persons and ball to draw them,
// taken when a replay begins and put back exactly when play goes on: the
// ring holds truncated positions and part of each controller only.
struct LivePerson {
    uint8_t index;
    float pos[3];
    uint16_t facing;
    MotionCtrl ctrl;
};
struct LiveState {
    LivePerson persons[MT_PERSONS];
    float ballPos[3], ballPrev[3], ballQuat[4];
    uint16_t ballTouch;
};
LiveState gLive;

void takeLive() {
    for (int i = 0; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        LivePerson& l = gLive.persons[i];
        l.index = p.index;
        std::memcpy(l.pos, p.pos, sizeof l.pos);
        l.facing = p.facing;
        if (p.motion) l.ctrl = *p.motion;
    }
    std::memcpy(gLive.ballPos, mtBall->pos, sizeof gLive.ballPos);
    std::memcpy(gLive.ballPrev, mtBall->prevPos, sizeof gLive.ballPrev);
    if (mtBall->model) std::memcpy(gLive.ballQuat, mtBall->model->quat, sizeof gLive.ballQuat);
    gLive.ballTouch = mtBall->touchKind;
}

// The fields the restore writes, put back as play left them.
void putLive() {
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        const LivePerson& l = gLive.persons[i];
        p.index = l.index;
        MotionCtrl* c = p.motion;
        if (!c || !c->active) continue;  // the playback left them alone
        std::memcpy(p.pos, l.pos, sizeof l.pos);
        p.facing = l.facing;
        c->motionId = l.ctrl.motionId;
        c->frame = l.ctrl.frame;
        c->mirror = l.ctrl.mirror;
        c->header = l.ctrl.header;
        c->blendSrcId = l.ctrl.blendSrcId;
        c->blendSrcFrame = l.ctrl.blendSrcFrame;
        c->startFlag = l.ctrl.startFlag;
        c->poseBlend = l.ctrl.poseBlend;
        c->blendWeight = l.ctrl.blendWeight;
    }
    ObjModel* m = mtBall->model;
    if (!m || !m->drawn) return;  // the ball's playback waits for its model too
    std::memcpy(mtBall->pos, gLive.ballPos, sizeof gLive.ballPos);
    std::memcpy(mtBall->prevPos, gLive.ballPrev, sizeof gLive.ballPrev);
    std::memcpy(m->quat, gLive.ballQuat, sizeof gLive.ballQuat);
    mtBall->touchKind = gLive.ballTouch;
}

// Seek to the newest frame and show it, the ball given back what the
// recorder kept of it. Play that goes on where it stood (the instant replay)
// gets back exactly what it left instead of the ring's truncated frame.
void restoreLive(bool exact) {
    rpSeekFrame(rpCursor.newest);
    if (exact) {
        putLive();
    } else {
        rpRestoreAll(&rpRing);
        for (int a = 0; a < 3; a++) mtBall->prevPos[a] = float(rpSavedPlay.ballPrev[a]);
    }
    rpShowing = 0;
}

// After a goal: the kick-off. In the halves (and in extra time of the modes
// that play it only by option, the option off) the period's set-up runs
// again; otherwise the line-up goes back where it stood when the replay began.
int endKickOff() {
    if (gHaveRange) restoreLive(true);
    if (!mtExtraTimeRuleOn()) {
        mtSetSeqState(SEQ_0_STAGE, STAGE_3_DRESS);
        // The ball back on the centre spot: left in the net it would count again.
        ballReset();
    } else {
        for (int i = 1; i <= 22; i++) {
            if (mtIsKeeperIndex(i)) continue;
            PersonRecord& p = mtPersons[i];
            const RpLineupEntry& e = rpSavedLineup.persons[i - 1];
            p.pos[0] = e.x;
            p.pos[2] = e.z;
            p.facing = p.savedFacing = e.facing;
        }
        mtBall->pos[0] = rpSavedLineup.ballX;
        mtBall->pos[1] = kBallOnGround;
        mtBall->pos[2] = rpSavedLineup.ballZ;
        mtSetDefaultView();
        CameraYaw = 16384;
        mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
        mtHudRequest00SetAll();
        mtHudRequest19Set(0);
        mtHudRequest18Set(1);
        mtHudRequest00Set(0);
    }
    sysFade(1, 255);
    objSetSceneUpdate(0);
    return 0;
}

// The incident replays hand play back where it stood: the persons and ball
// get exactly what they had, the ring's truncated frame is only for drawing.
int endHandOver(uint8_t situation, uint8_t step, bool hud) {
    if (gHaveRange) restoreLive(true);
    mtReplayReturn[0] = 0;
    mtSetSeqState(SEQ_1_SITUATION, situation);
    setStep(step);
    if (hud) mtHudRequest18Set(1);
    return 0;
}
// The set-piece replay goes on with the restart its scene asked for (a free
// kick when it named none).
int endSetPiece() {
    const uint8_t situation = mtReplayReturn[0] ? mtReplayReturn[0] : uint8_t(SIT_2_FREE_KICK);
    const uint8_t step = mtReplayReturn[0] ? mtReplayReturn[1] : 0;
    return endHandOver(situation, step, false);
}

// A stored scene's replay ends in the follow-ups of the scene that asked for
// it; play's own persons and ball are given back exactly first (the scene
// took the ring and the ball's place).
int endScene() {
    if (gHaveRange) restoreLive(true);
    std::memcpy(mtBall->pos, gLive.ballPos, sizeof gLive.ballPos);
    objRequestRefreshAll();
    if (rpKind == RP_KIND_11_SCENE) {
        scnReplayFollowUpA();
        scrInjuryResume();
    } else {
        mtReplayFollowUp();
    }
    return 0;
}

// Answers 1 to keep the ring.
int endKind() {
    switch (rpKind) {
    case RP_KIND_1_OFFSIDE:
        mtLineOverlaySetMode(0, 0);
        return endHandOver(SIT_12_FOUL_STOPPAGE, 2, true);
    case RP_KIND_2_SHOT: return endHandOver(SIT_9_GOAL_KICK, 7, true);
    case RP_KIND_3_NEAR_MISS: return endHandOver(SIT_4_CORNER, 5, true);
    case RP_KIND_6_RESTORED: return endHandOver(SIT_3_THROW_IN, 6, false);
    case RP_KIND_4_SET_PIECE: return endSetPiece();
    case RP_KIND_10_SCENE:
    case RP_KIND_11_SCENE: return endScene();
    case RP_KIND_0_GOAL:
    case RP_KIND_9_GOAL_USER: return endKickOff();
    case RP_KIND_5_GOAL_BROADCAST:
        rpRunning = 1;
        rpKind = uint8_t(rpNextKind);
        setStep(STEP_0_START);
        return 1;
    case RP_KIND_8_GOAL_RANDOM:
        rpRunning = 1;
        rpKind = RP_KIND_9_GOAL_USER;
        setStep(STEP_0_START);
        return 1;
    case RP_KIND_7_INSTANT:
        mtLogicStepCount = rpSavedPlay.logicSteps;
        mtSetSeqState(SEQ_1_SITUATION, rpSavedPlay.situation);
        setStep(rpSavedPlay.step);
        restoreLive(true);
        mtRequestCameraMode(kCameraPlay);
        sysViewSetEyeV(gSaved.eye);
        sysViewSetTargetV(gSaved.target);
        sysViewSetScreenDist(gSaved.screenDist);
        mtHudRequest18Set(1);
        mtReplayRecording = 1;  // on the same ring, as before the pause
        return 1;
    default:
        return 0;
    }
}

// The kind's start routine (after the range, the seek and the camera's yaw).
void startKind() {
    switch (rpKind) {
    case RP_KIND_0_GOAL:
    case RP_KIND_12_SHELL: rpGoalStart(); break;
    case RP_KIND_8_GOAL_RANDOM: rpRandomRangeStart(); break;
    case RP_KIND_7_INSTANT:
    case RP_KIND_9_GOAL_USER: rpUserStart(); break;
    case RP_KIND_1_OFFSIDE: rpOffsideStart(); break;
    case RP_KIND_4_SET_PIECE: rpSetPieceStart(); break;
    case RP_KIND_10_SCENE:
    case RP_KIND_11_SCENE: rpSceneStart(); break;
    case RP_KIND_2_SHOT:
    case RP_KIND_3_NEAR_MISS:
    case RP_KIND_6_RESTORED: rpShotStart(); break;
    default: break;
    }
}

// The broadcast and random replays play at normal speed with their own
// shots; at the newest frame or on a skip the next one follows at once.
uint32_t advanceBroadcast() {
    rpStepPlayback(8, 0, 0);
    rpRestoreAll(&rpRing);
    rpBroadcastStep();
    if (rpCursor.frame == rpCursor.newest) {
        rpNextKind = RP_KIND_8_GOAL_RANDOM;
        setStep(STEP_5_END);
    } else if (rpSkipRequested()) {
        rpNextKind = RP_KIND_9_GOAL_USER;
        setStep(STEP_5_END);
    }
    return 1;
}
uint32_t advanceRandom() {
    if (rpCursor.frame == rpCursor.newest || rpSkipRequested()) {
        setStep(STEP_5_END);
        return 1;
    }
    rpStepPlayback(8, 0, 0);
    rpRestoreAll(&rpRing);
    rpRandomShotStep();
    return 1;
}
// Once the newest frame, a skip or the shot's end decides the end, a fade-out
// runs each frame and the end follows it.
void commonEnd(bool over) {
    if (atNewest() || rpSkipRequested() || over) rpEnding = 1;
    if (rpEnding && sysFade(1, 16)) setStep(STEP_5_END);
}
// Frames from the range's oldest: the order the replay plays them in.
int played(uint16_t f) { return mod300(int(f) - int(rpCursor.oldest)); }

// The offside replay slows towards the pass, holds on it half a second, and
// turns the line red the first time it gets there.
uint32_t advanceOffside() {
    const uint16_t pass = mod300(refOffside.passReplayFrame);
    const int hold = mtFpsOr60() / 2;
    if (!atNewest()) {
        if (rpFrozenPass && rpCursor.frame == pass && rpFreezeCount < hold) {
            rpFreezeCount++;
        } else {
            const int d = std::abs(int(rpCursor.frame) - int(pass));
            const int speed = d < 2 ? 1 : std::min(d / 2, 8);
            rpStepPlayback(onlineSpeed(speed), 0, 0);
            if (!rpFrozenPass && played(rpCursor.frame) >= played(pass)) {
                mtLineOverlaySetColour(RP_OFFSIDE_LINE_RED);
                rpFrozenPass = 1;
            }
        }
    }
    commonEnd(false);
    return 0;
}
// The set-piece replay slows for the frames around (oldest - 16); a stored
// scene's replay runs at half that pace.
int setPieceSpeed() {
    const int d = std::abs(int(rpCursor.frame) - int(mod300(rpCursor.oldest + 284)));
    return onlineSpeed(d > 15 ? 8 : 4);
}
uint32_t advanceSetPiece() {
    if (!atNewest()) rpStepPlayback(setPieceSpeed(), 0, 0);
    commonEnd(false);
    return 0;
}
// A stored scene, every second step of play, runs at half the set-piece pace.
uint32_t advanceScene() {
    if (!atNewest()) rpStepPlayback(setPieceSpeed() / 2, 0, 0);
    commonEnd(false);
    return 0;
}
uint32_t advanceCamera() {
    bool over = false;
    if (!atNewest()) {
        rpStepPlayback(onlineSpeed(rpShotCamSpeed()), 0, 0);
        rpRestoreAll(&rpRing);
        over = rpShotCamStep() != 0;
    }
    commonEnd(over);
    return 1;
}
uint32_t advanceKind() {
    switch (rpKind) {
    case RP_KIND_5_GOAL_BROADCAST: return advanceBroadcast();
    case RP_KIND_8_GOAL_RANDOM: return advanceRandom();
    case RP_KIND_1_OFFSIDE: return advanceOffside();
    case RP_KIND_4_SET_PIECE: return advanceSetPiece();
    case RP_KIND_10_SCENE:
    case RP_KIND_11_SCENE: return advanceScene();
    case RP_KIND_2_SHOT:
    case RP_KIND_3_NEAR_MISS:
    case RP_KIND_6_RESTORED: return advanceCamera();
    default: return rpUserAdvance();
    }
}

void start() {
    rpFocus = SetPieceKicker;
    rpCaptureOffer();
    rpPoseOpsReset();
    for (int i = 1; i < MT_PERSONS; i++)
        if (MotionCtrl* c = mtPersons[i].motion) objSetLodFixed(c->object, 0);
    if (rpKind != RP_KIND_7_INSTANT && rpKind != RP_KIND_9_GOAL_USER) fxResetForPlay();
    rpRunning = 1;
    rpShowing = 1;
    mtReplayRecording = 0;
    rpUserPlay = 1;
    rpPauseState = 0;
    KickMomentTimer = 9;
    KickLandingPoint[0] = RP_EMPTY_X;
    rpViewerPad = rpGetViewerPad();
    rpIdleTimer = uint8_t(mtFpsOr60() * 4);
    mtHudRequest00Set(0);
    mtHudReplayControlStart();
    mtHudReplayControlShow(0);
    mtHudReplayBar(0);
    const uint32_t variant = mtGetMatchVariant();
    if (variant == 0 || variant == 6) mtHudReplayTitle(1);
    if (!goalChain(rpKind)) {
        gSaved.writeIndex = rpCursor.frame;
        gSaved.followState = CameraFollowState;
        takeLive();
    }
    // A stored scene takes the ring; a slot holding none leaves it empty, and
    // the replay ends at once.
    if (sceneKind(rpKind)) {
        if (rpSceneSlot < HL_SLOTS && hlSlots[rpSceneSlot]) hlRestoreScene(rpSceneSlot);
        else rpResetRing();
    }
    // The range: from the oldest filled frame after the write index to the
    // newest filled one before it.
    uint16_t o = uint16_t(rpCursor.frame % RP_RING_FRAMES);
    const uint16_t w = o;
    gHaveRange = false;
    while (empty(o)) {
        o = after(o);
        if (o == w) {
            setStep(STEP_5_END);  // nothing recorded
            return;
        }
    }
    gHaveRange = true;
    uint16_t n = before(w);
    while (empty(n) && n != o) n = before(n);
    rpCursor.oldest = o;
    rpCursor.newest = n;
    if (rpKind == RP_KIND_1_OFFSIDE && rpOffsideReplayLength() <= RP_RING_FRAMES) rpOffsideRange(w);
    if (rpKind == RP_KIND_4_SET_PIECE && rpSetPieceReplayLength() <= RP_RING_FRAMES) rpSetPieceRange(w);
    rpSeekFrame(rpCursor.oldest);
    rpConvertPositions(0);
    mtRequestCameraMode(kCameraReplay);
    CameraYaw = uint16_t(sysRandom(rpKind == RP_KIND_9_GOAL_USER ? 8 : 4) * (rpKind == RP_KIND_9_GOAL_USER ? 8192 : 16384));
    CameraPullBack = kStartPullBack;
    rpRestoreAll(&rpRing);
    if (rpKind != RP_KIND_7_INSTANT) sysViewReset();
    rpEnding = 0;
    startKind();
    rpRestoreAll(&rpRing);
    objSetSceneUpdate(1);
    // Too long to be kept whole: it ends at once.
    if ((rpKind == RP_KIND_4_SET_PIECE && rpSetPieceReplayLength() > RP_RING_FRAMES) ||
        (rpKind == RP_KIND_1_OFFSIDE && rpOffsideReplayLength() > RP_RING_FRAMES)) {
        setStep(STEP_5_END);
        return;
    }
    setStep(STEP_3_PLAY);
    if (rpKind == RP_KIND_0_GOAL || rpKind == RP_KIND_5_GOAL_BROADCAST) sysFade(0, 16);
}

void play() {
    if (rpPauseState != 0) {
        rpPauseSequence();
        return;
    }
    if (userKind(rpKind)) rpUserCaption();
    mtHudReplayTitle(1);
    if (advanceKind() == 0) rpRestoreAll(&rpRing);
}

void end() {
    if (rpKind != RP_KIND_5_GOAL_BROADCAST && rpKind != RP_KIND_8_GOAL_RANDOM) CameraFollowState = gSaved.followState;
    fxResetForPlay();
    fxSetAnimating(1);
    mtHudReplayMark(0);
    mtHudReplayBar(0);
    mtHudReplayTitle(0);
    mtHudReplayControlShow(0);
    mtHudReplayControlStop();
    mtHudRequest14Set(0);
    rpRunning = 0;
    const int keep = endKind();
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (mtGameModeWord != 10 && sit != SIT_10_SCRIPTED_RESTART && sit != SIT_11_REPLAY && mtGetMatchVariant() != 4)
        mtHudRequest00Set(1);
    if (keep) {
        rpCursor.frame = gSaved.writeIndex;
        rpConvertPositions(1);
    } else {
        rpResetRing();
    }
    rpShowing = 0;
    objRequestRefreshAll();
    rpCueReplay = 0;
}

}  // namespace

void rpSetKind(uint8_t kind) { rpKind = kind; }
uint8_t rpGetPauseState() { return rpPauseState; }
void rpSetPauseState(uint8_t state) { rpPauseState = state; }

uint8_t rpGetViewerPad() {
    if (netIsActive()) return 0;
    if (rpKind == RP_KIND_7_INSTANT) return rpPausePad < 8 ? rpPausePad : 0;
    const int person = rpFocus == 255 ? 1 : rpFocus % MT_PERSONS;
    const uint8_t record = taiActiveControllerOf(person);
    const uint8_t pad = record < PAD_CONTROL_RECORDS ? PadControlRecords[record].padSlot : 255;
    return pad < 8 ? pad : 0;
}

int rpSkipRequested() {
    return padTrigAll(rpViewerPad, kMaskSkipA) || padTrigAll(rpViewerPad, kMaskSkipB) ? 1 : 0;
}

void rpSituationStep() {
    if (!playedHere(rpKind) && !rpRunning) {
        rpInterimImmediateReplay();
        return;
    }
    rpPlayKindStep();
}

void rpPlayKindStep() {
    if (mtLogicStepCount != 0) return;  // once a shown frame
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case STEP_0_START: start(); break;
    case STEP_1_REDRESS:
    case STEP_2_BANK: setStep(STEP_3_PLAY); break;
    case STEP_3_PLAY: play(); break;
    case STEP_5_END: end(); break;
    default: break;
    }
}

void rpRecordPlayState() {
    rpSavedPlay.logicSteps = mtLogicStepCount;
    rpSavedPlay.situation = mtGetSeqState(SEQ_1_SITUATION);
    rpSavedPlay.step = mtGetSeqState(SEQ_2_STEP);
    for (int a = 0; a < 3; a++) rpSavedPlay.ballPrev[a] = int16_t(int32_t(mtBall->prevPos[a]));
}

void rpDirectorReset() {
    rpKind = 0;
    rpFocus = 255;
    rpViewerPad = 0;
    rpRunning = 0;
    rpEnding = 0;
    rpNextKind = 0;
    rpPauseState = 0;
    rpUserPlay = 0;
    rpPausePad = 0;
    rpSavedPlay = RpSavedPlay{};
    rpFrozenPass = 0;
    rpFreezeCount = 0;
    gSaved = Saved{};
    gLive = LiveState{};
    gHaveRange = false;
    rpShotsReset();
    rpCueReset();
    camReplayCameraReset();
}

void rpSaveViewForUser() {
    sysViewGetEye(gSaved.eye);
    sysViewGetTarget(gSaved.target);
    gSaved.screenDist = sysViewGetScreenDist();
}

int32_t rpSetPieceReplayLength() {
    const int32_t f = mtFpsOr60();
    return f + std::max(f * 4 / 3, mtReplayData.setPieceTiming[0] + mtReplayData.setPieceTiming[1]);
}
int32_t rpOffsideReplayLength() { return mtFpsOr60() / 2 + refOffside.delay; }

namespace {
// The oldest frame walks back from the newest while the frame before it
// holds a step, and it is neither the target, the frame after the newest
// nor the write index.
void walkBackTo(uint16_t target, uint16_t writeIndex) {
    const uint16_t stop = after(rpCursor.newest);
    uint16_t o = rpCursor.newest;
    while (!empty(before(o)) && o != target && before(o) != stop && o != writeIndex) o = before(o);
    rpCursor.oldest = o;
}
}  // namespace

void rpOffsideRange(uint16_t writeIndex) {
    const int f = mtFpsOr60(), h = f / 2;
    const int pass = mod300(refOffside.passReplayFrame);
    const int a = std::clamp(int(mod300(pass - rpCursor.oldest)) - h, 0, f - h);
    const int b = std::clamp(int(mod300(rpCursor.newest - pass)) - f, 0, f / 2);
    const int len = std::min(f + b, int(refOffside.delay));
    rpCursor.newest = mod300(pass + len);
    walkBackTo(mod300(pass - h - a), writeIndex);
}

void rpSetPieceRange(uint16_t writeIndex) {
    const int f = mtFpsOr60(), l = rpSetPieceReplayLength(), lead = f * 4 / 3;
    rpCursor.newest = mod300(rpCursor.newest - l + lead + f);
    walkBackTo(mod300(rpCursor.newest - lead - f - std::min(f * 7 / 4 - f, RP_RING_FRAMES - l)), writeIndex);
}

namespace {
constexpr int kShotBaseImportance[3] = {30, 20, 10};  // last-shot kind 3, 12, any other
constexpr int kShotMaxImportance = 40, kShotLowNearGoal = 30, kShotWide = 29;
constexpr int32_t kKickSpeedPerPoint = 768;
constexpr int kSetPieceInBox = 70, kSetPieceInjury = 55, kSetPiecePlain = 10;
constexpr int kNearMissImportance = 20;
constexpr int kSceneShot = 1, kSceneNearMiss = 2, kSceneSetPiece = 6;
constexpr float kBoxHalfWidth = 5160.0f, kBoxLine = -9241.0f;

bool isPerson(int p) { return p >= 1 && p < MT_PERSONS; }
int sideOf(int p) { return mtPersons[p].team; }

int shotPerson() {
    const MtReplayData& d = mtReplayData;
    const int side = d.eventPoint[0] >= 0.0f ? 0 : 1;
    for (uint8_t t : d.touchers)
        if (isPerson(t) && sideOf(t) == side) return t;
    return d.shooter;
}
int shotImportance() {
    const MtReplayData& d = mtReplayData;
    const int base = d.lastShotKind == 3 ? kShotBaseImportance[0] : d.lastShotKind == 12 ? kShotBaseImportance[1] : kShotBaseImportance[2];
    int imp = std::min(d.shotKickSpeed / kKickSpeedPerPoint + base, kShotMaxImportance);
    const float y = d.eventPoint[1], z = std::fabs(d.eventPoint[2]);
    if (y > -880.0f && z < 1195.0f) imp = std::max(imp, kShotLowNearGoal);
    if (y < -1648.0f || z > 2987.0f) imp = std::min(imp, kShotWide);
    return imp;
}
int setPieceImportance() {
    const MtReplayData& d = mtReplayData;
    const int sign = sideOf(rpFocus == 255 ? 1 : rpFocus % MT_PERSONS) == 0 ? 1 : -1;
    if (std::fabs(d.eventPoint[2]) < kBoxHalfWidth && d.eventPoint[0] * float(sign) < kBoxLine) return kSetPieceInBox;
    const SquadParamRecord* fouled = d.fouledSquadPos == 255 ? nullptr : mtSquadRecord(d.fouledSide & 1, d.fouledSquadPos);
    const int cls = fouled ? taiGetInjuryClassFull(fouled) : 0;
    return cls == 1 || cls == 2 ? kSetPieceInjury : kSetPiecePlain;
}
}  // namespace

void rpCaptureOffer() {
    const bool armed = mtReplayData.captureArmed != 0;
    switch (rpKind) {
    case RP_KIND_0_GOAL: hlCapture(&rpRing, rpFocus, kGoalImportance, kSceneGoal); break;
    case RP_KIND_2_SHOT:
        if (armed) hlCapture(&rpRing, shotPerson(), shotImportance(), kSceneShot);
        break;
    case RP_KIND_3_NEAR_MISS:
        if (armed) hlCapture(&rpRing, 255, kNearMissImportance, kSceneNearMiss);
        break;
    case RP_KIND_4_SET_PIECE:
        if (rpSetPieceReplayLength() <= RP_RING_FRAMES) hlCapture(&rpRing, rpFocus, setPieceImportance(), kSceneSetPiece);
        break;
    default: break;
    }
}

uint8_t rpShotFocus() {
    const MtReplayData& d = mtReplayData;
    const uint8_t shooter = isPerson(d.shooter) ? d.shooter : 1;
    if (rpKind == RP_KIND_2_SHOT) return shooter;
    uint8_t last = 255;
    for (int k = 1; k <= 2; k++) {
        const uint8_t t = d.touchers[k];
        if (!isPerson(t)) continue;
        if (sideOf(t) != sideOf(shooter)) return t;
        last = t;
    }
    return isPerson(last) ? last : shooter;
}

namespace {
constexpr uint8_t kShotOffside = 6, kShotSetPiece = 7;
constexpr uint8_t kCameraShot = 32;
constexpr int kSetPieceLeadFrames = 48;  // at 60 frames a second
constexpr int kPreRollSteps = 150, kPreRollBack = 75;
}  // namespace

void rpOffsideStart() {
    mtRequestCameraMode(kCameraReplay);
    rpUserFocus = rpFocus;
    CameraFollowState = kShotOffside;
    camOffsideReset();  // the shot's first frame chooses its framing afresh
    mtLineOverlayBuild(refOffside.lineX);
    mtLineOverlaySetMode(1, 0);
    mtLineOverlaySetColour(RP_OFFSIDE_LINE_YELLOW);
    rpFrozenPass = 0;
    rpFreezeCount = 0;
    if (rpOffsideReplayLength() <= RP_RING_FRAMES) sysFade(0, 16);
}

void rpSetPieceStart() {
    rpUserFocus = rpFocus;
    mtRequestCameraMode(kCameraReplay);
    rpSeekFrame(mod300(rpCursor.frame + taiFramesToSteps(kSetPieceLeadFrames)));
    CameraFollowState = kShotSetPiece;
    if (rpFindExtraMotionFile() == 65535 && rpSetPieceReplayLength() <= RP_RING_FRAMES) sysFade(0, 16);
}

void rpSceneStart() {
    rpFocus = rpSceneSlot < HL_SLOTS ? hlDesc[rpSceneSlot].person : 255;
    rpUserFocus = rpFocus;
    mtRequestCameraMode(kCameraReplay);
    rpSeekFrame(mod300(rpCursor.frame + taiFramesToSteps(kSetPieceLeadFrames)));
    CameraFollowState = kShotSetPiece;
    if (rpFindExtraMotionFile() == 65535) sysFade(0, 16);
}

void rpShotStart() {
    rpFocus = rpShotFocus();
    mtRequestCameraMode(kCameraShot);
    rpShotCamReset();
    rpShotCamSetup(rpFirstFrameInsideGoalLines());
    rpShotCamStep();
    sysFade(0, 16);
    if (!netIsActive()) return;
    // Both peers' cursors start from the same pre-rolled place.
    bool reached = false;
    for (int k = 0; k < kPreRollSteps && !(reached = atNewest()); k++) rpStepPlayback(8, 0, 0);
    for (int k = 0; k < (reached ? kPreRollSteps : kPreRollBack); k++) rpStepPlayback(8, 1, 0);
}
