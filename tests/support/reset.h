// Puts the program's global state back to how a fresh start finds it.
#pragma once
#include "match/scenes/framework/resources.h"
#include "match/setpiece/strategybits.h"
#include "match/core/strategylock.h"
#include "match/camera/records/periodcalls.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/setupbytes.h"
#include "matchui/modes/setuproutines.h"
#include "match/scenes/framework/winner.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/injury.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/environment.h"  // taiEnvironmentReset
#include "match/core/teamblock.h"       // mtSideIconsInterim
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/core/backline.h"
#include "support/sidetactics.h"
#include "match/setpiece/modefiveperiod.h"
#include "modes/modefive/options.h"
#include "match/teamai/periodend.h"
#include "match/teamai/stoppage.h"
#include "match/camera/tactics/mentality.h"
#include "match/core/mentalitycalls.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "render/dof.h"
#include "render/scenedata.h"
#include "render/weather.h"
#include "render/flash.h"
#include "render/banner.h"
#include "render/sideflags.h"
#include "render/model/modeldraw.h"
#include "render/model/shading.h"
#include "render/model/requests.h"
#include "render/regwords.h"
#include "ui/keyinput.h"
#include "ui/drawlayer.h"
#include "ui/easyhelp.h"
#include "ui/menuservices.h"
#include "matchui/matchsides.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/lineup.h"
#include "runtime/trail.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudvariant.h"
#include "matchui/overlay/intro.h"
#include "matchui/overlay/message.h"
#include "matchui/overlay/notices.h"
#include "matchui/overlay/subsdisplay.h"
#include "matchui/overlay/readouts.h"
#include "matchui/overlay/scoreboard.h"
#include "matchui/overlay/scorepopup.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/result/hudaccess.h"
#include "matchui/overlay/elemslots.h"
#include "render/fxflash.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "matchui/result/kickorder.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "matchui/presenter.h"
#include "matchui/overlay/captionpack.h"
#include "match/core/matchassets.h"
#include "ui/btnguide.h"
#include "ui/font.h"
#include "ui/layout.h"
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "database/database.h"
#include "match/core/entrybytes.h"
#include "matchui/matchflow.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/captions.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/support.h"
#include "save/save.h"
#include "ui/fontslot.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/onlinesides.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "net/online/pauselink.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/preset.h"
#include "matchui/menus/logotitle.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/titlemenu.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/kits.h"
#include "modes/teamsetup/screen.h"
#include "runtime/modestack.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/ai/passsearch.h"  // aiPassLaneState
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/ai/plans/plan.h"
#include "match/ai/schedule.h"
#include "match/ai/sidelead.h"
#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/camera/tactics/teamsettings.h"
#include "match/camera/replay/replay.h"
#include "match/core/ballobj.h"
#include "match/core/dressing.h"
#include "match/core/setup.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/kickoffsit.h"
#include "match/core/later.h"
#include "match/teamai/goalline.h"
#include "match/core/display.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/person.h"
#include "match/core/ball.h"
#include "match/core/lookpass.h"
#include "match/core/kits.h"
#include "match/core/goal.h"
#include "match/core/highlight.h"
#include "match/camera/records/injurystop.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/crowdreads.h"
#include "match/control/chanttests.h"
#include "match/actions/playtestd.h"
#include "match/core/netcorrect.h"
#include "match/control/padcontrol.h"
#include "match/actions/actions.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/common/kickcalls.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/matchrules.h"
#include "match/control/queries/sector.h"
#include "match/teamai/holdplay.h"
#include "match/teamai/injuryrecords.h"
#include "match/scenes/sceneplayback.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/proplists.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/padsettings.h"
#include <cstdint>
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim
#include "net/transport/peerpad.h"
#include "net/transport/netstate.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/strikecalls.h"
#include "net/transport/peerpacket.h"
#include "net/transport/received.h"
#include "net/transport/transport.h"
#include "match/core/offside.h"
#include "match/core/rewind.h"
#include "match/control/control.h"
#include "match/camera/camview.h"
#include "match/camera/scenecam.h"
#include "match/core/scene.h"
#include "match/core/scenechan.h"
#include "render/stadiumbounds.h"
#include "render/scenepoints.h"
#include "render/sceneboards.h"
#include "render/scenetex.h"
#include "render/scenefx.h"
#include "render/model/mdlinst.h"
#include "render/texobj.h"
#include "render/sceneflash.h"
#include "match/core/presentcalls.h"
#include "matchui/presentation.h"
#include "sound/driver/speech.h"
#include "sound/crowd.h"
#include "platform/host/keyboard.h"
#include "platform/host/audio.h"
#include "platform/host/clock.h"
#include "platform/host/display_modes.h"
#include "platform/host/files.h"
#include "platform/host/memory.h"
#include "platform/host/movie_decoder.h"
#include "platform/host/net_lookup.h"
#include "platform/host/sector_stream.h"
#include "platform/host/sync.h"
#include "platform/host/system.h"
#include "platform/host/input.h"
#include "platform/host/window.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/ctrlbind.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/device.h"
#include "platform/win32/display.h"
#include "platform/win32/effects.h"
#include "platform/win32/movie.h"
#include "platform/win32/pad.h"
#include "platform/win32/padmap.h"
#include "platform/win32/present.h"
#include "platform/win32/savefolder.h"
#include "platform/win32/settings.h"
#include "platform/win32/sound.h"
#include "platform/win32/winmain.h"
#include "runtime/appearance.h"
#include "runtime/drawlist.h"
#include "render/objcalls.h"
#include "runtime/objdraw.h"
#include "runtime/object.h"
#include "runtime/objcache.h"
#include "runtime/kitletter.h"
#include "runtime/objnode.h"
#include "runtime/persondetail.h"
#include "runtime/propmodels.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "render/light.h"
#include "render/renderer.h"
#include "render/fade.h"
#include "render/view/frame.h"
#include "runtime/fade.h"
#include "runtime/flagtex.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/light.h"
#include "runtime/list.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/preload.h"
#include "runtime/primitive.h"
#include "runtime/task.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/itemscreens.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/onlinereserve.h"
#include "matchui/overlay/onlineelems.h"
#include "net/transport/pauseclock.h"
#include "modes/modefive/screens.h"
#include "sound/matchsound.h"
#include "sound/soundrandom.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/streamkit.h"
#include "sound/streams.h"
#include "sound/sounddrv.h"
#include "match/core/level.h"
#include "match/ai/behaviour.h"
#include "match/ai/passlane.h"
#include "match/ai/plans/planswitch.h"
#include "match/actions/basic/geometry.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/nearest.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/later.h"
#include "match/teamai/reach.h"
#include "ui/dialog.h"
#include "ui/msgwindow.h"
#include "ui/emblem.h"
#include "match/setpiece/cornerpos.h"
#include "match/teamai/throwin.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttex.h"
#include "ui/texttexlist.h"
#include "ui/ui.h"

