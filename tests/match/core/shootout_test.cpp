#include <gtest/gtest.h>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/core/ball.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/scenes/framework/winner.h"
#include "match/core/level.h"
#include "runtime/view.h"
#include "match/core/matchoptions.h"
#include "match/core/random.h"
#include "matchui/result/restask.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "platform/win32/pad.h"
#include "support/match.h"

namespace {

// Kick counts and scores (team 0, team 1) with whether they end the shoot-out.
struct RuleCase {
    uint8_t kicks;
    int a, b;
    int decided;
};
const RuleCase kRules[] = {
    {4, 3, 0, 0},                                 // no one is out before the sixth kick is judged
    {5, 3, 0, 1}, {5, 2, 0, 0}, {5, 0, 3, 1},     // after the 6th kick: a three-goal gap
    {6, 0, 2, 1}, {6, 2, 0, 0}, {6, 3, 0, 1},     // after the 7th: team 0 has one kick left
    {7, 2, 0, 1}, {7, 0, 2, 1}, {7, 1, 0, 0},     // after the 8th: two goals
    {8, 2, 3, 1}, {8, 3, 2, 0}, {8, 4, 2, 1},     // after the 9th: team 1 ahead, or two goals
    {9, 4, 4, 0}, {9, 5, 4, 1}, {9, 4, 5, 1},     // five kicks each: level goes on
    {10, 5, 4, 0}, {10, 3, 6, 0},                 // even counts never decide
    {11, 6, 5, 1}, {11, 6, 6, 0}, {12, 9, 0, 0},  // sudden death in pairs
    {13, 7, 6, 1},
};

TEST(ShootoutRule, StopsWhenOneTeamCannotBeCaught) {
    mtShootoutReset();
    for (const RuleCase& c : kRules) {
        mtShootout.kickCount = c.kicks;
        EXPECT_EQ(mtScoreMarginTest(c.a, c.b), c.decided) << "kicks " << int(c.kicks) << " " << c.a << "-" << c.b;
    }
}

struct Shootout : ::testing::Test {
    void SetUp() override {
        c9MatchStart(64, 65);
        mtGameModeWord = 7;
        // The persons as the match start set-up leaves them: sides and line-up entries.
        mtAssignPersonSides();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
        }
    }
    void makeUnusable(int team, int fromEntry) {
        for (int e = fromEntry; e < 11; e++) mtPersonSquad(&mtPersons[mtGroupFirstPerson(team) + e])->usable = 0;
    }
};

TEST_F(Shootout, SevenUsablePlayersSetTheRotationForBothTeams) {
    makeUnusable(1, 7);
    mtShootoutInit();
    ASSERT_EQ(mtShootout.available, 7);
    for (int team = 0; team < 2; team++) {
        const int first = mtGroupFirstPerson(team);
        for (int kick = 0; kick < 15; kick++)
            EXPECT_EQ(mtShootoutNextKicker(team), first + kick % 7) << "team " << team << " kick " << kick;
    }
}

TEST_F(Shootout, InactiveKickersAreSkippedAndTheSearchEnds) {
    mtShootoutInit();
    mtPersons[2].motion->active = 0;
    EXPECT_EQ(mtShootoutNextKicker(0), 1);
    EXPECT_EQ(mtShootoutNextKicker(0), 3);  // entry 1 is skipped
    // A team with nobody able to kick gets no kicker, not an endless search.
    for (int i = 12; i <= 22; i++) mtPersons[i].motion->active = 0;
    EXPECT_EQ(mtShootoutNextKicker(1), MT_PERSON_NONE);
    // Nobody usable at all: no rotation to divide by.
    makeUnusable(0, 0);
    mtShootoutInit();
    EXPECT_EQ(mtShootout.available, 0);
    EXPECT_EQ(mtShootoutNextKicker(0), MT_PERSON_NONE);
}

