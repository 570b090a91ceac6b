// The demonstration rotation: one program per entry of mode 12 (the
// presentation, a computer match, a clip reel), all three prepared by one
// loader from a table of preset pairings and handed back by one unloader,
// with a small picture over the screen while they play.
#include "matchui/presentation/demo.h"

#include "commentary/lifecycle.h"
#include "database/database.h"
#include "database/scenebuild.h"
#include "database/team.h"
#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/highlight.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/setupbytes.h"
#include "match/core/squad.h"
#include "match/core/motionctl.h"
#include "matchui/matchflow.h"
#include "matchui/menus/kits.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/officials.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/matchseq.h"
#include "match/core/ballowner.h"
#include "sound/matchsound.h"
#include "commentary/speechbank.h"
#include "match/core/kits.h"
#include "match/core/frame.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/sequence.h"
#include "platform/win32/pad.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "runtime/task.h"
#include "render/view/view.h"
#include "ui/texreg.h"
#include "ui/ui.h"
#include "sound/sound.h"
#include "ui/drawpair.h"
#include "ui/font.h"
#include "ui/nowloading.h"
#include "ui/sprite.h"
#include "match/camera/presentcam.h"
#include "matchui/presentation/compcalls.h"
#include "runtime/modelqueues.h"
#include "ui/resqueue.h"
#include "ui/fontslot.h"
#include "match/core/entrybytes.h"
#include "match/core/presentcalls.h"
#include "match/core/ballobj.h"
#include "render/renderer.h"
#include "match/core/presentseams.h"

// Runs one demonstration program at a time as a polled step machine: mmDemoModeStep picks the
// program from the rotation slot, and the program's step routine returns 1 once it has played and
// cleaned up. DemoStep holds the place in the program, DemoLoadStep and DemoUnloadStep the place
// in the shared loader and unloader, so a step that must wait returns 0 and is entered again.
// DemoReelCounter selects the preset pairing, the clip reel and its music. The overlay picture is
// created when loading ends, runs as its own task and is freed when unloading ends.
uint8_t DemoRotationSlot, DemoReelCounter, DemoStep;
uint8_t DemoLoadStep, DemoUnloadStep;
uint16_t DemoFrames;
uint8_t DemoSavedCamera[2];
uint32_t DemoMusic;
uint8_t DemoReelIndex;
uint8_t mmDemoPlayed;
DemoOverlayRecord* DemoOverlay;

namespace {

// Indexed by DemoRotationSlot; the values index mmDemoPrograms. The reel stands in two of the four
// slots, so DemoReelCounter rises twice per full rotation.
constexpr uint8_t kProgramBySlot[DEMO_SLOTS] = {0, 2, 1, 2};
constexpr uint8_t kNoProgram = 3;  // an invalid slot: ends at once
constexpr uint32_t kStartButton = 0x0008, kConfirmButton = 0x4000;
constexpr int kMatchSeconds = 70;
constexpr int kPads = 8;
// Situations in which a press does not end the match (stoppages, scenes, replays).
constexpr uint8_t kSkipped[] = {6, 7, 10, 11, 12, 15, 16, 17, 26, 27, 30, 32};

bool skipped(uint8_t s) {
    for (uint8_t k : kSkipped)
        if (k == s) return true;
    return false;
}
// Polls pads 0 to 7 by number and not through PadControlRecords, because mmDemoSetupMatch marks
// those records as having no pad.
bool anyPress() {
    for (int p = 0; p < kPads; p++)
        if (padTrigAll(p, kStartButton) || padTrigAll(p, kConfirmButton)) return true;
    return false;
}

}  // namespace

int mmDemoIsProgram0() { return sysModeGet(0) == SYS_MODE_12_DEMO && DemoProgram == 0; }
int mmDemoIsProgram1() { return sysModeGet(0) == SYS_MODE_12_DEMO && DemoProgram == 1; }

