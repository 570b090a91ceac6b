// Position rating: formulas, tier weights, stamina, flank foot and how
// natural a position is.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/sidecfg.h"
#include "match/setpiece/manager/posrating.h"
#include "support/squadkit.h"

namespace {

// Checks the position rating from the inside out: single ability formulas first, then the level a
// player has at a position kind, then whole ratings built from both, and last the choice of a best
// kind. Players are arrays of ten packed words, filled by helpers or direct bit writes, and the
// tier masks decide which formulas enter a rating. Several tests leave one formula or none in the
// masks, so the expected integer can be worked out by hand from score, weight, bonus and level.
struct Neutral {
    uint8_t s[16];
    Neutral() {
        std::memset(s, 0, sizeof s);
        mtFillNeutralOptions(s);
    }
};

// Zeroing the other two tiers keeps their scores and weights out of the rating, so a test can
// trace one tier's arithmetic alone.
TmMasks only(int tier, uint32_t bits) {
    TmMasks m = {{0, 0, 0}};
    m.tier[tier] = bits;
    return m;
}

// Formula values from hand-set words: each row sets what the formula reads.
TEST(PositionRating, FormulasReadTheirWordsAndBits) {
    struct Case {
        int bit;
        void (*setup)(uint32_t*);
        int value, weight;
    } cases[] = {
        {1, [](uint32_t* a) { c9SetValue(a, 1, 1, 40); }, 41, 100},
        {2, [](uint32_t* a) { c9SetValue(a, 2, 1, 10), c9SetValue(a, 6, 0, 20); }, 32, 200},
        {5, [](uint32_t* a) { a[6] |= 1u << 31; }, 15, 15},
        {11, [](uint32_t* a) { a[7] |= 1u << 23, a[5] |= 1u << 28; }, 40, 55},
        {18, [](uint32_t* a) { c9SetValue(a, 4, 1, 10); }, 2, 25},
        // (S9 + 143) / 2 + V(5,2) + 1 with S9 = 63.
        {20, [](uint32_t* a) { a[9] |= 63u << 14, c9SetValue(a, 5, 2, 5); }, 109, 200},
        {0, [](uint32_t* a) { c9SetValue(a, 1, 0, 9), c9SetValue(a, 6, 1, 10), a[0] |= 20u << 16; }, 44, 300},
        // With nothing set only the constant 145 of the keeper formula is left.
        {24, [](uint32_t*) {}, 145, 800},
    };
    for (const Case& c : cases) {
        // Fresh zero words for each row leave only the row's own fields and the formula's
        // constants in the result: the bit 1 row stores 40 and expects 41.
        uint32_t ab[10] = {};
        c.setup(ab);
        int w = -1;
        EXPECT_EQ(tmRateAbility(c.bit, ab, &w), c.value) << "bit " << c.bit;
        EXPECT_EQ(w, c.weight) << "bit " << c.bit;
    }
    // Starting at -1 proves that a bit past the table still writes its weight, since 0 is the
    // expected answer.
    int w = -1;
    EXPECT_EQ(tmRateAbility(25, nullptr, &w), 0);
    EXPECT_EQ(w, 0) << "no formula past the table";
}

// The kind's own flag gives the upper levels: 11 with the same main position, 10 with a related
// one, 9 with an unrelated one. Without that flag these rows reach 7 at most.
TEST(PositionRating, LevelFromFlagsMainPositionAndGroup) {
    struct Case {
        int main, flagKind, kind;
        int level;
        const char* what;
    } cases[] = {
        {3, 3, 3, 11, "main position and flag: natural"},
        {2, 3, 3, 10, "flag and a related main position"},
        {9, 3, 3, 9, "flag and an unrelated main position"},
        {6, 6, 6, 11, "a wide midfielder at home"},
        {4, 6, 6, 10, "a side back pushed up the flank"},
        {10, 8, 8, 10, "a deep forward dropping into midfield"},
        {12, 10, 10, 10, "a striker wide up front"},
        {0, 12, 12, 9, "a keeper who may play up front"},
        {3, 3, 12, 0, "a striker's place without any forward flag"},
        {12, 11, 12, 7, "the next forward kind's flag gives the fallback"},
        {1, 3, 1, 4, "kind 1 has no flag: its level comes from related flags"},
        {12, 10, 12, 4, "a low fallback rises to 4 with a flag of the forward group"},
        {1, 4, 1, 4, "a side back's flag lifts a kind-1 place by the group rule"},
    };
    for (const Case& c : cases) {
        uint32_t ab[10] = {};
        c9MakePlayer(ab, c.main, 50, false);
        c9SetPlayable(ab, c.flagKind);
        EXPECT_EQ(tmPositionLevel(c.kind, ab), c.level) << c.what;
    }
    // Kind 1 is never natural, even to a player of that main position who may play everything.
    uint32_t ab[10] = {};
    c9MakePlayer(ab, 1, 50, false);
    for (int k = 0; k < 13; k++) c9SetPlayable(ab, k);
    EXPECT_LT(tmPositionLevel(1, ab), 9);
}

// One tier-2 formula at code 3 (tier weight 10, base bonus 10), value 100,
// weight 100: 100 x 1000 / 190 + 10 = 536 for a natural player (level 11,
// factor 20/20); at stamina 0 the tier keeps 45 %: 45 x 1000 / 190 + 10 = 246.
TEST(PositionRating, StaminaScalesTierScoresDownToTheirFloor) {
    Neutral st;
    uint32_t ab[10] = {};
    c9MakePlayer(ab, 3, 0);
    // The bit 1 formula reads one more than the stored value, so 99 gives the 100 that the
    // expected ratings start from.
    c9SetValue(ab, 1, 1, 99);
    const TmMasks m = only(2, tmBits(1));
    struct Case {
        int stamina, rating;
    } cases[] = {{100, 536}, {90, 536}, {89, 536}, {80, 504}, {0, 246}};
    // The divisor 190 is the weight of 100 plus a fixed 90. At stamina 80 the tier keeps 94: 94 x
    // 1000 / 190 is 494, plus 10 makes 504. At 89 nothing is lost yet, as a score of 99 would
    // already give 531.
    for (const Case& c : cases) EXPECT_EQ(tmRatePlayer(st.s, ab, 3, m, c.stamina), c.rating) << c.stamina;
    // Tier 0 keeps 30 %, tier 1 25 %: the same formula in those tiers.
    EXPECT_EQ(tmRatePlayer(st.s, ab, 3, only(0, tmBits(1)), 0), 30 * 1000 / 190 + 10);
    // Tier 1 of kind 3 weighs 3: s = 30, weight 30 -> 30 x 1000 / 120 + 10.
    EXPECT_EQ(tmRatePlayer(st.s, ab, 3, only(1, tmBits(1)), 100), 30 * 1000 / 120 + 10);
}

// The level factor in these cases equals (level + 9) / 20, so level 11 keeps the whole total and
// level 0 keeps 9/20 of it.
TEST(PositionRating, EmptyMasksGiveTheBaseBonusScaledByLevel) {
    Neutral st;
    uint32_t ab[10] = {};
    c9MakePlayer(ab, 3, 50);
    const TmMasks none = {{0, 0, 0}};
    EXPECT_EQ(tmRatePlayer(st.s, ab, 3, none, 100), 10) << "bonus 10 at level 11";
    // Integer division drops the fraction: 1 x 9 / 20 is 0, whereas the bonus of 40 in the next
    // check leaves 18.
    EXPECT_EQ(tmRatePlayer(st.s, ab, 38, none, 100), 0) << "kind 12 has no bonus: total 1, 9/20 of it";
    EXPECT_EQ(tmRatePlayer(st.s, ab, 15, none, 100), 40 * 9 / 20) << "unrelated kind 6, level 0";
    EXPECT_EQ(tmRatePlayer(st.s, nullptr, 3, none, 100), 0);
}

// Natural players (level above 9) get 10 x c x c for their condition class.
TEST(PositionRating, ConditionBonusOnlyForNaturalPositions) {
    Neutral st;
    uint32_t ab[10] = {};
    c9MakePlayer(ab, 3, 0);
    // Class 3 adds 10 x 3 x 3 = 90 to the score but nothing to the weight, so the divisor stays at
    // 90 and the rating is 1000 + 10.
    ab[8] |= 3u << 15;
    const TmMasks none = {{0, 0, 0}};
    EXPECT_EQ(tmRatePlayer(st.s, ab, 3, none, 100), 90 * 1000 / 90 + 10);
    ab[0] = (ab[0] & ~(15u << 12)) | 2u << 12;  // a related main position: level 10
    EXPECT_EQ(tmRatePlayer(st.s, ab, 3, none, 100), (90 * 1000 / 90 + 10) * 19 / 20);
    // The playable flag stays set; only the main position changes. Level 9 is not above 9, so the
    // 90 drops out and the base bonus alone is scaled: 10 x 18 / 20 = 9.
    ab[0] = (ab[0] & ~(15u << 12)) | 9u << 12;  // main position unrelated: level 9
    EXPECT_EQ(tmRatePlayer(st.s, ab, 3, none, 100), 10 * 18 / 20);
}

TEST(PositionRating, StyleLevelsAdjustTierWeights) {
    uint8_t style[16];
    std::memset(style, 2, sizeof style);
    uint32_t ab[10] = {};
    c9MakePlayer(ab, 0, 0);
    c9SetValue(ab, 1, 1, 99);
    const TmMasks m = only(1, tmBits(1));  // keeper tier 1 weighs 10
    EXPECT_EQ(tmRatePlayer(style, ab, 0, m, 100), 100 * 1000 / 190);
    style[0] = 0;  // a low attack level takes one off tier 1: s 90, weight 90
    EXPECT_EQ(tmRatePlayer(style, ab, 0, m, 100), 90 * 1000 / 180);
    style[0] = 1;
    EXPECT_EQ(tmRatePlayer(style, ab, 0, m, 100), 90 * 1000 / 180);
    style[0] = 9;  // past the table: no adjustment
    EXPECT_EQ(tmRatePlayer(style, ab, 0, m, 100), 100 * 1000 / 190);
    // Put back first, so that the tier 2 result depends on the defence level alone.
    style[0] = 2;
    style[1] = 4;  // the defence level moves tier 2 only
    // The tier weight rises from 10 to 11, so score and weight both become 110 and the rating is
    // 550 instead of 526.
    EXPECT_EQ(tmRatePlayer(style, ab, 0, only(2, tmBits(1)), 100), 110 * 1000 / 200);
}

// A keeper is judged on his keeping: his body size counts in goal, not up front.
TEST(PositionRating, DefaultMasksRateTheKeeperOnKeeping) {
    Neutral st;
    uint32_t small[10] = {}, tall[10] = {};
    c9MakePlayer(small, 0, 50);
    c9MakePlayer(tall, 0, 50);
    // The two keepers differ only in this six-bit field, 0 against 63, so any gap between their
    // ratings comes from it.
    small[9] &= ~(63u << 14);
    tall[9] |= 63u << 14;
    EXPECT_GT(tmRatePlayerDefault(st.s, tall, 0, 100), tmRatePlayerDefault(st.s, small, 0, 100));
    EXPECT_EQ(tmRatePlayerDefault(st.s, tall, 22, 100), tmRatePlayerDefault(st.s, small, 22, 100));
}

// Preference 0 suits side 1 with foot 1 and side 2 with foot 0; preference 1 turns that round. The
// rows for 2 suit and those for 3 do not, except on side 7, which is neither flank.
TEST(PositionRating, FootSuitsSideByPreference) {
    struct Case {
        int pref, foot, side, want;
    } cases[] = {
        {0, 1, 1, 1}, {0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 0}, {2, 0, 1, 1}, {3, 1, 1, 0},
        {0, 0, 2, 1}, {0, 1, 2, 0}, {1, 1, 2, 1}, {1, 0, 2, 0}, {2, 1, 2, 1}, {3, 0, 2, 0},
        {3, 0, 7, 1},
    };
    for (const Case& c : cases) {
        uint32_t ab[10] = {};
        ab[3] = uint32_t(c.pref) << 30;
        ab[0] = uint32_t(c.foot);
        EXPECT_EQ(tmFootSuitsSide(ab, c.side), c.want) << c.pref << " " << c.foot << " " << c.side;
    }
    EXPECT_EQ(tmFootSuitsSide(nullptr, 1), 0);
}

TEST(PositionRating, SideFactorOnTheFlanks) {
    struct Case {
        int pref, foot, weakA, weakE, code, bit, want;
        const char* what;
    } cases[] = {
        {0, 1, 0, 0, 8, 8, 100, "comfortable side"},
        {3, 0, 7, 7, 8, 8, 100, "weak side at its best values"},
        {3, 0, 0, 0, 8, 8, 50, "weak side, nothing on it: half of the bit-8 score"},
        {3, 0, 0, 0, 8, 9, 0, "bit 9 loses all of it"},
        {3, 0, 0, 0, 10, 8, 75, "an inner-left place halves the loss"},
        {3, 1, 0, 0, 10, 8, 100, "inner left with the other foot is not the weak side"},
        {3, 0, 0, 0, 8, 1, 100, "bits outside the flank set"},
        {3, 0, 0, 0, 3, 8, 100, "codes outside the flank groups"},
        {3, 1, 7, 0, 9, 10, 50, "right flank, foot 1: a 7, e 50 -> 50"},
    };
    for (const Case& c : cases) {
        uint32_t ab[10] = {};
        ab[3] = uint32_t(c.pref) << 30;
        ab[0] = uint32_t(c.foot);
        // The two values sit side by side in three bits each, so a row must keep them within 0 to
        // 7 or the first would spill into the second.
        ab[7] = uint32_t(c.weakA) << 13 | uint32_t(c.weakE) << 16;
        // The result is a percentage. With both values 0, bit 8 loses 50 at code 8; code 10 halves
        // that loss to 25, which leaves 75.
        EXPECT_EQ(tmSideFactor(ab, c.code, c.bit), c.want) << c.what;
    }
}

TEST(PositionRating, KindRepresentativesAndBestKind) {
    Neutral st;
    uint32_t ab[10] = {};
    c9MakePlayer(ab, 4, 60);
    EXPECT_EQ(tmRateForKind(4, st.s, ab, 100), tmRatePlayerDefault(st.s, ab, 8, 100)) << "suits the left: code 8";
    ab[3] = (ab[3] & ~(3u << 30)) | 3u << 30;  // suits neither side
    EXPECT_EQ(tmRateForKind(4, st.s, ab, 100), tmRatePlayerDefault(st.s, ab, 9, 100)) << "code 9 instead";
    EXPECT_EQ(tmRateForKind(13, st.s, ab, 100), 0);
    // The standard rating takes no style or stamina; it must equal the default rating with neutral
    // options at stamina 100.
    EXPECT_EQ(tmRateStd(ab, 8), tmRatePlayerDefault(st.s, ab, 8, 100));
    EXPECT_EQ(tmSetPieceScore(st.s, ab, 7), tmRateForKind(7, st.s, ab, 100));

    uint8_t avail[13] = {};
    int out = -1;
    EXPECT_EQ(tmBestKind(st.s, avail, &out, ab), 255) << "nothing available";
    // Kind 4 is now rated through code 9, because the player was changed above to suit neither
    // side.
    avail[0] = avail[4] = avail[12] = 1;
    const int k = tmBestKind(st.s, avail, &out, ab);
    EXPECT_EQ(k, 4) << "his natural kind rates best";
    EXPECT_EQ(out, tmRateForKind(4, st.s, ab, 100));
    // Of 32 set bits only 25 count, which matches formula bits 0 to 24.
    EXPECT_EQ(tmBitCount(0xFFFFFFFFu), 25);
}

}  // namespace
