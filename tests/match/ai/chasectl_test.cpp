// The ball chase controller on the pass pitch: where the chase point lies for
// a rolling ball, the prediction walk held to the path at either frame rate,
// the mode machine's cooldown, the close-down's states and the states the
// intercept driver never touches.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/ai/chasectl.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/situation.h"
#include "support/passlanes.h"
#include "support/goallinemap.h"

namespace {

class ChaseCtl : public PassLanes {
protected:
    void SetUp() override {
        PassLanes::SetUp();
        mtFrameRateFactor = 256.0f;
        mtBall->touchKind = 0;
        BallHolder = 0;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 1;
        LevelSetting = 3;
        // Nobody in the second active pair: only the first pair makes a lead person.
        for (auto& pair : taiSidePairB) pair[0] = pair[1] = 255;
    }
    void TearDown() override {
        mtFrameRateFactor = 0.0f;
        PassLanes::TearDown();
    }
    static PersonRecord& chaser() { return mtPersons[kHolder]; }
    static int walk() { return std::min(taiFramesToSteps(224), ballPathLength()); }
};

TEST_F(ChaseCtl, RollingBallIsMetAtHandOrWhereItComesToRest) {
    ball(0.0f, 0.0f, 0, 3000);  // rolling toward +x
    ASSERT_GT(mtBall->predX[walk() - 1], mtBall->predX[0] + 100.0f) << "the ball rolls on";
    // At the ball: the first frame is below the height already.
    place(kHolder, 0.0f, 0.0f, 0);
    refresh();
    aiSteerToBallFall(kHolder, -128, 1);
    EXPECT_EQ(mtBall->meetX, mtBall->predX[0]);
    // Far behind: not there in time, and a rolling ball never bounces: the
    // walk runs to the end of the path, where the ball comes to rest.
    place(kHolder, -6000.0f, 0.0f, 0);
    refresh();
    chaser().heldWord = 0;
    aiSteerToBallFall(kHolder, -128, 1);
    EXPECT_EQ(mtBall->meetX, mtBall->predX[walk() - 1]);
    EXPECT_EQ(mtBall->meetZ, mtBall->predZ[walk() - 1]);
    EXPECT_EQ(chaser().heldWord & 0x200u, 0x200u) << "he runs to it";
    EXPECT_NE(chaser().heldWord & 0xF0u, 0u) << "with a direction";
    // Without run only the meet point is set.
    chaser().heldWord = 0;
    aiSteerToBallFall(kHolder, -128, 0);
    EXPECT_EQ(chaser().heldWord, 0u);
}

TEST_F(ChaseCtl, PredictionWalkEndsAtTheLastEntryOfThePathAtEitherRate) {
    for (const int rate : {60, 50}) {
        SetUp();
        mtRateByte = uint8_t(rate);
        mtFramesPerSecond = uint8_t(rate);
        mtFillFrameStepTable();
        // A ball that stays high all the way: each entry's x is its index.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = float(i);
            mtBall->predY[i] = -1000.0f;
            mtBall->predZ[i] = 0.0f;
            mtBall->predVertSpeed[i] = 0;
        }
        const int last = walk() - 1;
        ASSERT_LT(last, BALL_PREDICT_STEPS);
        for (const float x : {0.0f, -9000.0f}) {  // near (no second walk) and far (walks on)
            place(kHolder, x, 0.0f, 0);
            refresh();
            aiSteerToBallFall(kHolder, -128, 0);
            EXPECT_EQ(mtBall->meetX, float(last)) << rate << " fps, from " << x;
        }
    }
}

TEST_F(ChaseCtl, ModeChangesOnlyWithoutCooldownAndAlwaysSetIt) {
    struct Case {
        const char* name;
        uint8_t mode, cooldown;
        float ballY;        // predY[0]
        uint8_t wantMode, wantCooldown;
    };
    const uint8_t c4 = FrameStepTable[4];
    const Case cases[] = {
        {"closing down, cooldown running, high ball: kept", 1, 2, -200.0f, 1, 2},
        {"closing down, free, high ball: intercept", 1, 0, -200.0f, 2, c4},
        {"not started, high ball: intercept at once", 0, 0, -200.0f, 2, c4},
        {"intercepting, cooldown running, low ball: kept", 2, 1, -28.0f, 2, 1},
        {"intercepting, free, low ball: close down", 2, 0, -28.0f, 1, c4},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, -3000.0f, 0.0f, 0);
        ball(0.0f, 0.0f);
        refresh();
        mtBall->touchKind = 3;
        mtBall->predY[0] = c.ballY;
        chaser().aiCountdown[0] = c.cooldown;
        chaser().aiCountdown[1] = c.mode;
        chaser().aiCountdown[2] = 0;
        aiChaseStep(kHolder);
        EXPECT_EQ(chaser().aiCountdown[1], c.wantMode) << c.name;
        EXPECT_EQ(chaser().aiCountdown[0], c.wantCooldown) << c.name;
    }
    // Outside open play nothing is decided.
    SetUp();
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    aiChaseStep(kHolder);
    EXPECT_EQ(chaser().aiCountdown[1], 0);
}

