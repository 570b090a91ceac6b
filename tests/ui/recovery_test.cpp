// Stamina won back at the break: the worked figure, the cap, no recovery
// after extra time or for a full stamina below 100; the competition
// counter's default by game mode; the video-rate switch's display code.
#include "ui/recovery.h"

#include <gtest/gtest.h>

#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

// Checks the stamina arithmetic twice: by calling mtRecoveryGain with plain numbers, then by
// running mtIntervalRecovery over side 0's squad records and reading back what it wrote. mtPeriod
// picks the base K: 19 at period 0, 15 at 1, and no recovery at 2. The calls share globals, so a
// record has to be filled in before the interval call that is to act on it.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtTeamBlockReset();
        mtPeriod = 0;
        mtMatchLength = 3;
        BallHolder = 0;
    }
    // Side 0's line-up slot q: full, current, ability word bits 7-13, condition.
    static SquadParamRecord* player(int q, uint32_t full, uint32_t current, uint32_t ability, uint8_t condition) {
        // q goes through the roster table, so it is a line-up position, not a squad index. The
        // ability is shifted in unmasked and must stay within 0 to 127: 64 becomes 8192, but 128
        // would spill into bit 14.
        SquadParamRecord* r = mtSquadRecord(0, mtTeamBlock[0].roster[q]);
        r->maxStamina = full;
        r->stamina = current;
        r->ability[1] = (r->ability[1] & ~(127u << 7)) | ability << 7;
        mtAbsenceOf(r)->sqCurlClass = condition;
        r->staminaScale = 0;
        return r;
    }
};

TEST_F(Recovery, TheWorkedFigureAndTheGainTable) {
    // The figures fit u * (K + half * f / 100): 100 * (19 + 75 * 12 / 100) = 2800, and with K 15,
    // 100 * 24 = 2400.
    EXPECT_EQ(mtRecoveryGain(10000, 5000, 64, 2, 19), 2800) << "u 100, percent 50, half 75, f 12";
    EXPECT_EQ(mtRecoveryGain(10000, 10000, 0, 5, 19), 1900) << "19 % of full stamina";
    EXPECT_EQ(mtRecoveryGain(10000, 5000, 64, 2, 15), 2400) << "after the second half";
    EXPECT_EQ(mtRecoveryGain(99, 50, 64, 2, 19), 0) << "full stamina below 100: no recovery";
    EXPECT_EQ(mtRecoveryGain(0, 0, 0, 0, 19), 0);
    SquadParamRecord* r = player(3, 10000, 5000, 64, 2);
    SquadParamRecord* bench = player(11, 10000, 5000, 64, 2);  // roster slot 11: off the pitch
    mtIntervalRecovery();
    EXPECT_EQ(r->stamina, 7800u);
    EXPECT_EQ(bench->stamina, 5000u) << "only the eleven on the pitch recover";
    EXPECT_EQ(r->staminaScale, 3000u) << "the time word: match length x 1000";
    EXPECT_EQ(BallHolder, 11) << "the ball-person byte first";
}

TEST_F(Recovery, TheCapHoldsAndExtraTimeHasNoRecovery) {
    // Already full, so any gain at all would carry it past 10000.
    SquadParamRecord* atCap = player(1, 10000, 10000, 64, 2);
    SquadParamRecord* low = player(2, 90, 40, 64, 2);
    mtIntervalRecovery();
    EXPECT_EQ(atCap->stamina, 10000u) << "at most the full stamina";
    EXPECT_EQ(atCap->staminaScale, 3000u) << "the time word is still set";
    EXPECT_EQ(low->stamina, 40u) << "no recovery below 100";
    SquadParamRecord* second = player(5, 10000, 5000, 64, 2);
    mtPeriod = 1;
    mtIntervalRecovery();
    EXPECT_EQ(second->stamina, 7400u) << "after the second half K is 15";
    // Filled in after the earlier calls, so stamina 5000 and time word 0 are fresh and a write at
    // period 2 would show.
    SquadParamRecord* r = player(4, 10000, 5000, 64, 2);
    mtPeriod = 2;
    BallHolder = 0;
    mtIntervalRecovery();
    EXPECT_EQ(r->stamina, 5000u);
    EXPECT_EQ(r->staminaScale, 0u);
    EXPECT_EQ(BallHolder, 11) << "only the ball-person byte changes";
}

TEST(ModeDefaults, CounterByGameModeAndTheDisplayCode) {
    struct Case {
        uint32_t mode;
        uint8_t want;
    } const kCases[] = {{0, 0}, {1, 2}, {2, 2}, {5, 0}, {7, 0}, {8, 0}, {14, 2}};
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        EXPECT_EQ(cmpDefaultCounter(), c.want) << "mode " << c.mode;
    }
    mtGameModeWord = 0;
    // The current scan mode is handed back unchanged, so only the first argument differs between
    // the two halves.
    sysSetVideoMode(1, sysGetScanMode());
    mnVideoRateHook();
    EXPECT_EQ(mnVideoDisplayCode, 12u);
    sysSetVideoMode(0, sysGetScanMode());
    mnVideoRateHook();
    EXPECT_EQ(mnVideoDisplayCode, 11u);
}

}  // namespace
