// The match presentation's sound stop and automatic save after a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "commentary/lifecycle.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballobj.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/teamblock.h"
#include "matchui/modes/matchentry.h"
#include "matchui/pause/pause.h"
#include "matchui/pauseflags.h"
#include "render/scenefx.h"
#include "runtime/drawlist.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "ui/ui.h"
#include "match/core/seqstate.h"
#include "matchui/matchflow.h"
#include "save/save.h"
#include "sound/crowd.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "support/archive.h"
#include "support/menudata.h"
#include "support/overlayfonts.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "runtime/file.h"
#include "support/paths.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/widget.h"
#include "platform/host/system.h"
#include "support/reset.h"

namespace {

class MatchSetupSteps : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
    void TearDown() override {
        // The save service's stand-in keeps the last operation it was asked: none again for the next case.
        svRequest(0, 0);
        svInterimSetAutoSaveDue(0);
        c9Reset();
    }
};

// The commentary ends first, then the crowd and the fade-out; called again,
// only the last step repeats: nothing restarted is stopped again and the
// fade starts once.
TEST_F(MatchSetupSteps, SoundStopEndsCommentaryCrowdAndFadesOnce) {
    cmtStart();
    crowdSetUp();
    ASSERT_EQ(cmtRunning(), 1);
    ASSERT_EQ(crowdIsSetUp(), 1);
    mtSetSeqState(SEQ_1_SITUATION, 2);  // clears level 2
    sndRequests.fadeDirection = 0;
    EXPECT_EQ(mpMatchSoundStop(), 1);
    EXPECT_EQ(cmtRunning(), 0);
    EXPECT_EQ(crowdIsSetUp(), 0);
    EXPECT_EQ(sndRequests.fadeDirection, -1);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1);

    cmtStart();
    sndRequests.fadeDirection = 0;
    EXPECT_EQ(mpMatchSoundStop(), 1);
    EXPECT_EQ(cmtRunning(), 1) << "the commentary's stop is not repeated";
    EXPECT_EQ(sndRequests.fadeDirection, 0) << "the fade-out starts once";
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1);
    cmtStop();
}

