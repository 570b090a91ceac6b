// The header start: which balls are never headed, the meeting frames tried
// (13 frames ahead never, the fourth at 14 from frame 2), the run and jump
// limits and the opponents' contest of the jump.
#include <gtest/gtest.h>

#include <vector>

#include "match/actions/aerial/headerstart.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/core/framepoint.h"
#include "support/fallpersons.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kP = 5;
constexpr int kOpp = 14;

class HeaderStart : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        motion(121, 40, 16);
        for (int m : {124, 125, 140, 141, 142, 144, 149, 150, 151, 152, 470, 570, 613}) motion(m, 40, 16);  // the refined forms
        ability(kP, 5, 14, 90);  // jump 80
        mtPushLastToucher(9);
    }
    // A ball hanging at head height 140 ahead of a man running along +x: near
    // enough for the plain header, no half-volley or side-foot form needed.
    PersonRecord& scene(int32_t speed = 4000) {
        PersonRecord& p = place(kP, 5000, 0, 0, 0, speed);
        geometry();
        mtMotionContactPoint(&p, 121, 16, 0, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 5140.0f;
            mtBall->predY[i] = BodyPoint[1];
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->vertSpeed = 0.0f;
        mtBall->dir = 32768;
        mtBall->speed = 8000;
        return p;
    }
};

