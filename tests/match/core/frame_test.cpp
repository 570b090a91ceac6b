#include <gtest/gtest.h>

#include <vector>

#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/scenes.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

struct MatchFrame : ::testing::Test {
    void SetUp() override {
        mtMatchStateReset();
        mtFrameReset();
        mtHudClearAll();
        mtRandomReset();
        SceneHookTable = {};
    }
    void TearDown() override { SceneHookTable = {}; }
    void setStage(uint8_t stage, uint8_t situation) {
        mtSetSeqState(0, stage);
        mtSetSeqState(1, situation);
    }
};

TEST_F(MatchFrame, DoubleStepOnlyInPlay) {
    mtDoubleStepByte = 1;
    setStage(4, SIT_INTERRUPTION);
    mtLogicFrame();
    EXPECT_EQ(mtFrameCounter, 2u);
    EXPECT_EQ(mtLogicStepCount, 2);

    // A set-up stage refuses the second step.
    mtSetSeqState(0, 2);  // the period start moves on to stage 3, which then waits a frame
    mtLogicFrame();
    EXPECT_EQ(mtGetSeqState(0), 3);
    EXPECT_EQ(mtFrameCounter, 3u);

    // The veto holds for one frame only.
    setStage(4, SIT_INTERRUPTION);
    mtDoubleStepVeto = 1;
    mtLogicFrame();
    EXPECT_EQ(mtFrameCounter, 4u);
    EXPECT_EQ(mtDoubleStepVeto, 0);
    mtLogicFrame();
    EXPECT_EQ(mtFrameCounter, 6u);
}

TEST_F(MatchFrame, PausedFramesOnlyTickTheClockCaption) {
    setStage(4, SIT_INTERRUPTION);
    mtPauseByte = 1;
    for (int i = 0; i < 3; i++) {
        mtLogicFrame();
        EXPECT_EQ(mtHudTestClear(19, 2), 1) << i;
    }
    EXPECT_EQ(mtFrameCounter, 0u);
}

TEST_F(MatchFrame, InPlayTailRunsForEverySituation) {
    static int hookCalls;
    hookCalls = 0;
    SceneHookTable.situation[0] = [] { hookCalls++; };  // situation 6
    for (uint8_t sit : {uint8_t(SIT_INTERRUPTION), uint8_t(40), uint8_t(SIT_FOUL_WHISTLE), uint8_t(SIT_SCRIPTED_STOPPAGE)}) {
        mtHudClearAll();
        setStage(4, sit);
        mtLogicStep();
        EXPECT_EQ(mtHudTestClear(8, 0), 1) << int(sit);
        EXPECT_EQ(mtHudTestClear(19, 2), 1) << int(sit);
        EXPECT_EQ(mtGetSeqState(1), sit);
    }
    EXPECT_EQ(hookCalls, 1);  // only situation 6's hook is filled
    EXPECT_EQ(mtSituationHandler(5), nullptr);
    EXPECT_EQ(mtSituationHandler(33), nullptr);
}

TEST_F(MatchFrame, NetworkTables) {
    mtBuildSituationTables();
    for (int s = 0; s < MT_SITUATIONS; s++) {
        ASSERT_NE(mtHostSituationTable[s], nullptr) << s;
        ASSERT_NE(mtClientSituationTable[s], nullptr) << s;
    }
    // 5 and 13 run the same empty routine on both peers.
    EXPECT_EQ(mtHostSituationTable[5], mtHostSituationTable[13]);
    EXPECT_EQ(mtClientSituationTable[5], mtHostSituationTable[5]);
    EXPECT_EQ(mtClientSituationTable[13], mtHostSituationTable[13]);
    // Scene hooks, replay and highlights run the host's routine on the client.
    for (int s : {6, 7, 10, 11, 14, 15, 23, 25, 27, 29, 32}) EXPECT_EQ(mtClientSituationTable[s], mtHostSituationTable[s]) << s;
    // Restarts are wrapped by the client's state correction.
    for (int s : {0, 1, 2, 3, 4, 8, 9, 12, 24, 28}) EXPECT_NE(mtClientSituationTable[s], mtHostSituationTable[s]) << s;
    EXPECT_EQ(mtHostSituationTable[1], mtSituationHandler(1));
}

