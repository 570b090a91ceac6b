// The handlers of the top-level modes 0 to 3 (boot, data start, database
// start-up, attract loop), their step machines and the boot's graphics
// defaults: they ready every subsystem from the sound data to the menus, so
// they sit above them all, beside the program's start.
#include "database/database.h"
#include "match/scenes/scenes.h"
#include "matchui/matchui.h"
#include "matchui/modes/squadprep.h"
#include "platform/win32/movie.h"
#include "platform/win32/present.h"
#include "render/light.h"
#include "render/renderer.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/kit.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "runtime/preload.h"
#include "runtime/texture.h"
#include "runtime/trail.h"
#include "runtime/view.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/menuquery.h"
#include "ui/menuservices.h"
#include "ui/nowloading.h"
#include "ui/ui.h"
#include "ui/widget.h"

// Takes the program from power-on to the attract loop and on to a demo or the main menu. The mode
// handlers are built to be called over and over: each call does what is ready and returns while
// something is still loading, so no step blocks on a file. Modes 0, 2 and 3 keep their place in
// mode level 1, and setting level 0 hands over to the next mode. The two resource loaders count
// their steps in variables here, and sysBootStateReset puts all of this back to the start.
uint32_t sysAttractCounter;

namespace {

constexpr uint16_t kScreenWidth = 512, kScreenHeight = 448;
constexpr FileId kSoundDataFile = 0x12340;
constexpr uint32_t kOpeningStreamId = 0x9a08852c;

// The loaders cannot share mode level 1: sysDataStartup, for one, is polled from inside step 0 of
// mode 2, which has to stay at 0 until the loader answers 1.
uint32_t gTitleResStep;
uint32_t gDataStartStep;

}  // namespace

// --- boot ---

void sysGraphicsDefaults() {
    grViewReset();
    if (sysGetVideoRate() <= 1) pcScreenStart();
    grLightTableReset();
    pcResetRenderStates();
    pcSetFrameStep(1);
    pcSetPresentInterval(1);
    sysSetFrameTimeScale(1.0f);
    grStartRenderer();
    grUnbindAndClearTextures();
    grFrameSetup();
    // These follow grViewReset above, so the values written here are the ones that stand. The fog
    // range ends at the far clip distance, 100000.
    grViewSetFarClip(100000.0f);
    grViewSetFogRange(10000.0f, 100000.0f);
    grViewSetScreenSize(kScreenWidth, kScreenHeight);
    grViewSetClipRefSize(kScreenWidth, kScreenHeight);  // the effects' clip projection addresses the console screen
    memSetHeapCount(24);
}

void sysGraphicsShutdown() {
    grShutdownRenderer();
    grUnbindAndClearTextures();
}

// --- mode 0 ---

void sysModeBoot() {
    if (sysBootSequence() == 1) sysModeSet(0, SYS_MODE_1_DATA_START);
}

