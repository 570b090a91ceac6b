// Pressure tests: tackles on a person, the ball flying at or into a goal.
#include <gtest/gtest.h>

#include "match/control/queries/pressure.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Pressure : public ::testing::Test {
protected:
    // One motion control per person, indexed by person number. The fixture owns them and the
    // global persons only point at them.
    MotionCtrl ctrl[MT_PERSONS]{};
    PersonRecord* p = nullptr;
    int opp = 0, opp2 = 0;
    void SetUp() override {
        c9FreshPitch();
        for (int i = 1; i < MT_PERSONS; i++) mtPersons[i].motion = &ctrl[i];
        p = &mtPersons[5];
        opp = 14;
        opp2 = 15;
        // Both lists are filled with 255 first, so that the two opponents set below are the only
        // persons in them.
        std::fill(std::begin(p->nearest[0]), std::end(p->nearest[0]), uint8_t(255));
        std::fill(std::begin(p->nearest[1]), std::end(p->nearest[1]), uint8_t(255));
        // The list index is the opposing side: side 0 fills list 1, side 1 fills list 0.
        p->nearest[(p->side ^ 1) & 1][0] = uint8_t(opp);
        p->nearest[(p->side ^ 1) & 1][1] = uint8_t(opp2);
    }
    // The persons outlive the fixture, so their pointers into ctrl must be dropped before it goes.
    void TearDown() override {
        for (PersonRecord& q : mtPersons) q.motion = nullptr;
    }
    // Sets all that a row varies about one marker. The distance is stored with person 5, not with
    // the marker, because the queries are asked about person 5.
    void marker(int who, uint16_t motion, uint8_t state, uint32_t d2) {
        ctrl[who].motionId = motion;
        mtPersons[who].actionState = state;
        p->distTo[who] = d2;
    }
};

TEST_F(Pressure, MarkerTacklingAtItsDistances) {
    struct Case { uint16_t motion; uint8_t state; uint32_t d2; int tackling; int state33; };
    // Motions 40, 42 and 760 count as a tackle up to 65536 inclusive, state 12 up to 262144.
    // Motion 41 does not count even at 100. States 33 and 34 answer only the second query, also up
    // to 262144.
    const Case cases[] = {
        {40, 1, 65536, 1, 0},   {42, 1, 65536, 1, 0},   {760, 1, 65536, 1, 0}, {40, 1, 65537, 0, 0},
        {41, 1, 100, 0, 0},     {0, 12, 262144, 1, 0},  {0, 12, 262145, 0, 0}, {0, 33, 262144, 0, 1},
        {0, 34, 262144, 0, 1},  {0, 34, 262145, 0, 0},
    };
    for (const Case& c : cases) {
        marker(opp, c.motion, c.state, c.d2);
        EXPECT_EQ(plMarkerTackling(5), c.tackling) << c.motion << "/" << int(c.state) << "/" << c.d2;
        EXPECT_EQ(plMarkerInState33(5), c.state33) << c.motion << "/" << int(c.state) << "/" << c.d2;
    }
}

TEST_F(Pressure, TacklesOnTheHolder) {
    BallHolder = 5;
    p->facing = 0;
    struct Case { uint16_t m1; uint16_t face1; uint16_t m2; int want; };
    // With one tackler the angle decides between 3 and 1: up to 12288 off the holder's facing
    // gives 3, 12289 gives 1. Two tacklers give 2, even at angle 0 where one alone would give 3.
    // The distance of 60000 keeps both within the motion limit of 65536.
    const Case cases[] = {
        {0, 0, 0, 0},
        {40, 32768, 0, 1},      // he runs at the holder from in front: the holder faces away from his line
        {40, 0, 0, 3},          // the tackler's line to the holder along the holder's facing
        {40, 12288, 0, 3},
        {40, 12289, 0, 1},
        {40, 0, 42, 2},
    };
    for (const Case& c : cases) {
        marker(opp, c.m1, 1, 60000);
        marker(opp2, c.m2, 1, 60000);
        mtPersons[opp].angleTo[5] = c.face1;
        EXPECT_EQ(plTacklesOnHolder(), c.want) << c.m1 << " " << c.face1 << " " << c.m2;
    }
    // Both markers of the last row are still tackling, so the 0 comes from there being no holder.
    BallHolder = 0;
    EXPECT_EQ(plTacklesOnHolder(), 0);
}

TEST_F(Pressure, BallHeadsIntoGoalAtTheFirstScannedEntry) {
    struct Case { int entry; float x, y, z; int want; };
    // The scan takes entries 8, 12 and so on. A crossing needs x beyond 13521 at either end, z up
    // to 910 and y no lower than -595; y is negative upwards, so -596 is over the bar.
    const Case cases[] = {
        {8, 13522, -100, 0, 1},     {8, -13522, -100, 910, 1}, {8, 13522, -100, 911, 0},
        {8, 13522, -596, 0, 0},     {8, 13522, -595, 0, 1},    {8, 13521, 0, 5000, 1},  // not past the line: entry 12 decides
        {9, 13600, -100, 0, 0},     // only every fourth entry is looked at
    };
    for (const Case& c : cases) {
        ballStateReset();
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = mtBall->predY[i] = mtBall->predZ[i] = 0.0f;
        mtBall->predX[c.entry] = c.x;
        mtBall->predY[c.entry] = c.y;
        mtBall->predZ[c.entry] = c.z;
        // Later it would come down under the bar: the first crossing decides.
        mtBall->predX[c.entry + 4] = 13600.0f;
        // For the row at entry 9 this fills entry 13, which the scan passes over as well, so the
        // answer stays 0.
        mtBall->predY[c.entry + 4] = -100.0f;
        EXPECT_EQ(ballHeadsIntoGoal(), c.want) << c.entry << " " << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(Pressure, BallFlyingAtGoal) {
    p->oppGoalDir = 0;
    struct Case { float vy; int32_t speed; uint16_t dir; uint8_t spin; int want; };
    // Both ends of the vertical speed range count, -4700 and 3384, and so does a speed of exactly
    // 16384. The direction may be 4096 off either way: 61440 is -4096 after the wrap at 65536.
    // Each row that wants 0 breaks just one condition.
    const Case cases[] = {
        {0, 16384, 0, 12, 1},     {-4700, 16384, 4096, 13, 1}, {3384, 20000, 61440, 12, 1},
        {-4701, 16384, 0, 12, 0}, {3385, 16384, 0, 12, 0},     {0, 16383, 0, 12, 0},
        {0, 16384, 4097, 12, 0},  {0, 16384, 0, 11, 0},
    };
    for (const Case& c : cases) {
        mtBall->vertSpeed = c.vy;
        mtBall->speed = c.speed;
        mtBall->dir = c.dir;
        // The spin code is read from the current play case, not from the ball, so it has to be set
        // there.
        mtPlayCase->current.spinCode = c.spin;
        EXPECT_EQ(plBallFlyingAtGoal(5), c.want) << c.vy << " " << c.speed << " " << c.dir << " " << int(c.spin);
    }
}

}  // namespace