// Sign extension adds 2^32 - 256 to counters from 128 up. That number is a multiple of 13, so with
// 13 rows the result equals counter % 13: 128 gives row 11 either way. A different DEMO_PRESETS
// may lose this. When the counter wraps from 255 to 0 the row jumps from 8 to 0.
int mmDemoPresetRow(uint8_t counter) {
    // The counter is read signed and divided without sign, as the game does.
    const uint32_t v = uint32_t(int32_t(int8_t(counter)));
    return int(v % DEMO_PRESETS);
}
// Counter 9 gives reel 2, music offset 1 and preset row 9. The cycles of 7, 4 and 13 repeat
// together only after 364 steps, more than the counter's 256 values, so no combination recurs
// before it wraps.
int mmDemoReelIndex(uint8_t counter) { return counter % DEMO_REELS; }
uint32_t mmDemoReelMusic(uint8_t counter) { return DEMO_REEL_MUSIC + counter % 4u; }

int mmDemoMatchEnds(uint8_t situation) {
    // Returning here also leaves the frame uncounted, so a skipped situation stops the clock as
    // well as the buttons, and the match can run longer than 70 seconds of real time.
    if (skipped(situation)) return 0;
    // Tested before the increment: at a MatchFrameRate of 60 the limit is 4200, and the match ends
    // on the call that finds DemoFrames at 4201.
    const bool timeUp = DemoFrames > kMatchSeconds * int(MatchFrameRate);
    DemoFrames++;
    return anyPress() || timeUp ? 1 : 0;
}


// ---- the rotation ----

int (*mmDemoPrograms[3])() = {mmDemoPresentationStep, mmDemoMatchStep, mmDemoReelStep};

// Called repeatedly while mode 12 is on top; an unfinished program leaves the rotation state
// untouched and continues on the next call.
void mmDemoModeStep() {
    // An out-of-range slot counts as a program that has already ended. The slot is set to 0 here
    // and then advanced below, so the next entry starts at slot 1.
    if (DemoRotationSlot >= DEMO_SLOTS) {
        DemoRotationSlot = 0;
        DemoProgram = kNoProgram;
    } else {
        DemoProgram = kProgramBySlot[DemoRotationSlot];
    }
    int ended = 1;
    if (DemoProgram < 3) {
        ended = mmDemoPrograms[DemoProgram]();
        // Raised only after the reel has ended, because its steps read the counter more than once
        // and must see one value throughout. The computer match that follows therefore uses the
        // next preset row.
        if (ended && DemoProgram == 2) DemoReelCounter++;
    }
    if (!ended) return;
    mmDemoPlayed = 1;
    DemoRotationSlot = uint8_t((DemoRotationSlot + 1) % DEMO_SLOTS);
    // The next program must enter at its step 0, where programStart resets the loader and flow
    // steps.
    DemoStep = 0;
    DemoFrames = 0;
    sysModeSet(0, SYS_MODE_3_ATTRACT);
}

// ---- the preset pairings ----

// {team 0, kit 0, spare, team 1, kit 1, stadium, weather, scene byte 2, scene byte 1, spare}
const DemoPresetRow DemoPreset[DEMO_PRESETS] = {
    {6, 0, 0, 13, 0, 27, 0, 0, 0, 0},     {64, 0, 0, 70, 0, 3, 2, 1, 1, 0},
    {187, 0, 0, 189, 0, 26, 0, 0, 0, 0},  {193, 0, 0, 182, 0, 17, 0, 0, 1, 0},
    {53, 0, 0, 43, 0, 34, 0, 0, 0, 0},    {122, 0, 0, 130, 0, 12, 2, 1, 0, 0},
    {143, 0, 0, 152, 63, 4, 0, 1, 1, 0},  {43, 0, 0, 42, 0, 24, 0, 0, 0, 0},
    {123, 0, 0, 129, 0, 25, 2, 1, 1, 0},  {166, 0, 0, 170, 0, 2, 1, 1, 0, 0},
    {19, 0, 0, 26, 63, 1, 0, 0, 1, 0},    {183, 0, 0, 194, 0, 20, 2, 1, 0, 0},
    {186, 0, 0, 184, 63, 16, 0, 0, 1, 0},
};

