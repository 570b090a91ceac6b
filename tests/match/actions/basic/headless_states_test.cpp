// A whole headless match: a felled player lies for a table time and gets up;
// a computer taker places and takes a penalty; a carrier dribbles in state 3.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/basic/down.h"
#include "match/actions/basic/dribblestate.h"
#include "match/actions/basic/penalty.h"
#include "match/actions/basic/run_kit.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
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
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
        c9StillAfterKickOff();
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
        ASSERT_EQ(p.actionState, ACT_17_DOWN_GET_UP);
        const uint8_t lie = FrameStepTable[6 + 2 * k];
        EXPECT_EQ(p.stateTimer, lie) << seed;
        int lying = 0, f = 0;
        for (; f < 900 && p.actionState == ACT_17_DOWN_GET_UP; ++f) {
            if (p.actionStep == 10) ++lying;
            c9MatchFrame(run);
        }
        EXPECT_EQ(lying, int(lie) + 1) << "seed " << seed << ": lies the table's time, up on the next frame";
        EXPECT_NE(p.actionState, ACT_17_DOWN_GET_UP) << "seed " << seed << ": back on his feet, step " << p.actionStep;
    }
}

TEST_F(HeadlessStates, ComputerTakerPlacesAndTakesAPenalty) {
    // On some seeds the aimed taker is taken out of his run-up (state 253)
    // before the strike; most of seeds 1-80 serve, these two among them.
    for (uint32_t seed : {1u, 2u}) {
        SetUp();
        // The taker at the spot, told to go; the others keep playing.
        PersonRecord& k = mtPersons[2];
        ballPlace(10649.0f, 0.0f);
        ballOwnerReset();  // no holder, nobody touched it last: the kick-off's touch is no shot to come out for
        k.pos[0] = 10300.0f;
        k.pos[2] = 0.0f;
        k.facing = 0;
        k.controlByte = 1;
        k.kickRequest = 0;
        k.heldWord = 0;
        penaltyBaseSpeed(&k) = 20000;
        k.actionState = ACT_54_PENALTY;
        k.actionStep = 0;
        penaltyGo = 1;
        mtSetRandomSeed(seed);
        PersonRecord& t = mtPersons[2];
        int aiming = 0, f = 0;
        bool struck = false;
        for (; f < 2000 && !struck; ++f) {
            c9MatchFrame(run);
            if (t.actionState == ACT_54_PENALTY && t.actionStep == 1) ++aiming;
            struck = t.actionState == ACT_54_PENALTY && runkit::kickFlags(&t) == 1;
        }
        ASSERT_TRUE(struck) << "seed " << seed << " f " << f << " aiming " << aiming << " st " << int(t.actionState) << "/" << t.actionStep << " sit " << int(mtGetSeqState(SEQ_1_SITUATION)) << " motion " << (t.motion ? t.motion->motionId : 0) << " fr " << (t.motion ? t.motion->frame : 0);
        // A computer taker is given his placement after (3 L / 2) x 2 frames.
        EXPECT_EQ(aiming, 2 * (3 * int(mtFramesPerSecond) / 2)) << "seed " << seed;
        EXPECT_GT(mtBall->speed, 0);
        EXPECT_EQ(LastToucherHistory[0], 2);
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "the strike restarts open play";
    }
}

TEST_F(HeadlessStates, CarrierDribblesInStateThree) {
    for (uint32_t seed : {8u, 2024u}) {
        SetUp();
        PersonRecord& p = mtPersons[kPlayer];
        // Alone by the touchline, the ball at his feet.
        for (int i = 1; i < MT_PERSONS; i++)
            if (i != kPlayer && std::fabs(mtPersons[i].pos[2] + 8000.0f) < 2500.0f) mtPersons[i].pos[2] = 0.0f;
        p.pos[0] = 0.0f;
        p.pos[2] = -8000.0f;
        p.facing = p.moveDir = 0;
        p.runSpeed = 3000;
        ballPlace(60.0f, -8000.0f);
        BallHolder = BallOwner = uint8_t(kPlayer);
        LastToucherHistory[0] = uint8_t(kPlayer);
        p.actionState = ACT_3_DRIBBLE;
        p.actionStep = 0;
        mtSetRandomSeed(seed);
        c9MatchFrame(run);
        EXPECT_EQ(p.actionState, ACT_3_DRIBBLE) << seed;
        EXPECT_GT(mtBall->speed, 0) << seed << ": pushed ahead";
        EXPECT_EQ(BallHolder, kPlayer) << seed;
        int carried = 0;
        for (int f = 0; f < 40 && p.actionState == ACT_3_DRIBBLE; ++f) {
            c9MatchFrame(run);
            ++carried;
        }
        EXPECT_GT(carried, 1) << seed << ": carries on after the push";
    }
}

}  // namespace
