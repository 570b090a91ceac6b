// Falls without a striker: the hard ball in the upper body, the run into a
// post, the trip over a tackle from in front and the keeper states' falls.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "support/fallpersons.h"
#include "match/actions/fall/specialfalls.h"

namespace {

class SpecialFalls : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;  // speed units per pitch unit at 60 frames a second
    }
    void TearDown() override {
        mtFrameRateFactor = 256.0f;  // back to 60 frames a second
        FallsTest::TearDown();
    }
};

TEST_F(SpecialFalls, HardBallInTheUpperBody) {
    // Body size 0: the band runs from y = -322 (400/183 of 148 up) to just below -206.
    struct Case {
        const char* name;
        int32_t speed;
        float y;
        uint32_t coarseOff;
        bool falls;
    };
    const Case cases[] = {
        {"28672 in the band, side on", 28672, -250, 64, true},
        {"28671", 28671, -250, 64, false},
        {"at the top of the band", 28672, -322, 64, true},
        {"above the band", 28672, -323, 64, false},
        {"at the chest limit", 28672, -206, 64, false},
        {"just inside it", 28672, -207, 64, true},
        {"39 off his run", 28672, -250, 39, false},
        {"40 off", 28672, -250, 40, true},
        {"111 off", 28672, -250, 111, true},
        {"112 off", 28672, -250, 112, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, 0, 0, 3000);
        mtBall->speed = c.speed;
        mtBall->pos[1] = c.y;
        mtBall->dir = uint16_t(c.coarseOff * 256u + 64u);
        EXPECT_EQ(actHitByBall(3), c.falls) << c.name;
        EXPECT_EQ(p.actionState == ACT_16_KNOCKED_DOWN, c.falls) << c.name;
        if (c.falls) {
            EXPECT_EQ(ctrl[3].motionId, 925u);
            EXPECT_EQ(p.actionStep, 65);
            EXPECT_EQ(p.motionSpeed, 3000);
        }
    }
}

TEST_F(SpecialFalls, ARunIntoThePost) {
    // Straight at the post (13441, 951) from 300 units: the bump needs the speed
    // that reaches the post by the contact frame.
    motion(459, 48, 24, 6, 2000);
    for (int32_t speed : {3000, 20000}) {
        SetUp();
        motion(459, 48, 24, 6, 2000);
        PersonRecord& p = place(3, 13141, 951, 0, 0, speed);
        const uint32_t r = actPostReaction(3);
        EXPECT_EQ(r, speed > 3000 ? 1u : 0u) << speed;
        if (r) {
            EXPECT_EQ(ctrl[3].motionId, 459u);
            EXPECT_EQ(p.actionState, ACT_16_KNOCKED_DOWN);
            EXPECT_EQ(p.actionStep, 64);
            EXPECT_LE(p.motionSpeed, speed);
            EXPECT_GT(p.motionSpeed, 3000);
        } else {
            EXPECT_EQ(p.actionState, ACT_1_RUN);
        }
    }
    // The post check: the ball holder and a runner facing away from his run never bump.
    SetUp();
    motion(459, 48, 24, 6, 2000);
    place(3, 13300, 951, 0, 0, 20000);
    BallHolder = 3;
    EXPECT_EQ(actPostCollision(3), 0u);
    BallHolder = 0;
    mtPersons[3].facing = 41 * 256;
    EXPECT_EQ(actPostCollision(3), 0u);
    mtPersons[3].facing = 0;
    EXPECT_EQ(actPostCollision(3), 1u);
}

