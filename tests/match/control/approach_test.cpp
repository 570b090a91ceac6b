// The ball approach: the holder who waits with the kick button held, and the
// meet point moved onto the preferred foot.
#include <gtest/gtest.h>

#include "match/control/motion/approach.h"
#include "support/passpitch.h"

namespace {

class Approach : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    void SetUp() override {
        PassPitch::SetUp();
        place(5, 0, 0);
        refresh();
        motions[5].motionId = 0;
        mtBall->meetX = 32767.0f;  // no earlier meet point: the first one found stands
    }
};

// The holder of a slow ball in the pass state with the kick button held,
// the gauge below 120 and no speed waits without moving.
TEST_F(Approach, HolderWaitsWhileCharging) {
    struct Case {
        uint32_t held;
        uint8_t power;
        int32_t ballSpeed;
        bool waits;
    } cases[] = {
        {0x2000, 60, 300, true},
        {0x2000, 119, 0, true},
        {0x2000, 120, 300, false},  // a full enough gauge goes for the ball
        {0, 60, 300, false},        // the button let go
        {0x2000, 60, 600, false},   // the ball still running
    };
    for (const Case& c : cases) {
        SetUp();
        ball(-200, 0, 32768, c.ballSpeed);
        refresh();
        BallHolder = 5;
        k->actionState = 8;
        k->heldWord = c.held;
        k->kickPower = c.power;
        k->runSpeed = 0;
        k->topSpeed = 6000;
        k->timerA = 0;
        k->gaitCode = 0;
        EXPECT_EQ(plApproachBallStep(5, 1), 0);
        const bool still = k->runSpeed == 0 && k->timerA == 0 && k->meetDir == 0 && k->pos[0] == 0.0f;
        EXPECT_EQ(still, c.waits) << std::hex << c.held << std::dec << " " << int(c.power) << " " << c.ballSpeed;
    }
}

// Coming onto a fast ball toward the attacked goal, the meet point moves 152
// toward the preferred foot: a right- and a left-footed taker differ by 304.
TEST_F(Approach, MeetPointOnThePreferredFoot) {
    float targetZ[2] = {};
    for (uint32_t foot : {0u, 1u}) {
        SetUp();
        ability(5, 0, 0, foot, 1);
        ball(1500, 0, 32768, 6000);  // rolling back at the taker
        refresh();
        k->actionState = 4;
        k->runSpeed = 1000;
        k->topSpeed = 6000;
        ASSERT_GT(k->oppGoalDist2, 16777216u);
        plApproachBallStep(5, 0);
        targetZ[foot] = k->targetZ;
    }
    EXPECT_FLOAT_EQ(targetZ[1] - targetZ[0], 304.0f);
}

TEST_F(Approach, NoFootOffsetOutsideTheShot) {
    float targetZ[2] = {};
    for (uint32_t foot : {0u, 1u}) {
        SetUp();
        ability(5, 0, 0, foot, 1);
        ball(1500, 0, 32768, 6000);
        refresh();
        k->actionState = 8;
        k->runSpeed = 1000;
        k->topSpeed = 6000;
        plApproachBallStep(5, 0);
        targetZ[foot] = k->targetZ;
    }
    EXPECT_FLOAT_EQ(targetZ[1], targetZ[0]);
}

}  // namespace
