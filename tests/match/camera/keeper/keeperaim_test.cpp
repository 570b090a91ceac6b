// The keeper's point between the ball and his goal: the set-back stance far
// from a ball his team holds, and the least distance he keeps from the point
// behind his goal line.
#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/keeper/keeperthink.h"
#include "support/keepers.h"

namespace {

constexpr float kAimBaseX = -13529.0f;  // 64 behind keeper 1's goal line
constexpr float kSetBackX = -13401.0f;  // 64 in front of it

class KeeperAim : public KeepersTest {
protected:
    PersonRecord* k = nullptr;
    void SetUp() override {
        KeepersTest::SetUp();
        k = &mtPersons[1];
        k->actionState = GK_130_READY;
        k->actionStep = 0;
        k->heldWord = 0;
    }
    // Everyone else far up the pitch, the threat (20) standing at (x, z)
    // with a still ball at his feet, the keeper at (kx, kz) facing it.
    void stage(float kx, float kz, float x, float z) {
        place(1, kx, kz, 0, 0, 0);
        place(20, x, z, 32768, 32768, 0);
        ballPath(x, z, 0, 0.0f);
        GkAimWork.x = x;
        GkAimWork.z = z;
        geometry();
    }
    static float distance(float x0, float z0, float x1, float z1) { return std::hypot(x1 - x0, z1 - z0); }
};

// Far from the ball his team holds and near his goal he stands 2048 from the
// point 64 in front of the goal line, toward the working point, and then
// steps along the pitch by a twelfth of his distance across it.
TEST_F(KeeperAim, SetBackStandsOnTheCircleAndShiftsByATwelfthOfItsZ) {
    for (float z : {5000.0f, -4000.0f, 300.0f}) {
        SetUp();
        stage(-12000.0f, 500.0f, -5000.0f, z);
        BallHolder = 6;
        LastToucherHistory[0] = 6;  // his own side has the ball
        k->heldWord = 0;
        ASSERT_GT(k->ballDist, 6144u);
        ASSERT_LT(k->ownGoalDist2, 0x900000u);
        gkAimPoint(1, 20);
        const float ax = mtBall->meetX, az = mtBall->meetZ;
        const float shift = float(std::abs(int32_t(az) / 12));
        EXPECT_NEAR(distance(kSetBackX, 0.0f, ax - shift, az), 2048.0f, 2.0f) << z;
        EXPECT_LE(mtAngleDiffAbs(mtAngleTo(kSetBackX, 0.0f, ax - shift, az), mtAngleTo(kSetBackX, 0.0f, -5000.0f, z)), 1u) << z;
        EXPECT_GT(az * z, 0.0f) << "toward the working point's side";
        EXPECT_EQ(k->gkMoveKind, 4) << z;
        EXPECT_EQ(k->heldWord, 0x10000u) << z;
    }
}

// Defending a threat in front of his goal: a keeper on the line from the
// threat to his goal comes out at least 939 from the point behind the goal
// line, however near it he stands; standing farther out, farther still.
TEST_F(KeeperAim, DefendingKeeperKeepsAtLeast939FromTheGoalPoint) {
    struct Case {
        float kx;
        float least, most;
    } cases[] = {{-13300.0f, 939.0f, 939.0f}, {-13200.0f, 939.0f, 969.0f}, {-12000.0f, 1300.0f, 2465.0f}};
    for (const Case& c : cases) {
        SetUp();
        stage(c.kx, 0.0f, -11000.0f, 0.0f);
        BallHolder = 0;
        LastToucherHistory[0] = 20;  // the other side played it last
        gkAimPoint(1, 20);
        ASSERT_EQ(k->heldWord, 0x10000u) << c.kx;
        EXPECT_EQ(k->kickMode, 2) << "guard byte";
        const float d = distance(kAimBaseX, 0.0f, mtBall->meetX, mtBall->meetZ);
        EXPECT_GE(d, c.least - 1.0f) << c.kx;
        EXPECT_LE(d, c.most + 1.0f) << c.kx;
        EXPECT_NEAR(mtBall->meetZ, 0.0f, 1.0f) << "on the line to the threat";
    }
}

}  // namespace