TEST_F(Shootout, NoResultInFiveSecondsIsAMiss) {
    mtShootoutInit();
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
    mtShootout.kickStep = 3;
    mtShootout.kicker = 1;
    mtShootout.keeper = 12;
    ballPlace(-10649.0f, 0.0f);
    mtHudClearAll();
    for (uint32_t f = 1; f <= 300; f++) {
        mtShootoutStep();
        ASSERT_EQ(mtShootoutResult, 255) << "frame " << f;
    }
    mtShootoutStep();
    EXPECT_EQ(mtShootoutResult, 0);
    EXPECT_EQ(mtHudTestClear(48, 3), 1);  // the board marks the kick
    EXPECT_EQ(mtHudGetBit(48, 4), 0);     // as missed
    // Three seconds later, after the fade, the next kick is set up.
    for (int f = 0; f < 400 && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_6_KICK; f++) {
        sysFadeStep();
        mtShootoutStep();
    }
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_3_SETUP_KICK);
    EXPECT_EQ(mtShootout.kickCount, 1);
}

// The whole shoot-out of a headless mode-7 match, the camera filming every
// frame and nothing set by hand: each taker waits behind the ball for the
// kick's whistle, chooses his placement and runs up, which the shoot-out
// reads as the kick taken; his kick is judged, the teams take turns, and it
// stops as soon as one team cannot be caught. The loop stands in only for the
// overlay (it takes the intro request) and for a player who skips the end
// scene once it has stood 10 seconds; then the match ends with the winner.
TEST_F(Shootout, AModeSevenMatchTakesEveryKickToAWinner) {
    MatchRun run;
    uint8_t lastStep = 255;
    uint32_t endFrames = 0;
    int kicksTaken = 0, judged = 0, goals[2] = {0, 0}, earlyGoes = 0;
    uint8_t lastKick = 0;
    while (!run.fullTime && run.frames < 40000) {
        const bool inEnd = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END;
        endFrames += inEnd;
        for (PadRecord& r : padRecords) r.pressed = inEnd && endFrames == 600 ? 0x8 : 0;
        c9MatchFrame(run);
        mtHudTestClear(49, 0);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_8_SHOOTOUT) continue;
        const uint8_t step = mtGetSeqState(SEQ_2_STEP);
        // Before the whistle the taker stands at his first step.
        if (step == SHOOTOUT_5_RUN_UP && mtShootout.kickStep < 3 && mtShootout.kicker < MT_PERSONS &&
            mtPerson(mtShootout.kicker)->actionStep != 0)
            earlyGoes++;
        if (step == SHOOTOUT_6_KICK && lastStep == SHOOTOUT_5_RUN_UP) {
            kicksTaken++;
            EXPECT_EQ(penaltyShootoutKick, 1) << "kick " << kicksTaken;
            // The teams take turns, team 0 first.
            EXPECT_EQ(mtShootout.kicker >= 12 ? 1 : 0, mtShootout.kickCount & 1) << "kick " << int(mtShootout.kickCount);
            lastKick = mtShootout.kickCount;
        }
        if (lastStep == SHOOTOUT_6_KICK && step != SHOOTOUT_6_KICK) {
            ASSERT_LE(mtShootoutResult, 1) << "kick " << int(lastKick) << " left unjudged";
            judged++;
            goals[lastKick & 1] += mtShootoutResult;
        }
        lastStep = step;
    }
    ASSERT_TRUE(run.fullTime) << "frames " << run.frames << " step " << int(mtGetSeqState(SEQ_2_STEP));
    EXPECT_EQ(earlyGoes, 0) << "a taker went before the whistle";
    EXPECT_GT(endFrames, 600u) << "the end scene stands until the skip";
    EXPECT_LT(endFrames, 660u) << "and ends with the fade-out after it";
    // Every kick set up was taken and judged, and the judged goals are the score.
    EXPECT_EQ(kicksTaken, mtShootout.kickCount + 1);
    EXPECT_EQ(judged, kicksTaken);
    EXPECT_EQ(recGetShootoutScore(0), goals[0]);
    EXPECT_EQ(recGetShootoutScore(1), goals[1]);
    EXPECT_GE(kicksTaken, 6) << "no team is out before the sixth kick";
    // The last kick decided it, and the one before did not.
    EXPECT_EQ(mtScoreMarginTest(goals[0], goals[1]), 1);
    EXPECT_NE(goals[0], goals[1]);
    EXPECT_EQ(mtGetMatchVariant(), 2u);
    EXPECT_EQ(mtShootoutResult, 255);
    EXPECT_EQ(mtPeriod, 4);
    EXPECT_EQ(mtMatchWinnerSide(), goals[0] > goals[1] ? 0 : 1) << "the match ends with the shoot-out's winner";
    EXPECT_LE(PeriodEndOutcome, 2) << "a decided match";
}