// One scratch folder per test process, removed when the process ends: ctest
// runs every case in a process of its own, so leftovers would fill /tmp. Only
// the process that made it removes it: a death test's forked child that ends
// through exit() would otherwise take the folder from the tests after it.
struct C9TempFolder {
    std::string path;
    pid_t owner = 0;
    ~C9TempFolder() {
        if (path.empty() || getpid() != owner) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline std::string c9TempDir() {
    static C9TempFolder dir;
    if (dir.path.empty()) {
        char tmpl[] = "/tmp/c9test.XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) {
            std::perror("c9test: cannot make a scratch folder under /tmp");
            std::abort();
        }
        dir.path = made;
        dir.owner = getpid();
    }
    return dir.path;
}

inline void c9Reset() {
    setenv("XDG_DOCUMENTS_DIR", c9TempDir().c_str(), 1);
    // No entries file: the registry reads as a fresh installation.
    setenv("C9_REGISTRY", (c9TempDir() + "/no-registry.txt").c_str(), 1);
    mvReset();  // first: it ends the movie's streaming thread
    aiScheduleReset();
    m5OptionsInterimReset();
    mvPaced = true;
    hostGfxSetDiscardPixels(false);
    hostMovieFaults = HostMovieFaults{};
    hostSyncFailCreates = 0;
    sndKitReset();
    pcSoundReset();
    hostAudioReset();
    hostTimerFake = false;
    sndDrvInterimReset();
    sndDrvInit();  // the driver's lists, voices and slots
    hostMidiTraceOn = false;
    hostMidiTraceCount = 0;
    sndInterimReset();
    sndRequestObserver = nullptr;
    sndRequestReset();
    sndRequestShutdown();  // the speech area and a waiting upload go with the heaps
    sndPlayerTraceReset();
    mnDlgReset();
    mnHelpReset();
    hostSystemReset();
    hostFilesReset();
    hostLookupReset();
    hostClockOverride = nullptr;
    netLookupReset();
    pcDataFolderReset();  // a run given a data folder would leave the next one reading it
    pcSaveShutdown();
    fileSystemReset();
    sysPreloadReset();
    hostStmReset();
    hostWindowReset();
    hostKeyboardReset();
    txtKeyState = KeyInputState{};
    pcSettingsReset();
    hostDisplayModesReset();
    pcDisplayReset();
    sysFadeReset();
    hostWindowBackendSelect(HOST_BACKEND_HEADLESS);
    pcPlatformReset();
    padReset();
    PersonStepFlags = 0;  // the per-handler answers cached by the turn chooser
    padInputReset();  // the device list, the slot bindings and the input manager's devices
    hostInputReset();
    pcCtrlReset();
    pcLaunch = PcLaunchOptions{};
    grDofReset();  // its targets go before the device does
    pcDeviceStateReset();
    grShadingReset();  // the device's programs went with it: a kept cache would draw no model
    pcPacingReset();
    sprDevReset();
    objModelStateReset();
    objStateReset();
    objDrawStateReset();
    grModelDrawReset();
    grRequests = GrRequests{};
    grViewReset();
    grFadeInit();
    grRenderBaseReset();
    objCacheReset();
    flagTexReset();
    meshNodeStateReset();
    appReset();
    letReset();
    personDetailReset();
    propReset();
    resSlotsReset();
    scrUnpackBuffersReset();  // the scene slots' blocks live in the heaps reset below
    sysMotionBankReset();
    // The shared joint point a query leaves behind (a query without a posed
    // body leaves it as it was).
    BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = 0.0f;
    BallTouchTimer = 0.0f;  // a played match leaves it counted up
    pcEffectsReset();
    grResetListsCreate();
    pcPacingEnabled = false;
    pcPictureSeen = true;
    sysBootStateReset();
    sysBootObserver = nullptr;
    pcShutdownObserver = nullptr;
    pcFrameObserver = nullptr;
    // The registered textures' headers live in the heaps reset below: a
    // match's kits would stay registered for the next test.
    texRegistryTerm();
    hostMemReset();
    memReset();
    dbForgetStartupBuffers();
    hudResultForget();  // its pages lived in the heap just wiped
    listPoolReset();
    taskReset();
    uiInterimReset();
    mnMenuCoreReset();
    mnNowloadingReset();
    mnEasyHelpReset();
    mnResQueueReset();
    mnMenuServicesReset();
    hudPresenterSlotsReset();
    capPanelsResetAll();
    mmCaptionReset();  // no caption shown, no argument, no close request
    mmCaptionSlotsReset();
    hudFlagAtlasReset();
    mmHudRecordReset();  // the overlay's groups and lists went with the heaps
    hudResReset();
    hudStyleReset();
    hudVariantReset();
    hudAccessReset();
    fxFlashLayer = FxFlashLayer{};
    hudElemSlotsReset();
    fxTrailBoot();  // the trail's record went with the heaps
    hudMessageReset();
    hudScoreboardReset();
    hudScorePopupReset();
    hudReadoutsReset();
    hudIntroReset();
    hudSquadTextsReset();
    hudNoticesReset();
    hudSubsReset();
    mtMatchAssetsReset();
    sprTextFontsReset();  // the fonts' blocks went with the heaps
    sprLayoutListReset();
    sysGroupReset();
    dbReset();
    lightReset();
    grLightSlots = LightSlotTable{};
    grLightSlots.highlightDir[2] = 1.0f;
    grLinearFogReset();
    sprSpriteReset();
    // The 2D registry's entries lived in the heaps reset above.
    sprTexRegistryReset();
    sprTexPacksReset();
    sprTexNamesReset();
    sprLayersReset();
    grRegTraceReset();
    sprEmblemReset();
    sprTextTexReset();
    lstTextTexListReset();
    mtMatchStateReset();
    mtSetupBytesReset();
    mmSetupRoutinesReset();
    mtFrameReset();  // a played match leaves its restart kind and clock words
    mtDisplayReset();
    mtLookPassReset();
    ballModelReset();
    rpDisplayInterimReset();
    hlStoreReset();  // the heap went with memReset: forget the buffers
    mtKitReset();
    mtGoalStateReset();
    refReset();
    actMoveGesturesReset();
    taiRefCallsReset();
    SupportRunDelay = SupportOverlapSetting = 0;
    taiGoalLineReset();
    taiGoalFrameReset();
    taiThrowInReset();
    spCornerPosReset();
    SetPieceBankByte = 160;
    netPeerPacketReset();
    netInterimReset();
    netStateReset();
    netReceivedReset();  // the snapshot table and shared clock a received message leaves
    mtSnapStateReset();
    plPadControlReset();
    taiReachRecordsReset();  // the meet points kept per player and the strict-search answer
    actMeetBallAtCallReset();  // a starter test's chosen meeting answer goes
    taiStrikeInterimReset();  // a strike test's accept filters would refuse the next test's kicks
    LevelSetting = 0;
    recReleaseAllStoppageEntries();
    injStoppageReset();
    refOffsideReset();
    mtSceneReset();
    mtSceneChanReset();
    fxLayersReset();
    fxLayerTableForget();  // its blocks went with the heaps
    fxModelHeapId = 5;
    mdlMaterialSlotsReset();
    fxRain = nullptr;  // the weather records went with the heaps
    fxSnow = nullptr;
    fxFlash = nullptr;
    fxBanner = nullptr;
    fxFlags = nullptr;
    fxSceneDataReset();
    fxInit();
    fxTrace = nullptr;
    CameraState = CameraStateRecord{};  // a camera test would leave its flags and subjects for the next
    crowdReset();
    mtCrowdReadsInterim = kMtCrowdReadsFresh;
    plCrowdTestsInterim = kPlCrowdTestsFresh;
    mtFlowWordsInterim = MtFlowWordsInterim{};
    plPlayTestDInterim = 0;
    for (CrowdRemapTestFn& f : crowdRemapTests) f = nullptr;
    sndMatchSoundReset();
    sndRandomSeed(1);
    pauseReset();
    pauseItemScreensReset();
    m5ScreensInterimReset();
    lineupReset();
    mtSetupReset();
    mmOfflineMatchReset();  // the match modes' states and flags
    mmMatchEntryReset();
    mmPadSidesReset();
    mmSideSnapshotReset();
    cmpInterimSetUsers(0, 0);
    cmpInterimSetPostMatchPage(0);
    cmpInterimSetLastMatchStore(nullptr);
    cmpInterimSetCompFormat(-1);
    for (int k = 0; k < 4; k++) cmpInterimSetGroupTeam(k, 65535);
    cmpInterimTablesReset();
    mtEmblemCallsInterim = MtEmblemCallsInterim{};
    sprEmblemInterimTeamWithPicture = 65535;
    onlInterimSetOnlineMode(0);
    onlInterimPauseReset();
    onlInterimPauseLinkReset();
    onlinePauseReset();
    hudOnlineElementsReset();
    netPauseClockReset();
    mmPresetReset();
    mmLogoTitleReset();
    mmMainMenuReset();
    mmTitleMenuReset();
    mmScreensReset();
    mmPanelForget();
    mnBtnGuideForget();  // a screen's guide bar went with the layout pool
    svYesNoReset();
    mmKitResetSideWords();
    mmChromeReset();
    mmMenuResReset();
    mmSupportReset();
    sprFontLoadReset();
    svInterimSetAutoSaveDue(0);
    svInterimSetSystemDataChanged(0);
    svRequest(0, 0);  // no operation asked yet
    svSetOpFlags(0, 0);
    svSetKeepButtonGuide(0);
    mpInterimReset();
    mpBallDrawRemoved = 0;
    resTaskReset();
    kickOrderTestReset();
    mmFlowReset();
    FlowStep = FlowSubStep = 0;
    FlowScriptIndex = 0;
    FlowCameraKind = FlowCameraResult = 0;
    DemoProgram = 0;
    tsScreenInterimReset();
    mtEntryBytesReset();
    Mdsl_Reset();
    sysModeObserver = nullptr;
    mtTieReset();
    spTacticsInterimReset();  // a fixture that zeroes the tactics would leave a match without a shape
    sidetactics::reset();     // a marking or instruction test would leave its bytes for the next match
    recInterimRecordsReset();
    recResetTeamSettings();  // a settings test would leave its level or slots for the next
    recPitchWeatherWord = 0;
    taiEnvironmentReset();  // a weather test's wind would blow through the next match
    mtSideIconsInterim = MtSideIconsInterim{};  // a test's icon flags would show over the next match
    SetPieceBankByte = 160;
    RestartPlacedOnce = 0;
    RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;  // the stored restart point
    rwReset();
    taiPadInputReset();
    padCommandReset();
    padSettingsReset();
    sqStatusBytesReset();
    scrSceneStateReset();
    scrExtraActorsReset();
    scrFigureDataReset();
    scrPropsListReset();
    taiKickCallsReset();
    PassTarget[0] = PassTarget[1] = 0;  // the latest pass aim; the match start keeps it
    actCrossReset();
    plSectorCacheReset();
    plEscapeReset();
    aiPlanGlobalsReset();
    taiSideWordsReset();
    sidePlanCount[0] = sidePlanCount[1] = 0;  // the side's passes in a row
    aiSideLeadReset();
    taiHolderMarksReset();
    mtBackLineAnswer = 0;
    fxCollisionReset();  // no stadium until a match's scene installs one
    fxShadeMapReset();
    fxScenePointsReset();
    fxBoardsReset();
    fxSceneTexReset();
    fxAltListByte = 0;
    taiBonusSlotReset();  // a shape test's block line would shift every later match's shape
    taiTacticLevelReset();
    taiResetSideStrategyState();
    mtSideComposure = 1;
    MatchHoldFlag = 0;
    std::memset(ActiveStrategyCodes, 0, sizeof ActiveStrategyCodes);
    taiStrategyButtonsReset();
    mtStrategyLock = 0;
    LossTicks = 0;
    taiPeriodEndReset();
    taiStoppageReset();
    taiInjurySlotsClear();
    TieFlag = InjurySetting = mtSpecialSide = 0;
    MatchControlledSides = 0;
    sndBreakPhaseSet(0);
    mtRefereeBias = 0;
    recPeriodInterimReset();
    taiMode5PeriodOverAnswer = 0;
    netInterimSetPeerPadList(0, nullptr);
    netInterimSetPeerPadList(1, nullptr);
}

// The pitch most state tests start from: everything reset, fresh persons on
// their sides, a still ball nobody owns and the frame-step table filled.
inline void c9FreshPitch() {
    c9Reset();
    mtPersonsReset();
    mtAssignPersonSides();
    ballStateReset();
    ballOwnerReset();
    mtFillFrameStepTable();
}
