// Forgetting a dribble-move request, and the follow-up stage a ball holder's
// turn 744 or 745 arms.
#include <gtest/gtest.h>

#include "match/actions/dribble/moverequest.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

// The fixture's person p is the one the test addresses by index 5, so the holder set there decides
// whether he has the ball.
class MoveRequest : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        actMoveGesturesReset();
        allMotionFrames(60);
        attachPerson();
        // Differs from the 1234 that dirty() records, so the final angle shows whether the
        // follow-up was armed.
        p->wantDir = 20000;
    }
    // Every gesture half-way through, the way a frame of pad input leaves them.
    void dirty() {
        // Nonzero values throughout, so a field the clear skips shows up as a failure instead of
        // passing on a zero it already had.
        p->stateWordA = 0x1FF;
        p->stickHoldTimer = 30;
        MoveGestureRecord& g = MoveGestureState;
        g.idleCounter = 4;
        for (MoveGestureStage& s : g.stick) s = MoveGestureStage{2, 1, 6};
        for (int i = 0; i < ML_PRESS_LATCHES; ++i) g.latch[i] = 1, g.latchCountdown[i] = 9;
        g.recordedAngle = 1234;
        RotateSide = 1;
    }
};

TEST_F(MoveRequest, ClearsEveryStageAndLatchAndArmsTheFollowUpAfter744And745) {
    struct Case {
        const char* name;
        uint16_t motion;
        bool holder;
        bool armed;
    };
    // 743 and 746 bound the motion pair on both sides; 744 without the ball shows that the motion
    // alone does not arm the stage.
    const Case cases[] = {
        {"744 with the ball", 744, true, true},
        {"745 with the ball", 745, true, true},
        {"744 without the ball", 744, false, false},
        {"743 with the ball", 743, true, false},
        {"746 with the ball", 746, true, false},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each case must dirty the state again: the case
        // before leaves cleared stages and, if armed, an angle of 20000.
        dirty();
        sysMotionStart(&motion, c.motion, 0);
        // Without the ball, another person (7) holds it, not nobody.
        BallHolder = c.holder ? 5 : 7;
        EXPECT_EQ(actClearMoveRequest(5), 0) << c.name;
        const MoveGestureRecord& g = MoveGestureState;
        EXPECT_EQ(p->stateWordA, 0) << c.name;
        EXPECT_EQ(p->stickHoldTimer, 0) << c.name;
        EXPECT_EQ(g.idleCounter, 0) << c.name;
        for (int k = 0; k < MG_STICK_GESTURES; ++k) {
            const MoveGestureStage& s = g.stick[k];
            // Arming touches one gesture only; the others must end at zero even in the armed
            // cases.
            if (c.armed && k == MG_SIDE) {
                EXPECT_EQ(s.stage, MG_SIDE_FOLLOW_UP_STAGE) << c.name;
                EXPECT_EQ(s.countdown, FrameStepTable[8]) << c.name;
                EXPECT_EQ(s.counter, 0) << c.name;
            } else {
                EXPECT_EQ(s.stage, 0) << c.name << ", gesture " << k;
                EXPECT_EQ(s.countdown, 0) << c.name << ", gesture " << k;
                EXPECT_EQ(s.counter, 0) << c.name << ", gesture " << k;
            }
        }
        for (int i = 0; i < ML_PRESS_LATCHES; ++i) {
            EXPECT_EQ(g.latch[i], 0) << c.name;
            EXPECT_EQ(g.latchCountdown[i], 0) << c.name;
        }
        // The clear leaves the angle alone: it stays 1234 unless arming overwrites it with
        // wantDir.
        EXPECT_EQ(g.recordedAngle, c.armed ? 20000 : 1234) << c.name << ": the recorded direction";
        EXPECT_EQ(RotateSide, 1) << c.name << ": the rotation side is no stage";
    }
}

}  // namespace