// A computer-against-computer shoot-out (a cup tie, the demonstration) has
// nobody at a pad to skip its end scene: the scene ends by itself within its
// own length of 20 seconds and the fade-out after it, and the match ends with
// the shoot-out's winner.
TEST_F(Shootout, WithNobodyAtAPadTheEndSceneEndsByItself) {
    MatchRun run;
    uint32_t endFrames = 0;
    for (PadRecord& r : padRecords) r.pressed = 0;
    while (!run.fullTime && run.frames < 40000) {
        endFrames += mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END;
        c9MatchFrame(run);
        mtHudTestClear(49, 0);
        if (endFrames > 20 * 60 + 60) break;
    }
    ASSERT_GT(endFrames, 0u) << "the shoot-out reached its end scene";
    EXPECT_LE(endFrames, 20u * 60 + 20) << "the scene and its fade-out";
    ASSERT_TRUE(run.fullTime) << "frames " << run.frames << " step " << int(mtGetSeqState(SEQ_2_STEP));
    EXPECT_EQ(mtGetMatchVariant(), 2u);
    EXPECT_NE(recGetShootoutScore(0), recGetShootoutScore(1));
    EXPECT_EQ(mtMatchWinnerSide(), recGetShootoutScore(0) > recGetShootoutScore(1) ? 0 : 1);
}

// A cup tie drawn at full time goes to penalties: seed 2's match as the
// runner plays it (the shortest length, the lowest level), with the tie's
// shoot-out option and no extra time, ends 0-0 (seed 1's ends 0-1 since the
// receives restarted at another's frame meet the ball at its height; when a
// change of play has it score, take the first seed from 1 that draws); the
// result screen the harness stands in for applies the period's outcome, and
// the shoot-out is played through the match core, every kick taken, to its
// winner and the match's end.
TEST(ShootoutAfterADraw, ACupTieDrawnAtFullTimeIsDecidedOnPenalties) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 0;
    mtSetRandomSeed(2);
    ExtraPeriodOption = 0;
    ShootoutOption = 1;
    MatchRun run;
    while (!run.fullTime && run.frames < 60000) c9MatchFrame(run);
    ASSERT_TRUE(run.fullTime);
    ASSERT_EQ(recGetTeamScore(0, 0), recGetTeamScore(1, 0));
    ASSERT_EQ(PeriodEndOutcome, RES_OUTCOME_SHOOTOUT);
    resApplyOutcome();
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_8_SHOOTOUT);
    run.fullTime = false;
    uint32_t endFrames = 0, frames = 0;
    int kicksTaken = 0;
    uint8_t lastStep = 255;
    for (; !run.fullTime && frames < 40000; frames++) {
        const bool inEnd = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END;
        endFrames += inEnd;
        for (PadRecord& r : padRecords) r.pressed = inEnd && endFrames == 600 ? 0x8 : 0;
        c9MatchFrame(run);
        mtHudTestClear(49, 0);
        const uint8_t step = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT ? mtGetSeqState(SEQ_2_STEP) : 255;
        if (step == SHOOTOUT_6_KICK && lastStep == SHOOTOUT_5_RUN_UP && penaltyShootoutKick == 1) kicksTaken++;
        lastStep = step;
    }
    ShootoutOption = 0;
    ASSERT_TRUE(run.fullTime) << "shoot-out frames " << frames << " step " << int(mtGetSeqState(SEQ_2_STEP));
    const int a = recGetShootoutScore(0), b = recGetShootoutScore(1);
    EXPECT_NE(a, b);
    EXPECT_EQ(mtScoreMarginTest(a, b), 1) << a << "-" << b;
    EXPECT_EQ(kicksTaken, mtShootout.kickCount + 1);
    EXPECT_GE(kicksTaken, 6);
    EXPECT_EQ(mtPeriod, 4);
    EXPECT_EQ(mtMatchWinnerSide(), a > b ? 0 : 1) << "the shoot-out's winner wins the tie";
    EXPECT_LE(PeriodEndOutcome, 2) << "a decided match";
    // The tests after this one start from no shoot-out.
    recTeams[0].shootoutGoals = recTeams[1].shootoutGoals = 0;
    mtShootoutReset();
    mtPeriod = 0;
}

