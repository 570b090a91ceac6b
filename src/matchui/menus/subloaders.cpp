// The sub-screen loaders: the save data file list, the side selection and the
// sound options opened from the pause menu, mode five and the online menus.
// Each is a step routine called once per frame until it answers 1.
#include "matchui/menus/subloaders.h"

#include "matchui/menus/onlinesides.h"

#include "match/camera/director.h"
#include "match/control/switching.h"
#include "match/setpiece/restart.h"
#include "matchui/menus/options.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/soundopts.h"
#include "matchui/pause/itemscreens.h"
#include "net/online/menuseams.h"
#include "net/transport/transport.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "save/filelist.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"

// Takes each sub-screen through cover, loading, the screen itself, unloading and uncover, one step
// at a time. The file list and the sound options share runLoader and differ only in their
// LoaderRow; the side selection has its own switch because it also hides the match and deals the
// controllers again. Files are requested through the resource queue, and a step that needs them
// waits until the queue is idle. The step counters and job ids are global so that the exit jobs,
// which run outside the loaders, can put them back.
uint32_t mmSubFileListStep, mmSubSideSelectStep, mmSubSoundOptionsStep;
int32_t mmSubFileListJob, mmSubSideSelectJob, mmSubSoundOptionsJob;

namespace {
// Packs go into the menus' own area pair.
constexpr uint32_t kAreas[3] = {11, 11, MN_RES_NO_HEAP};
constexpr uint32_t kFileListLayouts[] = {0x102c5, 0x102d3, 0x102d4};
constexpr uint32_t kSoundLayouts[] = {SO_LAYOUT_IN_MATCH};

uint32_t mode() { return sysModeGet(0); }
bool lobbyUp() { return mode() == SYS_MODE_15_ONLINE && onlLobbyScreenUp(); }
bool online() { return mode() == SYS_MODE_15_ONLINE; }
// The main menu steps the menu resource queue each frame; in a match, mode
// five and online nothing else does, so the loaders step it while they wait.
bool queuesIdle() {
    if (mode() != SYS_MODE_4_MAIN_MENU) mnResQueueStep();
    return mnResQueueIdle() != 0;
}

// A pair added here must be released through dropPacks with the same two numbers.
void addPacks(int textures, int lang) {
    mnResQueueAdd(MN_RES_TEXPACK, mnMenuFileId(textures), 0, kAreas);
    mnResQueueAdd(MN_RES_TEXT_PACK, mnLangFileId(lang), 0, kAreas);
}
void dropPacks(int textures, int lang) {
    mnResQueueRelease(mnMenuFileId(textures));
    mnResQueueRelease(mnLangFileId(lang));
}
template <size_t N>
void addLayouts(const uint32_t (&ids)[N], bool header) {
    for (uint32_t id : ids) mnResQueueAdd(MN_RES_LAYOUT_FILE, id, 0, kAreas);
    // The header layout may already be loaded, so it is requested only when no definition is
    // found.
    if (header && !sprLayoutDefFind(MM_SUB_HEADER_LAYOUT)) mnResQueueAdd(MN_RES_LAYOUT_FILE, MM_SUB_HEADER_LAYOUT, 0, kAreas);
}
template <size_t N>
void dropLayouts(const uint32_t (&ids)[N], bool header) {
    for (uint32_t id : ids) mnResQueueRelease(id);
    if (header) mnResQueueRelease(MM_SUB_HEADER_LAYOUT);
}

// The steps the file list and the sound options loaders share; `screen`
// runs in step 5 and answers 1 once closed.
struct LoaderRow {
    // Points at the global counter, so the exit job that resets it and the running loader see the
    // same step.
    uint32_t* step;
    int32_t* job;
    NetExitJob exitJob;
    uint8_t coverUnderLobby;  ///< 0: the cover is skipped while the lobby screen is up
    int textures, lang;
    void (*unload)();
    void (*atStart)();  ///< step 4, with the pad-command layer started
    uint32_t (*screen)();
    void (*addLayouts)();
};

int runLoader(const LoaderRow& r) {
    uint32_t& step = *r.step;
    switch (step) {
    case 0:
        // The file list skips the cover while the lobby is up and moves on at once; the sound
        // options wait for the cover in every mode.
        if (!(lobbyUp() && !r.coverUnderLobby) && !mnScreenCoverIn(MN_PICTURE_BLACK)) return 0;
        step = 1;
        return 0;
    case 1:
        // Hidden only once the cover is complete, and shown again in step 7 before the uncover, so
        // the player does not see the switch.
        if (!lobbyUp()) pauseSettingsShow(0);
        sysGroupActivate(MM_SUB_DATA_GROUP);
        // Registered before the first pack is queued, so that files still loading are already
        // within the exit job's reach.
        if (online()) *r.job = netAddExitJob(r.exitJob);
        step = 2;
        [[fallthrough]];
    case 2:
        addPacks(r.textures, r.lang);
        step = 3;
        return 0;
    case 3:
        if (!queuesIdle()) return 0;
        // The pad-command layer is stopped while the layouts load and started again in step 4,
        // just before the screen's first call.
        Mdsl_PadExit();
        r.addLayouts();
        step = 4;
        return 0;
    case 4:
        if (!queuesIdle()) return 0;
        Mdsl_PadInit();
        if (r.atStart) r.atStart();
        step = 5;
        return 0;
    case 5:
        // Stays in this step, calling the screen once per frame, until it reports that it has
        // closed.
        if (!r.screen()) return 0;
        step = 6;
        return 0;
    case 6:
        r.unload();
        Mdsl_PadExit();
        step = 7;
        return 0;
    case 7:
        if (!lobbyUp()) pauseSettingsShow(1);
        step = 8;
        return 0;
    default:
        // With the lobby up nothing is uncovered here, and the loader finishes on this call.
        if (!lobbyUp() && !mnScreenCoverOut()) return 0;
        if (online() && *r.job) netCancelExitJob(*r.job);
        *r.job = 0;
        // Gives back the group slot behind the activation in step 1.
        sysGroupSlotClear(MM_SUB_GROUP_SLOT);
        step = 0;
        return 1;
    }
}

uint32_t fileListScreen() { return svFileListScreen(); }
uint32_t soundScreen() { return mmSoundOptionsScreen(); }
void fileListStart() {
    // Runs once before the first frame of the file list, so that frame finds its screens
    // registered and its state reset.
    mmOptionsRegisterFileListScreens();
    svFileListReset();
}
void fileListLayouts() { addLayouts(kFileListLayouts, !lobbyUp()); }
void soundLayouts() { addLayouts(kSoundLayouts, !lobbyUp()); }

const LoaderRow kFileList = {&mmSubFileListStep, &mmSubFileListJob, mmSubFileListExit, 0, MM_SUB_FILE_LIST_TEXTURES,
                             MM_SUB_FILE_LIST_LANG, mmSubFileListUnload, fileListStart, fileListScreen,
                             fileListLayouts};
// The null entry means there is nothing to prepare in step 4; the sound screen builds itself on
// its first call.
const LoaderRow kSound = {&mmSubSoundOptionsStep, &mmSubSoundOptionsJob, mmSubSoundOptionsExit, 1,
                          MM_SUB_SOUND_TEXTURES, MM_SUB_SOUND_LANG, mmSubSoundOptionsUnload, nullptr, soundScreen,
                          soundLayouts};

// An exit job answers 1 once the file queues are idle, with the loader's things gone.
int exitJob(uint32_t& step, void (*unload)()) {
    // Answering 0 asks to be called again. Nothing is unloaded while a load is still in the queue.
    if (!queuesIdle()) return 0;
    step = 0;
    Mdsl_PadExit();
    unload();
    return 1;
}

uint32_t sidesLayout() { return netIsActive() ? MM_SUB_SIDES_ONLINE_LAYOUT : MM_SUB_SIDES_LAYOUT; }
void sidesUnload() {
    dropPacks(MM_SUB_SIDES_TEXTURES, MM_SUB_SIDES_LANG);
    // Both layouts are released whichever was loaded, because netIsActive may answer differently
    // now than it did in step 3.
    mnResQueueRelease(MM_SUB_SIDES_LAYOUT);
    mnResQueueRelease(MM_SUB_SIDES_ONLINE_LAYOUT);
    mnResQueueRelease(MM_SUB_HEADER_LAYOUT);
}
}  // namespace

