// The highlight show: how many times a scene is shown and at what speed, the
// loop back to the first scene, the skip that ends it and gives the period
// back, an empty store, the white flash and the jump at a seam, and the
// players dressed as the scene had them.
#include "match/camera/highlights/hlshow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "match/camera/highlights/hlcamera.h"
#include "match/camera/highlights/hlscenes.h"
#include "match/camera/replay/replay.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/replayview.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/sharedwords.h"
#include "platform/win32/present.h"
#include "render/camcut.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

namespace {

constexpr int kFrames = 100;  // stored frames of the test scenes
int gCameraAsked = -1;         // the last camera mode the show asked for

struct HlShowTest : ::testing::Test {
    MotionCtrl ctrl[MT_PERSONS]{};
    MotionCtrl* saved[MT_PERSONS]{};
    struct Showing {
        uint8_t scene, pass, speed;
    };
    std::vector<Showing> showings;

    void SetUp() override {
        rpDisplayInterimReset();
        mtFreeLoadedBuffers();
        hlStoreReset();
        memInit();
        hlShowReset();
        hlCamTestReset();
        sysFadeReset();
        mtGameModeWord = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
        mtSetSeqState(SEQ_2_STEP, 0);
        mtSetPeriod(1);
        MatchInputBlock[0].pressed = 0;
        gCameraAsked = -1;
        mtSetCameraModeHandler([](int mode) { gCameraAsked = mode; });
        hlAllocBuffers();
        for (int i = 0; i < MT_PERSONS; i++) {
            saved[i] = mtPersons[i].motion;
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].active = 1;
        }
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = saved[i];
        MatchInputBlock[0].pressed = 0;
        mtSetCameraModeHandler(nullptr);
        mtFreeLoadedBuffers();
        hlStoreReset();
        hlShowReset();
        hlCamTestReset();
        rpDisplayInterimReset();
        pcSetFlashLevel(0.0f);
        mtClearSeqState();
        mtSetPeriod(0);
    }
    // A scene in slot k: kFrames stored frames, the persons standing and the
    // ball rolling along x (every stored frame absolute: the differences 0
    // but for the ball's 16 units a frame, coded as the store codes them),
    // with ball state 4 (the goal) over frames goalFrom..goalFrom + 10.
    void scene(int k, uint8_t eventClass, uint8_t kind, uint8_t importance, uint8_t person, int goalFrom) {
        HighlightBuffer& b = *hlBuffers[k];
        std::memset(&b, 0, sizeof b);
        for (int f = 0; f < HL_FRAMES; f++) {
            HighlightFrame& h = b.frames[f];
            if (f >= kFrames) {
                h.ball[0] = HL_EMPTY_X;
                continue;
            }
            const bool head = f == kFrames - 1;
            for (int p = 0; p < MT_PERSONS; p++) {
                h.persons[p].pos[0] = head ? int16_t(100 * p - 1000) : 0;
                h.persons[p].pos[2] = head ? int16_t(50 * p) : 0;
            }
            h.ball[0] = head ? int16_t(16 * f) : int16_t(-16 * 16);
            h.ballState = goalFrom >= 0 && f >= goalFrom && f <= goalFrom + 10 ? 4 : 2;
            h.bankIndex = 65535;
        }
        hlSlots[k] = &b;
        HighlightDesc& d = hlDesc[k];
        d = HighlightDesc{};
        d.period = 0;
        d.person = person;
        d.side = 0;
        d.kind = eventClass;
        d.sceneClass = kind;
        d.priority = importance;
        d.seam = HL_NO_SEAM;
        d.minute = uint8_t(10 + k);
        for (int i = 0; i < 22; i++) d.slots[i] = uint8_t(i % 11);
    }
    // One shown frame: the fade, the files, then the match's logic step.
    void frame() {
        sysFadeStep();
        fileQueueStep();
        mtLogicStepCount = 0;
        const uint8_t before = mtGetSeqState(SEQ_2_STEP);
        hlShowStep();
        const uint8_t after = mtGetSeqState(SEQ_2_STEP);
        if ((before == HL_STEP_4_FIRST_SHOWING || before == HL_STEP_5_NEXT_SHOWING || before == HL_STEP_3_WAIT_BANK) &&
            (after == HL_STEP_6_WAIT_REDRESS || after == HL_STEP_7_FADE_IN))
            showings.push_back({hlSceneIndex, hlPass, hlSpeedCode});
    }
    // Frames until the show reaches the step (false when it never does).
    bool runTo(uint8_t step, int limit = 20000) {
        for (int n = 0; n < limit; n++) {
            frame();
            if (mtGetSeqState(SEQ_2_STEP) == step) return true;
        }
        return false;
    }
};

