// A person whose motion is nearly over may set off for the ball once past
// the end frame the motion keeps; and whether his stance lets him turn with
// the ball.
#include <gtest/gtest.h>

#include "match/core/seqstate.h"
#include "match/teamai/gotoball.h"
#include "match/teamai/personstate.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

extern int taiInterimReceiveCalls;  // the receive's least body counts its calls

namespace {

struct GoToBall : OnePersonTest {
    MotionHeader header{};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->headers[300] = &header;
        motion.motionId = MotionId(300);
        mtSetSeqState(1, 1);
        taiInterimReceiveCalls = 0;
    }
};

TEST_F(GoToBall, LateReceiveOnlyPastTheMotionsEndFrame) {
    struct Case {
        const char* what;
        uint8_t endHalf;  // header byte 3: the end frame / 2
        float frame;
        uint8_t situation;
        int asked;
    };
    const Case cases[] = {
        {"no end frame", 0, 50.0f, 1, 0},
        {"at the end frame", 12, 24.0f, 1, 0},
        {"past it", 12, 24.5f, 1, 1},
        {"past it outside open play", 12, 30.0f, 3, 0},
    };
    for (const Case& c : cases) {
        taiInterimReceiveCalls = 0;
        header.spare3 = c.endHalf;
        motion.frame = c.frame;
        mtSetSeqState(1, c.situation);
        EXPECT_EQ(taiTryReceiveBallLate(5), 0) << c.what;  // the receive itself starts nothing yet
        EXPECT_EQ(taiInterimReceiveCalls, c.asked) << c.what;
    }
}

TEST_F(GoToBall, TurnWithBallByMotionOrStance) {
    struct Case {
        int motion;
        uint16_t facing, run;
        int yes;
    };
    const Case cases[] = {
        {46, 0, 0, 1},          {193, 0, 0, 1},          {300, 0, 0, 0},
        {300, 32 * 256, 0, 1},  {300, 31 * 256, 0, 0},   {300, 96 * 256, 0, 1},
        {300, 97 * 256, 0, 0},  {300, 0, 0xC000, 1},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(c.motion);
        p->facing = c.facing;
        p->moveDir = c.run;
        EXPECT_EQ(taiCanTurnWithBall(5), c.yes) << c.motion << " " << c.facing << " " << c.run;
    }
}

}  // namespace
