// The now-loading screen's open and close (fading to black, or covered by a
// picture), its match picture and presenters, the loading icon and the
// screen cover, each stepped frame by frame as the game steps them: the
// update task list, then the draw list's fade.
#include "ui/nowloading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/core/match.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/presenter.h"
#include "render/fade.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/reset.h"
#include "runtime/file.h"
#include "match/core/sidecfg.h"
#include "ui/atlas.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/ui.h"
#include "support/fixturefont.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "uigen.h"
#include "uilayout.h"

namespace {

// One string compare checks both which calls came and in what order. It outlives a single test, so
// SetUp clears it.
std::string gCalls;  // what the presenter slots were asked, in order

// Drives the screen's task by hand. A test polls the open or close call, runs one frame and polls
// again until the answer is 1, with a cap on the frames so that a stuck state fails instead of
// hanging. The screen's layouts, font and texts are registered directly, without an archive.
class NowLoading : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysFadeInit();
        grFadeSetLevel(128.0f);  // the screen shown
        // The loading layouts and the caption panels' layouts.
        std::vector<UiLayout> layouts = uiCaptionLayouts();
        // From the general layouts just the now-loading definition is wanted; it joins the caption
        // panels' layouts already in the list.
        for (const UiLayout& l : uiLayouts())
            if (l.fileId == MN_NOWLOADING_DEF) layouts.push_back(l);
        for (const UiLayout& l : layouts) {
            const PackBytes f = uiLayoutFile(l);
            // The built bytes die at the end of each turn of the loop, so the registry is handed a
            // heap block, which the test does not free itself.
            auto* p = static_cast<uint8_t*>(memAlloc(f.size()));
            std::memcpy(p, f.data(), f.size());
            ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(f.size())), nullptr);
        }
        texture(MN_ICON_TEXTURE, 256);
        gCalls.clear();
        // The label's font and the common pack that holds its text.
        sprTextSystemReset(0);
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(24, fixture::heapCopy(f), uint32_t(f.size())), 1);
        const PackBytes common = uiTextPack(2, 0);
        ASSERT_NE(sprResPackRegister(mnLangFileId(2), common.data(), uint32_t(common.size()), memGetCurrentHeap()), nullptr);
        captionTexts = uiTextPack(4, 0);
        ASSERT_NE(sprResPackRegister(mnLangFileId(4), captionTexts.data(), uint32_t(captionTexts.size()), memGetCurrentHeap()),
                  nullptr);
    }
    PackBytes captionTexts;
    void TearDown() override {
        // The screen ends before the registries are reset, because its layouts and its label come
        // from what is registered there.
        mnNowloadingEnd();
        sprLayoutReset();
        sprResPackReset();
    }
    // Registers a blank square texture. The buffers are static, so they stay valid after the call,
    // and side must not go past 512 or the pixels would be too few. A failed ASSERT here leaves
    // this helper but not the calling test.
    static void texture(uint32_t id, int16_t side) {
        static std::vector<uint8_t> pixels(512 * 512);
        static uint8_t palette[256 * 4];
        const int16_t size[4] = {0, 0, side, side};
        ASSERT_NE(sprTexCreateFromImage(id, 2, size, pixels.data(), palette), nullptr) << id;
    }
    // One frame: the update task list, then the fade as the draw list steps it.
    static void frame(bool fade = true) {
        // The tasks run before the fade, so a fade that a task starts takes its first step in the
        // same frame.
        taskRunUpdateList();
        // Passing false holds the fade where it is, which plays a fade that never ends.
        if (fade) sysFadeStep();
    }
    // Reads -1 when no task exists, a value that matches none of the states.
    static int state() { return mnNowloadingWork() ? mnNowloadingWork()->state : -1; }
    // Brings the screen to its idle state in two frames. The picture mode is set between them,
    // after the first frame has set the task up and before state 0 runs.
    static void start(uint32_t pictureMode) {
        mnNowloadingMainInit();
        frame();  // the task's set-up
        mnNowloadingSetPictureMode(pictureMode);
        frame();  // state 0 to the idle state
        ASSERT_EQ(state(), MN_NL_IDLE);
    }
};

