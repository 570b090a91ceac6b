// The matchday's other results: which competitions show them, the fixture
// count, the score and state of a fixture by period, the ticker's line and
// how it runs (standing centred when short, faster or back when held).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/team.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "matchui/result/roundticker.h"
#include "modes/competition/competition.h"
#include "runtime/memory.h"
#include "runtime/task.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/font.h"
#include "ui/menufileid.h"
#include "ui/textpack.h"
#include "uigen.h"
#include "ui/padev.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

constexpr const char* kWinner = "\x11" "c86131380";
constexpr const char* kPlain = "\x11" "c00000080";

class RoundTickerTest : public ::testing::Test {
protected:
    RoundFixtureBlock fixtures{};
    PackBytes texts;  // the always-loaded texts: the middle labels
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        dbTeamTableInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        texts = uiTextPack(1, 0);
        ASSERT_TRUE(sprResPackRegister(mnLangFileId(1), texts.data(), uint32_t(texts.size()), memGetCurrentHeap()));
        std::memset(&fixtures, 0xff, sizeof fixtures);
        std::memset(fixtures.state, 0, sizeof fixtures.state);
        cmpInterimSetRoundFixtures(&fixtures);
        mtGameModeWord = 4;
        cmpInterimSetCompType(11);
        mtPeriod = 1;
        mtMatchSetup.night = 0;
    }
    void TearDown() override {
        sprResPackReset();
        cmpInterimSetRoundFixtures(nullptr);
        cmpInterimSetCompType(0);
        c9Reset();
    }
    void fixture(int i, uint16_t home, uint16_t away, uint8_t a0, uint8_t a1, uint8_t b0 = 255, uint8_t b1 = 255,
                 uint8_t state = 0) {
        fixtures.teams[i][0] = home;
        fixtures.teams[i][1] = away;
        fixtures.scoreA[i][0] = a0;
        fixtures.scoreA[i][1] = a1;
        fixtures.scoreB[i][0] = b0;
        fixtures.scoreB[i][1] = b1;
        fixtures.state[i] = state;
    }
    static std::string line(int i) {
        char s[256];
        hudRoundFixtureText(i, s, int(sizeof s));
        return s;
    }
    static std::string name(uint16_t team) { return dbGetTeamName(team, 0, 0); }
};

}  // namespace

// Game modes 1, 4 and 14 with a round-based competition type, and only when
// the player has a team of his own in it.
TEST_F(RoundTickerTest, OnlyRoundCompetitionsWithThePlayersTeamShowTheRound) {
    fixture(0, 3, 4, 1, 0);
    struct Case { uint32_t mode; int type; int active; };
    const Case kCases[] = {
        {4, 11, 1}, {14, 32, 1}, {4, 12, 0}, {0, 11, 0},
        {1, 11, 0},  // game mode 1 has no team record for type 11
        {4, 0, 0},   // online the type is 0
        {7, 13, 0}, {14, 28, 1},
    };
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        cmpInterimSetCompType(c.type);
        EXPECT_EQ(hudRoundActive(), c.active) << "mode " << c.mode << " type " << c.type;
        EXPECT_EQ(hudRoundFixtureCount(), c.active) << "an inactive round has no fixtures";
    }
}

// Empty fixtures do not count; five or more make the page scroll.
TEST_F(RoundTickerTest, FixturesCountedWithoutTheEmptyOnes) {
    EXPECT_EQ(hudRoundFixtureCount(), 0);
    for (int i : {0, 2, 5, 8}) fixture(i, uint16_t(10 + i), uint16_t(20 + i), 0, 0);
    EXPECT_EQ(hudRoundFixtureCount(), 4);
    EXPECT_EQ(hudRoundManyFixtures(), 0);
    fixture(7, 1, 2, 0, 0);
    EXPECT_EQ(hudRoundFixtureCount(), 5);
    EXPECT_EQ(hudRoundManyFixtures(), 1);
}

// The first half shows the first pair; later periods add the second; a
// pair without a home score adds nothing; the shoot-out shows 0 - 0.
TEST_F(RoundTickerTest, TheScoreOfAFixtureByPeriod) {
    fixture(0, 3, 4, 1, 2, 2, 0);
    fixture(1, 3, 4, 255, 7, 1, 1);
    struct Case { int period, fixture, home, away; };
    const Case kCases[] = {
        {0, 0, 1, 2}, {1, 0, 3, 2}, {2, 0, 3, 2}, {3, 0, 3, 2}, {4, 0, 0, 0},
        {0, 1, 0, 0}, {1, 1, 1, 1}, {-1, 0, 0, 0}, {1, 9, 0, 0},
    };
    for (const Case& c : kCases) {
        const RoundScore s = hudRoundFixtureScore(c.period, c.fixture);
        EXPECT_EQ(s.home, c.home) << "period " << c.period << " fixture " << c.fixture;
        EXPECT_EQ(s.away, c.away) << "period " << c.period << " fixture " << c.fixture;
    }
}

