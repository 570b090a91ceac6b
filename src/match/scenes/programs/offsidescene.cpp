/*
 * Runs the two flag scenes as step machines on level 2 of the sequence state. Both borrow person
 * 0: his look is changed while he is hidden, he is placed on the touch line with the flag shown,
 * and afterwards the same two-stage change turns him back into the referee. Each change starts
 * texture work that has to be over before he is shown again, so the steps wait on the file queues
 * in between. At the end the persons are released to the match's states and control passes to the
 * replay.
 */
#include "match/scenes/programs/offsidescene.h"
#include "match/core/actionstates.h"

#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/dressing.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/lookpass.h"
#include "match/core/officials.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/offsideplayers.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/settle.h"
#include "match/teamai/teamai.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/resslot.h"

OffsideSceneWorkRecord OffsideSceneWork;

namespace {

constexpr int kMotionSlot = 5, kSceneSlot = 5;
constexpr int kMotionFile = 142;    // the assistant's and the players' scene motions
constexpr uint32_t kSceneFile = 154;
constexpr uint8_t kAssistantStep = 16;
constexpr uint8_t kSignalStep = 12;
constexpr int kFlagNode = 5;  // the hand-held flag of the assistant's model

// 16 at 60 frames a second and 32 at 30, so the fade takes about the same time at either rate. At
// 50 it gives 19.
uint8_t fade960() { return uint8_t(960 / scrFramesPerSecond()); }
// The division comes first and drops its remainder, so 50 frames a second gives 16 here, not 19.
uint8_t fade16() { return uint8_t(60 / scrFramesPerSecond() * 16); }
int focus() { return scrScenePersonIndex(SetPieceKicker); }
PersonRecord& assistant() { return mtPersons[0]; }
EngineObject* assistantObject() { return assistant().motion ? assistant().motion->object : nullptr; }

// The motion's active flag and the object's visibility change together, so a hidden person is not
// left animating.
void showPerson(PersonRecord& p, int on) {
    if (!p.motion) return;
    p.motion->active = uint8_t(on);
    if (p.motion->object) objSetVisible(p.motion->object, on);
}

void loadMotions() {
    resSetFileId(kMotionSlot, sysMotionBankFileId(kMotionFile));
    resLoad(kMotionSlot);
}

void loadSceneFile() {
    if (FileId id = scrSceneFile(kSceneFile)) scrSlotLoad(id, kSceneSlot);
}

// Every person whose player can play stands again in the match's states.
void releasePersons() {
    for (int i = 0; i < SCENE_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        // Person 0 has no squad record looked up and is therefore always released, while players
        // marked unavailable keep their state.
        const SquadParamRecord* sq = i ? mtPersonSquad(&p) : nullptr;
        if (sq && sq->unavailable) continue;
        if (p.motion) {
            sysMotionStart(p.motion, 0, 0);
            p.motion->modelFlag = 0;
        }
        p.actionStep = 0;
        // Person 0 goes back to a state of his own, 224; the players go to 0.
        p.actionState = i == 0 ? 224 : 0;
        p.runSpeed = 0;
    }
}

// Gives back the scene file's slot and stores where the replay is to return before the situation
// changes.
void toReplay() {
    camReset();
    scrSlotRelease(kSceneSlot);
    mtHudRequest00Set(0);
    mtReplayKind = 1;
    // The replay comes back to the stoppage's free kick, as when the
    // stoppage goes to its replay itself.
    mtReplayReturn[0] = SIT_12_FOUL_STOPPAGE;
    mtReplayReturn[1] = FOUL_STOP_2_CARD_CHECK;
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
}

// A held ball would stay with its owner through the scene, so he plays it ahead of him at slightly
// more than his own running speed.
void ballKickIfHeld() {
    BallRecord* b = mtBall;
    if (b->state == BALL_HELD) {
        const PersonRecord* o = scrGetContext(BallOwner)->person;
        ballKickWithCurve(o->index, o->facing, o->runSpeed + 8, 0);
        b->state = 2;
    }
}

}  // namespace

uint32_t scrFlagSceneCameraVariant() { return OffsideSceneWork.variant; }
void scrOffsideSceneReset() { OffsideSceneWork = OffsideSceneWorkRecord{}; }
void scrSetFlagSceneVariant(uint32_t v) { OffsideSceneWork.variant = v; }

