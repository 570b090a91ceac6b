// The shared frame of the ball-striking states: the body's lift and landing
// (never past the ground, standing again past the play section), the lost
// ball of a failed contact, the launch with its ball fields, the curve side
// and the weaker foot, and the lift bias a strike from far out rises by.
#include <gtest/gtest.h>

#include "match/actions/aerial/strikeframe.h"
#include "support/fallpersons.h"

namespace {

class StrikeFrame : public FallsTest {};

TEST_F(StrikeFrame, LiftAndRiseByTheFrameRateFactor) {
    struct Case {
        float factor, v, posAfterLift, posAfterRise;
    };
    for (const Case c : {Case{256.0f, -1024.0f, -4.0f, -8.0f}, Case{307.2f, -1536.0f, -5.0f, -10.0f},
                         Case{256.0f, 512.0f, 2.0f, 4.0f}}) {
        mtFrameRateFactor = c.factor;
        PersonRecord& p = mtPersons[5];
        actStrikeSetLift(5, c.v);
        EXPECT_FLOAT_EQ(p.velY, c.v);
        EXPECT_FLOAT_EQ(p.pos[1], c.posAfterLift) << c.v;
        actStrikeRiseStep(5);
        EXPECT_FLOAT_EQ(p.pos[1], c.posAfterRise) << c.v;
    }
    mtFrameRateFactor = 256.0f;
}

// A jump (raised body, negative offset) and a stoop (lowered, positive) both
// come back to 0 and never pass the ground.
TEST_F(StrikeFrame, LandingNeverPassesTheGround) {
    motion(300, 60, 30);
    struct Case {
        float pos, vel;
        float steps[3];
    };
    for (const Case c : {Case{-10.0f, -4.0f, {-6.0f, -2.0f, 0.0f}}, Case{10.0f, 4.0f, {6.0f, 2.0f, 0.0f}},
                         Case{-8.0f, -4.0f, {-4.0f, 0.0f, 0.0f}}}) {
        PersonRecord& p = mtPersons[5];
        play(5, 300, 2.0f);
        p.pos[1] = c.pos;
        p.velY = c.vel;
        for (float want : c.steps) {
            EXPECT_EQ(actStrikeLandStep(5), 0);
            EXPECT_FLOAT_EQ(p.pos[1], want) << c.pos;
        }
    }
}

// Past twice the section-end byte the body stands and the landing is over.
TEST_F(StrikeFrame, LandingEndsPastThePlaySection) {
    motion(301, 60, 30);
    heads[301].h.sectionEnd = 10;
    PersonRecord& p = mtPersons[5];
    for (const float frame : {20.0f, 20.5f}) {
        play(5, 301, frame);
        p.pos[1] = -50.0f;
        p.velY = -1.0f;
        const int over = actStrikeLandStep(5);
        EXPECT_EQ(over, frame > 20.0f ? 1 : 0) << frame;
        EXPECT_FLOAT_EQ(p.pos[1], frame > 20.0f ? 0.0f : -49.0f) << frame;
    }
}

// A failed contact: done with the ball, and his hold on it goes; another
// person's hold stays.
TEST_F(StrikeFrame, AMissedBallIsLetGo) {
    for (const uint8_t holder : {uint8_t(5), uint8_t(7), uint8_t(0)}) {
        BallHolder = holder;
        mtPersons[5].touchMode = 0;
        actStrikeMissBall(5);
        EXPECT_EQ(mtPersons[5].touchMode, 3);
        EXPECT_EQ(BallHolder, holder == 5 ? 0 : holder);
    }
}

// The ball leaves with the member's curve side, spin word and vertical spin,
// in the kick's direction and speed, and touch kind 4.
TEST_F(StrikeFrame, LaunchSetsTheBallFields) {
    place(5, 1000.0f, 200.0f, 0, 0, 0);
    mtBall->pos[0] = 1010.0f;
    mtBall->pos[2] = 200.0f;
    mtBall->touchKind = 1;
    actStrikeLaunchBall(5, 4096, 20000, 12, 1, 77, -900);
    EXPECT_EQ(mtBall->curveSide, 1);
    EXPECT_EQ(mtBall->curveCounter, 77);
    EXPECT_EQ(mtBall->spin, -900);
    EXPECT_EQ(mtBall->dir, 4096);
    EXPECT_EQ(mtBall->touchKind, 4);
}

TEST_F(StrikeFrame, CurveSideAndWeakerFoot) {
    // Clockwise of the reference is a turn back (angles grow anticlockwise).
    EXPECT_EQ(actStrikeCurveSide(1000, 2000), 1);
    EXPECT_EQ(actStrikeCurveSide(3000, 2000), 0);
    EXPECT_EQ(actStrikeCurveSide(2000, 2000), 0);
    EXPECT_EQ(actStrikeCurveSide(65000, 100), 1);

    struct Case {
        uint32_t strong;
        uint8_t mirror;
        int32_t speed;
    };
    for (const Case c : {Case{0, 0, 20000}, Case{0, 1, 18000}, Case{1, 1, 20000}, Case{1, 0, 18000}}) {
        ability(5, 0, 0, c.strong);
        play(5, 300, 0.0f, c.mirror);
        EXPECT_EQ(actStrikeFootSpeed(5, 20000, 0), c.speed) << c.strong << " " << int(c.mirror);
    }
}

// No bias within 4096 of the goal attacked (the boundary itself included);
// beyond it the distance / 64, truncated, so the strikes' eighth of it is
// one lift unit for every 512 units out.
TEST_F(StrikeFrame, LiftBiasGrowsBeyond4096FromTheGoal) {
    struct Case {
        uint32_t goalDistSq;
        int32_t bias;
    };
    const Case cases[] = {
        {0, 0},
        {9000000, 0},          // 3000 out
        {16777216, 0},         // 4096 out exactly
        {16777217, 64},        // just beyond: a whole lift unit at once
        {17297281, 64},        // 4159: 64.98 truncated
        {17305600, 65},        // 4160
        {26214400, 80},        // 5120
        {181306225, 210},      // 13465: from the halfway line
        {0xFFFFFFFFu, 1023},   // the widest squared distance does not overflow
    };
    for (const Case& c : cases) {
        mtPersons[5].oppGoalDist2 = c.goalDistSq;
        EXPECT_EQ(actStrikeLiftBias(5), c.bias) << c.goalDistSq;
    }
}

}  // namespace