TEST_F(NowLoading, OpenPollsZeroUntilDisplayedThenOneAndCloseUntilFadedIn) {
    // Answering 1 without a task lets a caller's polling loop end at once.
    EXPECT_EQ(mnNowloadingOpen(0), 1) << "no task: nothing to wait for";
    EXPECT_EQ(mnNowloadingGetState(), 1);
    EXPECT_EQ(mnNowloadingIsBeforeDisplay(), 0);
    EXPECT_EQ(mnNowloadingIsActive(), 0);
    start(1);
    std::vector<int> seen;
    int frames = 0, answer = 0;
    while ((answer = mnNowloadingOpen(0)) == 0 && frames < 100) {
        seen.push_back(state());
        // On the first turn the request has been made but no frame has run, so the state still
        // reads 1. It reads 2 while the screen is opening and 0 once it is displayed.
        EXPECT_EQ(mnNowloadingGetState(), frames == 0 ? 1 : 2);
        frame(), frames++;
    }
    ASSERT_EQ(answer, 1);
    EXPECT_EQ(state(), MN_NL_DISPLAYED);
    EXPECT_EQ(mnNowloadingGetState(), 0);
    // The label pulses from 0 up by 1 a frame: once at the set-up, then while displayed.
    ASSERT_NE(mnNowloadingWork()->label, nullptr);
    uint8_t label[4];
    sprTextGetColour(sprLayoutPartText(mnNowloadingWork()->label), label);
    EXPECT_EQ(label[3], 1);
    frame();
    sprTextGetColour(sprLayoutPartText(mnNowloadingWork()->label), label);
    EXPECT_EQ(label[3], 2);
    EXPECT_EQ(seen.front(), MN_NL_IDLE);
    EXPECT_EQ(seen[1], MN_NL_SETUP);
    EXPECT_EQ(seen[2], MN_NL_OPENING);

    // The black cover is the screen fade at 42 a frame: 7 frames to black.
    EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_COVERED);
    EXPECT_EQ(mnScreenCoverGetPicture(), MN_PICTURE_BLACK);
    EXPECT_FALSE(grFadeIsClear());
    const NowloadingWork* w = mnNowloadingWork();
    for (int i = 0; i < MN_NOWLOADING_LAYOUTS; i++) EXPECT_NE(w->layouts[i], nullptr) << i;
    EXPECT_EQ(w->layouts[4]->visible, 0) << "layout 4 is hidden";
    EXPECT_EQ(w->layouts[3]->visible, 1) << "shown over black";
    EXPECT_EQ(mnNowloadingIsActive(), 1);
    EXPECT_EQ(mnNowloadingIsBeforeDisplay(), 1);
    frames = 0;
    while ((answer = mnNowloadingClose(0)) == 0 && frames < 100) frame(), frames++;
    ASSERT_EQ(answer, 1);
    // The close answers 1 one frame before the layouts are released, so the frame below is needed
    // before the screen is truly idle again.
    EXPECT_EQ(state(), MN_NL_CLEANUP) << "the clean-up state counts as idle";
    frame();
    EXPECT_EQ(state(), MN_NL_IDLE);
    EXPECT_TRUE(grFadeIsClear());
    EXPECT_EQ(mnNowloadingGetState(), 1);
    EXPECT_EQ(mnNowloadingWork()->layouts[0], nullptr) << "the layouts went with the clean-up";
    EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_NONE);
    EXPECT_EQ(mnNowloadingIsActive(), 0);
}

TEST_F(NowLoading, ACloseWhileOpeningIsHonouredFromTheDisplayedState) {
    start(0);
    // The first call places the request, and the frames carry it on without further polling.
    mnNowloadingOpen(0);
    frame();  // idle: the request taken
    frame();  // set-up
    ASSERT_EQ(state(), MN_NL_OPENING);
    // The answer is 0, but the request is remembered: no other close is asked for below, and the
    // screen still returns to idle.
    EXPECT_EQ(mnNowloadingClose(0), 0) << "busy";
    std::vector<int> states;
    for (int i = 0; i < 40 && state() != MN_NL_IDLE; i++) states.push_back(state()), frame();
    ASSERT_EQ(state(), MN_NL_IDLE);
    // The fade to black (7 frames at 37), one frame on, then the close asked
    // ends the wait for the layouts at once, and the displayed state closes.
    int opening = 0, shown = 0;
    // Each comparison adds 1 or 0, so the two sums are the frames spent opening and displayed.
    for (int s : states) opening += s == MN_NL_OPENING, shown += s == MN_NL_DISPLAYED;
    EXPECT_EQ(shown, 1) << "one displayed frame, then closing";
    EXPECT_LT(opening, 17) << "the layouts' fade-in (17 frames at 15) is not waited for";
    EXPECT_EQ(mnNowloadingOpen(0), 0) << "a new open starts again";
}

