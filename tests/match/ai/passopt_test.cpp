// The pass receiver choice: candidates collected in the cone, the pick by
// slot and score, the pick lock, and the pass option tests at their edges.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/instruct.h"
#include "match/core/ballowner.h"
#include "match/core/plans.h"
#include "support/passlanes.h"
#include "support/scripteddraws.h"

namespace {

class PassPick : public PassLanes {
protected:
    void SetUp() override {
        PassLanes::SetUp();
        aiHolderLevel = 3;
        BallTouchTimer = 500.0f;
    }
    // A side-0 team-mate's instruction entry.
    static void instruct(int entry, int person, uint8_t kind, uint8_t value) {
        sidetactics::instruction(mtPersons[person].team, entry, mtPersons[person].squadSlot, kind, value);
    }
    // The mate's place in the passer's list of his side by distance.
    static int orderOf(int mate) {
        for (int i = 0; i < 11; i++)
            if (mtPersons[kHolder].nearest[0][i] == mate) return i;
        return -1;
    }
    static int pick(uint32_t dir, int minRating, uint32_t cone) {
        rate();
        return aiPickPassReceiver(kHolder, dir, minRating, cone);
    }
};

TEST_F(PassPick, OpenMateAheadIsPickedAndTheConeLimitsTheSearch) {
    place(9, 5000.0f, 0.0f, 0);
    EXPECT_EQ(pick(0, 80, 8192), 9);
    EXPECT_EQ(pick(32768, 80, 8192), -1) << "nobody behind";
    EXPECT_EQ(pick(16384, 50, 12288), -1) << "nobody across";
}

TEST_F(PassPick, BetterRatedMateTakesTheSlotOfANarrowedOne) {
    // 9 is nearer but his lane is narrowed by an opponent beyond him; 10 is
    // open. With 80 asked, 9 drops one slot and 10 takes that slot over.
    place(9, 3000.0f, 0.0f, 0);
    placeAt(13, 4000, 3400);
    placeAt(10, 63000, 5000);
    rate();
    ASSERT_GT(mtPersons[9].passRating, 1);
    ASSERT_LT(mtPersons[9].passRating, 80);
    ASSERT_GE(mtPersons[10].passRating, 80);
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), 10);
    // With 50 asked nobody is demoted: the nearer slot wins the tie of scores.
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 20, 8192), 9);
}

TEST_F(PassPick, BlockedMatesAreOnlyDemotedAndTheSpareSlotsHoldNone) {
    // Every lane blocked: the blocked mates stay candidates one slot later.
    place(9, 5000.0f, 0.0f, 0);
    place(13, 2000.0f, 0.0f, 0);
    rate();
    ASSERT_EQ(mtPersons[9].passRating, 1);
    aiCollectPassCandidates(kHolder, 0, 80, 8192);
    int listed = 0;
    for (const uint8_t c : PassCandidateList) listed += c != 255;
    EXPECT_EQ(listed, 1);
    const int order = orderOf(9);
    EXPECT_EQ(PassCandidateList[order], 255) << "the blocked mate leaves his own slot";
    EXPECT_EQ(PassCandidateList[order + 1], 9);
    // Nobody in the cone: no receiver at all.
    place(9, -5000.0f, 0.0f, 0);
    EXPECT_EQ(pick(0, 80, 8192), -1);
}

TEST_F(PassPick, NearestFirstWithRating240) {
    place(9, 3000.0f, 0.0f, 0);
    place(10, 1500.0f, 500.0f, 0);
    rate();
    aiCollectPassCandidates(kHolder, 0, 240, 16384);
    int listed = 0;
    for (const uint8_t c : PassCandidateList) listed += c != 255;
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 240, 16384), 10);
    // 0xA90000 (3328 squared) bounds the 240 search.
    place(9, 3400.0f, 0.0f, 0);
    place(10, 3400.0f, 300.0f, 0);
    EXPECT_EQ(pick(0, 240, 16384), -1);
    EXPECT_EQ(pick(0, 80, 16384), 9);
}

