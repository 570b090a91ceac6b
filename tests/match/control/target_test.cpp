// Runs with a point to reach: the guarding run's choices by the nearest
// opponent, the walk's classes and their hysteresis, the run to the target
// point and the turns on the spot.
#include <gtest/gtest.h>

#include <cmath>

#include "match/control/motion/target.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

constexpr int kOpponent = 13;

class TargetRun : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        BallTouchTimer = 200.0f;
        allMotionFrames(40);
        attachPerson();
        mtSetRandomSeed(777);
    }
    void set(uint16_t motionId, int32_t speed, uint16_t facing, uint16_t moveDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->motionSpeed = 0;
        p->facing = facing;
        p->moveDir = moveDir;
        p->runDir = moveDir;  // no swing of the run: no committed move starts
        p->specialMove = 0;
        p->holdTimer = 0;
        p->tiredness = 0;
        p->pos[0] = p->pos[2] = 0.0f;
    }
    // The nearest opponent at the angle oA from the person, dO its squared distance.
    void opponentAt(uint32_t oA, uint32_t dO) {
        PersonRecord& o = mtPersons[kOpponent];
        const float r = std::sqrt(float(dO));
        const float a = float(oA) * 6.2831853f / 65536.0f;
        o.pos[0] = std::cos(a) * r;
        o.pos[2] = -std::sin(a) * r;
        o.vel[0] = o.vel[1] = 0.0f;
        p->nearest[1][0] = kOpponent;
        p->distTo[kOpponent] = dO;
    }
};

// The opponent exactly 384 away (147456 squared) is guarded; one squared
// unit farther the person runs on with the guarded run.
TEST_F(TargetRun, GuardChoicesByOpponentPlace) {
    struct Case {
        const char* name;
        uint32_t oA, dO;
        uint32_t A;
        int32_t S, D;
        uint16_t want;
    };
    // F = 0 (the person looks along +x and faces it).
    const Case cases[] = {
        {"off to the side at exactly 384: side-step 717", 12288, 147456, 0, 5000, 1000, 717},
        {"one squared unit beyond 384: the guarded run", 12288, 147457, 0, 5000, 1000, 285},
        {"off to the other side: side-step 714", 53248, 147456, 0, 5000, 1000, 714},
        {"off to the side, slow and not close: run", 12288, 100000, 0, 4096, 1000, 285},
        {"off to the side, close: side-step even when slow", 12288, 65535, 0, 2000, 1000, 717},
        {"side-step needs more than 96 to go", 12288, 65535, 0, 2000, 96, 0},
        {"ahead and close, on the point: jockey 719", 0, 25599, 0, 5000, 50, 719},
        {"ahead, 160 away, on the point: the stop rule", 0, 25600, 0, 5000, 50, 0},
        {"ahead and close, still to go: jockey 720", 0, 65535, 0, 5000, 300, 720},
        {"ahead, not close, far to go: run", 0, 65536, 0, 5000, 385, 285},
        {"behind, running across: 716", 24576, 102400, 0, 5000, 500, 716},
        {"behind, running his way: 715", 24576, 102400, 16384, 5000, 500, 715},
        {"behind, run 64 off him: 715", 24576, 102400, 8192, 5000, 500, 715},
        {"behind, run 65 off him: 716", 24576, 102400, 7936, 5000, 500, 716},
        {"behind and beyond 320: run", 24576, 102401, 0, 5000, 500, 285},
        {"behind, on the point, within 224: back-off 718", 24576, 50175, 0, 5000, 50, 718},
        {"behind, on the point, 224 away: the stop rule", 24576, 50176, 0, 5000, 50, 0},
    };
    for (const Case& c : cases) {
        set(0, 0, 0, uint16_t(c.A));
        opponentAt(c.oA, c.dO);
        plGuardStep(5, c.A, 0, c.S, c.D);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
    }
}

// A fast straight run ignores the opponent; the guarding motions keep guarding.
TEST_F(TargetRun, GuardRunsOnWhenFastAndStraight) {
    set(554, 4353, 0, 0);
    opponentAt(12288, 1000);
    plGuardStep(5, 0, 0, 5000, 1000);
    EXPECT_NE(motion.motionId, 717);
    set(554, 4352, 0, 0);
    opponentAt(12288, 1000);
    plGuardStep(5, 0, 0, 5000, 1000);
    EXPECT_EQ(motion.motionId, 717);
}

