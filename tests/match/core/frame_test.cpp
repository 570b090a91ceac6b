#include <gtest/gtest.h>
#include "match/core/teamblock.h"
#include "match/core/actionstates.h"

#include <string>
#include <vector>

#include "match/core/frame.h"
#include "match/control/queries/matchrules.h"
#include "match/camera/camera.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/motionctl.h"
#include "match/core/squad.h"
#include "runtime/fade.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/substitution.h"
#include "match/control/padcontrol.h"
#include "match/teamai/aistart.h"
#include "match/teamai/teamroutines.h"
#include "match/teamai/teamai.h"
#include "modes/teamsetup/teamsetup.h"
#include "net/transport/transport.h"
#include "platform/win32/onlinepause.h"
#include "render/view/view.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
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
        mtSetSeqState(SEQ_0_STAGE, stage);
        mtSetSeqState(SEQ_1_SITUATION, situation);
    }
};

TEST_F(MatchFrame, DoubleStepOnlyInPlay) {
    mtDoubleStepByte = 1;
    setStage(4, SIT_5_INTERRUPTION);
    mtLogicFrame();
    EXPECT_EQ(mtFrameCounter, 2u);
    EXPECT_EQ(mtLogicStepCount, 2);

    // A set-up stage refuses the second step.
    mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD);  // the period start moves on to stage 3, which then waits a frame
    mtLogicFrame();
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_3_DRESS);
    EXPECT_EQ(mtFrameCounter, 3u);

    // The veto holds for one frame only.
    setStage(4, SIT_5_INTERRUPTION);
    mtDoubleStepVeto = 1;
    mtLogicFrame();
    EXPECT_EQ(mtFrameCounter, 4u);
    EXPECT_EQ(mtDoubleStepVeto, 0);
    mtLogicFrame();
    EXPECT_EQ(mtFrameCounter, 6u);
}

TEST_F(MatchFrame, PausedFramesOnlyTickTheClockCaption) {
    setStage(4, SIT_5_INTERRUPTION);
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
    const SceneSituationFn saved = scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE];
    scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = [] { hookCalls++; };
    SceneHookTable.situation[scrSituationWord(6)] = SCR_SIT_FOUL_STOPPAGE;
    for (uint8_t sit : {uint8_t(SIT_5_INTERRUPTION), uint8_t(40), uint8_t(SIT_6_FOUL_WHISTLE), uint8_t(SIT_7_SCRIPTED_STOPPAGE)}) {
        mtHudClearAll();
        setStage(4, sit);
        mtLogicStep();
        EXPECT_EQ(mtHudTestClear(8, 0), 1) << int(sit);
        EXPECT_EQ(mtHudTestClear(19, 2), 1) << int(sit);
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), sit);
    }
    scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = saved;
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
    setStage(4, SIT_5_INTERRUPTION);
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
    setStage(4, SIT_11_REPLAY);
    mtLogicStep();
    EXPECT_EQ(mtRemainingTicks, 50u);
}

// The clock's start frame is the frame the running clock started on and
// stays while it runs; a standing clock reads 0 (the scenes and the
// commentary tell a stopped clock by it).
TEST_F(MatchFrame, TheClockStartFrameIsTheFrameTheRunningClockStartedOn) {
    setStage(4, SIT_5_INTERRUPTION);
    mtClockRunning = 0;
    mtClockStartFrame = 77;  // left from before
    mtLogicStep();
    EXPECT_EQ(mtClockStartFrame, 0u) << "a standing clock";
    mtRemainingTicks = 1000;
    mtClockRunning = 1;
    mtLogicStep();
    const uint32_t started = mtFrameCounter;
    EXPECT_EQ(mtClockStartFrame, started);
    mtLogicStep();
    mtLogicStep();
    EXPECT_EQ(mtClockStartFrame, started) << "kept while the clock runs";
    mtClockRunning = 0;
    mtLogicStep();
    EXPECT_EQ(mtClockStartFrame, 0u);
}

