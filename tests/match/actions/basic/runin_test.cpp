// State 21: the wait at a restart, the drawn delay, the run-in toward the
// goal line and its x limit.
#include "match/actions/basic/runin.h"
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/actions/basic/run_kit.h"
#include "match/control/abilities.h"
#include "match/core/frame.h"
#include "match/core/reads.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

TEST(RunInLimit, QuarterOfTheDistancePast8192) {
    struct Case {
        float x;
        uint32_t dist;
        int32_t limit;
    };
    const Case cases[] = {
        {0, 9000, 11855},      // 808 / 4 = 202 off
        {-3000, 9000, 11855},
        {0, 8192, 12057 - 2048},  // up to 8192 the whole distance counts
        {0, 4000, 11057},
        {11500, 9000, 12524},  // never less than |x| + 1024
        {-11000, 20000, 12024},
    };
    for (const Case& c : cases) EXPECT_EQ(actRunInLimitX(c.x, c.dist), c.limit) << c.x << " " << c.dist;
}

class RunIn : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);  // a stoppage: no return to play on a fresh touch
        BallLandingPoint[0] = 32767;
    }
};

TEST_F(RunIn, WaitsTheDrawnDelayThenRunsIn) {
    struct Case {
        uint32_t seed;
        uint8_t restart;
        uint8_t possession;  // SideOutOfPossession of the person's team
        int32_t bound;       // the draw's bound and offset
        int32_t offset;
    };
    const Case cases[] = {
        {11, 4, 0, 48, 0}, {500, 4, 1, 48, 0}, {12, 3, 0, 16, 0}, {13, 3, 1, 32, 2}, {9001, 3, 1, 32, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        mtRestartKind = c.restart;
        PersonRecord& p = place(3, 2000, 1000, 0, 0, 0);
        SideOutOfPossession[p.team & 1] = c.possession;
        p.ballDist = 9000;
        p.actionState = ACT_21_RUN_IN;
        p.actionStep = 0;
        const int32_t delay = firstRandom(c.seed, c.bound) + c.offset;
        mtSetRandomSeed(c.seed);
        taiStepPerson(3);
        EXPECT_EQ(p.actionStep, 1);
        EXPECT_EQ(drawsSince(c.seed), 1);
        // The set-up leaves the delay, lowered once by the switch.
        EXPECT_EQ(int(runkit::steerTimer(&p)), std::max(0, delay - 1)) << "seed " << c.seed;
        int f = 0;
        for (; f < 200 && p.actionStep == 1; ++f) {
            taiStepPerson(3);
        }
        EXPECT_EQ(f, std::max(1, delay)) << "seed " << c.seed << ": the wait is only the drawn delay";
        EXPECT_EQ(p.actionState, ACT_21_RUN_IN);
        EXPECT_EQ(p.actionStep, 2);
        EXPECT_EQ(runInLimit(&p), 11855);
        EXPECT_TRUE(runkit::runMode(&p) == 3 || runkit::runMode(&p) == 4);
    }
}

TEST_F(RunIn, StoppedReferenceDropsTheDelayEachFrame) {
    PersonRecord& p = place(3, 2000, 1000, 0, 0, 4000);
    PersonRecord& q = place(4, 2000, 1000, 0, 0, 0);
    q.actionState = ACT_1_RUN;
    p.markTarget = 4;
    p.actionState = ACT_21_RUN_IN;
    p.actionStep = 2;
    runInLimit(&p) = 12000;
    runkit::steerTimer(&p) = 40;
    BallLandingPoint[0] = 13000;
    BallHolder = 0;
    actRunInWaitState(3);
    ASSERT_EQ(p.actionState, ACT_21_RUN_IN);
    EXPECT_EQ(runkit::steerTimer(&p), 39);
    q.runSpeed = 3000;
    actRunInWaitState(3);
    EXPECT_EQ(runkit::steerTimer(&p), 39) << "a running reference keeps it";
    q.actionState = ACT_7_MOVE_TO_POSITION;
    actRunInWaitState(3);
    EXPECT_EQ(runkit::steerTimer(&p), 38) << "a reference back in position drops it";
}

TEST_F(RunIn, RunEndsPastTheLimitOrTheLandingPoint) {
    struct Case {
        float x, vx;
        int32_t land;
        uint8_t state;
    };
    const Case cases[] = {
        {5000, 10, 13000, ACT_21_RUN_IN},
        {5000, 10, 4000, 7},   // past the ball's landing x
        {5000, 300, 13000, 7}, // 16 frames on lies past the limit
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, c.x, 1000, 0, 0, 2000);
        p.actionState = ACT_21_RUN_IN;
        p.actionStep = 2;
        runInLimit(&p) = 9000;
        runInStartTimer(&p) = 5;
        runkit::steerTimer(&p) = 40;
        BallLandingPoint[0] = c.land;
        p.vel[0] = c.vx;
        actRunInWaitState(3);
        EXPECT_EQ(p.actionState, c.state) << c.x << " " << c.vx << " " << c.land;
    }
}

}  // namespace

