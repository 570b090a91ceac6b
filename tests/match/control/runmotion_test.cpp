// The run motion machine: starts, stepped turns, reversals and the rows that
// continue a playing motion.
#include <gtest/gtest.h>

#include "match/control/motion/runfront.h"
#include "match/control/motion/runmotion.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class RunMotion : public OnePersonTest {
protected:
    MotionHeader header106{};
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        KeeperReleaseKind = 0;
        BallTouchTimer = 200.0f;
        allMotionFrames(120);
        header106.speedWord = 1800;
        sysMotionBankPtr->headers[106] = &header106;
        attachPerson();
        mtSetRandomSeed(12345);
    }
    void set(uint16_t motionId, int32_t speed, uint16_t facing, uint16_t moveDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->facing = facing;
        p->moveDir = moveDir;
        p->subStep = 0;
        p->holdTimer = 0;
    }
    static uint32_t seedAfterDraws(uint32_t seed, int n) {
        mtSetRandomSeed(seed);
        for (int i = 0; i < n; ++i) mtRandomSpread(8);
        const uint32_t s = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        return s;
    }
};

TEST_F(RunMotion, StandingStraightStartDrawsOneSpeedChange) {
    const uint32_t want = seedAfterDraws(12345, 1);
    set(447, 0, 0, 0);
    plRunMotionStep(5, 0, 0, 6400, 1000);
    EXPECT_EQ(motion.motionId, 106);
    EXPECT_EQ(int(motion.frame), 0);
    EXPECT_GE(motion.speed, 0.92f * sysMotionBankPtr->baseFrameStep - 1e-6f);
    EXPECT_LE(motion.speed, 1.08f * sysMotionBankPtr->baseFrameStep + 1e-6f);
    EXPECT_EQ(p->motionSpeed, 1800) << "the start's nominal speed";
    EXPECT_EQ(p->moveDir, 0);
    EXPECT_EQ(p->turnGoal, 0);
    EXPECT_EQ(mtGetRandomSeed(), want) << "exactly one spread (its two draws)";
    // The play speed is (100 + the spread) percent, the spread drawn from the
    // seed the step found.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        mtSetRandomSeed(seed);
        const int32_t spread = mtRandomSpread(8);
        ASSERT_GE(spread, -8);
        ASSERT_LE(spread, 8);
        mtSetRandomSeed(seed);
        set(447, 0, 0, 0);
        plRunMotionStep(5, 0, 0, 6400, 1000);
        EXPECT_FLOAT_EQ(motion.speed, float(100 + spread) * 0.01f) << "seed " << seed;
    }
}

TEST_F(RunMotion, StartsBySplitOfRunAndFace) {
    struct Case {
        const char* name;
        uint32_t faceTo;
        int32_t speed;
        uint16_t want;
        int draws;
    };
    const Case cases[] = {
        {"a = 21: straight start", 21 * 256, 6400, 106, 1},
        {"a = 22: the sideways cycle start, no draw", 22 * 256, 6400, 182, 0},
        {"a = 23, fast: stepped turn 104", 23 * 256, 6400, 104, 0},
        {"a = 23, S at T(3328): 105", 23 * 256, 3328, 105, 0},
        {"a = 23, S above T(3328): 104", 23 * 256, 3329, 104, 0},
    };
    for (const Case& c : cases) {
        const uint32_t want = seedAfterDraws(777, c.draws);
        set(447, 0, 0, 0);
        plRunMotionStep(5, 0, c.faceTo, c.speed, 1000);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
        EXPECT_EQ(p->moveDir, 0) << c.name;
    }
    // The sideways start's mirror: runTo on faceTo's positive side.
    set(447, 0, 0, 0);
    plRunMotionStep(5, 0, 65536 - 22 * 256, 6400, 1000);
    EXPECT_EQ(motion.motionId, 182);
    EXPECT_EQ(motion.mirror, 1);
}

TEST_F(RunMotion, ReversalsWhileSlow) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t moveDir;
        int32_t dist;
        int32_t ballSpeed;
        uint16_t want;
        int frame;
    };
    // runTo 32768 against the facing 0: t = 32768.
    const Case cases[] = {
        {"700 with the movement 64/256 off runTo: spin 3", 700, 16384, 1000, 0, 3, 4},
        {"512 spins", 512, 16384, 1000, 0, 3, 4},
        {"1024 still spins", 1024, 16384, 1000, 0, 3, 4},
        {"movement 65/256 off: turn in place", 700, 16128, 1000, 0, 107, 0},
        {"511: turn in place 107", 511, 16384, 1000, 0, 107, 0},
        {"near and a slow ball: 108 from 4", 511, 16384, 287, 0, 108, 4},
        {"288 away: 107", 511, 16384, 288, 0, 107, 0},
        {"near but a fast ball far off, fast run asked: 107", 511, 16384, 287, 9000, 107, 0},
    };
    for (const Case& c : cases) {
        set(554, c.speed, 0, c.moveDir);
        // The run was asked this way already: no committed move stops him first.
        p->runDir = 32768;
        mtBall->speed = c.ballSpeed;
        p->ballDist = 1000;
        plRunMotionStep(5, 32768, 32768, 6400, c.dist);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        EXPECT_EQ(int(motion.frame), c.frame) << c.name;
        if (c.want == 3) {
            EXPECT_EQ(p->motionSpeed, 2048) << c.name;
            EXPECT_EQ(p->turnGoal, 32768) << c.name;
        } else {
            EXPECT_EQ(p->runSpeed, 0) << c.name;
        }
    }
}