// Falls through from step to step, so one call gets as far as the loads allow, and a waiting step
// is entered again on the next call. Returns 1 once finished and keeps returning 1 from step 9.
int sysBootSequence() {
    static const LoadRecord kMenuPack = {0, 3};
    static const LoadRecord kFont = {0, 2};
    switch (sysModeGet(1)) {
        case 0:
            sysModeNext(1);
            return 0;
        case 1:
            sysGroupActivate(10);
            sysModeNext(1);
            [[fallthrough]];
        case 2:
            sndUploadRequest(kSoundDataFile);
            sysModeNext(1);
            [[fallthrough]];
        case 3:
            // The sound index is not loaded until the upload requested in step 2 is over.
            if (sndUploadBusy()) return 0;
            sysModeNext(1);
            [[fallthrough]];
        case 4:
            sndLoadSoundIndex();
            sprTexPackLoad(mnMenuFileId(0), &kMenuPack);
            sprResPackLoad(mnLangFileId(0));
            sprTextFontLoadIn(25, &kFont);
            sprTextFontLoadIn(23, &kFont);
            sysModeNext(1);
            [[fallthrough]];
        case 5:
            // Only the menu pack has to have left the queue before a frame texture is selected;
            // the fonts are waited for in step 6, before they are made resident.
            if (!fileIdNotQueued(mnMenuFileId(0))) return 0;
            sprFrameTextureSelect(20000);
            sysModeNext(1);
            [[fallthrough]];
        case 6:
            if (!fileQueuesIdle()) return 0;
            sysModeNext(1);
            [[fallthrough]];
        case 7:
            sprTextFontSetResident(23);
            sprTextFontSetResident(25);
            // Only the character marking runs on heap 2. Heap 1 has to be selected again before
            // going on, as later code allocates from whichever heap is current.
            memSelectHeap(2);
            sysBootMarkChars();
            memSelectHeap(1);
            mnFontAliasInit();
            sysModeNext(1);
            [[fallthrough]];
        case 8:
            // The sound index from step 4 is kept until the preload has nothing left to do, and is
            // then freed.
            if (sysPreloadStep() != 0) return 0;
            sndFreeSoundIndex();
            sysModeNext(1);
            return 1;
        case 9:
            return 1;
        default:
            return 0;
    }
}

void sysBootMarkChars() {
    // Private-use button and symbol glyphs, as packed UTF-8 (first byte highest).
    static const uint32_t kRanges[7][2] = {
        {0xEE8080, 0xEE8096}, {0xEE8098, 0xEE80AF}, {0xEE81BB, 0xEE81BF}, {0xEE8280, 0xEE8284},
        {0xEE8289, 0xEE828E}, {0xEE8290, 0xEE82B5}, {0xEE82B7, 0xEE82B7},
    };
    for (const auto& r : kRanges) sprCodeFlagsAdd(-1, r[0], r[1], 0);
}

// --- mode 1 ---

void sysModeDataStart() {
    if (dbDataStart() != 0) sysModeSet(0, SYS_MODE_2_DB_START);
}

// --- mode 2 ---

void sysModeDbStart() {
    switch (sysModeGet(1)) {
        case 0:
            if (sysDataStartup() == 1) sysModeNext(1);
            return;
        case 1:
            if (svBootCheckStep() == 1) sysModeNext(1);
            return;
        case 2:
            mmLogoStart();
            sysModeNext(1);
            [[fallthrough]];
        case 3:
            // Only bit 0 ends the logo: a result of 2 keeps waiting, 3 moves on.
            if (!(mmLogoStep() & 1)) return;
            sysModeNext(1);
            [[fallthrough]];
        case 4:
            mmLogoEnd();
            sysModeSet(0, SYS_MODE_3_ATTRACT);
            return;
        default:
            return;
    }
}

// Returns 1 when the title's resources are ready. The step then stays at 4, so further calls
// answer 1 without loading again until sysBootStateReset.
int sysTitleResourceStep() {
    switch (gTitleResStep) {
        case 0:
            sprTextFontLoad(25);
            memSelectHeap(2);
            dbLoadNamePack();
            memSelectHeap(1);
            objLoadResources();
            mnMenuLoadCommon();
            fxSetSceneWords(5, 1);
            scrSetSlotVariant(12);
            sndSelectSoundSet101();
            dbRegisterSceneRecords();
            dbRegisterStadiumTable();
            gTitleResStep = 1;
            [[fallthrough]];
        case 1:
            // The preload is not stepped while files are queued, because the test stops at its
            // first half.
            if (!fileQueuesIdle() || sysPreloadStep() != 0) return 0;
            sysGroupSlotClear(3);
            sysGroupEnsureSlot3();
            gTitleResStep = 2;
            [[fallthrough]];
        case 2:
            if (!fileQueuesIdle()) return 0;
            gTitleResStep = 3;
            [[fallthrough]];
        case 3:
            mnMenuServicesStart();
            // The seed depends on how long the mode has run: a counter of 975 gives 4291591200,
            // while 976 passes 2^32 and gives 1025536.
            sysRandomSeedAll(sysModeGetCounter(0) * 4401632u);  // wraps modulo 2^32
            gTitleResStep = 4;
            return 1;
        default:
            return 1;
    }
}

