// The result task "Resultsetup": a period end holds the match and the pause
// while the result screen runs; the outcome then sends the match on to its
// next period or the shoot-out, or ends it; a quit from an in-match menu is
// carried through; the peer exchange about the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "commentary/lifecycle.h"
#include "match/camera/highlights/hlshow.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/programs/periodendscene.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/task.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

int32_t gAnswer;   // what the scripted result screen answers this frame
int gScreenStarts, gScreenFrames;

struct ResultTask : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();  // the task lists
        mtTeamBlockReset();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;  // two full sides: no substitution is due
        gAnswer = 0;
        gScreenStarts = gScreenFrames = 0;
        resScreenStart = [] { gScreenStarts++; };
        resScreenFrame = [] {
            gScreenFrames++;
            return gAnswer;
        };
        MatchExitFlag = 0;
        mtSetPeriod(0);
        resStart();
        ASSERT_EQ(resIsRunning(), 1);
        frame();  // the task's first frame: its set-up
    }
    void TearDown() override {
        resStop();
        std::memset(mtSquad, 0, sizeof mtSquad);
        c9Reset();
    }
    static void frame() { taskListRun(mnTaskListA()); }
    // A period end of the given outcome, the screen shown and answered.
    static void periodEnd(uint8_t outcome, int32_t answer) {
        PeriodEndOutcome = outcome;
        PauseFlags.resultActive = 1;
        gAnswer = 0;
        frame();  // step 1: the match and the pause held
        frame();  // step 2: the screen started
        frame();  // step 3: a frame of it
        gAnswer = answer;
        frame();
    }
};

TEST_F(ResultTask, StartCreatesOneTaskThatWaitsForAPeriodEnd) {
    EXPECT_EQ(ResultState.step, RES_1_WAIT_PERIOD_END);
    EXPECT_EQ(ResultState.ownWord, 0x0F000000u);
    EXPECT_EQ(ResultState.peerWord, 0x0F000000u);
    TaskRecord* first = ResultState.task;
    resStart();
    EXPECT_EQ(ResultState.task, first) << "a second start makes no second task";
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(gScreenStarts, 0);
    EXPECT_EQ(PauseFlags.state, 0);
    resStop();
    EXPECT_EQ(resIsRunning(), 0);
    EXPECT_EQ(ResultState.step, RES_0_NO_TASK);
}

// While the screen runs the match and the pause are held; after it the
// outcome decides what comes next.
TEST_F(ResultTask, OutcomesSendTheMatchOnOrEndIt) {
    struct Case {
        const char* what;
        uint8_t period, outcome;
        uint8_t periodAfter;
        int stage, situation;  // -1: not changed
        uint8_t over;
    };
    const Case kCases[] = {
        {"first half over", 0, 5, 1, STAGE_2_PERIOD, -1, 0},
        {"second half level, extra time", 1, 6, 2, STAGE_2_PERIOD, -1, 0},
        {"extra time level, shoot-out", 3, 4, 4, -1, SIT_8_SHOOTOUT, 0},
        {"decided", 1, 0, 1, -1, -1, 1},
        {"decided for side 1", 1, 2, 1, -1, -1, 1},
        {"never computed", 1, 255, 1, -1, -1, 1},
    };
    for (const Case& c : kCases) {
        MatchExitFlag = 0;
        mtSetPeriod(c.period);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
        PeriodEndOutcome = c.outcome;
        PauseFlags.resultActive = 1;
        frame();
        EXPECT_EQ(PauseFlags.state, 1) << c.what << ": the pause is held";
        EXPECT_EQ(ResultState.step, RES_2_LOADING) << c.what;
        frame();
        EXPECT_EQ(ResultState.step, RES_3_SCREEN) << c.what;
        frame();
        EXPECT_EQ(mtPeriod, c.period) << c.what << ": nothing moves while the screen runs";
        gAnswer = 1;
        frame();
        gAnswer = 0;
        EXPECT_EQ(ResultState.step, RES_1_WAIT_PERIOD_END) << c.what;
        EXPECT_EQ(PauseFlags.state, 0) << c.what;
        EXPECT_EQ(PauseFlags.resultActive, 0u) << c.what;
        EXPECT_EQ(ResultState.exitJob, 0) << c.what << ": the exit job is cancelled";
        EXPECT_EQ(ResultState.online, 0) << c.what;
        EXPECT_EQ(mtPeriod, c.periodAfter) << c.what;
        EXPECT_EQ(mtEndSwap, c.periodAfter & 1) << c.what << ": the ends follow the period";
        EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), c.stage < 0 ? STAGE_4_IN_PLAY : c.stage) << c.what;
        if (c.situation >= 0) {
            EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.what;
        }
        EXPECT_EQ(MatchExitFlag, c.over) << c.what;
    }
    EXPECT_EQ(gScreenStarts, 6);
}

