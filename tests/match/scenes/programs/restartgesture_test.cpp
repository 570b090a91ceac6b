// The short restart reaction (action state 226): the gesture chosen from the
// speed and the facing against the restart toucher's direction, and the
// way it plays out into the stand of state 224.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/restartgesture.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

TEST(RestartReaction, RoleFromSpeedFacingAndTheTouchersSide) {
    struct Case {
        uint8_t side;
        uint16_t facing;
        int32_t speed;
        uint8_t role;
        int wanted;   // -1 unchanged
        int mirror;   // -1 unchanged
    } cases[] = {
        // side 0: toward +x sector, a wanted turn to -x
        {0, 0x0000, 2048, 3, 32768, -1},  // 2048 counts as moving
        {0, 0x3000, 2047, 0, 32768, -1},
        {0, 0xD000, 0, 0, 32768, -1},
        {0, 0xD000, -5, 0, 32768, -1},    // backwards reacts as standing
        {0, 0x5000, 3000, 4, -1, -1},
        {0, 0xB000, 0, 1, -1, -1},
        {0, 0x4000, 3000, 5, -1, 1},
        {0, 0x4000, 0, 2, -1, 0},
        {0, 0xC800, 3000, 5, -1, 0},      // 0xC800 lies in the side sector for side 0
        {0, 0xC800, 100, 2, -1, 1},
        // side 1: the first sector reaches down to 0xC000
        {1, 0xC800, 3000, 4, -1, -1},
        {1, 0xC000, 0, 1, -1, -1},
        {1, 0x3000, 0, 1, -1, -1},
        {1, 0x8000, 2500, 3, 0, -1},
        {1, 0x5000, 0, 0, 0, -1},
        {1, 0x4000, 3000, 5, -1, 0},
        {1, 0x4000, 0, 2, -1, 1},
        {1, 0xBFFF, 3000, 5, -1, 1},
        {1, 0xBFFF, 0, 2, -1, 0},
    };
    MotionCtrl ctrl{};
    for (const Case& c : cases) {
        scrBindActors();
        std::memset(SceneActors, 0, sizeof SceneActors);
        RestartTouchPerson = 7;
        mtPersons[7].side = c.side;
        PersonRecord& p = mtPersons[3];
        MotionCtrl* saved = p.motion;
        p.motion = &ctrl;
        ctrl.mirror = 9;
        p.facing = c.facing;
        p.runSpeed = c.speed;
        p.wantDir = 1234;
        p.actionStep = 0;
        scrRestartReactionProgram(3);
        EXPECT_EQ(SceneActors[3].role, c.role) << "side " << int(c.side) << " facing " << c.facing << " speed " << c.speed;
        EXPECT_EQ(int(p.wantDir), c.wanted < 0 ? 1234 : c.wanted) << "facing " << c.facing;
        EXPECT_EQ(int(ctrl.mirror), c.mirror < 0 ? 9 : c.mirror) << "facing " << c.facing;
        EXPECT_EQ(p.actionStep, 1) << "every choice goes on to step 1";
        p.motion = saved;
    }
}

// The toucher byte is a person index: 255 is person 1.
TEST(RestartReaction, TouchersIndex255IsPersonOne) {
    scrBindActors();
    RestartTouchPerson = 255;
    mtPersons[1].side = 1;
    PersonRecord& p = mtPersons[4];
    MotionCtrl* saved = p.motion;
    MotionCtrl ctrl{};
    p.motion = &ctrl;
    p.facing = 0xC800;
    p.runSpeed = 0;
    p.actionStep = 0;
    scrRestartReactionProgram(4);
    EXPECT_EQ(SceneActors[4].role, 1);
    p.motion = saved;
}

TEST(RestartReaction, GesturePlaysOutIntoTheStand) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    struct Case {
        uint8_t side;
        uint16_t facing;
        int32_t speed;
        uint16_t motion;
        int mirror;
    } cases[] = {
        {0, 0x0000, 0, 1010, 1},     // turns from 0 to 32768: (0 - 32768) is 32768, mirror 1
        {0, 0x1000, 0, 1010, 0},     // 0x1000 - 32768 lies past the half turn
        {0, 0x6000, 0, 1011, -1},    // wanted stays: the mirror follows facing against it
        {0, 0x4000, 0, 1012, 0},     // role 2 keeps the chosen mirror
        {1, 0x8000, 3000, 1008, 1},
        {1, 0x0000, 3000, 1007, -1},
        {1, 0x4000, 3000, 1009, 0},
    };
    for (const Case& c : cases) {
        scrBindActors();
        std::memset(SceneActors, 0, sizeof SceneActors);
        RestartTouchPerson = 12;
        mtPersons[12].side = c.side;
        PersonRecord& p = mtPersons[5];
        p.facing = c.facing;
        p.wantDir = p.facing;
        p.runSpeed = c.speed;
        p.actionState = ACT_226_RESTART_REACTION;
        p.actionStep = 0;
        p.waitCount = 0;
        scrRestartReactionProgram(5);
        scrRestartReactionProgram(5);
        ASSERT_EQ(p.actionStep, 2);
        EXPECT_EQ(p.motion->motionId, c.motion) << "facing " << c.facing;
        if (c.mirror >= 0) {
            EXPECT_EQ(p.motion->mirror, c.mirror) << "facing " << c.facing;
        }
        int frames = 0;
        int32_t lastSpeed = p.runSpeed;
        while (p.actionState == ACT_226_RESTART_REACTION && frames < 2000) {
            sysMotionStep(p.motion);
            scrRestartReactionProgram(5);
            EXPECT_LE(std::abs(p.runSpeed - lastSpeed), 512) << "frame " << frames;
            lastSpeed = p.runSpeed;
            frames++;
        }
        EXPECT_EQ(p.actionState, ACT_224_REFEREE) << "motion " << c.motion << " after " << frames;
        EXPECT_EQ(p.actionStep, 0);
        EXPECT_LT(frames, 2000);
    }
}

}  // namespace