namespace {

constexpr int kDbBlocks = 5;
// Parallel to kCompSlots: block i is sized by kDbBlockIds[i], registered under kCompSlots[i], and
// given to the file loader under its plain position i. Reordering one array means reordering the
// other.
constexpr uint32_t kDbBlockIds[kDbBlocks] = {5, 9, 10, 7, 8};
constexpr uint32_t kCompSlots[kDbBlocks] = {2, 6, 7, 4, 5};
constexpr int kDbHeap = 5, kFontHeap = 12, kStadiumFontHeap = 9;
constexpr int kMatchGroup = 3, kSceneGroup = 18, kPresentGroup = 8, kAfterGroup = 9;
constexpr uint32_t kFontParams[2][2] = {{11, 5}, {11, 21}};
// These point into heap 5 and are valid only from loader step 2 until mmDemoStartMatch closes that
// heap.
void* gDbBlocks[kDbBlocks];

bool anyStartOrConfirm() { return anyPress(); }

}  // namespace

// Writes the whole match set-up from one preset row. It must run before mmDemoStartMatch, which
// reads the team ids for the tactics. Row 1, for example, gives team 64 against team 70 in stadium
// 3 with weather 2.
void mmDemoSetupMatch(uint8_t counter) {
    const DemoPresetRow& r = DemoPreset[mmDemoPresetRow(counter)];
    // With no pad and no side in any record, neither team belongs to a player. The flow code sees
    // the same 0xFF values and falls back to pad 0 for its skip buttons.
    for (PadControlRecord& p : PadControlRecords) {
        p.padSlot = 0xFF;
        p.team = 0xFF;
    }
    mtMatchSetup.teamId[0] = r.team0;
    mtMatchSetup.teamId[1] = r.team1;
    KitSelection[0] = r.kit0;
    KitSelection[1] = r.kit1;
    mtMatchSetup.stadium = r.stadium;
    mtSetupWeather = r.weather;
    // The row stores scene2 before scene1, so take care when editing the table: row 3 ends 0, 0,
    // 1, 0, which means weather 0, night 0 and winterMonth 1.
    mtMatchSetup.night = r.scene2;
    mtMatchSetup.winterMonth = r.scene1;
    // Mode word 0 keeps mmFlowChooseScript from asking about competition rounds, so no round flags
    // are set for a demonstration.
    mtGameModeWord = 0;
    mtSetupOption0 = 1;
    mtSetupLevelByte = 2;
    mtSetupSide0Byte = mtSetupSide1Byte = 3;
    mtSetupSpareByte = sysRandom(2) == 0 ? 2 : 0;
    mtSetupRec18Byte = 1;
    mtMatchLength = 1;
    mtSetupByteA = mtSetupByteB = 0;
    mtSetupRec4Byte = 1;
    mtSetupSubstitutions = 0;
    mtSetupDoubleStep = 0;
    BallLandingPoint[0] = BALL_POINT_NONE;
    dbBuildSceneB(r.weather, 255, 0, 0);
    // Persons are numbered from 1: 1 to 11 belong to the first side and 12 to 22 to the second.
    // All are made visible and put in play, whatever state they had before.
    for (int i = 1; i <= 22; i++) {
        MotionCtrl* c = mtPerson(uint32_t(i))->motion;
        objSetVisible(mtMotionCtrlObject(c), 1);
        mtMotionCtrlSetInPlay(c, 1);
    }
    // Squad slots without a record are passed over. The walk-out order in the flow code puts
    // persons whose record is not usable at the back, so this flag decides who can lead.
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < 32; slot++)
            if (SquadParamRecord* s = mtSquadRecord(uint32_t(side), uint32_t(slot))) s->usable = 1;
    cmpClearRuleBit10();
}