TEST_F(SpecialFalls, TripOverATackleFromInFront) {
    struct Case {
        float dist;
        int32_t bSpeed;
        bool trips;
    };
    const Case cases[] = {{351, 0, true}, {352, 0, false}, {511, 4096, true}, {512, 4096, false}};
    for (const Case& c : cases) {
        SetUp();
        place(14, c.dist, 0, 32768, 32768, 3000);
        PersonRecord& b = place(3, 0, 0, 0, 0, c.bSpeed);
        EXPECT_EQ(actTackleTrip(14, 3), c.trips) << c.dist;
        EXPECT_EQ(b.actionState == ACT_16_KNOCKED_DOWN, c.trips) << c.dist;
        if (c.trips) { EXPECT_TRUE(ctrl[3].motionId == 559 || ctrl[3].motionId == 560); }
    }
    // More than 24 coarse units off his body angle: no trip.
    SetUp();
    place(14, float(mtCosMul(25 * 256, 200)), float(mtNegSinMul(25 * 256, 200)), 32768, 32768, 3000);
    place(3, 0, 0, 0, 0, 0);
    EXPECT_FALSE(actTackleTrip(14, 3));
    // Running the same way within 25 units: 559 on a won 50 % draw, else 560.
    for (uint32_t seed = 1; seed < 12; ++seed) {
        SetUp();
        place(14, 200, 0, 32768, 25 * 256, 3000);
        PersonRecord& b = place(3, 0, 0, 0, 0, 0);
        mtSetRandomSeed(seed);
        const bool won = mtChance(50);
        mtSetRandomSeed(seed);
        actTackleTrip(14, 3);
        EXPECT_EQ(ctrl[3].motionId, won ? 559u : 560u) << seed;
        EXPECT_EQ(b.actionStep, won ? 50 : 32) << seed;
        // 26 units apart: always 560, the draw still made.
        SetUp();
        place(14, 200, 0, 32768, 26 * 256, 3000);
        place(3, 0, 0, 0, 0, 0);
        mtSetRandomSeed(seed);
        actTackleTrip(14, 3);
        EXPECT_EQ(ctrl[3].motionId, 560u) << seed;
        EXPECT_EQ(drawsSince(seed), 1);
    }
}

TEST_F(SpecialFalls, KeeperFallKinds) {
    struct Case {
        uint32_t kind;
        int from;
        uint8_t oldMirror, arg;
        uint32_t want;
        int step;
        uint8_t mirror;
    };
    const Case cases[] = {
        {0, 800, 0, 1, 382, 98, 1}, {1, 118, 0, 0, 382, 98, 1},  // toggled from 118
        {2, 800, 0, 1, 917, 17, 1}, {3, 800, 0, 0, 383, 99, 1},  // the movement's side
        {3, 143, 0, 0, 383, 99, 1}, {4, 800, 1, 0, 916, 18, 1},
        {5, 800, 0, 0, 595, 33, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(c.want, 60, 10, 0, 2500);
        PersonRecord& p = place(1, 0, 0, 0, 1000, 2000);
        play(1, c.from, 0.0f, c.oldMirror);
        EXPECT_EQ(actKeeperFallKind(1, c.arg, c.kind), 1u);
        EXPECT_EQ(ctrl[1].motionId, c.want) << c.kind << " from " << c.from;
        EXPECT_EQ(p.actionStep, c.step) << c.kind;
        EXPECT_EQ(ctrl[1].mirror, c.mirror) << c.kind << " from " << c.from;
        EXPECT_EQ(p.runSpeed, 2500) << "raised to the motion's speed word";
    }
    SetUp();
    PersonRecord& p = place(1, 0, 0, 0, 0, 2000);
    EXPECT_EQ(actKeeperFallKind(1, 0, 6), 1u);
    EXPECT_EQ(p.actionState, ACT_1_RUN) << "other kinds: nothing";
    // Kind 3 from 138 turns the facing a little, from others a quarter.
    SetUp();
    PersonRecord& k = place(1, 0, 0, 0, 1000, 2000);
    play(1, 138, 0.0f);
    actKeeperFallKind(1, 0, 3);
    EXPECT_EQ(k.facing, 4096);
    k.facing = 0;
    play(1, 800, 0.0f);
    actKeeperFallKind(1, 0, 3);
    EXPECT_EQ(k.facing, 16384);
}

TEST_F(SpecialFalls, StrikerMarker) {
    place(3, 0, 0, 0, 0, 0);
    place(14, 100, 0, 32768, 32768, 0);
    EXPECT_FALSE(actHasStrikerMarker(3));
    actRecordStriker(3, 14, 800, 100.0f, 0.0f);
    EXPECT_TRUE(actHasStrikerMarker(3));
    actRecordStriker(3, 254, 800, 100.0f, 0.0f);
    EXPECT_FALSE(actHasStrikerMarker(3));
}

}  // namespace
