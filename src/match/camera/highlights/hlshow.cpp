// The highlight show, play situation 14: each stored scene put back into the
// replay ring and played with the highlight camera, the important ones again
// at lower speed between white flashes, in a loop until a pad skips it.
#include "match/camera/highlights/hlshow.h"

#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/highlights/hlcamera.h"
#include "match/camera/highlights/hlscenes.h"
#include "match/camera/playerlook.h"
#include "match/camera/records/clock.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/tactics/substitutions.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/highlight.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/replayview.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/setpiece/restart.h"
#include "match/teamai/padskip.h"
#include "match/teamai/teamai.h"
#include "platform/win32/present.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"

// Runs the show as a state machine: hlShowStep reads SEQ_2_STEP, acts on it, and the step
// functions set the next one. A scene passes through hlPrepareScene for its motion bank,
// startShowing for ring, speed and camera, then a fade or flash and playFrame, until sceneOver
// picks another showing, the next scene or the loop. hlSceneIndex and hlPass say what is on.
// Loading a scene overwrites the match period and end swap, which begin has saved and end puts
// back.
uint8_t hlSceneIndex;
uint8_t hlPass;
uint8_t hlSpeedCode = HL_SPEED_FIRST;
uint8_t hlRepeat;
uint8_t hlShowRunning;
uint8_t hlMarksKnown;
uint8_t hlSeamFrozen;
HlShowState hlShow;

