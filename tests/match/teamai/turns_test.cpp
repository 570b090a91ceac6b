// Turns: the turn rate a turn motion spreads over its frames (a two-frame
// motion has none to turn in), the quick turn out of a run and the steer
// away from a touchline.
#include "match/teamai/turns.h"

#include <gtest/gtest.h>

#include "support/oneperson.h"

namespace {

class Turns : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        sysMotionStart(&motion, 17, 0);
        motion.active = 1;
    }
};

TEST_F(Turns, TurnRateOverFrameCounts) {
    struct Case {
        int32_t frames;
        uint32_t angle;
        uint16_t want;
    };
    // frames - 2 frames to turn in at the plain step of 1.
    const Case cases[] = {{0, 8192, 0}, {1, 8192, 0}, {2, 8192, 0}, {3, 8192, 8192}, {4, 8192, 4096}, {12, 8000, 800}};
    for (const Case& c : cases) {
        sysMotionBankPtr->frameCount[899] = uint16_t(c.frames);
        EXPECT_EQ(taiTurnRateOver(c.angle, 899, 1.0f), c.want) << c.frames << " frames";
    }
}

TEST_F(Turns, QuickTurnRateGuardedAtTwoFrames) {
    for (int frames : {2, 3}) {
        SetUp();
        sysMotionBankPtr->frameCount[193] = uint16_t(frames);
        p->runSpeed = 6000;
        p->facing = 0;
        p->moveDir = 0;
        ASSERT_EQ(taiTryQuickTurn(5, 16384, 16384), 1) << frames;
        EXPECT_EQ(motion.motionId, 193);
        if (frames == 2)
            EXPECT_EQ(p->turnRate, 0) << "no frames to turn in: no turn rate";
        else
            EXPECT_EQ(p->turnRate, uint16_t(int16_t(uint16_t(p->turnGoal - p->facing)))) << "one frame takes the whole turn";
    }
    // Too slow, or a turn of 29/256 or less, starts nothing.
    SetUp();
    p->runSpeed = 4352;
    EXPECT_EQ(taiTryQuickTurn(5, 16384, 16384), 0);
    p->runSpeed = 6000;
    EXPECT_EQ(taiTryQuickTurn(5, 29 * 256, 0), 0);
}

TEST_F(Turns, SteerFromTouchlineLimits) {
    struct Case {
        float z;
        uint32_t dir, step, want;
    };
    const Case cases[] = {
        {-7194.0f, 0, 4096, 49152 + 61440 - 49152},  // near the -z line heading along it: turned 4096 toward +z
        {-7194.0f, 32768, 4096, 32768 + 4096},       // the step limit holds
        {-7194.0f, 32769, 4096, 32769},              // already heading away
        {-7193.0f, 0, 4096, 0},                      // on the mark: not near
        {7194.0f, 32768, 4096, 32768 - 4096},
        {7194.0f, 32767, 4096, 32767},
        {7194.0f, 40000, 65535, 16384},              // a large step reaches the away direction
        {0.0f, 12345, 4096, 12345},
    };
    for (const Case& c : cases) {
        p->pos[2] = c.z;
        EXPECT_EQ(taiSteerFromTouchline(5, c.dir, c.step), c.want & 0xFFFFu) << c.z << " " << c.dir;
    }
}

}  // namespace
