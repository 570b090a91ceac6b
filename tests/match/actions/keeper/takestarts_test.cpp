// The keeper's ball-taking starts and the gather state they lead to.
#include <gtest/gtest.h>

#include "keeperfixture.h"
#include "match/core/reads.h"
#include "match/actions/keeper/gather.h"
#include "match/actions/keeper/takestarts.h"
#include "match/core/actionstates.h"
#include "match/core/framepoint.h"
#include "match/core/situation.h"

namespace {

constexpr int kKeeper = 1;
constexpr int kOpp = 16;

class TakeStarts : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, float(-8000 + 700 * i), 0, 0, 0);
        PersonRecord& k = place(kKeeper, -11000.0f, 0.0f, 0, 0, 0);
        k.topSpeed = 8000;
        taiSideActivePair[1][0] = kOpp;
        taiSideActivePair[0][0] = 5;
        ballAt(-9000.0f, -28.0f, 0.0f);
        for (int id : {17, 302, 351, 352, 441, 601, 658}) motion(id, 40, 10);
        geometry();
    }
    PersonRecord& keeper() { return mtPersons[kKeeper]; }
};

// Outside his area he takes an owned ball with his feet (658, step 112);
// inside it (by the ball's point, his own velocity nil) never.
TEST_F(TakeStarts, FootTrapOnlyOutsideTheArea) {
    BallOwner = kKeeper;
    struct Case { float x, y, z; int want; };
    const Case cases[] = {{-9209, -28, 0, 0},     {-9208, -28, 0, 1},   {-13433, -28, 0, 0}, {-13434, -28, 0, 1},
                          {-11000, -28, 5160, 0}, {-11000, -28, 5161, 1}, {-9000, -56, 0, 1}, {-9000, -57, 0, 0}};
    for (const Case& c : cases) {
        mtSetActionState(&keeper(), GK_131_GATHER_BALL, 0);
        ballAt(c.x, c.y, c.z);
        EXPECT_EQ(gkTryFootTrapOutsideArea(kKeeper), c.want) << "ball " << c.x << " " << c.y << " " << c.z;
        if (c.want) {
            EXPECT_EQ(ctrl[kKeeper].motionId, 658);
            EXPECT_EQ(keeper().actionStep, 112);
        }
    }
    BallOwner = 0;
    ballAt(-9000.0f, -28.0f, 0.0f);
    EXPECT_EQ(gkTryFootTrapOutsideArea(kKeeper), 0) << "not his ball";
}

// A slow ball arriving at the catch motion's hands: caught standing, unless
// the ball is in a contact event.
TEST_F(TakeStarts, StandingCatchRefusedDuringAContact) {
    place(kOpp, -11000.0f, 1400.0f, 0, 0, 0);  // an opponent near enough
    geometry();
    mtMotionContactPoint(&keeper(), 352, 6, 0, 0);
    ballAt(BodyPoint[0] + 40.0f, -28.0f, BodyPoint[2], 500, 0);
    BallContactFlag = 1;
    EXPECT_EQ(gkTryStandingCatch(kKeeper), 0);
    EXPECT_EQ(keeper().actionState, ACT_1_RUN) << "nothing changes";
    BallContactFlag = 0;
    ASSERT_EQ(gkTryStandingCatch(kKeeper), 1);
    EXPECT_EQ(keeper().actionState, GK_136_STANDING_CATCH);
    EXPECT_EQ(keeper().gkSaveMotion, 352);
    EXPECT_EQ(keeper().touchMode, 0);
}

TEST_F(TakeStarts, StandingCatchRefusedForAHolderOrAFastFreshBall) {
    place(kOpp, -11000.0f, 1400.0f, 0, 0, 0);
    geometry();
    mtMotionContactPoint(&keeper(), 352, 6, 0, 0);
    ballAt(BodyPoint[0] + 40.0f, -28.0f, BodyPoint[2], 500, 0);
    BallHolder = 5;
    EXPECT_EQ(gkTryStandingCatch(kKeeper), 0);
    BallHolder = 0;
    mtBall->speed = 4097;
    BallTouchTimer = 7.0f;
    EXPECT_EQ(gkTryStandingCatch(kKeeper), 0);
}