// A throw-in is left to the thrower's side: its chasers stand off while the
// other side lacks the ball. A touch begun that never took the ball leaves
// both sides' bytes 0; nobody has that ball, and it is chased.
TEST_F(ChaseCtl, ThrownBallIsLeftToTheThrowersSideUntilNobodyHasIt) {
    struct Case {
        const char* name;
        uint16_t kind;
        uint8_t own, other;  // the sides' "without the ball" bytes
        bool chases;
    };
    const Case cases[] = {
        {"his side threw it", 6, 0, 1, false},
        {"the other side threw it", 6, 1, 0, true},
        {"a touch that missed it: both bytes 0", 6, 0, 0, true},
        {"not a throw, his side's ball", 3, 0, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, -3000.0f, 0.0f, 0);
        ball(0.0f, 0.0f);
        refresh();
        mtBall->touchKind = c.kind;
        SideOutOfPossession[chaser().team & 1] = c.own;
        SideOutOfPossession[(chaser().team & 1) ^ 1] = c.other;
        chaser().aiCountdown[1] = 0;  // the chase not started
        aiChaseStep(kHolder);
        EXPECT_EQ(chaser().aiCountdown[1] != 0, c.chases) << c.name;
    }
}

TEST_F(ChaseCtl, CloseDownPicksTheStateByLeadAndOpponentDistance) {
    struct Case {
        const char* name;
        bool lead;
        float oppX;  // the opposing active person's x (z 0)
        uint8_t state;
    };
    const Case cases[] = {
        {"not one of the side's active persons", false, 5000.0f, 23},
        {"lead, opponent 200 away", true, -2800.0f, 15},
        {"lead, opponent 287 away", true, -2713.0f, 15},
        {"lead, opponent 289 away", true, -2711.0f, 22},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, -3000.0f, 0.0f, 0);
        place(14, c.oppX, 0.0f, 0);
        ball(0.0f, 0.0f);
        refresh();
        chaser().vel[0] = 10.0f;
        taiSideActivePair[0][0] = c.lead ? uint8_t(kHolder) : 255;
        taiSideActivePair[1][0] = 14;
        chaser().actionState = ACT_0_STAND;
        chaser().actionStep = 5;
        aiChaseCloseDown(kHolder);
        EXPECT_EQ(chaser().actionState, c.state) << c.name;
        EXPECT_EQ(chaser().actionStep, 0) << c.name;
        EXPECT_EQ(chaser().heldWord & 0x40000u, 0x40000u) << c.name;
        EXPECT_EQ(int32_t(chaser().kickWord), -3000 + 320) << c.name << ": where he is in 32 frames";
        if (c.state == 15) {
            EXPECT_EQ(chaser().kickMode, 8) << c.name;
        }
    }
    // While his own team holds the ball he is left alone.
    SetUp();
    BallHolder = 7;
    SideOutOfPossession[0] = 0;
    chaser().actionState = ACT_0_STAND;
    aiChaseCloseDown(kHolder);
    EXPECT_EQ(chaser().actionState, ACT_0_STAND);
}

TEST_F(ChaseCtl, InterceptLeavesKickAndShieldStatesAloneAndWaitsAtLevelZero) {
    for (const uint8_t st : {uint8_t(4), uint8_t(5), uint8_t(6), uint8_t(8), uint8_t(9), uint8_t(10), uint8_t(1)}) {
        SetUp();
        place(kHolder, -3000.0f, 0.0f, 0);
        refresh();
        chaser().actionState = st;
        chaser().heldWord = 0x1234;
        chaser().commandWord = 0x55;
        chaser().aiCountdown[2] = 0;
        aiChaseIntercept(kHolder);
        if (st == 1) {
            EXPECT_NE(chaser().aiCountdown[2], 0) << "a free state starts the driver";
        } else {
            EXPECT_EQ(chaser().aiCountdown[2], 0) << int(st);
            EXPECT_EQ(chaser().heldWord, 0x1234u) << int(st);
            EXPECT_EQ(chaser().commandWord, 0x55u) << int(st);
        }
    }
    // A selected player at level 0 waits while his team lacks the ball.
    for (const uint8_t possession : {uint8_t(1), uint8_t(0)}) {
        SetUp();
        place(kHolder, -3000.0f, 0.0f, 0);
        refresh();
        chaser().controlByte = 1;
        LevelSetting = 0;
        SideOutOfPossession[0] = possession;
        chaser().aiCountdown[2] = 0;
        aiChaseIntercept(kHolder);
        EXPECT_EQ(chaser().aiCountdown[2] != 0, possession == 0) << "possession flag " << int(possession);
    }
}

