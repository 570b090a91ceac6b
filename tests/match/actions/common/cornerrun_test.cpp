// The corner-flag run: the flag on the far side of the restart written into
// the ball's meet point every frame, the target point kept on the runner, and
// the ends of the run.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/common/cornerrun.h"
#include "match/actions/handlers.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/oneperson.h"

namespace {

// Calls the state 29 handler directly on a prepared runner and checks what one frame writes to the
// ball's meet point, the runner and his state. The fixture supplies a run that may go on: open
// play, nobody on the ball, and a runner well short of the goal line. The tests then vary
// position, restart point, sequence and possession to find which flag is chosen and when the run
// gives way to state 7.
class CornerRun : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        mtFramesPerSecond = 60;
        mtFrameRateFactor = 256.0f;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        motion.active = 1;
        p->actionState = ACT_29_CORNER_RUN;
        p->actionStep = 0;
        p->topSpeed = 7000;
        p->pos[0] = 9000.0f;
        p->pos[2] = 1000.0f;
        RestartPoint[2] = 0.0f;
        BallHolder = BallOwner = 0;
    }
    void TearDown() override {
        // The sequence state and the restart point are globals, so they are put back before the
        // next test.
        mtClearSeqState();
        RestartPoint[2] = 0.0f;
        OnePersonTest::TearDown();
    }
};

TEST_F(CornerRun, IsTheHandlerOfState29) { EXPECT_EQ(actStateHandler(ACT_29_CORNER_RUN), &st29CornerRun); }

TEST_F(CornerRun, RunsToTheFlagFarFromTheRestart) {
    struct Case { int person; float x, z, restartZ; float flagX, flagZ; };
    // The positive flag needs the runner's z to be strictly greater than the restart's: 1000
    // against 0 gives 8729, as does -500 against -600, while 1000 against 2000 gives -8729.
    const Case cases[] = {
        {5, 9000.0f, 1000.0f, 0.0f, 13465.0f, 8729.0f},
        {5, 9000.0f, 1000.0f, 2000.0f, 13465.0f, -8729.0f},
        {5, 9000.0f, 1000.0f, 1000.0f, 13465.0f, -8729.0f},  // level: the negative flag
        {16, -9000.0f, -500.0f, -600.0f, -13465.0f, 8729.0f},  // side 1 attacks -x
    };
    for (const Case& c : cases) {
        PersonRecord* q = &mtPersons[c.person];
        // Person 16 borrows the fixture's motion record for his row and gives it up at the end of
        // the pass; person 5 keeps the one attached in SetUp.
        q->motion = &motion;
        q->actionState = ACT_29_CORNER_RUN;
        q->topSpeed = 7000;
        q->pos[0] = c.x;
        q->pos[2] = c.z;
        RestartPoint[2] = c.restartZ;
        st29CornerRun(c.person);
        EXPECT_EQ(mtBall->meetX, c.flagX) << c.person << " " << c.restartZ;
        EXPECT_EQ(mtBall->meetZ, c.flagZ) << c.person << " " << c.restartZ;
        EXPECT_EQ(q->touchMode, 2);
        // The flag goes into the meet point only; the runner's own target stays where he stands.
        EXPECT_EQ(q->targetX, q->pos[0]);
        EXPECT_EQ(q->targetZ, q->pos[2]);
        EXPECT_EQ(q->actionState, ACT_29_CORNER_RUN);
        if (c.person != 5) q->motion = nullptr;
    }
}

TEST_F(CornerRun, EndsNearTheGoalLineOrWhenPlayMovesOn) {
    struct Case { float x; uint8_t seq, owner, holder; bool ends; };
    // The first two rows pin the edge: 13465 - 128 = 13337 ends the run, one unit less does not.
    const Case cases[] = {
        {13336.0f, 1, 0, 0, false},
        {13337.0f, 1, 0, 0, true},   // 128 short of the line
        {9000.0f, 2, 0, 0, true},    // out of open play
        {9000.0f, 1, 7, 0, true},    // someone holds the ball
        {9000.0f, 1, 0, 9, true},
        {9000.0f, 1, 0, 5, false},   // the runner himself holds it
    };
    for (const Case& c : cases) {
        p->actionState = ACT_29_CORNER_RUN;
        // A nonzero step shows both outcomes: ending resets it to 0, running on leaves it at 4.
        p->actionStep = 4;
        p->pos[0] = c.x;
        mtSetSeqState(SEQ_1_SITUATION, c.seq);
        BallOwner = c.owner;
        BallHolder = c.holder;
        st29CornerRun(5);
        EXPECT_EQ(p->actionState, c.ends ? 7 : 29) << c.x << " " << int(c.seq);
        EXPECT_EQ(p->actionStep, c.ends ? 0 : 4) << c.x;
    }
}

}  // namespace
