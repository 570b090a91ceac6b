// The keeper's step across and second effort: the step waits out his
// reaction time, starts the side step (or the jump for a high ball), and the
// second effort turns a save motion into a gathering only inside its
// ten-frame window, in open play, for a ball far enough and never across a
// post's line.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/stepacross.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/core/angles.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "support/keepers.h"

namespace {

class KeeperStepAcross : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        taiSideActivePair[1][0] = 20;  // the attacker, far from everything
        mtPersons[20].pos[0] = 5000.0f;
        mtPersons[20].pos[2] = -5000.0f;
        mtSetRandomSeed(99);
    }
    // Keeper 1 at (x, z) facing 0, in a save motion at frame f; the ball
    // slow, at (bx, bz) and its meet point there.
    PersonRecord& saver(float f, float bx, float bz, float x = -12000.0f, float z = 0.0f) {
        motion(352, 80, 20);
        PersonRecord& k = place(1, x, z, 0, 0, 0);
        k.actionState = GK_136_STANDING_CATCH;
        k.actionStep = 3;
        k.refDir = 0;
        play(1, 352, f);
        ballPath(bx, bz, 0, 2.0f);
        mtBall->meetX = bx;
        mtBall->meetZ = bz;
        BallHolder = BallOwner = 0;
        geometry();
        return k;
    }
};

