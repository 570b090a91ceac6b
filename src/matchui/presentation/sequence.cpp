// The presentation sequencer and top-level mode 9. The sequencer's step
// routines load the stadium, the persons and the captions' data, run the
// script through the frame driver, and hand everything back; mode 9 then
// starts the match in mode 8, whose short load follows the presentation.
#include "matchui/presentation/sequence.h"

#include "commentary/intro.h"
#include "commentary/lifecycle.h"
#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/core/ball.h"
#include "match/core/dressing.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/scenes/framework/resources.h"
#include "match/teamai/formplace.h"
#include "match/teamai/preparedress.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/presentation/captions.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/persons.h"
#include "platform/win32/pad.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/scenetex.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/light.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/preload.h"
#include "runtime/fade.h"
#include "runtime/resslot.h"
#include "sound/matchsound.h"
#include "sound/sound.h"
#include "ui/font.h"
#include "ui/nowloading.h"
#include "match/camera/presentcam.h"
#include "match/core/presentseams.h"
#include "match/actions/matchside.h"
#include "sound/presentstreams.h"
#include "runtime/modelqueues.h"
#include "matchui/demoswitches.h"
#include "ui/resqueue.h"
#include "commentary/speechbank.h"
#include "matchui/presenter.h"
#include "sound/driver/speech.h"
#include "render/flash.h"

namespace {

constexpr int kPresentGroup = 8;     // the presentation's data group
constexpr int kMatchGroup = 3;       // the match's data group (direct entry)
constexpr int kSceneGroup = 18;      // the scene data group
constexpr int kReservedHeap = 10;    // the presentation's heap
constexpr int kSceneSlot = 5;        // scene resource slot of the presentation scene file
constexpr uint32_t kSceneFile = 0x100dd;
constexpr uint8_t kPresentSlotVariant = 10, kMatchSlotVariant = 12;
constexpr uint32_t kConfirmButton = 0x4000;
constexpr int kPersons = 23;
// Off the pitch, out of every camera's view, while the stadium loads.
constexpr float kOffPitchX = 32767.0f, kOffPitchZ = 8729.0f;
constexpr uint32_t kPartsOffAtEnd = 7198;
constexpr uint8_t kEmitterDefault = 4;
constexpr int kCaptionFontA = 33, kCaptionFontB = 24;
constexpr int kMatchStartMotions = 3;  // the match's motion slot reloaded before mode 8
constexpr int kViewCameraMode = 24, kEndCameraMode = 25;

// Turns the group number into its slot before asking. The callers test it before an activation, so
// that a group already active is not activated a second time.
bool groupActive(int group) { return sysGroupSlotActive(int(sysGroupGetSlot(group))) != 0; }
void groupSlotClear(int group) { sysGroupSlotClear(int(sysGroupGetSlot(group))); }

// False in one case of four: FLOW_SHORT set with FLOW_EXTRAS_OFF clear. Sub-steps 16 and 17 of the
// load both ask it, so the two flags must not change between them, or the install would not match
// what was loaded.
bool extrasFollow() {
    // The short presentation in full weather keeps the stadium without its extra pieces.
    const uint32_t f = MatchFlow.flags;
    return !((f & FLOW_SHORT) && !(f & FLOW_EXTRAS_OFF));
}

using StepFn = int (*)();
// Its 0 keeps mmFlowStep from moving on, so step 6 holds until the host clears FlowStep.
int idleStep() { return 0; }
// Indexed by FlowStep, so the order must stay that of the FLOW_STEP_ values.
const StepFn kSteps[FLOW_STEPS] = {
    mmFlowStepReset, mmFlowStepLoad, mmFlowStepRun, mmFlowStepUnload,
    mmFlowStepPersonsOff, mmFlowStepRelease, idleStep,
};

}  // namespace

// Runs the current step's routine once. A 0 means call again next frame; any other answer clears
// FlowSubStep, so the next routine starts at its sub-step 0, and moves FlowStep on by one. When
// the load answers 1, FlowStep goes from 1 to 2. A FlowStep of 7 or more runs the idle routine
// instead of reading past the table.
int mmFlowStep() {
    const int r = kSteps[FlowStep < FLOW_STEPS ? int(FlowStep) : int(FLOW_STEP_6_IDLE)]();
    if (r) {
        FlowSubStep = 0;
        if (FlowStep < FLOW_STEP_6_IDLE) FlowStep++;
    }
    return r;
}

int mmFlowStepReset() { return mmFlowReset(); }