namespace {

constexpr uint8_t kFadeSpeed = 16, kFadeCut = 255;
constexpr uint8_t kFlashFrames = 30;
constexpr uint8_t kLoadingAfter = 40;   // frames of waiting before the loading sign shows
constexpr int kBankSlot = 4;            // the resource slot of the set-piece motion bank
constexpr int kBankFirst = 1482, kBankLast = 1505;  // motions played from that bank
constexpr uint16_t kNoBank = 65535;
constexpr float kParkedX = 28672.0f;    // persons parked off the pitch stand beyond this
constexpr uint8_t kCameraOff = 31, kCameraShow = 11;
constexpr uint8_t kOutcomeShootout = 4, kOutcomeNextPeriod = 5;
constexpr int kRepeatImportance = 30;
constexpr int kPreloadPerTeam = 18;
constexpr uint8_t kFocusBall = 23;
enum : int { SND_0_STOP = 0, SND_16_SHOW = 16, SND_17_FRAME = 17, SND_18_END = 18 };

HlShowCalls& X = hlShowCalls;
void fxOn(uint8_t on) { if (X.effectsOn) X.effectsOn(on); }
void fxAnimate(uint8_t on) { if (X.effectsAnimate) X.effectsAnimate(on); }
void fxHalt() { if (X.effectsStop) X.effectsStop(); }
void fxRestart() { if (X.effectsRestart) X.effectsRestart(); }
void fxEndShots() { if (X.effectsEndShots) X.effectsEndShots(); }
void sound(int event) { if (X.sound) X.sound(event); }
bool online() { return X.online && X.online(); }

void setStep(uint8_t s) { mtSetSeqState(SEQ_2_STEP, s); }
bool slotFilled(int i) { return i >= 0 && i < HL_SLOTS && hlSlots[i] != nullptr; }
// sceneOver can leave hlSceneIndex at HL_SLOTS, hence the fallback to slot 0.
const HighlightDesc& scene() { return hlDesc[hlSceneIndex < HL_SLOTS ? hlSceneIndex : 0]; }
const HighlightMarks& marks() { return hlMarks[hlSceneIndex < HL_SLOTS ? hlSceneIndex : 0]; }

void showModels(int on) {
    for (PersonRecord& p : mtPersons)
        if (p.motion && p.motion->object) objSetVisible(p.motion->object, on);
}
// The 3D scene off between scenes (neither stepped nor drawn), the effects with it.
void sceneStill() {
    objSetSceneActive(0);
    fxOn(0);
    fxHalt();
}
void setLoading(uint8_t on) {
    hlShow.loading = on;
    mtSetLoadingIndicator(on);
}
void flash(uint8_t n) {
    // Stays near white, then drops faster: n 15 gives 0.75, n 30 gives 0.
    const float k = float(n) / kFlashFrames;
    pcSetFlashLevel(1.0f - k * k);
}

// The bank of the scene's first frame that plays a set-piece motion.
uint16_t findBankIndex(int slot) {
    if (!slotFilled(slot)) return kNoBank;
    for (const HighlightFrame& f : hlSlots[slot]->frames)
        for (const HighlightPersonEntry& e : f.persons) {
            // The same eleven id bits that hlRestoreScene unpacks. The first match decides the
            // bank for the whole scene.
            const int id = int((e.motion >> 5) & 0x7ffu);
            if (id >= kBankFirst && id <= kBankLast) return f.bankIndex;
        }
    return kNoBank;
}

void applyFrame() { rpRestoreAll(&rpRing); }

void hideParkedPersons() {
    // Must follow showModels(1), which turns parked persons on as well.
    for (PersonRecord& p : mtPersons)
        if (p.motion && p.motion->object) objSetVisible(p.motion->object, p.pos[0] >= kParkedX ? 0 : 1);
}

void begin() {
    if (!hlCam.fileId) hlCamSetFileId(HLCAM_FILE);
    hlShowRunning = 1;
    hlShow.highlightsDone = 0;
    // The step stays the same until the fade is done, so the lines above run again on each call
    // and must bear repeating.
    if (!sysFade(1, kFadeSpeed)) return;
    if (online() && X.onlineStart) X.onlineStart();
    // Saved before the early exit, because that path also reaches end, which writes both values
    // back.
    hlShow.savedPeriod = mtPeriod;
    hlShow.savedParity = mtEndSwap;
    const uint8_t outcome = PeriodEndOutcome;
    // Scenes are read from slot 0 up to the first empty one, so an empty slot 0 means there is
    // nothing to play.
    if (!slotFilled(0) || outcome == kOutcomeShootout || (outcome == kOutcomeNextPeriod && mtPeriod == 2)) {
        setStep(HL_STEP_11_FINISH);
        return;
    }
    ballSetActive(0);
    for (PersonRecord& p : mtPersons) {
        if (!p.motion) continue;
        sysMotionStart(p.motion, 0, 0);
        objSetLodFixed(p.motion->object, 0);
        if (p.motion->object) objSetVisible(p.motion->object, 0);
    }
    sceneStill();
    // The full-time board's fireworks, paper and streamers belong to the
    // stadium shots and end with them: the show's restarts of the effects
    // leave them on, and a goal of the first half would replay under them.
    fxEndShots();
    hlSceneIndex = 0;
    mtReplayViewSetActive(1);
    mtGoalNetSetRestFlag();
    mtReplayRecording = 0;
    mtSetPeriod(0);
    mtPersonFxRequest();
    hlMarksKnown = 0;
    mtRequestCameraMode(kCameraOff);
    hlCamReset();
    hlCamRequestFile();
    mtReplayViewReset();
    setStep(HL_STEP_1_WAIT_FILES);
}

void waitFiles() {
    if (!fileQueuesIdle()) return;
    mtRequestCameraMode(kCameraShow);
    fxRestart();
    mtReplayViewSetHighlight(1);
    hlPrepareScene();
}

int waitBank() {
    // hlPrepareScene zeroes this counter and waitRedress goes on with it, so the two waits add up:
    // 25 calls here and 15 there bring the loading sign on at the next call.
    if (hlShow.wait < kLoadingAfter) hlShow.wait++;
    else setLoading(1);
    if (!taiIsSetPieceBankLoaded()) return 0;
    setStep(HL_STEP_4_FIRST_SHOWING);
    return 1;
}

void startShowing() {
    ballSetActive(1);
    showModels(1);
    hlRepeat = 0;
    const HighlightDesc& d = scene();
    // Only the first showing loads the scene. Later ones seek within the ring, which still holds
    // it.
    if (hlPass == 0) {
        hlLoadScene(hlSceneIndex);
        rpSeekFrame(rpCursor.oldest);
        applyFrame();
        hlSpeedCode = HL_SPEED_FIRST;
        // Comes after the scene is applied, since hlNearestPersonToBall reads the live persons and
        // ball. The marks stay per slot, so later cycles reuse them.
        if (!hlMarksKnown) hlComputeMarks(hlSceneIndex);
        // Priority 30 with secondStart at 300 still gives one showing, as there is no frame to
        // start from.
        hlRepeat = d.priority >= kRepeatImportance && marks().secondStart < HL_NO_FRAME;
    } else if (hlPass == 1) {
        rpSeekFrame(marks().secondStart);
        applyFrame();
        hlSpeedCode = HL_SPEED_SECOND;
        // Decides on a third showing. The third itself leaves hlRepeat at 0, so no scene gets a
        // fourth.
        hlRepeat = d.kind == 0 && d.sceneClass != 2 && d.person < MT_PERSONS;
    } else {
        rpSeekFrame(rpCursor.oldest);
        applyFrame();
        hlSpeedCode = HL_SPEED_THIRD;
    }
    hideParkedPersons();
    const bool ballFocus = d.kind != 0 || d.sceneClass == 2 || d.person > MT_PERSONS;
    mtReplayViewSetFocus(ballFocus ? kFocusBall : d.person);
    mtReplayViewSetMinute(d.minute, 0);
    hlCamChoose(marks());
    hlCamStep();
    hlShow.preloaded = 0;
    hlShow.flash = 0;
    // Only the first showing asked for new player looks through hlLoadScene, so repeats skip the
    // wait.
    setStep(hlPass != 0 ? HL_STEP_7_FADE_IN : HL_STEP_6_WAIT_REDRESS);
}

int waitRedress() {
    if (hlShow.wait < kLoadingAfter) hlShow.wait++;
    else setLoading(1);
    if (taiRedressStep()) return 0;
    setLoading(0);
    // The scene is drawn again: the re-dressing had switched it off.
    objSetSceneActive(1);
    fxOn(1);
    fxAnimate(1);
    sound(SND_16_SHOW);
    hlShow.preloaded = 0;
    setStep(HL_STEP_7_FADE_IN);
    return 1;
}

void preloadNext() {
    if (hlShow.preloaded) return;
    hlShow.preloaded = 1;
    // After the last filled slot the order goes back to the start: with slots 0-3 filled, scene 3
    // asks for the players of slot 0.
    int next = hlSceneIndex + 1;
    if (next >= HL_SLOTS || !slotFilled(next)) next = 0;
    hlPreloadScenePlayers(next);
}

int fadeInStep() {
    int done;
    // The first showing comes up through the normal fade, repeats through 30 calls of falling
    // white. startShowing has reset the flash counter to 0.
    if (hlPass == 0) {
        done = sysFade(0, kFadeSpeed);
    } else {
        hlShow.flash++;
        flash(hlShow.flash);
        done = hlShow.flash >= kFlashFrames;
        if (done) pcSetFlashLevel(0.0f);
    }
    preloadNext();
    if (done) setStep(HL_STEP_8_PLAY);
    return done;
}

void sceneOver() {
    if (hlRepeat) {
        hlShow.flash = 0;
        pcSetFlashLevel(1.0f);
        hlPass++;
        setStep(HL_STEP_5_NEXT_SHOWING);
    } else {
        pcSetFlashLevel(0.0f);
        objSetSceneUpdate(0);
        fxAnimate(0);
        mtGoalNetSetRestFlag();
        hlSceneIndex++;
        setStep(hlSceneIndex >= HL_SLOTS || !slotFilled(hlSceneIndex) ? HL_STEP_10_LOOP : HL_STEP_9_FADE_OUT);
    }
    // Cleared so that another showing of a joined scene can make its jump again.
    hlSeamFrozen = 0;
    sound(SND_17_FRAME);
}

// The white flash around a joined scene's seam, and the jump over it.
void seamStep() {
    const int seam = scene().seam, f = rpCursor.frame;
    if (seam == HL_NO_SEAM) return;
    // With seam 60, frame 58 goes full white and restarts the counter. From 59 on, each call dims
    // it until the 30th turns it off; calls are counted, not stored frames.
    if (f == seam - 2) {
        hlShow.seamFlash = 0;
        pcSetFlashLevel(1.0f);
    } else if (f > seam - 5) {
        if (hlShow.seamFlash < kFlashFrames) hlShow.seamFlash++;
        if (hlShow.seamFlash < kFlashFrames) flash(hlShow.seamFlash);
        else pcSetFlashLevel(0.0f);
    }
}

void playFrame() {
    if (taiAnyPadSkip()) {
        pcSetFlashLevel(0.0f);
        sysFade(1, kFadeCut);
        sound(SND_0_STOP);
        setStep(HL_STEP_11_FINISH);
        return;
    }
    // Tested before stepping, because newest is compared by equality and a step beyond it would be
    // missed.
    if (hlIsSceneAtEnd()) {
        sceneOver();
        return;
    }
    rpStepPlayback(hlSpeedCode, 0, 0);
    showModels(1);
    seamStep();
    applyFrame();
    hideParkedPersons();
    hlCamStep();
    const int seam = scene().seam;
    // The seam frame itself is jumped over: playback moves to seam + 1 within the same call, and
    // the camera aim is snapped across the gap. hlSeamFrozen stops a second jump and lets a
    // following call on seam + 1 set the scene moving again.
    if (seam != HL_NO_SEAM && rpCursor.frame == seam && !hlSeamFrozen) {
        rpSeekFrame(uint16_t(seam + 1));
        applyFrame();
        hlCamStep();
        objSetSceneUpdate(0);
        fxAnimate(0);
        mtGoalNetSetRestFlag();
        hlCamSnapAim();
        hlSeamFrozen = 1;
    } else if (seam != HL_NO_SEAM && rpCursor.frame == seam + 1 && hlSeamFrozen) {
        objSetSceneUpdate(1);
        fxAnimate(1);
    }
    sound(SND_17_FRAME);
}

void fadeOutStep() {
    if (sysFade(1, kFadeSpeed)) hlPrepareScene();
}

void loopOrEnd() {
    if (!sysFade(1, kFadeSpeed)) return;
    // Offline the show starts over with a new camera seed and the marks already found. Online it
    // plays one cycle, then sets the stopped scene moving and finishes.
    if (!online()) {
        hlMarksKnown = 1;
        hlCamNextSeed();
        hlSceneIndex = 0;
        hlPrepareScene();
        return;
    }
    objSetSceneUpdate(1);
    fxAnimate(1);
    setStep(HL_STEP_11_FINISH);
}

void finish() {
    setStep(HL_STEP_12_END);
    sound(SND_18_END);
    if (online() && X.onlineEnd) X.onlineEnd();
}

void end() {
    mtReplayViewEnd();
    // hlShowStep and hlShowStop both test this flag, so the clean-up is done once.
    hlShowRunning = 0;
    fxRestart();
    mtPersonFxRequest();
    hlCamFreeFile();
    pcSetFlashLevel(0.0f);
    mtSetPeriod(hlShow.savedPeriod);
    mtEndSwap = hlShow.savedParity;
    hlPass = 0;
    setLoading(0);
    ballSetActive(0);
    showModels(0);
    mtReplayViewSetActive(0);
    // A scene's end stopped the 3D scene and its effects; the match that
    // takes over (the next half) moves them again.
    objSetSceneUpdate(1);
    fxAnimate(1);
    // In this case the situation changes to the scripted restart at step 2, and highlightsDone
    // stays 0.
    if (scrPeriodEndWinnerSide()) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
        setStep(2);
        return;
    }
    hlShow.highlightsDone = 1;
}

}  // namespace