// The added time is capped at nine minutes whatever the referee adds; it is
// announced at the latest on the period's last tick, never while a full
// minute or more remains (no draw is made then).
TEST_F(MatchFrame, AddedTimeCapAndTheAnnouncementWindow) {
    const uint32_t t = recGetTicksPerMinute(0);
    struct Case {
        int minutes;
        int16_t want;
    } cases[] = {{2, int16_t(2 * t)}, {9, int16_t(9 * t)}, {12, int16_t(9 * t)}};
    for (const Case& c : cases) {
        SetUp();
        LossTicks = uint16_t(c.minutes * int(t));  // the referee (traits 0) adds it unchanged
        mtClockRunning = 1;
        mtRemainingTicks = 1;
        setStage(4, SIT_5_INTERRUPTION);
        mtLogicStep();
        EXPECT_EQ(mtAddedAnnounced, 1) << c.minutes;
        EXPECT_EQ(mtAddedTicks, c.want) << c.minutes;
        EXPECT_EQ(mtHudWord(23), uint32_t(c.want) / t) << c.minutes;
    }
    LossTicks = uint16_t(2 * t);
    SetUp();
    mtClockRunning = 1;
    mtRemainingTicks = t + 1;
    setStage(4, SIT_5_INTERRUPTION);
    const uint32_t seed = mtGetRandomSeed();
    mtLogicStep();
    EXPECT_EQ(mtRemainingTicks, t);
    EXPECT_EQ(mtAddedAnnounced, 0);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "a full minute left: no draw";
}

// A period lasts (k + 1) x 150 seconds of frames (50 for extra time), k the
// match-length setting.
TEST_F(MatchFrame, PeriodTicksComeFromTheMatchLength) {
    struct Case {
        uint8_t fps, length, period;
        uint32_t ticks, perMinute;
    } cases[] = {{60, 0, 0, 9000, 200}, {60, 1, 1, 18000, 400}, {50, 0, 1, 7500, 166},
                 {60, 2, 2, 9000, 600}, {50, 5, 0, 45000, 1000}};
    for (const Case& c : cases) {
        SetUp();
        mtFramesPerSecond = c.fps;
        mtMatchLength = c.length;
        mtSetPeriod(c.period);
        setStage(2, 0);
        mtLogicStep();
        EXPECT_EQ(mtRemainingTicks, c.ticks) << int(c.fps) << " " << int(c.length) << " " << int(c.period);
        EXPECT_EQ(recGetTicksPerMinute(c.period), c.perMinute);
    }
    mtFramesPerSecond = 60;
    mtMatchLength = 0;
}

// A period start: the team managers' start and, in the second half outside
// the edit match, their half-time decisions; the team AI's and highlights'
// resets; online event 12 with 7. The second half swaps the two groups'
// links and formation bytes.
TEST_F(MatchFrame, PeriodStartCallsAndTheGroupSwap) {
    struct Case {
        uint8_t period;
        uint32_t mode;
        bool online;
        uint32_t halfTimes;
        bool swapped;
    } cases[] = {{0, 0, false, 0, false}, {1, 0, true, 1, true}, {1, 10, false, 0, true}, {2, 0, true, 0, true}};
    for (const Case& c : cases) {
        SetUp();
        netInterimReset();
        // Marks the team managers' period start (it sets a fresh plan interval)
        // and their half-time planning (it averages the condition of side 1's
        // eleven, a value of 0..3) would overwrite.
        tmCpu[0].changeInterval = tmCpu[1].changeInterval = 0;
        tmCpu[1].avgCondition = 77;
        for (PadControlRecord& r : PadControlRecords) r.padSlot = 255;
        teamMainPad[0] = teamMainPad[1] = 255;
        mtSquadRecord(1, 0)->usable = 1;
        // Whatever a match before left (changes of players planned or open,
        // players sent off or changed): the managers plan at half-time only
        // with nothing pending, and average side 1's usable eleven.
        tmCpu[0].changeMinute = tmCpu[1].changeMinute = 0;
        tmCpu[0].plannedCount = tmCpu[1].plannedCount = 0;
        mtSubsPending[0] = mtSubsPending[1] = 0;
        for (int slot = 0; slot < 32; slot++) mtSquadRecord(1, slot)->usable = 1;
        // A player who left hurt in the last period: his absence's match
        // flags start the new period clear.
        SquadParamRecord* hurt = mtSquadRecord(0, 4);
        hurt->unavailable = 1;
        mtAbsenceOf(hurt)->withdrawn = mtAbsenceOf(hurt)->absenceFlag2 = 1;
        recInterimHighlightPeriods = 0;
        if (c.online) {
            netInterimSetActive(1);
            netInterimSetRole(1);
        }
        mtGameModeWord = c.mode;
        mtSetPeriod(c.period);
        mtPersons[3].linkByte = 7;
        mtPersons[3].linkPerson = 5;
        mtPersons[3].formationBytes[0] = 42;
        mtPersons[14].linkPerson = 0;
        mtPersons[3].actionState = ACT_9_CROSS;
        setStage(2, 0);
        mtLogicStep();
        EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_3_DRESS);
        EXPECT_EQ(tmCpu[0].changeInterval, 5u);
        EXPECT_EQ(tmCpu[1].changeInterval, 5u);
        EXPECT_EQ(tmCpu[1].avgCondition != 77, c.halfTimes == 1) << int(c.period) << " mode " << c.mode;
        EXPECT_EQ(hurt->unavailable, 0) << int(c.period);
        EXPECT_EQ(mtAbsenceOf(hurt)->withdrawn, 0) << int(c.period);
        EXPECT_EQ(mtAbsenceOf(hurt)->absenceFlag2, 0) << int(c.period);
        EXPECT_EQ(recInterimHighlightPeriods, 1u);
        EXPECT_EQ(mtPersons[3].actionState, ACT_0_STAND);
        EXPECT_EQ(netInterimRaises[12], c.online ? 1u : 0u);
        if (c.online) {
            EXPECT_EQ(netEvents.value[12], 7);
        }
        const PersonRecord& a = mtPersons[c.swapped ? 14 : 3];
        EXPECT_EQ(a.linkByte, 7) << int(c.period);
        EXPECT_EQ(a.linkPerson, c.swapped ? 16 : 5) << "person 5 moves to the other group";
        EXPECT_EQ(a.formationBytes[0], 42);
        if (c.swapped) {
            EXPECT_EQ(mtPersons[3].linkPerson, 0);
            EXPECT_EQ(mtPersons[3].linkByte, 0);
        }
        mtPersons[3] = mtPersons[14] = PersonRecord{};
        mtGameModeWord = 0;
    }
    netInterimReset();
}

