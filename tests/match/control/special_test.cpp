// Committed moves of a run: when a new one may start, which one starts, and
// the frames of a few moves in progress.
#include <gtest/gtest.h>

#include "match/control/motion/special.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

constexpr int kFrames = 120;

class SpecialMove : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        KeeperReleaseKind = 0;
        BallTouchTimer = 200.0f;
        allMotionFrames(kFrames);
        attachPerson();
        mtSetRandomSeed(777);
    }
    void set(uint16_t motionId, int32_t speed, uint16_t facing, uint16_t moveDir, uint16_t ballDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->facing = facing;
        p->moveDir = moveDir;
        p->runDir = 0;
        p->angleToBall = ballDir;
        p->specialMove = 0;
        p->tiredness = 0;
    }
    static uint32_t seedAfterDraws(uint32_t seed, int n) {
        mtSetRandomSeed(seed);
        for (int i = 0; i < n; ++i) mtChance(50);
        const uint32_t s = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        return s;
    }
};

// The swing from the last run direction that a new move needs depends on the
// playing motion and, outside the run family, on the speed.
TEST_F(SpecialMove, SwingNeededForANewMove) {
    struct Case {
        const char* name;
        uint16_t motionId;
        int32_t speed;
        uint8_t tiredness;
        uint16_t facing;  // moveDir 0; the ball lies behind the movement
        uint32_t turn;
        bool starts;
    };
    const Case cases[] = {
        {"run family 692: 112 starts", 692, 4352, 0, 0, 112, true},
        {"run family 692: 111 does not", 692, 4352, 0, 0, 111, false},
        {"motion 1, body 36/256 off the run: 80 starts", 1, 4352, 0, 36 * 256, 80, true},
        {"motion 1: 79 does not", 1, 4352, 0, 36 * 256, 79, false},
        {"motion 2: 80 starts", 2, 4352, 0, 36 * 256, 80, true},
        {"other motion at T(4352): 56 starts", 5, 4352, 0, 36 * 256, 56, true},
        {"other motion at T(4352): 55 does not", 5, 4352, 0, 36 * 256, 55, false},
        {"tired: T(4352) is 4232, 56 starts", 5, 4232, 10, 36 * 256, 56, true},
        {"tired: 72 below T(4352) needs 57", 5, 4160, 10, 36 * 256, 56, false},
        {"2048: 56 + 2304 / 72 = 88 starts", 5, 2048, 0, 36 * 256, 88, true},
        {"2048: 87 does not", 5, 2048, 0, 36 * 256, 87, false},
        {"body within 32/256 of the run: run family, 111 does not", 5, 4352, 0, 32 * 256, 111, false},
    };
    for (const Case& c : cases) {
        set(c.motionId, c.speed, c.facing, 0, 32768);
        p->tiredness = c.tiredness;
        const uint32_t before = mtGetRandomSeed();
        const int r = plSpecialMoveStep(5, c.turn * 256, 1000000);
        EXPECT_EQ(r, c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(p->specialMove, c.starts ? 3 : 0) << c.name;
        if (!c.starts) {
            EXPECT_EQ(motion.motionId, c.motionId) << c.name;
        }
        EXPECT_EQ(mtGetRandomSeed(), before) << c.name;
    }
}

// At a standstill the threshold is 116: a larger swing reaches the start,
// which stops a slow person (speed 0, the run direction taken) and answers 0.
TEST_F(SpecialMove, SlowPersonIsStoppedInsteadOfAMove) {
    for (uint32_t turn : {115u, 116u}) {
        set(5, 0, 36 * 256, 0, 32768);
        EXPECT_EQ(plSpecialMoveStep(5, turn * 256, 1000), 0);
        EXPECT_EQ(p->runDir, turn == 116 ? turn * 256 : 0u) << turn;
    }
    set(5, 1500, 36 * 256, 0, 32768);
    EXPECT_EQ(plStartSpecialMove(5, 30000, 117, 1000), 0);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_EQ(p->moveDir, 30000);
    EXPECT_EQ(p->runDir, 30000);
    EXPECT_EQ(motion.motionId, 5);
}

// A forward runner whose ball lies behind him and well off his facing turns
// toward it: close (dist below 512 squared) with 188/189, far with the
// turn-around 183/187 from frame 4; T(4864) decides the fast forms.
TEST_F(SpecialMove, BallBehindTurnsTowardIt) {
    struct Case {
        const char* name;
        uint16_t motionId;
        int32_t speed;
        int32_t dist;
        uint16_t want;
        int frame;
    };
    const Case cases[] = {
        {"close and fast: 188", 554, 4864, 262143, 188, 0},
        {"close and slower: 189", 554, 4863, 262143, 189, 0},
        {"close, slower but from 693: 188", 693, 3000, 262143, 188, 0},
        {"far and fast: 183 at 4", 554, 4864, 262144, 183, 4},
        {"far and slower: 187 at 4", 554, 4863, 262144, 187, 4},
    };
    for (const Case& c : cases) {
        set(c.motionId, c.speed, 0, 0, 40000);
        ASSERT_EQ(plStartSpecialMove(5, 40000, 120, c.dist), 1) << c.name;
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        EXPECT_EQ(int(motion.frame), c.frame) << c.name;
        EXPECT_EQ(p->faceGoal, 40000) << c.name;
        EXPECT_EQ(p->turnGoal, 0) << c.name;
        // 40000 does not lie on the positive side of the facing 0: mirrored.
        EXPECT_EQ(motion.mirror, 1) << c.name;
        EXPECT_EQ(p->specialMove, 3) << c.name;
    }
    // With the ball exactly 64/256 off the facing (and 24576 off the
    // movement) the forward runner brakes into motion 2 instead.
    set(554, 4000, 0, 57344, 16384);
    ASSERT_EQ(plStartSpecialMove(5, 30000, 120, 1000), 1);
    EXPECT_EQ(motion.motionId, 2);
    EXPECT_EQ(int(motion.frame), 49);
    EXPECT_EQ(p->turnGoal, 16384);
    EXPECT_EQ(p->specialMove, 3);
    EXPECT_LT(p->runSpeed, 4000);
}

// In a guarded-run motion with no break that fits, a swing of 80/256 or less
// gives no move at all; above it the choice goes on (here to the feint 699).
TEST_F(SpecialMove, GuardedRunWithoutABreak) {
    for (uint32_t s : {80u, 81u}) {
        set(276, 3000, 0, 0, uint16_t(s * 256));
        p->moveDir = uint16_t(s * 256);
        p->facing = uint16_t(s * 256);
        EXPECT_EQ(plGuardedRunBreak(5, s * 256, s * 256), s == 80 ? -1 : 0);
        const int r = plStartSpecialMove(5, s * 256, s, 1000);
        if (s == 80) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(motion.motionId, 276);
            EXPECT_EQ(p->specialMove, 0);
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(motion.motionId, 699);
            EXPECT_EQ(int(motion.frame), 8);  // below T(4352)
            EXPECT_EQ(p->turnRate, 32768 / (kFrames - 1));
            EXPECT_EQ(p->specialMove, 3);
        }
    }
}

