// The person geometry on a small pitch of placed persons: angles and
// distances, the nearest lists with their 255 padding, the every-other-frame
// refresh, each side's order by ball distance; and the pad-steered
// team-mates' calls for the ball over the eight pad records.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <array>
#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Geometry : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9FreshPitch();
        plPadControlReset();
        taiClearPadCommands();
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        mtFrameCounter = 0;
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        // Everybody on the pitch, far off along the touchline, 1000 apart.
        for (int i = 0; i < MT_PERSONS; i++) {
            motions[i].active = 1;
            mtPersons[i].motion = &motions[i];
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].squadSlot = uint8_t(i % 11);  // a record of his own
            place(i, -11000.0f + 1000.0f * float(i), 8000.0f);
        }
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
    }
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    static std::array<uint8_t, 11> list(const uint8_t* l) {
        std::array<uint8_t, 11> a{};
        std::memcpy(a.data(), l, 11);
        return a;
    }
};

TEST_F(Geometry, AnglesAndSquaredDistancesInWholeUnits) {
    place(3, 0.0f, 0.0f);
    struct Case {
        int q;
        float x, z;
        uint16_t angle;
        uint32_t dist2;
    };
    // 0 along +x, 16384 along -z; differences cut to whole units first.
    const Case cases[] = {
        {5, 300.9f, 0.0f, 0, 90000},
        {6, 0.0f, -400.7f, 16384, 160000},
        {7, -300.0f, 0.0f, 32768, 90000},
        {14, 0.0f, 250.0f, 49152, 62500},
        {15, 30000.0f, 30000.0f, uint16_t(mtAngleTo(0, 0, 30000, 30000)), 1800000000u},
    };
    for (const Case& c : cases) place(c.q, c.x, c.z);
    plRefreshPersonGeometry(3, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(mtPersons[3].angleTo[c.q], c.angle) << c.q;
        EXPECT_EQ(mtPersons[3].distTo[c.q], c.dist2) << c.q;
    }
    // The ball at (60, 80): 100 away, the square root rounded down.
    mtBall->pos[0] = 60.5f;
    mtBall->pos[2] = 80.9f;
    plRefreshPersonGeometry(3, 0);
    EXPECT_EQ(mtPersons[3].distSqToBall, 10000u);
    EXPECT_EQ(mtPersons[3].ballDist, 100u);
    // Side 0 defends x = -13465 and attacks x = +13465; side 1 the reverse.
    EXPECT_EQ(mtPersons[3].ownGoalDir, 32768);
    EXPECT_EQ(mtPersons[3].oppGoalDir, 0);
    EXPECT_EQ(mtPersons[3].oppGoalDist2, 13465u * 13465u);
    place(16, 1000.0f, 0.0f);
    plRefreshPersonGeometry(16, 1);
    EXPECT_EQ(mtPersons[16].ownGoalDir, 0);
    EXPECT_EQ(mtPersons[16].oppGoalDist2, 14465u * 14465u);
}

TEST_F(Geometry, NearestListsHoldThePersonsOnThePitchNearestFirst) {
    place(3, 0.0f, 0.0f);
    place(4, 500.0f, 0.0f);
    place(5, 200.0f, 0.0f);
    place(6, 0.0f, 200.0f);   // as near as 5: the lower index stays first
    place(7, 100.0f, 0.0f);
    motions[8].active = 0;    // off the pitch
    mtSquad[mtPersons[9].team * MT_SQUAD_SLOTS + mtPersons[9].squadSlot].unavailable = 1;
    place(8, 10.0f, 0.0f);
    place(13, 50.0f, 50.0f);
    plRefreshPersonGeometry(3, 1);
    const auto own = list(mtPersons[3].nearest[0]);
    EXPECT_EQ(own[0], 7);
    EXPECT_EQ(own[1], 5);
    EXPECT_EQ(own[2], 6) << "equal distances keep their order";
    EXPECT_EQ(own[3], 4);
    // The rest far along the touchline; 3 itself, 8 and 9 are left out.
    int n = 0;
    for (uint8_t q : own) {
        EXPECT_NE(q, 3);
        EXPECT_NE(q, 8);
        if (q != 255) n++;
    }
    EXPECT_EQ(n, 8) << "11 less himself, one off the pitch, and the unavailable one";
    EXPECT_EQ(own[8], 255);
    EXPECT_EQ(own[10], 255);
    const auto opp = list(mtPersons[3].nearest[1]);
    EXPECT_EQ(opp[0], 13);
    EXPECT_NE(opp[10], 255) << "all eleven opponents are on the pitch";
}