int mmSubFileList() { return runLoader(kFileList); }
int mmSubSoundOptions() { return runLoader(kSound); }

void mmSubFileListUnload() {
    dropPacks(MM_SUB_FILE_LIST_TEXTURES, MM_SUB_FILE_LIST_LANG);
    dropLayouts(kFileListLayouts, !lobbyUp());
}
// Also called directly by the sound screen's own online exit job, which resets the loader's step
// itself.
void mmSubSoundOptionsUnload() {
    dropPacks(MM_SUB_SOUND_TEXTURES, MM_SUB_SOUND_LANG);
    dropLayouts(kSoundLayouts, !lobbyUp());
}

int mmSubFileListExit() { return exitJob(mmSubFileListStep, mmSubFileListUnload); }
int mmSubSoundOptionsExit() { return exitJob(mmSubSoundOptionsStep, mmSubSoundOptionsUnload); }
int mmSubSideSelectExit() { return exitJob(mmSubSideSelectStep, sidesUnload); }

int mmSubSideSelect() {
    uint32_t& step = mmSubSideSelectStep;
    // Mode five skips the data group and the hiding of the match in step 1, so it must also skip
    // undoing them in step 7 and at the end.
    const bool shell = mode() == SYS_MODE_5_MATCH_SHELL;
    switch (step) {
    case 0:
        if (!mnScreenCoverIn(MN_PICTURE_BLACK)) return 0;
        step = 1;
        return 0;
    case 1:
        if (!shell) {
            sysGroupActivate(MM_SUB_DATA_GROUP);
            pauseHideMatch(1, nullptr);
        }
        // As in runLoader, the job exists before the first request is queued.
        if (online()) mmSubSideSelectJob = netAddExitJob(mmSubSideSelectExit);
        step = 2;
        [[fallthrough]];
    case 2:
        addPacks(MM_SUB_SIDES_TEXTURES, MM_SUB_SIDES_LANG);
        step = 3;
        return 0;
    case 3:
        // The packs must be in before the layouts are requested, and step 4 waits a second time
        // for the layouts.
        if (!queuesIdle()) return 0;
        Mdsl_PadExit();
        mnResQueueAdd(MN_RES_LAYOUT_FILE, sidesLayout(), 0, kAreas);
        if (!sprLayoutDefFind(MM_SUB_HEADER_LAYOUT)) mnResQueueAdd(MN_RES_LAYOUT_FILE, MM_SUB_HEADER_LAYOUT, 0, kAreas);
        step = 4;
        return 0;
    case 4:
        if (!queuesIdle()) return 0;
        Mdsl_PadInit();
        step = 5;
        return 0;
    case 5:
        // While connected the peer's side is chosen beside ours, on the online screen.
        if (!(netIsActive() ? mmOnlineSideScreen() : mmSideSelectScreen())) return 0;
        step = 6;
        return 0;
    case 6:
        sidesUnload();
        Mdsl_PadExit();
        step = 7;
        return 0;
    case 7:
        // Step 6 stopped the pad-command layer; mode five gets it started again, while a match
        // continues without it.
        if (shell) {
            Mdsl_PadInit();
        } else {
            pauseHideMatch(0, nullptr);
            // The sides may have changed, so the controllers are dealt again while the picture is
            // still covered. The restart camera is requested before the scene mode is stepped, so
            // that this step can already take it up.
            taiRedealControllers();
            taiRequestRestartCamera();
            camSceneModeStep();
        }
        step = 8;
        return 0;
    case 8:
        // Only an offline match waits here, still under the cover, until the pause controller lets
        // it proceed.
        if (mode() == SYS_MODE_8_OFFLINE_MATCH && !pauseControllerMayProceed()) return 0;
        step = 9;
        return 0;
    default:
        if (!mnScreenCoverOut()) return 0;
        // An id of 0 means no job was registered, so there is nothing to cancel.
        if (online() && mmSubSideSelectJob) netCancelExitJob(mmSubSideSelectJob);
        mmSubSideSelectJob = 0;
        if (!shell) sysGroupSlotClear(MM_SUB_GROUP_SLOT);
        step = 0;
        return 1;
    }
}

// Zeroes only the counters and ids; no file is released and no job cancelled, so it belongs where
// no loader is under way.
void mmSubLoadersReset() {
    mmSubFileListStep = mmSubSideSelectStep = mmSubSoundOptionsStep = 0;
    mmSubFileListJob = mmSubSideSelectJob = mmSubSoundOptionsJob = 0;
}