TEST_F(NowLoading, AFadeThatNeverEndsWaitsAtMost65Frames) {
    start(0);
    mnNowloadingOpen(0);
    int frames = 0;
    while (state() != MN_NL_DISPLAYED && frames < 200) frame(false), frames++;
    // Idle, set-up, then 65 frames of waiting; the 65th goes on.
    EXPECT_EQ(frames, 2 + MN_NOWLOADING_FADE_WAIT + 1);
    // The fade never reached black, so a black picture has to do the covering in its place.
    EXPECT_EQ(mnNowloadingWork()->pictureGroup->visible, 1) << "the black picture covers the screen";
}

TEST_F(NowLoading, ACoverPictureIsCopiedAndAnUnknownOneFallsBackToBlack) {
    texture(20500, 512);
    start(1);
    struct Case { uint32_t picture; int64_t shown; };
    // One registered picture, one id that is not registered and 0 for plain black. All three use
    // the same running screen, so each turn also shows that the one before left nothing behind.
    for (const Case c : {Case{20500, MN_NOWLOADING_CLONE}, Case{20999, MN_PICTURE_BLACK}, Case{0, MN_PICTURE_BLACK}}) {
        int frames = 0;
        while (mnNowloadingOpenPicture(0, c.picture) == 0 && frames < 100) frame(), frames++;
        EXPECT_EQ(mnNowloadingWork()->shownPicture, c.shown) << c.picture;
        EXPECT_EQ(mnNowloadingWork()->layouts[3]->visible, c.picture == 0 ? 1 : 0)
            << "layout 3 shows only when black was asked for, " << c.picture;
        EXPECT_EQ(mnScreenCoverGetPicture(), uint32_t(c.shown)) << c.picture;
        EXPECT_EQ(sprTexFind(MN_NOWLOADING_CLONE) != nullptr, c.shown == MN_NOWLOADING_CLONE);
        frames = 0;
        while (mnNowloadingClose(0) == 0 && frames < 100) frame(), frames++;
        // Runs the clean-up state that the close has just reached.
        frame();
        EXPECT_EQ(sprTexFind(MN_NOWLOADING_CLONE), nullptr) << "the copy goes at the close";
        EXPECT_NE(sprTexFind(20500), nullptr) << "the original stays";
    }
}

