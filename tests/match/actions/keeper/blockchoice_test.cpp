// The keeper's block choice: nothing within his reaction time, the low
// block for a very fast ball close to a keeper who faces his guard line,
// and the shot on target with the opponent far away that gets no block.
#include <gtest/gtest.h>

#include "match/actions/keeper/blockchoice.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/common/meetaim.h"
#include "support/keepers.h"

namespace {

class KeeperBlockChoice : public KeepersTest {};

TEST_F(KeeperBlockChoice, LowBlockForAVeryFastBall) {
    const int32_t H = 180;
    const int64_t q640 = (int64_t(H) * 640 / 183) * H * 640 / 183;
    const float due = float(gkkit::F(24 - actAbilityClass24(1)));
    struct Case {
        const char* name;
        float timer;
        uint16_t onTarget;
        int64_t d5, d3;
        int result;
    };
    const Case cases[] = {
        {"within the reaction time", due - 1.0f, 0, 0, 0, 0},
        {"off target", due, 0, 2000000, 1000, 1},
        {"on target, opponent far, ball close", due, 1, 1048577, 1000, 0},
        {"on target, opponent at 1024", due, 1, 1048576, 1000, 1},
        {"on target, ball at the reach", due, 1, 1048577, q640, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 16384, 0);
        ability(1, 9, 14, 32);  // stature 180
        k.gkGuardDir = 0;
        k.gkShotOnTarget = c.onTarget;
        k.actionState = GK_130_READY;
        const int f = gkkit::F(18);
        ballPath(-11000.0f + 96.0f * float(f), 300.0f, 32768, 96.0f, 600.0f);  // 24576 a step
        BallTouchTimer = c.timer;
        geometry();
        const uint32_t angle = mtAngleToPoint(&k, mtBall->predX[f], mtBall->predZ[f]);
        EXPECT_EQ(gkChooseBlock(1, c.d3, c.d3 + 1, c.d5, 90000, angle, 0), c.result) << c.name;
        EXPECT_EQ(k.actionState, c.result ? GK_144_PUSH_SAVE : GK_130_READY) << c.name;
        if (c.result) {
            EXPECT_EQ(k.gkSaveMotion, 610) << c.name;
            EXPECT_EQ(k.actionStep, 0);
            EXPECT_EQ(k.gkTargetX, -11000);
            EXPECT_EQ(k.gkTargetZ, 300);
            EXPECT_EQ(k.gkTargetHeight, -600);
        }
    }
}

}  // namespace
