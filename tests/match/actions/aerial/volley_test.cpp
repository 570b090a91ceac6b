// The volley: when it is tried, which motion meets the ball, the strike only
// in its window and on contact, the power and lift by half, and the landing
// into state 17.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/aerial/volley.h"
#include "match/actions/basic/geometry.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/core/framepoint.h"
#include "support/meetanswer.h"
#include "support/fallpersons.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kP = 5;      // side 0, attacks +x
constexpr int kMate = 7;
constexpr int kOpp = 14;
constexpr float kBallY = -440.0f;  // two units above the volley motions' contact at frame 4

class Volley : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m = 112; m <= 117; ++m) motion(m, 40, 12);
        motion(670, 30, 10);
        ability(kP, 5, 14, 90);  // rise ability 80: the body may rise by 400 a step
        ability(kP, 5, 7, 90);
        c9MeetAnswer(2);
        taiSideActivePair[1][0] = kOpp;
        mtPushLastToucher(9);
    }
    // The person at x running along +x; the ball hanging at (x + 600, kBallY, z + dz)
    // for the whole path, crossing from the side.
    PersonRecord& scene(float x, float z, int32_t speed, float dz = 0.0f) {
        PersonRecord& p = place(kP, x, z, 0, 0, speed);
        p.topSpeed = 6000;
        place(kOpp, x + 200.0f, z + 3000.0f, 0, 0, 0);  // within the own-half reach of the opposing man
        geometry();
        p.oppGoalDist2 = 1000000;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x + 600.0f;
            mtBall->predY[i] = kBallY;
            mtBall->predZ[i] = z + dz;
            mtBall->predVertSpeed[i] = 0;
        }
        mtBall->dir = 16384;
        mtBall->speed = 3000;
        return p;
    }
};

TEST_F(Volley, StartRefusals) {
    struct Case {
        const char* name;
        float x;
        int32_t vertSpeed8;
        uint32_t goalDist2;
        int mateState;
        bool starts;
        bool keeperNear = false;
    };
    const Case cases[] = {
        {"a ball still rising fast", 5000, -3761, 1000000, 1, false},
        {"rising at -3760", 5000, -3760, 1000000, 1, true},
        {"too far from goal", 5000, 0, 26214401, 1, false},
        {"far without a keeper near", 5000, 0, 12845057, 1, false},
        {"near enough", 5000, 0, 12845056, 1, true},
        {"5120 from goal with the keeper near", 5000, 0, 26214400, 1, true, true},
        {"beyond 5120 even so", 5000, 0, 26214401, 1, false, true},
        {"own half", -5000, 0, 0, 1, true},
        {"own half, a team-mate already volleys", -5000, 0, 0, 33, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.x, 0, 5000);
        place(12, c.x + (c.keeperNear ? 1535.0f : 1537.0f), 0, 0, 0, 0);
        geometry();
        p.oppGoalDist2 = c.goalDist2;
        mtBall->predVertSpeed[8] = c.vertSpeed8;
        // The side's nearest other man to the ball.
        place(kMate, c.x + 500.0f, 300.0f, 0, 0, 0);
        mtPersons[kMate].actionState = uint8_t(c.mateState);
        for (int i = 1; i <= 11; ++i)
            if (i != kP && i != kMate) mtPersons[i].pos[2] = 8000.0f;
        // The side's ball order the nearest-pair search reads, from the new places.
        for (int i = 1; i < MT_PERSONS; ++i)
            if (i != kP) plRefreshPersonGeometry(i, 1);
        plSortSidesByBallDist();
        EXPECT_EQ(st33TryStart(kP), c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(p.actionState, c.starts ? 33 : 1) << c.name;
    }
    // The opposing active man beyond 6144 leaves the own half alone.
    SetUp();
    scene(-5000, 0, 5000);
    place(kOpp, -5000.0f + 6145.0f, 0, 0, 0, 0);
    geometry();
    EXPECT_EQ(st33TryStart(kP), 0);
}

TEST_F(Volley, PlansSearchTheFramesInOrder) {
    // In the attacking half each plan draws the aim's mode once; a refused
    // meet tries all seven, the first accepted stops the search.
    for (uint8_t answer : {0, 2}) {
        SetUp();
        scene(5000, 0, 5000);
        c9MeetAnswer(answer);
        const uint32_t seed = 77;
        mtSetRandomSeed(seed);
        EXPECT_EQ(st33TryStart(kP), answer ? 1 : 0);
        EXPECT_EQ(drawsSince(seed), answer ? 1 : 7) << int(answer);
    }
    // The angle test before the search makes no draw at all.
    SetUp();
    PersonRecord& p = scene(5000, 0, 5000);
    p.angleToBall = 0;
    p.oppGoalDir = 56 * 256;
    p.facing = 16384 - 32 * 256;
    const uint32_t seed = 77;
    mtSetRandomSeed(seed);
    EXPECT_EQ(st33TryStart(kP), 0);
    EXPECT_EQ(drawsSince(seed), 0);
}

TEST_F(Volley, MotionByReachSideAndSpeed) {
    struct Case {
        const char* name;
        float z;
        int32_t speed;
        int motion;
        uint8_t foot;
    };
    // Near the goal line at z = +-6000 the aim lies 45/256 of a turn off the
    // ball: the reach across the body (113, 115); along it 112/114 (114 when
    // both reach the ball's height alike); a slow runner meets it standing.
    const Case cases[] = {
        {"straight at goal, running", 0, 5000, 114, 1},
        {"straight at goal, slow", 0, 3000, 116, 1},
        {"slowish but meeting it at pace", 0, 4000, 114, 1},
        {"aim to the left", 6000, 5000, 115, 1},
        {"aim to the right", -6000, 5000, 115, 0},
        {"aim across, slow", 6000, 3000, 117, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.z == 0 ? 5000.0f : 10000.0f, c.z, c.speed);
        ctrl[kP].foot = 9;
        ASSERT_EQ(st33TryStart(kP), 1) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, c.motion) << c.name;
        EXPECT_EQ(ctrl[kP].foot, c.foot) << c.name;
        EXPECT_EQ(p.actionStep, 0) << c.name;
        EXPECT_EQ(p.strikeFrame, 4) << c.name;
        EXPECT_EQ(p.touchMode, 0) << c.name;
        EXPECT_LT(p.velY, 0.0f) << c.name;  // rising to a ball above the contact point
        EXPECT_GE(p.velY, -400.0f) << c.name;
    }
}