void mmDemoStartMatch() {
    mtApplyMatchOptionsByMode();
    mmPrepareNewTeams();
    // The competition slots are cleared before heap 5 is closed, because they still point at
    // blocks inside it. The blocks serve only the set-up step; the heap is then reopened empty.
    for (int i = 0; i < kDbBlocks; i++) {
        dbSetCompetitionSlot(nullptr, kCompSlots[i]);
        gDbBlocks[i] = nullptr;
    }
    memCloseHeap(kDbHeap);
    memOpenHeapReserved(kDbHeap);
    for (int side = 0; side < 2; side++)
        tsApplySideTactics(side, reinterpret_cast<const uint8_t*>(dbGetTeamRecord(mtMatchSetup.teamId[side])), 2);
    sysGroupSlotDeactivate(6);
    mtBuildMatchKitTextures();
}

// Each step that starts loading is followed by one that waits for fileQueuesIdle, so data is not
// used before it has arrived. DemoLoadStep stays at 7 after success; programStart or programEnd
// must reset it before another load.
int mmDemoLoad() {
    switch (DemoLoadStep) {
    case 0:
        if (mnNowloadingOpen(0) != 1) return 0;
        mtSetMatchVariant(MM_VARIANT_EMBEDDED);
        DemoLoadStep = 1;
        [[fallthrough]];
    case 1:
        sysGroupActivate(kMatchGroup);
        DemoLoadStep = 2;
        return 0;
    case 2:
        if (!fileQueuesIdle()) return 0;
        cmtLoadLangData();
        sysGroupActivate(kSceneGroup);
        // The destinations have to be set before dbRequestFile starts the read. Step 3 registers
        // the blocks only once the queues are idle, when their contents are there.
        for (int i = 0; i < kDbBlocks; i++) {
            gDbBlocks[i] = memAllocInHeap(kDbHeap, dbBlockSize(kDbBlockIds[i]));
            dbSetFileDest(gDbBlocks[i], uint32_t(i));
        }
        dbSetLoadArea(kDbHeap);
        dbRequestFile(0);
        memFontMoveToHeap(2, kFontHeap);
        memFontMoveToHeap(1, kFontHeap);
        sprFontLoad(1, kFontParams[0]);
        sprFontLoad(2, kFontParams[1]);
        DemoLoadStep = 3;
        return 0;
    case 3:
        if (!fileQueuesIdle()) return 0;
        for (int i = 0; i < kDbBlocks; i++) dbSetCompetitionSlot(gDbBlocks[i], kCompSlots[i]);
        DemoLoadStep = 4;
        return 0;
    case 4:
        mmDemoSetupMatch(DemoReelCounter);
        DemoLoadStep = 6;
        [[fallthrough]];
    case 5:
    case 6:
        // The queues must be idle again here, since mmDemoStartMatch closes the heap that the
        // database files were read into.
        if (!fileQueuesIdle()) return 0;
        mmDemoStartMatch();
        DemoLoadStep = 7;
        return 0;
    case 7:
        // The overlay is created hidden, and mode 1 then lets its task fade it in. A repeated call
        // is harmless because creation does nothing while a picture exists.
        mmDemoOverlayCreate(0);
        mmDemoOverlaySetMode(1);
        return 1;
    default:
        return 0;
    }
}

// Counterpart of mmDemoLoad, polled the same way. It returns the kit textures, the font heap, the
// match group and the match variant, and like the loader it stays on its last step until
// DemoUnloadStep is reset.
int mmDemoUnload() {
    switch (DemoUnloadStep) {
    case 0:
        mtReplayRecordByte = 0;
        mpBallDrawKeep();
        mtFreeTeamKitTextures(0);
        mtFreeTeamKitTextures(1);
        // The fonts are forgotten before their heap closes, so that no font entry keeps pointing
        // into it; the heap is then reopened empty for the next user.
        memFontForgetInHeap(kFontHeap);
        memCloseHeap(kFontHeap);
        memOpenHeapReserved(kFontHeap);
        hudPauseTasksFree();
        DemoUnloadStep = 1;
        return 0;
    case 1:
        sysGroupSlotDeactivate(4);
        sysGroupActivate(kMatchGroup);
        DemoUnloadStep = 2;
        [[fallthrough]];
    case 2:
        if (!fileQueuesIdle()) return 0;
        DemoUnloadStep = 3;
        return 0;
    case 3:
        // Freed last, so the picture keeps its task and sprites while the unloader is still
        // waiting for files.
        mmDemoOverlayFree();
        mtSetMatchVariant(0);
        return 1;
    default:
        return 0;
    }
}