TEST_F(MatchSetupSteps, SoundStopOutsideItsStepsStartsAgain) {
    mtSetSeqState(SEQ_2_STEP, 2);
    EXPECT_EQ(mpMatchSoundStop(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    mtSetSeqState(SEQ_2_STEP, 7);
    EXPECT_EQ(mpMatchSoundStop(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0);
}

TEST_F(MatchSetupSteps, AutoSaveWithoutASaveDueCompletesOnTheSecondCall) {
    svInterimSetAutoSaveDue(0);
    mtSetSeqState(SEQ_1_SITUATION, 0);
    EXPECT_EQ(mpAutoSaveStep(), 0);
    EXPECT_EQ(mpAutoSaveStep(), 1);
    EXPECT_EQ(svInterimLastOperation(), 0u);
}

TEST_F(MatchSetupSteps, AutoSaveDueSavesTheSystemDataThenCompletes) {
    svInterimSetAutoSaveDue(1);
    mtSetSeqState(SEQ_1_SITUATION, 0);
    EXPECT_EQ(mpAutoSaveStep(), 0);
    EXPECT_EQ(svInterimLastOperation(), 0u) << "the request waits for the next call";
    EXPECT_EQ(mpAutoSaveStep(), 0);
    EXPECT_EQ(svInterimLastOperation(), 44u);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 2);
    EXPECT_EQ(mpAutoSaveStep(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 3);
}

// The tear-down covers the screen, clears what the match left (pending
// substitutions, controlled persons, the period, the set-piece kicker, the
// motion sets of the match), stops the commentary and fades the sound, then
// stops the result and pause tasks; called again it stays complete.
TEST_F(MatchSetupSteps, TearDownClearsTheMatchAndStopsItsTasks) {
    memInit();
    mnCoreInit();  // the task lists
    ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));  // as its load leaves it
    pauseLoadResources();
    c9RunQueue();  // its other requests end: there is no data folder
    pauseSetupStart();
    ASSERT_EQ(PauseSetup.started, 1);
    resStart();
    ASSERT_EQ(resIsRunning(), 1);
    cmtStart();
    mtTeamBlockReset();
    mtSubsPending[0] = 2;
    mtSubsPending[1] = 1;
    mtTeamChanged = 1;
    PadControlRecords[2].person = 5;
    mtSetPeriod(1);
    SetPieceKicker = 7;
    fxSetEnabled(1);
    PauseFlags.allowed = 1;
    mtClearSeqState();
    int calls = 0, done = 0;
    while (!done && calls < 50) {
        done = mpMatchTearDown();
        calls++;
    }
    ASSERT_EQ(done, 1);
    EXPECT_LT(calls, 10) << "nothing waits headless";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 8);
    EXPECT_EQ(mtSubsPending[0] + mtSubsPending[1], 0);
    EXPECT_EQ(mtTeamChanged, 0);
    EXPECT_EQ(PadControlRecords[2].person, 255);
    EXPECT_EQ(mtPeriod, 0);
    EXPECT_EQ(SetPieceKicker, 255);
    EXPECT_EQ(fxIsEnabled(), 0);
    EXPECT_EQ(cmtRunning(), 0);
    EXPECT_EQ(sndRequests.fadeDirection, -1);
    EXPECT_EQ(resIsRunning(), 0);
    EXPECT_EQ(PauseFlags.allowed, 0) << "the pause tasks are stopped";
    EXPECT_EQ(PauseSetup.started, 0);
    EXPECT_EQ(PauseSetup.kind, PAUSE_KIND_NONE) << "and the pause's data released";
    EXPECT_EQ(sprLayoutDefFind(MP_PAUSE_LAYOUT), nullptr);
    EXPECT_EQ(mpMatchTearDown(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 8);
    mtSetSeqState(SEQ_1_SITUATION, 12);
    EXPECT_EQ(mpMatchTearDown(), 0) << "a step past the sequence starts it again";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 0);
    mtTeamBlockReset();
    plPadControlReset();
}

// A stadium the match-flow shell kept is not loaded again; one loaded here
// switches the scene effects on, off in game mode 7.
TEST_F(MatchSetupSteps, StadiumStepKeepsAKeptStadiumAndSwitchesTheEffects) {
    struct Case {
        uint8_t kept;
        uint32_t mode;
        int effects;
    };
    for (const Case c : {Case{1, 0, 0}, Case{0, 0, 1}, Case{0, 7, 0}}) {
        StadiumLoadedFlag = c.kept;
        mtGameModeWord = c.mode;
        fxSetEnabled(0);
        mtSetSeqState(SEQ_1_SITUATION, 1);
        EXPECT_EQ(mpStadiumStep(), 1) << "kept " << int(c.kept) << " mode " << c.mode;
        EXPECT_EQ(fxIsEnabled(), c.effects) << "kept " << int(c.kept) << " mode " << c.mode;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.kept ? 0 : 6);
    }
    StadiumLoadedFlag = 0;
    mtGameModeWord = 0;
}