// First half of the change. He is hidden before his look and textures are touched, and
// scrPlaceAssistant shows him again. The look is 1 or 2 by the half the ball is in; 0 is the
// referee's.
void scrDressAssistant() {
    PersonRecord& a = assistant();
    EngineObject* o = assistantObject();
    showPerson(a, 0);
    if (!o) return;
    taiSetOfficialLookParams(o, mtBall->pos[0] > 0.0f ? 1 : 2);
    objApplyParams(o);
    objRebindTexB(o);
    objRebindTexA(o);
}

// Second half of the change: finishes the object set up by scrDressAssistant, then places, turns
// and shows him. Returns 0 with nothing done only for situation 23 with busy queues; situation 27
// has done its waiting before the call.
int scrPlaceAssistant(int situation) {
    if (situation == SIT_23_POST_STOPPAGE_SCENE && !fileQueuesIdle()) return 0;
    PersonRecord& a = assistant();
    EngineObject* o = assistantObject();
    if (o) {
        objSetup(o);
        objCallUpdate(o);
        objTouchTextures();
    }
    showPerson(a, 1);
    if (a.motion) a.motion->mirror = 0;
    float x = 0, z = 0;
    scrAssistantPlace(&x, &z);
    a.pos[0] = x;
    a.pos[2] = z;
    if (situation == SIT_23_POST_STOPPAGE_SCENE) a.pos[1] = 0.0f;
    // The aim point has the same x and the opposite z, so he looks straight over the pitch from
    // either touch line.
    a.facing = a.moveDir = uint16_t(mtAngleTo(x, z, x, -z));  // across the pitch
    if (a.motion) {
        sysMotionStart(a.motion, MOTION_ALIAS_FIRST, 0);
        // Ends any blend, so the signal does not start out of the referee's last pose.
        sysMotionBlendDone(a.motion);
        if (o) objRequestRefresh(o);
    }
    mtPersonFxRequest();
    mtPersonSetAttention(0, 0);
    a.behaviour = BEH_55_SCENE_HELD;
    scrModelNodeShow(o, kFlagNode, 1);
    if (situation == SIT_23_POST_STOPPAGE_SCENE) {
        a.actionState = ACT_81_OFFSIDE_PLAYER;
        // Step 16 has no work in the players' program, so he stays where he is put and the scene
        // itself advances his motion.
        a.actionStep = kAssistantStep;
    } else {
        a.actionState = ACT_71_REACTION;
        a.actionStep = kSignalStep;
        a.waitCount = 1;
    }
    return 1;
}

// Mirrors scrDressAssistant with look 0. The flag node is hidden as well, or the referee would
// come back holding it.
void scrDressRefereeStart() {
    PersonRecord& a = assistant();
    EngineObject* o = assistantObject();
    scrModelNodeShow(o, kFlagNode, 0);
    showPerson(a, 0);
    if (!o) return;
    taiSetOfficialLookParams(o, 0);
    objApplyParams(o);
    objRebindTexB(o);
    objRebindTexA(o);
}

// Returns 0 without touching anything while files are busy, so callers repeat it each frame until
// it returns 1.
int scrDressRefereeFinish() {
    if (!fileQueuesIdle()) return 0;
    PersonRecord& a = assistant();
    if (EngineObject* o = assistantObject()) {
        objSetup(o);
        objCallUpdate(o);
        objTouchTextures();
    }
    showPerson(a, 1);
    if (a.motion) {
        sysMotionStart(a.motion, 0, 0);
        a.motion->modelFlag = 0;
    }
    return 1;
}

// Takes players into state 81 as they settle. One who is still busy is tried again on the next
// call, and one already in the state is left alone, since setting step 0 again would restart his
// part.
void scrFlagScenePlayers() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        if (!p.motion || !p.motion->object || p.actionState == ACT_81_OFFSIDE_PLAYER || !taiIsPersonSettled(i)) continue;
        aiSetBehaviour(i, BEH_55_SCENE_HELD);
        p.actionState = ACT_81_OFFSIDE_PLAYER;
        p.actionStep = 0;
    }
    taiStepAllPersons();
    ballUpdateInPlay();
}

