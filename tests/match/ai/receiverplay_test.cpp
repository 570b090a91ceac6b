// Whether a receiver the receiving decision has just stopped still plans in
// the same frame: only with the ball at his feet and no reaction pending.
#include <gtest/gtest.h>

#include "match/ai/receiverplay.h"
#include "support/oneperson.h"

namespace {

struct ReceiverPlay : OnePersonTest {
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
    }
};

TEST_F(ReceiverPlay, PlansWithTheBallAtHisFeet) {
    struct Case {
        uint8_t holder;
        uint32_t react;
        int want;
    };
    const Case cases[] = {{5, 0, 1}, {5, 1, 0}, {0, 0, 0}, {8, 0, 0}};
    for (const Case& c : cases) {
        BallHolder = c.holder;
        p->aiReactTimer = c.react;
        EXPECT_EQ(aiReceiverShouldPlay(5), c.want) << int(c.holder) << " " << c.react;
    }
}

}  // namespace
