// The statistics pages: the scorers' lines, the events' period headings while
// scrolling, the page cycle skipping pages with nothing to show, and the
// frame run over the generated result layout by pad presses: the team values
// and the events read from the summary, next and back.
#include "matchui/result/statpages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/team.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/menupages.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/result/resultview.h"
#include "matchui/result/roundticker.h"
#include "matchui/result/shotmap.h"
#include "matchui/result/stats.h"
#include "modes/competition/competition.h"
#include "runtime/memory.h"
#include "support/emblematlas.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/emblem.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/texttex.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "ui/widget.h"
#include "uigen.h"

namespace {

// Writes one scorer entry and leaves its minutes alone. The index i is where the entry is stored,
// while order goes into the table that decides the listing. The count is raised to i + 1 and never
// lowered, so entries may be written in any sequence, but a skipped index still counts as an
// entry.
void scorer(int side, int i, int order, int slot, int goals) {
    hudSummary.scorerOrder[side][i] = uint8_t(order);
    hudSummary.scorerSlot[side][i] = uint8_t(slot);
    hudSummary.scorerGoals[side][i] = uint8_t(goals);
    hudSummary.scorerCount[side] = uint8_t(std::max<int>(hudSummary.scorerCount[side], i + 1));
}

TEST(StatPageLines, AScorerTakesALineOfTwoMinutesThenLinesOfFour) {
    // This test has no fixture to clear the global summary, so it starts by doing that itself.
    hudSummary = ResultSummary{};
    scorer(0, 0, 1, 4, 7);  // stored first, listed second
    scorer(0, 1, 0, 9, 2);
    scorer(0, 2, 2, 5, 3);
    uint8_t lines[53][2];
    const int n = hudScorerLines(0, lines, 53);
    // Each pair is a stored entry and the index of the first goal on that line. Entry 1 has two
    // goals and needs one line. Entry 0 has seven: goals 0 and 1, then 2 to 5, then 6. Entry 2 has
    // three: 0 and 1, then 2. That makes six lines.
    const std::vector<std::pair<int, int>> want = {{1, 0}, {0, 0}, {0, 2}, {0, 6}, {2, 0}, {2, 2}};
    ASSERT_EQ(n, int(want.size()));
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(lines[i][0], want[size_t(i)].first) << i;
        EXPECT_EQ(lines[i][1], want[size_t(i)].second) << i;
    }
    EXPECT_EQ(hudScorerLines(1, lines, 53), 0);
    scorer(1, 0, 0, 8, 3);
    // Three goals make two lines, the first with two minutes and the second with one.
    EXPECT_EQ(hudScorerLines(1, lines, 53), 2) << "side 1's own scorers";
    // Side 0 still needs six lines, but the room argument stops the list at two. A side number
    // other than 0 or 1 gives no lines.
    EXPECT_EQ(hudScorerLines(0, lines, 2), 2) << "never past the room given";
    EXPECT_EQ(hudScorerLines(2, lines, 53), 0);
}

// A period's heading stands on the row of its first event, counted from the top of the view. A
// period that began above the view puts its heading on row 0 while its events still fill that row.
// With periods starting at 0 and 4 and the view at 2, row 0 has heading 0 and row 2 has heading 1;
// with the view at 5, only heading 1 remains, on row 0.
TEST(StatPageHeadings, HeadingsFollowTheListAndNeverShowTwice) {
    // Marks a period without events. It is larger than any list position used here, so such a
    // period never matches a row.
    const int32_t none = 0x7fff;
    struct Case {
        int32_t periodFirst[4];
        int first, count;
        std::vector<int> want;  // ten rows
    };
    const std::vector<Case> cases = {
        {{0, 4, none, none}, 0, 12, {0, -1, -1, -1, 1, -1, -1, -1, -1, -1}},
        {{0, 4, none, none}, 2, 12, {0, -1, 1, -1, -1, -1, -1, -1, -1, -1}},
        {{0, 4, none, none}, 5, 12, {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{0, 3, 6, 8}, 0, 9, {0, -1, -1, 1, -1, -1, 2, -1, 3, -1}},  // rows past the count have none
        {{none, 2, none, none}, 0, 5, {-1, -1, 1, -1, -1, -1, -1, -1, -1, -1}},
        {{none, none, none, none}, 0, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (size_t c = 0; c < cases.size(); c++) {
        int8_t out[HUD_PAGE_ROWS];
        hudEventHeadings(cases[c].periodFirst, cases[c].first, cases[c].count, out);
        // The want lists hold ten entries each, so this indexing relies on HUD_PAGE_ROWS being no
        // more than ten.
        for (int k = 0; k < HUD_PAGE_ROWS; k++) EXPECT_EQ(out[k], cases[c].want[size_t(k)]) << "case " << c << " row " << k;
    }
}

// Runs the real pages over the generated layout. Tests fill the global summary and squad records,
// let hudStatPagesStep or hudStatPageOpen build a page, send keys through press and read the texts
// back. hudStatPageWork is null whenever no page is open, so tests assert it before reading. What
// a test leaves in the summary, game mode or period is overwritten by the next SetUp.
class StatPagesRun : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        mnArrowReset();
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, HUD_RESULT_LAYOUT}));
        packs.clear();
        // All packs are built before the first one is registered, because registration takes
        // pointers to their bytes and adding to the vector afterwards could move its elements.
        // Keeping them in a member makes the bytes outlast SetUp.
        for (int row : {1, 11}) packs.push_back(uiTextPack(row, 0));
        // Index 0 belongs to row 1 and index 1 to row 11, so this choice of file id has to be
        // changed together with the row list above.
        for (size_t i = 0; i < packs.size(); i++)
            ASSERT_TRUE(sprResPackRegister(mnLangFileId(i ? 11 : 1), packs[i].data(), uint32_t(packs[i].size()),
                                           memGetCurrentHeap()));
        mpMenuPagesReset();
        mnPageReset();
        hudResultReset();
        hudStatPagesReset();
        hudStatsRelease();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        // Mode 0 and period 1 are the starting point for every test here: no card tally on the
        // bookings page, and six possession segments. Tests that need something else set it
        // themselves.
        mtGameModeWord = 0;
        mtPeriod = 1;
        hudSummary = ResultSummary{};
        // Taken last, after the resets, so that TearDown compares against the layouts that exist
        // before any page has opened.
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        // The pages and the result view go first, then the layouts are counted, and the packs are
        // unregistered while the bytes they point to are still held by the fixture.
        hudStatPagesReset();
        mpResultFree();
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "the pages let their layouts go";
        sprResPackReset();
    }
    // Sending an event and running the update list once delivers it, so a test sees the effect
    // right after the call. Turning the page needs one thing more: the key closes the old page,
    // and the next hudStatPagesStep opens the new one.
    static void press(int button, int kind) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    // Needs an open page. An item without a layout part reads as an empty string, while a part
    // that was blanked reads as a single space; the tests rely on that difference when they expect
    // " ".
    static std::string text(int part) {
        const MatchMenuItem& item = hudStatPageWork->items[part];
        const char* s = item.part ? sprTextGetString(sprLayoutPartText(item.part)) : nullptr;
        return s ? s : "";
    }
    static std::string at(int row, int column) { return text(hudPagePart(row, column)); }
    // The title belongs to the result view and not to the page, so this can be read with no page
    // open.
    static std::string sideText() {
        const MatchMenuItem& item = hudResultView.sideLabel;
        const char* s = item.part ? sprTextGetString(sprLayoutPartText(item.part)) : nullptr;
        return s ? s : "";
    }
    std::vector<PackBytes> packs;
    int layoutsBefore = 0;
};

TEST_F(StatPagesRun, TheCycleSkipsPagesWithNothingToShow) {
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) mtSquadRecord(side, mtTeamBlock[side].roster[pos])->usable = 1;
    // Returns 0 while the pages are running and 1 once they have been left.
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPages.current, HUD_PAGE_TEAM);
    // No goals, bookings, shots or substitutions: 0, 1 and 4 take turns.
    const int forward[] = {HUD_PAGE_EVENTS, HUD_PAGE_POSSESSION, HUD_PAGE_TEAM, HUD_PAGE_EVENTS};
    // Key 8 goes forward and key 7 back. Each turn takes two moves, the press that closes and the
    // step that opens, and the fourth turn shows the cycle wrapping from the team page to the
    // events again.
    for (int want : forward) {
        press(8, PADEV_REPEAT);
        EXPECT_EQ(hudStatPageWork, nullptr) << "the page closes first";
        ASSERT_EQ(hudStatPagesStep(), 0);
        EXPECT_EQ(hudStatPages.current, want);
    }
    // The first step back goes from events to team values, the second wraps round the front of the
    // cycle and passes the pages at the end that have nothing to show.
    press(7, PADEV_REPEAT);
    ASSERT_EQ(hudStatPagesStep(), 0);
    EXPECT_EQ(hudStatPages.current, HUD_PAGE_TEAM);
    press(7, PADEV_REPEAT);
    ASSERT_EQ(hudStatPagesStep(), 0);
    EXPECT_EQ(hudStatPages.current, HUD_PAGE_POSSESSION) << "back over the unavailable 5 and 6";
    // With a scorer and a booking their pages join the cycle.
    hudSummary.scorerCount[1] = 1;
    hudSummary.scorerGoals[1][0] = 1;
    hudSummary.bookingCount[0] = 1;
    for (int p : {0, 1}) mtTeamBlock[p].roster[0] = 0;
    // Roster position 0 of both sides now points to slot 0, so the records are marked usable again
    // to include the newly named one.
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) mtSquadRecord(side, mtTeamBlock[side].roster[pos])->usable = 1;
    // hudStatPageNext only answers which page would follow; it neither opens it nor moves current.
    // That is why current is set by hand before each question.
    hudStatPages.current = HUD_PAGE_EVENTS;
    EXPECT_EQ(hudStatPageNext(1), HUD_PAGE_SCORERS);
    hudStatPages.current = HUD_PAGE_SCORERS;
    EXPECT_EQ(hudStatPageNext(1), HUD_PAGE_BOOKINGS);
    hudStatPages.current = HUD_PAGE_TEAM;
    EXPECT_EQ(hudStatPageNext(-1), HUD_PAGE_POSSESSION);
    // A substitution of side 1 offers its page, last before the turn.
    EXPECT_EQ(hudSubsPageAvailable(), 0);
    // Availability follows the built statistics: the substitution is written to the team block
    // first, then hudStatsBuild runs, and then the page is offered. The current page is still the
    // team values, so one step back lands on the last page of the cycle.
    mtSubsDone[1] = 1;
    mtTeamBlock[1].subs[0].in = 12, mtTeamBlock[1].subs[0].out = 4;
    ASSERT_EQ(hudStatsBuild(), 0);
    EXPECT_EQ(hudSubsPageAvailable(), 1);
    EXPECT_EQ(hudStatPageNext(-1), HUD_PAGE_SUBS);
    hudStatsRelease();
}