// An opponent on him (within 448, facing his way) makes him take the ball
// with motion 441 (step 113); an opponent jumping him (460) always does.
TEST_F(TakeStarts, TrapUnderPressure) {
    BallOwner = kKeeper;
    ballAt(-10950.0f, -28.0f, 0.0f);
    struct Case { float gap; uint16_t facing; int hurdling; int want; };
    const Case cases[] = {{448, 0, 0, 1}, {449, 0, 0, 0}, {300, 32 * 256, 0, 0}, {300, 31 * 256, 0, 1}, {449, 32768, 1, 1}};
    for (const Case& c : cases) {
        mtSetActionState(&keeper(), ACT_1_RUN, 0);
        PersonRecord& o = place(kOpp, -11000.0f - c.gap, 0.0f, c.facing, c.facing, 0);
        o.facing = c.facing;
        motion(460, 40, 10);
        play(kOpp, c.hurdling ? 460 : 0, 0.0f);
        geometry();
        EXPECT_EQ(gkTryTrapUnderPressure(kKeeper), c.want) << "gap " << c.gap << " facing " << c.facing;
        if (c.want) {
            EXPECT_EQ(ctrl[kKeeper].motionId, 441);
            EXPECT_EQ(keeper().actionStep, 113);
        }
    }
}

// The turn with the ball (step 80) ends in ready, in its running mode 3
// when he faces his way 512 or more from his point, or coming out again
// with the request; motion 632 ends early from frame 25 when the meet
// point lies more than 31 off his way.
TEST_F(TakeStarts, TurnWithTheBallEnds) {
    motion(632, 40, 10);
    PersonRecord& k = keeper();
    struct Case { uint32_t request; float away; float frame; bool ended; float meetZ; int state; int mode; };
    const Case cases[] = {{0, 512, 5, true, 0, 130, 3},         {0, 511, 5, true, 0, 130, 0},
                          {0x10000, 512, 5, true, 0, 157, -1},  {0, 512, 25, false, 0, 131, -1},
                          {0, 512, 25, false, -3000, 130, 3},   {0, 512, 24, false, -3000, 131, -1}};
    for (const Case& c : cases) {
        place(kKeeper, -11000.0f, 0.0f, 0, 0, 0);
        mtSetActionState(&k, GK_131_GATHER_BALL, 80);
        play(kKeeper, 632, c.frame);
        ctrl[kKeeper].startFlag = 0;
        if (c.ended) ctrl[kKeeper].playCount = MOTION_ENDED;
        k.heldWord = c.request;
        k.wantDir = 0;
        k.turnRate = 0;
        k.gkReadyMode = 7;
        k.gkTargetX = -5000;
        k.gkTargetZ = 0;
        k.stateWordA = int32_t(-11000.0f - c.away);
        k.stateWordB = 0;
        mtBall->meetX = -9000.0f;
        mtBall->meetZ = c.meetZ;
        gkState131GatherBall(kKeeper);
        EXPECT_EQ(k.actionState, c.state) << "request " << c.request << " away " << c.away << " frame " << c.frame;
        if (c.mode >= 0) {
            EXPECT_EQ(k.gkReadyMode, c.mode) << "away " << c.away;
        }
    }
}