class VolleyStrike : public Volley {
protected:
    // In state 33 with motion m at the frame; the ball on the contact point
    // (or off it by gap along z).
    PersonRecord& striking(int m, float frame, float x, float gap, uint8_t step = 0) {
        PersonRecord& p = place(kP, x, 0, 0, 0, 3000);
        p.actionState = ACT_33_VOLLEY;
        p.actionStep = step;
        p.strikeFrame = 4;
        p.kickDir = 0;
        play(kP, m, frame);
        mtMotionContactPoint(&p, m, int(frame + 0.49f), p.facing, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = BodyPoint[0];
            mtBall->predY[i] = BodyPoint[1];
            mtBall->predZ[i] = BodyPoint[2] + gap;
        }
        mtBall->pos[0] = BodyPoint[0];
        mtBall->pos[1] = BodyPoint[1];
        mtBall->pos[2] = BodyPoint[2] + gap;
        mtBall->dir = 16384;
        mtBall->speed = 3000;
        mtBall->state = 1;
        return p;
    }
};

TEST_F(VolleyStrike, StruckInItsWindowOnContactOnly) {
    struct Case {
        const char* name;
        float frame;
        float gap;
        float touchTimer;
        bool struck;
    };
    const Case cases[] = {
        {"at the strike frame", 4, 0, 100, true},
        {"before it", 3, 0, 100, false},
        {"late in the window", 20, 0, 100, true},
        {"past frame 20", 21, 0, 100, false},
        {"out of reach", 4, 60, 100, false},
        {"too soon after the last touch", 4, 0, 16, false},
        {"just after", 4, 0, 17, true},
    };
    for (const Case& c : cases) {
        SetUp();
        striking(114, c.frame, 5000, c.gap);
        BallTouchTimer = c.touchTimer;
        st33Volley(kP);
        EXPECT_EQ(mtBall->state == 4, c.struck) << c.name;
        if (c.struck) {
            EXPECT_GE(mtBall->speed, 17408) << c.name;
            EXPECT_LE(mtBall->speed, 27648) << c.name;
        }
    }
}

TEST_F(VolleyStrike, LiftByHalfAndBackAlongThePath) {
    // A ball level with the contact point: volleyed down in the attacking
    // half, lofted forward in the own half (a long ball with its receiver).
    for (float x : {5000.0f, -5000.0f}) {
        SetUp();
        striking(112, 4, x, 0);
        st33Volley(kP);
        ASSERT_EQ(mtBall->state, 4) << x;
        const bool attack = x > 0;
        if (attack) {
            EXPECT_GE(mtBall->vertSpeed, 4.0f * 188.0f) << x;  // lift at most -4
        } else {
            EXPECT_LE(mtBall->vertSpeed, -24.0f * 188.0f) << x;  // lift at least 24
            EXPECT_EQ(BallTouchTimer, 0.0f) << x;
            EXPECT_EQ(mtBall->touchKind, 8) << x;
        }
    }
    // Back along the ball's own path: the runner and the ball set the pace.
    SetUp();
    PersonRecord& p = striking(112, 4, 5000, 0);
    p.facing = p.kickDir = mtBall->dir = 16384;
    mtMotionContactPoint(&p, 112, 4, p.facing, 0);
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = BodyPoint[0];
        mtBall->predZ[i] = BodyPoint[2];
    }
    mtBall->pos[0] = BodyPoint[0];
    mtBall->pos[2] = BodyPoint[2];
    mtBall->speed = 26000;
    st33Volley(kP);
    ASSERT_EQ(mtBall->state, 4);
    EXPECT_EQ(mtBall->speed, 26000 + 2560);
}

TEST_F(VolleyStrike, LandsIntoStateSeventeen) {
    heads[114].h.sectionEnd = 12;  // frame 24
    PersonRecord& p = striking(114, 25, 5000, 400);
    p.pos[1] = -30.0f;
    p.velY = -6.0f;
    st33Volley(kP);
    EXPECT_EQ(p.actionStep, 1);  // past twice the event frame
    p.actionStep = 1;
    ctrl[kP].frame = 23;
    st33Volley(kP);
    EXPECT_EQ(p.actionStep, 1);
    ctrl[kP].frame = 24;
    st33Volley(kP);
    EXPECT_EQ(p.actionStep, 2);
    EXPECT_EQ(p.pos[1], 0.0f);
    EXPECT_EQ(p.velY, -1880.0f);
    ctrl[kP].playCount = MOTION_ENDED;
    st33Volley(kP);
    EXPECT_EQ(p.actionState, ACT_17_DOWN_GET_UP);
    EXPECT_EQ(ctrl[kP].motionId, 670);
}

}  // namespace
