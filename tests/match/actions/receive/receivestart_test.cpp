// The receive starters: the quick receive by its distance and height
// table, tried once per handler call, and the turning receive that takes
// the ball into the dribble state.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <utility>

#include "match/actions/turn/ballturn.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/turndribble.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "support/turnfixture.h"

namespace {

class ReceiveStart : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        taiStrikeInterimReset();
        BallHolder = 0;
        mtPushLastToucher(16);
        p->actionState = ACT_1_RUN;
        p->heldWord = 0;
        p->topSpeed = 6400;
        // The meeting test times each candidate to its contact by the
        // motion's own event: frame 10 for every motion these cases start.
        for (int id : {475, 494, 497, 780, 781, 785}) header(id, 5);
        // The turn with the ball and the dummy meet it at frame 6.
        for (int id : {453, 894}) header(id, 3);
    }
    void TearDown() override {
        TurnFixture::TearDown();
    }
    void running(int32_t speed) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        p->actionStep = 0;
        p->runSpeed = speed;
        p->facing = p->moveDir = 0;
    }
};

// The quick-receive kinds by height row (14 - j) and distance column
// (16 - i): the top row has no kind (255) nine times, then 3, then 7 seven
// times; row 11 stops the near balls with 8 in columns 10 to 12 and 7 past
// them. An index off the table has no kind.
TEST(QuickReceiveTable, RowsThatDecideTheKind) {
    struct Case {
        int row;
        uint8_t want[17];
    };
    const Case cases[] = {
        {0, {255, 255, 255, 255, 255, 255, 255, 255, 255, 3, 7, 7, 7, 7, 7, 7, 7}},
        {5, {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 12, 12, 12, 12, 12, 12, 12}},
        {10, {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9}},
        {11, {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 8, 8, 8, 7, 7, 7, 7}},
        {14, {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases)
        for (int column = 0; column < 17; column++)
            EXPECT_EQ(rcvQuickKind(c.row, column), c.want[column]) << "row " << c.row << " column " << column;
    for (const auto& [row, column] : {std::pair{-1, 0}, std::pair{15, 0}, std::pair{0, -1}, std::pair{14, 17}})
        EXPECT_EQ(rcvQuickKind(row, column), 255) << row << " " << column;
}

// A late ball far off (the distance index past 16) is taken by the quick
// receive only below the table's top rows: a ball 13 height steps up has
// no entry (255), one 12 steps up is stopped (494 or 497, step 144). Too
// far even for a late ball (index past 20), nothing.
TEST_F(ReceiveStart, QuickReceiveByDistanceAndHeightTable) {
    struct Case {
        float dx, y;
        int started;
    };
    const Case cases[] = {
        {606.0f, -250.0f, 1},  // row 2, column 0: kind 0
        {606.0f, -280.0f, 0},  // row 1, column 0: none
        {800.0f, -250.0f, 0},  // index 27: past 20
    };
    // The ball crosses his run faster than 12288: awkward, a late ball.
    for (const Case& c : cases) {
        running(6000);
        ballAt(c.dx, 0.0f, c.y, 12800, 16384);
        PersonStepFlags = 0;
        EXPECT_EQ(st14TryQuickReceive(5), c.started) << c.dx << " " << c.y;
        if (c.started) {
            EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
            EXPECT_EQ(p->actionStep, 144);
            EXPECT_TRUE(motion.motionId == 494 || motion.motionId == 497) << motion.motionId;
            EXPECT_EQ(motion.frame, 2.0f);  // the one start frame
        } else {
            EXPECT_EQ(p->actionState, ACT_1_RUN);
            EXPECT_EQ(motion.motionId, 554);
        }
    }
}

// One attempt per handler call: a second call before the action switch
// clears the guard does nothing, the next handler call may try again.
TEST_F(ReceiveStart, QuickReceiveTriesOncePerHandlerCall) {
    running(6000);
    ballAt(606.0f, 0.0f, -250.0f, 12800, 16384);
    PersonStepFlags = 0;
    ASSERT_EQ(st14TryQuickReceive(5), 1);
    running(6000);
    EXPECT_EQ(st14TryQuickReceive(5), 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    PersonStepFlags = 0;  // the next handler call
    EXPECT_EQ(st14TryQuickReceive(5), 1);
}

// The turning receive takes the ball straight into the dribble state: the
// close turn (785, or 475 with command bit 0x200) at step 212, a late
// receiver's wider turn at step 211; a small turn starts nothing.
TEST_F(ReceiveStart, TurnReceiveHandsOverToTheDribbleState) {
    struct Case {
        uint32_t turn;
        uint32_t held;
        bool late;
        int motionId;  // 0: nothing started
        uint16_t step;
    };
    const Case cases[] = {
        {20, 0, false, 0, 0},
        {64, 0, false, 785, 212},
        {64, 0x200, false, 475, 212},
        {64, 0, true, 780, 211},
    };
    for (const Case& c : cases) {
        running(0);
        // Coming at the person, near enough that each turn meets it within its
        // speed cap from the first start frame it tries.
        ballAt(100.0f, 0.0f, -28.0f, 12000, 32768);
        p->heldWord = c.held;
        if (c.late) {
            p->actionState = ACT_14_RECEIVE;  // a receiver facing off the ball's line
            p->facing = 8192;
        }
        const uint8_t before = p->actionState;
        const int r = actTryReceiveTurnToDribble(5, 16384, c.turn);
        EXPECT_EQ(r, c.motionId ? 1 : 0) << c.turn << " " << c.held << " " << c.late;
        if (c.motionId) {
            EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH);
            EXPECT_EQ(p->actionStep, c.step);
            EXPECT_TRUE(motion.motionId == c.motionId || (c.motionId == 780 && motion.motionId == 781))
                << motion.motionId;
            EXPECT_EQ(p->sideDir, 16384);  // the side direction
        } else {
            EXPECT_EQ(p->actionState, before);
            EXPECT_EQ(motion.motionId, 554);
        }
    }
}

// When no start frame fits, the turning receive still runs off the ball at
// the last one (step 210): the close turn along the ball's run as 786, the
// late receiver's wider turn as 784. The need the last candidate left is the
// run-off's speed, but a ball far out of reach leaves a need far past any
// run (well over twice his top speed): the run-off keeps to his top speed.
TEST_F(ReceiveStart, TurnReceiveRunOffKeepsToTheTopSpeed) {
    struct Case {
        const char* name;
        bool late;
        int32_t speed;
        float dx;       // the ball straight ahead, coming at him
        int motionId;
        bool needOverTop;
    };
    const Case cases[] = {
        {"close turn, ball far out of reach", false, 3000, 700.0f, 786, true},
        {"close turn, ball at his feet", false, 3000, 4.0f, 786, false},
        {"wider turn of a late receiver, ball far out of reach", true, 5000, 700.0f, 784, true},
    };
    for (const Case& c : cases) {
        header(784, 5);
        header(786, 5);
        running(c.speed);
        p->moveDir = 32768;  // carried along the ball's way
        if (c.late) {
            p->actionState = ACT_14_RECEIVE;
            p->facing = 8192;
        }
        ballAt(c.dx, 0.0f, -28.0f, 8000, 32768);
        ASSERT_EQ(actTryReceiveTurnToDribble(5, 16384, 64), 1u) << c.name;
        ASSERT_EQ(p->actionStep, 210) << c.name << ": a start frame fitted";
        EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH) << c.name;
        EXPECT_EQ(motion.motionId, c.motionId) << c.name;
        const int32_t need = ContactSpeed;
        if (c.needOverTop) {
            ASSERT_GT(need, 2 * p->topSpeed) << c.name;
            EXPECT_EQ(p->motionSpeed, p->topSpeed) << c.name;
        } else {
            ASSERT_LT(need, p->topSpeed) << c.name;
            EXPECT_EQ(p->motionSpeed, need) << c.name;
        }
        EXPECT_LE(p->runSpeed, p->topSpeed) << c.name;
        if (c.motionId == 786) {
            EXPECT_EQ(p->runSpeed, c.needOverTop ? p->topSpeed : need) << c.name;
        }
    }
}

// A runner with a ball coming up from behind along his run turns with it
// (453, step 128); in the pass receiver's state 11 with the dummy command
// bit 0x800 he lets it run through instead (894, step 131).
TEST_F(ReceiveStart, ChoiceTurnsWithTheBallOrDummiesIt) {
    struct Case {
        uint8_t state;
        uint32_t held;
        int motionId;
        uint16_t step;
    };
    const Case cases[] = {
        {11, 0x800, 894, 131},
        {11, 0, 453, 128},
        {1, 0x800, 453, 128},
    };
    for (const Case& c : cases) {
        running(4000);
        p->actionState = c.state;
        p->heldWord = c.held;
        p->topSpeed = 6400;
        SideOutOfPossession[p->team & 1] = 0;
        // 30 behind, 100 up, overtaking at 6000 along the run: at the meeting
        // six frames on it lies as far ahead as the runner's own speed takes
        // him by the contact.
        ballAt(-30.0f, 0.0f, -100.0f, 6000, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; i++)
            mtBall->predX[i] = p->pos[0] - 30.0f + 6000.0f / 256.0f * float(i);
        mtBall->touchKind = 0;
        PersonStepFlags = 0;
        ASSERT_EQ(actChooseBallReceive(5, 0, 0), 1) << int(c.state) << " " << c.held;
        EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
        EXPECT_EQ(p->actionStep, c.step) << int(c.state) << " " << c.held;
        EXPECT_EQ(motion.motionId, c.motionId) << int(c.state) << " " << c.held;
    }
}

// Each starter keeps its own once-per-call guard: trying the one-touch play
// (as the kind choice does under a forced direction) or the quick receive
// leaves the receive chooser's and the side touch's bits free for the same
// handler call, and the turn chooser's and the cached team-AI answers' bits
// untouched.
TEST_F(ReceiveStart, EachStarterGuardsItsOwnTry) {
    for (int first = 0; first < 2; first++) {
        running(6000);
        ballAt(606.0f, 0.0f, -250.0f, 9000, 16384);
        PersonStepFlags = 0;
        if (first == 0) {
            EXPECT_EQ(actTryOneTouchPlay(5), 0);
            EXPECT_EQ(actTryOneTouchPlay(5), 0);
        } else {
            st14TryQuickReceive(5);
            running(6000);
        }
        EXPECT_EQ(PersonStepFlags & (kReceiveChooserTried | kSideTouchTried | 0x0Eu), 0u) << first;
    }
}

}  // namespace