TEST_F(StatPagesRun, TeamValuesAndEventsAreReadFromTheSummaryAndBackLeaves) {
    hudSummary.shots[0] = 7;
    hudSummary.shots[1] = 3;
    hudSummary.value13[0] = 2;  // the yellow cards' row comes before the red ones
    hudSummary.value12[1] = 1;
    // One number serves both columns: the left shows 58 and the right 100 - 58 = 42.
    hudSummary.possession = 58;
    hudSummary.eventCount = 12;
    // An event is a minute, a kind and a player byte whose top bit is the side: 4 is slot 4 of
    // side 0, and 128 + 3 is slot 3 of side 1. Events 0 to 4 get minutes 10 to 14 and the rest 55
    // and up, so the second half starts at list position 5.
    for (int i = 0; i < 12; i++) {
        hudSummary.events[i][0] = uint8_t(i < 5 ? 10 + i : 50 + i);
        hudSummary.events[i][1] = 41;  // a foul
        hudSummary.events[i][2] = uint8_t(i % 2 ? 128 + 3 : 4);
    }
    // The top bit of the minute marks stoppage time. 90 | 128 is stored as 218 and shown as 90'+.
    hudSummary.events[11][0] = 90 | 128;  // stoppage time of the second half
    hudSummary.events[11][1] = 33;        // a goal
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(sideText(), "Team Statistics");
    EXPECT_EQ(at(0, HUD_COL_LEFT), "7");
    EXPECT_EQ(at(0, HUD_COL_RIGHT), "3");
    EXPECT_EQ(at(0, HUD_COL_MIDDLE), "Shots");
    EXPECT_EQ(at(7, HUD_COL_MIDDLE), "Yellow Cards");
    EXPECT_EQ(at(7, HUD_COL_LEFT), "2");
    EXPECT_EQ(at(8, HUD_COL_RIGHT), "1");
    EXPECT_EQ(at(9, HUD_COL_LEFT), "58");
    EXPECT_EQ(at(9, HUD_COL_RIGHT), "42");
    EXPECT_EQ(text(HUD_PART_BACK), "Back");

    // One turn forward from the team values, which is where the first step opened the pages.
    press(8, PADEV_REPEAT);
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_EQ(hudStatPages.current, HUD_PAGE_EVENTS);
    EXPECT_EQ(sideText(), "Match Events");
    EXPECT_EQ(at(0, HUD_COL_MINUTE), "10'");
    EXPECT_EQ(at(0, HUD_COL_MIDDLE), "Foul");
    EXPECT_EQ(at(0, HUD_COL_HEADING), "1st");
    EXPECT_EQ(at(5, HUD_COL_HEADING), "2nd");
    EXPECT_EQ(at(5, HUD_COL_MINUTE), "55'");
    // Down twice: the stoppage-time goal comes into view on the last row.
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PADEV_DOWN, PADEV_REPEAT);
    // With the view starting at event 2, row 9 holds event 11, the goal, and row 3 holds event 5,
    // the first of the second half. Row 0 keeps the first half's heading although that half began
    // above the view.
    EXPECT_EQ(hudStatPageWork->first, 2);
    EXPECT_EQ(at(9, HUD_COL_MINUTE), "90'+");
    EXPECT_EQ(at(9, HUD_COL_MIDDLE), "Goal");
    EXPECT_EQ(at(0, HUD_COL_HEADING), "1st");
    EXPECT_EQ(at(3, HUD_COL_HEADING), "2nd");
    press(PADEV_DOWN, PADEV_REPEAT);
    // Twelve events less ten rows leave 2 as the furthest start, so the third press changes
    // nothing.
    EXPECT_EQ(hudStatPageWork->first, 2) << "ten rows of twelve: two rows down at most";
    press(PADEV_UP, PADEV_REPEAT);
    EXPECT_EQ(hudStatPageWork->first, 1);

    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudStatPageWork, nullptr);
    // Cancel closes the page at once, but the caller learns of it from the next step's 1. The
    // later press of key 8 checks that no handler stayed behind to reopen a page.
    EXPECT_EQ(hudStatPagesStep(), 1) << "back to the post-match menu";
    EXPECT_EQ(hudStatPages.active, 0);
    press(8, PADEV_REPEAT);
    EXPECT_EQ(hudStatPageWork, nullptr) << "the frame's keys went with it";
}

// Checks when the events page makes a scroll bar and what its thumb and position say. Ten rows are
// in view, so ten events need no bar and twelve do.
TEST_F(StatPagesRun, ALongerListHasABarThatShowsTheShareInViewAndFollowsTheScroll) {
    struct Case {
        int events;
        bool bar;
    };
    // The same fixture runs all four lists in turn, so each round also proves that the page before
    // it cleaned up.
    for (const Case c : {Case{12, true}, Case{10, false}, Case{0, false}, Case{40, true}}) {
        SCOPED_TRACE(testing::Message() << c.events << " events");
        hudSummary.eventCount = uint8_t(c.events);
        for (int i = 0; i < c.events; i++) {
            hudSummary.events[i][0] = uint8_t(1 + i);
            hudSummary.events[i][1] = 41;
            hudSummary.events[i][2] = 4;
        }
        hudStatPageOpen(HUD_PAGE_EVENTS);
        ASSERT_NE(hudStatPageWork, nullptr);
        Widget2D* bar = hudStatPageWork->bar;
        ASSERT_EQ(bar != nullptr, c.bar);
        if (bar) {
            EXPECT_EQ(bar->orientation, WIDGET_BAR_VERTICAL);
            const float h = bar->rect[3];
            EXPECT_GT(h, 9 * 8.0f) << "the bar runs down the ten rows";
            const float share = 10.0f / float(c.events);
            // The thumb takes the visible share of the bar less 8: 10 / 40 gives a quarter of it,
            // 10 / 12 five sixths. It is never shorter than 8.
            EXPECT_NEAR(bar->parts[1].height, std::max(8.0f, (h - 8) * share), 0.01f);
            EXPECT_FLOAT_EQ(bar->fraction, 0.0f);
            press(PADEV_DOWN, PADEV_REPEAT);
            // The position is the first visible event over the furthest possible start. One press
            // gives 1 / 2 with twelve events and 1 / 30 with forty.
            EXPECT_FLOAT_EQ(bar->fraction, 1.0f / float(c.events - 10));
            // More presses than there are places left to scroll, so this also checks that the
            // position stops at 1.
            for (int k = 0; k < c.events; k++) press(PADEV_DOWN, PADEV_REPEAT);
            EXPECT_FLOAT_EQ(bar->fraction, 1.0f) << "at the end of the list";
        }
        hudStatPageClose();
        // The bar is the page's widget here, and the count drops to 0 only if closing the page
        // destroys it as well.
        EXPECT_EQ(sprWidgetLiveCount(), 0) << "the bar goes with its page";
    }
}

// No name pictures have been built in this test, so the page writes the name as text in front of
// the minutes.
TEST_F(StatPagesRun, ScorersWithTheirMinutesOverTwoLines) {
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) mtSquadRecord(side, mtTeamBlock[side].roster[pos])->usable = 1;
    std::snprintf(mtSquadRecord(0, 4)->name, 44, "%s", "Ferro");
    scorer(0, 0, 0, 4, 3);
    hudSummary.scorerMinutes[0][0][0] = 12;
    // 45 | 128 is 173 and reads back as 45'+. The first line has room for two minutes, which is
    // why the third goal starts a line of its own without the name.
    hudSummary.scorerMinutes[0][0][1] = 45 | 128;
    hudSummary.scorerMinutes[0][0][2] = 77;
    hudStatPageOpen(HUD_PAGE_SCORERS);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(sideText(), "Goal Scorers");
    EXPECT_EQ(at(0, HUD_COL_LEFT), "Ferro 12' 45'+");
    EXPECT_EQ(at(1, HUD_COL_LEFT), "77'");
    // Rows past a side's lines are blanked to a space and do not keep what was there before.
    EXPECT_EQ(at(2, HUD_COL_LEFT), " ");
    EXPECT_EQ(at(0, HUD_COL_RIGHT), " ");
    hudStatPageClose();
}

// The bookings' card tally: the stored count, one more when the match booked
// the player once with kind 38 or 39 (twice: the stored count alone); only
// outside game mode 0.
TEST_F(StatPagesRun, BookingsCarryTheirCardTallyOutsideTheSingleMatch) {
    std::snprintf(mtSquadRecord(0, 4)->name, 44, "%s", "Ferro");
    std::snprintf(mtSquadRecord(0, 7)->name, 44, "%s", "Banu");
    std::snprintf(mtSquadRecord(0, 9)->name, 44, "%s", "Sole");
    mtSquadRecord(0, 4)->yellowCards = 2;
    mtSquadRecord(0, 7)->yellowCards = 1;
    mtSquadRecord(0, 9)->yellowCards = 0;
    ResultSummary& s = hudSummary;
    // Each row is minute, kind and slot. Slot 4 has one counting card, slot 7 has two and slot 9
    // has one of a kind that does not count, which covers the three outcomes of the tally.
    const uint8_t bookings[][3] = {{10, 38, 4}, {20, 38, 7}, {30, 39, 7}, {40, 37, 9}};
    s.bookingCount[0] = 4;
    for (int i = 0; i < 4; i++)
        for (int b = 0; b < 3; b++) s.bookings[0][i][b] = bookings[i][b];
    // The tally is one entry per booked player, so four bookings make three entries. The third
    // booking adds to slot 7's entry and does not open a new one.
    BookingTally t{};
    hudBookingTallyMake(0, &t);
    ASSERT_EQ(t.count, 3) << "three players, in the order of their first booking";
    EXPECT_EQ(t.slot[0], 4);
    EXPECT_EQ(t.slot[1], 7);
    EXPECT_EQ(t.slot[2], 9);
    EXPECT_EQ(t.cards[0], 1);
    EXPECT_EQ(t.cards[1], 2) << "kinds 38 and 39 both count";
    EXPECT_EQ(t.cards[2], 0) << "kind 37 does not";

    mtGameModeWord = 1;
    struct Case {
        int booking, shown;
    };
    // Booking 0: slot 4 has 2 stored and one card today, so 3. Bookings 1 and 2 are both slot 7,
    // with two cards today, so the stored 1 stands alone. Booking 3 has nothing stored and nothing
    // counted, so 0. Positions 4 and -1 are outside the list and give -1, which means that no
    // tally is shown.
    const Case cases[] = {{0, 3}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(hudBookingTallyShown(&t, 0, c.booking), c.shown) << c.booking;
    hudStatPageOpen(HUD_PAGE_BOOKINGS);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->tally[0].count, 3);
    EXPECT_NE(at(0, HUD_COL_LEFT).find("Ferro"), std::string::npos);
    // The tally ends the line as two spaces and the number, so the last three characters are
    // compared and the rest of the line is left open. The page has one row per booking, which puts
    // the third booking on row 2.
    EXPECT_EQ(at(0, HUD_COL_LEFT).substr(at(0, HUD_COL_LEFT).size() - 3), "  3") << at(0, HUD_COL_LEFT);
    EXPECT_EQ(at(2, HUD_COL_LEFT).substr(at(2, HUD_COL_LEFT).size() - 3), "  1") << at(2, HUD_COL_LEFT);
    EXPECT_EQ(at(3, HUD_COL_LEFT).substr(at(3, HUD_COL_LEFT).size() - 3), "  0") << "a count of 0 is shown too";
    hudStatPageClose();

    mtGameModeWord = 0;
    // The same tally and booking gave 3 a moment ago; the game mode alone turns the answer into
    // -1.
    EXPECT_EQ(hudBookingTallyShown(&t, 0, 0), -1) << "the single match shows no tally";
    hudStatPageOpen(HUD_PAGE_BOOKINGS);
    ASSERT_NE(hudStatPageWork, nullptr);
    const std::string plain = at(0, HUD_COL_LEFT);
    EXPECT_NE(plain.substr(plain.size() - 3), "  3") << plain;
    hudStatPageClose();

    // More players than the page keeps: the first 23 tallied, no more written.
    s.bookingCount[1] = 25;
    // Slots 0 to 24 are all different, so 25 entries would be needed. As slot and position are
    // equal, the last entry kept names its own index.
    for (int i = 0; i < 25; i++) {
        s.bookings[1][i][1] = 38;
        s.bookings[1][i][2] = uint8_t(i);
    }
    // The tally is reused from side 0, so this also shows that making it starts the count afresh.
    hudBookingTallyMake(1, &t);
    EXPECT_EQ(t.count, HUD_BOOKED_PLAYERS);
    EXPECT_EQ(t.slot[HUD_BOOKED_PLAYERS - 1], HUD_BOOKED_PLAYERS - 1);
}