// The overlay's load: the language pack, the fonts and the emblems each end
// a frame, then the overlay's resources load (their files come from the data
// folder, not served here); once they are in, the pause and result tasks
// start. The short form for a restarted match jumps to the end of the outer
// sequence.
TEST_F(MatchSetupSteps, OverlayLoadStartsThePauseAndResultTasks) {
    memInit();
    mnCoreInit();
    sprTextSystemReset(0);
    sprTextFontsInstall();
    ASSERT_TRUE(fixture::overlayFontsAndPack());
    mtSetSeqState(SEQ_1_SITUATION, 0);
    // The text lists' load asks for what is missing, then builds them.
    for (int call = 0; call < 5; call++) EXPECT_EQ(mpOverlaySetup(), 0) << "call " << call;
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 8) << "waiting for the overlay's resources";
    EXPECT_EQ(mpOverlaySetup(), 0);
    EXPECT_EQ(resIsRunning(), 0) << "no task before the resources are in";
    mtSetSeqState(SEQ_2_STEP, 9);  // as the resources' arrival leaves it
    EXPECT_EQ(mpOverlaySetup(), 0) << "the tasks start, the next frame completes";
    EXPECT_EQ(resIsRunning(), 1);
    EXPECT_EQ(mpOverlaySetup(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 3);
    EXPECT_EQ(mpOverlaySetup(), 1);
    mtSetSeqState(SEQ_1_SITUATION, 1);
    EXPECT_EQ(mpOverlaySetup(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 3);
    mtSetSeqState(SEQ_1_SITUATION, 0);
    mtSetSeqState(SEQ_2_STEP, 14);
    EXPECT_EQ(mpOverlaySetup(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1) << "a step past the chain starts it again";
    resStop();
    pauseStop();
    pauseReleaseResources();
}

// The set-up's last steps: step 7 moves on to 8 and both answer complete.
TEST_F(MatchSetupSteps, SetUpEndsAtStepEight) {
    mtSetSeqState(SEQ_1_SITUATION, 7);
    EXPECT_EQ(mpMatchSetup(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 8);
    EXPECT_EQ(mpMatchSetup(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 8);
}

// The motion sets of the match are slots 1 to 3; slot 0 is left as it is.
TEST_F(MatchSetupSteps, MotionStepLeavesSlotZero) {
    mtSetSeqState(SEQ_1_SITUATION, 5);
    const int before = resIsLoaded(0);
    for (int i = 0; i < 20 && !mpMotionResourcesStep(); i++) {}
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    EXPECT_EQ(resIsLoaded(0), before);
    mtSetSeqState(SEQ_2_STEP, 9);
    mpMotionResourcesStep();
    EXPECT_GE(mtGetSeqState(SEQ_2_STEP), 1) << "a step past the sequence starts it again";
    for (int s = 1; s <= 3; s++) resRelease(s);
}

// The ball's draw routine leaves the draw list while the ball has no display
// object or its load is outstanding, once, and comes back once it is ready.
TEST_F(MatchSetupSteps, BallDrawRoutineFollowsTheReadyBall) {
    sysDrawListInit();
    const int all = sysDrawListCount();
    ObjModel ball{};
    struct Step {
        bool model;
        uint8_t pending;
        int count;
        uint8_t removed;
    };
    const Step steps[] = {
        {true, 0, all, 0},       // ready from the start: nothing changes
        {false, 0, all - 1, 1},  // no object: out
        {false, 0, all - 1, 1},  // and nothing more goes
        {true, 1, all - 1, 1},   // an object still loading stays out
        {true, 0, all, 0},       // ready: back
        {true, 0, all, 0},       // once
        {true, 2, all - 1, 1},   // a reload takes it out again
    };
    int n = 0;
    for (const Step& s : steps) {
        mtBall->model = s.model ? &ball : nullptr;
        ballModel.pending = s.pending;
        mpBallDrawKeep();
        EXPECT_EQ(sysDrawListCount(), s.count) << "step " << n;
        EXPECT_EQ(mpBallDrawRemoved, s.removed) << "step " << n;
        n++;
    }
    mtBall->model = nullptr;
    ballModel.pending = 0;
    sysDrawListInit();
}

// Back in the list, the ball's routine runs at priority 10, after what was
// already there at 10 and before 11: probes on either side see the ball
// object placed or not.
float gSeenAt10, gSeenAt11;
void probe10() { gSeenAt10 = mtBall->model ? mtBall->model->pos[0] : 0.0f; }
void probe11() { gSeenAt11 = mtBall->model ? mtBall->model->pos[0] : 0.0f; }

TEST_F(MatchSetupSteps, BallDrawRoutineComesBackAtPriorityTen) {
    sysDrawListInit();
    for (int i = 0; i < EngineCallbackCount; i++) sysDrawListRemove(EngineCallbackTable[i].fn);
    sysDrawListAdd(probe10, 10);
    sysDrawListAdd(probe11, 11);
    ObjModel ball{};
    mtBall->model = nullptr;
    mpBallDrawKeep();
    mtBall->model = &ball;
    mpBallDrawKeep();
    ASSERT_EQ(sysDrawListCount(), 3);
    objSetSceneUpdate(1);
    mtBall->pos[0] = 1000.0f;
    sysPresentState.drawPaused = 0;
    sysDrawListRun();
    EXPECT_EQ(gSeenAt10, 0.0f) << "not yet placed at 10";
    EXPECT_NE(gSeenAt11, 0.0f) << "placed before 11";
    objSetSceneUpdate(0);
    mtBall->model = nullptr;
    mtBall->pos[0] = 0.0f;
    sysDrawListInit();
}

// Everything the set-up makes the tear-down gives back: over the default
// data folder, a full set-up then the tear-down leave each heap with exactly
// the blocks it had and no picture, widget, layout or text of their own.
struct Made {
    std::vector<uint32_t> blocks;
    int sprites, widgets, layouts, texts;
};
Made made() {
    Made m{{}, sprGroupLiveCount(), sprWidgetLiveCount(), sprLayoutLiveCount(), sprTextLiveCount()};
    for (int h = 0; h < memHeapCount(); h++) m.blocks.push_back(memGetHeapLiveCount(h));
    return m;
}

TEST_F(MatchSetupSteps, SetUpThenTearDownLeavesNothing) {
    memInit();
    hostStmSetRoot(c9BuildPath("/dat"));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    mnCoreInit();
    sprTextSystemReset(0);
    sprTextFontsInstall();
    // The overlay's language pack is served here, as its load would leave it;
    // the tear-down's unload gives its block back with the rest.
    const int packHeap = memGetCurrentHeap();
    ASSERT_TRUE(fixture::overlayFontsAndPack());
    Made before = made();
    before.blocks[size_t(packHeap)]--;
    mtClearSeqState();
    int frames = 0;
    while (!mpMatchSetup() && frames < 3000) c9RunQueue(1), frames++;
    ASSERT_LT(frames, 3000) << "the set-up completes; stuck at " << int(mtGetSeqState(SEQ_1_SITUATION)) << "/" << int(mtGetSeqState(SEQ_2_STEP));
    const Made loaded = made();
    for (int slot = 1; slot <= 3; slot++) EXPECT_EQ(resIsLoaded(slot), 1) << "motion slot " << slot;
    uint32_t more = 0;
    for (size_t h = 0; h < loaded.blocks.size(); h++) more += loaded.blocks[h] - std::min(loaded.blocks[h], before.blocks[h]);
    EXPECT_GT(more, 0u) << "the set-up made blocks";
    mtClearSeqState();
    frames = 0;
    while (!mpMatchTearDown() && frames < 3000) c9RunQueue(1), frames++;
    ASSERT_LT(frames, 3000) << "the tear-down completes";
    const Made after = made();
    EXPECT_EQ(sprResPackFind(mnLangFileId(11)), nullptr) << "the language pack released";
    for (int slot = 1; slot <= 3; slot++) EXPECT_EQ(resIsLoaded(slot), 0) << "motion slot " << slot;
    EXPECT_EQ(objGetSceneActive(), 0) << "the scene off";
    ASSERT_EQ(after.blocks.size(), before.blocks.size());
    for (size_t h = 0; h < before.blocks.size(); h++) EXPECT_EQ(after.blocks[h], before.blocks[h]) << "heap " << h;
    EXPECT_EQ(after.sprites, before.sprites);
    EXPECT_EQ(after.widgets, before.widgets);
    EXPECT_EQ(after.layouts, before.layouts);
    EXPECT_EQ(after.texts, before.texts);
}

}  // namespace