TEST_F(TakeStarts, FirstReachFrame) {
    // The ball's path far from him until step s, then at his feet.
    for (int s : {2, 5, 16}) {
        ballAt(0.0f, -28.0f, 0.0f);
        for (int i = s; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = -11000.0f + 288.0f;
            mtBall->predZ[i] = 0.0f;
        }
        EXPECT_EQ(gkFirstReachFrame(kKeeper), uint32_t(s));
    }
    ballAt(0.0f, -28.0f, 0.0f);
    for (int i = 17; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = -11000.0f;
    EXPECT_EQ(gkFirstReachFrame(kKeeper), 6u) << "out of reach within 16 frames";
}

TEST_F(TakeStarts, MayGoForBall) {
    EXPECT_EQ(gkMayGoForBall(kKeeper), 1);
    // A very fast ball running at his own goal is left alone.
    keeper().ownGoalDir = 32768;
    ballAt(-9000.0f, -28.0f, 0.0f, 20481, 32768 + 48 * 256);
    EXPECT_EQ(gkMayGoForBall(kKeeper), 0);
    mtBall->speed = 20480;
    EXPECT_EQ(gkMayGoForBall(kKeeper), 1);
    mtBall->speed = 20481;
    mtBall->dir = 32768 + 49 * 256;
    EXPECT_EQ(gkMayGoForBall(kKeeper), 1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    EXPECT_EQ(gkMayGoForBall(kKeeper), 0) << "outside open play";
}

// A ball at his feet in front of him is his the moment the trap starts.
TEST_F(TakeStarts, TrapMakesHimTheHolderAtOnce) {
    mtMotionContactPoint(&keeper(), 601, 0, 0, 0);
    ballAt(BodyPoint[0] + 20.0f, -28.0f, BodyPoint[2], 300, 32768);
    ASSERT_EQ(gkTryTrapBall(kKeeper), 1);
    EXPECT_EQ(BallHolder, kKeeper);
    EXPECT_EQ(keeper().actionState, GK_131_GATHER_BALL);
    EXPECT_EQ(keeper().actionStep, 96);
    EXPECT_EQ(ctrl[kKeeper].motionId, 601);
    // Not his own ball, not outside open play, not a ball above 96.
    mtSetActionState(&keeper(), GK_130_READY, 0);
    BallHolder = 0;
    BallOwner = kKeeper;
    EXPECT_EQ(gkTryTrapBall(kKeeper), 0);
    BallOwner = 0;
    ballAt(BodyPoint[0] + 20.0f, -97.0f, BodyPoint[2], 300, 32768);
    EXPECT_EQ(gkTryTrapBall(kKeeper), 0);
    EXPECT_EQ(BallHolder, 0);
}

TEST_F(TakeStarts, PlacedBallIsHisWithKind16) {
    ballAt(-10900.0f, -28.0f, 0.0f);
    gkPlaceBallDown(kKeeper);
    EXPECT_EQ(BallHolder, kKeeper);
    EXPECT_EQ(keeper().actionState, GK_129_HOLD_BALL);
    EXPECT_EQ(keeper().actionStep, 128);
    EXPECT_EQ(keeper().stateTimer, 8);
    EXPECT_EQ(mtBall->touchKind, 16);
    EXPECT_EQ(ctrl[kKeeper].motionId, 302);
}

// The gather's end: holding the ball when he owns it, else back to ready.
TEST_F(TakeStarts, GatherEndsHoldingOnlyWithTheBall) {
    const auto ready = readyOf(kKeeper);
    for (const auto& [step, motionId] : {std::pair{112, 658}, std::pair{113, 441}}) {
        for (bool owner : {false, true}) {
            mtSetActionState(&keeper(), GK_131_GATHER_BALL, uint16_t(step));
            play(kKeeper, motionId, 0.0f);
            ctrl[kKeeper].playCount = MOTION_ENDED;
            BallOwner = owner ? kKeeper : 0;
            BallHolder = BallOwner;
            gkState131GatherBall(kKeeper);
            if (owner) {
                EXPECT_EQ(keeper().actionState, GK_129_HOLD_BALL) << "step " << step;
                EXPECT_EQ(keeper().actionStep, 0);
            } else {
                EXPECT_EQ(keeper().actionState, ready.first) << "step " << step;
            }
        }
    }
}

// Step 64 pushes the ball on in every frame he owns it; the kick takes it off him.
TEST_F(TakeStarts, PushAwayKicksTheOwnedBall) {
    PersonRecord& k = keeper();
    mtSetActionState(&k, GK_131_GATHER_BALL, 64);
    play(kKeeper, 601, 5.0f);
    k.gkSecondDir = 0;
    k.runSpeed = 2000;
    BallOwner = BallHolder = kKeeper;
    ballAt(-10900.0f, -28.0f, 0.0f);
    // The push's curve is its frame's first draw: -3072 less 0..1023.
    uint32_t seed = 1;
    while (firstRandom(seed, 1024) < 1000 || firstRandom(seed, 2048) < 1024) ++seed;  // a wider range would show
    mtSetRandomSeed(seed);
    gkState131GatherBall(kKeeper);
    EXPECT_EQ(BallOwner, 0) << "the push lets it go";
    EXPECT_EQ(mtBall->spin, -3072 - firstRandom(seed, 1024));
    EXPECT_EQ(mtBall->touchKind, 11);
    EXPECT_EQ(mtBall->reachCountdown, 8);
    EXPECT_EQ(k.actionState, GK_131_GATHER_BALL) << "the motion still runs";
    const int32_t spin = mtBall->spin;
    gkState131GatherBall(kKeeper);
    EXPECT_EQ(mtBall->spin, spin) << "not his any more: no second push";
}

}  // namespace