TEST_F(PassPick, FiltersKeepTheFinalThirdOrTheNearOnes) {
    // 9 near but pressed (an opponent within 3072), 10 open beyond 6400.
    ballSetHolder(kHolder);  // the search reaches 9216 out
    place(9, 3000.0f, 0.0f, 0);
    place(14, 3000.0f, 2500.0f, 0);
    place(10, 6450.0f, -1000.0f, 0);  // 6527 away, off 9's line: no nearer mate replaces him
    rate();
    EXPECT_EQ(aiPickPassReceiverWith(kHolder, 0, 20, 8192, 0, 0), 10) << "the better score";
    EXPECT_EQ(aiPickPassReceiverWith(kHolder, 0, 20, 8192, 2, 0), 9) << "within 6400 only";
    // Filter 1: only a mate 8217 or more forward, within 5160 of the middle.
    place(10, 8300.0f, -1500.0f, 0);
    place(14, 8300.0f, 1000.0f, 0);  // now 10 is the pressed one
    rate();
    EXPECT_EQ(aiPickPassReceiverWith(kHolder, 0, 20, 8192, 0, 0), 9);
    EXPECT_EQ(aiPickPassReceiverWith(kHolder, 0, 20, 8192, 1, 0), 10);
}

// A pick clears the lock word to 0 (nobody to skip), not to the 255 that
// opens the lock: while the countdown runs the picker keeps refusing until a
// caller opens it for one pick with 255.
TEST_F(PassPick, LockHoldsThePickerWhileTheCountdownRunsUnlessOpened) {
    place(9, 5000.0f, 0.0f, 0);
    rate();
    PassLockTimer[0] = 10;
    PassLockWord[0] = 9;
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), -1);
    EXPECT_EQ(PassLockWord[0], 0u) << "a refusal clears the word";
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), -1) << "the countdown alone still holds the picker";
    EXPECT_EQ(aiTryPassInRunDirection(kHolder, 0, 80, 8192), 0) << "and the pass in the run direction";
    PassLockWord[0] = 255;
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), 9) << "255 opens it for one pick";
    EXPECT_EQ(PassLockWord[0], 0u) << "which clears it again";
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), -1);
    PassLockTimer[0] = 0;
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), 9) << "the countdown out: a cleared word hides nobody";
    // Without the countdown the word only hides that person from the search.
    PassLockWord[0] = 9;
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), -1);
    EXPECT_EQ(PassLockWord[0], 0u);
}

TEST_F(PassPick, OnlyTheRatedHolderMayPick) {
    place(9, 5000.0f, 0.0f, 0);
    rate();
    PassHolderBySide[0] = 7;
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 80, 8192), -1);
}

TEST_F(PassPick, InstructedMateTakenAtOnceByTheDraw) {
    // Two open mates ahead; 10 scores lower (an opponent within 3072) but has
    // a tendency of 59 (kind 11): a draw of 60 below it takes him at once.
    place(9, 5000.0f, 0.0f, 0);
    placeAt(10, 2000, 6500);
    place(14, alongX(2000, 6500) + 2800.0f, alongZ(2000, 6500), 0);
    instruct(0, 10, 11, 59);
    rate();
    aiCollectPassCandidates(kHolder, 0, 20, 12288);
    ASSERT_EQ(PassCandidateList[orderOf(9)], 9);
    ASSERT_EQ(PassCandidateList[orderOf(10)], 10);
    ASSERT_LT(orderOf(9), orderOf(10));
    for (const bool takes : {true, false}) {
        const uint32_t seed = seedForDraws({drawIn(60, 59, 59), takes ? drawIn(60, 0, 58) : drawIn(60, 59, 59)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiChoosePassReceiver(kHolder, 0, 0), takes ? 10 : 9) << "takes " << takes;
    }
}

TEST_F(PassPick, TryInRunDirectionSetsThePassPlan) {
    place(9, 5000.0f, 0.0f, 0);
    rate();
    EXPECT_EQ(aiTryPassInRunDirection(kHolder, 0, 80, 8192), 1);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, 9u);
    EXPECT_EQ(mtPersons[kHolder].aiPlanStep, 1u);
    // Facing away from the ball: no pass.
    mtPersons[kHolder].plan = 0;
    place(kHolder, 0.0f, 0.0f, 0);
    ball(-300.0f, 0.0f);
    rate();
    EXPECT_EQ(aiTryPassInRunDirection(kHolder, 0, 80, 8192), 0);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_0_NONE);
}