// Importance 29 is shown once; 30 twice when a goal run was found; a goal
// with its person three times; speeds 4, 2 and 3.
TEST_F(HlShowTest, ImportanceAndGoalsDecideHowOftenASceneIsShown) {
    struct Case {
        const char* what;
        uint8_t eventClass, kind, importance, person;
        int goalFrom;
        std::vector<uint8_t> speeds;
    };
    const Case kCases[] = {
        {"importance 29", 1, 7, 29, 5, 60, {4}},
        {"importance 30 with a goal run", 1, 7, 30, 5, 60, {4, 2}},
        {"importance 90 without a goal run", 1, 7, 90, 5, -1, {4}},
        {"a goal with its scorer", 0, 0, 90, 5, 60, {4, 2, 3}},
        {"a special goal", 0, 2, 90, 5, 60, {4, 2}},
        {"a goal with nobody named", 0, 0, 90, 255, 60, {4, 2}},
    };
    for (const Case& c : kCases) {
        TearDown();
        SetUp();
        showings.clear();
        scene(0, c.eventClass, c.kind, c.importance, c.person, c.goalFrom);
        ASSERT_TRUE(runTo(HL_STEP_10_LOOP)) << c.what;
        ASSERT_EQ(showings.size(), c.speeds.size()) << c.what;
        for (size_t i = 0; i < showings.size(); i++) {
            EXPECT_EQ(showings[i].pass, i) << c.what;
            EXPECT_EQ(showings[i].speed, c.speeds[i]) << c.what << " showing " << i;
        }
    }
}

TEST_F(HlShowTest, TheSecondShowingStartsTwentyFramesBeforeTheGoalRun) {
    scene(0, 1, 7, 50, 5, 60);
    ASSERT_TRUE(runTo(HL_STEP_5_NEXT_SHOWING));
    EXPECT_EQ(hlMarks[0].markFrame, 59);
    EXPECT_EQ(hlMarks[0].secondStart, 39);
    EXPECT_FLOAT_EQ(pcGetFlashLevel(), 1.0f) << "a white flash between showings";
    frame();  // the second showing starts
    EXPECT_EQ(rpCursor.frame, 39);
    EXPECT_EQ(hlPass, 1);
    // The white fades over 30 frames, 1 - (n / 30)^2, then the scene plays.
    int n = 0;
    while (mtGetSeqState(SEQ_2_STEP) == HL_STEP_7_FADE_IN && n < 100) {
        frame();
        n++;
        if (n < 30) {
            EXPECT_NEAR(pcGetFlashLevel(), 1.0f - (n / 30.0f) * (n / 30.0f), 1e-5f) << n;
        }
    }
    EXPECT_EQ(n, 30);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), HL_STEP_8_PLAY);
    EXPECT_FLOAT_EQ(pcGetFlashLevel(), 0.0f);
}

