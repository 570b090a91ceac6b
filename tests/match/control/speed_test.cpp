// Run speed ramps and brakes, and the body swings of the turning motions.
#include <gtest/gtest.h>

#include "match/camera/camera.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// Person 5 runs with a controller that belongs to the fixture, in motion 554, dry and at 60 frames
// per second, so a duration passed as 32 means 32 frames unless a test changes the rate.
class Speed : public ::testing::Test {
protected:
    MotionCtrl motion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        mtFillFrameStepTable();
        ballOwnerReset();
        p = &mtPersons[5];
        p->motion = &motion;
        motion.motionId = 554;
        mtRateByte = 60;
        // No side has just lost the ball, and a touch timer of 64 lies past the 24 frames of slow
        // start, so a test must set both to get the half rate.
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        BallTouchTimer = 64.0f;
        KeeperReleaseKind = 0;
        recPitchWeatherWord = 0;
    }
    // The person table outlives the fixture, so the pointer to its motion member has to be cleared
    // before that member is destroyed.
    void TearDown() override {
        p->motion = nullptr;
        mtRateByte = 0;
    }
};

TEST_F(Speed, RampFromStandstillByFrameRateAndPossession) {
    struct Case {
        const char* name;
        uint8_t rate;
        uint8_t lostBall;
        float touchTimer;
        uint8_t tiredness;
        int32_t step;
    };
    // The duration is scaled by rate / 60 and truncated before the division: 32 * 50 / 60 gives
    // 26, and 6400 / 26 gives 246. Tiredness takes 12 per point off the speed being divided, so
    // 100 points leave 5200 / 32 = 162.
    const Case cases[] = {
        {"60 fps: 6400 / 32", 60, 0, 64.0f, 0, 200},
        {"50 fps: d = 26", 50, 0, 64.0f, 0, 246},
        {"rate byte 0 is unscaled", 0, 0, 64.0f, 0, 200},
        {"lost the ball 10 frames ago: half rate", 60, 1, 10.0f, 0, 100},
        {"lost the ball at frame 24 still", 60, 1, 24.0f, 0, 100},
        {"lost the ball 25 frames ago: full rate", 60, 1, 25.0f, 0, 200},
        {"tired: (6400 - 1200) / 32", 60, 0, 64.0f, 100, 162},
    };
    for (const Case& c : cases) {
        mtRateByte = c.rate;
        SideOutOfPossession[p->team] = c.lostBall;
        BallTouchTimer = c.touchTimer;
        p->tiredness = c.tiredness;
        p->runSpeed = 0;
        plApproachRunSpeed(5, 6400, 32);
        EXPECT_EQ(p->runSpeed, c.step) << c.name;
        // The second call adds the same step again, so the ramp is linear and does not depend on
        // the speed already reached.
        plApproachRunSpeed(5, 6400, 32);
        EXPECT_EQ(p->runSpeed, 2 * c.step) << c.name;
    }
}

TEST_F(Speed, RampReachesTheTopIn32FramesAndStopsAtTheTarget) {
    p->runSpeed = 0;
    for (int f = 0; f < 32; f++) plApproachRunSpeed(5, 6400, 32);
    EXPECT_EQ(p->runSpeed, 6400);
    p->runSpeed = 0;
    // The step is not a share of the target, since 450 / 32 would add only 14 a frame. It stays
    // 200, giving 200, 400 and then 450, where the last step is cut short.
    for (int f = 0; f < 3; f++) plApproachRunSpeed(5, 450, 32);
    EXPECT_EQ(p->runSpeed, 450);
}