// The matchday's other results: opened by the start request, five fixtures
// in view, scrolled a fixture at a time with a bar while more wait; without
// a matchday the pages start on the team values.
TEST_F(StatPagesRun, TheMatchdayPageListsFiveFixturesAtATime) {
    // The emblem pictures have to be stored before the emblem code is initialised, and the team
    // table is needed for the names that the rows show.
    ASSERT_TRUE(fixture::storeEmblemAtlases());
    sprEmblemInit();
    dbTeamTableInit();
    RoundFixtureBlock fixtures{};
    // All bytes 0xff make every team number 65535, which marks a fixture as absent. The states are
    // then cleared, and the loop fills the seven fixtures that are to be found.
    std::memset(&fixtures, 0xff, sizeof fixtures);
    std::memset(fixtures.state, 0, sizeof fixtures.state);
    // Fixture i pairs teams 2i + 1 and 2i + 2 and ends i to 1. Fixture 0 is therefore an away win,
    // 1 a draw and 2 a home win, which gives the colour checks both outcomes.
    for (int i = 0; i < 7; i++) {
        fixtures.teams[i][0] = uint16_t(2 * i + 1);
        fixtures.teams[i][1] = uint16_t(2 * i + 2);
        fixtures.scoreA[i][0] = uint8_t(i);
        fixtures.scoreA[i][1] = 1;
    }
    // The block is used where it stands and not copied: later in this test its teams are changed
    // without another call, and the page follows. It has to stay alive until the pointer is taken
    // back.
    cmpInterimSetRoundFixtures(&fixtures);
    cmpInterimSetCompType(11);
    mtGameModeWord = 4;
    ASSERT_EQ(hudRoundFixtureCount(), 7);
    // The expected home name comes from the database, so the test does not depend on what the
    // teams are called.
    auto home = [](int i) { return std::string(dbGetTeamName(uint16_t(2 * i + 1), 1, 0)); };

    // The request is read by the next step, which opens the matchday page in place of the team
    // values and clears the request.
    hudStatPagesStartRequest = HUD_STAT_START_ROUND;
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->page, HUD_PAGE_ROUND);
    EXPECT_EQ(hudStatPagesStartRequest, 0) << "the request is taken";
    EXPECT_EQ(sideText(), "Other Results");
    EXPECT_EQ(at(0, HUD_COL_LEFT), home(0) + " 0");
    // Colour 20 goes to the winner and 21 to the loser. In row 0 the home side lost 0 to 1, so the
    // left name has 21.
    EXPECT_EQ(hudStatPageWork->items[hudPagePart(0, HUD_COL_LEFT)].colour, 21) << "0 - 1: the away side won";
    EXPECT_EQ(hudStatPageWork->items[hudPagePart(0, HUD_COL_RIGHT)].colour, 20);
    EXPECT_EQ(hudStatPageWork->items[hudPagePart(2, HUD_COL_LEFT)].colour, 20) << "2 - 1 at home";
    EXPECT_EQ(at(1, HUD_COL_MIDDLE), "-");
    EXPECT_EQ(at(4, HUD_COL_LEFT), home(4) + " 4");
    EXPECT_EQ(at(5, HUD_COL_LEFT), " ") << "five rows in view";
    ASSERT_NE(hudStatPageWork->bar, nullptr) << "seven fixtures scroll";
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PADEV_DOWN, PADEV_REPEAT);
    // Seven fixtures less five rows leave 2 as the last start, so the third press has no effect.
    EXPECT_EQ(hudStatPageWork->first, 2) << "never past the last five";
    EXPECT_EQ(at(0, HUD_COL_LEFT), home(2) + " 2");
    EXPECT_EQ(at(4, HUD_COL_LEFT), home(6) + " 6");
    // Each row's two emblems: the home side's before its name, the away
    // side's after it, following the fixtures in view.
    for (int k = 0; k < HUD_ROUND_PAGE_ROWS; k++)
        for (int side = 0; side < 2; side++) {
            const Sprite2D* e = hudStatPageWork->roundEmblem[k][side];
            ASSERT_NE(e, nullptr) << k << " " << side;
            // Row k shows fixture k + 2 because the view is scrolled by two. Row 0 thus has teams
            // 5 and 6, and side picks the second of the pair.
            const uint16_t team = uint16_t(2 * (k + 2) + 1 + side);
            // A number of 0 means that the list has no picture for the team, so it is ruled out
            // before the texture is looked up.
            const uint32_t number = sprEmblemListGetTeamTexNumber(hudStatPageWork->roundEmblems, team, 0, nullptr);
            ASSERT_NE(number, 0u) << "team " << team << " is in the page's list";
            EXPECT_EQ(e->texture, sprTexFind(number)) << k << " " << side;
            EXPECT_EQ(e->visible, 1) << k << " " << side;
            float r[4];
            const MatchMenuItem& name = hudStatPageWork->items[hudPagePart(k, side ? HUD_COL_RIGHT : HUD_COL_LEFT)];
            ASSERT_NE(sprLayoutGetTextPartRect(name.part->owner, name.part->id, r), nullptr);
            // A sprite's corners are relative to its position, so the left edge is the sum of the
            // two. The away emblem starts 4 after the name part ends, and the home emblem ends 4
            // before its part begins.
            const float x = e->position.x + e->corners[0].x;
            if (side) EXPECT_FLOAT_EQ(x, r[0] + r[2] + 4) << k;
            else EXPECT_FLOAT_EQ(x, r[0] - 4 - HUD_PAGE_EMBLEM) << k;
        }
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudStatPagesStep(), 1) << "back to the menu";

    // Four fixtures fit: no bar, no scrolling.
    for (int i = 4; i < 7; i++) fixtures.teams[i][0] = 65535;
    // Fixtures 4 to 6 have just lost their home team in the block already handed over. That is
    // enough to end the list at four, which fits the five rows.
    hudStatPagesStartRequest = HUD_STAT_START_ROUND;
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->bar, nullptr);
    // The row still has its emblem sprites; they are hidden and not missing, so code that walks
    // all five rows can rely on the pointers.
    EXPECT_EQ(hudStatPageWork->roundEmblem[4][0]->visible, 0) << "a row without a fixture shows no emblems";
    EXPECT_EQ(hudStatPageWork->roundEmblem[4][1]->visible, 0);
    press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(hudStatPageWork->first, 0);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudStatPagesStep(), 1);

    // Takes the pointer back before the local block goes out of scope, and at the same time sets
    // up the case of a request without a matchday.
    cmpInterimSetRoundFixtures(nullptr);
    hudStatPagesStartRequest = HUD_STAT_START_ROUND;
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->page, HUD_PAGE_TEAM) << "no matchday: the team values";
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudStatPagesStep(), 1);
    cmpInterimSetCompType(0);
    mtGameModeWord = 0;
}

// The side panel's steps: hidden at -1; the title at every other step, step
// 3 shown as 0; the left/right arrows only at the steps whose pages turn.
TEST_F(StatPagesRun, TheSidePanelShowsItsTitleAndArrowsByStep) {
    struct Case {
        int step;
        bool shown, arrows;
        int layoutStep;
    };
    // The last number is the step the layout itself should be at: 3 and 5 both fall back to 0,
    // though only 5 has arrows. For -1 it is a filler, since a hidden panel's layout step is not
    // compared.
    static constexpr Case kCases[] = {{0, true, true, 0}, {1, true, true, 1}, {2, true, false, 2},
                                      {3, true, false, 0}, {5, true, true, 0}, {-1, false, false, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.step);
        // The panel is set through its steps one after another without closing it, so each case
        // also checks the change from the one before, including arrows that have to go away at
        // step 2 and come back at step 5.
        hudResultSidePanelSet(c.step, 0xa0097);
        ASSERT_NE(hudResultView.side.objectCount, 0);
        Layout2D* panel = mnPageLayout(&hudResultView.side, 0);
        EXPECT_EQ(sprLayoutIsVisible(panel), c.shown ? 1 : 0);
        EXPECT_EQ(hudResultView.sideStep, c.step);
        if (c.shown) {
            EXPECT_EQ(sprLayoutGetStep(panel), c.layoutStep);
            EXPECT_EQ(sideText(), "Team Statistics");
        }
        EXPECT_EQ(hudResultView.sideArrows != nullptr, c.arrows);
    }
    // Shown again, the pair is made anew at the anchor, on the top layer.
    hudResultSidePanelSet(1, 0);
    // The case before this one hid the panel and dropped the arrows, so a pair found here was
    // created by this call. Text id 0 clears the title.
    ASSERT_NE(hudResultView.sideArrows, nullptr);
    EXPECT_EQ(sideText(), " ") << "no text: the panel is blank";
    float r[4];
    // The arrows are placed from the rectangle of a layout part, so moving that part in the layout
    // moves them too.
    ASSERT_TRUE(sprLayoutGetPartRect(mnPageLayout(&hudResultView.side, 0), HUD_SIDE_ARROW_PART, r));
    EXPECT_EQ(hudResultView.sideArrows->x, r[0]);
    EXPECT_EQ(hudResultView.sideArrows->y, r[1]);
    EXPECT_EQ(hudResultView.sideArrows->w, r[2]);
    EXPECT_EQ(hudResultView.sideArrows->kind, uint32_t(HUD_SIDE_ARROW_KIND));

    // The pages: their title with arrows where left and right turn them,
    // and the panel gone with the page.
    hudResultSidePanelSet(-1, 0);
    // The panel was hidden just before, so the title and arrows seen now come from opening the
    // page.
    ASSERT_EQ(hudStatPagesStep(), 0);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(sideText(), "Team Statistics");
    EXPECT_EQ(text(HUD_PART_TITLE), " ") << "the title once, on the panel";
    EXPECT_EQ(hudResultView.sideStep, 0);
    EXPECT_NE(hudResultView.sideArrows, nullptr);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    // Cancel hides the panel during the key press itself; no further hudStatPagesStep is needed.
    EXPECT_EQ(hudResultView.sideStep, -1);
    EXPECT_EQ(hudResultView.sideArrows, nullptr);
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&hudResultView.side, 0)), 0);
}