TEST_F(HlShowTest, ScenesPlayInOrderAndTheShowLoopsUntilSkipped) {
    scene(0, 1, 7, 20, 5, -1);
    scene(1, 1, 7, 20, 6, -1);
    mtReplayRecording = 1;
    objSetSceneUpdate(1);
    ASSERT_TRUE(runTo(HL_STEP_1_WAIT_FILES));
    EXPECT_EQ(gCameraAsked, 31) << "no camera while the files come";
    EXPECT_EQ(mtReplayRecording, 0) << "nothing is recorded over the scenes";
    EXPECT_EQ(objGetSceneUpdate(), 0) << "the scene stands still while the files come";
    EXPECT_EQ(hlCam.fileId, HLCAM_FILE);
    ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
    EXPECT_EQ(gCameraAsked, 11) << "the show's camera mode: the director leaves the view to the show";
    EXPECT_EQ(objGetSceneUpdate(), 1) << "and plays with the scene";
    ASSERT_TRUE(runTo(HL_STEP_10_LOOP));
    ASSERT_EQ(showings.size(), 2u);
    EXPECT_EQ(showings[0].scene, 0);
    EXPECT_EQ(showings[1].scene, 1);
    EXPECT_EQ(mtReplayView.minute, 11) << "the caption names the scene's minute";
    ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
    EXPECT_EQ(hlSceneIndex, 0) << "offline the show starts again from the first scene";
    EXPECT_EQ(hlMarksKnown, 1);
    EXPECT_EQ(showings.size(), 3u);
    EXPECT_EQ(mtPeriod, 0) << "the scene's period while it plays";

    objSetSceneUpdate(0);  // as a scene's end leaves the 3D scene
    MatchInputBlock[0].pressed = 0xffffffffu;  // a skip
    frame();
    MatchInputBlock[0].pressed = 0;
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), HL_STEP_11_FINISH);
    frame();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), HL_STEP_12_END);
    frame();
    EXPECT_EQ(hlIsShowing(), 0);
    EXPECT_EQ(hlShow.highlightsDone, 1);
    EXPECT_EQ(hlPass, 0);
    EXPECT_EQ(mtPeriod, 1) << "the match's period given back";
    EXPECT_EQ(mtEndSwap, 1);
    EXPECT_EQ(objGetSceneUpdate(), 1) << "the next half's scene moves again";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_14_HIGHLIGHTS) << "the match flow takes over";
}

TEST_F(HlShowTest, NoSceneEndsTheShowAfterTheFade) {
    ASSERT_TRUE(runTo(HL_STEP_11_FINISH, 400));
    EXPECT_TRUE(showings.empty());
    frame();
    frame();
    EXPECT_EQ(hlShow.highlightsDone, 1);
    EXPECT_EQ(mtPeriod, 1);
}

std::vector<int> gSoundsAsked;  // the match sound events the show asked for

// The match flow stops a show wherever it stands (its result page closed):
// the show ends and gives the period back, and its end sound (18, which ends
// the jingle begun with 16) comes once, from the stop or from the show's own
// finish, never twice. A show stopped at its end step is not ended again.
TEST_F(HlShowTest, TheMatchFlowStopsAShowWithItsEndSoundOnce) {
    struct Case {
        const char* what;
        uint8_t step;
        int endSounds;
    };
    const Case kCases[] = {
        {"playing", HL_STEP_8_PLAY, 1},
        {"at the white flash", HL_STEP_7_FADE_IN, 1},
        {"finished, its end to come", HL_STEP_12_END, 1},
    };
    void (*const real)(int) = hlShowCalls.sound;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        gSoundsAsked.clear();
        hlShowCalls.sound = [](int e) { gSoundsAsked.push_back(e); };
        scene(0, 1, 7, 30, 5, 60);
        if (c.step == HL_STEP_12_END) {
            ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
            MatchInputBlock[0].pressed = 0xffffffffu;  // a skip: through the finish to the end step
        }
        const bool reached = runTo(c.step);
        MatchInputBlock[0].pressed = 0;
        ASSERT_TRUE(reached);
        EXPECT_EQ(std::count(gSoundsAsked.begin(), gSoundsAsked.end(), 16), 1) << "the jingle began";
        hlShowStop();
        EXPECT_EQ(hlIsShowing(), 0);
        EXPECT_EQ(mtPeriod, 1) << "the match's period given back";
        EXPECT_EQ(std::count(gSoundsAsked.begin(), gSoundsAsked.end(), 18), c.endSounds);
        hlShowStop();  // a second stop does nothing
        frame();       // nor the show's end step after the stop
        EXPECT_EQ(mtPeriod, 1);
        EXPECT_EQ(std::count(gSoundsAsked.begin(), gSoundsAsked.end(), 18), c.endSounds);
        hlShowCalls.sound = real;
    }
}