int hlIsShowing() { return hlShowRunning; }

void hlPrepareScene() {
    sceneStill();
    hlShow.wait = 0;
    // The scene's set-piece motions need their bank in.
    const uint16_t bank = findBankIndex(hlSceneIndex);
    // A bank is loaded only if slot 4 holds another file, so scenes in a row that share one do not
    // wait for it.
    if (bank != kNoBank && resGetLoadedFileId(kBankSlot) != sysMotionBankFileId(bank)) {
        taiLoadSetPieceBank(sysMotionBankFileId(bank));
        setStep(HL_STEP_3_WAIT_BANK);
        return;
    }
    setStep(HL_STEP_4_FIRST_SHOWING);
}

void hlLoadScene(int slot) {
    if (!slotFilled(slot)) return;
    hlRestoreScene(slot);
    // A joined scene has a second absolute frame at its seam, so it needs its own walk. Either way
    // the frames must be in the ring first.
    if (hlDesc[slot].seam == HL_NO_SEAM) rpConvertPositions(0);
    else hlResolveSeam(slot);
    mtSetPeriod(hlDesc[slot].period);
    mtEndSwap = hlDesc[slot].period & 1;
    mtRemainingTicks = hlDesc[slot].clock;
    hlDressScenePlayers(slot);
}