// Follows the scorer only. The scene ends at once when he heads home, by a draw late in his
// celebration, or after seven seconds spent in other steps.
int scrFlagSceneEndTest() {
    const PersonRecord& k = mtPersons[focus()];
    if (k.actionState == ACT_81_OFFSIDE_PLAYER) {
        // At 60 frames a second the chance is 1 in 180 per call. This branch returns before the
        // counter, so celebrating does not use up the seven seconds.
        if (k.actionStep == 3) {
            // The draw is made only once his closing motion is past half way.
            return k.motion && sysMotionGetPos(k.motion) > 5000 && mtRandom(int32_t(scrFramesPerSecond() * 3)) == 0;
        }
        if (k.actionStep >= 13 && k.actionStep <= 15) return 1;
    }
    // Stops at 65535 instead of wrapping to 0. At 60 frames a second the limit below is 420.
    if (OffsideSceneWork.endCounter < 0xffff) OffsideSceneWork.endCounter++;
    return OffsideSceneWork.endCounter >= scrFramesPerSecond() * 7;
}

namespace {

void scrFlagSceneStart() {
    OffsideSceneWork.variant = 0;
    OffsideSceneWork.endCounter = 0;
    MatchSceneBusy = 0;
    const int f = focus();
    scrSetSkipPads(uint32_t(f));
    scrClearSceneWork();
    const PersonRecord& k = mtPersons[f];
    for (int i = 0; i < SCENE_PERSONS; i++) {
        mtPersons[i].touchMode = 3;
        // Marks the scorer 1 and his team-mates 2; person 0 is left out of the test because he
        // belongs to neither team.
        if (i >= 1 && mtPersons[i].side == k.side) SceneActors[i].work111 = i == f ? 1 : 2;
    }
    // Opposite signs, or a zero, give variant 4: (3000, -2000) does, while (3000, 2000) draws 0 or
    // 1. It must be settled before the next step puts players into state 81, as their parts depend
    // on it.
    OffsideSceneWork.variant = k.pos[0] * k.pos[2] <= 0.0f ? 4 : uint32_t(mtRandom(2));
    taiStepAllPersons();
    ballUpdateInPlay();
    scrShotClear();
    loadSceneFile();
    loadMotions();
    mtHudRequest19Set(0);
    mtHudRequest00Set(0);
    mtRequestCameraMode(19);
    OffsideSceneWork.frames = 0;
    mtSetSeqState(SEQ_2_STEP, FLAG_1_REACT);
}

}  // namespace

// The steps of situation 23. The players' part keeps running behind the loading, so the picture
// does not freeze while the assistant is made ready.
void scrFlagScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case FLAG_0_START: scrFlagSceneStart(); break;
    case FLAG_1_REACT: {
        scrFlagScenePlayers();
        const bool skip = scrSkipPressed() != 0;
        if (!scrCamMode19Done() && !skip) break;
        // The change starts this early so that its files can load while the players are still
        // being shown.
        scrDressAssistant();
        if (skip) {
            mtSetSeqState(SEQ_2_STEP, FLAG_3_FADE_OUT);
        } else {
            mtRequestCameraMode(21);
            mtSetSeqState(SEQ_2_STEP, FLAG_2_PLAYERS);
        }
        break;
    }
    case FLAG_2_PLAYERS:
        scrFlagScenePlayers();
        // With the files already in, the scene cuts straight to the assistant; otherwise a fade
        // covers the rest of the loading.
        if (scrFlagSceneEndTest() || scrSkipPressed()) mtSetSeqState(SEQ_2_STEP, fileQueuesIdle() ? FLAG_5_PLACE : FLAG_3_FADE_OUT);
        break;
    case FLAG_3_FADE_OUT:
        sysFade(1, fade960());
        mtSetSeqState(SEQ_2_STEP, FLAG_4_WAIT_FILES);
        break;
    case FLAG_4_WAIT_FILES:
        // Both must hold, a finished fade and idle queues. Until then the players go on moving
        // under the fade.
        if (!sysFade(1, fade960()) || !fileQueuesIdle()) {
            scrFlagScenePlayers();
            break;
        }
        sysFade(0, fade960());
        mtRequestCameraMode(21);
        mtSetSeqState(SEQ_2_STEP, FLAG_5_PLACE);
        [[fallthrough]];
    case FLAG_5_PLACE:
        // If the queues have become busy again, the signal is left out and the scene goes straight
        // to its closing fade.
        if (!scrPlaceAssistant(SIT_23_POST_STOPPAGE_SCENE)) {
            mtSetSeqState(SEQ_2_STEP, FLAG_7_FADE_OUT);
            break;
        }
        mtSetSeqState(SEQ_2_STEP, FLAG_6_SIGNAL);
        [[fallthrough]];
    case FLAG_6_SIGNAL: {
        scrFlagScenePlayers();
        PersonRecord& a = assistant();
        // Person 0 is not moved on by the players' program at his step, so his signal motion is
        // advanced here.
        scrMotionAdvance(scrGetContext(0));
        const bool skip = scrSkipPressed() != 0;
        if (skip) MatchSkipByte = 1;
        // A signal motion shorter than 140 frames (or one whose file never
        // came) would never pass it: its last frame ends the wait too.
        const bool played = !a.motion || a.motion->frame > 140.0f ||
                            a.motion->frame + 1.0f >= float(sysMotionLength(a.motion->motionId));
        if (skip || played) mtSetSeqState(SEQ_2_STEP, FLAG_7_FADE_OUT);
        break;
    }
    case FLAG_7_FADE_OUT:
        sysFade(1, fade960());
        mtSetSeqState(SEQ_2_STEP, FLAG_8_DRESS);
        break;
    case FLAG_8_DRESS:
        // The change back to the referee waits for the full fade, so that it is not seen.
        if (!sysFade(1, fade960())) break;
        scrDressRefereeStart();
        mtSetSeqState(SEQ_2_STEP, FLAG_9_REPLAY);
        break;
    case FLAG_9_REPLAY:
        if (!scrDressRefereeFinish()) break;
        releasePersons();
        mtRequestCameraMode(0);
        toReplay();
        break;
    default: break;
    }
}