// A state machine on FlowSubStep that does one piece of the loading per call and answers 1 from
// sub-step 32. The numbers have gaps, so each case names its successor itself. Most cases first
// wait for the file queues, because they use what the case before them asked for.
int mmFlowStepLoad() {
    switch (FlowSubStep) {
    case 0:
        // Person 0 is moved along with the 22 players. The height in pos[1] is left as it was.
        for (int i = 0; i < kPersons; i++) {
            PersonRecord* p = mtPerson(uint32_t(i));
            p->pos[0] = kOffPitchX;
            p->pos[2] = kOffPitchZ;
        }
        MatchExitFlag = 0;
        FlowSubStep = 1;
        return 0;
    case 1: {
        // One activation a frame: the frame ends after it.
        FlowSubStep = 2;
        if (!groupActive(kSceneGroup)) sysGroupActivate(kSceneGroup);
        const int lang = cmtLangDataGroup();
        if (!groupActive(lang)) sysGroupActivate(lang);
        return 0;
    }
    case 2:
        // The groups activated in sub-step 1 must be read in before the match sound, the
        // commentary and the stadium are started from sub-step 3.
        if (fileQueuesIdle()) FlowSubStep = 3;
        return 0;
    case 3:
        mmMatchStartReset();
        sndMatchSoundInit();
        sndSelectMatchSoundSet();
        cmtIntroBegin();
        // A stadium already marked as loaded is kept. Otherwise the heap and the scene loader are
        // both reset before the load is started, in that order.
        if (!StadiumLoadedFlag) {
            mmStadiumHeapReset();
            mtSceneResetLoader();
            mtSceneLoadAll();
        }
        capLoaderStart();
        FlowSubStep = 4;
        return 0;
    case 4:
        FlowSubStep = 5;
        return 0;
    case 5:
        // The order of the tests matters: capLoaderStep runs on each frame spent here, while
        // sysPreloadStep is not reached until the captions are done and the queues are idle. The
        // preload therefore advances last.
        if (!capLoaderStep() || !fileQueuesIdle() || sysPreloadStep() != 0) return 0;
        objSetLights(fxGetSceneLighting());
        mtApplySceneFog(1);
        FlowSubStep = 6;
        return 0;
    case 6:
        if (!fileQueuesIdle()) return 0;
        mmCaptionLayerCreate();
        hudFontsLoad();
        // The wait is entered at 8 on later frames, but the first poll happens in this same frame
        // by falling through.
        FlowSubStep = 8;
        [[fallthrough]];
    case 7:
    case 8:
        // An answer other than 1 counts as still loading.
        if (hudFontsPoll() != 1) return 0;
        hudEmblemLoaderReset();
        FlowSubStep = 10;
        return 0;
    case 10:
        if (hudEmblemLoaderStep() != 1) return 0;
        // The HUD fonts are held until the emblem loader has answered 1, and are unloaded in that
        // same frame.
        hudFontsUnload();
        mtGoalNetSetRestFlag();
        objSetSceneActive(1);
        FlowSubStep = 12;
        return 0;
    case 12:
        if (!fileQueuesIdle()) return 0;
        mmFlowBuildScript();
        mmFlowSetFrameRate();
        // The heap is opened before the scene file is asked for, and stays open until
        // mmFlowStepRelease closes it. Slot variant 10 set below likewise holds until that step
        // sets 12.
        memOpenHeapReserved(kReservedHeap);
        scrSetSlotVariant(kPresentSlotVariant);
        scrSlotLoad(kSceneFile, kSceneSlot);
        FlowSubStep = 16;
        return 0;
    case 16:
        if (!fileQueuesIdle()) return 0;
        if (extrasFollow()) {
            mtStadiumExtraLoad(kReservedHeap);
            fxScreenSetMode(2);
        } else {
            fxScreenSetMode(0);
        }
        FlowSubStep = 17;
        return 0;
    case 17:
        if (!fileQueuesIdle()) return 0;
        // Installs the extra pieces once the queues show that the load of sub-step 16 has arrived.
        // The test has to be the same as there, or pieces that were not asked for would be
        // installed.
        if (extrasFollow()) mtStadiumExtraInstall();
        FlowSubStep = 18;
        return 0;
    case 18:
        mtSetDemoSwitches(0);
        taiPlaceKickoffPositions();
        mtMatchStartPersons();
        // Persons 1 to 22; person 0 is left out of this loop.
        for (int i = 1; i <= 22; i++) objSetVisible(mtMotionCtrlObject(mtPerson(uint32_t(i))->motion), 1);
        mtBuildSideKits(0);
        mtBuildSideKits(1);
        FlowSubStep = 19;
        return 0;
    case 19:
        // Dressing comes a frame after both sides' kits were built in sub-step 18, and it comes
        // before the bodies are derived again below.
        taiPrepareDress();
        taiDressReferee(0);
        taiDressAllPlayers();
        // The persons' set-up of step 18 derived their bodies before they
        // were dressed, from no appearance (every bone scale 0, a collapsed
        // figure); derive them again from the appearance just applied.
        objApplyParamsAll();
        objRebindAllAppearances();
        mmFlowBuildPersonOrder(MatchFlow.personOrder);
        mmPresPersonsReset();
        FlowSubStep = 32;
        return 0;
    case 32:
        mtResetCameraView();
        FlowSubStep = 0;
        mtClearSeqState();
        return 1;
    default:
        // A sub-step between the named ones waits on the files as its neighbours do.
        FlowSubStep = 0;
        return 0;
    }
}