namespace {

// Leaves DemoStep to the caller. Setting FlowScriptIndex back to FLOW_SCRIPT_CHOOSE matters
// because mmFlowBuildScript overwrites it with the slot it picked, which would otherwise be forced
// on the next presentation.
void programStart() {
    DemoLoadStep = DemoUnloadStep = 0;
    DemoFrames = 0;
    FlowStep = FlowSubStep = 0;
    FlowScriptIndex = FLOW_SCRIPT_CHOOSE;
    FlowCameraKind = 2;
}
void programEnd() {
    sysModeSet(1, 0);
    sysModeSet(2, 0);
    DemoLoadStep = DemoUnloadStep = 0;
    DemoFrames = 0;
    DemoStep = 0;
}
void fontsToHeap(int h) {
    memFontMoveToHeap(2, h);
    memFontMoveToHeap(1, h);
}

// Steps 1-5 of the match and the clip reel: the shared loader, the stadium,
// the overlay's fonts and emblems. The reel differs only in switching the
// effect sounds off with the stadium and setting up its persons from the
// squads before the emblems (its clips never run the match's own set-up).
enum DemoLoadVariant : uint8_t { kVariantMatch, kVariantReel };
// Does at most one step per call and returns nothing; the callers route DemoStep 1 to 5 here and
// notice completion when DemoStep has become 6.
void demoMatchLoadStep(DemoLoadVariant variant) {
    switch (DemoStep) {
    case 1:
        if (mmDemoLoad() != 1) return;
        fxSetEnabled(0);
        // The fonts sit in heap 9 while the stadium loads and go back to heap 12 afterwards. Heap
        // 9 may be closed only after they have moved out.
        memOpenHeapReserved(kStadiumFontHeap);
        fontsToHeap(kStadiumFontHeap);
        mmStadiumLoadReset();
        DemoStep = 2;
        return;
    case 2:
        if (mmStadiumLoadStep(0) == 0) return;
        if (variant == kVariantReel) fxSetSoundEnabled(0);
        fontsToHeap(kFontHeap);
        memFontForgetInHeap(kStadiumFontHeap);  // a move the heap could not serve
        memCloseHeap(kStadiumFontHeap);
        hudFontsLoad();
        DemoStep = 3;
        return;
    case 3:
        if (!hudFontsPoll()) return;
        if (variant == kVariantReel) mtSetupPersons();
        hudEmblemLoaderReset();
        DemoStep = 4;
        return;
    case 4:
        if (!hudEmblemLoaderStep()) return;
        DemoStep = 5;
        return;
    case 5:
        hudFontsUnload();
        DemoStep = 6;
        return;
    default:
        return;
    }
}

}  // namespace