// The match reset: every team's line-up counts 11 players and its starting
// slots are saved; the two reset person bytes read none.
TEST_F(MatchFrame, MatchResetSavesTheLineUps) {
    c9Reset();
    mtMatchStateReset();
    mtFrameReset();
    tsSetPlayerCount(0, 9);
    tsSetPlayerCount(1, 3);
    std::memset(mtSavedLineup, 0xee, sizeof mtSavedLineup);
    mtResetPersonBytes[0] = mtResetPersonBytes[1] = 4;
    setStage(1, 0);
    for (int i = 0; i < 100 && mtGetSeqState(SEQ_0_STAGE) == STAGE_1_RESET; i++) {
        mtLogicFrame();
        sysFadeStep();
    }
    ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_2_PERIOD);
    for (int team = 0; team < 2; team++) {
        EXPECT_EQ(tsPlayerCount(team), 11) << team;
        for (int place = 0; place < 11; place++) EXPECT_EQ(mtSavedLineup[team][place], tsRosterSlot(team, place));
    }
    EXPECT_EQ(mtResetPersonBytes[0], 255);
    EXPECT_EQ(mtResetPersonBytes[1], 255);
}

// Stage 3 ends with the team AI's start (the shared countdown halved);
// online it raises event 12 with 1. Online frames hand the pause byte to the platform's pause word.
TEST_F(MatchFrame, DressStageStartsTheTeamAiAndOnlineFramesPassThePause) {
    c9Reset();
    mtMatchStateReset();
    mtFrameReset();
    netInterimReset();
    netInterimSetActive(1);
    netInterimSetRole(1);
    aiCountdownWord = 40;
    setStage(3, 2);
    mtLogicStep();
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
    EXPECT_EQ(aiCountdownWord, 20u) << "the team AI started once";
    EXPECT_EQ(netEvents.value[12], 1);
    for (uint8_t pause : {1, 0}) {
        mtPauseByte = pause;
        mtFrameOnline();
        EXPECT_EQ(pcOnlinePause, pause);
    }
    netInterimReset();
}

// The holder looks up only while facing within 49/256 of a turn of the
// ball's own direction; otherwise he watches the ball (target 31).
TEST_F(MatchFrame, AttentionComparesTheFacingWithTheBallsDirection) {
    struct Case {
        uint16_t facing, ballDir;
        uint8_t timer;
    } cases[] = {{0, 0, 128}, {0, 49 * 256, 30}, {0, 48 * 256, 128}, {16384, 16384, 128}, {16384, 0, 30}};
    for (const Case& c : cases) {
        c9Reset();
        mtMatchStateReset();
        mtFrameReset();
        mtAssignPersonSides();
        setStage(4, SIT_1_OPEN_PLAY);
        PersonRecord& p = mtPersons[5];
        p.motion = mtMotionCtrl(5);
        mtMotionCtrlSetInPlay(p.motion, 1);
        mtPersonSquad(&p)->usable = 1;
        mtPersonSquad(&p)->unavailable = 0;
        p.facing = c.facing;
        p.actionState = ACT_1_RUN;
        BallOwner = 5;
        mtBall->dir = c.ballDir;
        // The ball lies straight ahead of the facing: the angle to it must not count.
        mtBall->pos[0] = p.pos[0] + 100.0f;
        mtBall->pos[2] = p.pos[2];
        for (int s = 0; s < 200 && mtLookTimer[5] == 128; s++) {
            for (uint8_t& t : mtLookTimer) t = 128;
            mtAttentionStep();
            if (mtLookTimer[5] != 128) break;
            if (c.timer == 128 && s > 60) break;
        }
        EXPECT_EQ(mtLookTimer[5], c.timer) << c.facing << " " << c.ballDir;
    }
}