// Each side's substitutions: minute, the player going off with his shirt
// number, then the one coming on with his; seven at most.
TEST_F(StatPagesRun, SubstitutionsShowWhoWentOffAndCameOnWithTheirNumbers) {
    std::snprintf(mtSquadRecord(1, 4)->name, 44, "%s", "Lind");
    std::snprintf(mtSquadRecord(1, 12)->name, 44, "%s", "Okoro");
    // The stored value counts from zero and the shirt shows one more: 6 appears as 7 and 13 as 14.
    mtSquadRecord(1, 4)->rosterSlotByte = 6;
    mtSquadRecord(1, 12)->rosterSlotByte = 13;
    mtSubsDone[1] = 1;
    // Both values are player slots, in being the one who comes on and out the one who leaves.
    // Together with the count of substitutions done they are what hudStatsBuild reads below, so
    // they come first.
    mtTeamBlock[1].subs[0].in = 12, mtTeamBlock[1].subs[0].out = 4;
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_EQ(hudStatSubCount(1), 1);
    hudStatPageOpen(HUD_PAGE_SUBS);
    ASSERT_NE(hudStatPageWork, nullptr);
    // The records hold no minute for him (byte 255): the display's last, 120'+.
    ASSERT_EQ(hudStatSubMinute(1, 0), 255);
    // The line runs in the order minute, player off, player on, with no name pictures built in
    // this test.
    EXPECT_EQ(at(0, HUD_COL_RIGHT), "120'+ Lind 7 / Okoro 14");
    EXPECT_EQ(at(1, HUD_COL_RIGHT), " ");
    EXPECT_EQ(at(0, HUD_COL_LEFT), " ") << "side 0 made none";
    // Each side's emblem just before its team's name, hidden while the side
    // has no emblem picture (none in this test).
    const StatPageWork& w = *hudStatPageWork;
    ASSERT_NE(w.emblems, nullptr);
    for (int side = 0; side < 2; side++) {
        ASSERT_NE(w.emblem[side], nullptr) << side;
        const MatchMenuItem& name = w.items[HUD_PART_NAME + side];
        float r[4];
        ASSERT_TRUE(sprLayoutGetTextPartRect(name.part->owner, name.part->id, r));
        // The emblem's right edge is 4 before the name, its left edge the emblem's size further
        // out, and it is centred on the name's height. The sprite exists and is placed even though
        // it is hidden.
        EXPECT_FLOAT_EQ(w.emblem[side]->corners[0].x, r[0] - 4 - HUD_PAGE_EMBLEM) << side;
        EXPECT_FLOAT_EQ(w.emblem[side]->corners[3].x, r[0] - 4) << side;
        EXPECT_FLOAT_EQ(w.emblem[side]->corners[0].y, r[1] + (r[3] - HUD_PAGE_EMBLEM) / 2) << side;
        EXPECT_EQ(w.emblem[side]->visible, 0) << side;
    }
    hudStatPageClose();
    EXPECT_EQ(w.emblems, nullptr) << "the emblems went with the page";

    // Long names keep the row on one line, drawn smaller; a short one keeps its size.
    auto rowText = [](int row, int side) {
        return sprLayoutPartText(hudStatPageWork->items[hudPagePart(row, side ? HUD_COL_RIGHT : HUD_COL_LEFT)].part);
    };
    hudStatPageOpen(HUD_PAGE_SUBS);
    ASSERT_NE(hudStatPageWork, nullptr);
    Text2D* shortLine = rowText(0, 1);
    // Scale and height are copied out before the page closes, because the text object belongs to
    // the page's layout and goes with it.
    const float shortScale = shortLine->scale[1];
    const float oneLine = sprTextGetHeight(shortLine);
    hudStatPageClose();
    // Both names fit the 44 bytes with their terminator, so the whole of each reaches the line and
    // makes it too wide at full size.
    std::snprintf(mtSquadRecord(1, 4)->name, 44, "%s", "Bartholomew Lindqvist-Oyelaran");
    std::snprintf(mtSquadRecord(1, 12)->name, 44, "%s", "Maximiliano Okoro-Vandenberghe");
    hudStatPageOpen(HUD_PAGE_SUBS);
    ASSERT_NE(hudStatPageWork, nullptr);
    Text2D* longLine = rowText(0, 1);
    EXPECT_EQ(at(0, HUD_COL_RIGHT), "120'+ Bartholomew Lindqvist-Oyelaran 7 / Maximiliano Okoro-Vandenberghe 14");
    EXPECT_LT(longLine->scale[1], shortScale) << "drawn smaller";
    // A wrapped line would be taller than a single one. The one per cent leaves room for rounding
    // and no more.
    EXPECT_LE(sprTextGetHeight(longLine), oneLine * 1.01f) << "on one line";
    hudStatPageClose();
    hudStatPageOpen(HUD_PAGE_TEAM);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->emblems, nullptr) << "only the substitutions page shows them";
    hudStatPageClose();
    hudStatsRelease();
}

// Segments are fifteen minutes long. Period 0 has three, period 1 six, period 2 seven and period 3
// eight; any later period is treated like period 1 and a negative one like period 0.
TEST(StatPagePossession, TheSegmentsPlayedByThePeriod) {
    struct Case {
        int period, segments;
    };
    for (const Case c : {Case{0, 3}, Case{1, 6}, Case{2, 7}, Case{3, 8}, Case{4, 6}, Case{9, 6}, Case{-1, 3}})
        EXPECT_EQ(hudPossessionSegments(c.period), c.segments) << "period " << c.period;
}

// Cells are sorted from the largest value down, and the sorted position times four, divided by the
// number of non-zero cells, is the run. Level is 4 less the run. With eight cells, position 2 is
// run 1 and level 3, and position 7 is run 3 and level 1. Zero cells stay at level 0 and do not
// count. A single cell is position 0 and so level 4.
TEST(StatPagePossession, PresenceLevelsRankTheNonZeroCellsInFourRuns) {
    struct Case {
        std::vector<std::pair<int, int>> cells;  // {cell, value}
        std::vector<std::pair<int, int>> levels;  // {cell, level}
    };
    const std::vector<Case> cases = {
        {{}, {{0, 0}, {47, 0}}},
        {{{47, 3}}, {{47, 4}, {46, 0}}},
        // Eight values 8..1: two to a level from 4 down.
        {{{0, 8}, {1, 7}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}},
         {{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 1}, {7, 1}, {8, 0}}},
        // A tie takes the level of the first of its equals.
        {{{10, 5}, {11, 5}, {12, 5}, {13, 1}}, {{10, 4}, {11, 4}, {12, 4}, {13, 1}}},
    };
    for (size_t k = 0; k < cases.size(); k++) {
        int values[48] = {};
        for (const auto& [c, v] : cases[k].cells) values[c] = v;
        uint8_t levels[48];
        // 9 is outside the levels 0 to 4, so a cell that the ranking leaves unwritten fails the
        // last check of the case.
        std::fill(levels, levels + 48, uint8_t(9));
        hudAreaMapRank(values, levels);
        for (const auto& [c, l] : cases[k].levels) EXPECT_EQ(levels[c], l) << "case " << k << " cell " << c;
        for (int c = 0; c < 48; c++) EXPECT_LE(levels[c], 4) << "case " << k << " cell " << c;
    }
}

TEST_F(StatPagesRun, PossessionShowsOneSegmentWithItsZoneBarsAndBallPresence) {
    mtPeriod = 0;  // half time: three segments
    // Written as segment by side for reading, each pair adding up to 100, and turned round by the
    // loop because the summary is indexed by side first.
    const int segment[3][2] = {{60, 40}, {45, 55}, {30, 70}};
    for (int n = 0; n < 3; n++)
        for (int side = 0; side < 2; side++) hudSummary.possessionSegment[side][n] = uint8_t(segment[n][side]);
    // Side 0's shares for segment 0 are 10, 25, 40, 55, 70 and 85. Side 1's are left at zero in
    // the summary, since the page works them out as 100 less side 0's.
    for (int z = 0; z < 6; z++) hudSummary.possessionZone[0][0][z] = uint8_t(10 + 15 * z);
    hudSummary.possessionZone[0][2][3] = 100;
    // The summary goes by segment, lane and zone, while the page's cell sprites go by zone * 8 +
    // lane. This entry is therefore cell 2 * 8 + 5 = 21.
    hudSummary.ballPresence[0][5][2] = 9;  // zone 2, lane 5: the only ball seen there
    hudSummary.ballPresence[1][0][0] = 4;
    hudSummary.ballPresence[1][1][0] = 2;
    hudSummary.possession = 52;
    hudStatPageOpen(HUD_PAGE_POSSESSION);
    ASSERT_NE(hudStatPageWork, nullptr);
    StatPageWork& w = *hudStatPageWork;
    EXPECT_EQ(w.segments, 3);
    EXPECT_EQ(at(0, HUD_COL_MIDDLE), "0' - 15'");
    // On this page the heading and minute columns of row 0 hold the marks for an earlier and a
    // later segment, blank when there is none.
    EXPECT_EQ(at(0, HUD_COL_HEADING), " ") << "no segment before the first";
    EXPECT_EQ(at(0, HUD_COL_MINUTE), ">");
    EXPECT_EQ(at(0, HUD_COL_LEFT), "60%");
    EXPECT_EQ(at(0, HUD_COL_RIGHT), "40%");
    // Row 9 is the whole match and does not change with the segment shown.
    EXPECT_EQ(at(9, HUD_COL_LEFT), "52%");
    EXPECT_EQ(at(9, HUD_COL_RIGHT), "48%");
    // Each zone: side 0's share and bar from the left, side 1's the rest.
    for (int z = 0; z < 6; z++) {
        SCOPED_TRACE(testing::Message() << "zone " << z);
        const int v = 10 + 15 * z;
        EXPECT_EQ(at(1 + z, HUD_COL_LEFT), std::to_string(v) + "%");
        EXPECT_EQ(at(1 + z, HUD_COL_RIGHT), std::to_string(100 - v) + "%");
        Sprite2D* a = w.zoneBars[0][z];
        Sprite2D* b = w.zoneBars[1][z];
        ASSERT_TRUE(a && b);
        // The row is 120 wide and split by the share: zone 3 has 55, so side 0's bar is 66 wide
        // and side 1's 54.
        const float wa = a->corners[1].x - a->corners[0].x, wb = b->corners[1].x - b->corners[0].x;
        EXPECT_NEAR(wa, 120.0f * float(v) / 100.0f, 0.01f);
        EXPECT_NEAR(wa + wb, 120.0f, 0.01f) << "the two bars fill the row";
        float pa[4], pb[4];
        sprGetPosition(a, pa);
        sprGetPosition(b, pb);
        EXPECT_NEAR(pb[0], pa[0] + wa, 0.01f) << "side 1's bar starts where side 0's ends";
        // Corners 0 and 3 carry different colours, so each bar is shaded from one end to the
        // other.
        EXPECT_EQ(a->colours[0][0], 0x78);
        EXPECT_EQ(a->colours[3][0], 0x46);
        EXPECT_EQ(b->colours[0][0], 0xb4);
        EXPECT_EQ(b->colours[3][1], 0x14);
        float row[4], heading[4];
        const MatchMenuItem& middle = w.items[hudPagePart(1 + z, HUD_COL_MIDDLE)];
        const MatchMenuItem& grid = w.items[hudPagePart(1 + z, HUD_COL_HEADING)];
        ASSERT_TRUE(sprLayoutGetTextPartRect(middle.part->owner, middle.part->id, row));
        ASSERT_TRUE(sprLayoutGetTextPartRect(grid.part->owner, grid.part->id, heading));
        EXPECT_NEAR(pa[0] + a->corners[0].x, row[0], 0.01f) << "side 0's bar from the row's left edge";
        // The bar leaves 4 free above and below, which is why its height is the part's less 8.
        EXPECT_NEAR(pa[1] + a->corners[0].y, row[1] + 4.0f, 0.01f);
        EXPECT_NEAR(a->corners[2].y - a->corners[0].y, row[3] - 8.0f, 0.01f);
        // The first, one middle and the last lane are enough to fix the spacing: each lane is an
        // eighth of the heading part's width.
        for (int lane : {0, 3, 7}) {
            Sprite2D* c = w.cells[z * 8 + lane];
            float pc[4];
            sprGetPosition(c, pc);
            EXPECT_NEAR(pc[0] + c->corners[0].x, heading[0] + heading[2] / 8 * float(lane), 0.01f) << "lane " << lane;
            EXPECT_NEAR(pc[1] + c->corners[0].y, heading[1] + 1.0f, 0.01f) << "lane " << lane;
        }
        // Zone 0 has no bar above it to measure from.
        if (z > 0) {
            float above[4];
            sprGetPosition(w.zoneBars[0][z - 1], above);
            EXPECT_NEAR(pa[1] - above[1], 22.0f, 0.01f) << "a row pitch down";
        }
    }
    // The presence level shows in the cell's alpha: level 4 is 0xc0, level 2 is 0x60 and level 0
    // is fully transparent, which is 0x30 for each level.
    auto alpha = [&](int zone, int lane) { return int(w.cells[zone * 8 + lane]->colours[0][3]); };
    EXPECT_EQ(alpha(2, 5), 0xc0) << "the one cell with the ball is at the top level";
    EXPECT_EQ(alpha(2, 4), 0x00);
    EXPECT_EQ(alpha(0, 0), 0x00) << "segment 1's presence is not segment 0's";
    EXPECT_EQ(w.cells[2 * 8 + 5]->colours[0][1], 0x78);

    press(PADEV_RIGHT, PADEV_REPEAT);
    EXPECT_EQ(w.segment, 1);
    EXPECT_EQ(at(0, HUD_COL_MIDDLE), "15' - 30'");
    EXPECT_EQ(at(0, HUD_COL_HEADING), "<");
    EXPECT_EQ(at(0, HUD_COL_MINUTE), ">");
    EXPECT_EQ(at(0, HUD_COL_LEFT), "45%");
    // Segment 1 has two cells, 4 in lane 0 and 2 in lane 1. The ranking is done within the
    // segment, so the larger is at the top level although segment 0 had a 9.
    EXPECT_EQ(alpha(0, 0), 0xc0);
    EXPECT_EQ(alpha(0, 1), 0x60) << "the second of two cells: sorted position 1 of 2 is run 2, level 2";
    EXPECT_EQ(alpha(2, 5), 0x00);
    press(PADEV_RIGHT, PADEV_REPEAT);
    EXPECT_EQ(w.segment, 2);
    EXPECT_EQ(at(0, HUD_COL_MINUTE), " ") << "the last segment played";
    // Segment 2 was given 100 for zone 3, which is row 4. It checks the full share, where nothing
    // is left for side 1.
    EXPECT_EQ(at(4, HUD_COL_LEFT), "100%");
    EXPECT_EQ(at(4, HUD_COL_RIGHT), "0%");
    press(PADEV_RIGHT, PADEV_REPEAT);
    // The turning stops at the last segment and does not wrap; the three presses to the left below
    // do the same at segment 0.
    EXPECT_EQ(w.segment, 2) << "after the first period only segments 0 to 2";
    press(PADEV_LEFT, PADEV_REPEAT);
    press(PADEV_LEFT, PADEV_REPEAT);
    press(PADEV_LEFT, PADEV_REPEAT);
    EXPECT_EQ(w.segment, 0);
    EXPECT_EQ(at(0, HUD_COL_LEFT), "60%");
    hudStatPageClose();
    press(PADEV_RIGHT, PADEV_REPEAT);
    EXPECT_EQ(hudStatPageWork, nullptr) << "the keys went with the page";
    hudStatPageOpen(HUD_PAGE_TEAM);
    ASSERT_NE(hudStatPageWork, nullptr);
    // The handler is called directly because the key is not bound on this page. It has to pass the
    // key on and leave the segment alone.
    EXPECT_EQ(hudPossessionPageRight(0, PADEV_RIGHT, PADEV_REPEAT, 0), PADEV_PASS) << "only the possession page turns";
    EXPECT_EQ(hudStatPageWork->segment, 0);
    hudStatPageClose();

    mtPeriod = 1;  // full time: six segments
    hudStatPageOpen(HUD_PAGE_POSSESSION);
    ASSERT_NE(hudStatPageWork, nullptr);
    // Eight presses for five possible moves, so the count of six segments is what stops it.
    for (int k = 0; k < 8; k++) press(PADEV_RIGHT, PADEV_REPEAT);
    EXPECT_EQ(hudStatPageWork->segment, 5);
    EXPECT_EQ(at(0, HUD_COL_MIDDLE), "75' - 90'");
    hudStatPageClose();
}

}  // namespace

