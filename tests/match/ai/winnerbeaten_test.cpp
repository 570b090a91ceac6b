// The chaser choice's beaten test of the side's ball-winner: the holder has
// gone past him and enough team-mates stand behind the ball to let him go.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <iterator>

#include "match/ai/schedule.h"
#include "match/ai/services.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

constexpr int kWinner = 4;   // side 0's ball-winner, at the centre spot
constexpr int kHolder = 15;  // side 1's holder, 2000 past him toward side 0's goal

class WinnerBeatenTest : public ::testing::Test {
protected:
    MotionCtrl motion[23]{};
    uint8_t savedSteps[33]{};
    void SetUp() override {
        std::copy(std::begin(FrameStepTable), std::end(FrameStepTable), savedSteps);
        stage();
    }
    // The winner passed by the holder, nobody covering yet.
    void stage() {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballOwnerReset();
        mtFillFrameStepTable();
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
            mtPersons[i].actionState = ACT_0_STAND;
            mtPersons[i].pos[0] = 6000.0f;  // everybody else far upfield
            mtPersons[i].pos[2] = 0.0f;
        }
        PersonRecord& p = mtPersons[kWinner];
        p.pos[0] = 0.0f;
        p.pos[2] = 3000.0f;
        p.fieldZone = 3;
        p.angleTo[kHolder] = 32768;  // the holder lies toward the own goal
        p.refDir = 0;
        p.angleToBall = 32768;
        p.distSqToBall = 0;
        p.ownGoalDist2 = 900000000u;
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = -2000.0f;
        h.pos[2] = 0.0f;
        h.facing = 32768;  // runs on toward side 0's goal
        h.refDir = 32768;
        h.oppGoalDist2 = 100000000u;
        BallHolder = kHolder;
        mtBall->pos[0] = -2000.0f;
        mtBall->pos[2] = 0.0f;
        AiWarmupCount = 255;
        aiOpenSpace = 0;
        BallWinnerBeatenFlag = 0;
    }
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
        aiOpenSpace = 0;
        BallWinnerBeatenFlag = 0;
        std::copy(std::begin(savedSteps), std::end(savedSteps), FrameStepTable);
    }
    // n of side 0's outfield players behind the ball, goal-side of it.
    static void cover(int n) {
        for (int i = 5; i < 5 + n; i++) mtPersons[i].pos[0] = -2500.0f;
    }
    static bool beaten() {
        BallWinnerBeatenFlag = 0;
        aiBallWinnerBeaten(kWinner);
        return BallWinnerBeatenFlag != 0;
    }
};

TEST_F(WinnerBeatenTest, CoverNeededGrowsWithTheWinnersZoneClass) {
    struct Case {
        uint8_t zone;
        int cover;
        bool beaten;
    };
    const Case cases[] = {
        {0, 3, false},                 // a class-0 winner is never let go
        {1, 2, false}, {1, 3, true},
        {2, 1, false}, {2, 2, true},
        {3, 0, false}, {3, 1, true},
        {5, 0, false}, {5, 1, true},
        {4, 0, false}, {4, 1, true},   // class 4 also weighs the goal distances
        {6, 3, false},                 // outside the classes
    };
    for (const Case& c : cases) {
        stage();
        mtPersons[kWinner].fieldZone = c.zone;
        cover(c.cover);
        EXPECT_EQ(beaten(), c.beaten) << "zone " << int(c.zone) << " cover " << c.cover;
    }
    // Class 4: the winner must be farther from his own goal than the holder
    // is from the goal he attacks.
    stage();
    mtPersons[kWinner].fieldZone = 4;
    cover(3);
    mtPersons[kWinner].ownGoalDist2 = mtPersons[kHolder].oppGoalDist2;
    EXPECT_FALSE(beaten());
}

TEST_F(WinnerBeatenTest, HolderMustHaveRunPastHim) {
    struct Case {
        const char* what;
        uint8_t zone;
        uint16_t toHolder, heading;
        float holderZ;
        bool beaten;
    };
    const Case cases[] = {
        {"straight past", 3, 32768, 32768, 0.0f, true},
        {"holder within 14335 of the winner's line to him", 3, 32768 - 14335, 32768, 0.0f, true},
        {"at 14336 he runs across, not away", 3, 32768 - 14336, 32768, 0.0f, false},
        {"heading 12799 off the run", 3, 32768, 32768 + 12799, 0.0f, true},
        {"heading 12800 off the run", 3, 32768, 32768 + 12800, 0.0f, false},
        // Run angle 32768 is far from the long axis (16384 for z >= 0): a wide
        // winner gains nothing.
        {"wide winner, run off the axis", 5, 32768, 32768 + 12800, 0.0f, false},
    };
    for (const Case& c : cases) {
        stage();
        cover(3);
        mtPersons[kWinner].fieldZone = c.zone;
        mtPersons[kWinner].angleTo[kHolder] = c.toHolder;
        mtPersons[kHolder].refDir = c.heading;
        mtPersons[kHolder].pos[2] = c.holderZ;
        EXPECT_EQ(beaten(), c.beaten) << c.what;
    }
}

