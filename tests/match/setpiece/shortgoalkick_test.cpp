// The short goal kick of the set-piece routine: the taker plays the ball at
// his motion's event, or when the motion ends without one, and leaves the
// routine; until then the ball stays on the spot.
#include <gtest/gtest.h>

#include "match/core/ball.h"
#include "match/core/situation.h"
#include "match/setpiece/fktaker.h"
#include "support/fallpersons.h"

namespace {

class ShortGoalKick : public FallsTest {
protected:
    static constexpr int kKeeper = 12, kMotion = 500, kEvent = 16;
    void SetUp() override {
        FallsTest::SetUp();
        mtSetSeqState(1, SIT_GOAL_KICK);
        motion(kMotion, 40, kEvent);
        ballPlace(12217.0f, 2088.0f);
        PersonRecord& k = place(kKeeper, 12300.0f, 2088.0f, 32768, 32768, 0);
        k.actionState = 48;
        k.actionStep = 33;
        place(15, 9000.0f, 3000.0f, 0, 0, 0);  // a team-mate up the pitch
    }
    void at(float frame) {
        play(kKeeper, kMotion, frame);
        ctrl[kKeeper].startFlag = 0;
        ctrl[kKeeper].blendFrames = 0;
        ctrl[kKeeper].speed = 1.0f;
    }
};

TEST_F(ShortGoalKick, PlayedAtTheMotionsEventAndNotBefore) {
    at(4.0f);
    spState48(kKeeper);
    EXPECT_EQ(mtPersons[kKeeper].actionState, 48) << "the run to the ball goes on";
    EXPECT_EQ(mtBall->speed, 0);
    at(float(kEvent));
    spState48(kKeeper);
    EXPECT_EQ(mtPersons[kKeeper].actionState, 24) << "the kick taken, the taker plays on";
    EXPECT_GT(mtBall->speed, 0);
    EXPECT_EQ(LastToucherHistory[0], kKeeper);
}

TEST_F(ShortGoalKick, AMotionEndingWithoutItsEventStillPlaysTheBall) {
    at(8.0f);
    ctrl[kKeeper].playCount = MOTION_ENDED;
    spState48(kKeeper);
    EXPECT_EQ(mtPersons[kKeeper].actionState, 24);
    EXPECT_GT(mtBall->speed, 0) << "a goal kick that is never played would stop the match";
}

}  // namespace
