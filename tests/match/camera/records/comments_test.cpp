// The end-of-match comments: the generator, the goal comments by minute and
// result, the player comments' deterministic rules and the whole order.
#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/records/comments.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/report.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "match/core/matchoptions.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "support/records.h"

namespace {

struct Comments : ::testing::Test {
    uint8_t period = 0, length = 0, over = 0;
    uint32_t mode = 0;
    uint32_t ability4 = 0;
    void SetUp() override {
        period = mtPeriod, length = mtMatchLength, over = mtRegularTimeOver, mode = mtGameModeWord;
        ability4 = mtSquadRecord(0, 9)->ability[4];
        recPlayersReset();
        recStatsInit();
        std::memset(recTeams, 0, sizeof recTeams);
        mtPeriod = 1;  // the second half over: minute 90
        mtRegularTimeOver = 1;
        mtMatchLength = 0;
        mtGameModeWord = 0;
        ExtraPeriodOption = ShootoutOption = 0;
    }
    void TearDown() override {
        mtPeriod = period, mtMatchLength = length, mtRegularTimeOver = over, mtGameModeWord = mode;
        mtSquadRecord(0, 9)->ability[4] = ability4;
        recPlayersReset();
        recStatsInit();
        std::memset(recTeams, 0, sizeof recTeams);
    }
    static void score(int g0, int g1) {
        recTeams[0].goals = uint16_t(g0);
        recTeams[1].goals = uint16_t(g1);
    }
    static ReportGoal goal(int slot, int minute, int s0, int s1, int own = 0) {
        ReportGoal g{};
        g.score0 = uint8_t(s0);
        g.score1 = uint8_t(s1);
        g.slot = uint8_t(slot);
        g.assistSlot = 255;
        g.minute = uint8_t(minute);
        g.ownGoal = uint8_t(own);
        return g;
    }
};

// x ^= x << 5, x ^= x >> 3, x ^= x << 5 in 8 bits, then (x - 1) / 254.
TEST_F(Comments, TheGeneratorIsItsOwnAndRepeatsFromTheSeed) {
    const uint32_t matchSeed = mtGetRandomSeed();
    recCommentSeed(1);
    EXPECT_NEAR(recCommentDraw(), 132 * 0.003937008f, 1e-6) << "1 -> 33 -> 37 -> 133";
    float first[8];
    recCommentSeed(77);
    for (float& f : first) {
        f = recCommentDraw();
        EXPECT_GE(f, -0.004f);
        EXPECT_LE(f, 1.0f);
    }
    recCommentSeed(77);
    for (float f : first) EXPECT_EQ(recCommentDraw(), f);
    EXPECT_EQ(mtGetRandomSeed(), matchSeed) << "the match's draws are untouched";
}

// The first goal by its minute; a winning goal by the match, the scorer's
// line and his finishing; a goal late in the match of the winners.
TEST_F(Comments, GoalCommentsByMinuteAndResult) {
    struct Case {
        const char* what;
        int period;          // 0: minute 45 now, 1: minute 90
        int g0, g1;          // the final score
        ReportGoal g;
        int isFirst, line, finisher;  // finisher: the higher of the two 7-bit fields of word 4
        int want;
        int length = 0;
        int field = 0;  // the finisher's field: bits 0..6 or 14..20
    };
    const Case cases[] = {
        {"first, 1-1, minute 10", 1, 1, 1, goal(9, 10, 1, 0), 1, 2, 0, 97},
        {"first, 1-1, minute 11", 1, 1, 1, goal(9, 11, 1, 0), 1, 2, 0, 94},
        {"first, 1-1, minute 34", 1, 1, 1, goal(9, 34, 1, 0), 1, 2, 0, 94},
        {"first, 1-1, minute 35", 1, 1, 1, goal(9, 35, 1, 0), 1, 2, 0, 97},
        {"first, 1-1, minute 56", 1, 1, 1, goal(9, 56, 1, 0), 1, 2, 0, 60},
        {"not first, 1-1", 1, 1, 1, goal(9, 20, 1, 1), 0, 2, 0, 0},
        {"winner at 50", 1, 1, 0, goal(9, 50, 1, 0), 0, 2, 0, 98},
        {"winner at 70", 1, 1, 0, goal(9, 70, 1, 0), 0, 2, 0, 99},
        {"winner by a forward", 1, 1, 0, goal(9, 50, 1, 0), 0, 3, 0, 100},
        {"late winner, a finisher", 0, 1, 0, goal(9, 40, 1, 0), 0, 2, 83, 88},
        {"late winner, not quite a finisher", 0, 1, 0, goal(9, 40, 1, 0), 0, 2, 82, 98},
        {"late winner, a finisher by the other field", 0, 1, 0, goal(9, 40, 1, 0), 0, 2, 83, 88, 0, 14},
        {"late winner, not quite by the other field", 0, 1, 0, goal(9, 40, 1, 0), 0, 2, 82, 98, 0, 14},
        {"a longer match's only goal", 1, 1, 0, goal(9, 50, 1, 0), 0, 2, 0, 101, 1},
        {"first of two, not the winner", 1, 2, 0, goal(9, 50, 1, 0), 0, 2, 0, 0},
        {"late first of two", 1, 2, 0, goal(9, 85, 1, 0), 0, 2, 0, 87},
        {"an own goal", 1, 1, 0, goal(9, 50, 1, 0, 1), 1, 3, 1, 0},
    };
    for (const Case& c : cases) {
        recStatsInit();
        recTestGiveIndex(0, 9);
        recSetLineCode(0, 9, c.line);
        // The other field stays below: either may make the finisher.
        mtSquadRecord(0, 9)->ability[4] = (60u << (14 - c.field)) | uint32_t(c.finisher ? c.finisher : 60) << c.field;
        mtPeriod = uint8_t(c.period);
        mtMatchLength = uint8_t(c.length);
        score(c.g0, c.g1);
        recGoalComment(c.g, 0, c.isFirst);
        EXPECT_EQ(recGetTag(0, 9), c.want) << c.what;
    }
    mtMatchLength = 0;
}

// Rules that draw nothing whatever the noise of v.
TEST_F(Comments, PlayerCommentsWithoutChance) {
    struct Case {
        const char* what;
        int g0, g1, goals, stored, line, rating, cards;
        int want;
    };
    const Case cases[] = {
        {"lost, scored all his team's goals", 2, 3, 2, 0, 2, 12, 0, 110},
        {"won 3-0, two of his goals: at least 103", 3, 0, 2, 0, 2, 12, 0, 104},
        {"drawn, a forward's goal-scoring tag", 1, 1, 0, 74, 3, 12, 0, 84},
        {"drawn, a midfielder's", 1, 1, 0, 74, 2, 12, 0, 85},
        {"booked and poor", 0, 0, 0, 25, 2, 8, 1, 51},
        {"booked but good", 0, 0, 0, 25, 2, 20, 1, 25},
        {"a sound defender", 0, 0, 0, 0, 1, 20, 0, 21},
        {"three fouls in the shortest match", 0, 0, 0, 0, 2, 12, 3, 55},
        {"won 2-0, both his, a good game", 2, 0, 2, 0, 2, 20, 0, 108},
        {"a player-kind-4 shot, a good game", 0, 0, 0, 0, 2, 20, 4, 72},
        {"a player-kind-4 shot, a poor game", 0, 0, 0, 0, 2, 8, 4, 0},
    };
    for (const Case& c : cases) {
        recStatsInit();
        recPlayersReset();
        recTestGiveIndex(0, 5);
        recSetLineCode(0, 5, c.line);
        recSetTag(0, 5, uint8_t(c.stored));
        recTestSetGoals(0, 5, c.goals);
        if (c.cards == 1) {
            const uint8_t caution[4] = {3, 5, 40, 130};
            recTestAppend(caution, 1);
        }
        if (c.cards == 4) {
            // A shot sequence of type 20 with him as the shooter (role 2).
            const uint8_t seq[12] = {20, 1 << 7, 30, 2, 1, 5, 0, 0, 2, 5, 0, 0};
            recTestAppend(seq, 3);
        }
        for (int f = 0; c.cards == 3 && f < 3; f++) {
            const uint8_t foul[4] = {3, 5, uint8_t(20 + f), 0};  // no card
            recTestAppend(foul, 1);
        }
        recStrength[0].slot[5].rating = float(c.rating);
        score(c.g0, c.g1);
        recCommentSeed(200);
        const int got = recPlayerComment(0, 5, c.g0, c.g1);
        // Two goals when the team won: 104 with chance 0.8, else 103.
        if (c.want == 104)
            EXPECT_TRUE(got == 104 || got == 103) << c.what << ": " << got;
        else
            EXPECT_EQ(got, c.want) << c.what;
    }
    EXPECT_EQ(recPlayerComment(1, 20, 0, 0), 0) << "no record: the stored tag";
}

// The comments' generator written out again, to find seeds whose draws fall
// where a rule needs them.
float drawAfter(uint8_t seed, int n) {
    uint8_t x = seed;
    float d = 0.0f;
    for (int i = 0; i < n; i++) {
        x = uint8_t(x ^ (x << 5));
        x = uint8_t(x ^ (x >> 3));
        x = uint8_t(x ^ (x << 5));
        d = float(int(x) - 1) * 0.003937008f;
    }
    return d;
}
uint8_t seedWhere(int n, float lo, float hi) {
    for (int s = 1; s < 256; s++) {
        const float d = drawAfter(uint8_t(s), n);
        if (d >= lo && d < hi) return uint8_t(s);
    }
    return 0;
}

// Tags one result turns into another: by the step's draw (after v's) when
// the team won, by a fresh one when it lost, and the mode-five rule's.
TEST_F(Comments, PlayerCommentsTurnTagsByTheResultAndTheDraws) {
    struct Case {
        const char* what;
        int g0, g1, stored, mode, drawIndex;
        float lo, hi;
        int want;
        float rating = 12.0f;  // half points: v is about 6.0
    };
    const Case cases[] = {
        {"won, 73, low draw", 1, 0, 73, 0, 2, 0.0f, 0.5f, 76},
        {"won, 73, high draw", 1, 0, 73, 0, 2, 0.5f, 1.1f, 77},
        {"won, 75, low draw", 1, 0, 75, 0, 2, 0.0f, 0.5f, 76},
        {"won, 74", 1, 0, 74, 0, 2, 0.0f, 1.1f, 78},
        {"won, 6, low draw", 1, 0, 6, 0, 2, 0.0f, 0.4f, 27},
        {"won, 24, low draw", 1, 0, 24, 0, 2, 0.0f, 0.4f, 27},
        {"won, 6, high draw", 1, 0, 6, 0, 2, 0.4f, 1.1f, 6},
        {"won, 7, low draw", 1, 0, 7, 0, 2, 0.0f, 0.4f, 28},
        {"won, 25, low draw", 1, 0, 25, 0, 2, 0.0f, 0.4f, 28},
        {"won, 26 has no turn", 1, 0, 26, 0, 2, 0.0f, 0.4f, 26},
        {"won, 90", 1, 0, 90, 0, 2, 0.0f, 1.1f, 91},
        {"won, 89", 1, 0, 89, 0, 2, 0.0f, 1.1f, 92},
        {"lost, 73, low draw", 0, 1, 73, 0, 2, 0.0f, 0.5f, 80},
        {"lost, 74, high draw", 0, 1, 74, 0, 2, 0.5f, 1.1f, 81},
        {"lost, 75", 0, 1, 75, 0, 2, 0.0f, 1.1f, 82},
        {"lost, 76 stays", 0, 1, 76, 0, 2, 0.0f, 1.1f, 76},
        // Drawn 0-0: v's draw, the fouls rule's, then the mode's.
        {"mode five, 108, low draw", 0, 0, 108, 5, 3, 0.0f, 0.5f, 109},
        {"mode five, 108, high draw", 0, 0, 108, 5, 3, 0.5f, 1.1f, 108},
        {"plain mode, 108", 0, 0, 108, 0, 3, 0.0f, 0.5f, 108},
        // Mode five's last turns: v, fouls, 108's turn, then this draw.
        {"mode five, 80, low draw", 0, 0, 80, 5, 4, 0.0f, 0.25f, 83},
        {"mode five, 79 has no turn", 0, 0, 79, 5, 4, 0.0f, 0.25f, 79},
        {"mode five, 84, low draw", 0, 0, 84, 5, 4, 0.0f, 0.25f, 86},
        // Drawn 0-0 in the plain mode: v, fouls, then rule 13's or 17's.
        {"40, a good game, low draw", 0, 0, 40, 0, 3, 0.0f, 0.7f, 42, 20.0f},
        {"47, high draw", 0, 0, 47, 0, 3, 0.51f, 1.1f, 48},
        {"47, low draw", 0, 0, 47, 0, 3, 0.0f, 0.5f, 47},
        {"63, high draw", 0, 0, 63, 0, 3, 0.51f, 1.1f, 64},
        {"44, high draw", 0, 0, 44, 0, 3, 0.51f, 1.1f, 45},
    };
    for (const Case& c : cases) {
        recStatsInit();
        recPlayersReset();
        recTestGiveIndex(0, 5);
        recSetLineCode(0, 5, 2);
        recSetTag(0, 5, uint8_t(c.stored));
        recStrength[0].slot[5].rating = c.rating;
        score(c.g0, c.g1);
        mtGameModeWord = uint32_t(c.mode);
        const uint8_t seed = seedWhere(c.drawIndex, c.lo, c.hi);
        ASSERT_NE(seed, 0) << c.what;
        recCommentSeed(seed);
        EXPECT_EQ(recPlayerComment(0, 5, c.g0, c.g1), c.want) << c.what << " (seed " << int(seed) << ")";
    }
}

// The whole order once the match is decided: the first goal's comment, an
// early red card's 52 and nothing while the match is still open.
TEST_F(Comments, ChooseCommentsOnceTheMatchIsDecided) {
    recTestAddGoal(0, 9, 20, 1, 0);
    recTestGiveIndex(1, 4);
    const uint8_t red[4] = {3, uint8_t(1 << 7 | 4), 25, 8};
    recTestAppend(red, 1);
    recTeams[1].sendingsOff = 1;
    score(1, 0);
    mtPeriod = 0;  // the first half: not decided
    mtRegularTimeOver = 0;
    recChooseComments();
    EXPECT_EQ(recGetTag(0, 9), 0);
    EXPECT_EQ(recGetTag(1, 4), 0);
    mtPeriod = 1;
    mtRegularTimeOver = 1;
    recSetCommentSeed(3);
    recChooseComments();
    EXPECT_EQ(recGetTag(0, 9), 98) << "the winner, not late: 98 over the first goal's 94";
    EXPECT_EQ(recGetTag(1, 4), 52) << "sent off before minute 30";
}

}  // namespace