// Steps 1 to 4 load the match and stadium, step 5 plays the flow, steps 6 and 7 take the scene
// down, and 8 to 12 unload. A step that falls through continues in the same call.
int mmDemoPresentationStep() {
    switch (DemoStep) {
    case 0:
        programStart();
        DemoStep = 1;
        [[fallthrough]];
    case 1:
        if (mmDemoLoad() != 1) return 0;
        sprFontUnload(2);
        sprFontUnload(1);
        // The officials depend on both team ids, which are final only after mmDemoLoad has
        // returned 1.
        mtOfficialsChoose(mtMatchSetup.teamId[0], mtMatchSetup.teamId[1], 0, 0, 1, &mtSetupOfficials[0],
                          &mtSetupOfficials[1], &mtSetupOfficials[2], &mtSetupOfficials[3]);
        DemoStep = 2;
        [[fallthrough]];
    case 2:
        sysGroupSlotClear(5);
        DemoStep = 3;
        return 0;
    case 3:
        if (!sysGroupActivate(kPresentGroup)) return 0;
        mmStadiumLoadReset();
        DemoStep = 4;
        return 0;
    case 4:
        if (mmStadiumLoadStep(0) == 0) return 0;
        DemoStep = 5;
        [[fallthrough]];
    case 5:
        mmFlowStep();
        // The flow is stepped once per call until it reaches its idle step; its counters are then
        // cleared so that they do not look like a running presentation.
        if (FlowStep != FLOW_STEP_6_IDLE) return 0;
        sysGroupSlotClear(5);
        FlowStep = FlowSubStep = 0;
        camEndSceneMode(25);
        DemoStep = 6;
        return 0;
    case 6:
        // Polled until the match core has let go; the releases below then run exactly once,
        // because DemoStep moves on in the same call.
        if (!mpMatchCleanupCore()) return 0;
        mtResetCameraView();
        objClearModelQueues();
        objSetSceneActive(0);
        ballModelLoadedStep();
        objFlushCaches();
        objDestroyAll();
        hudOverlayReset();
        fxSetEnabled(0);
        mtSceneStopMatch();
        ballReleaseModel();
        resRelease(2);
        hudOverlayPauseClear();
        DemoStep = 7;
        [[fallthrough]];
    case 7:
        // The rebuild is stepped only after the pause tasks are idle, as the left operand returns
        // early while they are busy.
        if (!hudPauseTasksIdle() || !hudOverlayRebuildStep()) return 0;
        hudOverlayReset();
        DemoStep = 8;
        [[fallthrough]];
    case 8:
        if (mmDemoUnload() != 1) return 0;
        DemoStep = 9;
        [[fallthrough]];
    case 9:
        sysGroupSlotClear(6);
        DemoStep = 10;
        [[fallthrough]];
    case 10:
        if (!sysGroupActivate(kAfterGroup)) return 0;
        DemoStep = 11;
        [[fallthrough]];
    case 11:
        if (!fileQueuesIdle()) return 0;
        DemoStep = 12;
        [[fallthrough]];
    case 12:
        programEnd();
        return 1;
    default:
        return 0;
    }
}

int mmDemoMatchStep() {
    switch (DemoStep) {
    case 0:
        programStart();
        // Cleared first, because step 9 waits for this flag to become 1 and a value left from an
        // earlier match would end the wait at once.
        EmbeddedMatchDoneFlag = 0;
        DemoStep = 1;
        [[fallthrough]];
    case 1: case 2: case 3: case 4: case 5:
        demoMatchLoadStep(kVariantMatch);
        return 0;
    case 6:
        sysGroupActivate(kSceneGroup);
        cmtLoadLangData();
        DemoStep = 7;
        return 0;
    case 7:
        if (!fileQueuesIdle()) return 0;
        mtSetupShortLoad = 0;
        mtMatchStartPersons();
        DemoStep = 8;
        return 0;
    case 8:
        mtSetupDoubleStep = 0;
        mmOfflineMatchMode();
        // The end test follows the match frame, so it judges the situation that frame produced. It
        // does not stop the match itself: it raises MatchExitFlag and hands over to step 9.
        if (mmDemoMatchEnds(uint8_t(mtGetSeqState(SEQ_1_SITUATION)))) {
            MatchExitFlag = 1;
            DemoStep = 9;
        }
        return 0;
    case 9:
        mtSetupDoubleStep = 0;
        // The match mode keeps running with the exit request raised on each pass, so it can shut
        // down by itself before mmDemoUnload takes its resources away.
        MatchExitFlag = 1;
        mmOfflineMatchMode();
        if (EmbeddedMatchDoneFlag == 1) DemoStep = 10;
        return 0;
    case 10:
        if (mmDemoUnload() != 1) return 0;
        DemoStep = 11;
        [[fallthrough]];
    case 11:
        sysGroupSlotClear(6);
        DemoStep = 12;
        [[fallthrough]];
    case 12:
        programEnd();
        mtHudClearAll();
        return 1;
    default:
        return 0;
    }
}

