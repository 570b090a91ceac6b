// Keeping clear of the goal frame: the stop at the net when it may play, the
// step back when it may not, and the places where nothing happens.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/control/motion/netkeepout.h"
#include "match/teamai/refcalls.h"
#include "support/fallpersons.h"

namespace {

class GoalFrame : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        motion(362, 40, 8, 0, 1000);  // event frame 8: a look-ahead of 6 frames
        motion(459, 48, 24, 6, 2000);
    }
    void TearDown() override {
        mtFrameRateFactor = 256.0f;  // back to 60 frames a second
        FallsTest::TearDown();
    }
};

struct Case {
    const char* name;
    float x, z;
    uint16_t facing, moveDir;
    int32_t speed;
    bool stops;       // plays 362 (state 24 step 20)
    bool heldBack;    // no speed and one step back
    float targetZ;    // the stop's target z (case 1)
};

TEST_F(GoalFrame, NetStopOrStepBack) {
    const Case cases[] = {
        {"on the goal line running out", 13465, 0, 32768, 32768, 3000, false, false, 0},
        {"beside the post moving in behind the line: stop, z 951", 13600, 960, 16384, 16384, 3000, true, false, 951},
        {"the same below the pitch: z -951", 13600, -960, 49152, 49152, 3000, true, false, -951},
        {"outside the band", 13336, 960, 16384, 16384, 3000, false, false, 0},
        {"in front of the line beside the post, moving across: nothing", 13400, 960, 16384, 16384, 3000, false, false, 0},
        {"the band's first unit, racing at the back of the net: stop", 13337, 0, 0, 0, 25600, true, false, 0},
        {"one unit short of the band: nothing", 13336, 0, 0, 0, 25600, false, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, c.x, c.z, c.facing, c.moveDir, c.speed);
        plGoalFrameBounds(3);
        EXPECT_EQ(p.actionState == ACT_24_MOVING && p.actionStep == 20, c.stops) << c.name;
        if (c.stops) {
            EXPECT_EQ(ctrl[3].motionId, 362u) << c.name;
            EXPECT_EQ(p.lastTargetZ, int32_t(c.targetZ)) << c.name;
            EXPECT_GT(p.motionSpeed, 0) << c.name;
        } else {
            EXPECT_EQ(p.pos[0], c.x) << c.name;
            EXPECT_EQ(p.runSpeed, c.speed) << c.name;
        }
    }
}

TEST_F(GoalFrame, HeldBackWhenTheStopMayNotPlay) {
    // Behind the goal moving out through the back of the net, looking aside.
    for (float x : {13900.0f, 13890.0f}) {
        SetUp();
        PersonRecord& p = place(3, x, 0, 16384 + 8192, 0, 3000);
        ASSERT_EQ(plNetStopAllowed(3), 0);
        const float vx = p.vel[0];
        plGoalFrameBounds(3);
        if (x >= 13895.0f) {
            EXPECT_EQ(p.runSpeed, 0) << x;
            EXPECT_FLOAT_EQ(p.pos[0], x - vx) << x;
        } else {
            EXPECT_EQ(p.runSpeed, 3000) << x << ": not yet at the net";
        }
        EXPECT_EQ(p.actionState, ACT_1_RUN);
    }
    // The band ends 14063 out.
    for (float x : {14063.0f, 14064.0f}) {
        SetUp();
        PersonRecord& q = place(3, x, 0, 16384 + 8192, 0, 3000);
        plGoalFrameBounds(3);
        EXPECT_EQ(q.runSpeed, x <= 14063.0f ? 0 : 3000) << x;
    }
    // By the side netting from inside the mouth, within 40 of the 951 line.
    SetUp();
    PersonRecord& p = place(3, 13700, 920, 16384 + 8192, 49152, 3000);
    plGoalFrameBounds(3);
    EXPECT_EQ(p.runSpeed, 0);
}

TEST_F(GoalFrame, StraightAtTheNearPostIsLeftToThePostCheck) {
    // From in front of the post point (13465, 939), running at it slowly
    // (too slow to bump): nothing moves him back.
    PersonRecord& p = place(3, 13400, 939, 0, 0, 1000);
    p.facing = 64 * 256;  // not facing his run: no post bump
    const float x = p.pos[0];
    plGoalFrameBounds(3);
    EXPECT_EQ(p.pos[0], x);
    EXPECT_EQ(p.runSpeed, 1000);
}