TEST_F(MatchFrame, ClockAnnouncesAddedTimeOnceAndCapsIt) {
    const uint32_t t = recGetTicksPerMinute(0);
    mtClockRunning = 1;
    mtRemainingTicks = 1;  // mtRandom(0) answers 0: the announcement happens now
    setStage(4, SIT_INTERRUPTION);
    mtLogicStep();
    EXPECT_EQ(mtRemainingTicks, 0u);
    EXPECT_EQ(mtRegularTimeOver, 1);
    EXPECT_EQ(mtAddedAnnounced, 1);
    EXPECT_LE(mtAddedTicks, int16_t(9 * t));
    EXPECT_EQ(mtHudTestClear(22, 2), 1);
    EXPECT_EQ(mtHudWord(23), uint32_t(mtAddedTicks) / t);
    // Added time then runs out and the clock stops.
    int steps = 0;
    while (mtClockRunning && steps < 100000) {
        mtLogicStep();
        steps++;
    }
    EXPECT_EQ(mtClockRunning, 0);
    EXPECT_EQ(mtAddedTicks, 0);
    EXPECT_GT(steps, 0);

    // Replays and highlights stop the clock.
    mtClockRunning = 1;
    mtRemainingTicks = 50;
    setStage(4, SIT_REPLAY);
    mtLogicStep();
    EXPECT_EQ(mtRemainingTicks, 50u);
}

TEST_F(MatchFrame, CameraModeRequests) {
    static std::vector<std::pair<int, int>> calls;  // (requested mode, CameraModeByte at the call)
    calls.clear();
    mtSetCameraModeHandler([](int mode) {
        calls.push_back({mode, mtCameraModeByte});
        mtCameraModeByte = uint8_t(mode);
    });
    mtRequestCameraMode(24);
    mtRequestCameraMode(24);  // the current mode: nothing
    mtCallCameraModeHandler(24);  // leaves and enters it again
    ASSERT_EQ(calls.size(), 2u);
    mtResetCameraView();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], std::make_pair(0, 0));  // cleared before the handler ran
    EXPECT_EQ(mtFogLatch, 1);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -10000.0f);
}

TEST_F(MatchFrame, LeavingCameraModes) {
    // Mode 15 takes the name caption down.
    mtLeaveCameraMode(15);
    EXPECT_EQ(mtHudWord(31), 1u);
    // Modes 12, 23, 27 and codes outside 11..35 change nothing.
    sysViewSetScreenDist(999.0f);
    for (uint8_t m : {12, 23, 27, 5, 40}) mtLeaveCameraMode(m);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 999.0f);
    // 19..21 restore the distance their entry saved.
    mtLeaveCameraMode(20);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), camSavedScreenDist());
}

TEST_F(MatchFrame, FogLatch) {
    static std::vector<int> hook;
    hook.clear();
    mtSetFogOverrideHook([](int on) { hook.push_back(on); });
    mtFogLatch = 1;
    mtApplySceneFog(0);
    EXPECT_EQ(mtFogLatch, 0);
    ASSERT_EQ(hook.size(), 1u);
    mtApplySceneFog(7);  // only clears the latch
    EXPECT_EQ(hook.size(), 1u);
    CameraTypeOption = 3;
    sysViewSetEye(0, -9500.0f, 0);
    sysViewSetScreenDist(1400.0f);
    mtFogLatchStep(3);
    EXPECT_EQ(mtFogLatch, 1);
    mtFogLatchStep(3);
    mtFogLatchStep(1);
    EXPECT_EQ(mtFogLatch, 0);
    EXPECT_EQ(hook, (std::vector<int>{1, 0, 1}));
    mtSetFogOverrideHook(nullptr);
    CameraTypeOption = 0;
}

TEST(MatchHarness, PlaysKickOffBothHalvesAndFullTime) {
    c9MatchStart(0, 1);
    const MatchRun run = c9MatchPlay(200000);
    EXPECT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    EXPECT_EQ(run.kickoffs, 2u);
    EXPECT_EQ(mtPeriod, 1);
    EXPECT_GT(mtFrameCounter, 2 * 45 * recGetTicksPerMinute(0));
}

}  // namespace