// --- the shot map ---

namespace {

// A shot of a side in a segment, with its legs {team, player slot, start,
// first point, second point}; the shot's shooter is its own leg 0's player.
struct LegSpec {
    uint8_t team, slot;
    // The start of the leg, then its first and second point, each as a distance along the pitch
    // and one across it.
    float sx, sz, x1, z1, x2, z2;
};
// Appends a shot and returns its index in the log, which is also what hudShotMapCursorShot
// answers. References are added to the cell in call order, and that is the order along the page's
// row. The second player defaults to 99, which matches none of the slots used, so no leg takes the
// second player's role unless a test asks for it.
int addShot(ShotLog* l, int side, int segment, int slot, bool goal, std::vector<LegSpec> legs = {}, int second = 99) {
    const int n = l->total++;
    ShotRecord& r = l->records[n];
    r = ShotRecord{};
    r.minute = uint8_t(segment * 15 + 3);
    r.side = uint8_t(side);
    r.slot = uint8_t(slot);
    r.byte2 = goal;
    r.byte3 = uint8_t(second);
    r.word = 18;
    r.legCount = uint8_t(legs.size());
    for (size_t j = 0; j < legs.size(); j++) {
        const LegSpec& g = legs[j];
        r.legs[j] = ShotLeg{g.team, g.slot, 1, 0, g.sx, g.sz, g.x1, g.z1, g.x2, g.z2};
    }
    // Side 0, segment 5 is cell 5, and side 1, segment 0 is cell 8. The record and its reference
    // have to carry the same slot and goal mark.
    const int cell = side * 8 + segment;
    l->refs[cell][l->counts[cell]++] = ShotRef{uint8_t(slot), uint8_t(goal), n};
    return n;
}

}  // namespace