TEST_F(NowLoading, TheMatchPictureAndPresentersTakeTurns) {
    // The slots are plain function pointers, so these lambdas cannot capture s; the choice between
    // the tags is made outside them. A step that answers 0 means not finished, so a presenter ends
    // here just when the screen ends it.
    for (int s : {7, 8}) {
        PresenterSlotTable[s].start = s == 7 ? [](uint32_t) { gCalls += "s7 "; } : [](uint32_t) { gCalls += "s8 "; };
        PresenterSlotTable[s].end = s == 7 ? [] { gCalls += "e7 "; } : [] { gCalls += "e8 "; };
        PresenterSlotTable[s].step = [] { return 0; };
    }
    mtGameModeWord = 1;
    mtMatchSetup.settingByte = 2;  // presenter 7 first
    start(1);
    // Preparing asks for the packs, names the match picture as the one wanted and starts the
    // caption loader. Nothing is shown until the screen is opened.
    ASSERT_EQ(mnNowloadingPrepareMatch(), 1);
    EXPECT_EQ(mnNowloadingPrepareMatch(), 0) << "once";
    // The overlay's icon sheet (condition marks, cards, shoot-out marks) comes in with the match picture.
    EXPECT_EQ(fileIdNotQueued(mnMenuFileId(MN_OVERLAY_PICTURE_PACK)), 0);
    EXPECT_EQ(fileIdNotQueued(mnMenuFileId(MN_MATCH_PICTURE_PACK)), 0);
    EXPECT_EQ(mnNowloadingWork()->presentersOn, 1u);
    EXPECT_EQ(mnNowloadingWork()->requestedPicture, MN_MATCH_PICTURE);
    ASSERT_NE(capLoaderWork(), nullptr) << "the caption loader started for the screen's style";
    int frames = 0;
    while (mnNowloadingOpen(0) == 0 && frames < 100) frame(), frames++;
    EXPECT_EQ(mnScreenCoverGetPicture(), MN_PICTURE_BLACK) << "no match picture yet: black";
    // The texture is registered by hand in place of the loaded pack. Both this and the emptied
    // queues are needed before the displayed screen can go on to its presenters.
    texture(MN_MATCH_PICTURE, 512);  // the pack has arrived
    fileCancelAll();                 // and so have the caption packs the test has no archive for
    frame();
    EXPECT_EQ(state(), MN_NL_PRESENTERS);
    for (int i = 0; i < 200 && state() == MN_NL_PRESENTERS; i++) frame();
    EXPECT_EQ(state(), MN_NL_DISPLAYED);
    EXPECT_EQ(mnNowloadingWork()->shownPicture, MN_MATCH_PICTURE);
    EXPECT_EQ(mnNowloadingWork()->presenterId, 7);
    EXPECT_EQ(mnNowloadingWork()->presenterCycles, 1);
    EXPECT_EQ(mnNowloadingWork()->presenterCountdown, 7 * 60) << "seven seconds at 60 Hz";
    EXPECT_EQ(gCalls, "s7 ");
    // Seven seconds later the other presenter takes over.
    for (int i = 0; i < 7 * 60 + 2 && state() == MN_NL_DISPLAYED; i++) frame();
    // The countdown is 7 * 60 = 420 frames; the loop allows two more for the change of state.
    EXPECT_EQ(state(), MN_NL_PRESENTERS);
    for (int i = 0; i < 300 && state() == MN_NL_PRESENTERS; i++) frame();
    EXPECT_EQ(mnNowloadingWork()->presenterId, 8);
    // The old presenter is ended before the new one starts, so the two are never up together.
    EXPECT_EQ(gCalls, "s7 e7 s8 ");
    EXPECT_EQ(mnNowloadingWork()->presenterCycles, 2);
    // Longer than a whole turn, so a third presenter would have shown itself by now.
    for (int i = 0; i < 7 * 60 + 10; i++) frame();
    EXPECT_EQ(state(), MN_NL_DISPLAYED) << "two turns at most";
    frames = 0;
    while (mnNowloadingClose(0) == 0 && frames < 200) frame(), frames++;
    frame();  // the clean-up
    EXPECT_EQ(gCalls, "s7 e7 s8 e8 ");
    EXPECT_EQ(sprTexFind(MN_MATCH_PICTURE), nullptr) << "released at the clean-up";
    EXPECT_EQ(capLoaderWork(), nullptr) << "the caption loader released at the clean-up";
    EXPECT_EQ(mnNowloadingWork()->matchPicture, -1);
}

// The menus' road: the match picture is in before the screen opens. The
// cover is black and the picture not yet shown, so the displayed screen
// still turns to the picture and the presenter (a screen that took the
// picture for shown would stay on black with no presenter).
TEST_F(NowLoading, AMatchPictureInBeforeTheOpenIsStillFadedInWithItsPresenter) {
    // Slot 8 alone is replaced, because the close comes before a second turn could begin.
    PresenterSlotTable[8].start = [](uint32_t) { gCalls += "s8 "; };
    PresenterSlotTable[8].end = [] { gCalls += "e8 "; };
    PresenterSlotTable[8].step = [] { return 0; };
    mtGameModeWord = 1;
    mtMatchSetup.settingByte = 0;  // presenter 8 first
    start(1);
    ASSERT_EQ(mnNowloadingPrepareMatch(), 1);
    texture(MN_MATCH_PICTURE, 512);
    fileCancelAll();
    int frames = 0;
    while (mnNowloadingOpen(0) == 0 && frames < 100) frame(), frames++;
    EXPECT_EQ(mnScreenCoverGetPicture(), MN_PICTURE_BLACK) << "covered black: the picture comes with the presenters";
    EXPECT_EQ(mnNowloadingWork()->shownPicture, int64_t(MN_PICTURE_BLACK));
    // A single displayed frame is enough, since the picture is already registered.
    frame();
    EXPECT_EQ(state(), MN_NL_PRESENTERS);
    for (int i = 0; i < 200 && state() == MN_NL_PRESENTERS; i++) frame();
    EXPECT_EQ(mnNowloadingWork()->shownPicture, MN_MATCH_PICTURE);
    EXPECT_EQ(gCalls, "s8 ");
    frames = 0;
    while (mnNowloadingClose(0) == 0 && frames < 200) frame(), frames++;
    frame();
    EXPECT_EQ(gCalls, "s8 e8 ");
    EXPECT_EQ(sprTexFind(MN_MATCH_PICTURE), nullptr);
}