TEST_F(MatchFrame, CameraModeRequests) {
    static std::vector<std::pair<int, int>> calls;  // (requested mode, CameraModeByte at the call)
    calls.clear();
    mtSetCameraModeHandler([](int mode) {
        calls.push_back({mode, CameraModeByte});
        CameraModeByte = uint8_t(mode);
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
    camLeaveMode(15);
    EXPECT_EQ(mtHudWord(31), 1u);
    // Modes 12, 23, 27 and codes outside 11..35 change nothing.
    sysViewSetScreenDist(999.0f);
    for (uint8_t m : {12, 23, 27, 5, 40}) camLeaveMode(m);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 999.0f);
    // 19..21 restore the distance their entry saved.
    camLeaveMode(20);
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

// A scene's fog reaches the renderer's view: its density is the strongest fog,
// set before the range so that weaker fog ends further away; the colour on
// the view's 0..255 scale. Kind 3 fogs only the camera modes that film play,
// thinned by the camera view setting.
TEST_F(MatchFrame, SceneFogReachesTheView) {
    struct Case {
        int kind;
        uint8_t cameraMode, viewSetting;
        float fogMax, red, start, end;  // fogMax 0: the view keeps its defaults
    };
    const Case cases[] = {
        {1, 5, 0, 40, 150, 2000, 16000}, {2, 5, 0, 70, 60, 1500, 12000}, {3, 1, 0, 8, 150, 2000, 16000},
        {3, 21, 12, 40, 150, 2000, 16000}, {3, 14, 5, 28, 150, 2000, 16000}, {3, 5, 0, 0, 0, 0, 0},
        {3, 11, 4, 0, 0, 0, 0},            {3, 20, 13, 40, 150, 2000, 16000}, {4, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        grViewReset();
        CameraModeByte = c.cameraMode;
        CameraTypeOption = c.viewSetting;
        mtApplySceneFog(c.kind);
        const std::string at = "kind " + std::to_string(c.kind) + ", camera mode " + std::to_string(c.cameraMode);
        if (c.fogMax == 0) {
            EXPECT_FLOAT_EQ(grView.fogMax, 255.0f) << at;
            EXPECT_FLOAT_EQ(grView.fogStart, 100000.0f) << at;
            continue;
        }
        EXPECT_FLOAT_EQ(grView.fogMax, c.fogMax) << at;
        EXPECT_FLOAT_EQ(grView.fogColour[0], c.red) << at;
        EXPECT_FLOAT_EQ(grView.fogStart, c.start) << at;
        EXPECT_NEAR(grView.fogEnd, c.end + (1.0f - c.fogMax / 255.0f) * 24000.0f, 0.01f) << at;
    }
    CameraModeByte = 0;
    CameraTypeOption = 0;
}

TEST(MatchHarness, PlaysKickOffBothHalvesAndFullTime) {
    c9MatchStart(0, 1);
    // One kick-off a half, and one after each goal (the goal's stoppage, 7,
    // leads into it, straight or through the goal's replay, 11).
    MatchRun run;
    uint32_t afterGoal = 0;
    uint8_t before = mtGetSeqState(SEQ_1_SITUATION);
    bool goalReplay = false;
    while (!run.fullTime && run.frames < 200000) {
        c9MatchFrame(run);
        const uint8_t now = mtGetSeqState(SEQ_1_SITUATION);
        if (now != before) {
            if ((before == SIT_7_SCRIPTED_STOPPAGE || (before == SIT_11_REPLAY && goalReplay)) && now == SIT_0_KICKOFF) afterGoal++;
            goalReplay = before == SIT_7_SCRIPTED_STOPPAGE && now == SIT_11_REPLAY;
        }
        before = now;
    }
    EXPECT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    EXPECT_EQ(run.kickoffs, 2u + afterGoal);
    EXPECT_EQ(mtPeriod, 1);
    EXPECT_GT(mtFrameCounter, 2 * 45 * recGetTicksPerMinute(0));
}

}  // namespace