// The breaks of the guarded run by where the ball lies.
TEST_F(SpecialMove, GuardedRunBreaks) {
    struct Case {
        const char* name;
        uint16_t motionId;
        uint32_t ballDir, runTo, moveDir, runDir, facing;
        int want;
        uint16_t motionAfter;
        int frame;
    };
    const Case cases[] = {
        {"ball 80/256 off the run, along the movement: 289", 284, 80 * 256, 0, 80 * 256, 0, 0, 1, 289, 4},
        {"ball 80/256 off the run and off the movement: 282", 284, 80 * 256, 0, 0, 0, 0, 1, 282, 0},
        {"ball 79/256 off, swing 96: 295", 284, 79 * 256, 0, 0, 96 * 256, 0, 1, 295, 4},
        {"ball 79/256 off, swing 95: none, go on", 284, 79 * 256, 0, 0, 95 * 256, 0, 0, 284, 0},
        {"ball on the run, 32/256 off the movement, facing it: 303", 284, 0, 0, 32 * 256, 0, 0, 1, 303, 0},
        {"... facing 32/256 off the ball: go on", 284, 0, 0, 32 * 256, 0, 32 * 256, 0, 284, 0},
        {"not a guarded-run motion: go on", 554, 80 * 256, 0, 0, 0, 0, 0, 554, 0},
    };
    for (const Case& c : cases) {
        set(c.motionId, 3000, uint16_t(c.facing), uint16_t(c.moveDir), uint16_t(c.ballDir));
        p->runDir = uint16_t(c.runDir);
        EXPECT_EQ(plGuardedRunBreak(5, c.ballDir, c.runTo), c.want) << c.name;
        EXPECT_EQ(motion.motionId, c.motionAfter) << c.name;
        EXPECT_EQ(int(motion.frame), c.frame) << c.name;
    }
}