TEST_F(Geometry, TablesRefreshOnTheFrameParityOrForTheActivePair) {
    place(4, 0.0f, 0.0f);
    place(5, 300.0f, 0.0f);
    plRefreshPersonGeometry(4, 1);
    ASSERT_EQ(mtPersons[4].distTo[5], 90000u);
    place(5, 400.0f, 0.0f);
    mtBall->pos[0] = 30.0f;
    mtFrameCounter = 1;  // odd frame: person 4 waits
    plRefreshPersonGeometry(4, 0);
    EXPECT_EQ(mtPersons[4].distTo[5], 90000u);
    EXPECT_EQ(mtPersons[4].distSqToBall, 900u) << "the ball every frame";
    taiSideActivePair[0][1] = 4;  // one of his side's active pair: every frame
    plRefreshPersonGeometry(4, 0);
    EXPECT_EQ(mtPersons[4].distTo[5], 160000u);
    taiSideActivePair[0][1] = 255;
    place(5, 500.0f, 0.0f);
    mtFrameCounter = 2;
    plRefreshPersonGeometry(4, 0);
    EXPECT_EQ(mtPersons[4].distTo[5], 250000u);
}

TEST_F(Geometry, BallDistanceTiesKeepTheIndexOrder) {
    // Three of side 1 on the pitch, all 300 from the ball.
    for (int i = 12; i <= 22; i++) motions[i].active = 0;
    for (int i : {14, 17, 20}) motions[i].active = 1;
    place(14, 300.0f, 0.0f);
    place(17, 0.0f, 300.0f);
    place(20, -300.0f, 0.0f);
    for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    plSortSidesByBallDist();
    EXPECT_EQ(SideBallOrder[1][0], 14);
    EXPECT_EQ(SideBallOrder[1][1], 17);
    EXPECT_EQ(SideBallOrder[1][2], 20);
    EXPECT_EQ(SideBallOrder[1][3], 255);
}

TEST_F(Geometry, SidesOrderedByBallDistance) {
    place(2, 300.0f, 0.0f);
    place(3, 100.0f, 0.0f);
    place(4, 200.0f, 0.0f);
    motions[5].active = 0;
    place(13, 50.0f, 0.0f);
    for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    plSortSidesByBallDist();
    const auto a = list(SideBallOrder[0]);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[1], 4);
    EXPECT_EQ(a[2], 2);
    EXPECT_EQ(a[3], 11) << "then the far ones along the touchline, nearest first";
    EXPECT_EQ(a[9], 1);
    EXPECT_EQ(a[10], 255) << "one off the pitch";
    for (uint8_t q : a) EXPECT_NE(q, 5);
    EXPECT_EQ(SideBallOrder[1][0], 13);
}