TEST_F(RoundTickerTest, TheStateOfAFixture) {
    struct Case { uint8_t period, byte6, state; int shownPeriod, notPlayed; };
    const Case kCases[] = {
        {1, 0, 1, 1, 1}, {1, 0, 0, 1, 0}, {2, 0, 2, 2, 0},
        {1, 1, 1, 1, 0}, {1, 1, 0, 3, 0}, {0, 1, 2, 0, 0},
    };
    for (const Case& c : kCases) {
        mtPeriod = c.period;
        mtMatchSetup.night = c.byte6;
        const RoundFixtureState s = hudRoundFixtureState(c.state);
        EXPECT_EQ(s.period, c.shownPeriod) << int(c.period) << "/" << int(c.byte6) << "/" << int(c.state);
        EXPECT_EQ(s.notPlayed, c.notPlayed) << int(c.period) << "/" << int(c.byte6) << "/" << int(c.state);
    }
}

// A fixture's line: the winner's part coloured once a period is under way,
// the middle plain; a fixture still to come names its teams only.
TEST_F(RoundTickerTest, TheTickerLineOfAFixture) {
    fixture(0, 3, 4, 2, 0);
    fixture(1, 5, 6, 0, 1);
    fixture(2, 7, 8, 1, 1);
    fixture(3, 9, 10, 0, 0, 255, 255, 1);
    const std::string a = name(3), b = name(4);
    EXPECT_EQ(line(0), std::string(kWinner) + a + " 2 " + kPlain + " - " + kPlain + "0 " + b + " ");
    EXPECT_EQ(line(1), std::string(kPlain) + name(5) + " 0 " + kPlain + " - " + kWinner + "1 " + name(6) + " ");
    EXPECT_EQ(line(2), std::string(kPlain) + name(7) + " 1 " + kPlain + " - " + kPlain + "1 " + name(8) + " ");
    EXPECT_EQ(line(3), std::string(kPlain) + name(9) + kPlain + " (Not Played) " + kPlain + name(10));
    mtPeriod = 0;
    EXPECT_EQ(line(0), std::string(kPlain) + a + " 2 " + kPlain + " 1st " + kPlain + "0 " + b + " ")
        << "in the first half nobody is coloured";
    mtPeriod = 4;
    EXPECT_EQ(line(0), std::string(kPlain) + a + " 0 " + kPlain + " - " + kPlain + "0 " + b + " ")
        << "in a shoot-out the ticker shows 0 - 0";
    char small[8];
    EXPECT_EQ(hudRoundFixtureText(0, small, int(sizeof small)), 7) << "cut to the buffer";
    EXPECT_EQ(hudRoundFixtureText(5, small, int(sizeof small)), 0) << "an empty fixture";
    EXPECT_STREQ(small, "");
    EXPECT_EQ(hudRoundFixtureText(9, small, int(sizeof small)), 0) << "no such fixture";
}

