// The sprint tests of the AI move steps and the run mode the
// move-to-position state asks for.
#include <gtest/gtest.h>

#include "match/ai/runmode.h"
#include "pacekit.h"

namespace {

using RunMode = PaceScene;

TEST_F(RunMode, TheSprintBitAlwaysGivesModeFour) {
    me->heldWord = 0x800;
    for (uint8_t level = 0; level <= 6; level++)
        for (uint8_t mode = 0; mode <= 3; mode++) {
            me->aiStanceLevel = level;
            EXPECT_EQ(aiRunModeChoice(kMe, 0, 0, 0, d2(100), d2(100), mode), 4) << int(level) << " " << int(mode);
        }
}

TEST_F(RunMode, ALevelOnePlayerWatchesTheBallInEveryMode) {
    BallHolder = 7;
    me->aiStanceLevel = 1;
    for (uint8_t mode = 0; mode <= 3; mode++) EXPECT_EQ(aiRunModeChoice(kMe, 0, 0, 0, d2(3000), d2(3000), mode), 0);
    me->aiNoMove = 1;  // a held player never just watches
    for (uint8_t mode = 0; mode <= 3; mode++) EXPECT_NE(aiRunModeChoice(kMe, 0, 0, 0, d2(3000), d2(3000), mode), 0);
}

TEST_F(RunMode, ChoiceAtItsThresholds) {
    struct Case {
        uint8_t level, noMove, mode;
        uint32_t dA, dB, diff;
        float ballZ;
        uint8_t want;
    };
    const uint32_t far2 = d2(8729);
    const Case cases[] = {
        // Level 2 watches the ball only when it is far (past the touch line's distance, or wide).
        {2, 0, 0, d2(3000), far2, 0, 0, 1},
        {2, 0, 0, d2(3000), far2 + 1, 0, 0, 0},
        {2, 0, 0, d2(3000), d2(100), 0, 5820, 0},
        {2, 0, 0, d2(3000), d2(100), 0, 5819, 1},
        // From the run state's steps the ball distance counts five fourths.
        {2, 0, 3, d2(3000), 60956354, 0, 0, 0},
        {2, 0, 3, d2(3000), 60956353, 0, 0, 1},
        // Level 3 jogs straight while the ball is far, else turns.
        {3, 0, 3, d2(3000), far2 + 1, 0, 0, 1},
        {3, 0, 3, d2(3000), far2, 0, 0, 2},
        {3, 0, 1, d2(3000), far2 + 1, 0, 0, 1},
        // Level 4: the turned run only close to the spot and turned away.
        {4, 0, 3, d2(767), d2(100), 6144, 0, 2},
        {4, 0, 3, d2(767), d2(100), 6143, 0, 3},
        {4, 0, 3, d2(768), d2(100), 6144, 0, 3},
        // Mode 2 measures the destination at four fifths, mode 3 in full.
        {4, 0, 2, d2(768) + 100, d2(100), 6144, 0, 2},
        {4, 0, 3, d2(768) + 100, d2(100), 6144, 0, 3},
        // A held player near his spot turns in the shuffle steps only.
        {4, 1, 1, d2(2047), d2(100), 0, 0, 2},
        {4, 1, 3, d2(2047), d2(100), 0, 0, 3},
        {4, 1, 1, d2(2048), d2(100), 0, 0, 3},
        {5, 0, 3, d2(3000), d2(100), 0, 0, 3},
    };
    BallHolder = 7;
    for (const Case& c : cases) {
        me->aiStanceLevel = c.level;
        me->aiNoMove = c.noMove;
        mtBall->pos[2] = c.ballZ;
        EXPECT_EQ(aiRunModeChoice(kMe, 0, 0, c.diff, c.dA, c.dB, c.mode), c.want)
            << "level " << int(c.level) << " mode " << int(c.mode) << " dA " << c.dA << " dB " << c.dB;
    }
}

TEST_F(RunMode, ALooseBallAtHisFeetMakesHimJog) {
    me->aiStanceLevel = 5;
    BallHolder = 0;
    EXPECT_EQ(aiRunModeChoice(kMe, 0, 0, 0, d2(3000), d2(383), 3), 1);
    EXPECT_EQ(aiRunModeChoice(kMe, 0, 0, 0, d2(3000), d2(384), 3), 3);
    BallHolder = 7;
    EXPECT_EQ(aiRunModeChoice(kMe, 0, 0, 0, d2(3000), d2(383), 3), 3);
}

TEST_F(RunMode, WatchTestAlone) {
    me->aiStanceLevel = 2;
    EXPECT_EQ(aiRunModeTest0(kMe, d2(8729) + 1, 3), 1);
    EXPECT_EQ(aiRunModeTest0(kMe, d2(8729) + 1, 4), 0);  // modes above 3 never watch at level 2
    me->aiStanceLevel = 3;
    EXPECT_EQ(aiRunModeTest0(kMe, d2(8729) + 1, 0), 0);
}

// Person 5 runs back toward his own goal (the side without the ball may sprint only that way).
class Sprint : public PaceScene {
protected:
    void SetUp() override {
        PaceScene::SetUp();
        me->pos[0] = 0.0f;
        me->targetX = -5000.0f;
        me->targetZ = 0.0f;
        me->facing = 32768;
        me->currentRating = 50;
        me->aiStanceLevel = 5;
        SideOutOfPossession[me->team & 1] = 1;
        me->aiRole[1] = 0;  // role class 0: D = 2048
    }
};

TEST_F(Sprint, OpenPlaySprintByLevelTirednessDirectionAndDistance) {
    struct Case {
        uint8_t level, tiredness, rating, role, warm;
        float destX;
        int32_t speed;
        uint32_t d2;
        bool want;
        const char* what;
    };
    const Case cases[] = {
        {5, 0, 50, 0, 255, -5000, 0, d2(2048) + 1, true, "long run back"},
        {5, 0, 50, 0, 255, -5000, 0, d2(2048), false, "exactly D"},
        {5, 0, 50, 0, 255, -5000, 6401, d2(1365) + 1, true, "already fast: two thirds of D"},
        {5, 0, 50, 0, 255, -5000, 6401, d2(1365), false, "fast, at two thirds"},
        {5, 0, 50, 2, 255, -5000, 0, d2(4096), false, "role 2: D 4096"},
        {5, 0, 50, 2, 255, -5000, 0, d2(4096) + 1, true, "role 2 beyond"},
        {5, 0, 50, 1, 255, -5000, 0, d2(3072) + 1, true, "other roles: D 3072"},
        {5, 0, 50, 0, 255, 5000, 0, d2(9000), false, "no sprint forward without the ball"},
        {4, 0, 50, 0, 255, -5000, 0, d2(9000), false, "level 4"},
        {6, 0, 0, 0, 0, 5000, 0, 0, true, "level 6 skips every other test"},
        {6, 21, 50, 0, 255, -5000, 0, d2(9000), false, "tired: 50 / 10 + 16"},
        {6, 20, 50, 0, 255, -5000, 0, d2(9000), true, "just fresh enough"},
        {5, 0, 50, 0, 0, -5000, 0, d2(9000), false, "early in the situation"},
        {5, 0, 19, 0, 255, -5000, 0, d2(9000), false, "rating below 20"},
        {5, 0, 20, 0, 255, -5000, 0, d2(9000), true, "rating 20"},
    };
    for (const Case& c : cases) {
        me->aiStanceLevel = c.level;
        me->tiredness = c.tiredness;
        me->currentRating = c.rating;
        me->aiRole[1] = c.role;
        AiWarmupCount = c.warm;
        me->targetX = c.destX;
        me->runSpeed = c.speed;
        EXPECT_EQ(aiSprintCheck(kMe, c.d2), c.want) << c.what;
    }
}

TEST_F(Sprint, MarkingADangerousAttackerRaisesTheStaminaLimit) {
    me->aiStanceLevel = 6;
    me->tiredness = 25;
    EXPECT_FALSE(aiSprintCheck(kMe, d2(9000)));
    me->markTarget = 15;
    mtPersons[15].threatLevel = 3;
    EXPECT_TRUE(aiSprintCheck(kMe, d2(9000)));
    me->tiredness = 26;
    EXPECT_FALSE(aiSprintCheck(kMe, d2(9000)));
    mtPersons[15].threatLevel = 2;
    me->tiredness = 25;
    EXPECT_FALSE(aiSprintCheck(kMe, d2(9000)));
}

TEST_F(Sprint, TheSideWithTheBallSprintsOnlyForward) {
    SideOutOfPossession[me->team & 1] = 0;
    me->aiRole[0] = 1;  // role class 0: D = 4096
    me->facing = 0;
    me->targetX = 5000.0f;
    EXPECT_TRUE(aiSprintCheck(kMe, d2(4096) + 1));
    EXPECT_FALSE(aiSprintCheck(kMe, d2(4096)));
    me->targetX = -5000.0f;
    EXPECT_FALSE(aiSprintCheck(kMe, d2(9000)));
    // Running fast but facing away from the destination: no sprint.
    me->targetX = 5000.0f;
    me->facing = 32768;
    me->runSpeed = 7000;
    EXPECT_FALSE(aiSprintCheck(kMe, d2(9000)));
}

TEST_F(Sprint, RunSprintNeedsAMovingHolder) {
    SideOutOfPossession[me->team & 1] = 0;
    me->targetX = 5000.0f;
    me->facing = 0;
    me->refDir = 0;
    PersonRecord& h = mtPersons[8];
    BallHolder = 8;
    h.runSpeed = 3000;
    h.facing = 32768;  // facing away from person 5: D 3072
    h.angleTo[kMe] = 0;
    EXPECT_TRUE(aiRunSprintCheck(kMe, d2(3072) + 1));
    EXPECT_FALSE(aiRunSprintCheck(kMe, d2(3072)));
    h.facing = 8191;  // person 5 in front of the holder: the short run counts
    EXPECT_TRUE(aiRunSprintCheck(kMe, d2(1024) + 1));
    h.facing = 8192;
    EXPECT_FALSE(aiRunSprintCheck(kMe, d2(1024) + 1));
    h.runSpeed = 0;
    EXPECT_FALSE(aiRunSprintCheck(kMe, d2(9000)));
    h.runSpeed = 3000;
    BallHolder = 0;
    EXPECT_FALSE(aiRunSprintCheck(kMe, d2(9000)));
    me->aiStanceLevel = 1;
    BallHolder = 8;
    EXPECT_FALSE(aiRunSprintCheck(kMe, d2(9000)));
    me->aiStanceLevel = 4;
    EXPECT_FALSE(aiRunSprintCheck(kMe, d2(9000)));  // past every test but the level
}

TEST_F(Sprint, RestartSprintByLevelAndDistance) {
    struct Case {
        uint8_t level;
        uint32_t d2;
        uint8_t want;
    };
    const Case cases[] = {{5, d2(1024), 0}, {5, d2(1024) + 1, 1}, {6, d2(256), 0},
                          {6, d2(256) + 1, 1}, {4, d2(9000), 0}, {5, d2(300), 0}};
    for (const Case& c : cases) {
        me->aiStanceLevel = c.level;
        EXPECT_EQ(aiRestartSprintCheck(kMe, c.d2), c.want) << int(c.level) << " " << c.d2;
    }
}

}  // namespace
