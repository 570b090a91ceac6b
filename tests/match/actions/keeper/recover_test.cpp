// The keeper's get-ups after a save: holding at the end of every get-up
// with the ball, the walk out with it after frame 68, the quarter turn
// against the dive side before lying down, and the slow ball he touched
// last that the tail leaves alone.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/recover.h"
#include "match/core/actionstates.h"
#include "match/core/reception.h"
#include "support/keepers.h"

namespace {

class KeeperDiveRecover : public KeepersTest {
protected:
    PersonRecord& keeper(uint16_t step, int motionId, float frame, uint8_t mirror = 0) {
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 0, 2000);
        k.actionState = GK_132_DIVE_RECOVER;
        k.actionStep = step;
        play(1, motionId, frame, mirror);
        ctrl[1].speed = 1.0f;
        ballOwnerReset();
        BallTouchTimer = 100.0f;
        ballPath(5000.0f, 7000.0f, 0, 0.0f);
        geometry();
        return k;
    }
};

TEST_F(KeeperDiveRecover, WithTheBallEveryGetUpEndsInHolding) {
    for (uint16_t step : {uint16_t(64), uint16_t(128), uint16_t(132), uint16_t(133)}) {
        PersonRecord& k = keeper(step, 657, 59.0f);
        BallOwner = BallHolder = 1;
        ctrl[1].playCount = MOTION_ENDED;
        gkState132DiveRecover(1);
        EXPECT_EQ(k.actionState, GK_129_HOLD_BALL) << step;
        EXPECT_EQ(k.actionStep, 0) << step;
        EXPECT_EQ(int(ctrl[1].motionId), 344) << step;
        EXPECT_FLOAT_EQ(ctrl[1].frame, float(sysMotionLength(344) - 2)) << step;
    }
}

// In step 128 he slows by a tenth up to frame 68 and walks out at 768
// along his facing after it.
TEST_F(KeeperDiveRecover, WalksOutWithTheBallAfterFrame68) {
    struct Case {
        float frame;
        int32_t speed;
        uint16_t moveDir;
    };
    for (const Case c : {Case{68.0f, 1800, 100}, Case{69.0f, 768, 30000}}) {
        PersonRecord& k = keeper(128, 656, c.frame);
        ctrl[1].playCount = 0;
        sysMotionBankPtr->frameCount[656] = 90;
        k.facing = 30000;
        k.moveDir = 100;
        k.turnRate = 509;
        BallOwner = BallHolder = 1;
        gkState132DiveRecover(1);
        EXPECT_EQ(k.actionState, GK_132_DIVE_RECOVER);
        EXPECT_EQ(k.runSpeed, c.speed) << c.frame;
        EXPECT_EQ(k.moveDir, c.moveDir) << c.frame;
        EXPECT_EQ(k.facing, 30000) << "no turn past frame 16";
    }
}

// The quarter turn at the end of the get-ups that lie down is against the
// dive side: -16384 unmirrored, +16384 mirrored.
TEST_F(KeeperDiveRecover, QuarterTurnAgainstTheDiveSide) {
    struct Case {
        uint16_t step;
        int motion;
        uint8_t mirror;
        uint16_t facing;
    };
    const Case cases[] = {
        {0, 664, 0, 49152}, {0, 664, 1, 16384}, {8, 666, 0, 49152}, {8, 666, 1, 16384},
        {4, 665, 0, 49152}, {4, 665, 1, 16384},
    };
    for (const Case& c : cases) {
        PersonRecord& k = keeper(c.step, c.motion, 59.0f, c.mirror);
        k.facing = 0;
        k.turnRate = 0;
        ctrl[1].playCount = MOTION_ENDED;
        gkState132DiveRecover(1);
        // Step 4 also turns by its rate every frame, the same way.
        const int s = c.mirror ? -1 : 1;
        const uint16_t turned = uint16_t(c.facing - (c.step == 4 ? s * int32_t(k.turnRate) : 0));
        if (c.step == 4) {
            EXPECT_GT(k.turnRate, 0);
        }
        EXPECT_EQ(k.facing, turned) << c.step << " mirror " << int(c.mirror);
        EXPECT_EQ(k.actionState, ACT_17_DOWN_GET_UP) << "lying down in the field family, step " << c.step;
    }
}

// After 669 the get-up goes on in the recovery state.
TEST_F(KeeperDiveRecover, After669TheRecoveryTakesOver) {
    PersonRecord& k = keeper(4, 669, 59.0f);
    ctrl[1].playCount = MOTION_ENDED;
    gkState132DiveRecover(1);
    EXPECT_EQ(k.actionState, GK_158_RECOVER);
    EXPECT_EQ(k.actionStep, 0);
    EXPECT_EQ(int(ctrl[1].motionId), 678);
}

// The tail's rebound direction is drawn every frame; a ball at his body is
// knocked off unless it is a slow one (below 769) that he played last.
TEST_F(KeeperDiveRecover, TailLeavesOnlyHisOwnSlowBall) {
    struct Case {
        int32_t speed;
        bool his;
        bool knocked;
    };
    for (const Case c : {Case{768, true, false}, Case{769, true, true}, Case{768, false, true}}) {
        PersonRecord& k = keeper(160, 647, 10.0f);
        // At his body (the test skeleton's joints hang at y 90).
        ballPath(k.pos[0] - 20.0f, k.pos[2], 0, 0.0f, -100.0f);
        mtBall->speed = c.speed;
        if (c.his) mtPushLastToucher(1);
        const uint32_t seed = 99;
        mtSetRandomSeed(seed);
        ballCalcReboundDir(1);
        const int draws = drawsSince(seed);
        mtSetRandomSeed(seed);
        gkState132DiveRecover(1);
        EXPECT_GE(drawsSince(seed), draws) << c.speed;
        const bool knocked = mtBall->speed != c.speed || (!c.his && LastToucherHistory[0] == 1);
        EXPECT_EQ(knocked, c.knocked) << c.speed << " his " << c.his;
        EXPECT_EQ(k.actionState, GK_132_DIVE_RECOVER);
    }
}

}  // namespace