void hlDressScenePlayers(int slot) {
    if (!slotFilled(slot)) return;
    const HighlightDesc& d = hlDesc[slot];
    const HighlightBuffer& b = *hlSlots[slot];
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        const uint8_t group = i <= 11 ? 0 : 1;
        p.side = group;
        // The groups change teams with the period's parity: persons 1-11 are team 0 in period 0
        // and team 1 in period 1.
        p.team = (d.period ^ group) & 1;
        p.squadSlot = d.slots[i - 1];
        if (MotionCtrl* c = p.motion) {
            // These are the scene's own records, starting at person 1. The look begins at byte 4,
            // speed follows it directly, and playCount sits at byte 40.
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(b.persons[i - 1].words);
            std::memcpy(c->look, bytes + 4, sizeof c->look);
            std::memcpy(&c->speed, bytes + 4 + sizeof c->look, sizeof c->speed);
            std::memcpy(&c->playCount, bytes + 40, sizeof c->playCount);
        }
        subApplyInjuryMarks(i, recGetMatchTick(d.period, d.clock));
    }
    taiRequestRedressAll();
}

void hlPreloadScenePlayers(int slot) {
    if (!slotFilled(slot)) return;
    const HighlightDesc& d = hlDesc[slot];
    uint8_t list[2][kPreloadPerTeam];
    int count[2] = {0, 0};
    for (int g = 0; g < 2; g++)
        for (int k = 0; k < 11; k++) {
            const int team = (d.period ^ g) & 1;
            const uint8_t s = d.slots[g * 11 + k];
            bool present = false;
            // The persons now on the pitch belong to the scene being played, so only players new
            // to the next one are requested.
            for (int i = 1; i < MT_PERSONS && !present; i++)
                present = mtPersons[i].team == team && mtPersons[i].squadSlot == s;
            if (!present && count[team] < kPreloadPerTeam) list[team][count[team]++] = s;
        }
    for (int t = 0; t < 2; t++)
        for (int k = 0; k < count[t]; k++) taiRequestPlayerLook(1, t, list[t][k]);
}