// The role depends on the leg's team first: another team gives OTHER. Within the shooter's side,
// the player named in byte3 is SECOND, the shooter's leg of a goal is GOAL, and what remains is
// OWN. An index at or past legCount, or no shot at all, gives NONE.
TEST(ShotMapRules, LegRolesAndTheLegsAppearingOneByOne) {
    ShotRecord s{};
    s.side = 1;
    s.slot = 9;
    s.byte3 = 7;
    s.legCount = 3;
    s.legs[0] = ShotLeg{1, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    s.legs[1] = ShotLeg{1, 7, 0, 0, 0, 0, 0, 0, 0, 0};
    s.legs[2] = ShotLeg{0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(hudShotMapLegRole(&s, 0), SHOT_ROLE_OWN) << "the shooter's own leg of a miss";
    EXPECT_EQ(hudShotMapLegRole(&s, 1), SHOT_ROLE_SECOND);
    EXPECT_EQ(hudShotMapLegRole(&s, 2), SHOT_ROLE_OTHER);
    EXPECT_EQ(hudShotMapLegRole(&s, 3), SHOT_ROLE_NONE);
    s.byte2 = 1;
    EXPECT_EQ(hudShotMapLegRole(&s, 0), SHOT_ROLE_GOAL);
    // 40 is nobody's slot here, so leg 1 loses its special role while the goal in leg 0 is
    // unaffected.
    s.byte3 = 40;  // no second player
    EXPECT_EQ(hudShotMapLegRole(&s, 1), SHOT_ROLE_OWN) << "another player of the shooter's side";
    EXPECT_EQ(hudShotMapLegRole(nullptr, 0), SHOT_ROLE_NONE);

    // The legs shown are the counter divided by two seconds of frames, modulo one more than the
    // number of legs. At 60 frames a second with three legs, 360 / 120 = 3 shows them all, 480 /
    // 120 = 4 wraps to 0, and 600 gives 1 again.
    struct Case {
        int counter, legs, shown;
    };
    // Every two seconds one more leg, then none and round again.
    for (const Case c : {Case{0, 3, 0}, Case{119, 3, 0}, Case{120, 3, 1}, Case{240, 3, 2}, Case{360, 3, 3},
                         Case{480, 3, 0}, Case{600, 3, 1}, Case{100, 0, 0}, Case{120, 1, 1}, Case{240, 1, 0}})
        EXPECT_EQ(hudShotMapShownLegs(c.counter, c.legs, 60), c.shown) << c.counter << " frames, " << c.legs << " legs";
    // 100 frames are two seconds at this rate, so the timing follows the frame rate and not a
    // fixed count.
    EXPECT_EQ(hudShotMapShownLegs(100, 2, 50), 1) << "at 50 frames a second";
}

TEST_F(StatPagesRun, ShotMapIsOfferedWithAShotAndStartsOnTheFirstShotOfSideZero) {
    MatchFrameRate = 60;
    // Each player's shirt is his slot plus one, which lets the numbers on the page be traced back
    // to slots.
    for (uint32_t side = 0; side < 2; side++)
        for (int slot = 0; slot < 32; slot++) mtSquadRecord(side, uint32_t(slot))->rosterSlotByte = uint8_t(slot);
    ASSERT_EQ(hudStatsBuild(), 0);
    ShotLog* l = hudStatsBuildShots();
    ASSERT_NE(l, nullptr);
    // The log exists but is empty, which is different from having no log at all.
    EXPECT_EQ(hudShotMapPageAvailable(), 0) << "no shot, no page";
    // The three shots get indexes 0, 1 and 2. Side 1's comes first both in the log and in the
    // match, so starting on index 1 shows that the page prefers side 0.
    addShot(l, 1, 0, 4, false);
    addShot(l, 0, 5, 9, true);
    addShot(l, 0, 5, 3, false);
    EXPECT_EQ(hudShotMapPageAvailable(), 1);
    hudStatPageOpen(HUD_PAGE_SHOTS);
    ASSERT_NE(hudShotMapWork, nullptr);
    ASSERT_NE(hudStatPageWork, nullptr) << "the frame sees the page open";
    const ShotMapPageWork& w = *hudShotMapWork;
    EXPECT_EQ(w.segmentCount, 6);
    EXPECT_EQ(w.side, 0) << "side 0 first, though side 1 shot earlier";
    // Four segments are in view. Segment 5 in the last row means that the band starts at 5 - 3 =
    // 2, and column is the row of that band the cursor is on.
    EXPECT_EQ(w.firstSegment, 2) << "segment 5 is the band's last row";
    EXPECT_EQ(w.column, 3);
    auto at = [&](int part) {
        const MatchMenuItem& it = hudShotMapWork->items[part];
        const char* s = it.part ? sprTextGetString(sprLayoutPartText(it.part)) : nullptr;
        return std::string(s ? s : "");
    };
    // The band's rows start at minutes 2 * 15 = 30 to 5 * 15 = 75.
    EXPECT_EQ(at(HUD_SHOTMAP_MINUTES + 0), "30");
    EXPECT_EQ(at(HUD_SHOTMAP_MINUTES + 3), "75");
    // There are six number items per segment row, so row 3 of side 0 begins at item 18. The order
    // is that of the log: slot 9 and then slot 3.
    EXPECT_EQ(at(HUD_SHOTMAP_NUMBERS + 6 * 3 + 0), "10") << "the scorer's shirt, next to the middle";
    EXPECT_EQ(at(HUD_SHOTMAP_NUMBERS + 6 * 3 + 1), "4");
    EXPECT_EQ(at(HUD_SHOTMAP_SHOOTER_NUMBER), "10");
    EXPECT_EQ(hudShotMapCursorShot(), 1);
    EXPECT_EQ(w.legCount, 0) << "a shot without legs: its detail but no lines";

    // Down: no segment below; up three times: the band's first row, then it scrolls.
    EXPECT_EQ(hudShotMapMove(0, 1), 0u);
    // The first argument moves along the row, positive being away from the middle, and the second
    // moves through the segments. The result is 0 when the cursor has nowhere to go.
    EXPECT_NE(hudShotMapMove(0, -1), 0u);
    EXPECT_EQ(w.row, 0) << "segment 4 has no shot of side 0: the row clamps to 0";
    // The cursor can stand on a segment without shots; there is then no shot under it and the
    // answer is -1.
    EXPECT_EQ(hudShotMapCursorShot(), -1);
    hudShotMapMove(0, -1);
    hudShotMapMove(0, -1);
    EXPECT_EQ(w.column, 0);
    // The cursor already stands on the band's first row, so from here the band scrolls from 2 to 1
    // to 0 while column stays 0.
    EXPECT_NE(hudShotMapMove(0, -1), 0u);
    EXPECT_EQ(w.firstSegment, 1);
    hudShotMapMove(0, -1);
    EXPECT_EQ(w.firstSegment, 0);
    EXPECT_EQ(hudShotMapMove(0, -1), 0u) << "segment 0 at the top: nothing";
    // Side 1's first shot is in segment 0; left of it (towards the middle) goes to side 0.
    ASSERT_EQ(w.side, 0);
    EXPECT_NE(hudShotMapMove(-1, 0), 0u) << "row -1 on an unscrolled row changes side";
    EXPECT_EQ(w.side, 1);
    EXPECT_EQ(hudShotMapCursorShot(), 0);
    EXPECT_EQ(hudShotMapMove(1, 0), 0u) << "past the last shot: nothing";
    // From row 0 of an unscrolled row the same move leads back, even though side 0 has no shot in
    // segment 0.
    EXPECT_NE(hudShotMapMove(-1, 0), 0u);
    EXPECT_EQ(w.side, 0);
    hudStatPageClose();
    EXPECT_EQ(hudShotMapWork, nullptr);
    hudStatsRelease();
}

TEST_F(StatPagesRun, ShotMapRowsOfManyShotsScrollAndShowTheirBar) {
    MatchFrameRate = 60;
    ASSERT_EQ(hudStatsBuild(), 0);
    ShotLog* l = hudStatsBuildShots();
    // Eight shots against six places in a row leave two to scroll. They take indexes 0 to 7 of the
    // log.
    for (int i = 0; i < 8; i++) addShot(l, 1, 0, i, false);
    addShot(l, 0, 1, 2, false);
    for (int i = 0; i < 3; i++) addShot(l, 0, 2, i, false);
    for (uint32_t side = 0; side < 2; side++)
        for (int slot = 0; slot < 32; slot++) mtSquadRecord(side, uint32_t(slot))->rosterSlotByte = uint8_t(slot);
    hudStatPageOpen(HUD_PAGE_SHOTS);
    ASSERT_NE(hudShotMapWork, nullptr);
    const ShotMapPageWork& w = *hudShotMapWork;
    ASSERT_EQ(w.side, 0);
    ASSERT_EQ(w.column, 1);
    // Shots before each segment: side 1's eight in segment 0, side 0's one and three in 1 and 2.
    const uint8_t before[2][8] = {{0, 0, 1, 4, 4, 4, 4, 4}, {0, 8, 8, 8, 8, 8, 8, 8}};
    // Each entry is the running total of the side's shots in earlier segments: side 0 has one in
    // segment 1 and three in segment 2, so it goes 0, 0, 1, 4 and stays there.
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 8; k++) EXPECT_EQ(w.before[side][k], before[side][k]) << "side " << side << " segment " << k;
    {
        // Side 0 takes four rows of six number items, so side 1 begins at item 24.
        const MatchMenuItem& first = w.items[HUD_SHOTMAP_NUMBERS + 24];
        const char* n = first.part ? sprTextGetString(sprLayoutPartText(first.part)) : nullptr;
        EXPECT_STREQ(n, "1") << "the player in slot 0 wears 1";
    }
    EXPECT_FALSE(sprWidgetIsVisible(w.sideBars[0])) << "side 0's row of this segment is empty";
    EXPECT_FALSE(sprWidgetIsVisible(w.sideBars[1])) << "a row of six or fewer has no bar";
    EXPECT_NE(hudShotMapMove(0, -1), 0u);
    EXPECT_EQ(w.row, 0);
    // The bars belong to the segment under the cursor, and this one appears when the cursor comes
    // up to segment 0.
    ASSERT_TRUE(sprWidgetIsVisible(w.sideBars[1])) << "side 1 has 8 shots in segment 0";
    hudShotMapMove(-1, 0);  // to side 1
    ASSERT_EQ(w.side, 1);
    // Five moves take the cursor from the first to the sixth and last visible place. After that it
    // stays on row 5 and the row scrolls under it.
    for (int k = 0; k < 5; k++) EXPECT_NE(hudShotMapMove(1, 0), 0u);
    EXPECT_EQ(w.row, 5);
    EXPECT_EQ(w.columns[1][0].firstRow, 0);
    EXPECT_NE(hudShotMapMove(1, 0), 0u) << "row 6: the row scrolls";
    EXPECT_EQ(w.row, 5);
    EXPECT_EQ(w.columns[1][0].firstRow, 1);
    hudShotMapMove(1, 0);
    EXPECT_EQ(w.columns[1][0].firstRow, 2);
    EXPECT_EQ(hudShotMapMove(1, 0), 0u) << "the eighth shot is the last";
    // First visible shot 2 plus row 5 is shot 7, and because these were added first it is also
    // index 7 in the log.
    EXPECT_EQ(hudShotMapCursorShot(), 7);
    // Two of two possible scroll steps are used, so the bar is at its end.
    EXPECT_FLOAT_EQ(w.sideBars[1]->fraction, 1.0f);
    // Back towards the middle: the row scrolls back before the side changes.
    for (int k = 0; k < 5; k++) hudShotMapMove(-1, 0);
    // The cursor first walks back across the visible places with the scroll unchanged at 2, and
    // only then does each further move scroll the row by one.
    EXPECT_EQ(w.row, 0);
    hudShotMapMove(-1, 0);
    EXPECT_EQ(w.columns[1][0].firstRow, 1);
    EXPECT_EQ(w.side, 1);
    // Down to segment 1: the column left behind is drawn from its first shot again.
    hudShotMapMove(0, 1);
    EXPECT_EQ(w.columns[1][0].firstRow, 0);
    EXPECT_EQ(w.row, 0) << "side 1 has no shot in segment 1";
    hudStatPageClose();
    hudStatsRelease();
}

TEST_F(StatPagesRun, ShotMapDrawsTheLegsOnTheHalfPitchAndLetsThemAppear) {
    MatchFrameRate = 60;
    ASSERT_EQ(hudStatsBuild(), 0);
    ShotLog* l = hudStatsBuildShots();
    // A corner from the right (x 13300, z 8600) headed in by slot 9, a team mate's flick between.
    addShot(l, 0, 0, 9, true,
            {{0, 9, 11000, 0, 12000, 100, 13465, 0}, {0, 5, 12500, 4000, 11000, 0, 11000, 0},
             {1, 2, 13300, 8600, 12500, 4000, 12500, 4000}});
    hudStatPageOpen(HUD_PAGE_SHOTS);
    ASSERT_NE(hudShotMapWork, nullptr);
    const ShotMapPageWork& w = *hudShotMapWork;
    // Leg 0 is the latest. Leg 1 is another player of side 0 and, with no second player set,
    // counts as an ordinary own leg; leg 2 belongs to team 1.
    ASSERT_EQ(w.legCount, 3);
    EXPECT_EQ(w.legRole[0], SHOT_ROLE_GOAL);
    EXPECT_EQ(w.legRole[1], SHOT_ROLE_OWN);
    EXPECT_EQ(w.legRole[2], SHOT_ROLE_OTHER);
    EXPECT_EQ(w.cornerStep, -1) << "the corner was the other side's leg; the shooter's side has two";
    auto text = [&](int part) {
        const MatchMenuItem& it = w.items[part];
        const char* s = it.part ? sprTextGetString(sprLayoutPartText(it.part)) : nullptr;
        return std::string(s ? s : "");
    };
    EXPECT_EQ(text(HUD_SHOTMAP_KIND), " ") << "no leg was flagged";
    EXPECT_EQ(text(HUD_SHOTMAP_LEG_KIND), "Cross") << "leg kind 1";
    // The map: the goal line's middle at the top of the diagram, the halfway line's at its foot.
    float goal[2], centre[2];
    // 13465 along the pitch is the goal line and falls on the top edge of the diagram, while 0
    // falls on its foot. The middle across the pitch stays at the same x for both.
    hudShotMapPoint(&w, 13465, 0, goal);
    hudShotMapPoint(&w, 0, 0, centre);
    EXPECT_NEAR(goal[1], w.mapTop, 0.01f);
    EXPECT_FLOAT_EQ(goal[0], centre[0]);
    EXPECT_GT(centre[1], goal[1]);
    float right[2];
    hudShotMapPoint(&w, 0, 8729, right);
    // The touchline, 8729 across, lies half a diagram from the middle, 113 of 226. The two
    // directions have different scales: 13465 units fill the height, but it takes twice 8729 to
    // fill the width.
    EXPECT_NEAR(right[0] - centre[0], (centre[1] - goal[1]) * 0.5f, 0.5f) << "a square diagram of 226 x 226";
    // The legs appear from the earliest.
    auto on = [&](int j) { return w.pieces[j][0]->visible != 0; };
    // A leg's pieces are switched together, so its first piece stands for the whole leg.
    EXPECT_FALSE(on(0) || on(1) || on(2));
    // One leg needs a counter of 120, yet 119 calls are enough, so the counter has already been
    // advanced once by the time the page is open. The two later rounds take the full 120. The
    // earliest leg, stored last, comes first.
    for (int f = 0; f < 119; f++) hudShotMapAnimate();
    EXPECT_TRUE(on(2));
    EXPECT_FALSE(on(1));
    for (int f = 0; f < 120; f++) hudShotMapAnimate();
    EXPECT_TRUE(on(2) && on(1));
    EXPECT_FALSE(on(0));
    for (int f = 0; f < 120; f++) hudShotMapAnimate();
    EXPECT_TRUE(on(0) && on(1) && on(2));
    // The arrowhead joins the leg's first and second point. Leg 0 goes on from 12000, 100 to
    // 13465, 0, whereas leg 1 has the same point twice and no direction to draw.
    EXPECT_TRUE(w.pieces[0][2]->visible) << "the shot's arrowhead";
    EXPECT_FALSE(w.pieces[1][2]->visible) << "a leg that ends where it turned has no head";
    hudStatPageClose();
    hudStatsRelease();
}

TEST_F(StatPagesRun, ShotMapMarksAKickFromTheCorner) {
    ASSERT_EQ(hudStatsBuild(), 0);
    ShotLog* l = hudStatsBuildShots();
    // Both shots are in the same cell, so the cursor can go from one to the other with one move
    // along the row. They differ in how far across the pitch the kick starts.
    addShot(l, 0, 0, 9, false, {{0, 9, 13300, -8600, 12000, -100, 13465, 0}});
    // The flag is set before the page opens, because opening fills in the first shot's detail.
    l->records[0].legs[0].byte3 = 1;  // a leg of the shooter's that was flagged
    addShot(l, 0, 0, 9, false, {{0, 9, 13300, 8000, 12000, -100, 13465, 0}});
    hudStatPageOpen(HUD_PAGE_SHOTS);
    ASSERT_NE(hudShotMapWork, nullptr);
    EXPECT_EQ(hudShotMapWork->cornerStep, 2) << "far end, negative side";
    EXPECT_TRUE(hudShotMapWork->corner->visible);
    {
        const MatchMenuItem& kind = hudShotMapWork->items[HUD_SHOTMAP_KIND];
        EXPECT_STREQ(sprTextGetString(sprLayoutPartText(kind.part)), "Build-up Play");
    }
    hudShotMapMove(1, 0);
    EXPECT_EQ(hudShotMapCursorShot(), 1);
    // 8600 across counted as the corner and 8000 does not. Moving the cursor has to take the mark
    // away again as well as set it.
    EXPECT_EQ(hudShotMapWork->cornerStep, -1) << "8000 across is not yet the corner";
    EXPECT_FALSE(hudShotMapWork->corner->visible);
    hudStatPageClose();
    hudStatsRelease();
}

// The pages' small display routines: the card mark by kind (none for -1 and
// past the three), a team's emblem from an emblem list with its texel size,
// and a player's name picture moved along its row.
TEST_F(StatPagesRun, CardMarksEmblemPicturesAndNamePicturesOfThePages) {
    const char* want[] = {"", "Y", "YR", "R", ""};
    // The list starts with the answer for -1, hence the offset of one.
    for (int kind = -1; kind <= 3; kind++) EXPECT_STREQ(hudCardIconString(kind), want[kind + 1]) << kind;
    EXPECT_STREQ(hudCardIconString(-7), "");
    // The page is opened just to have a real layout part to write the mark into.
    hudStatPageOpen(HUD_PAGE_TEAM);
    ASSERT_NE(hudStatPageWork, nullptr);
    MatchMenuItem* part = &hudStatPageWork->items[hudPagePart(0, HUD_COL_MINUTE)];
    hudCardIconText(part, 2);
    EXPECT_EQ(at(0, HUD_COL_MINUTE), "R");
    hudCardIconText(part, -1);
    // hudCardIconString answers an empty string for -1, but the part is given a space.
    EXPECT_EQ(at(0, HUD_COL_MINUTE), " ") << "no mark leaves the part blank";
    hudStatPageClose();

    ASSERT_TRUE(fixture::storeEmblemAtlases());
    sprEmblemInit();
    dbTeamTableInit();
    SpriteGroup* group = sprGroupCreate();
    Sprite2D* sprite = sprGroupAddSprite(group);
    EmblemList* list = sprEmblemListCreate(4);
    ASSERT_NE(list, nullptr);
    // The third argument picks the size, 1 for the big picture and 0 for the small one. A team
    // that is not in the list makes the call answer 0 and hide the sprite, so a stale picture
    // never stays on screen.
    EXPECT_EQ(hudEmblemSpriteSet(sprite, list, 1, 5), 0) << "not in the list";
    EXPECT_EQ(sprite->visible, 0);
    ASSERT_EQ(sprEmblemListAddTeam(list, EMB_SIZE_BIG, 5), 1);
    SprRect big{};
    const uint32_t number = sprEmblemListGetTeamTexNumber(list, 5, 1, &big);
    ASSERT_NE(number, 0u);
    EXPECT_EQ(hudEmblemSpriteSet(sprite, list, 1, 5), 1);
    EXPECT_EQ(sprite->texture, sprTexFind(number));
    EXPECT_EQ(sprite->visible, 1);
    // The corners are set from the picture's own rectangle, filled in by the lookup above.
    EXPECT_FLOAT_EQ(sprite->corners[3].x - sprite->corners[0].x, big.w) << "sized as the picture";
    // Big and small pictures are separate entries, so having one does not stand in for the other.
    EXPECT_EQ(hudEmblemSpriteSet(sprite, list, 0, 5), 0) << "the small picture was not added";
    EXPECT_EQ(hudEmblemSpriteSet(nullptr, list, 1, 5), 0);
    EXPECT_EQ(hudEmblemSpriteSet(sprite, nullptr, 1, 5), 0);
    sprEmblemListFree(list);

    std::snprintf(mtSquadRecord(1, 6)->name, 44, "%s", "Okonkwo");
    const float at0[4] = {-40, 12, 0, 1};
    sprSetPosition(sprite, at0);
    // The shift is added to the position each time, picture or not: -40 + 25 = -15, and the next
    // call's 10 makes -5. Calling twice for the same row moves the sprite twice.
    EXPECT_EQ(hudNameSpriteShift(sprite, 1, 6, 25), 0.0f) << "no name pictures built yet";
    EXPECT_EQ(sprite->visible, 0);
    EXPECT_FLOAT_EQ(sprite->position.x, -15) << "moved all the same";
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    const float width = hudNameSpriteShift(sprite, 1, 6, 10);
    EXPECT_GT(width, 0);
    // The answer is the picture's width, so a caller can place the next thing after the name; 0
    // means that nothing was drawn.
    EXPECT_EQ(width, float(hudSquadName(1, 6)->width));
    EXPECT_EQ(sprite->texture, sprTexFind(hudSquadName(1, 6)->textureId)) << "side 1's slot 6";
    EXPECT_EQ(sprite->visible, 1);
    EXPECT_FLOAT_EQ(sprite->position.x, -5);
    EXPECT_FLOAT_EQ(sprite->position.y, 12) << "only moved along the row";
    EXPECT_EQ(hudNameSpriteShift(nullptr, 1, 6, 10), 0.0f);
    hudSquadListsDestroy();
    sprGroupDestroy(group);
}

// The events page shows each row's player as his name picture, in black and
// centred on his side's name part, the part itself left blank; scrolling
// moves the pictures with their events, rows past the list show none, and a
// player without a picture keeps his name written out.
TEST_F(StatPagesRun, EventRowsShowTheirPlayersNamePictures) {
    std::snprintf(mtSquadRecord(0, 4)->name, 44, "%s", "Ferro");
    std::snprintf(mtSquadRecord(1, 3)->name, 44, "%s", "Okonkwo Wide");
    // The pictures are made from the names as they stand at this moment, so the names are written
    // first.
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    hudSummary.eventCount = 11;
    for (int i = 0; i < 11; i++) {
        hudSummary.events[i][0] = uint8_t(10 + i);
        hudSummary.events[i][1] = 41;
        // Even events belong to slot 4 of side 0 and odd ones to slot 3 of side 1, so the side of
        // each row changes with every scroll step.
        hudSummary.events[i][2] = uint8_t(i % 2 ? 128 + 3 : 4);
    }
    hudStatPageOpen(HUD_PAGE_EVENTS);
    ASSERT_NE(hudStatPageWork, nullptr);
    // The events page has one player per row and uses the row's first name sprite for either side,
    // so only the part it is centred on depends on the side.
    auto expectPicture = [](int row, int side, int slot) {
        const Sprite2D* s = hudStatPageWork->names[row][0];
        ASSERT_NE(s, nullptr) << row;
        EXPECT_EQ(s->visible, 1) << row;
        EXPECT_EQ(s->texture, sprTexFind(hudSquadName(side, slot)->textureId)) << row;
        // None of the three colour bytes can be negative, so a sum of 0 means that each of them is
        // 0.
        EXPECT_EQ(s->colours[0][0] + s->colours[0][1] + s->colours[0][2], 0) << "black " << row;
        EXPECT_EQ(at(row, side ? HUD_COL_RIGHT : HUD_COL_LEFT), " ") << row;
        float r[4];
        const MatchMenuItem& part = hudStatPageWork->items[hudPagePart(row, side ? HUD_COL_RIGHT : HUD_COL_LEFT)];
        ASSERT_TRUE(sprLayoutGetTextPartRect(part.part->owner, part.part->id, r));
        const float left = s->position.x + s->corners[0].x, right = s->position.x + s->corners[3].x;
        // Equal gaps at both ends mean centred, without having to know the part's width or the
        // picture's.
        EXPECT_NEAR(left - r[0], r[0] + r[2] - right, 0.01f) << "centred on the part " << row;
        const float top = s->position.y + s->corners[0].y, bottom = s->position.y + s->corners[3].y;
        EXPECT_NEAR(top - r[1], r[1] + r[3] - bottom, 0.01f) << "centred on the part's height " << row;
        EXPECT_FLOAT_EQ(right - left, float(hudSquadName(side, slot)->width)) << row;
    };
    expectPicture(0, 0, 4);
    expectPicture(1, 1, 3);
    press(PADEV_DOWN, PADEV_REPEAT);
    ASSERT_EQ(hudStatPageWork->first, 1);
    // Scrolled by one, row 0 shows event 1 of side 1 and row 9 shows event 10 of side 0, the last
    // of eleven.
    expectPicture(0, 1, 3);
    expectPicture(9, 0, 4);
    hudStatPageClose();

    hudSquadListsDestroy();  // no pictures: the names are written out
    // One event leaves row 1 past the end of the list, so the page is checked for both a written
    // name and an empty row.
    hudSummary.eventCount = 1;
    hudStatPageOpen(HUD_PAGE_EVENTS);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->names[0][0]->visible, 0);
    EXPECT_EQ(at(0, HUD_COL_LEFT), "Ferro");
    EXPECT_EQ(hudStatPageWork->names[1][0]->visible, 0) << "past the list";
    EXPECT_EQ(at(1, HUD_COL_RIGHT), " ");
    hudStatPageClose();
}

