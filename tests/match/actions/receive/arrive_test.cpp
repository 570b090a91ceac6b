// The reaction to the arriving ball and the touch across the body: a person
// on its own motion controller, an opponent, and a ball path laid by hand.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/receive/chooser.h"
#include "match/actions/receive/meetkit.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/teamai/receivegates.h"
#include "support/oneperson.h"

namespace {

constexpr int kOpp = 14;
constexpr int kOppAtBall = 16;  // an opponent off the nearest list, at the ball when asked

class ArrivingBall : public OnePersonTest {
protected:
    MotionHeader header{};
    MotionCtrl oppMotion{};
    int f6 = 0;  // the touch's prediction entry, six frames ahead
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        for (int id : {797, 798, 1}) {
            sysMotionBankPtr->headers[id] = &header;
            sysMotionBankPtr->frameCount[id] = 40;
        }
        header.eventFrame = 10;
        mtFrameRateFactor = 256.0f;
        PersonStepFlags = 0;
        ForcedDirCode = 0;
        BallTouchTimer = 30.0f;
        mtSetRandomSeed(7);
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->topSpeed = 8000;
        p->actionState = ACT_1_RUN;
        p->resumeState = MT_RESUME_NONE;
        p->ballDist = 300;
        p->distSqToBall = 90000;
        motion.motionId = 0;
        // The nearest opponent, farther from the ball, facing away.
        PersonRecord& o = mtPersons[kOpp];
        o.motion = &oppMotion;
        o.pos[0] = 2000.0f;
        o.distSqToBall = 4000000;
        o.ballDist = 2000;
        o.facing = 0;
        o.angleTo[5] = 32768;
        p->nearest[1][0] = kOpp;
        p->nearest[1][1] = 255;
        // The ball rolls past on the left along -x at 9000.
        mtBall->dir = 32768;
        mtBall->speed = 9000;
        f6 = motFramesAtSpeed(6.0f, 1.0f);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = -50.0f - 37.5f * float(k - f6);
            mtBall->predY[k] = -28.0f;
            mtBall->predZ[k] = -240.0f;
            mtBall->predSpeed[k] = 9000;
            mtBall->predVertSpeed[k] = 0;
        }
    }
    // The person standing at the origin facing +x, as before a start.
    void standStill() {
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = p->wantDir = 0;
        p->runSpeed = p->motionSpeed = 0;
        p->actionState = ACT_1_RUN;
        p->actionStep = 0;
        p->resumeState = MT_RESUME_NONE;
        motion.motionId = 0;
        motion.frame = 0.0f;
        motion.mirror = 0;
    }
    void TearDown() override {
        for (int id : {797, 798, 1}) sysMotionBankPtr->headers[id] = nullptr;
        mtPersons[kOpp].motion = nullptr;
        mtPersons[kOppAtBall].motion = nullptr;
        OnePersonTest::TearDown();
    }
};

