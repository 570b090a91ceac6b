// State 21: the wait at a restart, the drawn delay, the run-in toward the
// goal line and its x limit.
#include "match/actions/basic/runin.h"
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include "match/actions/basic/run_kit.h"
#include "match/core/frame.h"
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