// Shares the loader with the match but drives the clip player instead of the match mode. Steps 6
// to 10 prepare the scene, 11 and 12 clear the screen, 13 and 14 play, and 15 to 18 take
// everything down.
int mmDemoReelStep() {
    switch (DemoStep) {
    case 0:
        programStart();
        EmbeddedMatchDoneFlag = 0;
        DemoStep = 1;
        [[fallthrough]];
    case 1: case 2: case 3: case 4: case 5:
        demoMatchLoadStep(kVariantReel);
        return 0;
    case 6:
        if (!sysGroupActivate(kSceneGroup) && !cmtLoadLangData()) return 0;
        DemoStep = 7;
        return 0;
    case 7:
        if (!fileQueuesIdle()) return 0;
        DemoStep = 8;
        return 0;
    case 8:
        mmMatchStartReset();
        sysModeSet(1, 0);
        mtSetSeqState(1, 0);
        DemoStep = 9;
        return 0;
    case 9:
        if (!mpMatchSetup()) return 0;
        mtSetupPersons();
        objSetupAll();
        objUpdateAll();
        fxCreateMatchParts();
        fxResetForPlay();
        sysModeSet(1, 0);
        DemoStep = 10;
        return 0;
    case 10:
        if (!fileQueuesIdle()) return 0;
        mmMatchEntrySetup();
        mtFreeLoadedBuffers();
        // Kept in DemoMusic so that step 15 stops the same track that was started here.
        DemoMusic = mmDemoReelMusic(DemoReelCounter);
        SD_call(DemoMusic);
        sysModeSet(1, 0);
        DemoReelIndex = uint8_t(mmDemoReelIndex(DemoReelCounter));
        rcpOpen(0, DemoReelIndex, mmDemoClipFade);
        fxSetEnabled(0);
        DemoStep = 11;
        return 0;
    case 11:
        if (mnNowloadingClose(32) != 1) return 0;
        DemoStep = 12;
        return 0;
    case 12:
        // Kind 1 is the fade-out that mmDemoClipFade also uses. The screen goes dark before the
        // first rcpStep, and the first clip then brings it back with its own fade-in.
        if (sprScreenFade(1, 32) != 1) return 0;
        fxSetEnabled(1);
        sysModeSet(1, 0);
        DemoStep = 13;
        return 0;
    case 13:
        // A finished reel goes straight to the teardown. A press only asks the player to stop, and
        // step 14 keeps stepping it until it reports that it is done.
        if (rcpStep()) {
            sysModeSet(1, 0);
            DemoStep = 15;
        } else if (anyStartOrConfirm()) {
            rcpRequestStop();
            DemoStep = 14;
        }
        return 0;
    case 14:
        if (!rcpStep()) return 0;
        sysModeSet(1, 0);
        mtSetSeqState(1, 0);
        DemoStep = 15;
        return 0;
    case 15:
        if (!mpMatchTearDown()) return 0;
        SD_stop(DemoMusic);
        sysModeSet(1, 0);
        DemoStep = 16;
        [[fallthrough]];
    case 16:
        if (mmDemoUnload() != 1) return 0;
        DemoStep = 17;
        [[fallthrough]];
    case 17:
        sysGroupSlotClear(6);
        DemoStep = 18;
        [[fallthrough]];
    case 18:
        if (!fileQueuesIdle()) return 0;
        programEnd();
        return 1;
    default:
        return 0;
    }
}

void mmDemoClipFade(uint32_t, int frame, int firstFrame, int lastFrame) {
    // Both tests are for equality. For a clip of frames 100 to 300 the fades start at 100 and 284.
    // A clip shorter than 16 frames gets no fade-out, because frame lastFrame - 16 lies before its
    // start.
    if (frame == firstFrame) sprScreenFade(0, 16);
    if (frame == lastFrame - 16) sprScreenFade(1, 16);
}

// ---- the overlay picture ----

namespace {

constexpr uint32_t kOverlayTexture = 20003;
// The 256 by 128 texture area is drawn at 204 by 102, about 0.8 in both directions, so its
// proportions are kept.
constexpr float kOverlayX = 24.0f, kOverlayY = 103.0f, kOverlayW = 204.0f, kOverlayH = 102.0f;
constexpr uint8_t kOverlayAlpha = 153, kAlphaStep = 16;
constexpr float kOverlayDepth = 3000.0f;

int32_t overlayMain(void*) {
    mmDemoOverlayStep();
    return 0;
}

}  // namespace