TEST_F(PassPick, SameSideIndexes) {
    EXPECT_TRUE(aiIsOtherOfSameSide(6, 9));
    EXPECT_TRUE(aiIsOtherOfSameSide(13, 22));
    EXPECT_FALSE(aiIsOtherOfSameSide(6, 6));
    EXPECT_FALSE(aiIsOtherOfSameSide(6, 12));
    EXPECT_FALSE(aiIsOtherOfSameSide(6, 0)) << "the referee is nobody's team-mate";
    EXPECT_FALSE(aiIsOtherOfSameSide(6, 23));
}

// The pass option tests: the receiver placed relative to the passer at the
// centre spot, the passer's ability 100 (reach 6596).
class PassOption : public PassPick {
protected:
    void SetUp() override {
        PassPick::SetUp();
        ability(kHolder, 3, 14, 0);  // no onside draw needed below
    }
    bool with(int r, float x, float z, bool (*test)(int, int)) {
        place(r, x, z, 0);
        rate();
        mtPersons[r].passRating = 90;
        return test(kHolder, r);
    }
};

TEST_F(PassOption, LongPassKinds) {
    struct Case {
        float x;
        int kind;
    };
    // Under 2048: a ground pass; over 6144: lofted; |dx| below 1792 none.
    const Case cases[] = {{1700.0f, 0}, {1800.0f, 2}, {2047.0f, 2}, {6145.0f, 1}, {6596.0f, 1}, {6600.0f, 0}};
    for (const Case& c : cases) {
        place(9, c.x, 0.0f, 0);
        rate();
        mtPersons[9].passRating = 90;
        EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), c.kind) << "x " << c.x;
    }
    // Facing within (cone + 5) x 2048 of the receiver.
    place(9, 1800.0f, 0.0f, 0);
    mtPersons[kHolder].facing = 16384;
    rate();
    mtPersons[9].passRating = 90;
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 4), 2) << "16384 within 18432";
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), 0) << "16384 not within 16384";
}

TEST_F(PassOption, OpeningRefusals) {
    place(9, 1800.0f, 0.0f, 0);
    rate();
    mtPersons[9].passRating = 0;
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), 0) << "unusable lane";
    mtPersons[9].passRating = 90;
    aiHolderLevel = 0;
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), 0) << "level 0";
    aiHolderLevel = 3;
    mtPersons[kHolder].actionState = ACT_2_FIRST_TOUCH;
    BallTouchTimer = float(FrameStepTable[8]) - 1.0f;
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), 0) << "first touch just taken";
    BallTouchTimer = float(FrameStepTable[8]);
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), 2);
    taiBusyForced[9] = 1;
    EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), 0) << "busy receiver";
}

TEST_F(PassOption, OnsideDrawKeepsReceiversBehindTheLine) {
    place(9, 1800.0f, 0.0f, 0);
    rate();
    mtPersons[9].passRating = 90;
    TeamLines[1].rearLine2 = 1000.0f;
    // Ability 0 rescales to 0: the chance is 20 with no flags.
    for (const bool onsideDraw : {true, false}) {
        const uint32_t seed = seedForDraws({onsideDraw ? chanceOk(20) : chanceFails(20)});
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiPassOptionLong(kHolder, 9, 3), onsideDraw ? 0 : 2) << "draw " << onsideDraw;
    }
}