TEST_F(GoalFrame, NetStopAllowedByState) {
    struct SCase {
        const char* name;
        uint8_t state;
        uint16_t step;
        uint16_t facing;
        int32_t speed;
        float frame;
        int locked;
        int allowed;
    };
    const SCase cases[] = {
        {"standing", 1, 0, 0, 0, 0, 0, 0},
        {"running straight", 1, 0, 0, 2000, 0, 0, 1},
        {"running straight but locked in his action (25)", 25, 0, 0, 2000, 0, 1, 0},
        {"locked in the chase (his side lost the ball)", 24, 0, 0, 2000, 0, 1, 1},
        {"looking aside in state 1", 1, 0, 48 * 256, 2000, 0, 0, 0},
        {"down before the end frame", 16, 0, 48 * 256, 2000, 19, 0, 0},
        {"down at the end frame", 16, 0, 48 * 256, 2000, 20, 0, 1},
        {"state 51 step 116", 51, 116, 48 * 256, 2000, 0, 0, 0},
        {"state 51 at 1025", 51, 100, 48 * 256, 1025, 0, 0, 1},
        {"state 51 at 1024", 51, 100, 48 * 256, 1024, 0, 0, 0},
        {"a forced shot past the end frame", 251, 0, 48 * 256, 2000, 21, 0, 1},
        {"a forced shot at the end frame", 251, 0, 48 * 256, 2000, 20, 0, 0},
    };
    for (const SCase& c : cases) {
        SetUp();
        motion(916, 60, 10, 0, 0, 20);
        PersonRecord& p = place(3, 0, 0, c.facing, 0, c.speed);
        play(3, 916, c.frame);
        p.actionState = c.state;
        p.actionStep = c.step;
        if (c.facing == 0) {
            ASSERT_EQ(taiIsPersonLocked(3), c.locked) << c.name;
        }
        EXPECT_EQ(plNetStopAllowed(3), c.allowed) << c.name;
    }
}

// What the stop aims at: the side netting (z +-951) for a runner coming in
// beside the post or from inside the mouth toward the netting, the back of
// the net (x 13935) for one running at it from inside the mouth; the answer
// is 1 exactly when the stop started.
TEST_F(GoalFrame, StopTargetsAndTheAnswer) {
    struct TCase {
        const char* name;
        float x, z;
        uint16_t dir;       // facing and movement
        int32_t speed;
        int answer;
        int32_t tx, tz;     // the stop's target when it started
    };
    const TCase cases[] = {
        {"inside the mouth at the back netting: x 13935", 13850, 500, 0, 3000, 1, 13935, 0},
        {"the other goal: x -13935", -13850, 500, 32768, 3000, 1, -13935, 0},
        {"beside the post, in behind the line: z 951", 13600, 960, 16384, 3000, 1, 0, 951},
        {"in front of the line: nothing", 13400, 960, 16384, 3000, 0, 0, 0},
        {"out of the band: nothing", 13336, 960, 16384, 3000, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SetUp();
        PersonRecord& p = place(3, c.x, c.z, c.dir, c.dir, c.speed);
        EXPECT_EQ(plGoalFrameBounds(3), c.answer) << c.name;
        if (!c.answer) continue;
        if (c.tx) {
            EXPECT_EQ(p.lastTargetX, c.tx) << c.name;
        }
        if (c.tz) {
            EXPECT_EQ(p.lastTargetZ, c.tz) << c.name;
        }
    }
}

// Held back on the side netting's line itself (z 951) when the stop may not
// play: the body turned away from the run.
TEST_F(GoalFrame, HeldBackOnTheSideNettingLine) {
    for (const float z : {951.0f, 991.0f, 992.0f}) {
        SetUp();
        PersonRecord& p = place(3, 13700, z, 32768, 16384, 3000);
        ASSERT_EQ(plNetStopAllowed(3), 0);
        plGoalFrameBounds(3);
        EXPECT_EQ(p.runSpeed, z <= 991.0f ? 0 : 3000) << z;
    }
}

}  // namespace