// Once the match is over the task does not start a screen again.
TEST_F(ResultTask, NoScreenOnceTheMatchIsOver) {
    periodEnd(0, 1);
    ASSERT_EQ(MatchExitFlag, 1);
    PauseFlags.resultActive = 1;
    for (int i = 0; i < 4; i++) frame();
    EXPECT_EQ(gScreenStarts, 1);
    EXPECT_EQ(ResultState.step, RES_1_WAIT_PERIOD_END);
}

// A substitution a side must make, or a quit, ends the match whatever the outcome.
TEST_F(ResultTask, MatchEndsTestsQuitAndOutcome) {
    for (uint8_t o : {4, 5, 6}) {
        PeriodEndOutcome = o;
        EXPECT_EQ(resMatchEnds(), 0) << int(o);
        EXPECT_EQ(hudIsFinalResult(), 0) << int(o);
        ResultState.quitState = 2;
        EXPECT_EQ(resMatchEnds(), 1) << int(o);
        ResultState.quitState = 0;
    }
    for (uint8_t o : {0, 1, 2, 3, 7, 255}) {
        PeriodEndOutcome = o;
        EXPECT_EQ(resMatchEnds(), 1) << int(o);
    }
}

int gShowEndSounds;  // the highlight show's end sounds (18) asked for

// A screen that asks to play again: the match world is rebuilt, the task
// ends and the match-flow shell takes over with the match mode restarted.
// The highlight show behind the page ends as the screen answers, before the
// match world is torn down (its period given back first, the rebuild's
// period 0 last), with its end sound, which stops its jingle: the next
// match's opening waits for the music player.
TEST_F(ResultTask, LeavingEndsTheTaskAndHandsToTheShell) {
    sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    mtGameModeWord = 0;
    OfflineMatchState = 6;  // the match loop
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
    mtSetSeqState(SEQ_2_STEP, HL_STEP_8_PLAY);
    hlShowRunning = 1;
    hlShow.savedPeriod = 1;  // the show stood in for the second half's period
    gShowEndSounds = 0;
    void (*const sound)(int) = hlShowCalls.sound;
    hlShowCalls.sound = [](int e) { gShowEndSounds += e == 18; };
    periodEnd(5, 2);
    EXPECT_EQ(hlIsShowing(), 0) << "the show ended as the screen answered";
    EXPECT_EQ(gShowEndSounds, 1);
    EXPECT_EQ(ResultState.step, RES_4_LEAVING);
    int frames = 0;
    while (resIsRunning() && frames < 20) {
        EXPECT_EQ(sysModeGet(0), SYS_MODE_8_OFFLINE_MATCH) << "the match mode stays while the rebuild runs";
        frame();
        frames++;
    }
    EXPECT_GT(frames, 1) << "the rebuild takes its steps";
    EXPECT_EQ(OfflineMatchState, 0u) << "the match mode starts again from its first state";
    EXPECT_EQ(resIsRunning(), 0);
    EXPECT_EQ(ResultState.step, RES_0_NO_TASK);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_5_MATCH_SHELL);
    EXPECT_EQ(PauseFlags.resultActive, 0u);
    EXPECT_EQ(ResultState.exitJob, 0);
    EXPECT_EQ(mtPeriod, 0) << "no outcome applied, and the show gave its period back before the rebuild";
    EXPECT_EQ(gShowEndSounds, 1) << "once";
    hlShowCalls.sound = sound;
    hlShowReset();
    resStart();
    EXPECT_EQ(resIsRunning(), 1) << "a new match starts a new task";
}

