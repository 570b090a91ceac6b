// Walk-cycle steps: the start of the walk cycle, the turns on the spot and
// the backward step, the slowing step, the stop on a large swing, and a
// short walk that reaches a point, turns and stands.
#include <gtest/gtest.h>

#include <cmath>

#include "match/control/motion/walk.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

// The fixture gives the walk steps a bank in which the motions 908, 913 and 915 loop and carry
// movement, then puts one person at rest at the origin. A test sets the motion, sub-step and speed
// it wants, calls a step for person 5, and reads the outcome back through p and motion. The random
// seed is fixed, so a step that draws gives the same result on every run.
class Walk : public OnePersonTest {
protected:
    MotionHeader cycle{};  // the walk cycles and the backward step loop
    // Their movement: a walk along the facing, and backward for 913.
    uint8_t forward[40] = {}, backward[40] = {};
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
        allMotionFrames(40);
        cycle.flags = MOTION_LOOP;
        cycle.speedWord = 1600;
        // The tables are filled as 20 byte pairs. The even byte is the direction, 0 for forward
        // and 128, half of 256, for backward; the odd byte is 255 in both.
        for (int k = 0; k < 20; ++k) {
            forward[2 * k + 1] = backward[2 * k + 1] = 255;
            backward[2 * k] = 128;
        }
        // The bank keeps the addresses of this fixture's members, so they hold only while the test
        // object lives. The three motions share one header: a change to cycle reaches them all.
        for (int id : {908, 913, 915}) sysMotionBankPtr->headers[id] = &cycle;
        for (int id : {908, 915}) sysMotionBankPtr->moveTable[id] = forward;
        sysMotionBankPtr->moveTable[913] = backward;
        attachPerson();
        mtSetRandomSeed(4242);
        motion.active = 1;
        motion.speed = 1.0f;
        stand();
    }
    // Puts back the motion, speeds, directions, sub-step and place, so that cases in a loop don't
    // inherit them from each other. The situation, the random seed, stateTimer and curveTimer are
    // left alone; a test that depends on one of those has to set it itself.
    void stand() {
        sysMotionStart(&motion, MOTION_STAND, 0);
        motion.speed = 1.0f;
        p->runSpeed = p->motionSpeed = 0;
        p->facing = p->moveDir = 0;
        p->subStep = 0;
        p->specialMove = 0;
        p->tiredness = 0;
        p->pos[0] = p->pos[2] = 0.0f;
    }
    // The draw a step will make next, the seed put back.
    static int32_t nextDraw(int32_t n) {
        // The forecast holds only if n is the range the step itself draws with and the step draws
        // nothing before it.
        const uint32_t seed = mtGetRandomSeed();
        const int32_t v = mtRandom(n);
        mtSetRandomSeed(seed);
        return v;
    }
};

TEST_F(Walk, StandingPersonStartsTheWalkCycle) {
    struct Case {
        const char* name;
        uint8_t sit;
        uint16_t motion;
        uint8_t subStep, blendFrames;
    };
    const Case cases[] = {
        {"restart: 908, blend 2", 5, 908, 128, 2},
        {"open play: 915, blend 4", 1, 915, 144, 4},
    };
    for (const Case& c : cases) {
        stand();
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        const int32_t draw = nextDraw(180);
        const uint32_t before = mtGetRandomSeed();
        plStepMotion908Dir(5, 1000);
        const uint32_t after = mtGetRandomSeed();
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(p->subStep, c.subStep) << c.name;
        EXPECT_EQ(motion.blendFrames, c.blendFrames) << c.name;
        EXPECT_EQ(p->motionSpeed, 3072) << c.name;
        EXPECT_EQ(p->moveDir, p->facing) << c.name;
        EXPECT_EQ(p->stateTimer, 60 + draw) << c.name;
        // Rewinding to the seed before the step and drawing once must end on the seed the step
        // left behind; a second draw, or none, would leave another one.
        mtSetRandomSeed(before);
        mtRandom(180);
        EXPECT_EQ(mtGetRandomSeed(), after) << "one draw: " << c.name;
    }
}