// The one static record makes DemoOverlay both the pointer and the sign that a picture exists.
// Group, pair and task may each be missing, and the other overlay routines test for that.
void mmDemoOverlayCreate(int kind) {
    (void)kind;  // both kinds show the same picture
    if (DemoOverlay) return;
    static DemoOverlayRecord record;
    DemoOverlay = &record;
    DemoOverlayRecord& o = record;
    o = DemoOverlayRecord{};
    o.group = sprGroupCreate();
    if (o.group) {
        sprGroupSetMode(o.group, 1);
        sprGroupSetVisible(o.group, 0);
        sprGroupSetZ(o.group, kOverlayDepth);
        sprGroupSetLayer(o.group, 1);
        if (Sprite2D* s = sprGroupAddSprite(o.group)) {
            if (TexEntry* t = sprTexFind(kOverlayTexture)) sprSetTexture(s, t);
            const SprRect rect = {kOverlayX, kOverlayY, kOverlayW, kOverlayH};
            sprSetCornerPositions(s, &rect);
            const SprUvRect uv = {0, 0, 256, 128};
            sprSetUvRect(s, &uv);
        }
    }
    // The pair brackets the group's initial depth of 3000 with 3001 and 2999.
    o.pair = mnDrawModePairCreate(kOverlayDepth + 1.0f, kOverlayDepth - 1.0f);
    if (o.pair) mnDrawModePairSetDrawLayer(o.pair, 1);
    o.task = taskCreate(nullptr, overlayMain, nullptr, 0, 0, "init_obj");
    if (o.task) taskListAdd(mnTaskListA(), o.task);
}
void mmDemoOverlayCreate0() { mmDemoOverlayCreate(0); }
void mmDemoOverlayCreate1() { mmDemoOverlayCreate(1); }

void mmDemoOverlaySetMode(int mode) {
    if (DemoOverlay) DemoOverlay->mode = uint8_t(mode);
}

void mmDemoOverlayFree() {
    if (!DemoOverlay) return;
    DemoOverlayRecord& o = *DemoOverlay;
    // The task goes first, since its routine uses the group that is destroyed next.
    if (o.task) taskFree(o.task);
    if (o.group) sprGroupDestroy(o.group);
    if (o.pair) mnDrawModePairFree(o.pair);
    o = DemoOverlayRecord{};
    DemoOverlay = nullptr;
}

// Fades towards a target each time the task runs. Hiding takes effect only once alpha has reached
// 0, so the group stays visible during its fade-out. While the loading screen is active the target
// is 0 even in show mode.
void mmDemoOverlayStep() {
    if (!DemoOverlay) return;
    DemoOverlayRecord& o = *DemoOverlay;
    if (o.mode == 0) {
        if (o.shown && o.alpha == 0) {
            if (o.group) sprGroupSetVisible(o.group, 0);
            o.shown = 0;
        }
        o.target = 0;
    } else {
        if (!o.shown) {
            if (o.group) {
                sprGroupSetVisible(o.group, 1);
                sprGroupSetAlpha(o.group, 0);
            }
            o.alpha = 0;
            o.shown = 1;
        }
        o.target = mnNowloadingIsActive() ? 0 : kOverlayAlpha;
    }
    // Moves by 16 and lands exactly on the target when less than 16 remains: from 0 it reaches 144
    // after nine steps and 153 on the tenth, without overshooting or wrapping the byte.
    if (o.alpha < o.target) o.alpha = uint8_t(o.target - o.alpha < kAlphaStep ? o.target : o.alpha + kAlphaStep);
    else if (o.alpha > o.target) o.alpha = uint8_t(o.alpha - o.target < kAlphaStep ? o.target : o.alpha - kAlphaStep);
    if (o.group) sprGroupSetAlpha(o.group, o.alpha);
    const float depth = (grView.nearClip + grView.farClip) * 0.5f;
    if (o.group) sprGroupSetZ(o.group, depth);
    (void)depth;
}
