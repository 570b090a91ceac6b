// The receive state's control helpers: the head kept on the ball's way, and
// the extra push of the touches into the run by the run speed.
#include <gtest/gtest.h>

#include "match/control/receivehelp.h"
#include <cstdint>
#include "match/core/lookpass.h"
#include "support/oneperson.h"

namespace {

struct ReceiveHelp : OnePersonTest {
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
    }
};

// The look goes to the given direction, level, whatever the person looked at.
TEST_F(ReceiveHelp, FollowDirectionKeepsTheHeadOnIt) {
    mtPersonSetAttention(5, LOOK_BALL);
    plFollowDirection(5, 0x12000u);
    EXPECT_EQ(mtPersonGetAttention(5), LOOK_DIRECTION);
    EXPECT_EQ(mtPersonGetLookYaw(5), 0x2000u);
    EXPECT_EQ(mtPersonGetLookPitch(5), 0u);
    plFollowDirection(5, 49152u);
    EXPECT_EQ(mtPersonGetLookYaw(5), 49152u);
}

// An eighth of the run speed, nothing standing (or for a speed word gone negative).
TEST_F(ReceiveHelp, RunOnBonusGrowsWithTheRunSpeed) {
    struct Case {
        int32_t speed, want;
    };
    const Case cases[] = {{0, 0}, {7, 0}, {8, 1}, {4352, 544}, {6400, 800}, {-800, 0}};
    for (const Case& c : cases) {
        p->runSpeed = c.speed;
        EXPECT_EQ(plRunOnBonus(5), c.want) << c.speed;
    }
}

}  // namespace