// A quit asked from an in-match menu: once the pause holds the match for
// it and a pause is permitted, the task holds the match, fades out, flushes
// the speech and restarts the commentary, then hands over.
TEST_F(ResultTask, AQuitFadesFlushesTheSpeechAndRestartsTheCommentary) {
    cmtStart();
    ResultState.quitState = 5;
    PauseFlags.state = 0;
    frame();
    EXPECT_EQ(ResultState.quitState, 5) << "waits for the pause to hold the match";
    PauseFlags.state = 3;
    frame();
    EXPECT_EQ(ResultState.quitState, 4);
    PauseFlags.allowed = 0;
    frame();
    EXPECT_EQ(ResultState.quitState, 4) << "waits until a pause is permitted";
    PauseFlags.allowed = 1;
    frame();
    EXPECT_EQ(ResultState.quitState, 3);
    EXPECT_EQ(PauseFlags.state, 1);
    EXPECT_EQ(PauseFlags.resultActive, 1u);
    frame();
    EXPECT_EQ(ResultState.quitState, 3) << "the fade-out has not run";
    int frames = 0;
    while (ResultState.quitState == 3 && frames++ < 200) {
        sysFadeStep();
        frame();
    }
    EXPECT_EQ(ResultState.quitState, 2);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(cmtRunning(), 1) << "restarted, not stopped";
    cmtStop();
}

// The peer exchange: a reset own word is cleared by a peer in kinds 0/1;
// later words count up, and a change of the peer's kind asks for a resend.
TEST_F(ResultTask, PeerExchangeCountsAndAsksForAResendOnAChange) {
    resPeerReset();
    resPeerReceive(0x0F000000u);
    EXPECT_EQ(resPeerGetOwn(), 0x0F000000u) << "a peer that is resetting too: only stored";
    EXPECT_EQ(ResultState.peerWord, 0x0F000000u);
    resPeerReceive(0x01000005u);
    EXPECT_EQ(resPeerGetOwn(), 0x00000001u) << "cleared, then counted";
    EXPECT_EQ(ResultState.repeatCount, 1u);
    resPeerReceive(0x04000000u);
    EXPECT_EQ(resPeerGetOwn(), 0x20000002u) << "peer kind 4";
    EXPECT_EQ(resResendWanted, 1);
    EXPECT_EQ(ResultState.repeatCount, 0u);
    EXPECT_EQ(ResultState.peerWord, 0x04000000u);
    // 0x20 has a zero low nibble: the exchange goes on.
    resResendWanted = 0;
    for (int i = 0; i < 3; i++) resPeerReceive(0x04000000u);
    EXPECT_EQ(ResultState.repeatCount, 3u);
    EXPECT_EQ(resResendWanted, 0);
    resPeerReceive(0x04000000u);
    EXPECT_EQ(ResultState.repeatCount, 0u) << "after three repeats the count starts again";
    EXPECT_EQ(resResendWanted, 0) << "unchanged kind";
    resPeerReceive(0x06000000u);
    EXPECT_EQ(resPeerGetOwn() >> 24, 0x10u);
    EXPECT_EQ(resResendWanted, 1);
    EXPECT_EQ(resPeerGetOwn() & 0xFF, 7u);
}

// The sequence remembers that the match was online when it began.
TEST_F(ResultTask, AnOnlineMatchIsNotedAtThePeriodEnd) {
    netInterimSetRole(1);
    PeriodEndOutcome = 5;
    PauseFlags.resultActive = 1;
    frame();
    EXPECT_EQ(ResultState.online, 1);
    EXPECT_NE(ResultState.exitJob, 0) << "the exit job is registered";
    netInterimSetRole(0);
}

TEST_F(ResultTask, ExitJobStopsTheOnlineEndAndAnswersByTheSequence) {
    EXPECT_EQ(resExitJob(), 1) << "no result sequence active";
    EXPECT_EQ(ResultState.exitJobRan, 1);
    PeriodEndOutcome = 5;
    PauseFlags.resultActive = 1;
    frame();
    EXPECT_EQ(resExitJob(), 0) << "a result sequence is active";
    ResultState.flowFlagA = ResultState.flowFlagB = 1;
    resClearFlowFlags();
    EXPECT_EQ(ResultState.flowFlagA, 0);
    EXPECT_EQ(ResultState.flowFlagB, 0);
}

}  // namespace