// Gives back what the load and the phases took, in three stages: the scene slot and the loader's
// open requests, then the loaded sets, then the sound streams. It answers 1 when the streams are
// idle, so the persons are not taken off before that.
int mmFlowStepUnload() {
    switch (FlowSubStep) {
    case 0:
        camReset();
        scrSlotRelease(kSceneSlot);
        mmPresLoaderCancel();
        // The loading screen is opened just when a cancelled request is still under way. With
        // nothing pending the next sub-step runs in the same frame without it.
        if (mmPresLoaderPending()) mnNowloadingOpen(0);
        FlowSubStep = 1;
        [[fallthrough]];
    case 1:
        // The loader must go on being stepped after the cancel, since its pending requests are
        // what this sub-step waits for. The releases below come after that wait, so nothing is
        // released while a request is still open.
        mmPresLoaderStep();
        if (mmPresLoaderPending()) return 0;
        mmPresLoaderRelease(0x1000);
        mmPresLoaderRelease(0x2000);
        mmPresLoaderRelease(0x8000);
        scrSlotReleaseTextureSets();
        scrSlotReleaseAnimSets();
        FlowSubStep = 2;
        return 0;
    case 2:
        if (!sndStreamsIdle()) return 0;
        FlowSubStep = 0;
        return 1;
    default:
        FlowSubStep = 0;
        return 0;
    }
}

// Does all its work in one call. Persons 0 to 22 are hidden, their presentation words cleared and
// motion 0 started, then the effects, the flow record, the captions and the commentary's
// introduction are closed down.
int mmFlowStepPersonsOff() {
    for (int i = 0; i < kPersons; i++) {
        MotionCtrl* c = mtPerson(uint32_t(i))->motion;
        EngineObject* obj = mtMotionCtrlObject(c);
        objSetVisible(obj, 0);
        mmPresPersonWords[i] = 0;
        sysMotionStart(c, 0, 0);
        objRequestRefresh(obj);
    }
    mmPresPersonsReset();
    fxDisableParts(kPartsOffAtEnd);
    // The mask is read from the flow record, so this has to stand before mmFlowReset, which clears
    // the record.
    fxDestroyParts(MatchFlow.effectsMask);
    fxDestroyFlagParts();
    fxFlashSetChannels(kEmitterDefault);
    const uint8_t step = MatchFlow.savedFrameStep, interval = MatchFlow.savedPresentInterval;
    mmFlowReset();
    // The reset clears the saved rate with the record; it is put back from the copy.
    MatchFlow.savedFrameStep = step;
    MatchFlow.savedPresentInterval = interval;
    // Works from the two saved values, so it has to follow their return to the record.
    mmFlowRestoreFrameRate();
    mmCaptionTeardown();
    cmtIntroEnd();
    sndCallSpeechHook();
    sprTextFontRelease(kCaptionFontA);
    sprTextFontRelease(kCaptionFontB);
    return 1;
}

// Closes the presentation's heap and puts back the match's slot variant. The unload step has
// released the scene slot by then, so the order of the sequencer's steps must be kept.
int mmFlowStepRelease() {
    switch (FlowSubStep) {
    case 0:
        memCloseHeap(kReservedHeap);
        scrSetSlotVariant(kMatchSlotVariant);
        FlowSubStep = 1;
        return 0;
    case 1:
        // Under a host other than mode 9, such as the demonstration, the step ends here. Mode 9
        // goes on to the match, so it resets the match side, sets the persons up again and reloads
        // motion slot 3.
        if (sysModeGet(0) != SYS_MODE_9_MATCH_SHELL) {
            FlowSubStep = 0;
            return 1;
        }
        actResetMatchSide();
        mtMatchStartPersons();
        resLoad(kMatchStartMotions);
        FlowSubStep = 2;
        return 0;
    case 2:
        if (!fileQueuesIdle()) return 0;
        FlowSubStep = 0;
        return 1;
    default:
        FlowSubStep = 0;
        return 0;
    }
}

