#include <gtest/gtest.h>

#include "match/camera/records/periodcalls.h"
#include "match/camera/records/records.h"
#include "match/control/queries/matchrules.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/match.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"
#include "match/setpiece/modefiveperiod.h"
#include "match/teamai/periodend.h"
#include "support/match.h"
#include "goalpitch.h"
#include "support/reset.h"

namespace {

class Whistle : public GoalPitch {
protected:
    void SetUp() override {
        GoalPitch::SetUp();
        mtFillFrameStepTable();
        mtFramesPerSecond = 60;
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        timeUp();
        // The ball rolling in midfield, last touched by person 3 (attacks +x).
        ballAt(0.0f, 0.0f);
        mtBall->touchKind = 0;
        LastToucherHistory[0] = LastToucherHistory[1] = LastToucherHistory[2] = 3;
        SideOutOfPossession[0] = 0;
        SideOutOfPossession[1] = 1;
        mtGoal.inNet = 0;
        ReceptionGuard = 0;
        mtBall->speed = 0;
        LastToucherAges[0] = 0;
        mtBall->prevTouchKinds[0] = 0;
        mtPeriod = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;  // level: no goal difference
    }
    static void timeUp() {
        mtRegularTimeOver = 1;
        mtClockRunning = 0;
        mtAddedTicks = 0;
        refFoul.delay = REF_NO_FOUL;
        refAdvantage.active = 0;
    }
    static void ballAt(float x, float z) {
        mtBall->pos[0] = mtBall->prevPos[0] = x;
        mtBall->pos[2] = mtBall->prevPos[2] = z;
        mtBall->pos[1] = mtBall->prevPos[1] = 0.0f;
    }
    static int L() { return 60 * 60; }
};

TEST_F(Whistle, NoWhistleBeforeTimeIsUp) {
    struct Case {
        const char* what;
        void (*set)();
    } cases[] = {
        {"regular time left", [] { mtRegularTimeOver = 0; }},
        {"stoppage time left", [] { mtAddedTicks = 1; }},
        {"a foul pending", [] { refFoul.delay = 12; }},
        {"an advantage running", [] { refAdvantage.active = 1; }},
        {"a goal", [] {
             ballAt(13600.0f, 0.0f);
             mtBall->goalLinePoint[0] = 13465.0f;
             mtBall->goalLinePoint[1] = -100.0f;
             mtBall->goalLinePoint[2] = 0.0f;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->touchKind = 12;  // would end the period at once
        c.set();
        whistleWait = 100;
        EXPECT_EQ(taiPeriodOver(), 0) << c.what;
        EXPECT_EQ(whistleWait, 0) << c.what;
        EXPECT_EQ(whistleTotal, 0) << c.what;
    }
}

TEST_F(Whistle, CalmMomentsEndThePeriodAtOnce) {
    struct Case {
        const char* what;
        void (*set)();
        int want;
    } cases[] = {
        {"the ball still in midfield", [] {}, 0},
        {"ball state 12", [] { mtBall->touchKind = 12; }, 1},
        {"back over the own-third line", [] {
             mtBall->prevPos[0] = -4400.0f;
             mtBall->pos[0] = -4600.0f;
         }, 1},
        {"forward over it", [] {
             mtBall->prevPos[0] = -4600.0f;
             mtBall->pos[0] = -4400.0f;
         }, 1},
        {"in the net and slow", [] {
             mtGoal.inNet = 1;
             mtBall->speed = 1023;
         }, 1},
        {"in the net, still fast", [] {
             mtGoal.inNet = 1;
             mtBall->speed = 1024;
         }, 0},
        {"won by the other side in midfield", [] {
             LastToucherHistory[0] = 14;
             LastToucherAges[0] = 31;
         }, 1},
        {"won by the other side, just now", [] {
             LastToucherHistory[0] = 14;
             LastToucherAges[0] = 30;
         }, 0},
        {"won from a keeper's throw", [] {
             LastToucherHistory[0] = 14;
             mtBall->prevTouchKinds[0] = 11;
         }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        EXPECT_EQ(taiPeriodOver(), c.want) << c.what;
    }
}

// With the ball in a box, nobody holding or carrying it, the referee waits
// 60 seconds of frames, then blows.
TEST_F(Whistle, BallInABoxWaitsUpToAMinute) {
    ballAt(-10000.0f, 1000.0f);
    mtBall->touchKind = 2;
    ReceptionGuard = 1;  // no calm moment of its own: only the box rule waits
    LastToucherHistory[1] = 14;  // keeps the own-third count at 0
    int frames = 0;
    while (taiPeriodOver() == 0 && frames < 10 * L()) frames++;
    EXPECT_EQ(frames, L());
    EXPECT_EQ(whistleWait, L() + 1);
    // Held by a keeper it is not the box rule.
    SetUp();
    ballAt(-10000.0f, 1000.0f);
    BallOwner = BallHolder = 1;
    LastToucherHistory[1] = 14;
    mtPersons[1].runSpeed = 0;
    for (int i = 0; i < 5; ++i) taiPeriodOver();
    EXPECT_EQ(whistleWait, 5) << "a still holder counts as calm";
    mtPersons[1].runSpeed = 100;
    mtBall->prevPos[0] = 9990.0f;  // in the half he attacks, the ball moving
    mtBall->pos[0] = 10000.0f;
    LastToucherHistory[2] = 14;
    taiPeriodOver();
    EXPECT_EQ(whistleWait, 0);
}

TEST_F(Whistle, LimitsEndTheWaitingWhatever) {
    // 120 seconds of frames since time was up.
    ballAt(0.0f, 0.0f);
    mtBall->touchKind = 2;
    ReceptionGuard = 1;  // the ball in the air never counts as calm
    LastToucherHistory[1] = 14;
    int frames = 0;
    while (taiPeriodOver() == 0 && frames < 1000000) frames++;
    EXPECT_EQ(frames, 120 * 60);
    // 30 seconds of frames in the last toucher's own third.
    SetUp();
    ballAt(-6000.0f, 0.0f);
    mtBall->touchKind = 2;
    ReceptionGuard = 1;
    frames = 0;
    while (taiPeriodOver() == 0 && frames < 1000000) frames++;
    EXPECT_EQ(frames, L() / 2);
    EXPECT_EQ(ownThirdCount, L() / 2 + 1);
    // Outside his own third it does not count (person 14 attacks -x).
    SetUp();
    LastToucherHistory[0] = LastToucherHistory[1] = 14;
    ballAt(-6000.0f, 0.0f);
    ReceptionGuard = 1;
    taiPeriodOver();
    EXPECT_EQ(ownThirdCount, 0);
    ballAt(6000.0f, 0.0f);
    taiPeriodOver();
    EXPECT_EQ(ownThirdCount, 1);
}

TEST_F(Whistle, OutOfPlayInTheLastSeconds) {
    struct Case {
        const char* what;
        float x, z;
        void (*set)();
        int want;
    } cases[] = {
        {"wide of the posts at the end he attacks", 13600.0f, 3000.0f, [] {}, 1},
        {"wide of the posts at his own end", -13600.0f, 3000.0f, [] {}, 0},
        {"over the touch line", 0.0f, 8800.0f, [] {}, 1},
        {"over the touch line, a close tie", 0.0f, 8800.0f, [] {
             TieFlag = 1;
             mtRefereeBias = 30;
             mtPeriod = 1;
         }, 0},
        {"over the touch line, a tie without pressure", 0.0f, 8800.0f, [] {
             TieFlag = 1;
             mtPeriod = 1;
         }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        ballAt(c.x, c.z);
        mtBall->goalLinePoint[0] = c.x < 0 ? -13465.0f : 13465.0f;
        mtBall->goalLinePoint[1] = 0.0f;
        mtBall->goalLinePoint[2] = c.z;
        mtBall->touchKind = 4;
        c.set();
        EXPECT_EQ(taiPeriodOver(), c.want) << c.what;
    }
}

TEST_F(Whistle, CheckPeriodEndWhistlesSituationTen) {
    mtBall->touchKind = 12;
    EXPECT_EQ(taiCheckPeriodEnd(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART);
    EXPECT_EQ(recPeriodInterim.periodEnds, 1u);
    SetUp();
    mtRegularTimeOver = 0;
    EXPECT_EQ(taiCheckPeriodEnd(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    EXPECT_EQ(recPeriodInterim.periodEnds, 0u);
    // Game mode 5 asks its own rule.
    SetUp();
    mtGameModeWord = 5;
    mtBall->touchKind = 12;
    EXPECT_EQ(taiCheckPeriodEnd(), 0);
    taiMode5PeriodOverAnswer = 1;
    mtRegularTimeOver = 0;
    EXPECT_EQ(taiCheckPeriodEnd(), 1);
    mtGameModeWord = 0;
}

TEST_F(Whistle, StoppageTimeFromTheRefereesTraits) {
    uint8_t* ref = reinterpret_cast<uint8_t*>(recGetOfficialRecord(0));
    struct Case {
        const char* what;
        uint8_t tie, r19, r20;
        uint16_t loss;
        int lo, hi;
    } cases[] = {
        {"no spread", 0, 0, 0, 600, 600, 600},
        {"nothing gathered stays nothing", 0, 0, 50, 0, 0, 0},
        {"a tie lifts nothing to 1", 1, 0, 0, 0, 1, 1},
        {"a spread of up to 99 per cent", 0, 0, 99, 600, 1, 1200},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            TieFlag = c.tie;
            ref[19] = c.r19;
            ref[20] = c.r20;
            LossTicks = c.loss;
            taiSetStoppageTime();
            EXPECT_GE(mtAddedTicks, c.lo) << c.what;
            EXPECT_LE(mtAddedTicks, c.hi) << c.what;
        }
    }
    ref[19] = ref[20] = 0;
}

// A whole headless match: the referee ends both halves, each after its time
// is up (situation 10 reached in open play, never before the clock ran out).
// A goal kick given as the first half ran out used to stand at its ready
// step for good: nobody was stepped there, so a player still walking to his
// place never arrived.
TEST(WhistleMatch, TheRefereeEndsBothHalves) {
    c9MatchStart(0, 1);
    MatchRun run;
    uint32_t endsSeen = 0;
    bool endedEarly = false;
    while (!run.fullTime && run.frames < 60000) {
        const uint32_t ended = run.periodsEnded;
        c9MatchFrame(run);
        if (run.periodsEnded != ended) {
            endsSeen++;
            endedEarly |= mtRemainingTicks != 0 || mtAddedTicks != 0;
        }
    }
    EXPECT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    EXPECT_EQ(endsSeen, 2u);
    EXPECT_FALSE(endedEarly);
    EXPECT_EQ(recPeriodInterim.periodEnds, 2u);
}

}  // namespace