TEST_F(RunMotion, TopSpeedCapsTheRequest) {
    // Motion 106 running close to runTo moves at S: capped at T(6400).
    for (uint8_t tiredness : {0, 100}) {
        set(106, 3000, 0, 0);
        p->tiredness = tiredness;
        plRunMotionStep(5, 1000, 1000, 9000, 1000);
        EXPECT_EQ(p->motionSpeed, 6400 - 12 * tiredness);
        EXPECT_EQ(p->moveDir, 1000);
        EXPECT_EQ(motion.motionId, 106);
    }
    // From 5120 off it becomes the curving start 109 with the mirror by side.
    set(106, 3000, 0, 0);
    plRunMotionStep(5, 5120, 5120, 6400, 1000);
    EXPECT_EQ(motion.motionId, 109);
    EXPECT_EQ(motion.mirror, 0) << "the facing lies on runTo's negative side";
}

TEST_F(RunMotion, Motion24KeepsItsStridePhase) {
    set(24, 1000, 0, 0);
    motion.frame = 60.0f;  // half way through 120 frames
    motion.playCount = 15;
    const int before = sysMotionGetPos(&motion);
    plRunMotionStep(5, 0, 0, 3000, 1000);
    EXPECT_EQ(motion.motionId, 692);
    EXPECT_EQ(sysMotionGetPos(&motion), before);
    // Before 15 frames, and not faster than asked, it stays in 24.
    set(24, 1000, 0, 0);
    motion.playCount = 14;
    plRunMotionStep(5, 0, 0, 3000, 1000);
    EXPECT_EQ(motion.motionId, 24);
    // Faster than asked it brakes by 4 %.
    set(24, 4000, 0, 0);
    motion.playCount = 20;
    plRunMotionStep(5, 0, 0, 3000, 1000);
    EXPECT_EQ(motion.motionId, 24);
    EXPECT_EQ(p->runSpeed, 3840);
}

// The braking turn 36 goes through the special-move step, which turns and
// moves the person by the motion's facing rule; the run machine's own row
// then only waits for frame 12, so the movement steps once a frame: with the
// table asking for all of 4000 at blend 5 from a stand, the speed goes to 1024
// (a second step would take it on to 2048).
TEST_F(RunMotion, BrakingTurnMovesOnceAFrame) {
    uint8_t full[120];
    for (int k = 0; k < 60; ++k) {
        full[2 * k] = 0;
        full[2 * k + 1] = 255;
    }
    sysMotionBankPtr->moveTable[36] = full;
    for (float frame : {2.0f, 11.0f}) {
        set(36, 0, 0, 0);
        motion.frame = frame;
        p->motionSpeed = 4000;
        plRunMotionStep(5, 0, 0, 3000, 1000);
        EXPECT_EQ(motion.motionId, 36) << frame;
        EXPECT_EQ(p->runSpeed, 1024) << "frame " << frame;
    }
    sysMotionBankPtr->moveTable[36] = nullptr;
}

TEST_F(RunMotion, HighBallNear) {
    struct Case {
        uint16_t motionId;
        uint32_t dist2;
        float height;
        uint16_t ballDir;
        int want;
    };
    const Case cases[] = {
        {198, 102400, -192, 24 * 256, 1}, {198, 102401, -192, 24 * 256, 0}, {198, 102400, -191, 24 * 256, 0},
        {198, 102400, -192, 23 * 256, 0}, {554, 82944, -224, 40 * 256, 1},  {554, 82945, -224, 40 * 256, 0},
        {554, 82944, -223, 40 * 256, 0},  {554, 82944, -224, 39 * 256, 0},
    };
    for (const Case& c : cases) {
        set(c.motionId, 0, 0, 0);
        p->distSqToBall = c.dist2;
        mtBall->predY[0] = c.height;
        mtBall->dir = c.ballDir;
        EXPECT_EQ(plHighBallNear(5, 0), c.want) << c.motionId << " " << c.dist2 << " " << c.height;
    }
}

}  // namespace

namespace {

// A runner whose body faces 96/256 off the run he already moves along spins
// onto it with the team AI's spin turn (motion 3 from frame 0 at 1.2 times
// the pace) only above 3072; at 3072 the real turn at speed takes him, whose
// spin start plays motion 3 from frame 4 at the plain pace.
TEST_F(RunMotion, SpinTurnAboveItsSpeed) {
    struct Case {
        int32_t speed;
        int frame;
        float pace;
    };
    for (const Case& c : {Case{3073, 0, 1.2f}, Case{3072, 4, 1.0f}}) {
        SetUp();
        set(554, c.speed, 0, 24576);
        plRunMotionStep(5, 24576, 24576, 6400, 1000);
        EXPECT_EQ(motion.motionId, 3) << c.speed;
        EXPECT_EQ(int(motion.frame), c.frame) << c.speed;
        EXPECT_FLOAT_EQ(motion.speed, c.pace * sysMotionBankPtr->baseFrameStep) << c.speed;
    }
}

}  // namespace
