// Strike aim and volley motion: the volley motion by the ball's height class
// and side, the volley run-speed caps, the shot's error range by motion and
// pressure, and the clearance out of the own area.
#include <gtest/gtest.h>

#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/ballcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

class OneTouchAim : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {120, 121, 124, 133, 149, 200, 999}) motion(m, 40, 16);
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        StrikePlan = StrikePlanBlock{};
    }
    PersonRecord& person(float x, uint16_t facing, int32_t speed = 0) {
        PersonRecord& p = place(kP, x, 0.0f, facing, facing, speed);
        geometry();
        mtBall->dir = 32768;
        mtBall->speed = 3000;
        mtBall->vertSpeed = 0.0f;
        return p;
    }
};

TEST_F(OneTouchAim, VolleyMotionByHeightClassAndSide) {
    struct Case {
        const char* name;
        uint16_t facing, ballToward, ballDir, prevFace, angleClass;
        uint32_t styleSkill;  // the scissor-kick ability (style word bits 16-22)
        int motion;
        uint16_t face;
        uint32_t foot;
    };
    // The aim is +x (0) and the ball line 0 throughout.
    const Case cases[] = {
        {"facing the aim, ball ahead: the plain volley", 0, 0, 32768, 0, 30, 0, 118, 0, 1},
        {"the last facing off the aim: the inside volley", 0, 0, 32768, 40 * 256, 30, 0, 121, 0, 0},
        {"ball on the left, facing it: the side volley", 16384, 20000, 32768, 0, 30, 0, 122, 16380, 0},
        {"ball on the right, facing it", 49152, 45000, 32768, 0, 30, 0, 122, 49156, 1},
        {"side volley 80 off the facing: plain, along the aim", 36864, 20000, 32768, 0, 30, 0, 118, 0, 1},
        {"high class, ball from behind: back volley", 32768, 32768, 0, 0, 120, 0, 119, 32768, 1},
        {"the same with the scissor ability", 32768, 32768, 0, 0, 120, 127, 120, 0, 1},
        {"class 116: still the back volley", 32768, 32768, 0, 0, 116, 0, 119, 32768, 1},
        {"class 115: no back volley", 32768, 32768, 0, 0, 115, 0, 122, 16380, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = person(0.0f, c.facing);
        p.angleToBall = c.ballToward;
        mtBall->dir = c.ballDir;
        p.oppGoalDist2 = 0xFFFFFFFFu;
        ability(kP, 0, 16, c.styleSkill);
        StrikePlan.planFaceDir = c.prevFace;
        const uint16_t m = actVolleyMotionChoice(kP, 0, 0, c.angleClass, 8);
        EXPECT_EQ(m, c.motion) << c.name;
        if (m == 120) {
            // the scissor kick turns from the facing by its turn to the event frame
            const uint16_t t = uint16_t(motTurnRateToEvent(120, 135));
            EXPECT_EQ(StrikePlan.planFaceDir, uint16_t(32768 - t)) << c.name;
        } else {
            EXPECT_EQ(StrikePlan.planFaceDir, c.face) << c.name;
        }
        EXPECT_EQ(StrikePlan.planMirror, c.foot) << c.name;
        if (m == 122 || m == 118) {
            // Played with the chosen facing and foot, the motion's cone
            // reaches the aim: the header goes where it was aimed.
            sysMotionStart(p.motion, m, 0);
            p.motion->mirror = uint8_t(StrikePlan.planMirror);
            p.facing = StrikePlan.planFaceDir;
            EXPECT_EQ(actKickDirWithinMotion(kP, 0), 0) << c.name;
        }
    }
}

TEST_F(OneTouchAim, SideVolleyNearGoalMayBeTheLowForm) {
    // Within 2560 of goal the side volley becomes 123 by the touch chance
    // less 40: a top ability (127 -> 154 % - 40) always, none never.
    for (uint32_t touch : {0u, 127u}) {
        SetUp();
        PersonRecord& p = person(0.0f, 16384);
        p.angleToBall = 20000;
        p.oppGoalDist2 = 2559u * 2559u;
        ability(kP, 6, 0, touch);
        EXPECT_EQ(actVolleyMotionChoice(kP, 0, 0, 30, 8), touch ? 123 : 122) << touch;
    }
}

TEST_F(OneTouchAim, VolleyRefinementByLineAndNeed) {
    struct Case {
        const char* name;
        uint16_t motion, line;
        int32_t need;
        int refined;
        uint16_t face;
        uint32_t foot;
    };
    // Standing, facing the aim 0; the choice's direction 0 and foot 0; the
    // third direction far behind (no half-volley).
    const Case cases[] = {
        {"a motion the refinement leaves", 200, 40 * 256, 3000, 200, 0, 0},
        {"the ball line 96 off: the stooping header", 121, 96 * 256, 3000, 124, 0, 0},
        {"40 off and a long way: the diving form", 121, 40 * 256, 3000, 149, 0, 1},
        {"40 off, near: kept", 121, 40 * 256, 2000, 121, 0, 0},
        {"40 off, just short of the dive's need (3776 - 30 x 40)", 121, 40 * 256, 2576, 121, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        person(0.0f, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 300.0f;
        const uint16_t m = actVolleyMotionRefine(kP, c.motion, c.need, 1000, 6000, c.line, 0, 32768, 0, 0, 16, 10);
        EXPECT_EQ(m, c.refined) << c.name;
        EXPECT_EQ(StrikePlan.planFaceDir, c.face) << c.name;
        EXPECT_EQ(StrikePlan.planMirror, c.foot) << c.name;
        if (m == c.motion) {
            EXPECT_EQ(StrikePlan.planRunSpeed, c.need) << c.name;
            EXPECT_EQ(StrikePlan.planMoveDir, c.line) << c.name;
        } else {
            EXPECT_NE(StrikePlan.planRunSpeed, c.need) << "measured again from the new contact: " << c.name;
        }
    }
}

TEST_F(OneTouchAim, VolleySpeedCapByMotion) {
    struct Case {
        uint16_t motion;
        uint8_t tiredness;
        int32_t cap;
    };
    const Case cases[] = {
        {118, 0, 576 * 12}, {118, 10, 566 * 12}, {119, 0, 3584}, {172, 0, 3584}, {124, 0, 4352},
        {125, 0, 4352},     {140, 5, 635 * 12},  {571, 0, 640 * 12}, {200, 0, 4864}, {145, 0, 4864},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = person(0.0f, 0);
        p.tiredness = c.tiredness;
        // no jump ability: 40 x 5 off the cap
        EXPECT_EQ(actVolleySpeedCap(kP, c.motion, 20000), c.cap - 200) << c.motion;
        EXPECT_EQ(actVolleySpeedCap(kP, c.motion, 1000), 800) << c.motion;
    }
    // A top jump ability (127 -> 154) adds (154 - 40) x 5.
    ability(kP, 5, 14, 127);
    EXPECT_EQ(actVolleySpeedCap(kP, 124, 20000), 4352 + 114 * 5);
}

TEST_F(OneTouchAim, ShotErrorRangeByMotionAndPressure) {
    struct Case {
        const char* name;
        int motion;
        bool pressed;
        int32_t range;  // (99 - 0) x 10 plus the motion's and the pressure's share
    };
    const Case cases[] = {
        {"a motion no list knows", 999, false, 990 + 4096},
        {"the headed pass 133", 133, false, 990 + 768},
        {"149", 149, false, 990 + 1024},
        {"an id below 152 on no list", 200 - 60, false, 990 + 4096},
        {"pressed", 133, true, 990 + 768 + 5120},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = person(0.0f, 0);
        motion(c.motion, 40, 16);
        play(kP, c.motion, 5.0f);
        p.contactFlag = c.pressed ? 1 : 0;
        mtBall->dir = 32768;  // far from the aim: no line bonus
        for (uint32_t k = 1; k <= 24; ++k) {  // enough draws past the range to tell it
            const uint32_t seed = 0x9E3779B9u * k;
            mtSetRandomSeed(seed);
            const int32_t spread = mtRandomSpread(c.range);
            mtSetRandomSeed(seed);
            EXPECT_EQ(actShotDirError(kP, 1000, 0), uint16_t(1000 + spread)) << c.name << " seed " << seed;
            EXPECT_EQ(drawsSince(seed), 2) << c.name;
        }
    }
}

TEST_F(OneTouchAim, OwnBoxClearance) {
    // Outside the depth of his area, or facing his heading, the aim stays and
    // nothing is drawn.
    for (float x : {-9240.0f, -12000.0f}) {
        SetUp();
        PersonRecord& p = person(x, 0);
        p.refDir = 0;
        mtSetRandomSeed(4);
        EXPECT_EQ(actOwnBoxClearAim(kP, 1234), 1234) << x;
        EXPECT_EQ(drawsSince(4), 0) << x;
    }
    // Deep, turned right round, an opponent on him, the ball to his left:
    // toward the left touchline at 60..90 % of his depth.
    SetUp();
    PersonRecord& p = person(-12000.0f, 32768);
    p.refDir = 0;
    place(14, -11900.0f, 0.0f, 0, 0, 0);
    taiSideActivePair[1][0] = 14;
    geometry();
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predZ[i] = 100.0f;
    const uint32_t seed = 8;
    mtSetRandomSeed(seed);
    mtChance(0);
    const float tx = float(mtRandom(4) + 6) * 0.1f * -12000.0f;
    mtSetRandomSeed(seed);
    const uint16_t aim = actOwnBoxClearAim(kP, 0);
    EXPECT_EQ(aim, uint16_t(mtAngleTo(-12000.0f, 0.0f, tx, 8729.0f)));
    EXPECT_GT(uint16_t(aim), 32768u) << "toward +z: the ball's side";
}

}  // namespace
