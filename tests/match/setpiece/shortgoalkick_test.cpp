// The short goal kick of the set-piece routine: the taker plays the ball at
// his motion's event, or when the motion ends without one, and leaves the
// routine; until then the ball stays on the spot.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/setpiece/fktaker.h"
#include "support/fallpersons.h"

namespace {

class ShortGoalKick : public FallsTest {
protected:
    static constexpr int kKeeper = 12, kMotion = 500, kEvent = 16;
    void SetUp() override {
        FallsTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
        motion(kMotion, 40, kEvent);
        ballPlace(12217.0f, 2088.0f);
        PersonRecord& k = place(kKeeper, 12300.0f, 2088.0f, 32768, 32768, 0);
        k.actionState = ACT_48_SET_PIECE_TAKER;
        k.actionStep = 33;
        place(15, 9000.0f, 3000.0f, 0, 0, 0);  // a team-mate up the pitch
    }
    void TearDown() override {
        SetPieceKicker = SetPiecePartner = 255;
        FallsTest::TearDown();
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
    EXPECT_EQ(mtPersons[kKeeper].actionState, ACT_48_SET_PIECE_TAKER) << "the run to the ball goes on";
    EXPECT_EQ(mtBall->speed, 0);
    at(float(kEvent));
    spState48(kKeeper);
    EXPECT_EQ(mtPersons[kKeeper].actionState, ACT_24_MOVING) << "the kick taken, the taker plays on";
    EXPECT_GT(mtBall->speed, 0);
    EXPECT_EQ(LastToucherHistory[0], kKeeper);
}

TEST_F(ShortGoalKick, AMotionEndingWithoutItsEventStillPlaysTheBall) {
    at(8.0f);
    ctrl[kKeeper].playCount = MOTION_ENDED;
    spState48(kKeeper);
    EXPECT_EQ(mtPersons[kKeeper].actionState, ACT_24_MOVING);
    EXPECT_GT(mtBall->speed, 0) << "a goal kick that is never played would stop the match";
}

// The short goal kick is launched straight from a stand: the kick states'
// turn words (the run-on gap and the steering shift) mean nothing yet, and
// whatever a former state left in their place must not reach the ball. (The
// pass of step 32 goes through the kick states: the free kick's tests hold it.)
TEST_F(ShortGoalKick, LeftOverWordsNeverReachTheBall) {
    struct Case {
        const char* what;
        int32_t a, b;  // the words a former state left in the turn words' place
    };
    const Case cases[] = {
        {"clean words", 0, 0},
        {"large words", 0x7FFF0000, 0x12345678},
        {"negative words", -2000000000, -70000},
        {"a wide run-on gap", 128, 0},
        {"a wide steering shift", 0, 128},
    };
    int32_t clean = -1;
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = mtPersons[kKeeper];
        k.stateWordA = c.a;
        k.stateWordB = c.b;
        for (uint8_t& h : LastToucherHistory) h = 255;
        LastToucherHistory[0] = kKeeper;  // the taker's own ball: the set piece runs on
        BallHolder = kKeeper;
        ballPredictPath(100);  // the ball still on its spot
        mtSetRandomSeed(0x5EED0033u);  // every case draws alike
        SetPieceKicker = kKeeper;
        SetPiecePartner = 15;  // the goal kick's receiver
        at(float(kEvent));
        spState48(kKeeper);
        ASSERT_EQ(k.actionState, 24) << c.what << ": the kick taken";
        EXPECT_EQ(k.passTarget, 15) << c.what << ": played to the receiver";
        EXPECT_GT(mtBall->speed, 0) << c.what;
        EXPECT_LE(mtBall->speed, 32768) << c.what << ": beyond the launch's fastest kick";
        if (clean < 0) clean = mtBall->speed;
        EXPECT_EQ(mtBall->speed, clean) << c.what << ": the same kick whatever the words held";
    }
}

}  // namespace
