/*
 * Places the referee, the ball and the restart point by hand, asks taiRefereeChooseSpot for a spot
 * and checks the target it writes into person 0. The situation in the sequence state decides which
 * rule answers: the diagonal of open play, a spot for each restart, or the throw-in rule. The
 * person, ball and restart data are globals, so the fixture resets them before each test and every
 * case sets what it depends on before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/referee.h"
#include "support/reset.h"

namespace {

class RefereeSpot : public ::testing::Test {
protected:
    void SetUp() override {
        c9FreshPitch();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = mtBall->predZ[i] = 0.0f;
        ref().pos[0] = ref().pos[2] = 0.0f;
        ref().moveDir = 0;
    }
    static PersonRecord& ref() { return mtPersons[0]; }
    // Moves the ball itself only; the predicted path stays at the origin, where SetUp put it.
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        mtBall->speed = 0;
    }
};

// In open play he keeps to the diagonal between the penalty areas' corners.
TEST_F(RefereeSpot, OpenPlayStaysInsideTheDiagonalBox) {
    const float xs[] = {-13400.0f, -9000.0f, -3000.0f, 0.0f, 2500.0f, 8000.0f, 13400.0f};
    const float zs[] = {-8700.0f, -4000.0f, 0.0f, 3000.0f, 8700.0f};
    bool reachedX = false, reachedZ = false;
    for (float rx : {-6000.0f, 0.0f, 6000.0f})
        for (float bx : xs)
            for (float bz : zs) {
                ref().pos[0] = rx;
                ref().pos[2] = -bz;
                ballAt(bx, bz);
                // The 1 forces a choice on this frame; without it the result would depend on where
                // the frame counter stands.
                taiRefereeChooseSpot(0, 1);
                // Never more than 6681 from the centre along x, 5160 along z.
                EXPECT_LE(std::fabs(ref().targetX), 6681.0f) << bx << " " << bz;
                EXPECT_LE(std::fabs(ref().targetZ), 5160.0f) << bx << " " << bz;
                // The upper bounds alone would also pass for a referee who never leaves the
                // middle, so both limits must be met exactly at least once.
                reachedX = reachedX || std::fabs(ref().targetX) == 6681.0f;
                reachedZ = reachedZ || std::fabs(ref().targetZ) == 5160.0f;
            }
    EXPECT_TRUE(reachedX && reachedZ) << "a ball at either end takes him to the box's edge";
    // Ball and referee on the centre spot: 2048 back along x onto the diagonal.
    ref().pos[0] = ref().pos[2] = 0.0f;
    ballAt(0.0f, 0.0f);
    taiRefereeChooseSpot(0, 1);
    EXPECT_FLOAT_EQ(ref().targetX, -2048.0f);
    // The diagonal runs from (-9241, 5160) to (9241, -5160). At x -2048 he is 7193 along it, which
    // takes 4016.4 off 5160 and leaves z near 1143.6.
    EXPECT_NEAR(ref().targetZ, (-2048.0f + 9241.0f) * -0.55838114f + 5160.0f, 0.5f);
}

// Without force the open-play spot moves only on his think frame.
TEST_F(RefereeSpot, ThinksEveryTwentyTwoFrames) {
    ballAt(0.0f, 0.0f);
    // 123 is a marker no choice here would give, so finding it again proves the target was not
    // written.
    ref().targetX = ref().targetZ = 123.0f;
    mtFrameCounter = 23;
    taiRefereeChooseSpot(0, 0);
    EXPECT_EQ(ref().targetX, 123.0f);
    // 44 is twice 22, while 23 leaves a remainder of 1.
    mtFrameCounter = 44;
    taiRefereeChooseSpot(0, 0);
    EXPECT_FLOAT_EQ(ref().targetX, -2048.0f);
}

TEST_F(RefereeSpot, FixedSpotsOfTheRestarts) {
    struct Case {
        uint8_t situation;
        float spotX, spotZ;
        float wantX, wantZ;
    } cases[] = {
        {SIT_0_KICKOFF, 0.0f, 0.0f, 0.0f, -2560.0f},
        {SIT_4_CORNER, 13600.0f, 8000.0f, 6681.0f, -2600.0f},
        {SIT_4_CORNER, -13600.0f, -8000.0f, -6681.0f, 2600.0f},
        {SIT_9_GOAL_KICK, 13600.0f, 3000.0f, -2816.0f, 1704.0f},
        {SIT_24_PENALTY, 0.0f, 0.0f, 10777.0f, -2216.0f},
        {SIT_10_SCRIPTED_RESTART, 0.0f, 0.0f, 0.0f, 10265.0f},
    };
    SetPieceKicker = 3;
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        RestartPoint[0] = c.spotX;
        RestartPoint[2] = c.spotZ;
        taiRefereeChooseSpot(0, 1);
        EXPECT_FLOAT_EQ(ref().targetX, c.wantX) << int(c.situation);
        EXPECT_FLOAT_EQ(ref().targetZ, c.wantZ) << int(c.situation);
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    taiRefereeChooseSpot(0, 1);
    // 49152 is three quarters of a 65536 turn, toward +z, so from z -2560 he looks across the
    // centre spot.
    EXPECT_EQ(ref().wantDir, 49152) << "he faces the touch line at the kick-off";
}

TEST_F(RefereeSpot, ThrowInSpotWithTheThrower) {
    SetPieceKicker = 3;  // attacks +x
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    RestartPoint[0] = 0.0f;
    RestartPoint[2] = 8800.0f;
    taiRefereeChooseSpot(0, 1);
    EXPECT_FLOAT_EQ(ref().targetX, 2048.0f);
    EXPECT_FLOAT_EQ(ref().targetZ, 4520.0f);
    RestartPoint[0] = 8000.0f;  // in the attacked half: 1280 back toward his own goal
    taiRefereeChooseSpot(0, 1);
    EXPECT_FLOAT_EQ(ref().targetX, 6720.0f);
    RestartPoint[0] = 9600.0f;  // deeper still: held at 8217, nearer the middle
    RestartPoint[2] = -8800.0f;
    taiRefereeChooseSpot(0, 1);
    // 9600 less 1280 would be 8320, past the limit, so x is held at 8217.
    EXPECT_FLOAT_EQ(ref().targetX, 8217.0f);
    EXPECT_FLOAT_EQ(ref().targetZ, -2344.0f);
    SetPieceKicker = 14;  // attacks -x: 7000 is in his own half
    RestartPoint[0] = 7000.0f;
    taiRefereeChooseSpot(0, 1);
    // Attacking -x, ahead of the throw means a smaller x: 7000 less 2748 gives 4252.
    EXPECT_FLOAT_EQ(ref().targetX, 7000.0f - (700.0f + 2048.0f));
    EXPECT_FLOAT_EQ(ref().targetZ, -4520.0f);
}

}  // namespace