namespace {

// Step 1 with a reference man: one more step of wait while he stands in the
// run-in state more than 1024 - 2W - 50F ahead, on the frames that are not
// this man's; three quarters of it while the reference has started his
// run-in (running, step 2 or later) less than (W + 25F) x 2 + 512 away along
// x.
TEST_F(RunIn, WaitFollowsTheReferenceMan) {
    const int32_t w = int32_t(plRescalePercent(60, 20));
    ASSERT_GT(w, 0);
    const float near = float(2 * w + 512), ahead = float(1024 - 2 * w);
    const float nearF = float(2 * (w + 25) + 512), aheadF = float(1024 - 2 * w - 50);  // with F
    struct Case {
        const char* what;
        bool flair;
        float gap;  // the reference's x past this man's 2000
        int32_t qSpeed;
        uint8_t qState;
        uint16_t qStep;
        int want;
    };
    const Case cases[] = {
        {"running in, just within reach", false, near - 1, 3000, ACT_21_RUN_IN, 2, 15},
        {"running in, at the reach", false, near, 3000, ACT_21_RUN_IN, 2, 20},
        {"with F, running in, just within reach", true, nearF - 1, 3000, ACT_21_RUN_IN, 2, 15},
        {"with F, running in, at the reach", true, nearF, 3000, ACT_21_RUN_IN, 2, 20},
        {"running, still at step 1", false, 100, 3000, ACT_21_RUN_IN, 1, 20},
        {"running, in another state", false, 100, 3000, ACT_1_RUN, 2, 20},
        {"standing in the run-in state", false, 100, 0, ACT_21_RUN_IN, 2, 20},
        {"standing, past the lead", false, ahead + 1, 0, ACT_21_RUN_IN, 1, 21},
        {"standing, at the lead", false, ahead, 0, ACT_21_RUN_IN, 1, 20},
        {"with F, standing, past the lead", true, aheadF + 1, 0, ACT_21_RUN_IN, 1, 21},
        {"with F, standing, at the lead", true, aheadF, 0, ACT_21_RUN_IN, 1, 20},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, 2000, 1000, 0, 0, 0);
        PersonRecord& q = place(4, 2000 + c.gap, 1000, 0, 0, c.qSpeed);
        ability(3, 0, 23, 60);
        ability(3, 7, 25, c.flair ? 1 : 0);  // F: one bit
        ASSERT_EQ(mtSideSign(&p), 1.0f);
        q.actionState = c.qState;
        q.actionStep = c.qStep;
        p.markTarget = 4;
        p.actionState = ACT_21_RUN_IN;
        p.actionStep = 1;
        runkit::steerTimer(&p) = 20;
        const uint32_t cycle = FrameStepTable[32] ? FrameStepTable[32] : 1;
        mtFrameCounter = (uint32_t(p.index) + 1) % cycle == uint32_t(p.index) % cycle ? 0 : uint32_t(p.index) + 1;
        actRunInWaitState(3);
        EXPECT_EQ(p.actionStep, 1) << c.what;
        EXPECT_EQ(int(runkit::steerTimer(&p)), c.want) << c.what;
    }
}

// The wait's end draws, in order: the run-in's new delay (L/2 + a draw of
// L/2), the first countdown (20 + a draw of 8 frames), the run mode (a draw of
// 2: 4 or 3) and the dash countdown (a draw of R frames, R the reaction
// rescaled from 50).
TEST_F(RunIn, WaitEndDrawsTheDelayTheCountdownsAndTheRunMode) {
    // Seeds with delays from each third of the draw.
    std::vector<uint32_t> seeds;
    for (int third = 0; third < 3; ++third)
        for (uint32_t s = 1; s < 1000; ++s)
            if (firstRandom(s, 30) / 10 == third) {
                seeds.push_back(s);
                break;
            }
    ASSERT_EQ(seeds.size(), 3u);
    for (const uint32_t seed : seeds) {
        SetUp();
        PersonRecord& p = place(3, 2000, 1000, 0, 0, 0);
        ability(3, 2, 0, 99);  // quick to react
        ability(3, 3, 0, 0);
        const int32_t r = int32_t(plRescalePercent(99, 50));
        SideOutOfPossession[p.team & 1] = 1;
        p.actionState = ACT_21_RUN_IN;
        p.actionStep = 1;
        p.ballDist = 9000;
        runkit::steerTimer(&p) = 0;
        const int l = mtFpsOr60();
        mtSetRandomSeed(seed);
        const int32_t delay = mtRandom(l / 2) + l / 2;
        const int32_t first = 20 + mtRandom(8);
        const int mode = mtRandom(2) ? 4 : 3;
        const int32_t dash = mtRandom(r);
        mtSetRandomSeed(seed);
        actRunInWaitState(3);
        ASSERT_EQ(p.actionStep, 2) << seed;
        EXPECT_EQ(int(runkit::steerTimer(&p)), delay) << seed;
        EXPECT_EQ(int(runInStartTimer(&p)), taiFramesToSteps(first)) << seed;
        EXPECT_EQ(int(runkit::runMode(&p)), mode) << seed;
        EXPECT_EQ(int(runInDashTimer(&p)), taiFramesToSteps(dash)) << seed;
    }
}

}  // namespace
