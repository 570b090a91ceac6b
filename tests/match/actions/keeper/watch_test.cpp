// The keeper watching a ball he dealt with, the end of the save states and
// the walk to a set point.
#include <gtest/gtest.h>

#include "keeperfixture.h"
#include "match/core/reads.h"
#include "match/actions/keeper/watch.h"

namespace {

constexpr int kKeeper = 1;

class Watch : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        PersonRecord& k = place(kKeeper, -12000.0f, 0.0f, 0, 0, 0);
        k.gkGuardDir = 0;
        ballAt(-6000.0f, -28.0f, 0.0f, 9000, 0);
        BallTouchTimer = 10.0f;
        for (int id : {302, 424, 426, 479, 508}) motion(id, 40, 10);
        geometry();
        watching();
    }
    void watching() {
        mtSetActionState(&mtPersons[kKeeper], GK_150_WATCH_BALL, 1);
        play(kKeeper, 0, 5.0f);
    }
    PersonRecord& keeper() { return mtPersons[kKeeper]; }
};

// He goes back to ready the frame the ball is slower than 6144, or once it
// is older than frames(68 - his class): 63 frames for class 5, 69 for -1.
TEST_F(Watch, ReadyWhenTheBallIsSlowOrOld) {
    mtBall->speed = 6144;
    gkState150WatchBall(kKeeper);
    EXPECT_EQ(keeper().actionState, GK_150_WATCH_BALL);
    mtBall->speed = 6143;
    gkState150WatchBall(kKeeper);
    EXPECT_EQ(keeper().actionState, GK_130_READY);
    EXPECT_EQ(keeper().actionStep, 0);

    struct Case { uint32_t ability; float timer; int state; };
    const Case cases[] = {{0, 62, 150}, {0, 63, 130}, {127, 68, 150}, {127, 69, 130}};
    for (const Case& c : cases) {
        watching();
        mtBall->speed = 9000;
        ability(kKeeper, 6, 21, c.ability);
        BallTouchTimer = c.timer;
        gkState150WatchBall(kKeeper);
        EXPECT_EQ(keeper().actionState, c.state) << "ability " << c.ability << " timer " << c.timer;
    }
}

TEST_F(Watch, TurnsToTheBallNearOrFar) {
    struct Case { float ballX; uint16_t guard; int motion; int step; int mirror; };
    // The ball 639 or 640 away; the guard a quarter turn to either side
    // (mirrored while the guard lies at most half a turn ahead of his facing).
    const Case cases[] = {{-12000 + 639, 16384, 479, 128, 1}, {-12000 + 640, 16384, 424, 2, 1},
                          {-12000 + 639, 49152, 479, 128, 0}};
    for (const Case& c : cases) {
        watching();
        ballAt(c.ballX, -28.0f, 0.0f, 9000, 0);
        geometry();
        keeper().gkGuardDir = c.guard;
        gkState150WatchBall(kKeeper);
        EXPECT_EQ(ctrl[kKeeper].motionId, c.motion) << "ball x " << c.ballX;
        EXPECT_EQ(keeper().actionStep, c.step);
        EXPECT_EQ(ctrl[kKeeper].mirror, c.mirror);
    }
    // Within 24 of the guard he stays set and notes where he stands.
    watching();
    keeper().gkGuardDir = 23 * 256;
    keeper().stateWordA = 0;
    gkState150WatchBall(kKeeper);
    EXPECT_EQ(keeper().actionStep, 1);
    EXPECT_EQ(keeper().stateWordA, -12000);
}

TEST_F(Watch, TurnEndsEarlyOnATouchOfKind13) {
    const auto ready = readyOf(kKeeper);
    for (int step : {2, 128}) {
        mtSetActionState(&keeper(), GK_150_WATCH_BALL, uint16_t(step));
        play(kKeeper, step == 2 ? 424 : 479, 5.0f);
        mtBall->touchKind = 0;
        gkState150WatchBall(kKeeper);
        EXPECT_EQ(keeper().actionStep, step) << "still turning";
        mtBall->touchKind = 13;
        gkState150WatchBall(kKeeper);
        EXPECT_EQ(keeper().actionState, ready.first) << "step " << step;
    }
}

TEST_F(Watch, SaveEndsChainIntoTheStandOrRecovery) {
    // 426 ends into the recovery state step 32.
    mtSetActionState(&keeper(), GK_150_WATCH_BALL, 192);
    play(kKeeper, 426, 0.0f);
    ctrl[kKeeper].playCount = MOTION_ENDED;
    gkState150WatchBall(kKeeper);
    EXPECT_EQ(keeper().actionState, GK_158_RECOVER);
    EXPECT_EQ(keeper().actionStep, 32);
    // 508 at its end gives way to the stand-up 302.
    play(kKeeper, 508, 0.0f);
    ctrl[kKeeper].playCount = MOTION_ENDED;
    gkFinishMotionAsReady(kKeeper);
    EXPECT_EQ(ctrl[kKeeper].motionId, 302);
}

// At a penalty a keeper in a motion of no row walks back to his save point
// and stops within 128 of it.
TEST_F(Watch, PenaltyWalkBackStopsNearTheSavePoint) {
    mtBall->touchKind = 9;
    for (const auto& [gap, moves] : {std::pair{127.0f, false}, std::pair{400.0f, true}}) {
        PersonRecord& k = place(kKeeper, -13000.0f, gap, 0, 0, 0);
        k.gkTargetX = -13000;
        k.gkTargetZ = 0;
        k.wantDir = 12345;
        k.runDir = 1;
        play(kKeeper, 0, 5.0f);
        gkFinishMotionAsReady(kKeeper);
        EXPECT_EQ(k.runDir != 1, moves) << "gap " << gap;
        EXPECT_NE(k.touchMode, 3) << "the ready logic does not run";
    }
}

}  // namespace
