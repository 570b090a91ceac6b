// The one-touch launch: the kind of strike picks the distance asked of the
// kick-speed search (a pass's scattered length, a clearance's long ball, the
// short free strike, the placed strike from the spot clamped to 1024..2048),
// and the motion's row clamps the final speed and lift.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/basic/crossspeed.h"
#include "match/actions/common/kickcalls.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;      // side 0, attacks +x
constexpr int kMate = 8;

class OneTouchLaunch : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {72, 145, 176, 200, 870}) motion(m, 40, 16);
        CrossSpeedSearchLast = {};
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;  // nobody presses him
    }
    // The striker at (x, z) facing +x in motion m at its contact, the ball on
    // the contact point coming head-on, slowly and level.
    PersonRecord& strike(int m, float x, float z = 0.0f) {
        PersonRecord& p = place(kP, x, z, 0, 0, 0);
        p.actionState = ACT_38_FIRST_TIME_PASS;
        p.resumeState = MT_RESUME_NONE;
        p.targetPerson = 255;
        p.stateWordB = 0;  // the aim: along +x
        play(kP, m, 10.0f);
        geometry();
        BodyPoint[0] = x + 60.0f;
        BodyPoint[1] = -100.0f;
        BodyPoint[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = BodyPoint[0];
            mtBall->predY[i] = BodyPoint[1];
            mtBall->predZ[i] = BodyPoint[2];
            mtBall->predSpeed[i] = 2000;
            mtBall->predVertSpeed[i] = 0;
        }
        mtBall->pos[0] = BodyPoint[0];
        mtBall->pos[1] = BodyPoint[1];
        mtBall->pos[2] = BodyPoint[2];
        mtBall->dir = 32768;
        mtBall->speed = 2000;
        mtBall->vertSpeed = 0.0f;
        mtBall->state = 1;
        BallTouchTimer = 100.0f;
        return p;
    }
    static float lift() { return -mtBall->vertSpeed / 188.0f; }
};

TEST_F(OneTouchLaunch, KindOfStrikeSetsTheSearchedLength) {
    struct Case {
        const char* name;
        float x, z;
        int receiver;
        int32_t distLo, distHi;
        int32_t floorLo, floorHi;  // the search's minimum height
    };
    // The mate stands still 3000 ahead: a pass of 3000 less the contact's 60,
    // scattered by at most 9 % (no touch ability).
    const Case cases[] = {
        {"pass to a mate", 0.0f, 0.0f, kMate, 2940 * 91 / 100, 2940 * 109 / 100, -352, -352},
        {"free strike in midfield", 0.0f, 0.0f, 255, 1024, 4608, -607, -352},
        {"own half: the longer free strike", -5000.0f, 0.0f, 255, 3584, 4608, -607, -352},
        {"inside the area: near the spot, clamped up", 10700.0f, 0.0f, 255, 1024, 1024, -607, -352},
        {"inside the area: far from the spot, clamped down", 10000.0f, 4000.0f, 255, 2048, 2048, -607, -352},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = strike(200, c.x, c.z);
        place(kMate, c.x + 3000.0f, c.z, 0, 0, 0);
        p.targetPerson = uint8_t(c.receiver);
        mtSetRandomSeed(5);
        actStrikeLaunch(kP);
        const CrossSpeedSearchRecord& s = CrossSpeedSearchLast;
        EXPECT_EQ(s.calls, 1u) << c.name;
        EXPECT_EQ(s.model, 2) << c.name;
        EXPECT_GE(s.dist, c.distLo) << c.name;
        EXPECT_LE(s.dist, c.distHi) << c.name;
        EXPECT_GE(s.minHeight, c.floorLo) << c.name;
        EXPECT_LE(s.minHeight, c.floorHi) << c.name;
        EXPECT_EQ(s.dir, 0u) << c.name;  // searched along the aim
    }
}