// A wide ball-winner (class 5) is also beaten by a holder cutting in toward
// the pitch's long axis: 16384 from z >= 0, 49152 from z < 0, within 4096.
TEST_F(WinnerBeatenTest, WideWinnerIsBeatenByAHolderCuttingInside) {
    struct Case {
        uint16_t run;
        float holderZ;
        uint8_t zone;
        bool beaten;
    };
    const Case cases[] = {
        {16384 + 4095, 2000.0f, 5, true},  {16384 + 4096, 2000.0f, 5, false},
        {49152 - 4095, -2000.0f, 5, true}, {16384, -2000.0f, 5, false},
        {16384, 0.0f, 5, true},            {16384, 2000.0f, 3, false},
    };
    for (const Case& c : cases) {
        stage();
        cover(3);
        PersonRecord& h = mtPersons[kHolder];
        h.facing = c.run;
        h.refDir = uint16_t(c.run + 32768);  // his heading points elsewhere
        h.pos[2] = c.holderZ;
        mtPersons[kWinner].angleTo[kHolder] = c.run;
        mtPersons[kWinner].fieldZone = c.zone;
        EXPECT_EQ(beaten(), c.beaten) << "run " << c.run << " z " << c.holderZ << " zone " << int(c.zone);
    }
}

// With open space the winner is beaten also when he has lost sight of a far
// ball: d is his ball angle against his heading, q his squared ball distance.
TEST_F(WinnerBeatenTest, OpenSpaceCountsAWinnerTurnedAwayFromAFarBall) {
    struct Case {
        uint8_t zone;
        uint32_t q;
        uint16_t d;
        bool beaten;
    };
    const Case cases[] = {
        {3, 5308417u, 18433, true},  {3, 5308416u, 18433, false}, {3, 5308417u, 18432, false},
        {5, 2359297u, 8193, true},   {5, 2359296u, 8193, false},  {5, 589825u, 16385, true},
        {5, 589824u, 16385, false},  {3, 2359297u, 16385, false},
    };
    for (const Case& c : cases) {
        stage();
        cover(3);
        aiOpenSpace = 1;
        PersonRecord& p = mtPersons[kWinner];
        p.fieldZone = c.zone;
        p.angleTo[kHolder] = 0;  // the holder did not run away from him
        p.refDir = 0;
        p.angleToBall = c.d;
        p.distSqToBall = c.q;
        EXPECT_EQ(beaten(), c.beaten) << "zone " << int(c.zone) << " q " << c.q << " d " << c.d;
        aiOpenSpace = 0;
        EXPECT_FALSE(beaten()) << "no open space: the view does not count";
    }
}

// A forward far from the ball who is already more than 256 past the holder
// goes on to the cover count even when not beaten.
TEST_F(WinnerBeatenTest, OpenSpaceLetsAForwardAheadOfTheHolderGoOn) {
    struct Case {
        uint8_t formPos;
        uint32_t q;
        float winnerX;
        bool beaten;
    };
    const Case cases[] = {
        {29, 1048577u, -2257.0f, true}, {28, 1048577u, -2257.0f, false},
        {29, 1048576u, -2257.0f, false}, {29, 1048577u, -2256.0f, false},
    };
    for (const Case& c : cases) {
        stage();
        aiOpenSpace = 1;
        // Side 1's players are the cover here: the test runs for side 1's winner.
        PersonRecord& p = mtPersons[kHolder];  // side 1, attacking -x
        p.fieldZone = 3;
        p.formationPos = c.formPos;
        p.distSqToBall = c.q;
        p.pos[0] = c.winnerX;
        p.pos[2] = 3000.0f;
        p.angleTo[kWinner] = 0;
        p.angleToBall = 0;
        p.refDir = 0;
        PersonRecord& h = mtPersons[kWinner];  // side 0 holder at -2000
        h.pos[0] = -2000.0f;
        h.facing = 32768;
        h.refDir = 32768;
        BallHolder = kWinner;
        mtPersons[16].pos[0] = -1000.0f;  // side 1 cover: behind the ball for side 1 means larger x
        BallWinnerBeatenFlag = 0;
        aiBallWinnerBeaten(kHolder);
        EXPECT_EQ(BallWinnerBeatenFlag != 0, c.beaten)
            << "form " << int(c.formPos) << " q " << c.q << " x " << c.winnerX;
    }
}

