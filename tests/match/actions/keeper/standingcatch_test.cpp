// The keeper's standing catch: the turn spread over F(12) frames, the steps
// at their frames, the held ball that stops him dead for F(16) frames and
// the hand-over to holding with motion 344 two frames before its end.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/standingcatch.h"
#include "support/keepers.h"

namespace {

class KeeperStandingCatch : public KeepersTest {
protected:
    PersonRecord& catcher(uint16_t step) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 3000);
        k.actionState = GK_136_STANDING_CATCH;
        k.actionStep = step;
        k.gkSaveMotion = 352;
        taiSideActivePair[k.side & 1][0] = 5;  // a team-mate to make way, not himself
        BallOwner = 0;
        mtBall->pos[0] = 5000.0f;  // far away
        geometry();
        return k;
    }
};

TEST_F(KeeperStandingCatch, TurnSpreadOverTwelveFrames) {
    for (uint16_t want : {uint16_t(0), uint16_t(1200), uint16_t(16384), uint16_t(65536 - 9000)}) {
        PersonRecord& k = catcher(0);
        k.wantDir = want;
        gkState136StandingCatch(1);
        EXPECT_EQ(k.actionStep, 1);
        EXPECT_EQ(int(ctrl[1].motionId), 352);
        EXPECT_EQ(k.turnRate, mtAngleDiff(0, want) / uint32_t(gkkit::F(12))) << want;
        EXPECT_EQ(k.gkFrameCount, gkkit::F(0));
    }
}

TEST_F(KeeperStandingCatch, StepsAtTheirFrames) {
    struct Case {
        uint16_t step;
        float frame;
        uint16_t next;
    };
    for (const Case c : {Case{1, 10.0f, 1}, Case{1, 11.0f, 2}, Case{2, 20.0f, 2}, Case{2, 21.0f, 3}}) {
        PersonRecord& k = catcher(c.step);
        play(1, 352, c.frame);
        gkState136StandingCatch(1);
        EXPECT_EQ(k.actionStep, c.next) << c.step << " " << c.frame;
        EXPECT_EQ(k.actionState, GK_136_STANDING_CATCH);
    }
}

// With the ball held he stands still for F(16) frames of the last step,
// even when the motion has ended; then holding starts with 344 near its end.
TEST_F(KeeperStandingCatch, HeldBallStopsHimThenHolding) {
    PersonRecord& k = catcher(3);
    play(1, 352, 50.0f);
    ctrl[1].playCount = MOTION_ENDED;
    BallOwner = 1;
    k.gkFrameCount = 0;
    for (int i = 1; i < gkkit::F(16); ++i) {
        gkState136StandingCatch(1);
        ASSERT_EQ(k.actionState, GK_136_STANDING_CATCH) << i;
        EXPECT_EQ(k.runSpeed, 0);
    }
    gkState136StandingCatch(1);
    EXPECT_EQ(k.actionState, GK_129_HOLD_BALL);
    EXPECT_EQ(k.actionStep, 0);
    EXPECT_EQ(int(ctrl[1].motionId), 344);
    EXPECT_FLOAT_EQ(ctrl[1].frame, float(sysMotionLength(344) - 2));
}

// Not caught: the motion's end still hands him to holding.
TEST_F(KeeperStandingCatch, UncaughtEndsInHoldingToo) {
    PersonRecord& k = catcher(3);
    play(1, 351, 59.0f);
    ctrl[1].playCount = MOTION_ENDED;
    gkState136StandingCatch(1);
    EXPECT_EQ(k.actionState, GK_129_HOLD_BALL);
    EXPECT_EQ(int(ctrl[1].motionId), 344);
}

}  // namespace