// The loose-ball test runs for the persons whose index is a multiple of
// FrameStepTable[10] (10 and 20 at 60 frames a second), on the frames that are
// multiples of it too, and answers "keep chasing" on the others. Run on
// every frame, it sent such a close-down to the receive run each frame, the
// receive run's re-plan handed him straight back, and he stood still for the
// rest of the match. A still ball 12000 away is too far for any of them.
TEST_F(ChaseCtl, LooseBallTestRunsOnlyOnItsFramesForItsPersons) {
    const uint32_t every = FrameStepTable[10];
    ASSERT_GT(every, 1u);
    struct Case {
        int person;
        int opp;  // the opposing side's first active person
    };
    const Case cases[] = {{10, 14}, {20, 3}, {6, 14}, {7, 14}, {13, 3}, {21, 3}};
    for (const Case& c : cases) {
        for (const bool held : {false, true}) {
            SetUp();
            place(c.person, -6000.0f, 0.0f, 0);
            place(c.opp, 9000.0f, 3000.0f, 0);
            ball(6000.0f, 0.0f);
            refresh();
            taiSideActivePair[mtPersons[c.person].side & 1][0] = uint8_t(c.person);
            taiSideActivePair[mtPersons[c.opp].side & 1][0] = uint8_t(c.opp);
            BallHolder = held ? uint8_t(c.opp) : 0;
            std::vector<uint32_t> stops;  // the frames answering 0, counted from a period's start
            for (uint32_t f = 0; f < 2 * every; f++) {
                mtFrameCounter = 1000 * every + f;
                if (!aiKeepChasing(c.person)) stops.push_back(f);
            }
            const bool tested = !held && uint32_t(c.person) % every == 0;
            const std::vector<uint32_t> want = tested ? std::vector<uint32_t>{0, every} : std::vector<uint32_t>{};
            EXPECT_EQ(stops, want) << "person " << c.person << (held ? " with a holder" : "");
        }
    }
    // Near the ball on a frame of the test he keeps chasing: it still compares.
    SetUp();
    place(10, 5800.0f, 0.0f, 0);
    place(14, 9000.0f, 3000.0f, 0);
    ball(6000.0f, 0.0f);
    refresh();
    taiSideActivePair[mtPersons[14].side & 1][0] = 14;
    mtFrameCounter = 1000 * every;
    EXPECT_EQ(aiKeepChasing(10), 1);
}

// The close-down hands a far loose ball's chaser to the receive run on the
// test's frames only; between them he stays closing down (and runs there).
TEST_F(ChaseCtl, CloseDownHandsAFarLooseBallToTheReceiveRunOnTheTestsFrames) {
    const uint32_t every = FrameStepTable[10];
    for (const int person : {10, 7}) {
        int handed = 0;
        for (uint32_t f = 0; f < every; f++) {
            SetUp();
            place(person, -6000.0f, 0.0f, 0);
            place(14, 9000.0f, 3000.0f, 0);
            ball(6000.0f, 0.0f);
            refresh();
            taiSideActivePair[mtPersons[person].side & 1][0] = uint8_t(person);
            taiSideActivePair[mtPersons[14].side & 1][0] = 14;
            BallTouchTimer = float(FrameStepTable[32]) + 100.0f;
            mtFrameCounter = 1000 * every + f;
            PersonRecord& p = mtPersons[person];
            p.actionState = ACT_22_CLOSE_DOWN;
            p.actionStep = 1;
            p.receiveStep = 255;
            aiChaseCloseDown(person);
            const bool hands = f == 0 && uint32_t(person) % every == 0;
            EXPECT_EQ(p.actionState, hands ? 27 : 22) << "person " << person << " frame " << f;
            if (p.actionState == ACT_27_RECEIVE_RUN) {
                handed++;
                EXPECT_EQ(p.actionStep, 0);
                EXPECT_EQ(p.receiveStep, 2u);
            }
        }
        EXPECT_EQ(handed, uint32_t(person) % every == 0 ? 1 : 0) << "person " << person;
    }
}