namespace {
// A sprite's left and right screen edges.
float leftOf(const Sprite2D* s) { return s->position.x + s->corners[0].x; }
// Corner 3 lies opposite corner 0, so it gives the right and bottom edges.
float rightOf(const Sprite2D* s) { return s->position.x + s->corners[3].x; }
// Returns through r because gtest's ASSERT can be used only in a function returning void. The
// values are copies and stay usable after the page has closed.
void partRect(int row, int column, float r[4]) {
    const MatchMenuItem& part = hudStatPageWork->items[hudPagePart(row, column)];
    ASSERT_TRUE(sprLayoutGetTextPartRect(part.part->owner, part.part->id, r));
}
// The low four bits of align hold the horizontal alignment; the rest is masked off so that other
// settings do not disturb the comparison.
int alignOf(int row, int column) {
    return sprLayoutPartText(hudStatPageWork->items[hudPagePart(row, column)].part)->align & 0x0f;
}
}  // namespace

// The scorers and bookings pages put each player's name picture at his
// side's edge of the part (side 0's at its start, side 1's at its end) and
// what goes with the name at the part's other end; a scorer's further
// line has no picture and carries on under his minutes; a long name is
// narrowed to leave its text room. Without pictures the name is written
// before the text, as before.
TEST_F(StatPagesRun, ScorersAndBookingsShowNamePicturesBesideTheirTexts) {
    std::snprintf(mtSquadRecord(0, 9)->name, 44, "%s", "Ferro");
    std::snprintf(mtSquadRecord(1, 3)->name, 44, "%s", "Okonkwo");
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    hudSummary.scorerCount[0] = 1;
    // Three goals make two lines, 10 and 20 on the first and 30 on the second, which gives a
    // further line without a picture to check.
    hudSummary.scorerSlot[0][0] = 9, hudSummary.scorerGoals[0][0] = 3, hudSummary.scorerOrder[0][0] = 0;
    hudSummary.scorerMinutes[0][0][0] = 10, hudSummary.scorerMinutes[0][0][1] = 20;
    hudSummary.scorerMinutes[0][0][2] = 30;
    hudSummary.scorerCount[1] = 1;
    hudSummary.scorerSlot[1][0] = 3, hudSummary.scorerGoals[1][0] = 1, hudSummary.scorerOrder[1][0] = 0;
    hudSummary.scorerMinutes[1][0][0] = 50;
    hudStatPageOpen(HUD_PAGE_SCORERS);
    ASSERT_NE(hudStatPageWork, nullptr);
    float left[4], right[4];
    // Both rectangles are read once and used again for the later pages of this test, which have
    // these columns in the same place.
    partRect(0, HUD_COL_LEFT, left);
    partRect(0, HUD_COL_RIGHT, right);
    const Sprite2D* ferro = hudStatPageWork->names[0][0];
    const Sprite2D* okonkwo = hudStatPageWork->names[0][1];
    ASSERT_NE(ferro, nullptr);
    ASSERT_NE(okonkwo, nullptr);
    EXPECT_EQ(ferro->visible, 1);
    EXPECT_EQ(ferro->texture, sprTexFind(hudSquadName(0, 9)->textureId));
    EXPECT_FLOAT_EQ(leftOf(ferro), left[0]) << "side 0's name at the part's start";
    EXPECT_FLOAT_EQ(rightOf(ferro) - leftOf(ferro), float(hudSquadName(0, 9)->width)) << "a short name keeps its width";
    EXPECT_EQ(ferro->colours[0][0] + ferro->colours[0][1] + ferro->colours[0][2], 0) << "black";
    EXPECT_EQ(at(0, HUD_COL_LEFT), "10' 20'") << "the name is the picture, the part writes the minutes";
    // The text is aligned to the end away from the picture, which differs by side: right for side
    // 0, left for side 1. Picture and minutes then grow towards each other.
    EXPECT_EQ(alignOf(0, HUD_COL_LEFT), TEXT_ALIGN_RIGHT);
    EXPECT_EQ(okonkwo->texture, sprTexFind(hudSquadName(1, 3)->textureId));
    EXPECT_FLOAT_EQ(rightOf(okonkwo), right[0] + right[2]) << "side 1's name at the part's end";
    EXPECT_EQ(at(0, HUD_COL_RIGHT), "50'");
    EXPECT_EQ(alignOf(0, HUD_COL_RIGHT), TEXT_ALIGN_LEFT);
    EXPECT_EQ(hudStatPageWork->names[1][0]->visible, 0) << "his further line has no picture";
    EXPECT_EQ(at(1, HUD_COL_LEFT), "30'");
    EXPECT_EQ(alignOf(1, HUD_COL_LEFT), TEXT_ALIGN_RIGHT) << "under the first line's minutes";
    EXPECT_EQ(hudStatPageWork->names[1][1]->visible, 0) << "past side 1's lines";
    hudStatPageClose();

    // A name too long for the part beside its minutes is narrowed, never below the narrowest.
    std::snprintf(mtSquadRecord(0, 9)->name, 44, "%s", "Bartholomew Lindqvist-Oyelaran Junior");
    // A picture does not follow a changed name, so the old set is destroyed and a new one made.
    hudSquadListsDestroy();
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    // Guards the test itself: a name that fitted the part might not need narrowing.
    ASSERT_GT(float(hudSquadName(0, 9)->width), left[2]);
    hudStatPageOpen(HUD_PAGE_SCORERS);
    ASSERT_NE(hudStatPageWork, nullptr);
    const MatchMenuItem* minutes = &hudStatPageWork->items[hudPagePart(0, HUD_COL_LEFT)];
    // Measured from the open page, because the room left for the name depends on the minutes
    // actually written.
    const float textWidth = mnItemTextWidth(const_cast<MatchMenuItem*>(minutes));
    ASSERT_GT(textWidth, 0);
    const Sprite2D* longName = hudStatPageWork->names[0][0];
    EXPECT_FLOAT_EQ(leftOf(longName), left[0]);
    // Part width less text width less the gap: the narrowed name fills exactly what the minutes
    // leave.
    EXPECT_FLOAT_EQ(rightOf(longName) - leftOf(longName), left[2] - textWidth - HUD_NAME_GAP) << "room left for the minutes";
    hudStatPageClose();

    // Bookings: the card, the minute and the tally beside the picture.
    std::snprintf(mtSquadRecord(0, 9)->name, 44, "%s", "Ferro");
    hudSquadListsDestroy();
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    // Outside mode 0 the card tally is written too, so the line carries all three texts.
    mtGameModeWord = 1;
    hudSummary.bookingCount[1] = 1;
    const uint8_t caution[3] = {55, 39, 3};
    std::memcpy(hudSummary.bookings[1][0], caution, sizeof caution);
    // Two cards stored and one booking today make the 3 at the end of the line.
    mtSquadRecord(1, 3)->yellowCards = 2;
    hudStatPageOpen(HUD_PAGE_BOOKINGS);
    ASSERT_NE(hudStatPageWork, nullptr);
    const Sprite2D* booked = hudStatPageWork->names[0][1];
    EXPECT_EQ(booked->visible, 1);
    EXPECT_EQ(booked->texture, sprTexFind(hudSquadName(1, 3)->textureId));
    EXPECT_FLOAT_EQ(rightOf(booked), right[0] + right[2]);
    EXPECT_EQ(at(0, HUD_COL_RIGHT), std::string(hudCardIconString(0)) + " 55'  3") << "icon 0, minute, 2 + 1";
    EXPECT_EQ(hudStatPageWork->names[0][0]->visible, 0) << "side 0 booked nobody";
    hudStatPageClose();

    hudSquadListsDestroy();  // no pictures: the name written before the text
    hudStatPageOpen(HUD_PAGE_BOOKINGS);
    ASSERT_NE(hudStatPageWork, nullptr);
    EXPECT_EQ(hudStatPageWork->names[0][1]->visible, 0);
    // Without a picture the same card, minute and tally follow the name in one text, so nothing is
    // lost from the row.
    EXPECT_EQ(at(0, HUD_COL_RIGHT), std::string("Okonkwo ") + hudCardIconString(0) + " 55'  3");
    hudStatPageClose();
}