// A full side of eleven: the order is by distance, and persons at equal
// distances stay in index order however many share one.
TEST_F(Geometry, FullSideOrderByBallDistanceWithTies) {
    struct Case {
        const char* what;
        std::array<float, 11> dist;  // persons 1..11, from the ball along x
        std::array<uint8_t, 11> order;
    };
    static const Case kCases[] = {
        {"all at one distance", {400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"farthest first by index", {1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"interleaved ties", {500, 300, 500, 300, 100, 500, 100, 300, 900, 100, 500},
         {5, 7, 10, 2, 4, 8, 1, 3, 6, 11, 9}},
        {"one near, the rest tied behind", {700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 50},
         {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : kCases) {
        for (int q = 1; q <= 11; q++) place(q, c.dist[q - 1], 0.0f);
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
        plSortSidesByBallDist();
        EXPECT_EQ(list(SideBallOrder[0]), c.order) << c.what;
        // Person 12 stands on the ball: his list of side 0 follows the same order.
        place(12, 0.0f, 0.0f);
        plRefreshPersonGeometry(12, 1);
        EXPECT_EQ(list(mtPersons[12].nearest[0]), c.order) << c.what << " (nearest list)";
        place(12, -11000.0f + 12000.0f, 8000.0f);
    }
}

// The calls for the ball of the persons the pad records steer.
class RequestMarkers : public Geometry {
protected:
    void steer(int record, uint8_t slot, uint8_t person) {
        PadControlRecords[record].padSlot = slot;
        PadControlRecords[record].person = person;
    }
};

TEST_F(RequestMarkers, LevelByHeldFrames) {
    struct Case {
        uint32_t frames;
        uint8_t level;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {400, 3}};
    steer(3, 2, 7);
    for (const Case& c : cases) {
        mtPersons[7].requestFrames = c.frames;
        mtPersons[8].requestLevel = 3;
        plUpdateRequestMarkers();
        EXPECT_EQ(mtPersons[7].requestLevel, c.level) << c.frames;
        EXPECT_EQ(plRequestLevelOfPad(2), c.level) << c.frames;
        EXPECT_EQ(mtPersons[8].requestLevel, 0) << "nobody steers 8";
    }
    EXPECT_EQ(plRequestLevelOfPad(5), 0) << "no record with that slot";
    steer(4, 8, 9);  // a computer-run record is not a pad
    mtPersons[9].requestFrames = 20;
    plUpdateRequestMarkers();
    EXPECT_EQ(plRequestLevelOfPad(8), 0);
}

TEST_F(RequestMarkers, APadWithoutAPersonReadsPersonOne) {
    steer(0, 4, 255);
    steer(6, 1, 30);  // an index past the persons: modulo 23, person 7
    mtPersons[1].requestLevel = 2;
    mtPersons[7].requestLevel = 1;
    EXPECT_EQ(plRequestLevelOfPad(4), 2);
    EXPECT_EQ(plRequestLevelOfPad(1), 1);
}

TEST_F(RequestMarkers, EarlierRecordsKeepTheirPersonsLevels) {
    steer(1, 0, 7);
    steer(5, 3, 15);
    mtPersons[7].requestFrames = 8;
    mtPersons[15].requestFrames = 2;
    plUpdateRequestMarkers();
    EXPECT_EQ(mtPersons[7].requestLevel, 2) << "not cleared by the later record's pass";
    EXPECT_EQ(mtPersons[15].requestLevel, 1);
}

TEST_F(RequestMarkers, NoActiveRecordClearsEverything) {
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].requestFrames = 9;
        mtPersons[i].requestTimer = 50;
        mtPersons[i].requestLevel = 2;
    }
    steer(2, 8, 7);  // computer-run only
    plUpdateRequestMarkers();
    for (int i = 0; i < MT_PERSONS; i++) {
        EXPECT_EQ(mtPersons[i].requestFrames, 0u) << i;
        EXPECT_EQ(mtPersons[i].requestTimer, 0) << i;
        EXPECT_EQ(mtPersons[i].requestLevel, 0) << i;
    }
}

TEST_F(RequestMarkers, SlotsNamingACallerWithoutALevelAreCleared) {
    steer(0, 0, 7);
    mtPersons[7].requestFrames = 3;  // 7 calls: level 1
    const uint8_t kept[3] = {4, 7, 9}, gone[3] = {5, 6, 1};
    std::memcpy(mtPersons[2].requestSlots, kept, 3);
    std::memcpy(mtPersons[2].requestSlots + 3, gone, 3);  // names 6, who does not call
    std::memcpy(mtPersons[14].requestSlots, gone, 3);     // persons 12..22 keep theirs
    plUpdateRequestMarkers();
    EXPECT_EQ(0, std::memcmp(mtPersons[2].requestSlots, kept, 3));
    for (int k = 3; k < 6; k++) EXPECT_EQ(mtPersons[2].requestSlots[k], 0) << k;
    EXPECT_EQ(0, std::memcmp(mtPersons[14].requestSlots, gone, 3));
}

TEST_F(RequestMarkers, ACallCountsWhileHeldAndAnUnansweredOneEnds) {
    steer(0, 0, 7);
    taiSideActivePair[0][0] = 3;
    PersonRecord& p = mtPersons[7];
    p.kickRequest = 0x200;
    for (int f = 0; f < 10; f++) EXPECT_EQ(plCountRequestFrames(7), 1);
    EXPECT_EQ(p.requestFrames, 10u);
    EXPECT_EQ(p.requestTimer, 150) << "160 on the first frame, lowered every frame";
    // The pad's modifier held: directions only, no call.
    MatchInputBlock[0].held = PAD_MODIFIER;
    EXPECT_EQ(plCountRequestFrames(7), 0);
    EXPECT_EQ(p.requestFrames, 10u);
    MatchInputBlock[0].held = 0;
    // Held on: after 160 frames in all the call ends.
    int f = 11;
    while (p.requestFrames && f < 400) {
        plCountRequestFrames(7);
        f++;
    }
    EXPECT_EQ(f, 160);
    EXPECT_EQ(p.requestTimer, 0);
    // Not eligible (he is the side's first active person): cleared.
    p.requestFrames = 4;
    taiSideActivePair[0][0] = 7;
    plCountRequestFrames(7);
    EXPECT_EQ(p.requestFrames, 0u);
    // ... unless another active record also names him.
    taiSideActivePair[0][0] = 3;
    BallHolder = 7;
    steer(4, 1, 7);
    p.requestFrames = 4;
    plCountRequestFrames(7);
    EXPECT_EQ(p.requestFrames, 4u) << "the holder is not eligible, but two records name him";
}

TEST_F(Geometry, RatingFromAbilityAndCondition) {
    struct Case {
        uint32_t ability;
        uint8_t rating;
    };
    // Condition 9 less 4 below 10, 3 below 20, 2 below 40, 1 below 60.
    const Case cases[] = {{0, 0}, {9, 5}, {19, 12}, {39, 30}, {59, 52}, {60, 60}, {99, 99}, {127, 99}};
    PersonRecord& p = mtPersons[6];
    // Every position flag set: he suits his place fully (level 9 before the
    // condition's loss).
    for (int w = 0; w < 10; ++w) mtPersonSquad(&p)->ability[w] = w == 7 ? 0u : 0xFFFFFFFFu;
    for (const Case& c : cases) {
        mtPersonSquad(&p)->ability[7] = c.ability;
        EXPECT_EQ(plUpdateCurrentRating(6), c.rating) << c.ability;
        EXPECT_EQ(p.currentRating, c.rating);
    }
}

TEST(GeometryF, FloatSquaredDistance) {
    EXPECT_FLOAT_EQ(mtDistSqF(1.5f, 2.0f, -1.5f, -2.0f), 25.0f);
}

}  // namespace
