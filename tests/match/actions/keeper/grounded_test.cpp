// The keeper getting back on his feet: up with the ball into holding or a
// kick from the hands, up without it into ready, the get-up from the ground
// by whether he may stand, and the recovery that waits by a deflected ball.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/grounded.h"
#include "match/core/keeperbytes.h"
#include "match/core/situation.h"
#include "support/keepers.h"

namespace {

class KeeperGetUp : public KeepersTest {
protected:
    void TearDown() override {
        KeeperPlayFlag = 0;
        KeepersTest::TearDown();
    }
    PersonRecord& keeper(uint8_t state, uint16_t step, int motionId, float frame) {
        PersonRecord& k = place(1, -11000.0f, 300.0f, 0, 0, 0);
        k.actionState = state;
        k.actionStep = step;
        play(1, motionId, frame);
        ctrl[1].speed = 1.0f;
        BallOwner = BallHolder = 0;
        ballPath(0.0f, 7000.0f, 0, 0.0f);
        geometry();
        return k;
    }
    void endMotion() { ctrl[1].playCount = MOTION_ENDED; }
};

// Up with the ball: holding at the motion's end, a kick from the hands
// while the keeper plays as in open play; 344 two frames before its end.
TEST_F(KeeperGetUp, RiseWithBallEndsInHoldingOrKick) {
    for (const auto& [flag, state] : {std::pair{uint8_t(0), GK_129_HOLD_BALL}, std::pair{uint8_t(1), GK_148_KICK_FROM_HANDS}}) {
        PersonRecord& k = keeper(GK_133_RISE_WITH_BALL, 0, 300, 5.0f);
        BallOwner = BallHolder = 1;
        KeeperPlayFlag = flag;
        gkState133RiseWithBall(1);
        EXPECT_EQ(int(ctrl[1].motionId), 434);
        EXPECT_EQ(k.actionStep, 1);
        endMotion();
        gkState133RiseWithBall(1);
        EXPECT_EQ(k.actionState, state) << int(flag);
        EXPECT_EQ(k.actionStep, 0);
        EXPECT_EQ(int(ctrl[1].motionId), 344);
        EXPECT_FLOAT_EQ(ctrl[1].frame, float(sysMotionLength(344) - 2));
    }
}

// Without the ball at the start he gets up plainly at once (the plain
// get-up runs in the same frame); losing it on the way up hands him over at
// frame 12 of the motion.
TEST_F(KeeperGetUp, RiseWithBallLostGoesToPlainRise) {
    PersonRecord& k = keeper(GK_133_RISE_WITH_BALL, 0, 300, 5.0f);
    gkState133RiseWithBall(1);
    EXPECT_EQ(k.actionState, GK_134_RISE);
    EXPECT_EQ(k.actionStep, 1);
    EXPECT_EQ(int(ctrl[1].motionId), 435);

    PersonRecord& k2 = keeper(GK_133_RISE_WITH_BALL, 1, 434, 11.0f);
    gkState133RiseWithBall(1);
    EXPECT_EQ(k2.actionState, GK_133_RISE_WITH_BALL);
    ctrl[1].frame = 12.0f;
    gkState133RiseWithBall(1);
    EXPECT_EQ(k2.actionState, GK_134_RISE);
    EXPECT_EQ(k2.actionStep, 0);
}

TEST_F(KeeperGetUp, PlainRiseEndsInReadyAtHisSpot) {
    PersonRecord& k = keeper(GK_134_RISE, 0, 300, 5.0f);
    k.runSpeed = 900;
    gkState134Rise(1);
    EXPECT_EQ(int(ctrl[1].motionId), 435);
    EXPECT_EQ(k.runSpeed, 0);
    EXPECT_EQ(k.actionStep, 1);
    k.pos[0] = -11000.7f;
    k.pos[2] = 300.9f;
    endMotion();
    gkState134Rise(1);
    EXPECT_EQ(k.actionState, GK_130_READY);
    EXPECT_EQ(k.actionStep, 0);
    EXPECT_EQ(int(ctrl[1].motionId), 302);
    EXPECT_EQ(k.stateWordA, -11000);
    EXPECT_EQ(k.stateWordB, 300);
}

// Standing, he turns toward his guard direction at a rate by how far it
// lies off his facing; not standing he stays down in motion 650.
TEST_F(KeeperGetUp, GroundedTurnRateByTheGuardAngle) {
    struct Case {
        uint32_t guard;
        uint16_t rate;
    };
    for (const Case c : {Case{0, 2048}, Case{10239, 2048}, Case{10240, 1280}, Case{16000, 2000}, Case{20479, 2559},
                         Case{20480, 1280}, Case{65536 - 30000, 1280}}) {
        PersonRecord& k = keeper(GK_156_GROUNDED, 0, 650, 2.0f);
        k.gkGuardDir = c.guard;
        gkState156Grounded(1);
        EXPECT_EQ(k.actionStep, 48) << c.guard;
        EXPECT_EQ(k.turnRate, c.rate) << c.guard;
        EXPECT_EQ(ctrl[1].mirror, 1) << "the mirror flips";
        EXPECT_EQ(k.touchMode, 3);
    }
}

TEST_F(KeeperGetUp, GroundedNotStandingGetsUpThroughRecovery) {
    PersonRecord& k = keeper(GK_156_GROUNDED, 0, 300, 2.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);  // play stopped: he may not stand
    gkState156Grounded(1);
    EXPECT_EQ(k.actionStep, 1);
    EXPECT_EQ(int(ctrl[1].motionId), 650);
    ctrl[1].frame = 10.0f;
    gkState156Grounded(1);
    EXPECT_EQ(k.actionState, GK_158_RECOVER);
    EXPECT_EQ(k.actionStep, 0);
    EXPECT_EQ(int(ctrl[1].motionId), 678);
    EXPECT_EQ(ctrl[1].mirror, 1);
    EXPECT_EQ(ctrl[1].changed, 0);
}

// A ball just deflected by a save keeps him down two to three seconds in
// open play; then he gets up toward it.
TEST_F(KeeperGetUp, RecoverWaitsByADeflectedBall) {
    PersonRecord& k = keeper(GK_158_RECOVER, 0, 678, 2.0f);
    mtBall->touchKind = 4;
    gkState158Recover(1);
    EXPECT_EQ(k.actionStep, 4);
    EXPECT_EQ(int(ctrl[1].motionId), 926);
    EXPECT_GE(k.stateTimer, 120);
    EXPECT_LT(k.stateTimer, 180);
    k.stateTimer = 1;
    gkState158Recover(1);
    EXPECT_EQ(k.actionStep, 4) << "still waiting";
    k.stateTimer = 0;
    gkState158Recover(1);
    // The ball at x 0 lies straight ahead: the near get-up, 678 started.
    EXPECT_EQ(k.actionStep, 1);
    EXPECT_EQ(int(ctrl[1].motionId), 678);
}

// Without the deflected ball: the near get-up keeps the running motion, a
// ball behind him gets the turning get-up spread over its frames, and a
// keeper who may not stand rolls up (two chances in three) or gets up flat.
TEST_F(KeeperGetUp, RecoverChoosesItsGetUp) {
    PersonRecord& k = keeper(GK_158_RECOVER, 0, 300, 2.0f);
    mtBall->touchKind = 1;
    gkState158Recover(1);
    EXPECT_EQ(k.actionStep, 1);
    EXPECT_EQ(int(ctrl[1].motionId), 300);

    PersonRecord& k2 = keeper(GK_158_RECOVER, 0, 300, 2.0f);
    ballPath(-13000.0f, 2300.0f, 0, 0.0f);  // behind him, to his left
    gkState158Recover(1);
    EXPECT_EQ(k2.actionStep, 8);
    EXPECT_EQ(int(ctrl[1].motionId), 679);
    const uint32_t a = mtAngleTo(k2.pos[0], k2.pos[2], -13000.0f, 2300.0f);
    EXPECT_EQ(k2.wantDir, uint16_t(a));
    EXPECT_EQ(k2.turnRate, uint16_t(mtAngleDiff(0, a) / uint32_t(sysMotionLength(679) - 2)));
    EXPECT_EQ(ctrl[1].mirror, ((a - 0u) & 0xFFFFu) >= 32769u ? 1 : 0);

    // A turning get-up of two frames or fewer in the data has no steps to
    // spread the turn over: no turn, and no division by its frame count.
    for (int32_t frames : {2, 1, 0}) {
        PersonRecord& k4 = keeper(GK_158_RECOVER, 0, 300, 2.0f);
        ballPath(-13000.0f, 2300.0f, 0, 0.0f);
        sysMotionBankPtr->frameCount[679] = frames;
        k4.turnRate = 77;
        gkState158Recover(1);
        EXPECT_EQ(k4.actionStep, 8) << frames;
        EXPECT_EQ(int(ctrl[1].motionId), 679) << frames;
        EXPECT_EQ(k4.turnRate, 0) << frames;
    }
    sysMotionBankPtr->frameCount[679] = 60;

    for (uint32_t seed : {3u, 8u, 21u, 400u}) {
        PersonRecord& k3 = keeper(GK_158_RECOVER, 0, 300, 2.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        mtSetRandomSeed(seed);
        gkState158Recover(1);
        const bool roll = firstRandom(seed, 3) != 0;
        EXPECT_EQ(int(ctrl[1].motionId), roll ? 681 : 680) << seed;
        EXPECT_EQ(k3.actionStep, roll ? 16 : 32) << seed;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
}

}  // namespace
