// The receive state's team AI answers: the end of the quick receive.
#include <gtest/gtest.h>

#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "support/fallpersons.h"

namespace {

constexpr int kRunner = 6;

class QuickReceiveState : public FallsTest {};

TEST_F(QuickReceiveState, TheQuickReceiveEndsWithItsMotion) {
    motion(492, 20, 8);
    play(kRunner, 492, 10.0f);
    EXPECT_EQ(taiQuickReceiveDone(kRunner), 0);
    ctrl[kRunner].frame = 19.0f;
    sysMotionStep(&ctrl[kRunner]);
    sysMotionStep(&ctrl[kRunner]);
    EXPECT_EQ(taiQuickReceiveDone(kRunner), 1);
}

}  // namespace
