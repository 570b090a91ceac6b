// The one-touch contact: the reach and height thresholds by motion, the
// touch-clock gate, a second striker on a struck ball (deflection or a
// second touch, never past a keeper), and the strike speed the arriving
// ball allows.
#include <gtest/gtest.h>

#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;

class OneTouchContact : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (int m : {119, 121, 690}) motion(m, 40, 16);
        taiSideActivePair[0][0] = taiSideActivePair[1][0] = 255;
    }
    // Person kP in motion m at frame 10, the ball off the contact point by
    // (dx, dy, dz), in state st.
    PersonRecord& meet(int m, float dx, float dy, float dz, uint8_t st = 1) {
        PersonRecord& p = place(kP, 1000, 0, 0, 0, 0);
        p.vel[0] = p.vel[1] = 0.0f;
        play(kP, m, 10.0f);
        mtMotionContactPoint(&p, m, 10, p.facing, 0);
        const float x = BodyPoint[0] + dx, y = BodyPoint[1] + dy, z = BodyPoint[2] + dz;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
        }
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        mtBall->state = st;
        BallHolder = kP;
        return p;
    }
};

TEST_F(OneTouchContact, ReachAndHeightThresholds) {
    struct Case {
        const char* name;
        int motion;
        float dx, dy, dz;
        uint8_t checkHeight;
        bool hit;
        int32_t dist;
    };
    const Case cases[] = {
        {"on the foot", 121, 0, 0, 0, 1, true, 0},
        {"50 across: squared 2500 in reach", 121, 30, 0, 40, 1, true, 50},
        {"squared 2501 out of reach", 121, 50, 0, 1, 1, false, 4096},
        {"60 under the foot allowed", 121, 0, 60, 0, 1, true, 60},
        {"61 under the foot too far", 121, 0, 61, 0, 1, false, 4096},
        {"61 under without the height check", 121, 0, 61, 0, 0, true, 61},
        {"119: ball 4 above the foot", 119, 0, -4, 0, 1, true, 4},
        {"119: ball 5 above the foot fails", 119, 0, -5, 0, 0, false, -1},
        {"690: ball 4 under the foot", 690, 0, 4, 0, 1, true, 4},
        {"690: ball 5 under the foot fails", 690, 0, 5, 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = meet(c.motion, c.dx, c.dy, c.dz);
        p.contactDist = -1;
        EXPECT_EQ(actStrikeContactTest(kP, c.checkHeight, 0), c.hit) << c.name;
        EXPECT_EQ(p.contactDist, c.dist) << c.name;
    }
}

TEST_F(OneTouchContact, SnapSetsBallHalfWayAtPredictedHeight) {
    meet(121, 40, 20, 0);
    mtBall->pos[1] += 8.0f;  // the ball's present height differs from its predicted one
    ASSERT_TRUE(actStrikeContactTest(kP, 1, 1));
    EXPECT_FLOAT_EQ(mtBall->pos[0], BodyPoint[0] + 20.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[2], BodyPoint[2]);
    EXPECT_FLOAT_EQ(mtBall->pos[1], mtBall->predY[0]);
}

// A fast ball is a step short of its predicted point, where the contact is
// measured: the snap sets it half way between the foot and that point, so a
// strike met there counts as met squarely and keeps its aim (set half way to
// the ball's present point it lay 37 off, and every fast cross was turned
// back toward where it came from).
TEST_F(OneTouchContact, SnapMeetsTheFastBallAtItsPredictedPoint) {
    PersonRecord& p = meet(121, 10, 0, 30);
    mtBall->pos[2] -= 72.0f;  // one step of a cross's pace behind
    ASSERT_TRUE(actStrikeContactTest(kP, 1, 1));
    EXPECT_FLOAT_EQ(mtBall->pos[0], BodyPoint[0] + 5.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[2], BodyPoint[2] + 15.0f);
    const uint16_t aim = uint16_t(p.facing + 4096);
    EXPECT_EQ(actKickDirToContact(kP, aim), aim) << "met squarely: the aim stands";
}

TEST_F(OneTouchContact, TouchClockGatesALooseBall) {
    struct Case {
        const char* name;
        float clock;
        uint8_t guard;
        bool hit;
    };
    const float six = float(mtSteps(6));
    const Case cases[] = {{"touched six frames ago", six, 0, false},
                          {"past six frames", six + 1.0f, 0, true},
                          {"up in a keeper's hands", six + 1.0f, 1, false}};
    for (const Case& c : cases) {
        SetUp();
        meet(121, 0, 0, 0);
        BallHolder = 0;
        BallTouchTimer = c.clock;
        ReceptionGuard = c.guard;
        EXPECT_EQ(actStrikeContactTest(kP, 1, 0), c.hit) << c.name;
        ReceptionGuard = 0;
    }
}

TEST_F(OneTouchContact, SecondStrikerOnStruckBall) {
    struct Case {
        const char* name;
        uint8_t first;
        int32_t firstDist;
        uint16_t kind;
        bool hit, deflected;
    };
    const Case cases[] = {
        {"nearer than the first striker: second touch", 9, 21, 4, true, false},
        {"as near as the first: deflected", 9, 20, 4, false, true},
        {"a never-deflected touch kind", 9, 20, 11, true, false},
        {"after a keeper: nothing", 12, 99999, 4, false, false},
        {"after the home keeper: nothing", 1, 99999, 4, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        meet(121, 0, 20, 0, 4);
        mtClearLastTouchers();
        mtPushLastToucher(c.first);
        mtPersons[c.first].contactDist = c.firstDist;
        mtBall->touchKind = c.kind;
        mtBall->speed = 10000;
        mtBall->dir = 1000;
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(actStrikeContactTest(kP, 1, 0), c.hit) << c.name;
        EXPECT_EQ(mtBall->speed == 10000 - 1504, c.deflected) << c.name;
        EXPECT_EQ(drawsSince(seed), c.deflected ? 4 : 0) << c.name;  // two spreads of two draws
        if (c.hit) {
            EXPECT_EQ(mtPersons[kP].contactDist, 2048) << c.name;
            EXPECT_EQ(LastToucherHistory[0], kP) << c.name;
            EXPECT_EQ(LastToucherHistory[1], c.first) << c.name;
        }
    }
}

TEST_F(OneTouchContact, KickSpeedBoundedByArrivingBall) {
    struct Case {
        const char* name;
        int32_t ballSpeed;
        uint16_t ballDir;
        int32_t speed, lift, headroom, base, expect;
    };
    // E = ball speed x 70 / 100, clamped to 6144..14336; K = (|lift| / 3 + speed) x 80 / 100.
    const Case cases[] = {
        {"K above headroom + E", 10000, 32768, 20000, 0, 1000, 0, 1000 + 7000},
        {"K + floor reaches E: speed kept", 10000, 32768, 8000, 16, 2000, 1000, 8000},
        {"K + floor short of E: E - floor", 10000, 32768, 5000, 16, 5000, 0, 7000},
        {"lift raises the floor", 10000, 32768, 5000, 12, 5000, 2000, 7000 - 2000 + 1024},
        {"slow ball: E at least 6144", 1000, 32768, 1000, 16, 100000, 0, 6144},
        {"fast ball: E at most 14336", 40000, 32768, 1000, 16, 100000, 0, 14336},
        {"ball 32/256 off the run line brings more", 10000, 8192, 1000, 16, 100000, 0, ((32 + 192) / 3) * 7000 / 64},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = meet(121, 0, 0, 0);
        p.moveDir = 0;
        p.contactFlag = 0;
        mtBall->speed = c.ballSpeed;
        mtBall->vertSpeed = 0;
        mtBall->dir = c.ballDir;
        EXPECT_EQ(actKickSpeedFromBall(kP, c.speed, c.lift, c.headroom, c.base), c.expect) << c.name;
    }
}

}  // namespace
