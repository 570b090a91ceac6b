// The set-piece taker's curl: the side a shot bends to and the rate it bends
// at (a lower rate bends more).
#include <gtest/gtest.h>

#include <algorithm>

#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/shotcurl.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

constexpr int kTaker = 7;

void setField(int word, int shift, uint32_t v) {
    SquadParamRecord* r = mtPersonSquad(&mtPersons[kTaker]);
    // Words 10 to 19 are the base copies of words 0 to 9.
    uint32_t& w = word >= 10 ? r->abilityBase[word - 10] : r->ability[word];
    w = (w & ~(127u << shift)) | ((v & 127u) << shift);
}

struct Taker {
    uint32_t shot = 50;       // raw 7-bit values; 50 rescales to 0
    uint32_t curveShot = 50;
    uint32_t curl = 60;       // floor 60
    uint32_t accuracy = 50;
    uint8_t curlClass = 4;
    bool captain = false;
};

class ShotCurl : public ::testing::Test {
protected:
    void SetUp() override { c9MatchStart(0, 1); }
    void TearDown() override {
        AimedShotSide = 0;
        aiHolderLevel = 0;  // the level a match starts with
    }
    PersonRecord& t() { return mtPersons[kTaker]; }
    void make(const Taker& k, uint8_t control, uint8_t foot, uint32_t style) {
        setField(5, 0, k.shot);
        setField(15, 0, k.curveShot);
        setField(6, 14, k.curl);
        setField(4, 21, k.accuracy);
        mtAbsenceOf(mtPersonSquad(&t()))->sqCurlClass = k.curlClass;
        mtTeamBlock[t().team & 1].captain = k.captain ? t().squadSlot : uint8_t(t().squadSlot + 1);
        t().controlByte = control;
        t().setPieceStyle = style;
        t().commandWord = 0;
        ASSERT_NE(t().motion, nullptr);
        t().motion->foot = foot;
    }
    // The lowest and highest rate over a run of seeds.
    std::pair<int, int> rates(int seeds = 400) {
        int lo = 1 << 20, hi = -1;
        for (int s = 1; s <= seeds; ++s) {
            mtSetRandomSeed(uint32_t(s) * 2654435761u);
            spCurlAmount(kTaker);
            lo = std::min(lo, int(mtBall->curveCounter));
            hi = std::max(hi, int(mtBall->curveCounter));
        }
        return {lo, hi};
    }
};

// The rate is the base (98, 94 on the two chances, 88 for a fit taker on a
// third) less a tenth of the shot ability and half the curve-shot ability,
// plus a random part: a fifth of it for a pad taker, a third plus the
// computer level for a computer one.
TEST_F(ShotCurl, RateByAbilitiesAndCondition) {
    struct Case {
        const char* name;
        Taker k;
        uint8_t control;
        uint8_t level;
        int lo, hi;
    };
    const Case cases[] = {
        // shot and curve shot rescale to 0: base 98 always, plus random(19).
        {"weak pad taker", {}, 0, 0, 98, 98 + 18},
        // shot 98 (no 94 without luck), curve shot 98: 98 - 9 - 49 = 40.
        {"fit strong pad taker", {99, 99, 99, 50, 0, false}, 0, 0, 88 - 58, 98 - 58 + (98 - 58) / 5 - 1},
        // condition class 3 never reaches 88: the lowest is 94 - 58.
        {"unfit strong pad taker", {99, 99, 99, 50, 3, false}, 0, 0, 94 - 58, 98 - 58 + (98 - 58) / 5 - 1},
        // A computer taker: random(amount / 3 + level).
        {"weak computer taker", {}, 2, 0, 98, 98 + 98 / 3 - 1},
        {"weak computer taker at level 5", {}, 2, 5, 98, 98 + 98 / 3 + 5 - 1},
    };
    for (const Case& c : cases) {
        make(c.k, c.control, 0, 0);
        if (HasFatalFailure()) return;
        aiHolderLevel = c.level;
        const auto [lo, hi] = rates();
        EXPECT_EQ(lo, c.lo) << c.name;
        EXPECT_EQ(hi, c.hi) << c.name;
    }
    aiHolderLevel = 0;
}