TEST_F(NowLoading, TheMatchSetUpFlagKeepsThePresentersOffOutsideMode7) {
    mtGameModeWord = 1;
    mtMatchSetup.setupFlag = 1;
    start(1);
    mnNowloadingPrepareMatch();
    EXPECT_EQ(mnNowloadingWork()->presentersOn, 0u);
    EXPECT_EQ(capLoaderWork(), nullptr) << "no caption load";
    // Ending the screen here lets the second half start from a fresh task. The set-up flag stays
    // at 1, so the mode alone makes the difference.
    mnNowloadingEnd();
    EXPECT_EQ(mnNowloadingWork(), nullptr);
    EXPECT_EQ(mnNowloadingGetState(), 1);
    mtGameModeWord = 7;
    start(1);
    mnNowloadingPrepareMatch();
    EXPECT_EQ(mnNowloadingWork()->presentersOn, 1u) << "mode 7 has its presenters";
}

TEST_F(NowLoading, TheMatchPreparationOpensHeap15AndWaitsForTheAtlases) {
    start(1);
    // The first step opens the heap and restarts the emblem loader, then answers 0 because more
    // steps follow.
    EXPECT_EQ(mnNowloadingMatchPrepStep(), 0);
    EXPECT_EQ(memIsHeapOpen(15), 1) << "the match heap over its fixed region";
    EXPECT_EQ(memGetHeapAllowance(15), 0u) << "withdrawn from the general search";
    EXPECT_EQ(hudEmblemLoaderState(), 0) << "the emblem loader starts again";
    EXPECT_EQ(hudEmblemTexturesReady(), 1) << "the textures kept are not rebuilt";
    // Without the atlases each call stays on the same step, however often it is polled.
    for (int i = 0; i < 5; i++) EXPECT_EQ(mnNowloadingMatchPrepStep(), 0) << "no flag atlas loaded";
    EXPECT_EQ(hudFlagAtlasState(), HUD_FLAG_ATLAS_IDLE) << "the flag-atlas loader waits for slots 1 and 2";
    // The match picture is asked for in a later step, so nothing is noted yet.
    EXPECT_EQ(mnNowloadingWork()->matchPicture, -1);
}

TEST_F(NowLoading, TheMatchPreparationRunsItsFourStepsOnceTheFlagAtlasesAreIn) {
    start(1);
    sprAtlasInit(3, sprAtlasShipped);
    ASSERT_EQ(mnNowloadingMatchPrepStep(), 0);  // step 0
    EXPECT_EQ(mnNowloadingMatchPrepStep(), 0) << "waits for the atlases";
    for (int slot : {1, 2}) {
        PackBytes file;
        std::string err;
        // Atlas slots count from 1 and the built list from 0, so slot 1 takes entry 0. The build
        // reads TrueType fonts installed on the host and fails the test without them.
        ASSERT_TRUE(uiAtlasBuild(uiAtlases()[size_t(slot - 1)], "/usr/share/fonts/truetype", file, err)) << err;
        auto* p = static_cast<uint8_t*>(memAlloc(file.size()));
        std::memcpy(p, file.data(), file.size());
        ASSERT_EQ(sprAtlasStore(slot, p, uint32_t(file.size())), 1) << slot;
    }
    EXPECT_EQ(mnNowloadingMatchPrepStep(), 0);  // step 1: the flag-atlas loader starts
    EXPECT_EQ(hudFlagAtlasState(), HUD_FLAG_ATLAS_LOADING);
    EXPECT_EQ(mnNowloadingMatchPrepStep(), 0);  // step 2: kits built, atlases freed, the match picture asked for
    EXPECT_EQ(hudFlagAtlasState(), HUD_FLAG_ATLAS_IDLE);
    EXPECT_EQ(sprAtlasIsLoaded(1), 0) << "the flag atlases are freed once the kits are built";
    EXPECT_EQ(mnNowloadingWork()->matchPicture, MN_MATCH_PICTURE);
    EXPECT_EQ(hudEmblemLoaderState(), 4) << "the emblem loader has run";
    EXPECT_EQ(hudEmblemTexturesReady(), 0) << "the emblem loader rebuilds the teams' emblems next time";
    // The last of the four steps gives the one answer of 1. The next call is step 0 again, so a
    // caller must stop polling at the 1.
    EXPECT_EQ(mnNowloadingMatchPrepStep(), 1);
    EXPECT_EQ(mnNowloadingMatchPrepStep(), 0) << "and starts over";
}