TEST_F(Walk, StraightBackTurnsTwoTimesInThreeOrStepsBack) {
    int turns = 0, steps = 0;
    for (uint32_t seed = 1; seed <= 30; seed++) {
        stand();
        mtSetRandomSeed(seed);
        // The forecast picks the branch: a draw of 0 out of 3 steps back with 913, 1 or 2 turns
        // round with 747. The seed is then set again so that the step starts from the same draw.
        const uint16_t want = nextDraw(3) != 0 ? 747 : 913;
        mtRandom(3);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        plStepMotion908Dir(5, 32768);
        EXPECT_EQ(motion.motionId, want) << seed;
        EXPECT_EQ(mtGetRandomSeed(), after) << "one draw, seed " << seed;
        if (want == 747) {
            turns++;
            EXPECT_EQ(p->subStep, 23);
        } else {
            steps++;
            EXPECT_EQ(p->subStep, 131);
            EXPECT_EQ(p->motionSpeed, 1664);
        }
    }
    // Both outcomes have to turn up within the 30 seeds, otherwise the checks above would have
    // covered one branch only.
    EXPECT_GT(turns, steps);
    EXPECT_GT(steps, 0);
}

TEST_F(Walk, TurnsByTheAngleToWalk) {
    struct Case {
        const char* name;
        uint32_t dir;
        uint16_t motion;
        uint8_t subStep;
    };
    // A full circle is 65536, so 8192 is 45 degrees and 24576 is 135. The first still belongs to
    // walking straight on and the second still to the medium turn.
    const Case cases[] = {
        {"8192 is still straight on", 8192, 908, 128},
        {"8193: the medium turn", 8193, 748, 134},
        {"24576: the medium turn", 24576, 748, 134},
    };
    for (const Case& c : cases) {
        stand();
        plStepMotion908Dir(5, c.dir);
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(p->subStep, c.subStep) << c.name;
    }
}

TEST_F(Walk, SecondStepBackwardByTheFacingWanted) {
    // The third argument is the facing wanted, and it replaces the random choice: equal to the
    // direction it means turning round, while 0 against 32768 means going backward with the facing
    // kept.
    plStepMotion908Dir2(5, 32768, 32768);
    EXPECT_EQ(motion.motionId, 747) << "facing the way to go: turn round";
    stand();
    const uint32_t seed = mtGetRandomSeed();
    plStepMotion908Dir2(5, 32768, 0);
    EXPECT_EQ(motion.motionId, 913) << "keeping the facing: step back";
    EXPECT_EQ(p->subStep, 131);
    EXPECT_EQ(p->moveDir, 32768);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "no draw";
}

TEST_F(Walk, SlowingLosesThreePercentDownTo1792) {
    struct Case {
        int32_t from, to;
    };
    // 97 percent of 3000 is 2910. For 1848 it is 1792.56, cut to 1792, so the floor isn't needed;
    // for 1847 it is 1791.59, which the floor lifts to 1792.
    const Case cases[] = {{3000, 2910}, {1848, 1792}, {1847, 1792}};
    for (const Case& c : cases) {
        stand();
        sysMotionStart(&motion, 711, 0);
        p->subStep = 133;
        p->runSpeed = c.from;
        plStepMotion908Dir(5, 0);
        EXPECT_EQ(p->runSpeed, c.to) << c.from;
        EXPECT_EQ(motion.motionId, 711);
    }
}