// Unlike the title's loader, this one goes back to step 0 when it finishes, so a call after the 1
// would start it all over; mode 2 moves on at once.
int sysDataStartup() {
    switch (gDataStartStep) {
        case 0:
            gDataStartStep = 1;
            return 0;
        case 1:
            sysGroupSlotClear(6);
            sysGroupActivate(21);
            gDataStartStep = 2;
            [[fallthrough]];
        case 2:
            mnNowloadingStep();
            gDataStartStep = 3;
            [[fallthrough]];
        case 3:
            if (!fileQueuesIdle()) return 0;
            memSelectHeap(13);
            objCreateTextures();
            objCreateCacheBuffers();
            memSelectHeap(1);
            mtMatchResStart();
            mtMatchResStep();
            mmResetMatchGlobals();
            mmRegisterTeamSetupBuffers();
            gDataStartStep = 4;
            [[fallthrough]];
        case 4:
            // Polled until the database is up. The team setup buffers are registered before the
            // first poll and taken back only after the last.
            if (dbStartup() != 1) return 0;
            mmTakeTeamSetupBuffers();
            // Releases the language pack that boot step 4 loaded.
            sprResPackUnload(mnLangFileId(0));
            gDataStartStep = 0;
            return 1;
        case 5:
        case 6:
            gDataStartStep = 0;
            return 1;
        default:
            return 0;
    }
}

// --- mode 3 ---

void sysModeAttract() {
    switch (sysModeGet(1)) {
        case 0: {
            // The rotation has twelve turns: 0 and 6 play the opening movie, 2, 4, 8 and 10 run a
            // demo, and the odd ones show the title.
            uint32_t k = sysAttractCounter % 12;
            sysAttractCounter++;
            if (k == 0) {
                mmDemoPlayed = 0;
            } else if (k == 2 || k == 4 || k == 8 || k == 10) {
                mmAttractGroupRelease();
                sysModeSet(0, SYS_MODE_12_DEMO);
                return;
            }
            sysModeSet(1, 1);
            return;
        }
        case 1:
            if (mmAttractGroupLoad() != 1) return;
            sysModeSet(1, 2);
            [[fallthrough]];
        case 2: {
            // Step 0 has already counted this turn, so one is taken off to get the same k: on turn
            // 6 the counter is 7 and k is 6 again.
            uint32_t k = (sysAttractCounter - 1) % 12;
            if (k == 0 || k == 6) {
                // The movie waits here, polled each call, until the opening's sound stream is
                // idle.
                if (!sndIsStreamIdle(kOpeningStreamId)) return;
                mvSetupOpening();
                mvPlayOpening();
                sysModeSet(1, 0);
                return;
            }
            mmTitleStart();
            sysModeSet(1, 3);
            [[fallthrough]];
        }
        case 3:
            if (!mmTitleStep()) return;
            sysModeSet(1, 4);
            return;
        case 4:
            // Result 1 leaves for the main menu and restarts the rotation at turn 0; any other
            // result goes on to the next turn.
            if (mmTitleResult() == 1) {
                sysAttractCounter = 0;
                mmAttractGroupRelease();
                mnNowloadingOpen(0);
                sysModeSet(0, SYS_MODE_4_MAIN_MENU);
            } else {
                sysModeSet(1, 0);
            }
            return;
        default:
            return;
    }
}

// Without clearing the steps, a restarted boot would take the title's resources as loaded, since
// their step rests at 4.
void sysBootStateReset() {
    gTitleResStep = 0;
    gDataStartStep = 0;
    sysAttractCounter = 0;
    sysModeReset();
    sysFrameInfo = FrameInfo{};
}