// The cut past an opponent draws the ball-keeping chances in order: one
// draw when the first test cuts, two when it keeps the ball and the faster
// second test runs, none below both speeds.
TEST_F(SpecialMove, CutDrawsInOrder) {
    struct Case {
        const char* name;
        uint32_t turn;
        int32_t speed, topSpeed;
        uint8_t keep;     // moveAbilityA and stealChance
        uint8_t contact;  // contactFlag: 8 points off the second chance each
        int draws;
        uint16_t want;
    };
    // Ball 48/256 off the forward run and 52/256 off runTo: without a cut
    // the choice is the feint 700 (turns 48..80).
    const Case cases[] = {
        {"first test fails its chance: cut 922", 60, 5000, 5200, 0, 0, 1, 922},
        {"first cuts at 64 and T(5376): the second is not drawn", 64, 5376, 5200, 0, 0, 1, 922},
        {"first keeps, second not tried below 64", 63, 5000, 5200, 100, 0, 1, 700},
        {"first keeps, second keeps", 64, 5376, 5200, 100, 0, 2, 700},
        {"first not tried (slow for topSpeed), second below T(5376)", 64, 5375, 6000, 0, 0, 0, 700},
        {"first not tried, second cuts", 64, 5376, 6000, 0, 4, 1, 922},
        {"turn 59: no draw", 59, 5376, 5200, 0, 0, 0, 700},
    };
    for (const Case& c : cases) {
        set(554, c.speed, 0, 0, 48 * 256);
        p->topSpeed = c.topSpeed;
        p->moveAbilityA = p->stealChance = c.keep;
        p->contactFlag = c.contact;
        const uint32_t want = seedAfterDraws(777, c.draws);
        EXPECT_EQ(plStartSpecialMove(5, 100 * 256, c.turn, 1000), 1) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        if (c.want == 922) {
            EXPECT_EQ(p->turnRate, uint16_t(float(16384 / (kFrames - 1)) * 0.8f)) << c.name;
            EXPECT_FLOAT_EQ(motion.speed, 0.8f) << c.name;
        }
    }
}

// The chase turn after a running holder: the unused ability draw happens only
// with the ball deep in the person's own half.
TEST_F(SpecialMove, ChaseTurnDrawsOnlyDeepInOwnHalf) {
    struct Case {
        const char* name;
        float ballX;
        int32_t holderSpeed;
        uint32_t dist2;
        int started, draws;
    };
    const Case cases[] = {
        {"own half deep: one draw", -6733.0f, 3328, 802816, 1, 1},
        {"at 6732.5: no draw", -6732.5f, 3328, 802816, 1, 0},
        {"attacking half: no draw", 6733.0f, 3328, 802816, 1, 0},
        {"holder slower than T(3328): no turn", -6733.0f, 3327, 802816, 0, 0},
        {"ball farther than 896: no turn", -6733.0f, 3328, 802817, 0, 0},
    };
    for (const Case& c : cases) {
        set(554, 5000, 0, 0, 0);
        BallHolder = 14;
        mtPersons[14].runSpeed = c.holderSpeed;
        p->formationPos = 3;
        p->distSqToBall = c.dist2;
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = 100.0f;
        const uint32_t want = seedAfterDraws(777, c.draws);
        EXPECT_EQ(plStartChaseTurn(5), c.started) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
        if (c.started) {
            EXPECT_EQ(motion.motionId, 185) << c.name;
            EXPECT_EQ(p->turnRate, 32768 / (kFrames - 1)) << c.name;
            EXPECT_EQ(p->specialMove, 3) << c.name;
        }
    }
}