// The window f0..f0 + 10 (here 40..50), open play only, the ball beyond 351,
// and the gathering motion by the turn to the meet point: within 32 the
// straight gathering 630 at the start frame, farther the turning ones (632
// up to 72, 631 beyond) only for a meet point beyond 512.
TEST_F(KeeperStepAcross, SecondEffortOnlyInItsWindowAndConditions) {
    struct Case {
        const char* name;
        float frame;
        bool openPlay;
        float bx, bz;      // ball and meet point
        uint16_t dir;      // the direction handed in
        int result;
        uint32_t motion;
        uint16_t step;
    };
    const Case cases[] = {
        {"before the window", 39.0f, true, -11000.0f, 0.0f, 0, 0, 0, 0},
        {"first frame", 40.0f, true, -11000.0f, 0.0f, 0, 1, 630, 64},
        {"last frame", 50.0f, true, -11000.0f, 0.0f, 0, 1, 630, 64},
        {"after the window", 51.0f, true, -11000.0f, 0.0f, 0, 0, 0, 0},
        {"outside open play", 45.0f, false, -11000.0f, 0.0f, 0, 0, 0, 0},
        {"ball at 351", 45.0f, true, -11649.0f, 0.0f, 0, 0, 0, 0},
        {"ball at 360", 45.0f, true, -11640.0f, 0.0f, 0, 1, 630, 64},
        {"turn of 32", 45.0f, true, -11000.0f, 0.0f, 8192, 1, 630, 64},
        {"turn of 40", 45.0f, true, -11000.0f, 0.0f, 10240, 1, 632, 80},
        {"turn of 80", 45.0f, true, -11000.0f, 0.0f, 20480, 1, 631, 80},
        {"turn of 40, meet point within 512", 45.0f, true, -11500.0f, 0.0f, 10240, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = saver(c.frame, c.bx, c.bz);
        mtSetSeqState(SEQ_1_SITUATION, c.openPlay ? 1 : 2);
        const int r = gkTrySecondEffort(1, c.dir, 40, 20);
        EXPECT_EQ(r, c.result) << c.name;
        if (r) {
            EXPECT_EQ(k.actionState, GK_131_GATHER_BALL) << c.name;
            EXPECT_EQ(k.actionStep, c.step) << c.name;
            EXPECT_EQ(ctrl[1].motionId, c.motion) << c.name;
            EXPECT_EQ(ctrl[1].frame, c.motion == 630 ? 20.0f : 0.0f) << c.name;
            if (c.motion == 630) {
                EXPECT_EQ(k.gkSecondDir, 0) << c.name;
            }
        } else {
            EXPECT_EQ(k.actionState, GK_136_STANDING_CATCH) << c.name;
            EXPECT_EQ(ctrl[1].motionId, 352u) << c.name;
        }
    }
}

// A meet point inside his goal beyond 183 of its middle is left alone when
// it lies across the line from him to the near post (away from his forward
// direction) or within 13 of that line; in the goal's middle or outside its
// width it is gathered.
TEST_F(KeeperStepAcross, SecondEffortNeverAcrossAPostsLine) {
    struct Case {
        const char* name;
        float bx, bz;
        uint16_t forward;
        int result;
    };
    const Case cases[] = {
        {"by the post", -13480.0f, 700.0f, 0, 0},
        {"by the post, on his side of its line", -13480.0f, 700.0f, 32768, 0},
        {"across the post's line", -13480.0f, 300.0f, 0, 0},
        {"on his side of the post's line", -13480.0f, 300.0f, 32768, 1},
        {"goal's middle", -13480.0f, 100.0f, 0, 1},
        {"outside the posts", -13480.0f, 1000.0f, 0, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = saver(45.0f, c.bx, c.bz, -12900.0f, 0.0f);
        k.facing = uint16_t(mtAngleToPoint(&k, c.bx, c.bz));
        k.refDir = c.forward;
        EXPECT_EQ(gkTrySecondEffort(1, k.facing, 40, 20), c.result) << c.name;
    }
}

// The step across waits, as ready, until F(28 - class) after the touch
// while his wait runs; then the side step starts at frame 0, and a ball
// above his head at F(20) turns it into the jump 433.
TEST_F(KeeperStepAcross, StepAcrossWaitsThenSidestepsOrJumps) {
    motion(431, 120, 40);
    motion(433, 90, 40);
    const float due = float(gkkit::F(28 - actAbilityClass24(1)));
    struct Case {
        const char* name;
        float timer;
        uint8_t wait;
        float height;
        uint16_t step;
        uint32_t motion;
    };
    const Case cases[] = {
        {"waiting", due - 1.0f, 5, 28.0f, 128, 0},
        {"reaction time over", due, 5, 28.0f, 129, 431},
        {"no wait", due - 1.0f, 0, 28.0f, 129, 431},
        {"ball above his head", due, 0, 400.0f, 129, 433},
        // His head: stature 148 x 256 / 180 = 210.
        {"ball just above his head", due, 0, 211.0f, 129, 433},
        {"ball at his head", due, 0, 210.0f, 129, 431},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
        play(1, 0, 0.0f);
        k.actionState = GK_147_STEP_ACROSS;
        k.actionStep = 128;
        k.gkSaveMotion = 431;
        k.gkQuickStart = 0;
        k.gkDiveSide = 0;
        k.gkTargetX = -12000;
        k.gkTargetZ = -2048;
        k.stateTimer = c.wait;
        ballPath(-10000.0f, -1500.0f, 32768, 10.0f, c.height);
        BallHolder = BallOwner = 0;
        geometry();
        BallTouchTimer = c.timer;
        gkState147(1);
        EXPECT_EQ(k.actionState, GK_147_STEP_ACROSS) << c.name;
        EXPECT_EQ(k.actionStep, c.step) << c.name;
        if (c.motion) {
            EXPECT_EQ(ctrl[1].motionId, c.motion) << c.name;
            EXPECT_EQ(k.gkSaveMotion, c.motion) << c.name;
        }
    }
}

}  // namespace

namespace {

// The set dive: motion 628 to his dive side, a quarter turn and a half
// (12288) off his run for a penalty kick (kind 9), 8192 otherwise; a penalty
// without a guessed corner adds 512 to his speed.
TEST_F(KeeperStepAcross, SetDiveTurnsToItsSide) {
    struct Case {
        const char* name;
        uint16_t kind;
        uint8_t side;
        int32_t speed;
        uint16_t want;
    };
    const Case cases[] = {
        {"open kick, left", 0, 0, 1000, 8192},
        {"open kick, right", 0, 1, 1000, uint16_t(-8192)},
        {"penalty, no guess", 9, 0, 1512, 12288},
        {"penalty, no guess, right", 9, 1, 1512, uint16_t(-12288)},
    };
    for (const Case& c : cases) {
        motion(628, 60, 20);
        PersonRecord& k = place(1, -13000.0f, 0.0f, 0, 0, 1000);
        k.actionState = GK_147_STEP_ACROSS;
        k.actionStep = 0;
        k.gkDiveSide = c.side;
        PenaltyKeeperGuess = 0;
        mtBall->touchKind = c.kind;
        gkState147(1);
        EXPECT_EQ(k.actionStep, 1) << c.name;
        EXPECT_EQ(ctrl[1].motionId, 628u) << c.name;
        EXPECT_EQ(ctrl[1].mirror, c.side) << c.name;
        EXPECT_EQ(k.runSpeed, c.speed) << c.name;
        EXPECT_EQ(k.motionSpeed, c.speed) << c.name;
        EXPECT_EQ(k.wantDir, c.want) << c.name;
        EXPECT_EQ(k.facing, uint16_t(mtAngleApproachScaled(c.want, 0, 8192))) << c.name;
    }
}

}  // namespace