TEST_F(TargetRun, WalkClassesAndTheirHysteresis) {
    struct Case {
        const char* name;
        uint16_t playing;
        uint8_t mirror;
        uint32_t t;  // coarse angle between the walk and the facing wanted
        uint16_t want;
    };
    const Case cases[] = {
        {"15 forward", 0, 0, 15, 279},
        {"16 diagonal", 0, 0, 16, 280},
        {"47 diagonal", 0, 0, 47, 280},
        {"48 sideways", 0, 0, 48, 281},
        {"79 sideways", 0, 0, 79, 281},
        {"80 back-diagonal", 0, 0, 80, 278},
        {"111 back-diagonal", 0, 0, 111, 278},
        {"112 backward", 0, 0, 112, 277},
        {"forward keeps up to 20", 279, 0, 20, 279},
        {"forward gives way at 21", 279, 0, 21, 280},
        {"diagonal keeps down to 12", 280, 0, 12, 280},
        {"diagonal gives way at 11", 280, 0, 11, 279},
        {"diagonal keeps up to 56", 280, 0, 56, 280},
        {"diagonal gives way at 57", 280, 0, 57, 281},
        {"sideways keeps from 40", 281, 0, 40, 281},
        {"sideways keeps to 88", 281, 0, 88, 281},
        {"sideways gives way at 89", 281, 0, 89, 278},
        {"back-diagonal keeps from 76", 278, 0, 76, 278},
        {"back-diagonal gives way at 75", 278, 0, 75, 281},
        {"backward keeps from 108", 277, 0, 108, 277},
        {"backward gives way at 107", 277, 0, 107, 278},
        {"back-diagonal whose side flipped: backward", 278, 1, 90, 277},
        {"sideways whose side flipped: backward", 281, 1, 60, 277},
    };
    for (const Case& c : cases) {
        set(c.playing, 0, 0, 0);
        motion.mirror = c.mirror;
        plWalkFacingStep(5, 0, c.t * 256);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
    }
}

// Past 4352 - 12 x tiredness the walk hands over to the guarded run, which
// is asked for 3840 - 12 x tiredness.
TEST_F(TargetRun, WalkHandsOverToTheRunAboveTheFastThreshold) {
    struct Case {
        uint8_t tiredness;
        int32_t speed;
        uint16_t want;
        int32_t wantSpeed;
    };
    const Case cases[] = {{0, 4352, 279, 0}, {0, 4353, 285, 3840}, {10, 4232, 279, 0}, {10, 4233, 285, 3720}};
    // The guarded run's movement holds the asked speed within 3584 and its
    // nominal speed (the bank's 4864).
    MotionHeader guarded{};
    guarded.speedWord = 4864;
    sysMotionBankPtr->headers[285] = &guarded;
    for (const Case& c : cases) {
        set(0, c.speed, 0, 0);
        p->tiredness = c.tiredness;
        plWalkFacingStep(5, 0, 0);
        EXPECT_EQ(motion.motionId, c.want) << c.speed;
        if (c.want == 285) {
            EXPECT_EQ(p->motionSpeed, c.wantSpeed) << c.speed;
        }
    }
}

TEST_F(TargetRun, SidewaysWalkSquaresTheBodyToTheWalk) {
    set(0, 0, 0, 0);
    plWalkFacingStep(5, 0, 60 * 256);  // F on the negative side of A: mirror clear
    EXPECT_EQ(motion.motionId, 281);
    EXPECT_EQ(motion.mirror, 0);
    EXPECT_EQ(p->facing, 16384);
    set(0, 0, 0, 0);
    plWalkFacingStep(5, 0, 65536 - 60 * 256);
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->facing, 65536 - 16384);
}

// Standing on the target with a ball in open play: he turns toward the ball
// with the standing turn (a quarter turn: the medium one, 899, toward the
// ball's side); no stop step runs.
TEST_F(TargetRun, StandingOnTheTargetTurnsToTheBall) {
    set(0, 0, 0, 0);
    p->targetX = p->targetZ = 0.0f;
    p->angleToBall = 16384;
    plRunToTarget(5);
    EXPECT_EQ(motion.motionId, 899);
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->turnGoal, 16384);
    EXPECT_EQ(p->facing, 0) << "the turn motion turns him from the next frame";
    EXPECT_EQ(p->holdTimer, 0);
}