// The touch across the body: the ball rolling past on the left is taken with
// motion 798 into receive step 16, the touch going to the left, the speed the
// meeting needs (within the turn limit) carried into the motion.
TEST_F(ArrivingBall, SideTouchStartsReceiveStepSixteen) {
    ASSERT_EQ(st14TrySideTouch(5, 0, 0), 1);
    EXPECT_EQ(motion.motionId, 798);
    EXPECT_EQ(motion.mirror, 1) << "the ball lies to the left of the facing";
    EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
    EXPECT_EQ(p->actionStep, 16);
    EXPECT_EQ(p->sideDir, 49152) << "the touch goes to the left";
    EXPECT_EQ(p->kickDir, 64 * 4) << "a quarter turn between the side and the ball's reverse";
    EXPECT_EQ(p->contactFrames, f6);
    EXPECT_EQ(p->moveDir, ContactDir);
    EXPECT_EQ(p->runSpeed, ContactSpeed);
    EXPECT_EQ(p->motionSpeed, p->runSpeed);
    EXPECT_EQ(p->touchMode, 0) << "the needed speed was taken whole";
    EXPECT_EQ(p->wantDir, p->facing);
    EXPECT_EQ(mtGetRandomSeed(), 7u) << "an old touch draws nothing";
    // Tried once per handler call.
    standStill();
    EXPECT_EQ(st14TrySideTouch(5, 0, 0), 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    PersonStepFlags = 0;
    EXPECT_EQ(st14TrySideTouch(5, 0, 0), 1) << "the next handler call tries again";
}

// The gates of the side touch, each at its threshold from the case above.
TEST_F(ArrivingBall, SideTouchGates) {
    struct Case {
        const char* name;
        float touchTimer;
        int32_t ballSpeed, run;
        uint8_t state;
        float ballZ;
        int want, wantMotion;
        float vertSpeed = 0.0f;  // the ball's now: bouncing hard, it is not played on the run
    };
    const Case cases[] = {
        {"the case above", 30.0f, 9000, 0, 1, -240.0f, 1, 798},
        {"a touch 5 frames old", 5.0f, 9000, 0, 1, -240.0f, 1, 798},
        {"a touch 4 frames old", 4.0f, 9000, 0, 1, -240.0f, 0, 0},
        {"a ball at 5120", 30.0f, 5120, 0, 1, -240.0f, 1, 798},
        {"a ball at 5119", 30.0f, 5119, 0, 1, -240.0f, 0, 0},
        {"a pass state", 30.0f, 9000, 0, 8, -240.0f, 0, 0},
        {"a clearance state", 30.0f, 9000, 0, 65, -240.0f, 0, 0},
        {"a runner past 4352 not allowed on the run", 30.0f, 9000, 4353, 1, -240.0f, 0, 0, 4000.0f},
        {"the ball too near at the touch", 30.0f, 9000, 0, 1, -200.0f, 0, 0},
        {"the ball far enough for 797", 30.0f, 9000, 0, 1, -300.0f, 1, 797},
        {"797 refused for an old touch of a ball under 10240", 32.0f, 9000, 0, 1, -300.0f, 0, 0},
    };
    for (const Case& c : cases) {
        standStill();
        PersonStepFlags = 0;
        BallTouchTimer = c.touchTimer;
        mtBall->speed = c.ballSpeed;
        mtBall->vertSpeed = c.vertSpeed;
        p->runSpeed = c.run;
        p->actionState = c.state;
        p->actionStep = 0;
        motion.motionId = c.run ? 1 : 0;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predZ[k] = c.ballZ;
        // A fresh touch goes along the facing: face where an older one aims.
        if (c.touchTimer <= 20.0f) p->facing = uint16_t(rcv::dirToPred(p, f6) - 12288u);
        ContactSpeed = -1;
        EXPECT_EQ(st14TrySideTouch(5, 0, 0), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
            EXPECT_EQ(p->actionStep, 16) << c.name;
        } else {
            EXPECT_EQ(p->actionState, c.state) << c.name;
            EXPECT_EQ(ContactSpeed, -1) << c.name << ": refused before the meeting test";
        }
    }
}

// A fresh touch (at most 16 frames old) draws the step-ability chance once:
// failed, the contact moves to 10 frames ahead and the motion starts from
// frame 0. The touch goes along the facing then.
TEST_F(ArrivingBall, AFreshSideTouchDrawsItsStepChance) {
    BallTouchTimer = 16.0f;
    SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    sq->ability[2] = (sq->ability[2] & ~(127u << 7)) | (90u << 7);  // step ability 90: an even chance
    int steadyRuns = 0, lateRuns = 0;
    for (uint32_t n = 1; n <= 40; ++n) {
        const uint32_t seed = n * 2654435761u;
        standStill();
        // Facing where an older touch would aim (an eighth less a turn of
        // 12288 off the ball), so the touch along the facing meets it alike.
        p->facing = uint16_t(rcv::dirToPred(p, f6) - 12288u);
        PersonStepFlags = 0;
        mtSetRandomSeed(seed);
        const bool steady = mtChance(90 - 40) != 0;
        const uint32_t afterOne = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        ASSERT_EQ(st14TrySideTouch(5, 0, 0), 1) << seed;
        EXPECT_EQ(mtGetRandomSeed(), afterOne) << "one draw, seed " << seed;
        EXPECT_EQ(p->wantDir, uint16_t(rcv::dirToPred(p, f6) - 12288u)) << "a fresh touch goes along the facing";
        EXPECT_EQ(p->contactFrames, steady ? f6 : motFramesAtSpeed(10.0f, 1.0f)) << seed;
        (steady ? steadyRuns : lateRuns)++;
    }
    EXPECT_GT(steadyRuns, 0);
    EXPECT_GT(lateRuns, 0);
}

// Which starter the reaction reaches: the chooser (guard bit 0), the side
// touch (bit 7) or neither, at the thresholds of its gates. The team AI's
// gate refuses a ball another person holds at his feet (the team-mate at
// 300) or an opponent has at his; a holder 2000 off his ball leaves it to the
// reaction's own holder rules.
TEST_F(ArrivingBall, ReactionReachesTheStarterItsGatesAllow) {
    struct Case {
        const char* name;
        uint8_t owner, holder;
        uint32_t oppBallDist2;
        uint8_t awaits;
        uint16_t oppFacing, oppAngleToPerson;
        bool oppAtBall;
        uint32_t holderBallDist;
        uint8_t wantFlags;
        int want = 0;
        uint8_t ballState = 0;  // 12 keeps the kind choice out, so only the chooser sets bit 0
    };
    const Case cases[] = {
        {"a free ball", 0, 0, 4000000, 0, 0, 32768, false, 0, kReceiveChooserTried},
        {"the person owns the ball", 5, 0, 4000000, 0, 0, 32768, false, 0, 0},
        {"a holder, the opponent nearer the ball", 0, 3, 80000, 0, 0, 32768, false, 2000, 0},
        {"a holder, the opponent as near", 0, 3, 90000, 0, 0, 32768, false, 2000, kReceiveChooserTried},
        {"a holder at his ball, the gate refuses: the side touch", 0, 3, 90000, 0, 0, 32768, false, 300, kSideTouchTried, 1},
        {"awaiting, the nearer opponent faces the person", 0, 0, 80000, 1, 0, 16384, false, 0, 0},
        {"awaiting, the nearer opponent looks past", 0, 0, 80000, 1, 0, 65 * 256 + 128, false, 0,
         kReceiveChooserTried},
        {"awaiting, the opponent turned 49 from the person", 0, 0, 80000, 1, 49 * 256 + 128, 16384, false, 0,
         kReceiveChooserTried},
        {"an opponent has it at his feet: the side touch", 0, 0, 4000000, 0, 0, 32768, true, 0, kSideTouchTried, 1},
        {"a team-mate holds the ball close", 0, 3, 4000000, 0, 0, 32768, false, 575, 0, 0, 12},
        {"a team-mate holds the ball at 576", 0, 3, 4000000, 0, 0, 32768, false, 576, kReceiveChooserTried, 0, 12},
    };
    for (const Case& c : cases) {
        PersonStepFlags = 0;
        BallOwner = c.owner;
        BallHolder = c.holder;
        mtPersons[3].ballDist = c.holderBallDist;
        mtPersons[3].distSqToBall = 4000000;
        PersonRecord& o = mtPersons[kOpp];
        o.distSqToBall = c.oppBallDist2;
        o.facing = c.oppFacing;
        o.angleTo[5] = c.oppAngleToPerson;
        SideOutOfPossession[p->team & 1] = c.awaits;
        PersonRecord& at = mtPersons[kOppAtBall];
        at.side = o.side;
        at.actionState = ACT_0_STAND;
        at.motion = c.oppAtBall ? &oppMotion : nullptr;
        at.distSqToBall = 1600;
        mtBall->touchKind = c.ballState;
        standStill();
        EXPECT_EQ(actReactToArrivingBall(5), c.want) << c.name;
        EXPECT_EQ(PersonStepFlags & (kReceiveChooserTried | kSideTouchTried), c.wantFlags) << c.name;
    }
}

// With no opponent in the nearest list (255) person 1 stands in for him:
// his reach to the ball decides whether a held ball is left alone.
TEST_F(ArrivingBall, NoNearestOpponentReadsAsPersonOne) {
    struct Case {
        uint32_t personOneBallDist2;
        uint8_t wantFlags;
    };
    for (const Case& c : {Case{80000, 0}, Case{90000, kReceiveChooserTried}}) {
        PersonStepFlags = 0;
        for (uint8_t& n : p->nearest[1]) n = 255;
        mtPersons[1].distSqToBall = c.personOneBallDist2;
        mtPersons[kOpp].distSqToBall = 4000000;  // the listed opponent would never shut it out
        BallOwner = 0;
        BallHolder = 3;
        mtPersons[3].ballDist = 2000;  // the ball got away from him
        standStill();
        EXPECT_EQ(actReactToArrivingBall(5), 0) << c.personOneBallDist2;
        EXPECT_EQ(PersonStepFlags & (kReceiveChooserTried | kSideTouchTried), c.wantFlags) << c.personOneBallDist2;
    }
}

// A ball that stays high (now, 10 and 18 frames ahead) is out of reach.
TEST_F(ArrivingBall, AHighBallIsNotReactedTo) {
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predY[k] = -769.0f;
    EXPECT_EQ(actReactToArrivingBall(5), 0);
    EXPECT_EQ(PersonStepFlags, 0);
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predY[k] = -768.0f;
    actReactToArrivingBall(5);
    EXPECT_EQ(PersonStepFlags & kReceiveChooserTried, kReceiveChooserTried);
}

}  // namespace
