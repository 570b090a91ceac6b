// The receive state's team AI answers: a ball along the receiver's run and
// the end of the quick receive.
#include <gtest/gtest.h>

#include "match/teamai/pending_recvstate.h"
#include "support/fallpersons.h"

namespace {

constexpr int kRunner = 6;

class ReceiveCalls : public FallsTest {};

TEST_F(ReceiveCalls, TheBallComesStraightWithinASixteenthOfHisRun) {
    struct Case {
        uint16_t moveDir, ballDir;
        int32_t runSpeed, ballSpeed;
        int want;
    } cases[] = {
        {0, 0, 2000, 3000, 1},
        {0, 4096, 2000, 3000, 1},
        {0, 4097, 2000, 3000, 0},
        {0, 61440, 2000, 3000, 1},
        {0, 61439, 2000, 3000, 0},
        {16384, 20480, 2000, 3000, 1},
        {0, 32768, 2000, 3000, 0},  // toward him, against his run
        {0, 0, 0, 3000, 0},         // he stands: no run to come along
        {0, 0, 2000, 0, 0},         // the ball lies still
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[kRunner];
        p.moveDir = c.moveDir;
        p.runSpeed = c.runSpeed;
        mtBall->dir = c.ballDir;
        mtBall->speed = c.ballSpeed;
        EXPECT_EQ(taiBallComesStraight(kRunner), c.want) << c.moveDir << " " << c.ballDir << " " << c.runSpeed << " " << c.ballSpeed;
    }
    EXPECT_EQ(taiBallComesStraight(0), 0) << "the referee runs for no ball";
}

TEST_F(ReceiveCalls, TheQuickReceiveEndsWithItsMotion) {
    motion(492, 20, 8);
    play(kRunner, 492, 10.0f);
    EXPECT_EQ(taiQuickReceiveDone(kRunner), 0);
    ctrl[kRunner].frame = 19.0f;
    sysMotionStep(&ctrl[kRunner]);
    sysMotionStep(&ctrl[kRunner]);
    EXPECT_EQ(taiQuickReceiveDone(kRunner), 1);
}

}  // namespace