// The best base 88 comes on a chance of (5 - class) x 6 %: 30 % for class
// 0, 18 % for class 2 (a strong taker, whose better-base chances all pass).
TEST_F(ShotCurl, BestBaseByConditionClass) {
    auto bestShare = [&](uint8_t cls) {
        make({99, 99, 99, 50, cls, false}, 0, 0, 0);
        int best = 0;
        for (int s = 1; s <= 400; ++s) {
            mtSetRandomSeed(uint32_t(s) * 69069u);
            spCurlAmount(kTaker);
            best += mtBall->curveCounter < 36;  // base 88 gives 30..35, 94 gives 36..42
        }
        return best;
    };
    const int fit = bestShare(0), lesser = bestShare(2);
    EXPECT_GT(fit, 85) << "about 118 of 400";
    EXPECT_LT(fit, 155);
    EXPECT_GT(lesser, 40) << "about 71 of 400";
    EXPECT_LT(lesser, fit);
}

// The second chance of the better base is the curl ability (floor 60) plus
// 10, or 99 for the team's captain.
TEST_F(ShotCurl, CaptainAlmostAlwaysGetsTheBetterBase) {
    auto betterShare = [&](bool captain) {
        make({99, 99, 60, 50, 4, captain}, 0, 0, 0);
        int better = 0;
        for (int s = 1; s <= 400; ++s) {
            mtSetRandomSeed(uint32_t(s) * 40503u);
            spCurlAmount(kTaker);
            // Base 98 gives 40..47, base 94 gives 36..43.
            better += mtBall->curveCounter < 40;
        }
        return better;
    };
    const int captain = betterShare(true), other = betterShare(false);
    EXPECT_GT(captain, 140) << "about half of 400: every base-94 rate below 40";
    EXPECT_LT(other, 40) << "curl rescales to 0: the chance is 10 %";
}

// With the shot chance sure (shot 100) the better base rests on the second
// chance alone: the curl ability plus 10 %, 99 % for the captain. Curve
// shot 126 (half of it 63) brings the rate so low that the random part
// cannot bridge the bases: base 98 gives 25..29, base 94 21..24.
TEST_F(ShotCurl, SecondChanceIsCurlPlusTen) {
    constexpr int kKicks = 40000;
    struct Case {
        const char* name;
        uint32_t curl;  // raw; floor 60
        bool captain;
        int lo, hi;     // better-base kicks of kKicks
    };
    const Case cases[] = {
        {"curl 0: 10 %", 60, false, 3840, 4160},
        {"curl 50: 60 %", 80, false, 23700, 24300},
        {"captain, whatever his curl: 99 %", 60, true, 39500, 39700},
    };
    for (const Case& c : cases) {
        make({100, 113, c.curl, 50, 4, c.captain}, 0, 0, 0);
        if (HasFatalFailure()) return;
        mtSetRandomSeed(12345u);
        int better = 0, stray = 0;
        for (int n = 0; n < kKicks; ++n) {
            spCurlAmount(kTaker);
            const int rate = mtBall->curveCounter;
            better += rate >= 21 && rate <= 24;
            stray += rate < 21 || rate > 29;
        }
        EXPECT_EQ(stray, 0) << c.name;
        EXPECT_GE(better, c.lo) << c.name;
        EXPECT_LE(better, c.hi) << c.name;
    }
}

