// Distances and directions to the opponents near a person.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/ballcontact.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Opponents : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9FreshPitch();
        mtGameModeWord = 0;
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;  // every player may take part
        for (int i = 0; i < MT_PERSONS; ++i) {
            motions[i].active = 1;
            motions[i].motionId = MOTION_STAND;
            mtPersons[i].motion = &motions[i];
            mtPersons[i].actionState = ACT_1_RUN;
            // Everybody far away in a row along the far touch line.
            mtPersons[i].pos[0] = float(i) * 600.0f - 6000.0f;
            mtPersons[i].pos[2] = 8000.0f;
        }
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 255;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
    }
    void TearDown() override {
        for (auto& p : mtPersons) p.motion = nullptr;
        mtGameModeWord = 0;
    }
    static void place(int person, float x, float z) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
    static void refresh() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    }
};

TEST_F(Opponents, ActiveOpponentAndTheOneOnTheGround) {
    place(3, 0, 0);
    place(15, 300, 0);
    place(16, 0, 400);
    refresh();
    taiSideActivePair[1][0] = 15;
    taiSideActivePair[1][1] = 16;
    EXPECT_EQ(plDistToOppActive(3), 90000u);
    EXPECT_EQ(plDistToOppActiveFirst(3), 90000u);
    mtPersons[15].actionState = ACT_16_KNOCKED_DOWN;  // on the ground: the second stands in
    EXPECT_EQ(plOppActivePerson(3), 16);
    EXPECT_EQ(plDistToOppActive(3), 160000u);
    EXPECT_EQ(plDistToOppActiveFirst(3), 90000u) << "the first without the substitution";
}

TEST_F(Opponents, NoActiveOpponentInGameModeFive) {
    place(3, 0, 0);
    place(1, 0, 100);  // person 1 stands in for a missing opponent outside mode 5
    refresh();
    ASSERT_EQ(taiSideActivePair[1][0], 255);
    EXPECT_EQ(plDistToOppActive(3), mtPersons[3].distTo[1]);
    mtGameModeWord = 5;
    EXPECT_EQ(plDistToOppActive(3), PL_NO_OPPONENT_DIST2);
    EXPECT_EQ(plDistToOppActiveFirst(3), PL_NO_OPPONENT_DIST2);
    EXPECT_EQ(plOppActiveBallGap(3, 4), PL_NO_OPPONENT_DIST2);
}

TEST_F(Opponents, BallGapAlongThePath) {
    place(3, 0, 0);
    place(15, 1000, 0);
    mtPersons[15].vel[0] = 10.0f;
    refresh();
    taiSideActivePair[1][0] = 15;
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = 2000.0f;
        mtBall->predZ[i] = float(i);
    }
    // Step 20: the opponent at x = 1200, the ball at (2000, 20).
    EXPECT_EQ(plOppActiveBallGap(3, 20), 800u * 800u + 20u * 20u);
    // A step past the path reads its last point: the person moves on, the ball does not.
    const int last = ballPathLength() - 1;
    const double gx = 2000.0 - (1000.0 + 10.0 * 400), gz = double(last);
    EXPECT_EQ(plOppActiveBallGap(3, 400), uint32_t(gx * gx + gz * gz));
    // Receiving the ball (state 14): the look-ahead is entry 2 of the step table.
    mtPersons[15].actionState = ACT_14_RECEIVE;
    const int s2 = FrameStepTable[2];
    const double hx = 2000.0 - (1000.0 + 10.0 * s2), hz = double(s2);
    EXPECT_EQ(plOppActiveBallGap(3, 100), uint32_t(hx * hx + hz * hz));
}

TEST_F(Opponents, NearestOpponentsAndTheKeeper) {
    place(3, 0, 0);
    place(17, 100, 0);
    place(18, 0, 200);
    place(12, 3000, 0);
    refresh();
    EXPECT_EQ(plNearestOppDist(3), 10000u);
    EXPECT_EQ(SideNearestPair[1][0], 17);
    EXPECT_EQ(SideNearestPair[1][1], 18);
    EXPECT_EQ(plDistToOppKeeper(3), 9000000u);
    EXPECT_EQ(plDistToOppKeeper(17), mtPersons[17].distTo[1]);
    // Sorted by distance to a point: person 18 is nearest to (0, 500).
    EXPECT_EQ(plOppNearestDistSqTo(3, 0.0f, 500.0f), 90000u);
    EXPECT_EQ(SideNearestPair[1][0], 18);
}

