// The computer manager's tactical mode by score, time left and style.
#include <gtest/gtest.h>

#include <cstring>

#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/manager/tactmode.h"

namespace {

// The team records and the match clock are globals that outlive a test, so score and minute are
// zeroed on both sides of each one. The cup settings are reset in SetUp alone, which also clears a
// two-leg tie left by an earlier test.
struct TacticalMode : ::testing::Test {
    void SetUp() override {
        mtCfgReset();
        mtCfgSetSide0Top2(0);
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        setMatchMinute(0);
    }
    void TearDown() override {
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        setMatchMinute(0);
    }
};

TEST_F(TacticalMode, ModeByScoreTimeAndStyle) {
    // Time left is counted to minute 90: minute 59 leaves 31 and gives a draw mode 0, minute 60
    // leaves 30 and gives mode 1, so the boundary itself belongs to the pressing side.
    struct Case {
        int own, opp, minute, attack, defence;
        int mode;
        const char* what;
    } cases[] = {
        {0, 0, 59, 2, 2, 0, "a draw with 31 minutes left"},
        {0, 0, 60, 2, 2, 1, "a draw with 30 left"},
        {0, 0, 75, 2, 2, 1, "a draw with 15 left"},
        {0, 0, 76, 2, 2, 1, "under 15 without tie flags"},
        {1, 0, 81, 2, 3, 4, "leading by one, 9 left, defence 3"},
        {1, 0, 81, 2, 2, 2, "the same with defence 2"},
        {1, 0, 70, 2, 2, 0, "leading by one, 20 left"},
        {1, 0, 70, 3, 2, 1, "an attacking side keeps pressing"},
        {1, 0, 70, 2, 4, 2, "defence 4 protects the lead early"},
        {1, 0, 85, 2, 4, 4, "and shuts up shop late"},
        {0, 4, 10, 1, 3, 2, "four down, low attack, high defence"},
        {0, 4, 40, 2, 3, 3, "four down otherwise: shape change with under 60 left"},
        {0, 4, 20, 2, 3, 1, "four down with 70 left"},
        {0, 1, 50, 2, 2, 0, "one down, 40 left"},
        {0, 1, 60, 2, 2, 1, "one down, 30 left"},
        {0, 1, 75, 1, 2, 1, "one down late, low attack"},
        {0, 1, 75, 2, 2, 1, "one down late in a plain match: no shape change"},
        {0, 2, 60, 2, 2, 1, "two down"},
        {3, 0, 80, 2, 2, 0, "three up"},
        {5, 0, 80, 4, 2, 1, "five up, attack 4"},
        {5, 0, 80, 3, 2, 0, "five up, attack 3"},
    };
    for (const Case& c : cases) {
        // The mode is asked for side 1, so its own goals go into record 1 and the opponent's into
        // record 0.
        recGetTeamRecord(1)->goals = uint8_t(c.own);
        recGetTeamRecord(0)->goals = uint8_t(c.opp);
        setMatchMinute(c.minute);
        // Only bytes 0 and 1 vary by case; the rest stay at 2 so that no other style byte can sway
        // the mode.
        uint8_t style[16];
        std::memset(style, 2, sizeof style);
        style[0] = uint8_t(c.attack);
        style[1] = uint8_t(c.defence);
        EXPECT_EQ(tmCpuChooseMode(1, style), c.mode) << c.what;
    }
}

TEST_F(TacticalMode, GoalsNeededUnderTieRules) {
    recGetTeamRecord(0)->goals = 1;
    recGetTeamRecord(1)->goals = 1;
    EXPECT_EQ(tmCpuGoalsNeeded(nullptr, 0), 1) << "level: one more";
    // Second leg: side 1 carried 2 goals from the first leg.
    mtCfgInitTwoLeg(1, 1, 2, 0, 0);
    // Side 0 has 1 goal against 1 + 2 carried, so it needs 3 - 1 + 1 = 3 to lead; side 1 gets 1 -
    // 3 + 1 = -1, being already more than one ahead.
    EXPECT_EQ(tmCpuGoalsNeeded(nullptr, 0), 3);
    EXPECT_EQ(tmCpuGoalsNeeded(nullptr, 1), -1);
    // Without the first leg played the carried goals do not count.
    mtCfgInitTwoLeg(1, 0, 2, 0, 0);
    EXPECT_EQ(tmCpuGoalsNeeded(nullptr, 0), 1);
}

}  // namespace