TEST_F(WinnerBeatenTest, NothingWithoutAHolderOrWhileTheWinnerIsStillGoalSide) {
    cover(3);
    BallHolder = 0;
    EXPECT_FALSE(beaten()) << "a loose ball";
    BallHolder = kHolder;
    // Ball wider than the winner, who is still goal-side of the holder (not
    // 256 past him): not passed yet.
    mtBall->pos[2] = 3500.0f;
    mtPersons[kWinner].pos[0] = -2500.0f;
    for (int i = 5; i < 8; i++) mtPersons[i].pos[2] = 3500.0f;  // the cover on the ball's line
    EXPECT_FALSE(beaten());
    // Forced by the other side's open play case, or by a holder in open space
    // running faster than the winner's tired top speed.
    mtPlayCase->sideFlag[1] = 1;
    EXPECT_TRUE(beaten());
    mtPlayCase->sideFlag[1] = 0;
    aiOpenSpace = 1;
    mtPersons[kWinner].tiredness = 10;
    mtPersons[kHolder].runSpeed = 6400 - 120 + 1;
    EXPECT_TRUE(beaten());
    mtPersons[kHolder].runSpeed = 6400 - 120;
    EXPECT_FALSE(beaten());
}

// Team-mates count as cover when within ball x / 8 + 2 g + 2048 of the ball
// across the pitch (the ball's own x, here -2000: -250) and at most 512 ahead of it.
TEST_F(WinnerBeatenTest, CoverIsCountedNearTheBallLineAndBehindIt) {
    struct Case {
        float x, z;
        bool counts;
    };
    // g = 2000 between winner and holder: the band is -250 + 4000 + 2048 = 5798.
    const Case cases[] = {
        {-2500.0f, 5798.0f, true}, {-2500.0f, 5798.5f, false}, {-2500.0f, -5798.0f, true},
        {-1488.0f, 0.0f, true},    {-1487.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        stage();
        mtPersons[kWinner].fieldZone = 3;  // one is enough
        mtPersons[5].pos[0] = c.x;
        mtPersons[5].pos[2] = c.z;
        EXPECT_EQ(beaten(), c.counts) << c.x << ", " << c.z;
    }
    // The band takes the ball's x as it is, not its advance: for side 1's
    // winner with the ball at x = +2000 it is 250 + 4000 + 2048 = 6298 wide.
    for (const float z : {6298.0f, 6299.0f}) {
        stage();
        for (int i = 13; i <= 22; i++) mtPersons[i].pos[0] = -6000.0f;  // side 1 upfield
        PersonRecord& w = mtPersons[kHolder];
        w.pos[0] = 0.0f;
        w.pos[2] = 7000.0f;
        w.fieldZone = 3;
        w.angleTo[kWinner] = 0;
        w.refDir = 0;
        PersonRecord& h = mtPersons[kWinner];
        h.pos[0] = 2000.0f;
        h.pos[2] = 0.0f;
        h.facing = h.refDir = 0;
        BallHolder = kWinner;
        mtBall->pos[0] = 2000.0f;
        mtPersons[16].pos[0] = 2500.0f;
        mtPersons[16].pos[2] = z;
        BallWinnerBeatenFlag = 0;
        aiBallWinnerBeaten(kHolder);
        EXPECT_EQ(BallWinnerBeatenFlag, z <= 6298.0f ? 1 : 0) << "side 1, cover at z " << z;
    }
    // The keeper is never cover.
    stage();
    mtPersons[1].pos[0] = -2500.0f;
    EXPECT_FALSE(beaten());
}

TEST_F(WinnerBeatenTest, RightAfterARestartOneMoreTeamMateIsWanted) {
    cover(1);
    AiWarmupCount = uint8_t(FrameStepTable[16] - 1);
    EXPECT_FALSE(beaten());
    cover(2);
    EXPECT_TRUE(beaten());
    cover(1);
    mtPersons[6].pos[0] = 6000.0f;
    AiWarmupCount = FrameStepTable[16];
    EXPECT_TRUE(beaten());
}

}  // namespace