TEST_F(PassOption, ThroughBallWindow) {
    // Forward of the passer by more than 1536, across less than 4364.5 + 1600.
    struct Case {
        float x, z;
        bool on;
    };
    const Case cases[] = {
        {1500.0f, 1000.0f, false}, {2500.0f, 1000.0f, true}, {2500.0f, 5900.0f, true},
        {2500.0f, 6000.0f, false}, {-2500.0f, 1000.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(with(9, c.x, c.z, aiPassOptionThrough), c.on) << c.x << ", " << c.z;
    // Coming back: 24 a step is allowed, more is not.
    for (const float v : {-24.0f, -25.0f}) {
        EXPECT_TRUE(with(9, 2500.0f, 1000.0f, aiPassOptionThrough));
        mtPersons[9].vel[0] = v;
        EXPECT_EQ(aiPassOptionThrough(kHolder, 9), v >= -24.0f) << "vel " << v;
        mtPersons[9].vel[0] = 0.0f;
    }
}

TEST_F(PassOption, ShortThroughBallIsNarrower) {
    EXPECT_TRUE(with(9, 2500.0f, 4400.0f, aiPassOptionThrough));
    EXPECT_FALSE(with(9, 2500.0f, 4600.0f, aiPassOptionThroughShort));
    EXPECT_TRUE(with(9, 2500.0f, 4400.0f, aiPassOptionThroughShort));
}

TEST_F(PassOption, InsidePassBand) {
    struct Case {
        float z;
        bool on;
    };
    const Case cases[] = {{4391.0f, false}, {4392.0f, true}, {6000.0f, true}, {6546.0f, true}, {6547.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(with(9, 0.0f, c.z, aiPassOptionInside), c.on) << "z " << c.z;
}

TEST_F(PassOption, CutBackFromTheGoalLine) {
    place(kHolder, 12000.0f, 3000.0f, 16384);
    ball(12000.0f, 3000.0f);
    place(1 + 11, 13000.0f, 0.0f, 0);  // the keeper stays on his line
    for (const float z : {1400.0f, 1500.0f}) {
        place(9, 10500.0f, z, 0);
        mtPersons[9].facing = uint16_t(mtAngleTo(10500.0f, z, 12000.0f, 3000.0f));
        rate();
        mtPersons[9].passRating = 90;
        EXPECT_EQ(aiPassOptionCutBack(kHolder, 9), z <= 1464.0f) << "z " << z;
    }
}

TEST_F(PassOption, IntoTheBoxNeedsAMarkedReceiverInTheBox) {
    place(kHolder, 7000.0f, 0.0f, 0);
    ball(7000.0f, 0.0f);
    place(9, 9500.0f, 500.0f, 0);
    rate();
    mtPersons[9].passRating = 90;
    const uint8_t zone = plGetFieldZone(kHolder);
    EXPECT_FALSE(aiPassOptionIntoBox(kHolder, 9)) << "nobody near him, zone " << int(zone);
    place(13, 9500.0f, 2000.0f, 0);
    rate();
    mtPersons[9].passRating = 90;
    EXPECT_EQ(aiPassOptionIntoBox(kHolder, 9), zone <= 3) << "zone " << int(zone);
}

TEST_F(PassOption, WallPassPlaysToTheTargetAndQueuesTheReturn) {
    place(kHolder, 9500.0f, 0.0f, 0);
    ball(9500.0f, 0.0f);
    place(9, 11000.0f, 1500.0f, 0);
    rate();
    mtPersons[9].passRating = 90;
    mtPersons[kHolder].aiTargetPerson = 9;
    mtPersons[kHolder].runSpeed = 0;
    EXPECT_EQ(aiTryWallPass(kHolder), 1);
    EXPECT_EQ(mtPersons[kHolder].targetPerson, 9);
    EXPECT_TRUE(mtPersons[kHolder].commandWord & 16384u);  // the pass is pressed
    EXPECT_EQ(WallPassRecord[0][0].person, 9);
    EXPECT_EQ(WallPassRecord[0][0].target, kHolder);
    EXPECT_EQ(WallPassRecord[0][0].kind, 2);
    // Outside the final zone, too slow a level or too fast a run: no.
    aiWallPassReset();
    place(kHolder, 9200.0f, 0.0f, 0);
    EXPECT_EQ(aiTryWallPass(kHolder), 0);
    place(kHolder, 9500.0f, 0.0f, 0);
    aiHolderLevel = 2;
    EXPECT_EQ(aiTryWallPass(kHolder), 0);
    aiHolderLevel = 3;
    mtPersons[kHolder].runSpeed = 6401 - 12 * mtPersons[kHolder].tiredness;
    EXPECT_EQ(aiTryWallPass(kHolder), 0);
    EXPECT_EQ(WallPassRecord[0][0].person, 255);
}

}  // namespace
