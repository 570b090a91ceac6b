// A keeper in the ready state through a few seconds of play, frame by frame
// through the action switch: he guards the side the opponent carries the
// ball on without coming, and comes for a loose ball rolling past his feet.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/keeper/family.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "support/keepers.h"

namespace {

class KeeperReadyScene : public KeepersTest {
protected:
    // One frame: the ball where the script has it, fresh geometry, the
    // keeper's switch.
    void frame(float bx, float bz, uint16_t dir, float perStep) {
        ballPath(bx, bz, dir, perStep);
        geometry();
        taiChooseActivePair(2);
        taiChooseActivePair(13);
        taiStepPerson(1);
        ++mtFrameCounter;
    }
};

TEST_F(KeeperReadyScene, TracksTheCarrierAndComesForTheLooseBall) {
    for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f - float(i) * 300.0f, 0, 0, 0);
    PersonRecord& k = place(1, -12500.0f, 0.0f, 0, 0, 0);
    k.actionState = GK_130_READY;
    k.gkReadyMode = GK_READY_ENTER;
    // His behaviour's move step draws for its pace; the seed below counts the
    // ready state's and the decision's draws alone.
    k.aiNoMove = 1;
    mtSetRandomSeed(12345);

    // An opponent carries the ball down the left, then across to the right.
    PersonRecord& o = place(15, -7000.0f, 2500.0f, 32768, 32768, 0);
    BallOwner = BallHolder = 15;
    LastToucherHistory[0] = 15;
    for (int f = 0; f < 12; ++f) frame(-7000.0f, 2500.0f, 32768, 0.0f);
    EXPECT_EQ(k.actionState, GK_130_READY);
    EXPECT_GT(k.targetZ, 0.0f) << "guards the carrier's side";
    EXPECT_LT(k.targetX, -12000.0f) << "near his line";
    const float leftZ = k.targetZ;
    for (int f = 0; f < 12; ++f) {
        place(15, -7000.0f, -2500.0f, 32768, 32768, 0);
        frame(-7000.0f, -2500.0f, 32768, 0.0f);
    }
    EXPECT_EQ(k.actionState, GK_130_READY) << "never comes while the carrier is far";
    EXPECT_LT(k.targetZ, 0.0f) << "moved across with the ball";
    EXPECT_NEAR(k.targetZ, -leftZ, 64.0f) << "the mirror of the left side";

    // The carrier loses the ball: it rolls slowly across in front of the
    // keeper, the opponent far behind it.
    BallOwner = BallHolder = 0;
    place(15, -4000.0f, 3000.0f, 0, 0, 0);
    o.actionState = ACT_7_MOVE_TO_POSITION;
    int cameAt = -1;
    for (int f = 0; f < 60 && cameAt < 0; ++f) {
        const float z = 900.0f - 20.0f * float(f);
        frame(-12350.0f, z, 16384, 20.0f);
        if (k.actionState == GK_157_COME_OUT) cameAt = f;
    }
    EXPECT_GE(cameAt, 0) << "he comes for the loose ball";
    EXPECT_EQ(k.heldWord, 0x10000u);
    EXPECT_EQ(mtGetRandomSeed(), 12345u) << "the ready state and the decision draw nothing";
}

}  // namespace