TEST_F(HeaderStart, BallsNeverHeaded) {
    struct Case {
        const char* name;
        float vertSpeed;
        float y0;
        bool starts;
    };
    const Case cases[] = {
        {"rising fast", -3009, -400, false},
        {"rising at -3008", -3008, -400, true},
        {"lower than 256 now", 0, -255, false},
        {"256 up", 0, -256, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene();
        mtBall->vertSpeed = c.vertSpeed;
        mtBall->predY[0] = c.y0;
        EXPECT_EQ(actTryStartHeader(kP), c.starts) << c.name;
        EXPECT_EQ(p.actionState, c.starts ? 34 : 1) << c.name;
    }
}

TEST_F(HeaderStart, MeetingFramesTried) {
    struct Case {
        const char* name;
        int beyond;  // raw path entries 16 down to this one lie past the goal line
        int contact, startFrame;
    };
    // Entry 13 stays on the pitch: the 13-frame meeting would fit but is never tried.
    const Case cases[] = {
        {"16 frames ahead", 17, 16, 0},
        {"15 when 16 is out", 16, 15, 0},
        {"14 when 15 is out too", 15, 14, 0},
        {"the fourth: 14 from frame 2", 14, 14, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene();
        for (int i = c.beyond; i <= 16; ++i) mtBall->predX[i] = 13466.0f;
        p.pos[1] = -5.0f;
        ASSERT_TRUE(actTryStartHeader(kP)) << c.name;
        EXPECT_EQ(p.auxDir, c.contact) << c.name;
        EXPECT_EQ(p.stateWordC, uint32_t(c.contact)) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, 121) << c.name;
        EXPECT_EQ(ctrl[kP].frame, float(c.startFrame)) << c.name;
        EXPECT_EQ(p.actionStep, 0) << c.name;
        EXPECT_EQ(p.touchMode, 3) << c.name;
        EXPECT_EQ(p.runSpeed, p.stateWordD) << c.name;
        EXPECT_EQ(p.pos[1], c.startFrame == 2 ? -5.0f : 0.0f) << c.name;  // the late start keeps the height
    }
    SetUp();
    scene();
    for (int i = 12; i <= 16; ++i) mtBall->predX[i] = -13466.0f;
    EXPECT_FALSE(actTryStartHeader(kP));
    EXPECT_EQ(actTryHeaderOrFirstTime(kP), 255u);
}

TEST_F(HeaderStart, AFreshHardBallIsHeadedWithoutAJump) {
    for (int32_t speed : {22528, 22529}) {
        SetUp();
        PersonRecord& p = scene();
        BallTouchTimer = 40.0f;
        mtBall->speed = speed;
        mtBall->dir = 0;  // along the line to it: a high ball met with care
        // 60 above the head: past the 52 a header meets without a jump, within
        // the 32 a full jump rises in 16 frames.
        for (int i = 1; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] -= 60.0f;
        ASSERT_EQ(actTryHeaderOrFirstTime(kP), 34u) << speed;
        if (speed >= 22529) {
            EXPECT_EQ(p.velY, 0.0f);
        } else {
            EXPECT_LT(p.velY, 0.0f);
        }
    }
}

TEST_F(HeaderStart, JumpAndRunLimits) {
    PersonRecord& p = place(kP, 0, 0, 0, 0, 3000);
    // Jump: 4 x 80 + 400 = 720 capped at 512; motions 145-148 lose 512 (208 left).
    EXPECT_EQ(actHeaderJumpSpeed(kP, 121, -900, 0), -512);
    EXPECT_EQ(actHeaderJumpSpeed(kP, 145, -900, 0), -208);
    EXPECT_EQ(actHeaderJumpSpeed(kP, 148, 900, 0), 512);
    p.runSpeed = 3200;  // running at the ball adds speed / 16
    EXPECT_EQ(actHeaderJumpSpeed(kP, 146, -900, 0), -208 - 200);
    EXPECT_EQ(actHeaderJumpSpeed(kP, 146, -900, 33 * 256), -208);  // turning away from the run: none

    // Run speed: a small turn keeps nine tenths (at least 3584), a big one loses by the turn,
    // never below 10 x jump + 1536 = 2336.
    p.runSpeed = 6000;
    actLimitStrikeRunSpeed(kP, 10240, 9000, -77);
    EXPECT_EQ(StrikePlan.planRunSpeed, 5400);
    EXPECT_EQ(StrikePlan.planRise, -77);
    actLimitStrikeRunSpeed(kP, 10241, 9000, 0);
    EXPECT_EQ(StrikePlan.planRunSpeed, int32_t((32768 - 2049 * 60 / 100) * 6000LL / 32768));
    actLimitStrikeRunSpeed(kP, 32768, 9000, 0);
    EXPECT_EQ(StrikePlan.planRunSpeed, 3300);  // 18023 / 32768 of 6000
    p.runSpeed = 3000;
    actLimitStrikeRunSpeed(kP, 32768, 9000, 0);
    EXPECT_EQ(StrikePlan.planRunSpeed, 2336);
    actLimitStrikeRunSpeed(kP, 0, 1000, 0);
    EXPECT_EQ(StrikePlan.planRunSpeed, 1000);

    // Turn fit: below 2048 anything; at 3200 the tolerance is 24 + 3200 x 16 / 6400 = 32.
    p.runSpeed = 2047;
    EXPECT_EQ(actRunTurnFits(kP, 32768), 1);
    p.runSpeed = 3200;
    EXPECT_EQ(actRunTurnFits(kP, 32 * 256), 1);
    StrikePlan.planMoveDir = 1;
    EXPECT_EQ(actRunTurnFits(kP, 33 * 256), 0);
    EXPECT_EQ(StrikePlan.planMoveDir, 32 * 128);  // the run turned by tolerance x 128
    p.facing = 32 * 256;  // a slow man running off his facing turns wider: 2 x 32 + 16
    EXPECT_EQ(actRunTurnFits(kP, 80 * 256), 1);
    EXPECT_EQ(actRunTurnFits(kP, 81 * 256), 0);
}

TEST_F(HeaderStart, OpponentsContestTheJump) {
    struct Case {
        const char* name;
        float gap;
        std::vector<ScriptedDraw> draws;
        bool lowered;
    };
    // Balance 80 each: the chances are -10 (drawn, never met) and 20.
    const Case cases[] = {
        {"beside him, the contest lost", 223, {anyChance(), chanceFails(20), drawIn(80, 40, 40)}, true},
        {"beside him, the contest held", 223, {anyChance(), chanceOk(20)}, false},
        {"224 away", 224, {}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        balanceOf(kP, 90);
        balanceOf(kOpp, 90);
        taiSideActivePair[1][0] = kOpp;
        taiSideActivePair[1][1] = 15;
        PersonRecord& p = place(kP, 0, 0, 0, 0, 3000);
        place(kOpp, c.gap, 0, 0, 0, 0);
        geometry();
        p.velY = -400.0f;
        const uint32_t seed = seedForDraws(c.draws);
        mtSetRandomSeed(seed);
        actContestJump(kP);
        EXPECT_EQ(drawsSince(seed), int(c.draws.size())) << c.name;
        EXPECT_FLOAT_EQ(p.velY, c.lowered ? -400.0f * 0.94f : -400.0f) << c.name;
    }
}

}  // namespace