// The steps of situation 27. Here the loading is done behind a fade and the players only carry on
// with their normal steps.
void scrSignalScene() {
    OffsideSceneWorkRecord& w = OffsideSceneWork;
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case SIGNAL_0_START:
        MatchBallHidden = 0;
        w.signalSub = 0;
        w.dressSub = 0;
        w.frames = 0;
        scrSetSkipPads(uint32_t(focus()));
        taiStepAllPersons();
        ballUpdateInPlay();
        mtHudRequest00Set(0);
        mtHudRequest19Set(0);
        sysFade(1, fade16());
        mtSetSeqState(SEQ_2_STEP, SIGNAL_1_LOAD);
        break;
    case SIGNAL_1_LOAD:
        // signalSub runs 0, 1, 3, 4: fade out and start the change, wait for the queues, ask for
        // the scene file, wait until its slot is no longer queued.
        switch (w.signalSub) {
        case 0:
            if (!sysFade(1, fade16())) {
                mtPersonSetAttention(0, 0);
                taiStepAllPersons();
                ballUpdateInPlay();
                break;
            }
            loadMotions();
            scrDressAssistant();
            w.signalSub = 1;
            break;
        case 1:
            if (fileQueuesIdle()) w.signalSub = 3;
            break;
        case 3:
            loadSceneFile();
            w.signalSub = 4;
            break;
        default:
            if (resIsNotQueued(kSceneSlot)) mtSetSeqState(SEQ_2_STEP, SIGNAL_2_PLACE);
            break;
        }
        break;
    case SIGNAL_2_PLACE:
        scrPlaceAssistant(SIT_27_RANDOM_POST_STOPPAGE);
        sysFade(0, fade16());
        mtRequestCameraMode(30);
        mtSetSeqState(SEQ_2_STEP, SIGNAL_3_SHOW);
        break;
    case SIGNAL_3_SHOW:
        taiStepAllPersons();
        ballKickIfHeld();
        ballUpdateInPlay();
        w.frames++;
        // Two seconds of signal, 120 frames at 60 a second, unless it is skipped.
        if (w.frames >= 2 * scrFramesPerSecond() || scrSkipPressed()) {
            w.signalSub = 0;
            mtSetSeqState(SEQ_2_STEP, SIGNAL_4_END);
        }
        break;
    case SIGNAL_4_END:
        taiStepAllPersons();
        ballKickIfHeld();
        ballUpdateInPlay();
        if (!sysFade(1, fade16())) break;
        // The start runs once and dressSub then remembers it; later calls only ask whether the
        // change has finished. Starting again each frame would keep the textures from ever being
        // ready.
        if (w.dressSub == 0) {
            scrDressRefereeStart();
            w.dressSub = 1;
            break;
        }
        if (!scrDressRefereeFinish()) break;
        w.dressSub = 0;
        releasePersons();
        toReplay();
        break;
    default: break;
    }
}