// Runs on level 1 of the mode stack, one state or a short chain of them per frame. The usual path
// is 0, 1, 3, 4, 5, 7, 9, 10. Game modes 5 and 7 go 0, 1, 2, 6, 7, 9, 10 and skip the sequencer.
// The direct entry starts at 11 and joins the usual path at 0 after state 12.
void mmMode9Handler() {
    switch (sysModeGet(1)) {
    case M9_0_ENTER:
        FlowScriptIndex = FLOW_SCRIPT_CHOOSE;
        FlowCameraKind = 2;
        FlowCameraResult = 0;
        [[fallthrough]];
    case M9_1_CHOOSE:
        mtSetMatchVariant(MM_VARIANT_EMBEDDED);
        if (mtGameModeWord != 5 && mtGameModeWord != 7) {
            // Both are cleared before the sequencer is first called, so that it begins with its
            // reset step whatever an earlier run left there.
            FlowStep = 0;
            FlowSubStep = 0;
            sysModeSet(1, M9_3_GROUP);
        } else {
            sysModeSet(1, M9_2_STADIUM_VIEW);
        }
        return;
    case M9_2_STADIUM_VIEW:
        objClearModelQueues();
        objSetDefaultLights();
        mtSceneStartMatch();
        fxSetEnabled(1);
        mtGoalNetSetRestFlag();
        mtRequestCameraMode(kViewCameraMode);
        camSceneModeStep();
        sysModeSet(1, M9_6_VIEW);
        return;
    case M9_3_GROUP:
        if (!groupActive(kPresentGroup)) sysGroupActivate(kPresentGroup);
        sysModeSet(1, M9_4_WAIT_FILES);
        return;
    case M9_4_WAIT_FILES:
        if (fileQueuesIdle()) sysModeSet(1, M9_5_SEQUENCE);
        return;
    case M9_5_SEQUENCE:
        mmFlowStep();
        // Tested after the step, so the frame in which the release step ends also clears the group
        // and the sequencer's state. Until then the state is unchanged and the sequencer runs
        // again next frame.
        if (FlowStep != FLOW_STEP_6_IDLE) return;
        groupSlotClear(kPresentGroup);
        FlowStep = 0;
        FlowSubStep = 0;
        camEndSceneMode(kEndCameraMode);
        sysModeSet(1, M9_7_DONE);
        return;
    case M9_6_VIEW:
        // The camera is stepped before the pad is read, so the view also moves on the frame in
        // which confirm is pressed.
        camSceneModeStep();
        if (!padTrigAll(0, kConfirmButton)) return;
        camEndSceneMode(kViewCameraMode);
        sysModeSet(1, M9_7_DONE);
        return;
    case M9_7_DONE:
    case M9_8_DONE:
        // States 7, 9 and 10 run through in one frame; the values set on the way matter little, as
        // state 10 writes level 1 again.
        sysModeSet(1, M9_9_BALL);
        [[fallthrough]];
    case M9_9_BALL: {
        BallRecord* b = ballSetActive(1);
        if (b && b->shadow) b->shadow->drawn = 1;
        sysModeSet(1, M9_10_START_MATCH);
        [[fallthrough]];
    }
    case M9_10_START_MATCH:
        mtPresentationWord = 0;
        // Levels 1 and 2 are set to 0 before level 0 changes to mode 8, so no state number of mode
        // 9 is carried over into it.
        sysModeSet(1, 0);
        sysModeSet(2, 0);
        mtSetMatchVariant(0);
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        return;
    case M9_11_DIRECT:
        // The state is held, and the activation tried again each frame, until the call answers
        // nonzero.
        if (sysGroupActivate(kMatchGroup)) sysModeSet(1, M9_12_DIRECT_TEAMS);
        return;
    case M9_12_DIRECT_TEAMS:
        if (!fileQueuesIdle()) return;
        mmPrepareNewTeams();
        mtApplyMatchOptionsByMode();
        // These are slot numbers, passed straight to the slot routine, unlike the group numbers
        // that groupSlotClear translates first.
        for (int slot = 4; slot <= 6; slot++) sysGroupSlotClear(slot);
        sysModeSet(1, M9_0_ENTER);
        return;
    default:
        return;
    }
}

uint32_t mmPresPersonWords[23];

// The running sum turns the weights into bands of the roll. With weights 5, 5, 45, 45 a roll of 4
// gives entry 0, 5 gives 1, 10 gives 2 and 55 gives 3. An entry of weight 0 has an empty band;
// entry 0 can still come up on a miss. A null list or a count of 0 or less also gives 0.
int mmPresWeightedPickRoll(const uint8_t* weights, int count, uint32_t roll) {
    if (!weights || count <= 0) return 0;
    uint32_t sum = 0;
    for (int i = 0; i < count; i++) {
        sum += weights[i];
        if (roll < sum) return i;
    }
    return 0;
}

int mmPresWeightedPick(const uint8_t* weights, int count) {
    return mmPresWeightedPickRoll(weights, count, sysRandom(100));
}