TEST_F(NowLoading, TheFlagAtlasLoaderHasThreeStates) {
    sprAtlasInit(3, sprAtlasShipped);
    EXPECT_EQ(hudFlagAtlasLoadPoll(), 1) << "idle: nothing to wait for";
    hudFlagAtlasLoadFinish();
    EXPECT_EQ(hudFlagAtlasState(), HUD_FLAG_ATLAS_IDLE) << "finish only in the loaded state";
    // With this set, the start changes the loader's state without queueing a file, so the states
    // can be checked alone.
    hudFlagAtlasNoRequest = 1;
    hudFlagAtlasLoadStart();
    EXPECT_EQ(hudFlagAtlasState(), HUD_FLAG_ATLAS_LOADING);
    EXPECT_TRUE(fileQueuesIdle()) << "told not to, the start asks for no atlas";
    // No atlas has been loaded, so the poll keeps answering 0.
    EXPECT_EQ(hudFlagAtlasLoadPoll(), 0);
    hudFlagAtlasLoadStart();
    EXPECT_EQ(hudFlagAtlasState(), HUD_FLAG_ATLAS_LOADING) << "a second start changes nothing";
}

TEST_F(NowLoading, PresenterSlotsStartStepAndEnd) {
    // The slot's members in order: start, step, end, set alpha and extra. This step answers 1,
    // which means the presenter has finished.
    PresenterSlotTable[3] = {[](uint32_t) { gCalls += "s3 "; }, [] { gCalls += "t3 "; return 1; },
                             [] { gCalls += "e3 "; }, [](uint8_t a) { gCalls += "a" + std::to_string(a) + " "; },
                             [] { gCalls += "x3 "; }};
    PresenterSlotTable[1].start = [](uint32_t) { gCalls += "s1 "; };
    mnLoadPresenterReset();
    mnLoadPresenterStart(3, 1);
    mnLoadPresenterSetAlpha(9);
    mnLoadPresenterExtra();
    // The step's answer of 1 makes the driver call the slot's end at once, hence t3 followed by
    // e3.
    mnLoadPresenterStep();
    EXPECT_EQ(gCalls, "s3 a9 x3 t3 e3 ");
    EXPECT_EQ(mnLoadPresenterCurrent(), -1) << "a finished presenter is no longer current";
    // The table's last slot is 12, so 13 and -1 fall just outside it at either end.
    mnLoadPresenterStart(13, 1);
    mnLoadPresenterStart(-1, 1);
    EXPECT_EQ(mnLoadPresenterCurrent(), -1) << "slots past the table are ignored";
    mtSetPairingLevel(1);  // the card's title suppressed
    gCalls.clear();
    mnLoadPresenterStart(1, 1);
    EXPECT_EQ(gCalls, "") << "the empty slot 12 stands in";
    EXPECT_EQ(mnLoadPresenterCurrent(), 12);
    mnLoadPresenterStart(3, 1);
    // A second argument of 0 ends the presenter instead of starting it.
    mnLoadPresenterStart(3, 0);
    EXPECT_EQ(gCalls, "s3 e3 ");
    EXPECT_EQ(mnLoadPresenterCurrent(), -1);
    mnLoadPresenterStart(3, 1);
    mnLoadPresenterEndAll();
    EXPECT_EQ(gCalls, "s3 e3 s3 e3 ");
}

