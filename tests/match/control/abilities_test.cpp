// Effective abilities: condition, injury and cuts, and the percentage rescale.
#include <gtest/gtest.h>

#include <array>

#include "match/control/abilities.h"
#include "match/core/match.h"
#include "match/core/matchoptions.h"

namespace {

using Block = std::array<uint32_t, ABILITY_WORDS>;

// Every field of the block set to v; the bits around the fields set to 1.
Block filled(uint32_t v) {
    // Builds a block whose fields all hold v, which must fit in 7 bits or it would spill into the
    // neighbouring field. Word 0 has two fields, at bits 16 and 23; words 1 to 4 have four each
    // from bit 0, and words 5 and 6 have three each.
    Block b{};
    b[0] = 0xC000FFFFu | (v << 16) | (v << 23);
    for (int w = 1; w <= 4; w++) b[w] = 0xF0000000u | v | (v << 7) | (v << 14) | (v << 21);
    for (int w = 5; w <= 6; w++) b[w] = 0xFFE00000u | v | (v << 7) | (v << 14);
    return b;
}
uint32_t field(const Block& b, int word, int shift) { return (b[size_t(word)] >> shift) & 0x7F; }
// Folds the non-field bits of words 0, 1, 4 and 6 into one value, to be compared before and after
// a call; a single changed bit among them changes the result.
uint32_t spareBits(const Block& b) {
    return (b[0] & 0xC000FFFFu) ^ (b[1] & 0xF0000000u) ^ (b[4] & 0xF0000000u) ^ (b[6] & 0xFFE00000u);
}

TEST(Abilities, RescaleMapsTheFloorToHundredOntoPercent) {
    struct Case {
        uint32_t v, floor, want;
    };
    // The result is (v - floor) x 100 / (100 - floor), rounded down: 51 over 50 gives 100 / 50 =
    // 2. Values below the floor give 0, and so does a floor of 100 or more, where the divisor
    // would be zero or negative.
    const Case cases[] = {{75, 50, 50}, {50, 50, 0}, {49, 50, 0}, {99, 0, 99}, {100, 0, 100}, {51, 50, 2},
                          {99, 98, 50}, {120, 100, 0}, {5, 200, 0}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(plRescalePercent(c.v, c.floor), c.want) << c.v << " over " << c.floor;
}

TEST(Abilities, ConditionLevelsRaiseOrLowerByTheirFactors) {
    struct Case {
        int level;
        uint32_t v;
        int word, shift;
        uint32_t want;
    };
    // The change is v x factor / 1000, truncated before it is added or taken off: 50 x 64 / 1000
    // is 3, giving 53. For 120 at level 0 the sum is 134, which cut to 7 bits would read 6 and
    // slip under the limit of 99.
    const Case cases[] = {
        {0, 50, 1, 0, 56},   // + 120 per mille
        {0, 99, 1, 0, 99},   // 99 + 11 = 110, limited
        {0, 50, 3, 7, 53},   // + 60 per mille
        {1, 50, 0, 16, 53},  // + 64 per mille
        {3, 50, 1, 0, 44},   // - 120
        {4, 50, 1, 0, 41},   // - 180
        {4, 1, 1, 0, 1},     // 180 per mille of 1 truncates to 0
        {2, 120, 2, 14, 120},  // level 2 leaves even a field above 99
        {7, 50, 1, 0, 50},   // no such level
        // Above 114 the raise passes 127: worked out wide, it still ends at 99.
        {0, 120, 1, 0, 99},
        {1, 127, 5, 14, 99},
    };
    for (const Case& c : cases) {
        Block b = filled(c.v);
        // Taken after filling and before the call, so the later comparison sees only what the call
        // changed.
        const uint32_t spare = spareBits(b);
        plApplyConditionLevel(b.data(), c.level);
        EXPECT_EQ(field(b, c.word, c.shift), c.want) << "level " << c.level << " on " << c.v;
        EXPECT_EQ(spareBits(b), spare) << "bits outside the fields stay";
    }
}

// Kind 2 divides by 100 and kind 1 by 200, with a factor for each field. The amount taken off is
// truncated: 50 x 30 / 200 is 7, leaving 43. Kind 3 must leave the whole block as it was, and each
// call gets a fresh block because cuts would add up.
TEST(Abilities, InjuryCutsPer200AndPer100) {
    Block b = filled(50);
    plApplyInjuryCut(2, 0, b.data());
    EXPECT_EQ(field(b, 1, 14), 2u) << "50 - 50 x 96 / 100";
    EXPECT_EQ(field(b, 0, 16), 18u) << "50 - 50 x 64 / 100";
    b = filled(50);
    plApplyInjuryCut(1, 0, b.data());
    EXPECT_EQ(field(b, 0, 16), 42u) << "50 - 50 x 32 / 200";
    EXPECT_EQ(field(b, 6, 7), 43u) << "50 - 50 x 30 / 200";
    b = filled(50);
    plApplyInjuryCut(3, 0, b.data());
    EXPECT_EQ(b, filled(50));
}

TEST(Abilities, ScaledCutScaleFollowsTheStaminaField) {
    struct Case {
        uint32_t stamina;
        // The cut is v x p x 96 / 100000, truncated. Stamina 49 and 50 take off 7 and leave 73, 75
        // takes off 3 and leaves 77, and at 99 p is only 2, so the cut truncates to 0.
        uint32_t want30;  // param[3] bits 0..6 of 80 after the cut (factor 96)
    };
    // p = 100 below 50 and at 50, (100 - v) x 2 above; 0 once v passes 100.
    const Case cases[] = {{49, 80 - 80 * 100 * 96 / 100000}, {50, 80 - 80 * 100 * 96 / 100000},
                          {75, 80 - 80 * 50 * 96 / 100000}, {99, 80}, {100, 80}, {127, 80}};
    for (const Case& c : cases) {
        Block b = filled(80);
        // Replaces only the stamina field, so the fields being cut still start from 80.
        b[6] = (b[6] & ~(0x7Fu << 14)) | (c.stamina << 14);
        plApplyScaledCut(b.data());
        EXPECT_EQ(field(b, 3, 0), c.want30) << "stamina " << c.stamina;
        // 80 x 60 / 1000 is 4, so this field ends at 76 whatever the stamina.
        EXPECT_EQ(field(b, 1, 7), 80u - 80u * 60 / 1000) << "the fixed part of the cut";
        EXPECT_EQ(field(b, 3, 7), 80u) << "a field without a scaled factor";
    }
}

TEST(Abilities, ModifiersRunInOrderAndRaiseTwoLast) {
    Block b = filled(60);
    // Each step works on the truncated result of the one before, so order matters: the condition
    // raise of 120 per mille adds 1 to 16 but would add 7 to the original 60.
    plApplyAbilityModifiers(b.data(), 0, 2, 1, 0, 1);
    // param[1] bits 0..6: injury 60 - 43 = 17, minor cut 17 - 1 = 16, condition 0 16 + 1 = 17.
    EXPECT_EQ(field(b, 1, 0), 17u);
    EXPECT_EQ(field(b, 6, 7), 99u);
    EXPECT_EQ(field(b, 6, 14), 99u);
    // param[6] bits 0..6: 60 - 43 = 17, 17 - 0 = 17, 17 + 17 x 90 / 1000 = 18.
    EXPECT_EQ(field(b, 6, 0), 18u);
    Block c = filled(60);
    // Condition level 2 with every other argument 0 is the neutral call, and the block must come
    // back bit for bit.
    plApplyAbilityModifiers(c.data(), 2, 0, 0, 0, 0);
    EXPECT_EQ(c, filled(60));
}

TEST(Abilities, ExtraTimeRuleByPeriodModeAndOption) {
    struct Case {
        uint8_t period;
        uint32_t mode;
        uint8_t option;
        bool want;
    };
    // Period 1 is off even with the option at 1. From period 2 on, modes 3, 5 and 7 are on with
    // the option at 0, while mode 0 needs the option at 1. Option 2 does not count as on, as mode
    // 8 shows.
    const Case cases[] = {{1, 5, 1, false}, {2, 5, 0, true},  {3, 7, 0, true}, {2, 0, 0, false}, {2, 0, 1, true},
                          {2, 14, 0, false}, {2, 8, 2, false}, {4, 4, 1, true}, {2, 3, 0, true}};
    for (const Case& c : cases) {
        mtPeriod = c.period;
        mtGameModeWord = c.mode;
        ExtraPeriodOption = c.option;
        EXPECT_EQ(mtExtraTimeRuleOn(), c.want) << int(c.period) << " " << c.mode << " " << int(c.option);
    }
    // These tests have no fixture to reset the match globals, so they are put back to 0 by hand.
    mtPeriod = 0;
    mtGameModeWord = 0;
    ExtraPeriodOption = 0;
}

}  // namespace
