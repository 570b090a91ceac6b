// The injury state: the stop, one second's walk, the fall held to frame 170,
// the limp, the lying motion and the recording of the injury, and the step
// set from outside that only records.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/common/injurystate.h"
#include "match/actions/handlers.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/scenes/sceneplayback.h"
#include "match/teamai/injuryrecords.h"
#include "support/oneperson.h"
#include "support/sceneprobe.h"

namespace {

class Injury : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        attachPerson();
        allMotionFrames(200);
        mtFramesPerSecond = 60;
        mtFrameRateFactor = 256.0f;
        motion.active = 1;
        p->actionState = ACT_82_INJURY;
        p->actionStep = 0;
        p->squadSlot = 5;
        mtPeriod = 1;
        mtRemainingTicks = 777;
    }
    // One frame as the action switch runs it: the motion, then the handler.
    void frame() {
        sysMotionStep(&motion);
        st82Injury(5);
    }
};

TEST_F(Injury, IsTheHandlerOfState82) { EXPECT_EQ(actStateHandler(ACT_82_INJURY), &st82Injury); }

TEST_F(Injury, WalkLastsOneSecondAtEitherRate) {
    for (uint8_t fps : {uint8_t(60), uint8_t(50)}) {
        mtFramesPerSecond = fps;
        p->actionStep = 2;
        p->stateWordA = 99;
        int frames = 0;
        while (p->actionStep != 4 && frames < 500) {
            st82Injury(5);
            ++frames;
        }
        EXPECT_EQ(frames, fps) << int(fps);
        EXPECT_EQ(p->stateWordA, fps) << int(fps);
    }
}

TEST_F(Injury, FallIsHeldToFrame170ThenLimpsAndLiesDown) {
    p->actionStep = 4;
    st82Injury(5);
    EXPECT_EQ(motion.motionId, 1087);
    EXPECT_EQ(p->actionStep, 5);
    int frames = 0;
    const uint16_t fallFacing = p->facing;
    while (p->actionStep == 5 && frames < 1000) {
        frame();
        ++frames;
    }
    ASSERT_EQ(p->actionStep, 6);
    EXPECT_NEAR(motion.frame, 170.0f, motion.speed);
    // The fall goes through the scene playback, which has no turns for it.
    EXPECT_EQ(p->facing, fallFacing);
    st82Injury(5);
    EXPECT_EQ(motion.motionId, 588);
    EXPECT_EQ(p->motionSpeed, 3584);
    EXPECT_EQ(p->actionStep, 7);
    frames = 0;
    while (p->actionStep == 7 && frames < 1000) {
        frame();
        ++frames;
    }
    ASSERT_EQ(p->actionStep, 8);
    const SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    EXPECT_EQ(sq->unavailable, 0);
    sqSetStatusByte(const_cast<SquadParamRecord*>(sq), 1);  // the injury pending
    {
        // As he starts to lie the lying player's state takes him on.
        const SceneStateProbe lying(70, SCR_STATE_FOULED_PLAYER);
        st82Injury(5);
    }
    EXPECT_EQ(motion.motionId, 901);
    EXPECT_EQ(p->actionState, ACT_70_FOULED_PLAYER) << "handed on as he starts to lie";
    EXPECT_EQ(p->actionStep, 0);
    EXPECT_EQ(sq->unavailable, 1);
    EXPECT_EQ(mtAbsenceOf(sq)->incidentTime, recGetMatchTick(1, 777));
    EXPECT_EQ(sqGetStatusByte(sq), 0) << "the pending status is cleared";
    // Without that state he lies on in the injury state's last step.
    const SceneStateAbsence noLying(70);
    p->actionState = ACT_82_INJURY;
    p->actionStep = 8;
    sqSetStatusByte(const_cast<SquadParamRecord*>(sq), 1);
    st82Injury(5);
    EXPECT_EQ(p->actionStep, 10);
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(p->actionState, ACT_82_INJURY);
    EXPECT_EQ(p->actionStep, 10);
    EXPECT_EQ(motion.motionId, 901);
}

TEST_F(Injury, StepNineOnlyRecords) {
    motion.motionId = 447;
    p->actionStep = 9;
    st82Injury(5);
    EXPECT_EQ(motion.motionId, 447);
    EXPECT_EQ(p->actionStep, 10);
    EXPECT_EQ(mtPersonSquad(p)->unavailable, 1);
    EXPECT_EQ(sqGetStatusByte(mtPersonSquad(p)), 0);
}

TEST_F(Injury, StopsThenWaitsToStand) {
    motion.motionId = 17;  // running
    p->runSpeed = 5000;
    st82Injury(5);
    EXPECT_EQ(p->actionStep, 1);
    motion.motionId = 908;  // the stop reports him standing
    st82Injury(5);
    EXPECT_EQ(p->actionStep, 2);
}

}  // namespace