// Online shoot-out: each peer's role and the peer's step at which it goes on.
enum Role { kHost = 1, kClient = 2 };

struct OnlineShootout : Shootout {
    void TearDown() override { netInterimReset(); }
    void enterStep(Role role, uint8_t step) {
        netInterimSetRole(role);
        mtShootoutInit();
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
        mtSetSeqState(SEQ_2_STEP, step);
    }
    static bool eventUp(uint32_t bit) { return netCheckEvent(&netEvents, 0, netOwnPlayerId(), bit, 0) != 0; }
};

// The kick is set up together: the host waits at its set-up for the client's
// set-up (step 3), the client for the host's run-up (step 5); the client stays
// frozen until then.
TEST_F(OnlineShootout, KickSetUpWaitsForThePeerAndUnfreezesTheClient) {
    struct Case { Role role; uint8_t waitStep, goStep; };
    for (const Case c : {Case{kHost, SHOOTOUT_5_RUN_UP, SHOOTOUT_3_SETUP_KICK}, Case{kClient, SHOOTOUT_3_SETUP_KICK, SHOOTOUT_5_RUN_UP}}) {
        enterStep(c.role, SHOOTOUT_3_SETUP_KICK);
        const int32_t last = netAddExitJob(nullptr);  // job ids count up from here
        netCancelExitJob(last);
        mtShootout.kickStep = 0;
        mtShootoutSetupKick();
        mtShootout.kickStep = 0;
        mtShootoutSetupKick();
        // The abort is registered with the network once.
        EXPECT_EQ(netCancelExitJob(last + 2), 0) << "role " << c.role;
        EXPECT_EQ(netCancelExitJob(last + 1), 1) << "role " << c.role;
        mtShootout.kicker = 2;
        mtShootout.kickStep = 4;
        netClientFrozen = 1;
        netInterimSetPeerReady(1);
        netPeerSeq[SEQ_2_STEP] = c.waitStep;
        for (int f = 0; f < 3; f++) mtShootoutSetupKick();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_3_SETUP_KICK) << "role " << c.role;
        EXPECT_EQ(mtShootout.kickStep, 4) << "role " << c.role;
        EXPECT_EQ(netClientFrozen, 1) << "role " << c.role;
        EXPECT_EQ(netAllPeersReady(), 0) << "the readiness of the last kick is cleared";
        netPeerSeq[SEQ_2_STEP] = c.goStep;
        mtShootoutSetupKick();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_5_RUN_UP) << "role " << c.role;
        EXPECT_EQ(netClientFrozen, 0) << "role " << c.role;
        EXPECT_EQ(netResendTimer, 15 * 60) << "role " << c.role;
    }
}