// A run whose path the ball's prediction crosses within 384 takes the
// guarded run; one squared unit farther it keeps running.
TEST_F(TargetRun, BallPathBorderOfTheRunToTheTarget) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);  // outside open play the facing wanted is the target's direction
    struct Case {
        float x, z;
        bool guarded;
    };
    const Case cases[] = {{0.0f, 384.0f, true}, {1.0f, 384.0f, false}};
    for (const Case& c : cases) {
        set(704, 3000, 0, 0);
        p->curveTimer = 0;
        p->targetX = 10000.0f;
        p->targetZ = 0.0f;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = c.x;
            mtBall->predZ[k] = c.z;
        }
        plRunToTarget(5);
        EXPECT_EQ(motion.motionId == 285, c.guarded) << c.x << " motion " << motion.motionId;
    }
}

// Outside the pitch lines the run always ends with the stop step.
TEST_F(TargetRun, OutsideThePitchTheRunStops) {
    set(423, 100, 0, 0);
    p->holdTimer = 0;
    p->pos[0] = 13466.0f;
    p->targetX = 20000.0f;
    plRunToTarget(5);
    EXPECT_EQ(motion.motionId, 0);
    set(423, 100, 0, 0);
    p->pos[0] = 13465.0f;
    plRunToTarget(5);
    EXPECT_EQ(motion.motionId, 423);
}

TEST_F(TargetRun, TurnStartersOnTheSpot) {
    sysMotionBankPtr->frameCount[748] = 20;
    sysMotionBankPtr->frameCount[747] = 30;
    set(0, 0, 0, 0);
    plStartTurn748(5, 16384);
    EXPECT_EQ(motion.motionId, 748);
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->turnGoal, 16384);
    EXPECT_EQ(p->moveDir, 16384);
    EXPECT_EQ(p->turnRate, 16384 / 20);
    EXPECT_EQ(p->subStep, 134);
    set(0, 0, 0, 0);
    plStartTurn747(5, 65536 - 16384);
    EXPECT_EQ(motion.motionId, 747);
    EXPECT_EQ(motion.mirror, 0);
    EXPECT_EQ(p->moveDir, 0);
    EXPECT_EQ(p->turnRate, 16384 / 30);
    EXPECT_EQ(p->subStep, 23);
    // A motion of no frames gives no turn rather than a trap.
    sysMotionBankPtr->frameCount[748] = 0;
    set(0, 0, 0, 0);
    plStartTurn748(5, 16384);
    EXPECT_EQ(p->turnRate, 0);
}

TEST_F(TargetRun, TurnInPlaceFollowsANewGoalOnTheSameSide) {
    set(0, 0, 0, 0);
    p->turnGoal = 8192;
    p->subStep = 0;
    plTurnInPlaceStep(5, 12000);
    EXPECT_EQ(p->facing, 165);
    EXPECT_EQ(p->turnGoal, 12000);
    EXPECT_EQ(p->subStep, 0);
    // A direction on the other side ends the turn.
    plTurnInPlaceStep(5, 60000);
    EXPECT_EQ(p->subStep, 128);
    EXPECT_EQ(p->turnGoal, 60000);
}

// The motions the run to the target lets finish: the slide 711 keeps at least
// 1920 and then gives way to 915, the brakes slow by 1024 and end standing.
TEST_F(TargetRun, RunToTargetLetsMotionsFinish) {
    struct Case {
        const char* name;
        uint16_t motion;
        bool ended;
        int32_t speed;
        uint16_t wantMotion;
        int32_t wantSpeed;
    };
    const Case cases[] = {
        {"711 loses 3 per cent", 711, false, 3000, 711, 2910},
        {"711 keeps 1920", 711, false, 1950, 711, 1920},
        {"711 ended: 915", 711, true, 3000, 915, 3000},
        {"796 brakes", 796, false, 3000, 796, 1976},
        {"892 ended stands", 892, true, 3000, 0, 1976},
    };
    for (const Case& c : cases) {
        set(c.motion, c.speed, 0, 0);
        p->turnGoal = 8192;
        p->targetX = 5000.0f;
        if (c.ended) motion.playCount = MOTION_ENDED;
        plRunToTarget(5);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        EXPECT_EQ(p->runSpeed, c.wantSpeed) << c.name;
        if (c.motion == 711 && !c.ended) {
            EXPECT_EQ(p->facing, 2048) << c.name;
            EXPECT_EQ(p->moveDir, 2048) << c.name;
        }
    }
    set(711, 3000, 0, 0);
    motion.playCount = MOTION_ENDED;
    plRunToTarget(5);
    EXPECT_EQ(int(motion.frame), 18);
}