// A substitution with name pictures: the minute at the page's edge, then
// the player going off and the one coming on, each his picture and his
// shirt number beside it, within the side's half of the row.
TEST_F(StatPagesRun, SubstitutionsShowBothPlayersNamePicturesAndNumbers) {
    std::snprintf(mtSquadRecord(1, 4)->name, 44, "%s", "Lind");
    std::snprintf(mtSquadRecord(1, 12)->name, 44, "%s", "Okoro");
    mtSquadRecord(1, 4)->rosterSlotByte = 6;
    mtSquadRecord(1, 12)->rosterSlotByte = 13;
    mtSubsDone[1] = 1;
    mtTeamBlock[1].subs[0].in = 12, mtTeamBlock[1].subs[0].out = 4;
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    ASSERT_EQ(hudStatsBuild(), 0);
    hudStatPageOpen(HUD_PAGE_SUBS);
    ASSERT_NE(hudStatPageWork, nullptr);
    const StatPageWork& w = *hudStatPageWork;
    // A row has four name sprites, two for each side: 0 and 1 for side 0, 2 and 3 for side 1, with
    // the player going off before the one coming on.
    const Sprite2D* off = w.names[0][2];
    const Sprite2D* on = w.names[0][3];
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(off->visible, 1);
    EXPECT_EQ(on->visible, 1);
    EXPECT_EQ(off->texture, sprTexFind(hudSquadName(1, 4)->textureId)) << "going off first";
    EXPECT_EQ(on->texture, sprTexFind(hudSquadName(1, 12)->textureId));
    // The minute has a part of its own here. In the written form it is the beginning of the line
    // in the right column.
    EXPECT_EQ(at(0, HUD_COL_MINUTE), "120'+") << "the minute at side 1's edge";
    EXPECT_EQ(at(0, HUD_COL_RIGHT), " ") << "no line written";
    ASSERT_NE(w.numbers[0][2], nullptr);
    ASSERT_NE(w.numbers[0][3], nullptr);
    EXPECT_STREQ(sprLabelGetString(w.numbers[0][2]), "7");
    EXPECT_STREQ(sprLabelGetString(w.numbers[0][3]), "14");
    float middle[4], right[4];
    partRect(0, HUD_COL_MIDDLE, middle);
    partRect(0, HUD_COL_RIGHT, right);
    // Side 1's half runs from the centre of the middle column to the end of the right column. Each
    // player gets half of that, so the one coming on starts at its midpoint however short the
    // other's name is.
    const float from = middle[0] + middle[2] / 2, to = right[0] + right[2];
    EXPECT_FLOAT_EQ(leftOf(off), from) << "side 1's half starts at the page's middle";
    EXPECT_FLOAT_EQ(leftOf(on), from + (to - from) / 2) << "the one coming on in the second quarter";
    EXPECT_FLOAT_EQ(w.numbers[0][2]->rect[0], rightOf(off) + HUD_NAME_GAP) << "his number just after his name";
    EXPECT_LE(w.numbers[0][3]->rect[0] + w.numbers[0][3]->rect[2], to + 0.01f) << "inside the half";
    // Unused sprites are present but hidden, both for the side without a substitution and for the
    // next row.
    EXPECT_EQ(w.names[0][0]->visible, 0) << "side 0 made none";
    EXPECT_EQ(w.names[1][2]->visible, 0) << "one substitution";
    hudStatPageClose();
    mtSubsDone[1] = 0;
    mtTeamBlock[1].subs[0] = {};
}

// The placing on its own: nothing to place on gives nothing; a picture in
// a rectangle of the caller's stands at its start, centre or end and
// answers its width; a long name with nothing beside it takes the whole
// rectangle; a player without a picture answers 0 and has his name written.
TEST_F(StatPagesRun, ANamePictureIsPlacedInItsRectangleAndAnswersItsWidth) {
    std::snprintf(mtSquadRecord(0, 5)->name, 44, "%s", "Ferro");
    std::snprintf(mtSquadRecord(0, 6)->name, 44, "%s", "Bartholomew Lindqvist-Oyelaran Junior");
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    SpriteGroup* group = sprGroupCreate();
    Sprite2D* s = sprGroupAddSprite(group);
    // Without a part or a rectangle there is nothing to place on, so the answer is 0 even though
    // slot 5 has a picture.
    EXPECT_EQ(hudNamePicturePlace(s, nullptr, nullptr, 0, 5, HUD_NAME_START, nullptr, 21), 0.0f) << "no part, no rectangle";
    const float rect[4] = {-100, 20, 120, 22};
    const float width = float(hudSquadName(0, 5)->width);
    // The name has to fit with room to spare, or start, centre and end would all give the same
    // left edge.
    ASSERT_LT(width, rect[2]);
    // The rectangle runs from -100 to 20, so the three left edges are -100, -100 plus half the
    // free width, and 20 less the picture's width.
    struct Case {
        int place;
        float left;
    } const kCases[] = {{HUD_NAME_START, rect[0]},
                        {HUD_NAME_CENTRE, rect[0] + (rect[2] - width) / 2},
                        {HUD_NAME_END, rect[0] + rect[2] - width}};
    for (const Case& c : kCases) {
        // The answer is the picture's width in all three places; only the position changes. The
        // sprite is reused, so each call has to place it anew and not move it from where it was.
        EXPECT_FLOAT_EQ(hudNamePicturePlace(s, nullptr, rect, 0, 5, c.place, nullptr, 21), width) << c.place;
        EXPECT_EQ(s->visible, 1);
        EXPECT_FLOAT_EQ(s->position.x + s->corners[0].x, c.left) << c.place;
        const float height = s->corners[3].y - s->corners[0].y;
        EXPECT_FLOAT_EQ(s->position.y + s->corners[0].y, rect[1] + (rect[3] - height) / 2) << "on the row's middle";
    }
    ASSERT_GT(float(hudSquadName(0, 6)->width), rect[2]);
    // With an empty text no gap is kept free either, and the answer is the narrowed width, not the
    // picture's own.
    EXPECT_FLOAT_EQ(hudNamePicturePlace(s, nullptr, rect, 0, 6, HUD_NAME_START, "", 21), rect[2])
        << "nothing beside it: the whole rectangle";
    // On a part of the page, with nothing beside it: the whole part too.
    hudSummary.scorerCount[0] = 1;
    hudSummary.scorerSlot[0][0] = 6, hudSummary.scorerGoals[0][0] = 1;
    hudStatPageOpen(HUD_PAGE_SCORERS);
    ASSERT_NE(hudStatPageWork, nullptr);
    // The one scorer with one goal fills row 0, so row 3 is free to be written to.
    MatchMenuItem* part = &hudStatPageWork->items[hudPagePart(3, HUD_COL_LEFT)];
    float r[4];
    ASSERT_TRUE(sprLayoutGetTextPartRect(part->part->owner, part->part->id, r));
    EXPECT_FLOAT_EQ(hudNamePicturePlace(s, part, nullptr, 0, 6, HUD_NAME_START, "", 21), r[2]);
    EXPECT_EQ(at(3, HUD_COL_LEFT), " ");
    // The pictures go while the page is still open. The next call has to notice that and write
    // name and text into the part, and it hides the sprite, which still held the last picture.
    hudSquadListsDestroy();
    EXPECT_EQ(hudNamePicturePlace(s, part, nullptr, 0, 5, HUD_NAME_START, "12'", 21), 0.0f) << "no picture";
    EXPECT_EQ(s->visible, 0);
    EXPECT_EQ(at(3, HUD_COL_LEFT), "Ferro 12'");
    hudStatPageClose();
    sprGroupDestroy(group);
}