TEST_F(Walk, LargeSwingStopsThenStands) {
    sysMotionStart(&motion, 908, 0);
    motion.frame = 14.0f;
    p->subStep = 128;
    p->runSpeed = 600;
    plStepMotion908Dir(5, 18433);
    EXPECT_EQ(p->subStep, 129);
    plStepMotion908Dir(5, 18433);
    // The stop lasts as long as its motion, so the motion is advanced between steps. The limit of
    // 200 turns a stop that never ends into a failed check rather than a hang.
    for (int i = 0; i < 200 && p->subStep == 129; i++) {
        sysMotionStep(&motion);
        plStepMotion908Dir(5, 18433);
    }
    EXPECT_EQ(p->subStep, 0);
    EXPECT_EQ(p->runSpeed, 0);
    stand();
    // The same frame, sub-step and speed as before, so the one unit of angle is all that separates
    // stopping from walking on.
    sysMotionStart(&motion, 908, 0);
    motion.frame = 14.0f;
    p->subStep = 128;
    p->runSpeed = 600;
    plStepMotion908Dir(5, 18432);
    EXPECT_EQ(p->subStep, 128) << "18432 keeps walking";
}

TEST_F(Walk, FastPersonGoesToTheRunStep) {
    const uint8_t subSteps[] = {0, 128, 144, 131};
    for (uint8_t s : subSteps) {
        stand();
        p->subStep = s;  // the stand plays: no walk handler takes the frame
        // One above the cap of 6400. The checks say only which walk motions and sub-step must not
        // appear, leaving the run step free to choose its own motion.
        p->runSpeed = 6401;
        plStepMotion908Dir(5, 0);
        EXPECT_NE(motion.motionId, 908) << int(s);
        EXPECT_NE(motion.motionId, 915) << int(s);
        EXPECT_NE(motion.motionId, 711) << int(s);
        EXPECT_NE(p->subStep, 133) << int(s);
    }
    stand();
    p->runSpeed = 6400;
    plStepMotion908Dir(5, 0);
    EXPECT_EQ(motion.motionId, 711) << "at the cap: the walk's own slowing";
}

// A short walk in restart play: it gets to the point 600 ahead, turns round
// to a point behind, and stands still once asked to stop.
TEST_F(Walk, ShortWalkReachesTurnsAndStands) {
    // The position is read at each call, so the direction is corrected every frame as the person
    // moves.
    auto towards = [&](float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z); };
    bool reached = false;
    for (int i = 0; i < 600 && !reached; i++) {
        plStepMotion908Dir(5, towards(600.0f, 0.0f));
        mtPersonApplyVelocity(p);
        sysMotionStep(&motion);
        reached = p->pos[0] >= 600.0f;
    }
    EXPECT_TRUE(reached);
    EXPECT_NEAR(p->pos[2], 0.0f, 1.0f) << "straight along x";
    // The point behind: a turn on the spot.
    p->runSpeed = 0;
    p->subStep = 0;
    bool turned = false;
    for (int i = 0; i < 400 && !turned; i++) {
        plStepMotion908Dir(5, 32768);
        mtPersonApplyVelocity(p);
        sysMotionStep(&motion);
        // Facing alone could pass in the middle of the turn; sub-step 128 also requires that the
        // walk cycle has taken over again. 4096 is 22.5 degrees.
        turned = mtAngleDiff(p->facing, 32768) < 4096 && p->subStep == 128;
    }
    EXPECT_TRUE(turned) << "facing " << p->facing << " sub-step " << int(p->subStep);
    // Walking on that way, then a swing past 18432: it stops and stands.
    for (int i = 0; i < 40; i++) {
        plStepMotion908Dir(5, 32768);
        mtPersonApplyVelocity(p);
        sysMotionStep(&motion);
    }
    // These two stop the test on failure, because with sub-step 0 already set the loop below would
    // end at once and prove nothing about stopping.
    ASSERT_EQ(motion.motionId, 908);
    ASSERT_EQ(p->subStep, 128);
    EXPECT_LT(p->pos[0], 590.0f) << "walked back";
    for (int i = 0; i < 400 && p->subStep != 0; i++) {
        plStepMotion908Dir(5, 0);
        mtPersonApplyVelocity(p);
        sysMotionStep(&motion);
    }
    EXPECT_EQ(p->subStep, 0);
    EXPECT_EQ(p->runSpeed, 0);
}

}  // namespace