// The deep decision's "go up" (the jump button, 0x4000) is pressed only for
// a ball he can meet up there: always at the low levels, else a ball no
// longer climbing fast (vertical speed -1000 or more) that is within his jump
// 20 frames on, or one an opposing header man waits for at its landing
// point. Any other high ball is followed to where it comes down. The ball
// hangs 400 up (above his reach, under his jump) with its meeting close by.
TEST_F(ChaseCtl, DeepDecisionGoesUpOnlyForABallHeCanMeetUpThere) {
    struct Case {
        const char* name;
        uint8_t control, level;
        float vertSpeed;
        float at20;  // the ball's height 20 frames on
        bool header;  // an opposing header man at the landing point
        bool up;
    };
    const Case cases[] = {
        {"level 2, climbing fast", 1, 2, -5000.0f, -400.0f, false, true},
        {"level 3, climbing fast", 1, 3, -5000.0f, -400.0f, false, false},
        {"a computer player, climbing fast", 0, 2, -5000.0f, -400.0f, false, false},
        {"level 3, climbing at 1000", 1, 3, -1000.0f, -400.0f, false, true},
        {"level 3, climbing at 1001", 1, 3, -1001.0f, -400.0f, false, false},
        {"level 3, falling, over his jump 20 frames on", 1, 3, 500.0f, -700.0f, false, false},
        {"level 3, climbing fast to a header man", 1, 3, -5000.0f, -400.0f, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, 3000.0f, 0.0f, 0);
        place(17, 5300.0f, 0.0f, 0);
        ball(5000.0f, 0.0f);
        refresh();
        taiSideActivePair[1][0] = 17;
        mtPersons[17].formationPos = c.header ? 33 : 20;
        BallLandingPoint[0] = c.header ? 5600 : BALL_POINT_NONE;
        BallLandingPoint[1] = 0;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predY[i] = -400.0f;
        mtBall->predY[FrameStepTable[20]] = c.at20;
        mtBall->vertSpeed = c.vertSpeed;
        mtBall->meetX = 3200.0f;  // his meeting, nearer him than the opponent
        mtBall->meetZ = 0.0f;
        LevelSetting = c.level;
        chaser().controlByte = c.control;
        chaser().actionState = ACT_27_RECEIVE_RUN;
        chaser().aiCountdown[0] = 0;
        chaser().aiCountdown[2] = 7;
        chaser().commandWord = 0;
        chaser().heldWord = 0;
        aiChaseIntercept(kHolder);
        EXPECT_EQ((chaser().commandWord & 0x4000u) != 0, c.up) << c.name;
        EXPECT_EQ(chaser().aiCountdown[2], c.up ? 6 : 7) << c.name;
        if (!c.up) {
            EXPECT_EQ(chaser().heldWord & 0x200u, 0x200u) << c.name << ": he runs to its fall";
        }
    }
    taiSideActivePair[1][0] = 255;
    BallLandingPoint[0] = BALL_POINT_NONE;
}

// The close-down's run direction comes from the chaser's own crowding of
// this frame, whatever the buffer held before: a team-mate's map built by the
// attacked goal line (the octants ahead closed), or his own map of the frame
// before from when he stood there. Nobody crowds him at -3000, so the run
// stays straight ahead.
TEST_F(ChaseCtl, CloseDownRunsByHisOwnCrowding) {
    struct Case {
        const char* what;
        int builtFor;     // whose map the buffer holds
        int framesSince;  // frames since it was built
    };
    const Case cases[] = {{"a team-mate's map of this frame", 10, 0}, {"his own map of the frame before", kHolder, 1}};
    const auto stage = [this] {
        SetUp();
        place(kHolder, -3000.0f, 0.0f, 0);
        place(14, 5000.0f, 0.0f, 0);
        ball(0.0f, 0.0f);
        refresh();
        taiSideActivePair[0][0] = 255;
        taiSideActivePair[1][0] = 14;
        chaser().actionState = ACT_0_STAND;
        plSetEscapeLists(255);
    };
    stage();
    plBuildThreatMap(kHolder);
    const uint16_t own = plChooseEscapeDir(kHolder);
    ASSERT_EQ(own, 0) << "nothing ahead of him";
    for (const Case& c : cases) {
        stage();
        buildThreatMapAtGoalLine(c.builtFor);
        ASSERT_EQ(ThreatMap[0], 99) << c.what << ": the goal line closes the octant ahead";
        ASSERT_NE(plChooseEscapeDir(kHolder), own) << c.what << ": that map sends him elsewhere";
        const uint32_t frame = mtFrameCounter;
        mtFrameCounter = frame + uint32_t(c.framesSince);
        aiChaseCloseDown(kHolder);
        EXPECT_EQ(chaser().actionState, ACT_23_COVER) << c.what;
        EXPECT_EQ(chaser().heldWord & 0xF0u, taiAngleToPadDir(own)) << c.what;
        EXPECT_EQ(ThreatMapKey.person, kHolder) << c.what;
        EXPECT_EQ(ThreatMap[0], 0) << c.what;
        mtFrameCounter = frame;
    }
}

}  // namespace