TEST_F(NowLoading, ACoverWithAPictureRisesBy42AndTheSeventhStepCovers) {
    texture(20600, 512);
    // The first call just makes the sprite at alpha 0; the rise begins with the second.
    EXPECT_EQ(mnScreenCoverIn(20600), 0) << "set up";
    EXPECT_EQ(mnScreenCover.state, MN_COVER_COVERING);
    ASSERT_NE(mnScreenCover.sprite, nullptr);
    EXPECT_EQ(sprGetAlpha(mnScreenCover.sprite), 0);
    // Six steps of 42 reach 252, and the seventh would give 294, so it is held at 255 and reports
    // the cover as complete.
    for (int a : {42, 84, 126, 168, 210, 252, 255}) {
        EXPECT_EQ(mnScreenCoverIn(20600), a == 255 ? 1 : 0) << a;
        EXPECT_EQ(sprGetAlpha(mnScreenCover.sprite), a);
    }
    EXPECT_EQ(mnScreenCoverIn(20600), 1);
    float uv[4][3];
    sprGetUvNormalized(mnScreenCover.sprite, uv);
    // On a picture 512 rows high, 0.0625 is row 32 and 0.9375 is row 480, which leaves the 448
    // rows of the screen.
    EXPECT_FLOAT_EQ(uv[0][1], 0.0625f) << "the picture's top rows stay off the screen";
    EXPECT_FLOAT_EQ(uv[3][1], 0.9375f);
    EXPECT_TRUE(grFadeIsClear()) << "a picture covers without the fade";
    // Going down, six steps leave 255 - 252 = 3. The seventh would pass below 0, so it ends the
    // cover and frees the group.
    for (int a : {213, 171, 129, 87, 45, 3}) {
        EXPECT_EQ(mnScreenCoverOut(), 0);
        EXPECT_EQ(mnScreenCover.alpha, a);
    }
    EXPECT_EQ(mnScreenCoverOut(), 1);
    EXPECT_EQ(mnScreenCover.state, MN_COVER_NONE);
    EXPECT_EQ(mnScreenCover.group, nullptr);
}

TEST_F(NowLoading, AnUnregisteredCoverPictureCoversBlackThroughTheFade) {
    // The picture asked for is not registered, so the cover notes black instead and leaves the
    // work to the screen fade, which the loops below step by hand.
    EXPECT_EQ(mnScreenCoverIn(20999), 0);
    EXPECT_EQ(mnScreenCoverGetPicture(), MN_PICTURE_BLACK);
    EXPECT_EQ(mnScreenCover.group, nullptr) << "no sprite for black";
    int frames = 0;
    while (mnScreenCoverIn(20999) == 0 && frames < 20) sysFadeStep(), frames++;
    EXPECT_EQ(frames, 7) << "255 in steps of 42";
    EXPECT_FALSE(grFadeIsClear());
    EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_COVERED);
    frames = 0;
    while (mnScreenCoverOut() == 0 && frames < 20) sysFadeStep(), frames++;
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(grFadeIsClear());
}

TEST_F(NowLoading, UncoveringWhileStillCoveringFreesTheSpriteAndShowsTheScreen) {
    texture(20600, 512);
    mnScreenCoverIn(20600);
    // The second call raises the alpha to 42, so the cover is caught part of the way up.
    mnScreenCoverIn(20600);
    ASSERT_EQ(mnScreenCover.state, MN_COVER_COVERING);
    const int groups = sprGroupLiveCount();
    // Uncovering from this state skips the fade down and answers 1 on the first call.
    EXPECT_EQ(mnScreenCoverOut(), 1);
    EXPECT_EQ(mnScreenCover.sprite, nullptr);
    EXPECT_EQ(sprGroupLiveCount(), groups - 1) << "nothing left on the screen";
    EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_NONE);
    // A fade is started and left unfinished with no cover up. The uncover call must clear it, or
    // the screen would stay partly dark.
    sysFade(1, 10);
    EXPECT_EQ(mnScreenCoverOut(), 1);
    EXPECT_TRUE(sysFadeIsIdle()) << "a fade that had not finished is reset";
    EXPECT_TRUE(grFadeIsClear());
    // A state outside the known range is forced in to show that the answer is capped.
    mnScreenCover.state = 9;
    EXPECT_EQ(mnScreenCoverGetState(), 3) << "states past 3 report 3";
}