namespace {

// Adds nothing to Walk; it gives the plStepMotion908Anim tests the same set-up under a suite name
// of their own.
class WalkAnim : public Walk {};

TEST_F(WalkAnim, JoggerTurnsWithTheJoggingPairWithoutStopping) {
    sysMotionStart(&motion, 692, 0);
    p->subStep = 135;
    p->runSpeed = 4000;
    plStepMotion908Anim(5, 3072, 692);
    EXPECT_EQ(motion.motionId, 702) << "a gap of 3072 above 3328: the gentle turn";
    EXPECT_EQ(p->subStep, 137);
    EXPECT_EQ(p->curveTimer, FrameStepTable[6]);
    EXPECT_EQ(p->turnGoal, 3072);
    // 12000 is wide enough for the sharp turn, but curveTimer is still running from the first
    // call, so the motion can't flip between the two turns from frame to frame.
    plStepMotion908Anim(5, 12000, 692);
    EXPECT_EQ(motion.motionId, 702) << "the hold keeps the gentle turn";
    // Still 4096 or more to go once the hold has run out: the sharp turn.
    p->curveTimer = 0;
    plStepMotion908Anim(5, 12000, 692);
    EXPECT_EQ(motion.motionId, 703);
    EXPECT_EQ(p->subStep, 138);
    EXPECT_EQ(p->curveTimer, FrameStepTable[4]);
    stand();
    sysMotionStart(&motion, 692, 0);
    p->subStep = 135;
    p->runSpeed = 4000;
    plStepMotion908Anim(5, 2900, 692);
    EXPECT_EQ(motion.motionId, 692) << "below 3072 the jog goes on";
}

TEST_F(WalkAnim, SlowLookCycleSideStepsAtEachWalkCycleStart) {
    int side1198 = 0, side1044 = 0;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        stand();
        sysMotionStart(&motion, 908, 0);
        p->subStep = 128;
        p->stateTimer = 0;
        p->runSpeed = 2000;
        mtSetRandomSeed(seed);
        // A draw of 0 out of 2 gives 1198 and 1 gives 1044. The cycle asked for, 1033, is what
        // brings in the side step and its draw.
        const uint16_t want = nextDraw(2) == 0 ? 1198 : 1044;
        plStepMotion908Anim(5, 0, 1033);
        EXPECT_EQ(motion.motionId, want) << seed;
        EXPECT_EQ(p->subStep, 25) << seed;
        (want == 1198 ? side1198 : side1044)++;
    }
    EXPECT_GT(side1198, 0);
    EXPECT_GT(side1044, 0);
    // Another cycle steps into the jog with 909 instead.
    stand();
    sysMotionStart(&motion, 908, 0);
    p->subStep = 128;
    p->stateTimer = 0;
    const uint32_t seed = mtGetRandomSeed();
    plStepMotion908Anim(5, 0, 692);
    EXPECT_EQ(motion.motionId, 909);
    EXPECT_EQ(p->subStep, 136);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "no draw for other cycles";
}

TEST_F(WalkAnim, StepIntoTheJogMatchesTheWalkPhase) {
    struct Case {
        float walkFrame;  // of 40: position = frame x 250
        float want909;
    };
    // Positions 0, 1250, 4750, 5000 (the other foot), 9999.
    const Case cases[] = {{0.0f, 2.0f}, {5.0f, 4.0f}, {19.0f, 12.0f}, {20.0f, 2.0f}, {39.0f, 12.0f}};
    for (const Case& c : cases) {
        stand();
        sysMotionStart(&motion, 692, 0);
        motion.frame = c.walkFrame;
        p->subStep = 0;
        p->runSpeed = 1500;
        plStepMotion908Anim(5, 0, 692);
        EXPECT_EQ(motion.motionId, 909) << c.walkFrame;
        EXPECT_EQ(motion.frame, c.want909) << c.walkFrame;
    }
}

}  // namespace
