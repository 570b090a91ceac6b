// A whole headless match: a felled player lies for a table time and gets up.
#include <gtest/gtest.h>

#include "match/actions/basic/down.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "support/match.h"

namespace {

constexpr int kPlayer = 7;

struct HeadlessStates : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(64, 65);
        for (int f = 0; f < 2000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(1), 1) << "open play";
    }
};

TEST_F(HeadlessStates, FelledPlayerLiesTheTableTimeAndGetsUp) {
    for (uint32_t seed : {12u, 345u, 6789u}) {
        SetUp();
        mtSetRandomSeed(seed);
        const int k = [seed] {
            const uint32_t keep = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            const int32_t v = mtRandom(7);
            mtSetRandomSeed(keep);
            return v;
        }();
        PersonRecord& p = mtPersons[kPlayer];
        actEnterDown(kPlayer);
        ASSERT_EQ(p.actionState, ACT_DOWN_GETUP_STATE);
        const uint8_t lie = FrameStepTable[6 + 2 * k];
        EXPECT_EQ(p.stateTimer, lie) << seed;
        int lying = 0, f = 0;
        for (; f < 900 && p.actionState == ACT_DOWN_GETUP_STATE; ++f) {
            if (p.actionStep == 10) ++lying;
            c9MatchFrame(run);
        }
        EXPECT_EQ(lying, int(lie) + 1) << "seed " << seed << ": lies the table's time, up on the next frame";
        EXPECT_NE(p.actionState, ACT_DOWN_GETUP_STATE) << "seed " << seed << ": back on his feet, step " << p.actionStep;
    }
}

}  // namespace
