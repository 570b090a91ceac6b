// The gait that fits a wanted run speed.
#include <gtest/gtest.h>

#include "match/control/motion/gait.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Gait : public ::testing::Test {
protected:
    MotionCtrl motion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        sysMotionBankReset();  // base step 1.0: entry 8 of the step table is 8
        mtFillFrameStepTable();
        ballReset();
        p = &mtPersons[6];
        p->motion = &motion;
        p->distSqToBall = 1u << 30;  // the ball far away
        mtRateByte = 60;
    }
    void TearDown() override {
        p->motion = nullptr;
        mtRateByte = 0;
    }
    void playing(uint16_t id, int32_t speed, uint16_t facing = 0, uint16_t moveDir = 0) {
        sysMotionStart(&motion, id, 0);
        sysMotionBlendDone(&motion);
        p->runSpeed = speed;
        p->facing = facing;
        p->moveDir = moveDir;
        p->holdTimer = 0;
    }
};

struct GaitCase {
    const char* name;
    uint16_t playing;
    int32_t runSpeed;
    uint32_t wanted;
    int32_t speed;
    uint16_t motionAfter;
    int32_t runSpeedAfter;
    uint8_t holdAfter;
};

// Tiredness 0 throughout: T(x) = x.
constexpr GaitCase kCases[] = {
    // Running at 5300 and asked for 5200 in the run cycle: pushed to 5504, it stays in the cycle.
    {"the cycle holds a speed near its band", 692, 5300, 692, 5200, 692, 5300, 0},
    {"slow: the half-pace cycle", 692, 2000, 692, 2000, 52, 2000, 8},
    {"slow: the jog", 692, 3500, 692, 3500, 51, 3500, 8},
    // From the run cycle a fast runner is pushed to 5392 and stays fast; from the jog he brakes.
    {"fast runner in the cycle asked slow", 692, 6000, 692, 2000, 692, 6000, 0},
    {"slow while fast: the brake", 51, 6000, 692, 2000, 50, 5400, 8},
    {"slow while over speed: back from the burst", 51, 7000, 692, 2000, 24, 7000, 0},
    {"medium below 5632: the jog", 692, 5000, 692, 4500, 51, 5000, 8},
    {"medium faster than 5632: the wanted cycle", 51, 6000, 692, 4500, 692, 6000, 8},
    {"fast over speed: the burst brake", 692, 7000, 692, 6400, 18, 6790, 0},
    {"fast: switch to the wanted cycle", 51, 5400, 554, 6400, 554, 5400, 8},
    {"the burst brake slows 3 percent a frame", 18, 6000, 692, 5000, 18, 5820, 0},
    {"the burst brake ramps when below", 18, 3000, 692, 5000, 18, 3200, 0},
    // In the brake's first 16 frames: a braking step toward 90 percent, not below 4352.
    {"the brake holds its frame", 50, 6000, 692, 5000, 50, 5800, 0},
    {"the brake stops at the fast-run threshold", 50, 4500, 692, 5000, 50, 4352, 0},
};

TEST_F(Gait, GaitByBandAndPlayingMotion) {
    for (const GaitCase& c : kCases) {
        playing(c.playing, c.runSpeed);
        plChooseRunGait(6, c.wanted, 0, c.speed, 0);
        EXPECT_EQ(motion.motionId, c.motionAfter) << c.name;
        EXPECT_EQ(p->runSpeed, c.runSpeedAfter) << c.name;
        EXPECT_EQ(p->holdTimer, c.holdAfter) << c.name;
    }
}

TEST_F(Gait, HoldKeepsTheCycleWhateverIsWanted) {
    playing(692, 3000);
    p->holdTimer = 4;
    plChooseRunGait(6, 692, 0, 6400, 0);
    EXPECT_EQ(motion.motionId, 692);
    EXPECT_EQ(p->runSpeed, 3000);
    // Out of reach (faster than 6656) the hold no longer protects the cycle.
    p->runSpeed = 7000;
    plChooseRunGait(6, 692, 0, 6400, 0);
    EXPECT_EQ(motion.motionId, 18);
}

TEST_F(Gait, SideCyclesTakeTheWantedFoot) {
    playing(692, 4000);
    plChooseRunGait(6, 182, 0, 4000, 1);
    EXPECT_EQ(motion.motionId, 199);
    EXPECT_EQ(motion.mirror, 1);
    playing(692, 2000);
    motion.mirror = 0;
    plChooseRunGait(6, 198, 0, 2000, 1);
    EXPECT_EQ(motion.motionId, 579);
    EXPECT_EQ(motion.mirror, 1);
    // Already in 182 with the other foot: only the mirror changes.
    playing(182, 2000);
    motion.mirror = 0;
    plChooseRunGait(6, 182, 0, 2000, 1);
    EXPECT_EQ(motion.motionId, 182);
    EXPECT_EQ(motion.mirror, 1);
}

TEST_F(Gait, BurstBrakeTurnsTheFootTowardANearBall) {
    playing(692, 7000, 1000);
    p->distSqToBall = 1000;
    p->angleToBall = 0;  // facing 1000 lies on the positive side
    motion.mirror = 0;
    plChooseRunGait(6, 692, 0, 6400, 0);
    EXPECT_EQ(motion.motionId, 18);
    EXPECT_EQ(motion.mirror, 1);
    playing(692, 7000, 1000);
    p->angleToBall = 2000;
    motion.mirror = 1;
    plChooseRunGait(6, 692, 0, 6400, 0);
    EXPECT_EQ(motion.mirror, 0);
}

}  // namespace