// 185's continuation: the turn rate spreads the clamped angle to the ball over
// the new motion, and a motion without frames gives no turn.
TEST_F(SpecialMove, ChaseTurnContinues) {
    struct Case {
        const char* name;
        float ballZ;  // ball ahead on +x, a little to one side
        uint8_t mirror;
        int frames;
        uint16_t want;
        uint16_t turnRate;
    };
    // Ball at (1000, -ballZ): angle atan2(ballZ, 1000).
    const Case cases[] = {
        {"small angle clamped to 7281", -10.0f, 0, 3, 186, 7281},
        {"same side as the mirror: 184", -10.0f, 1, kFrames, 184, uint16_t(7281 / (kFrames - 2))},
        {"large angle clamped to 15473", -100000.0f, 0, 3, 186, 15473},
        {"two frames: no turn", -10.0f, 0, 2, 186, 0},
    };
    for (const Case& c : cases) {
        set(185, 3000, 0, 0, 0);
        motion.mirror = c.mirror;
        p->turnRate = 0;
        p->pos[0] = p->pos[2] = 0.0f;
        sysMotionBankPtr->frameCount[184] = sysMotionBankPtr->frameCount[186] = c.frames;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1000.0f;
            mtBall->predZ[i] = c.ballZ;
        }
        plContinueChaseTurn(5);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        EXPECT_EQ(p->turnRate, c.turnRate) << c.name;
    }
}

// Frames of moves in progress.
TEST_F(SpecialMove, MovesInProgress) {
    // 714-720 never block the run step, whatever the swing.
    for (uint16_t m = 714; m <= 720; ++m) {
        set(m, 4000, 0, 0, 32768);
        EXPECT_EQ(plSpecialMoveStep(5, 32768, 1000), 0) << m;
        EXPECT_EQ(motion.motionId, m);
    }
    // 922 speeds up by 1.3 at its frame 12 ...
    set(922, 4000, 0, 0, 0);
    motion.frame = 12.0f;
    p->turnRate = 100;
    EXPECT_EQ(plSpecialMoveStep(5, 0, 1000), 1);
    EXPECT_EQ(p->turnRate, 130);
    EXPECT_FLOAT_EQ(motion.speed, 1.3f);
    EXPECT_EQ(p->specialMove, 2);
    // ... and past frame 20 hands over to 276 at 16 with the mirror flipped.
    set(922, 4000, 0, 0, 0);
    motion.frame = 20.0f;
    p->turnGoal = 5000;
    EXPECT_EQ(plSpecialMoveStep(5, 0, 1000), 0);
    EXPECT_EQ(motion.motionId, 276);
    EXPECT_EQ(int(motion.frame), 16);
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->moveDir, 5000);
    EXPECT_EQ(p->runDir, 5000);
    EXPECT_EQ(p->specialMove, 0);
    // 187 gives the frame back after 7 steps when the run swings past 31/256.
    for (uint32_t off : {31u, 32u}) {
        set(187, 4000, 0, 0, 0);
        motion.playCount = 8;
        motion.frame = 10.0f;
        EXPECT_EQ(plSpecialMoveStep(5, p->moveDir + off * 256, 1000), off == 32 ? 0 : 1) << off;
        EXPECT_EQ(p->specialMove, 2);
    }
}

}  // namespace