// The game started again in one process (the whole-game tests) makes its
// memory block anew: a show that ran when the last run ended is forgotten,
// its camera's file dropped, not freed (it lay in the old block; freeing it
// broke the new heap), and a screen closed later stops nothing.
TEST_F(HlShowTest, AFreshBootForgetsTheShowThatRanWithoutFreeingItsFile) {
    scene(0, 1, 7, 30, 5, 60);
    ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
    static uint64_t oldBlock[4];  // stands for the file in the old memory block
    hlCam.file = oldBlock;
    hlCam.fileRequested = 1;
    gSoundsAsked.clear();
    void (*const real)(int) = hlShowCalls.sound;
    hlShowCalls.sound = [](int e) { gSoundsAsked.push_back(e); };
    hlShowForget();
    EXPECT_EQ(hlIsShowing(), 0);
    EXPECT_EQ(hlCam.file, nullptr);
    EXPECT_EQ(hlCam.fileRequested, 0) << "the next show asks for its file again";
    hlShowStop();  // the first result screen closed after the boot
    EXPECT_TRUE(gSoundsAsked.empty()) << "no show to stop, no end sound";
    hlShowCalls.sound = real;
}

TEST_F(HlShowTest, AJoinedSceneFlashesBeforeItsSeamAndJumpsOverIt) {
    scene(0, 1, 7, 20, 5, -1);
    hlDesc[0].seam = 50;
    ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
    bool flashed = false, jumped = false;
    for (int n = 0; n < 400 && mtGetSeqState(SEQ_2_STEP) == HL_STEP_8_PLAY; n++) {
        frame();
        if (rpCursor.frame == 48 && !flashed) {
            flashed = true;
            EXPECT_FLOAT_EQ(pcGetFlashLevel(), 1.0f) << "white two frames before the seam";
        }
        if (flashed && rpCursor.frame == 49) {
            EXPECT_LT(pcGetFlashLevel(), 1.0f) << "and fading";
            EXPECT_GT(pcGetFlashLevel(), 0.9f);
        }
        if (rpCursor.frame == 51 && hlSeamFrozen && !jumped) {
            jumped = true;
        }
        EXPECT_NE(rpCursor.frame, 50) << "the seam frame itself is never shown";
    }
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(jumped);
}

TEST_F(HlShowTest, ASceneWithSetPieceMotionsWaitsForTheirBank) {
    static FileId table[160];
    table[7] = 0x20123;
    const FileId* const before = sysMotionBankPtr->fileTable;
    sysMotionBankSetFileTable(table);
    struct Case {
        int motion;
        uint8_t step;
    };
    for (const Case& c : {Case{1482, HL_STEP_3_WAIT_BANK}, Case{1505, HL_STEP_3_WAIT_BANK}, Case{1481, HL_STEP_4_FIRST_SHOWING},
                          Case{1506, HL_STEP_4_FIRST_SHOWING}}) {
        scene(0, 1, 7, 20, 5, -1);
        hlBuffers[0]->frames[30].persons[9].motion = uint32_t(c.motion) << 5;
        hlBuffers[0]->frames[30].bankIndex = 7;
        hlSceneIndex = 0;
        hlPrepareScene();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << "motion " << c.motion;
    }
    sysMotionBankSetFileTable(before);
}

TEST_F(HlShowTest, ThePlayersAreDressedAsTheSceneHadThem) {
    scene(0, 1, 7, 20, 5, -1);
    hlDesc[0].period = 1;
    for (int i = 0; i < 22; i++) hlDesc[0].slots[i] = uint8_t(20 - i / 2);
    hlLoadScene(0);
    for (int i = 1; i < MT_PERSONS; i++) {
        EXPECT_EQ(mtPersons[i].squadSlot, hlDesc[0].slots[i - 1]) << i;
        EXPECT_EQ(mtPersons[i].side, i <= 11 ? 0 : 1) << i;
        EXPECT_EQ(mtPersons[i].team, i <= 11 ? 1 : 0) << i << ": the second half's ends";
    }
    EXPECT_EQ(mtPeriod, 1);
    EXPECT_EQ(mtEndSwap, 1);
    EXPECT_EQ(rpCursor.newest, kFrames - 1);
    // The positions made absolute from the head back.
    EXPECT_EQ(rpRing.frames[kFrames - 1].ballX, 16 * (kFrames - 1));
    EXPECT_EQ(rpRing.frames[0].ballX, 0) << "16 units a frame from 0";
}

}  // namespace