// At the run-up the host gives the go (event 7, value 0) once both are ready,
// and raises it once however long it waits; the client asks with value 8 and
// moves on only when the host's result has come.
TEST_F(OnlineShootout, KickEventsAtTheRunUp) {
    enterStep(kHost, SHOOTOUT_5_RUN_UP);
    mtShootout.kickStep = 3;
    netInterimSetPeerReady(0);
    for (int f = 0; f < 4; f++) mtShootoutRunUp();
    EXPECT_EQ(netInterimRaises[7], 0u) << "no go before the peer is ready";
    netInterimSetPeerReady(1);
    for (int f = 0; f < 4; f++) mtShootoutRunUp();
    EXPECT_EQ(netInterimRaises[7], 1u);
    EXPECT_TRUE(eventUp(7));
    EXPECT_EQ(netEvents.value[7], 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_5_RUN_UP);
    penaltyShootoutKick = 1;
    mtShootoutRunUp();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_6_KICK);

    enterStep(kClient, SHOOTOUT_5_RUN_UP);
    mtShootout.kickStep = 3;
    penaltyShootoutKick = 1;  // a client never takes the kick itself
    netInterimSetPeerReady(1);
    mtHudClearAll();
    for (int f = 0; f < 4; f++) mtShootoutRunUp();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_5_RUN_UP);
    EXPECT_TRUE(eventUp(7));
    EXPECT_EQ(netEvents.value[7], 8);
    mtShootoutResult = 1;  // the host's result arrives
    mtShootoutRunUp();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_6_KICK);
    EXPECT_EQ(mtHudTestClear(48, 3), 1);
    EXPECT_EQ(mtHudGetBit(48, 4), 1);  // marked as scored
}

// After a kick the host waits for the client to reach its kick step before
// the next one, then tells it who kicked and how it went; an unfrozen client
// only waits in the kick step until the shoot-out is decided.
TEST_F(OnlineShootout, AfterTheKickThePeersMeetAgain) {
    enterStep(kHost, SHOOTOUT_6_KICK);
    mtShootout.kickStep = 3;
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootoutResult = 1;
    netInterimSetPeerReady(1);
    netPeerSeq[SEQ_2_STEP] = SHOOTOUT_3_SETUP_KICK;
    for (int f = 0; f < 600 && mtShootout.timer <= 180; f++) {
        sysFadeStep();
        mtShootoutKick();
    }
    for (int f = 0; f < 60; f++) {
        sysFadeStep();
        mtShootoutKick();
    }
    EXPECT_EQ(mtShootout.kickCount, 0) << "the client has not reached its kick step";
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_6_KICK);
    netPeerSeq[SEQ_2_STEP] = SHOOTOUT_6_KICK;
    mtShootoutKick();
    EXPECT_EQ(mtShootout.kickCount, 1);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_3_SETUP_KICK);
    EXPECT_TRUE(eventUp(2));
    EXPECT_EQ(netEvents.value[2], 4 + 128);
    EXPECT_EQ(netEvents.value[6], 2);
    EXPECT_EQ(netEvents.value[11], 2);
    EXPECT_EQ(netAllPeersReady(), 0);

    enterStep(kClient, SHOOTOUT_6_KICK);
    mtShootout.kickStep = 3;
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootoutResult = 1;
    for (int f = 0; f < 400; f++) {
        sysFadeStep();
        mtShootoutKick();
    }
    EXPECT_EQ(mtShootout.kickCount, 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_6_KICK);
    EXPECT_EQ(netClientFrozen, 0);
    // 3-0 after the sixth kick: the client ends the shoot-out itself and freezes.
    mtShootout.kickCount = 5;
    for (int g = 0; g < 3; g++) recGetTeamRecord(0)->shootoutGoals++;
    mtShootoutKick();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), SHOOTOUT_7_END);
    EXPECT_EQ(netClientFrozen, 1);
    EXPECT_TRUE(eventUp(11));
}

}  // namespace