// Which way the shot bends: a pad taker by his command bits, a computer
// taker by his set-piece style; bending with the outside of the foot (the
// foot's own side) takes the weak rate 113..160 except in style 2.
TEST_F(ShotCurl, SideAndRateByStyleFootAndCommand) {
    constexpr uint32_t L = 0x20, R = 0x80;
    enum Rate { kReal, kOutside };
    struct Case {
        const char* name;
        Taker k;
        uint8_t control;
        uint8_t foot;
        uint32_t style;
        uint8_t aimedSide;
        uint32_t command;  // the pad taker's bits
        uint32_t bit;      // the curl bit afterwards
        uint8_t side;
        Rate rate;
    };
    const Taker strong{99, 99, 99, 99, 4, false};
    const Taker weakShot{50, 99, 99, 99, 4, false};
    const Case cases[] = {
        // Styles 3, 4, 5 and 8 bend the other way from their style alone.
        {"style 3, right foot: bends right", weakShot, 2, 0, 3, 0, 0, R, 1, kReal},
        {"style 3, left foot: bends left", weakShot, 2, 1, 3, 0, 0, L, 0, kReal},
        {"style 4", weakShot, 2, 0, 4, 0, 0, R, 1, kReal},
        {"style 5", weakShot, 2, 1, 5, 0, 0, L, 0, kReal},
        {"style 8", weakShot, 2, 1, 8, 0, 0, L, 0, kReal},
        {"style 2 to the far side", strong, 2, 0, 2, 2, 0, R, 1, kReal},
        {"style 2 to the near side: own side, yet the real rate", strong, 2, 0, 2, 1, 0, L, 0, kReal},
        {"style 6, shot 98", strong, 2, 0, 6, 0, 0, R, 1, kReal},
        {"style 6, shot 0: the outside of the foot", weakShot, 2, 0, 6, 0, 0, L, 0, kOutside},
        {"style 0, curve shot 98", strong, 2, 0, 0, 0, 0, R, 1, kReal},
        {"style 0, curve shot 80 is sure", {99, 90, 99, 50, 4, false}, 2, 0, 0, 0, 0, R, 1, kReal},
        {"pad, left bit, left foot", strong, 0, 1, 0, 0, L, L, 0, kReal},
        {"pad, right bit, left foot: outside", strong, 0, 1, 0, 0, R, R, 1, kOutside},
        {"pad, right bit, left foot, style 2", strong, 0, 1, 2, 0, R, R, 1, kReal},
        {"pad, both bits: left", strong, 0, 0, 1, 0, L | R, L, 0, kOutside},
    };
    for (const Case& c : cases) {
        for (uint32_t s = 1; s <= 40; ++s) {
            make(c.k, c.control, c.foot, c.style);
            if (HasFatalFailure()) return;
            AimedShotSide = c.aimedSide;
            t().commandWord = c.command;
            mtSetRandomSeed(s * 7919u);
            mtBall->curveSide = 9;
            spSetShotCurl(kTaker, 0);
            EXPECT_EQ(t().commandWord & (L | R), c.command ? c.command : c.bit) << c.name;
            EXPECT_EQ(mtBall->curveSide, c.side) << c.name;
            const int rate = mtBall->curveCounter;
            if (c.rate == kOutside) {
                EXPECT_GE(rate, 113) << c.name;
                EXPECT_LE(rate, 160) << c.name;
            } else {
                EXPECT_LT(rate, 80) << c.name << ": the taker's own curl, far below the outside foot's";
            }
        }
    }
}

// Below the sure curve-shot ability a style-0 computer taker, failing his
// accuracy chance, bends the other way on a coin; shot ability below 75
// does the same for style 6 by its own draw.
TEST_F(ShotCurl, UnsureTakersSometimesBendTheOtherWay) {
    struct Case {
        const char* name;
        Taker k;
        uint32_t style;
    };
    const Case cases[] = {
        {"style 0, curve shot 78", {99, 89, 99, 50, 4, false}, 0},
        {"style 6, shot 74", {87, 99, 99, 99, 4, false}, 6},
    };
    for (const Case& c : cases) {
        int left = 0, right = 0;
        for (uint32_t s = 1; s <= 200; ++s) {
            make(c.k, 2, 0, c.style);
            if (HasFatalFailure()) return;
            mtSetRandomSeed(s * 104729u);
            spSetShotCurl(kTaker, 0);
            left += (t().commandWord & 0x20u) != 0;
            right += (t().commandWord & 0x80u) != 0;
        }
        EXPECT_GT(left, 10) << c.name;
        EXPECT_GT(right, 10) << c.name;
        EXPECT_EQ(left + right, 200) << c.name;
    }
}

// A pad taker without a curl bit strikes it straight: the ball's curl is
// left as it was.
TEST_F(ShotCurl, NoCurlBitLeavesTheBallAlone) {
    make({99, 99, 99, 99, 0, false}, 0, 0, 3);
    if (HasFatalFailure()) return;
    mtBall->curveCounter = 777;
    mtBall->curveSide = 5;
    const uint32_t seed = mtGetRandomSeed();
    spSetShotCurl(kTaker, 0);
    EXPECT_EQ(mtBall->curveCounter, 777);
    EXPECT_EQ(mtBall->curveSide, 5);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "no draw";
}

// A taker with no motion counts as kicking with foot 0: a left curl is the
// outside of that foot and takes the weak rate, 160 less random(48), every
// rate of 113..160 over enough kicks.
TEST_F(ShotCurl, NoMotionCountsAsFootZero) {
    make({99, 99, 99, 99, 4, false}, 0, 1, 0);
    if (HasFatalFailure()) return;
    MotionCtrl* const motion = t().motion;
    t().motion = nullptr;
    int lo = 1 << 20, hi = -1;
    for (uint32_t s = 1; s <= 600; ++s) {
        t().commandWord = 0x20u;
        mtSetRandomSeed(s * 7919u);
        spSetShotCurl(kTaker, 0);
        EXPECT_EQ(mtBall->curveSide, 0);
        lo = std::min(lo, int(mtBall->curveCounter));
        hi = std::max(hi, int(mtBall->curveCounter));
    }
    t().motion = motion;
    EXPECT_EQ(lo, 160 - 47);
    EXPECT_EQ(hi, 160);
}

}  // namespace