int hlIsSceneAtEnd() {
    const uint16_t f = rpCursor.frame;
    if (f == rpCursor.newest || rpRing.frames[f % RP_RING_FRAMES].ballX == RP_EMPTY_X) return 1;
    // This button ends one showing only, and only during play; a repeat still follows if hlRepeat
    // is set. taiAnyPadSkip in playFrame leaves the whole show.
    return mtGetSeqState(SEQ_2_STEP) == HL_STEP_8_PLAY && taiAnyPadSkipButton() ? 1 : 0;
}

void hlShowStep() {
    const uint32_t v = mtGetMatchVariant();
    if (mtGameModeWord == 5 || (v != 0 && v != 2) || mtLogicStepCount != 0) return;
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case HL_STEP_0_BEGIN: begin(); break;
    case HL_STEP_1_WAIT_FILES: waitFiles(); break;
    case HL_STEP_3_WAIT_BANK:
        if (waitBank()) {
            hlPass = 0;
            startShowing();
        }
        break;
    case HL_STEP_4_FIRST_SHOWING:
        hlPass = 0;
        startShowing();
        break;
    case HL_STEP_5_NEXT_SHOWING: startShowing(); break;
    case HL_STEP_6_WAIT_REDRESS:
        if (!waitRedress()) break;
        [[fallthrough]];
    case HL_STEP_7_FADE_IN:
        if (fadeInStep()) playFrame();
        break;
    case HL_STEP_8_PLAY: playFrame(); break;
    case HL_STEP_9_FADE_OUT: fadeOutStep(); break;
    case HL_STEP_10_LOOP: loopOrEnd(); break;
    case HL_STEP_11_FINISH: finish(); break;
    case HL_STEP_12_END:
        // The situation stays until the match flow takes over: the end is made once.
        if (hlShowRunning) end();
        break;
    default: break;
    }
}

void hlShowStop() {
    if (!hlShowRunning) return;
    // Its finishing sound ends the show's jingle too: left looping, it holds
    // the music player that the next match's opening waits on.
    if (mtGetSeqState(SEQ_2_STEP) != HL_STEP_12_END) sound(SND_18_END);
    end();
}

// Clears the state only: the period, the 3D scene and the camera file are not touched, so a
// running show has to leave through hlShowStop first.
void hlShowReset() {
    hlSceneIndex = hlPass = hlRepeat = hlShowRunning = hlMarksKnown = hlSeamFrozen = 0;
    hlSpeedCode = HL_SPEED_FIRST;
    hlShow = HlShowState{};
}

void hlShowForget() {
    hlShowReset();
    hlCamForgetFile();
}