TEST_F(Opponents, NearestPairToAPointLooksAhead) {
    place(3, 0, 0);
    place(17, 1100, 0);   // far enough from the person
    place(18, 2000, 0);   // running toward the point
    place(19, 1000, 0);   // on the point but within 1024 of the person: left out
    const int s4 = FrameStepTable[4];
    ASSERT_GT(s4, 1);
    mtPersons[18].vel[0] = -1000.0f / float(s4);  // at the point S[4] steps ahead
    refresh();
    const float px = 1000.0f, pz = 0.0f;
    // Person 18 is nearer the point S[4] steps ahead; the distance is from
    // where he stands now.
    EXPECT_EQ(plNearestOppPairTo(3, px, pz), 1000u * 1000u);
    EXPECT_EQ(SideNearestPair[1][0], 18);
    EXPECT_EQ(SideNearestPair[1][1], 17);
    mtPersons[18].actionState = ACT_53_WALL;
    plNearestOppPairTo(3, px, pz);
    EXPECT_EQ(SideNearestPair[1][0], 17) << "action state 53 is left out";
    mtPersons[18].actionState = ACT_1_RUN;
    motions[18].active = 0;
    plNearestOppPairTo(3, px, pz);
    EXPECT_EQ(SideNearestPair[1][0], 17) << "a person not ready to act is left out";
    // Equal distances go to the later person.
    motions[18].active = 1;
    mtPersons[18].vel[0] = 0.0f;
    place(18, 1100, 0);
    refresh();
    plNearestOppPairTo(3, px, pz);
    EXPECT_EQ(SideNearestPair[1][0], 18);
}

TEST_F(Opponents, NearestOpponentDirection) {
    place(3, 0, 0);
    place(17, 300, 0);
    mtBall->pos[0] = 300.0f;
    mtBall->pos[2] = -300.0f;
    refresh();
    EXPECT_EQ(plNearestOppDir(3, 1234, 90000), 1234u) << "at the range: not within";
    EXPECT_EQ(plNearestOppDir(3, 1234, 90001), mtPersons[17].angleToBall);
    EXPECT_EQ(mtPersons[17].angleToBall, 16384u);
    BallHolder = 3;
    EXPECT_EQ(plNearestOppDir(3, 1234, 90001), 32768u) << "the holder gets the line from the opponent";
}

TEST_F(Opponents, AvoidTheActiveOpponent) {
    place(3, 0, 0);
    mtBall->pos[0] = 1000.0f;  // ballDir 0
    mtPersons[3].facing = 0;
    mtPersons[3].tiredness = 0;
    taiSideActivePair[1][0] = 15;
    struct Case {
        const char* name;
        float ox, oz, ovz;
        uint16_t ofacing;
        int32_t ospeed;
        uint32_t range;
        uint32_t want;
    };
    // The opponent 300 ahead moving toward -z (+z velocity means south): he
    // will be on the positive or the negative side of the ball line.
    const Case cases[] = {
        {"out of range", 300, 0, 0, 32768, 5000, 90000, 1000},
        {"slow opponent: the given way", 300, 0, 0, 32768, 4352, 90001, 1000},
        {"fast, heading across north", 300, 0, -50, 32768, 4353, 90001, 1000 + 24576},
        {"fast, heading across south", 300, 0, 50, 32768, 4353, 90001, (1000 - 24576) & 0xFFFF},
        {"facings too alike", 300, 0, -50, 24575, 5000, 90001, 1000},
        {"facings 96/256 apart", 300, 0, -50, 24576, 5000, 90001, 1000 + 24576},
        {"farther than 512", 600, 0, -50, 32768, 5000, 400000, 1000},
    };
    for (const Case& c : cases) {
        place(15, c.ox, c.oz);
        mtPersons[15].vel[0] = 0.0f;
        mtPersons[15].vel[1] = c.ovz;
        mtPersons[15].facing = c.ofacing;
        mtPersons[15].runSpeed = c.ospeed;
        refresh();
        EXPECT_EQ(plAvoidOppActiveDir(3, 1000, c.range), c.want) << c.name;
    }
    // Tiredness lowers the fast-run threshold of the person.
    place(15, 300, 0);
    mtPersons[15].runSpeed = 4000;
    mtPersons[3].tiredness = 30;  // 4352 - 360 = 3992
    refresh();
    EXPECT_EQ(plAvoidOppActiveDir(3, 1000, 90001), 1000u + 24576u);
    BallHolder = 3;
    EXPECT_EQ(plAvoidOppActiveDir(3, 1000, 90001), mtPersons[15].angleTo[3]);
    motions[15].active = 0;
    EXPECT_EQ(plAvoidOppActiveDir(3, 1000, 90001), 1000u) << "an opponent out of play";
}

}  // namespace