// A target 96 or more off the movement is not turned to: the run goes on
// along the movement (outside open play the body faces the run).
TEST_F(TargetRun, RunToTargetKeepsTheMovementForATargetBehind) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    struct Case {
        uint32_t targetAngle;
        bool turns;
    };
    const Case cases[] = {{95 * 256 + 128, true}, {96 * 256 + 128, false}, {32768, false}};
    for (const Case& c : cases) {
        set(5, 2000, 0, 0);  // a motion of its own: the slow rule's guarded run
        const float a = float(c.targetAngle) * 6.2831853f / 65536.0f;
        p->targetX = 5000.0f * std::cos(a);
        p->targetZ = -5000.0f * std::sin(a);
        plRunToTarget(5);
        EXPECT_EQ(p->facing != 0, c.turns) << c.targetAngle;
    }
}

// The backward, back-diagonal and diagonal walks step 1.4 times as fast as
// the bank's base step; the forward and sideways walks keep it.
TEST_F(TargetRun, WalkPlaybackSpeeds) {
    struct Case {
        uint32_t t;
        uint16_t want;
        float speed;
    };
    const Case cases[] = {{120, 277, 1.4f}, {90, 278, 1.4f}, {5, 279, 1.0f}, {30, 280, 1.4f}, {60, 281, 1.0f}};
    for (const Case& c : cases) {
        set(0, 0, 0, 0);
        plWalkFacingStep(5, 0, c.t * 256);
        EXPECT_EQ(motion.motionId, c.want) << c.t;
        if (c.want != 279) {  // the forward walk varies its stride by a random tenth
            EXPECT_FLOAT_EQ(motion.speed, c.speed) << c.t;
        }
    }
}

// The guarding motions in progress: 718 backs off facing the look direction,
// 719 faces the opponent, 765 turns fast for its first ten frames.
TEST_F(TargetRun, GuardingMotionsInProgress) {
    struct Case {
        const char* name;
        uint16_t motion;
        float frame;
        uint32_t F;
        uint16_t wantFacing;
        bool faster;  // 718 and 719 slow to 1024; 765 runs at up to half the top
    };
    const Case cases[] = {
        {"718 turns to the look", 718, 5.0f, 57344, 63488, false},
        {"719 turns to the opponent", 719, 5.0f, 57344, 2048, false},
        {"765 turns fast to the look", 765, 10.0f, 8192, 4096, true},
    };
    for (const Case& c : cases) {
        set(c.motion, 2000, 0, 0);
        motion.frame = c.frame;
        opponentAt(24576, 50000);
        plGuardStep(5, 16384, c.F, 5000, 100);
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(p->facing, c.wantFacing) << c.name;
        EXPECT_EQ(p->moveDir, 16384) << c.name;
        EXPECT_EQ(p->runSpeed > 2000, c.faster) << c.name;
    }
    // Past frame 10, 765 guards anew, an opponent up to 48 off the look
    // counting as ahead (31): the jockey 720, not the side-step.
    struct Later {
        uint32_t F;
        uint16_t want;
    };
    const Later later[] = {{24576 - 48 * 256, 720}, {24576 - 49 * 256, 717}};
    for (const Later& l : later) {
        set(765, 2000, uint16_t(l.F), 0);
        motion.frame = 11.0f;
        opponentAt(24576, 50000);
        plGuardStep(5, 16384, l.F, 5000, 100);
        EXPECT_EQ(motion.motionId, l.want) << l.F;
    }
}

}  // namespace
