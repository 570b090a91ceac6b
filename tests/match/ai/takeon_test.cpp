// The take-on flag the side's attack code refreshes each time it is chosen
// again: a draw against the opposing chaser's ability, whose bound may be
// negative (the match core's draw then answers n + 1 .. 0).
#include <gtest/gtest.h>

#include <vector>

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kHolder = 5;   // side 0
constexpr int kChaser = 15;  // side 1's first active person

class TakeOnTest : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override { stage(); }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    void stage() {
        holderPitchReset(ctrl, kHolder);
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = h.pos[2] = 0.0f;
        h.facing = h.refDir = 0;
        mtBall->pos[0] = 300.0f;
        mtBall->pos[2] = 0.0f;
        taiSideActivePair[1][0] = kChaser;
        aiSideCodeTimer[0] = 0;  // the code is chosen this frame
        aiHoldTime = 0;          // early possession: a stored code 1..6 stays, no more draws
    }
    static void ability(int i, int word, int shift, uint32_t value) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(127u << shift)) | (value << shift);
    }
    // Draws made from seed up to the present seed word.
    static int drawsSince(uint32_t seed) { return c9DrawsSince(seed, 100); }
};

// Stored code 3: the flag is set when mtRandom((30 - Aa + Hc) x 10 - 3 Hg)
// answers 0, or always for a holder of zone class 5 (the draw is made anyway).
TEST_F(TakeOnTest, CodeThreeDrawsAgainstTheChasersAbility) {
    struct Case {
        const char* what;
        uint32_t chaserAbility;  // 7 bits of styleWord 23..29: 100 rescales to 100 (floor 20)
        uint8_t zone;
        ScriptedDraw draw;
        uint8_t flag;
    };
    const Case cases[] = {
        {"draw 0 of 300", 0, 3, drawIs(300, 0), 1},
        {"draw 1 of 300", 0, 3, drawIn(300, 1, 299), 0},
        {"zone class 5 takes on whatever the draw", 0, 5, drawIn(300, 1, 299), 1},
        // (30 - 100) x 10 = -700: the draw answers -699..0 and 0 still takes on.
        {"negative bound, draw 0", 100, 3, drawIs(-700, 0), 1},
        {"negative bound, draw below 0", 100, 3, drawIn(-700, -699, -1), 0},
    };
    for (const Case& c : cases) {
        stage();
        aiSideCode[0] = 3;
        aiTakeOnFlag[0] = 1 - c.flag;
        ability(kChaser, 0, 23, c.chaserAbility);
        mtPersons[kHolder].fieldZone = c.zone;
        const uint32_t seed = seedForDraws({c.draw});
        ASSERT_NE(seed, 0u) << c.what;
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiChooseSideCode(kHolder), 3) << c.what << ": an early code 1..6 stays";
        EXPECT_EQ(aiTakeOnFlag[0], c.flag) << c.what;
        EXPECT_EQ(drawsSince(seed), 1) << c.what;
    }
}

// The holder's C14 adds to the bound and his G7 takes three times off it.
TEST_F(TakeOnTest, HolderAbilitiesMoveTheBound) {
    // Hc = (60 - 40) x 100 / 60 = 33, Hg = 33: (30 + 33) x 10 - 99 = 531.
    for (const ScriptedDraw& d : {drawIs(531, 0), drawIn(531, 1, 530)}) {
        stage();
        ability(kHolder, 2, 14, 60);
        ability(kHolder, 6, 7, 60);
        aiSideCode[0] = 3;
        const uint32_t seed = seedForDraws({d});
        mtSetRandomSeed(seed);
        aiChooseSideCode(kHolder);
        EXPECT_EQ(aiTakeOnFlag[0], d.lo == 0 ? 1 : 0) << "draw " << d.lo << ".." << d.hi;
    }
}

TEST_F(TakeOnTest, TurnedAwayOrAnotherCodeClearsTheFlagWithoutADraw) {
    struct Case {
        const char* what;
        uint8_t stored, turned;
    };
    const Case cases[] = {{"turned away", 3, 1}, {"code 1", 1, 0}, {"code 6", 6, 0}};
    for (const Case& c : cases) {
        stage();
        aiSideCode[0] = c.stored;
        aiTurnedFlag[0] = c.turned;
        aiTakeOnFlag[0] = 1;
        const uint32_t seed = mtGetRandomSeed();
        aiChooseSideCode(kHolder);
        EXPECT_EQ(aiTakeOnFlag[0], 0) << c.what;
        EXPECT_EQ(drawsSince(seed), 0) << c.what;
    }
    // An open play case of the side leaves the flag alone.
    stage();
    aiSideCode[0] = 1;
    aiTakeOnFlag[0] = 1;
    mtPlayCase->sideFlag[0] = 1;
    aiChooseSideCode(kHolder);
    EXPECT_EQ(aiTakeOnFlag[0], 1);
    mtPlayCase->sideFlag[0] = 0;
}

}  // namespace