namespace {
// Dressing a scene's players switches the 3D scene off (the re-dressing's
// rule); the showing draws it again once the players are dressed, and the
// scene is off between scenes.
TEST_F(HlShowTest, AShowingDrawsTheSceneTheDressingSwitchedOff) {
    scene(0, 1, 7, 20, 5, -1);
    ASSERT_TRUE(runTo(HL_STEP_6_WAIT_REDRESS));
    EXPECT_EQ(objGetSceneActive(), 0) << "the dressing switched the scene off";
    ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
    EXPECT_EQ(objGetSceneActive(), 1) << "the showing's scene is drawn";
    EXPECT_EQ(objGetSceneUpdate(), 1);
    hlPrepareScene();
    EXPECT_EQ(objGetSceneActive(), 0) << "between scenes the scene is off";
}
// The full-time board's stadium list starts its fireworks, paper, streamers
// and banner; the show that follows the board replays its scenes without
// them, though it switches the effects on again for every showing: only
// play's own parts (smoke, stand flashes) come back. A board's effects
// nobody ended would fall on a goal of the first half.
TEST_F(HlShowTest, TheShowReplaysItsScenesWithoutTheBoardsFireworks) {
    constexpr uint32_t kBoardParts = FX_PART_BANNER | FX_PART_FIREWORKS | FX_PART_PAPER | FX_PART_STREAMERS;
    // One cut of one frame whose stream starts the banner (bit 4), the
    // fireworks (bit 8), the paper (bit 9) and the streamers (bit 10).
    struct OneCutList {
        int32_t count;
        uint32_t offset;
        FxCutRecord cut;
        uint32_t stream[3];
    } list{};
    list.count = 1;
    list.offset = 8;
    list.cut.duration = 1;
    list.stream[0] = FX_CUT_START_PARTS;
    list.stream[1] = 0x10 | 0x100 | 0x200 | 0x400;
    list.stream[2] = FX_CUT_END;
    static_assert(sizeof(OneCutList) == 8 + 68 + 12);
    fxInit();
    fxSetEnabled(1);
    fxSetAnimating(1);
    ASSERT_EQ(fxCutListRelocate(&list, sizeof list), 1u);
    fxCutReset();
    int frames = 0;
    while (!fxCutPlayOnce() && frames < 10) frames++;
    ASSERT_EQ(frames, 2) << "the board's list played through";
    ASSERT_EQ(fxMasks.draw & kBoardParts, kBoardParts) << "its effects on behind the board";
    fxCutStop();

    scene(0, 0, 0, 50, 5, 40);
    ASSERT_TRUE(runTo(HL_STEP_1_WAIT_FILES));
    EXPECT_EQ(fxMasks.draw & kBoardParts, 0u) << "the show's start ends them";
    EXPECT_EQ(fxMasks.step & kBoardParts, 0u) << "and stops their steps";
    ASSERT_TRUE(runTo(HL_STEP_8_PLAY));
    EXPECT_EQ(fxIsEnabled(), 1) << "the showing's effects are on";
    EXPECT_EQ(fxIsAnimating(), 1);
    EXPECT_EQ(fxMasks.draw & kBoardParts, 0u) << "without the board's";
    EXPECT_EQ(fxMasks.step & kBoardParts, 0u);
    EXPECT_EQ(fxMasks.draw & (FX_PART_SMOKE | FX_PART_FLASHES), FX_PART_SMOKE | FX_PART_FLASHES) << "play's own parts on";
    EXPECT_NE(fxMasks.created & kBoardParts, 0u) << "the records are kept";
    fxInit();
}
}  // namespace