// A short line stands centred and holding does nothing; a long one runs
// left at 2 a frame, 6 held left, back at 2 held right, and wraps.
TEST_F(RoundTickerTest, TheTickerRunsOnlyWhenLongerThanTheScreen) {
    for (PadControlRecord& r : PadControlRecords) r.padSlot = 255, r.team = 255;
    PadControlRecords[0].padSlot = 3;  // the keys are the pads' that hold a side
    PadControlRecords[0].team = 0;
    fixture(0, 3, 4, 1, 0);
    const float rect[4] = {0, 400, 512, 20};
    RoundTicker t{};
    hudRoundTickerBuild(&t, rect);
    ASSERT_EQ(t.count, 1);
    ASSERT_GT(t.items[0].width, 0);
    EXPECT_EQ(t.total, t.items[0].width + 40);
    const float centred = (512.0f - float(t.total)) / 2.0f;
    EXPECT_FLOAT_EQ(t.position, centred);
    t.leftBoost = HUD_TICKER_BOOST;
    hudRoundTickerScroll(&t);
    EXPECT_FLOAT_EQ(t.position, centred) << "a short line does not move";
    hudRoundTickerFree(&t);

    for (int i = 0; i < 9; i++) fixture(i, uint16_t(64 + i), uint16_t(100 + i), 3, 2, 1, 1);
    hudRoundTickerBuild(&t, rect);
    ASSERT_EQ(t.count, 9);
    ASSERT_GT(t.total, 512);
    uint32_t x = 0;
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(t.items[i].x, x) << i;
        x += t.items[i].width + 40;
    }
    const float start = t.position;
    struct Step { int held; float moved; };
    const Step kSteps[] = {{0, -2.0f}, {PADEV_LEFT, -6.0f}, {PADEV_RIGHT, 2.0f}, {0, -2.0f}};
    float expected = start;
    for (const Step& s : kSteps) {
        if (s.held) {
            mnPadEvSend(0, s.held, PADEV_HOLD);  // a pad that holds no side
            mnPadEvSend(3, s.held, PADEV_HOLD);
        }
        hudRoundTickerScroll(&t);
        expected += s.moved;
        if (expected > 0) expected -= float(t.total);
        EXPECT_FLOAT_EQ(t.position, expected) << "held " << s.held;
        EXPECT_FLOAT_EQ(t.leftBoost + t.rightBoost, 0.0f) << "a boost lasts one frame";
    }
    // The ticker's own task runs it every frame.
    taskRunUpdateList();  // the task's start
    const float before = t.position;
    for (int f = 0; f < 3; f++) taskRunUpdateList();
    EXPECT_FLOAT_EQ(t.position, before - 6.0f) << "three frames of the task";
    // Run long enough to wrap: the position stays within one line's length.
    for (int f = 0; f < 2000; f++) {
        hudRoundTickerScroll(&t);
        ASSERT_LE(t.position, 0.0f);
        ASSERT_GE(t.position, -float(t.total));
        for (int i = 0; i < t.count; i++) {
            const float ix = t.items[i].label->rect[0];
            EXPECT_EQ(sprWidgetIsVisible(t.items[i].label), ix + t.items[i].width > 0 && ix < 512) << f;
        }
    }
    hudRoundTickerFree(&t);
    EXPECT_EQ(t.task, nullptr);
    for (int32_t h : t.handles) EXPECT_EQ(h, 0);
}

TEST_F(RoundTickerTest, NoFixturesBuildNoTicker) {
    const float rect[4] = {0, 400, 512, 20};
    RoundTicker t{};
    hudRoundTickerBuild(&t, rect);
    EXPECT_EQ(t.widgets.root, nullptr);
    EXPECT_EQ(t.task, nullptr);
    EXPECT_EQ(t.count, 0);
    hudRoundTickerFree(&t);
}

// The matchday page's rows: the n-th fixture of the list with the empty ones
// skipped, its middle label by state and period, the winner once a period
// past the first is under way.
TEST_F(RoundTickerTest, ThePagesRowOfEachFixture) {
    fixture(1, 3, 4, 2, 1);
    fixture(4, 5, 6, 0, 0, 255, 255, 1);  // not played yet
    fixture(6, 7, 8, 0, 1, 0, 1);
    struct Case {
        uint8_t period;
        int n, found, home, notPlayed, winner, homeGoals, awayGoals;
        TextId middle;
    };
    const Case kCases[] = {
        {1, 0, 1, 3, 0, 0, 2, 1, 0x6c001d}, {1, 1, 1, 5, 1, -1, 0, 0, 0xa0030},
        {1, 2, 1, 7, 0, 1, 0, 2, 0x6c001d}, {0, 0, 1, 3, 0, -1, 2, 1, 0xa0012},
        {0, 2, 1, 7, 0, -1, 0, 1, 0xa0012}, {1, 3, 0, 0, 0, -1, 0, 0, 0},
        {1, -1, 0, 0, 0, -1, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        mtPeriod = c.period;
        RoundRow r;
        EXPECT_EQ(hudRoundRowMake(c.n, &r), c.found) << "row " << c.n << " period " << int(c.period);
        EXPECT_EQ(r.home, c.home) << "row " << c.n;
        EXPECT_EQ(r.notPlayed, c.notPlayed) << "row " << c.n;
        EXPECT_EQ(r.winner, c.winner) << "row " << c.n << " period " << int(c.period);
        EXPECT_EQ(r.score.home, c.homeGoals) << "row " << c.n;
        EXPECT_EQ(r.score.away, c.awayGoals) << "row " << c.n;
        EXPECT_EQ(r.middle, c.middle) << "row " << c.n;
    }
    EXPECT_EQ(hudRoundRowMake(0, nullptr), 0);
    mtGameModeWord = 0;  // no round: no rows
    RoundRow r;
    EXPECT_EQ(hudRoundRowMake(0, &r), 0);
}