TEST_F(Speed, KeeperReleaseEndsTheSlowStartUnlessADribbleTouch) {
    SideOutOfPossession[p->team] = 1;
    BallTouchTimer = 5.0f;
    KeeperReleaseKind = 3;
    p->runSpeed = 0;
    plApproachRunSpeed(5, 6400, 32);
    EXPECT_EQ(p->runSpeed, 200);
    // With touch kind 5 the release no longer cancels the slow start, and the step falls back from
    // 200 to 100.
    mtBall->touchKind = 5;
    p->runSpeed = 0;
    plApproachRunSpeed(5, 6400, 32);
    EXPECT_EQ(p->runSpeed, 100);
    mtBall->touchKind = 0;
}

TEST_F(Speed, BrakingByPitchAndMotion) {
    struct Case {
        const char* name;
        uint16_t motionId;
        int wet;
        int32_t step;
    };
    // Braking divides 6400 by a duration that the pitch and the motion change: 6400 / 35 = 182 on
    // a wet pitch, 6400 / 19 = 336 in motion 276.
    const Case cases[] = {
        {"dry: 6400 / 32", 554, 0, 200},
        {"wet: d = 35", 554, 1, 182},
        {"motion 276: d = 19", 276, 0, 336},
    };
    for (const Case& c : cases) {
        motion.motionId = c.motionId;
        recPitchWeatherWord = c.wet;
        p->runSpeed = 5000;
        plApproachRunSpeed(5, 0, 32);
        EXPECT_EQ(p->runSpeed, 5000 - c.step) << c.name;
    }
    recPitchWeatherWord = 0;
    motion.motionId = 554;
    p->runSpeed = 4100;
    plApproachRunSpeed(5, 4000, 32);
    EXPECT_EQ(p->runSpeed, 4000) << "not below the target";
    // The stop rule comes before the target: 150 is within one step of 200, so the speed drops to
    // 0 although 100 was asked for.
    p->runSpeed = 150;
    plApproachRunSpeed(5, 100, 32);
    EXPECT_EQ(p->runSpeed, 0) << "at or below one step the person stops";
}

TEST_F(Speed, AFrameRateThatLeavesNoFramesChangesNothing) {
    mtRateByte = 15;
    p->runSpeed = 1000;
    // A duration that truncates to 0 cannot be divided by, so all three approach functions must
    // leave the speed as it is.
    plApproachRunSpeed(5, 6400, 3);  // 15 x 3 / 60 = 0 frames
    EXPECT_EQ(p->runSpeed, 1000);
    plApproachRunSpeedSoft(5, 6400, 3);
    EXPECT_EQ(p->runSpeed, 1000);
    p->motionSpeed = 10;
    plApproachMotionSpeed(5, 3000, 3);
    EXPECT_EQ(p->motionSpeed, 10);
}

TEST_F(Speed, SoftApproachCapsItsSteps) {
    p->runSpeed = 0;
    plApproachRunSpeedSoft(5, 6400, 12);  // 6400 / 12 = 533, capped
    EXPECT_EQ(p->runSpeed, 512);
    p->runSpeed = 3000;
    // Slowing down stretches the duration by half, 32 to 48, and 6400 / 48 = 133 stays under the
    // cap of 512.
    plApproachRunSpeedSoft(5, 0, 32);  // d' = 48: 133
    EXPECT_EQ(p->runSpeed, 3000 - 133);
}

TEST_F(Speed, MotionSpeedRisesByAShareOfTheTarget) {
    p->motionSpeed = 0;
    p->tiredness = 50;
    plApproachMotionSpeed(5, 3000, 30);
    EXPECT_EQ(p->motionSpeed, 100) << "3000 / 30, tiredness not counted";
    // A negative motion speed is not ramped: it jumps straight to the target, where a step of 700
    // / 30 would have reached only 18.
    p->motionSpeed = -5;
    plApproachMotionSpeed(5, 700, 30);
    EXPECT_EQ(p->motionSpeed, 700);
    p->motionSpeed = 2000;
    p->tiredness = 0;
    // With a target of 0 there is no share to take, so the brake works from 6400 again: 6400 / 48
    // = 133.
    plApproachMotionSpeed(5, 0, 32);  // d' = 48
    EXPECT_EQ(p->motionSpeed, 2000 - 133);
    EXPECT_EQ(plSetSpeedBCapped(5, 900, 800), 800);
}