TEST_F(OneTouchLaunch, PressedClearanceIsLong) {
    // An opponent within 4096 and the own goal within 5120: the clearance of
    // 7168..8191 (here with no run to add or take off).
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SetUp();
        strike(200, -9000.0f);
        place(14, -6000.0f, 2000.0f, 0, 0, 0);  // 3606 away, off the aim: pressed, the lane clear
        taiSideActivePair[1][0] = 14;
        geometry();
        mtSetRandomSeed(seed);
        actStrikeLaunch(kP);
        EXPECT_GE(CrossSpeedSearchLast.dist, 7168) << seed;
        EXPECT_LT(CrossSpeedSearchLast.dist, 8192) << seed;
        EXPECT_LE(CrossSpeedSearchLast.minHeight, -352) << seed;
        EXPECT_GE(CrossSpeedSearchLast.minHeight, -607) << seed;
    }
}

TEST_F(OneTouchLaunch, MotionRowsClampSpeedAndLift) {
    // The speed search answers from the flight; each motion row then holds
    // the launch inside its own bounds, which a test sees whenever the
    // answer lies beyond them.
    struct Case {
        const char* name;
        int motion;
        float vertSpeed;     // the ball's fall when it arrives
        int32_t ballSpeed;   // and its speed
        int32_t speedLo, speedHi;
        float liftLo, liftHi;
    };
    const Case cases[] = {
        // 72: lift 32..64; a fast ball head-on allows 14000, the row caps it at 12288
        {"72: a hard ball capped", 72, 0.0f, 20000, 12288, 12288, 32.0f, 64.0f},
        // a slow ball allows no more than 6144 (the energy floor)
        {"72: a slow ball", 72, 0.0f, 2000, 6144, 6144, 32.0f, 64.0f},
        // 870: driven down, lift at most -4
        {"870: down into the ground", 870, 0.0f, 2000, 0, 65536, -1000.0f, -4.0f},
        // 145 at a fast-falling ball: the lift capped at 56
        {"145: the lift of a fast fall capped", 145, 20000.0f, 2000, 0, 65536, 56.0f, 56.0f},
    };
    for (const Case& c : cases) {
        int capped = 0;
        for (uint32_t seed : {11u, 12u, 13u}) {
            SetUp();
            strike(c.motion, 0.0f);
            mtBall->vertSpeed = c.vertSpeed;
            mtBall->speed = c.ballSpeed;
            mtSetRandomSeed(seed);
            actStrikeLaunch(kP);
            EXPECT_EQ(CrossSpeedSearchLast.calls, 1u) << c.name;
            EXPECT_LE(mtBall->speed, c.speedHi) << c.name << " seed " << seed;
            if (CrossSpeedSearchLast.answer >= c.speedHi) {
                ++capped;
                EXPECT_GE(mtBall->speed, c.speedLo) << c.name << " seed " << seed;
            }
            EXPECT_GE(lift(), c.liftLo) << c.name << " seed " << seed;
            EXPECT_LE(lift(), c.liftHi) << c.name << " seed " << seed;
        }
        if (c.speedHi < 65536) {
            EXPECT_GT(capped, 0) << c.name << ": no seed's answer reached the row's bound";
        }
    }
}

TEST_F(OneTouchLaunch, UnknownMotionAndTheLaunchRecord) {
    PersonRecord& p = strike(200, 0.0f);
    p.kickBytes[0] = 0;
    mtSetRandomSeed(9);
    actStrikeLaunch(kP);
    EXPECT_EQ(mtBall->speed, 65536) << "a motion no row knows launches at 65536";
    EXPECT_EQ(mtBall->state, 4) << "struck: a second foot deflects it";
    EXPECT_EQ(mtBall->reachCountdown, mtSteps(4));
    EXPECT_EQ(mtBall->contactCountdown, mtSteps(3));
    EXPECT_EQ(p.kickBytes[0], 1) << "kicked";
    EXPECT_EQ(p.wantDir, mtBall->dir) << "he turns after the ball";
    EXPECT_GE(mtBall->curveCounter, 48);
    EXPECT_LT(mtBall->curveCounter, 96);
    EXPECT_LE(BallTouchTimer, 0.0f) << "the touch clock starts behind by the turn of the strike";
    EXPECT_EQ(BallHolder, 0);
}

}  // namespace