TEST_F(NowLoading, TheLoadingIconStopsAfter21FramesAndFadesBy24) {
    mnNowLoadingIconStart();
    // A second start while the icon is running adds nothing: the group still counts three sprites
    // below.
    mnNowLoadingIconStart();
    frame();  // init
    // The stop is asked for straight after the set-up, yet the icon stays up for its minimum time
    // before it fades.
    mnNowLoadingIconStop();
    std::vector<int> alphas;
    int shown = 0;
    for (int i = 0; i < 60 && mnNowLoadingIconWork(); i++) {
        // The frame helper does not advance this counter, which the icon takes its time from, so
        // the test moves it by hand.
        sysFrameInfo.frames++;
        frame();
        // Fetched again after each frame, because the task may have ended and taken its work with
        // it.
        LoadingIconWork* w = mnNowLoadingIconWork();
        if (!w) break;
        shown += w->state == 1;
        if (w->state == 2) alphas.push_back(w->alpha);
        if (w->group) {
            EXPECT_EQ(sprGroupCount(w->group), 3);
        }
    }
    EXPECT_EQ(shown, 21) << "at least 21 frames";
    ASSERT_GE(alphas.size(), 2u);
    // Each step takes 24 until less is left, and the last takes the rest: a fade from 255 has ten
    // steps of 24 and one of 15.
    for (size_t i = 1; i < alphas.size(); i++) EXPECT_EQ(alphas[i - 1] - alphas[i], std::min(24, alphas[i - 1]));
    EXPECT_EQ(alphas.back(), 0);
    for (int i = 0; i < 3; i++) frame();
    EXPECT_EQ(mnNowLoadingIconWork(), nullptr) << "the task has ended";
}

TEST_F(NowLoading, IconSpritesFollowTheirKeys) {
    mnNowLoadingIconStart();
    frame();
    frame();  // the group made
    LoadingIconWork* w = mnNowLoadingIconWork();
    ASSERT_NE(w, nullptr);
    // Enough frames for the icon's own fade-in to reach 255, so the alphas checked below come from
    // the sprites' keys alone.
    for (int i = 0; i < 20; i++) frame();
    ASSERT_EQ(w->alpha, 255);
    // The keys are read from the time since startFrame, so setting the counter jumps straight to
    // frame 100.
    sysFrameInfo.frames = w->startFrame + 100;
    frame();
    float r[3];
    // Sprite 1 at frame 100: alpha 10 %, half way from 240 to -120 degrees.
    EXPECT_EQ(sprGetAlpha(w->sprites[1]), 25);
    sprGetRotation(w->sprites[1], r);
    EXPECT_NEAR(r[2], 60.0f * 3.14159265f / 180.0f - 3.14159265f, 1e-4);
    EXPECT_EQ(sprGetAlpha(w->sprites[2]), 127);
    sprGetRotation(w->sprites[0], r);
    EXPECT_NEAR(r[2], 0.0f, 1e-4) << "180 degrees less pi";
    // Frame 300 is 200 + 100, the same place in the cycle as before.
    sysFrameInfo.frames = w->startFrame + 300;
    frame();
    EXPECT_EQ(sprGetAlpha(w->sprites[1]), 25) << "the keys repeat every 200 frames";
    // The new layer reaches the group on the next frame, when the task runs.
    mnNowLoadingIconSetLayer(2);
    frame();
    EXPECT_EQ(sprGroupGetLayer(w->group), 2);
    EXPECT_EQ(w->pair, nullptr) << "only layer 1 needs the draw-mode pair";
    mnNowLoadingIconSetLayer(1);
    frame();
    EXPECT_EQ(sprGroupGetLayer(w->group), 1);
    EXPECT_NE(w->pair, nullptr) << "layer 1 brings its draw-mode pair";
}

TEST_F(NowLoading, BlackoutCoversOnceAndGoes) {
    const int groups = sprGroupLiveCount();
    mnScreenBlackout(1);
    // Asking twice must leave one group, as the count shows; the call with 2 then removes it.
    mnScreenBlackout(1);
    EXPECT_EQ(sprGroupLiveCount(), groups + 1);
    SpriteGroup* g = mnScreenBlackoutGroup();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sprGroupGetZ(g), 751.0f);
    EXPECT_EQ(sprGroupGetLayer(g), 3);
    uint8_t c[4];
    // The group's first sprite is opaque, with its red at 0.
    sprGetColour(sprGroupGetSprite(g, 0), c);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[3], 255);
    mnScreenBlackout(2);
    EXPECT_EQ(mnScreenBlackoutGroup(), nullptr);
    EXPECT_EQ(sprGroupLiveCount(), groups);
}

}  // namespace
