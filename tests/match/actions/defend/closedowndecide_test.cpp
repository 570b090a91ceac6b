// The approach style choice (its timer, the level-0 closer, the entry reset)
// and the cover point's placement: the goal-line and touchline clamps, the
// point from the free ball's meet point, and style 8's pull across.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/defend/ballcontrolmotion.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/defend/closedowndecide.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/core/level.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class CloseDownDecide : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        LevelSetting = 0;
        BallHolder = 0;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        ballZone = 0;
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 1;
        p->controlByte = 1;
    }
};

TEST_F(CloseDownDecide, ApproachTimerAndTheLevelZeroCloser) {
    p->stateWordB = 0;
    p->actByteA = 0;
    st22PickApproach(5);
    EXPECT_EQ(p->actByteA, 5);      // a selected closer at level 0
    EXPECT_EQ(p->stateWordB, 32);   // a selected person counts as the top level
    p->actByteA = 7;
    st22PickApproach(5);            // the timer runs: nothing changes
    EXPECT_EQ(p->actByteA, 7);
    EXPECT_EQ(p->stateWordB, 31);
    p->controlByte = 2;
    p->stateWordB = 1;
    st22PickApproach(5);
    EXPECT_EQ(p->stateWordB, 48);   // below level 3
    LevelSetting = 2;
    p->stateWordB = 1;
    st22PickApproach(5);
    EXPECT_EQ(p->stateWordB, 48);
    p->actionStep = 0;              // the entry clears the timer and the style
    p->stateWordB = 20;
    p->actByteA = 7;
    LevelSetting = 3;
    st22PickApproach(5);
    EXPECT_EQ(p->stateWordB, 32);
    EXPECT_GE(p->actByteA, 4);
    EXPECT_LE(p->actByteA, 9);
    // No opposing active person: nothing at all.
    taiSideActivePair[1][0] = 0;
    p->stateWordB = 9;
    st22PickApproach(5);
    EXPECT_EQ(p->stateWordB, 9);
}

TEST_F(CloseDownDecide, CoverPointFromTheFreeBallAndItsClamps) {
    p->refDir = 0;
    p->pos[0] = -5000.0f;
    p->pos[2] = 0.0f;
    mtBall->dir = 0;
    mtBall->speed = 0;
    struct Case { const char* what; float mx, mz; int32_t c; float x, z; };
    // With nobody holding the ball the point lies c from the meet point on
    // the way to the own goal centre (-13465, 0).
    const Case cases[] = {
        {"straight back", -2000.0f, 0.0f, 1000, -3000.0f, 0.0f},
        {"past the goal line", -13000.0f, 0.0f, 1000, -13401.0f, 0.0f},
    };
    for (const Case& c : cases) {
        mtBall->meetX = c.mx;
        mtBall->meetZ = c.mz;
        p->actByteA = 4;
        st22SetCoverPoint(5, c.c, 0x8000);
        EXPECT_NEAR(mtBall->meetX, c.x, 2.0f) << c.what;
        EXPECT_NEAR(mtBall->meetZ, c.z, 2.0f) << c.what;
    }
    // Off the touchline.
    mtBall->meetX = -13000.0f;
    mtBall->meetZ = 8700.0f;
    st22SetCoverPoint(5, 64, 0x8000);
    EXPECT_LE(mtBall->meetZ, 8665.0f);
    EXPECT_GE(mtBall->meetX, -13401.0f);
    // A pass of the other side on its way (more than one predicted frame to
    // its meet point): the point lies c from where the pass is aimed toward
    // the own goal, whatever the meet point and the last restart's point.
    LastToucherHistory[0] = 16;
    mtBall->touchKind = 1;
    mtBall->meetX = -2000.0f;
    mtBall->meetZ = 0.0f;
    PassTarget[0] = -6000;
    PassTarget[1] = 0;
    RestartPoint[0] = 4000.0f;
    RestartPoint[2] = 3000.0f;
    p->actByteA = 4;
    for (const int32_t steps : {2, 1}) {
        mtBall->meetSteps = steps;
        mtBall->meetX = -2000.0f;
        mtBall->meetZ = 0.0f;
        st22SetCoverPoint(5, 1000, 0x8000);
        EXPECT_NEAR(mtBall->meetX, steps == 2 ? -7000.0f : -3000.0f, 2.0f) << "meet steps " << steps;
    }
    mtBall->touchKind = 0;
    LastToucherHistory[0] = 0;
    PassTarget[0] = PassTarget[1] = 0;
    RestartPoint[0] = RestartPoint[2] = 0.0f;
    // Style 8 pulls the point halfway across to the person when he is wide of it.
    mtBall->meetX = -2000.0f;
    mtBall->meetZ = 0.0f;
    p->pos[2] = 1000.0f;
    p->actByteA = 8;
    st22SetCoverPoint(5, 1000, 0x8000);
    EXPECT_NEAR(mtBall->meetX, (-3000.0f + -5000.0f) / 2.0f, 2.0f);
}

// Keeping the ball before a held motion: a person still slowing down does
// not play it yet; one standing square to the angle plays it, and a motion
// already running is not started again.
TEST_F(CloseDownDecide, BallControlPlaysTheMotionOnceStoodAndTurned) {
    allMotionFrames(60);
    struct Case {
        const char* what;
        uint16_t motion;
        uint8_t hold;     // the stop's halt countdown
        uint16_t angle;   // asked of a person facing 0
        int want;
        uint16_t after;   // the motion then
    };
    const Case cases[] = {
        {"still halting", 0, 3, 0, 0, 0},
        {"stood and square", 0, 0, 0, 1, 302},
        {"already playing it", 302, 0, 0, 1, 302},
    };
    for (const Case& c : cases) {
        SetUp();
        allMotionFrames(60);
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = 5.0f;
        p->facing = p->moveDir = 0;
        p->angleToBall = 0;
        p->runSpeed = 0;
        p->holdTimer = c.hold;
        EXPECT_EQ(actBallControlToMotion(5, c.angle, 302), c.want) << c.what;
        if (c.want) {
            EXPECT_EQ(motion.motionId, c.after) << c.what;
        } else {
            EXPECT_NE(motion.motionId, 302) << c.what;
        }
        if (c.motion == 302) {
            EXPECT_FLOAT_EQ(motion.frame, 5.0f) << "not restarted";
        }
    }
}

}  // namespace