TEST_F(Speed, DecelerateStopsAtZero) {
    p->runSpeed = 800;
    // When the cut uses up the speed, the answer is the speed before it, 800, while the stored
    // speed becomes 0. Otherwise the answer is the reduced speed, 3000 - 1024 = 1976.
    EXPECT_EQ(plDecelerate(5, 1024), 800);
    EXPECT_EQ(p->runSpeed, 0);
    p->runSpeed = 3000;
    EXPECT_EQ(plDecelerate(5, 1024), 1976);
}

TEST_F(Speed, TurningMotionsSwingTheFacingAgainstTheMirror) {
    struct Case {
        uint16_t motionId;
        uint8_t mirror;
        int result;
        uint16_t facing;
    };
    // Motion 275 swings the facing by 14336 yet answers 0, so the result does not tell whether the
    // facing moved. Facings wrap at 65536, hence the cast: 10000 - 14336 becomes 61200.
    const Case cases[] = {{182, 0, 1, 10000 + 7168}, {182, 1, 1, 10000 - 7168}, {197, 0, 1, 17168},
                          {554, 0, 0, 10000}, {275, 0, 0, 10000 + 14336}, {275, 1, 0, uint16_t(10000 - 14336)}};
    for (const Case& c : cases) {
        motion.motionId = c.motionId;
        motion.mirror = c.mirror;
        p->facing = 10000;
        EXPECT_EQ(plTurnFacingForMotion(5), c.result) << c.motionId;
        EXPECT_EQ(p->facing, c.facing) << c.motionId << " mirror " << int(c.mirror);
    }
}

TEST_F(Speed, TurnMotionFacingOnlyWhenFarOffOrNearTheSwing) {
    struct Case {
        uint16_t motionId;
        uint16_t dir;
        int result;
        uint16_t facing;
    };
    // Facing 0, mirror clear: the swing g is 7168.
    const Case cases[] = {
        {187, 30000, 1, 7168},      // always swings
        {182, 30000, 1, 7168},      // 117/256 off: far off
        {182, 26000, 0, 0},         // 101/256 off, g 73/256 off: neither
        {182, 9000, 1, 7168},       // within 64/256 of the swing
        {21, 30000, 1, 7168},       // approaches by at most 7168
        {21, 4000, 1, 4000},
        {554, 30000, 0, 0},
    };
    for (const Case& c : cases) {
        motion.motionId = c.motionId;
        motion.mirror = 0;
        // The swing is relative to the current facing, so each case has to start again from 0.
        p->facing = 0;
        EXPECT_EQ(plTurnFacingForTurnMotion(5, c.dir), c.result) << c.motionId << " to " << c.dir;
        EXPECT_EQ(p->facing, c.facing) << c.motionId << " to " << c.dir;
    }
}

TEST_F(Speed, PreTurnBeforeTheNextMotion) {
    struct Case {
        uint16_t playing, next;
        int result;
        uint16_t facing;
    };
    // The amount depends on the pair of motions, not on the next one alone: into 182 it is 16384
    // from motion 1, 8192 from 276 and nothing from 554. The turn from 276 still answers 0.
    const Case cases[] = {
        {1, 182, 1, 16384}, {276, 182, 0, 8192}, {554, 182, 0, 0},
        {182, 276, 1, 6144}, {554, 420, 1, 2048}, {1, 700, 0, 0},
    };
    for (const Case& c : cases) {
        motion.motionId = c.playing;
        p->facing = 0;
        EXPECT_EQ(plPreTurnForMotion(5, c.next, 30000), c.result) << c.playing << " to " << c.next;
        EXPECT_EQ(p->facing, c.facing) << c.playing << " to " << c.next;
    }
}

}  // namespace
