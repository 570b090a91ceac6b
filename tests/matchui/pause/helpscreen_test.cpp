// The controls help's page model over a small text pack: the controller
// variant, the opening page by play situation, wrapped lines and headings,
// the bounds of 255 lines and 32 KB, scrolling eleven lines and paging.
#include "matchui/pause/helpscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/withoutball.h"
#include "match/teamai/padsettings.h"
#include "matchui/menupages.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/matchpage.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

constexpr FileId kPackA = 0x10778, kPackB = 0x10779;
const std::string kLong = "AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB";

class HelpScreen : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        sndInterimReset();
        text.resize(HELP_TEXT_BYTES);
        w = HelpScreenWork{};
        w.text = text.data();
    }
    // Group 0x106 with every help item, the long ones as given; group 0x38 the headings.
    void pack(const std::string& item, const std::string& heading, uint16_t longItem = 0xFFFF) {
        std::vector<fixture::Item> items, heads;
        for (uint16_t i = 0; i <= 0x83; i++)
            items.push_back({i, 0, i == longItem ? kLong : item});
        for (uint16_t i = 0; i <= 0x2B; i++) heads.push_back({i, 0, heading});
        const PackBytes a = fixture::packFile({fixture::groupFile(0x106, items)});
        const PackBytes b = fixture::packFile({fixture::groupFile(0x38, heads)});
        ASSERT_NE(sprResPackRegister(kPackA, a.data(), uint32_t(a.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackB, b.data(), uint32_t(b.size()), memGetCurrentHeap()), nullptr);
    }
    std::vector<char> text;
    HelpScreenWork w{};
};

TEST(HelpVariant, ByTypeAndFlag) {
    struct Case {
        int pad, type, flag, variant;
    } const kCases[] = {{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 3, 0, 3}, {1, 7, 0, 3}, {0, 2, 1, 2},
                        {0, 3, 1, 1}, {8, 3, 1, 0}, {-1, 5, 1, 0}, {7, 3, 1, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(hudHelpVariant(c.pad, c.type, c.flag), c.variant) << c.pad << " " << c.type << " " << c.flag;
}

TEST_F(HelpScreen, OpeningPageBySituation) {
    pack("A", "H", 0x3B);
    const int longLines = sprTextCountLines(HELP_FONT, kLong.c_str(), HELP_WRAP_WIDTH);
    ASSERT_GE(longLines, 2) << "the long text wraps";
    // Page 4 before its set-piece heading: a heading, the long 3B and four short texts.
    const int atHeading = 1 + longLines + 4;
    for (int s : {0, 2, 6, 9, 12, 16, 18, 19}) {
        int32_t page = -1, line = -1;
        hudHelpOpeningPage(s, 0, 0, 0, &page, &line);
        EXPECT_EQ(page, 4) << "situation " << s;
        EXPECT_EQ(line, atHeading) << "situation " << s;
    }
    struct Case {
        int situation, option, withoutBall, page, line;
    } const kCases[] = {{3, 0, 0, 4, 25}, {24, 1, 1, 4, 25}, {4, 1, 0, 4, 0}, {1, 0, 0, 0, 0},
                        {1, 1, 0, 1, 0},  {5, 0, 1, 1, 0},   {13, 0, 0, 0, 0}};
    for (const Case& c : kCases) {
        int32_t page = -1, line = -1;
        hudHelpOpeningPage(c.situation, 0, c.option, c.withoutBall, &page, &line);
        EXPECT_EQ(page, c.page) << "situation " << c.situation;
        EXPECT_EQ(line, c.line) << "situation " << c.situation;
    }
    hudHelpBuildPage(&w, 4, atHeading);
    ASSERT_EQ(w.style[atHeading], HELP_STYLE_HEADING);
    EXPECT_STREQ(hudHelpLine(&w, atHeading), "H") << "the line it opens on is the heading";
}

// Lines before an entry of a page's list: a heading counts one, a text the
// lines it wraps to; outside the six pages and four variants there are none.
TEST_F(HelpScreen, LineIndexOfAnEntry) {
    struct Case {
        int page, variant;
        uint32_t id;
        int lines;
    } const kCases[] = {
        {0, 0, 0x380005, 0}, {0, 0, 0x380025, 7}, {0, 1, 0x380025, 7}, {5, 0, 0x380024, 2},
        {-1, 0, 0x380025, 0}, {6, 0, 0x380025, 0}, {0, -1, 0x380025, 0}, {0, 4, 0x380025, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(hudHelpLineIndex(c.page, c.variant, c.id), c.lines) << c.page << "/" << c.variant << " " << c.id;
}

TEST_F(HelpScreen, HeadingsStayWholeAndTextsWrap) {
    pack("A", kLong, 0x3B);
    const int longLines = sprTextCountLines(HELP_FONT, kLong.c_str(), HELP_WRAP_WIDTH);
    ASSERT_EQ(hudHelpBuildPage(&w, 4, 0), 39 + longLines - 1);
    EXPECT_EQ(w.style[0], HELP_STYLE_HEADING);
    EXPECT_EQ(std::string(hudHelpLine(&w, 0)), kLong) << "a heading is one line however long";
    std::string joined;
    for (int k = 0; k < longLines; k++) {
        EXPECT_EQ(w.style[1 + k], HELP_STYLE_TEXT);
        EXPECT_LE(sprTextMeasureWidth(HELP_FONT, hudHelpLine(&w, 1 + k)), HELP_WRAP_WIDTH);
        joined += hudHelpLine(&w, 1 + k);
    }
    EXPECT_NE(joined.find("AB"), std::string::npos);
    EXPECT_EQ(hudHelpLine(&w, w.lineCount), nullptr);
    // Page 2 has no headings.
    ASSERT_EQ(hudHelpBuildPage(&w, 2, 0), 4);
    for (int i = 0; i < 4; i++) EXPECT_EQ(w.style[i], HELP_STYLE_TEXT) << "line " << i;
    // The variant picks the list: page 0's first text is 0x1060000 or 0x1060061.
    w.variant = 1;
    hudHelpBuildPage(&w, 0, 0);
    EXPECT_EQ(HelpPageTable[0].lists[1][1], 0x1060061u);
    EXPECT_EQ(HelpPageTable[0].lists[0][1], 0x1060000u);
    EXPECT_EQ(HelpPageTable[0].lists[3][HELP_LINES_SHOWN], HelpPageTable[0].lists[0][HELP_LINES_SHOWN]);
}

TEST_F(HelpScreen, LinesAndTextAreBounded) {
    // Every text wraps to several lines: page 0 would pass 255 lines.
    std::string longer = kLong;
    for (int i = 0; i < 3; i++) longer += " " + kLong;
    pack(longer, "H");
    const int each = sprTextCountLines(HELP_FONT, longer.c_str(), HELP_WRAP_WIDTH);
    ASSERT_GE(each * 56, HELP_LINES_MOST) << "the fixture passes the bound";
    EXPECT_EQ(hudHelpBuildPage(&w, 0, 0), HELP_LINES_MOST);
    EXPECT_NE(hudHelpLine(&w, HELP_LINES_MOST - 1), nullptr);
}

TEST_F(HelpScreen, TextBufferIsBounded) {
    // Headings of 2000 characters: twenty of them would pass 32 KB.
    pack("A", std::string(2000, 'A'));
    const int n = hudHelpBuildPage(&w, 0, 0);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 76) << "the entry that would pass the buffer ends the page";
    const char* last = hudHelpLine(&w, n - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_LE(size_t(last - w.text) + strlen(last) + 1, HELP_TEXT_BYTES);
}

TEST_F(HelpScreen, ScrollAndPaging) {
    pack("A", "H");
    hudHelpBuildPage(&w, 3, 0);
    ASSERT_EQ(w.lineCount, 6);
    hudHelpScroll(&w, 1);
    EXPECT_EQ(w.firstLine, 0) << "eleven lines or fewer do not scroll";
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x8400f802u);
    hudHelpBuildPage(&w, 4, 0);
    ASSERT_EQ(w.lineCount, 39);
    hudHelpScroll(&w, -1);
    EXPECT_EQ(w.firstLine, 0);
    for (int i = 0; i < 40; i++) hudHelpScroll(&w, 1);
    EXPECT_EQ(w.firstLine, 39 - HELP_LINES_SHOWN) << "the last eleven lines at most";
    hudHelpTurnPage(&w, 1);
    EXPECT_EQ(w.page, 5);
    EXPECT_EQ(w.firstLine, 0) << "a new page opens at its first line";
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x8400f803u);
    hudHelpTurnPage(&w, 1);
    EXPECT_EQ(w.page, 0) << "5 wraps to 0";
    hudHelpTurnPage(&w, -1);
    EXPECT_EQ(w.page, 5) << "0 wraps back to 5";
}

// The screen over the pause menu, driven by the pad: it opens on the page of
// the play situation, its ring of eleven labels shows the lines in view,
// up and down scroll within the page, the page keys wrap, decide and back
// close it and give the menu back.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT, MN_ARROW_DEF}));
        // Every line and heading names itself, so a label shows which entry it holds.
        std::vector<fixture::Item> items, heads;
        for (uint16_t i = 0; i <= 0x83; i++) items.push_back({i, 0, "L" + std::to_string(i)});
        for (uint16_t i = 0; i <= 0x2B; i++) heads.push_back({i, 0, "H" + std::to_string(i)});
        const PackBytes a = fixture::packFile({fixture::groupFile(0x106, items)});
        const PackBytes b = fixture::packFile({fixture::groupFile(0x38, heads)});
        ASSERT_NE(sprResPackRegister(kPackA, a.data(), uint32_t(a.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackB, b.data(), uint32_t(b.size()), memGetCurrentHeap()), nullptr);
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
    }
    void TearDown() override {
        if (hudPauseScreenWork) {
            press(kBack);
            settle();
        }
        if (mnPauseWork) mnPauseClose(-1);
        frames(2);
        netInterimSetActive(0);
        mtSetSeqState(SEQ_1_SITUATION, 0);
    }
    static constexpr int kUp = 0, kDown = 1, kDecide = 5, kBack = 6, kPrev = 7, kNext = 8;
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    static void press(int button) {
        mnPadEvSend(0, button, button == kDecide || button == kBack ? PADEV_PRESS : PADEV_REPEAT);
        taskRunUpdateList();
    }
    static void settle() {
        for (int i = 0; i < 120 && hudPauseScreenWork; i++) taskRunUpdateList();
        frames(2);
    }
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    static HelpScreenWork* hw() { return static_cast<HelpScreenWork*>(hudPauseScreenWork); }
    // The title on the help frame's text part.
    static std::string title() {
        const MatchMenuItem& it = hw()->frameItems[0];
        Text2D* t = it.part ? sprLayoutPartText(it.part) : nullptr;
        EXPECT_NE(t, nullptr) << "the title is the frame's text part";
        return t && sprTextGetString(t) ? sprTextGetString(t) : "";
    }
    static void open() {
        ASSERT_EQ(hudHelpOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        ASSERT_NE(hw(), nullptr);
        frames(10);
    }
    // The label standing on row k of the view, and that it shows line first + k.
    static std::string row(int k) {
        HelpScreenWork* w = hw();
        const int line = w->firstLine + k;
        Widget2D* l = w->labels[line % HELP_LINES_SHOWN];
        if (!l || !sprWidgetIsVisible(l)) return "";
        EXPECT_EQ(l->parent, w->widgets.panel) << "a label of the screen's widget panel";
        EXPECT_FLOAT_EQ(l->rect[1], -96.0f + 20.0f * float(k)) << "row " << k;
        const bool heading = w->style[line] == HELP_STYLE_HEADING;
        EXPECT_FLOAT_EQ(l->rect[0], heading ? -207.0f : -191.0f) << "indent of row " << k;
        EXPECT_FLOAT_EQ(l->rect[0] + l->rect[2], -207.0f + 410.0f) << "row " << k << " ends at the text's right edge";
        EXPECT_EQ(l->alignH, 0u) << "row " << k << " from the left";
        // Headings in palette entry 23 (cyan), the other lines in entry 0 (white).
        const uint8_t cyan[3] = {30, 235, 235}, white[3] = {255, 255, 255};
        const uint8_t* want = heading ? cyan : white;
        for (int c = 0; c < 3; c++) EXPECT_EQ(l->colour[c], want[c]) << "row " << k << " channel " << c;
        return sprLabelGetString(l);
    }
};

TEST_F(HelpWindow, OpensOnTheSetPieceHeadingAndScrollsWithinThePage) {
    mtSetSeqState(SEQ_1_SITUATION, 2);
    open();
    HelpScreenWork* w = hw();
    EXPECT_EQ(w->page, 4);
    EXPECT_EQ(w->firstLine, 6) << "the lines before the direct free kicks' heading";
    EXPECT_EQ(row(0), "H29");  // 0x38001D
    EXPECT_EQ(row(1), "L65");  // 0x41
    EXPECT_EQ(w->lineCount, 39);
    EXPECT_FLOAT_EQ(w->thumbLength, 11.0f / 39.0f);
    EXPECT_FLOAT_EQ(w->thumbPosition, 6.0f / 28.0f);
    press(kUp);
    EXPECT_EQ(w->firstLine, 5);
    EXPECT_EQ(row(0), "L64");  // 0x40 enters at the top
    EXPECT_EQ(row(1), "H29");
    for (int i = 0; i < 40; i++) press(kDown);
    EXPECT_EQ(w->firstLine, 28) << "the view stops at the last eleven";
    EXPECT_EQ(row(10), "L82");  // 0x52, the last line
    EXPECT_FLOAT_EQ(w->thumbPosition, 1.0f);
    for (int i = 0; i < 40; i++) press(kUp);
    EXPECT_EQ(w->firstLine, 0);
    EXPECT_EQ(row(0), "H28");
    EXPECT_FLOAT_EQ(w->thumbPosition, 0.0f);
}

TEST_F(HelpWindow, PagesWrapAndShortPagesHoldStill) {
    mtSetSeqState(SEQ_1_SITUATION, 4);
    open();
    HelpScreenWork* w = hw();
    ASSERT_EQ(w->page, 4);
    EXPECT_EQ(title(), "H4");  // 0x380004
    // The page arrows either side of the title: the arrow layout's left and right.
    ASSERT_EQ(w->frame.extraCount, 2);
    const MatchMenuItem& t = w->frameItems[0];
    ASSERT_NE(t.part, nullptr);
    EXPECT_EQ(t.colour, 0) << "a white title";
    float at[4] = {0, 0, 0, 0}, arrowAt[2][4];
    ASSERT_NE(sprLayoutGetTextPartRect(t.part->owner, t.part->id, at), nullptr);
    for (int a = 0; a < 2; a++) {
        auto* arrow = static_cast<Layout2D*>(w->frame.objects[w->frame.objectCount + a]);
        EXPECT_EQ(arrow->sequenceIndex, 2 + a) << a;
        EXPECT_EQ(sprLayoutIsVisible(arrow), 1) << a;
        sprLayoutGetPosition(arrow, arrowAt[a]);
        EXPECT_GT(arrowAt[a][1], at[1]) << "arrow " << a << " beside the title";
        EXPECT_LT(arrowAt[a][1], at[1] + at[3]) << a;
    }
    EXPECT_LT(arrowAt[0][0], at[0]) << "the previous page's arrow on the left";
    EXPECT_GT(arrowAt[1][0], at[0] + at[2]) << "the next page's on the right";
    sndInterimReset();
    press(kNext);
    EXPECT_TRUE(played(0x8400f803));
    EXPECT_EQ(w->page, 5);
    EXPECT_EQ(title(), "H34") << "the title follows the page";  // 0x380022
    EXPECT_EQ(w->lineCount, 4);
    EXPECT_EQ(row(0), "H35");
    EXPECT_EQ(row(4), "") << "lines past the end are hidden";
    press(kDown);
    EXPECT_EQ(w->firstLine, 0) << "four lines do not scroll";
    EXPECT_FLOAT_EQ(w->thumbLength, 1.0f);
    EXPECT_FLOAT_EQ(w->thumbPosition, 0.0f) << "a page that does not scroll keeps its thumb at the top";
    press(kNext);
    EXPECT_EQ(w->page, 0);
    EXPECT_EQ(row(0), "H5");
    EXPECT_EQ(title(), "H0");
    press(kPrev);
    EXPECT_EQ(w->page, 5);
    press(kPrev);
    press(kPrev);
    press(kPrev);
    EXPECT_EQ(w->page, 2);
    EXPECT_EQ(row(0), "L51") << "page 2 has no headings: every line indented";
    EXPECT_EQ(row(3), "L54");
}

TEST_F(HelpWindow, DecideAndBackCloseAndGiveTheMenuBack) {
    constexpr int kItemsLayout = 5;  // the pause menu's rows
    auto rowsShown = [] { return sprLayoutIsVisible(mnPageLayout(&mnPauseWork->page, kItemsLayout)); };
    for (int key : {kDecide, kBack}) {
        ASSERT_EQ(rowsShown(), 1);
        open();
        EXPECT_EQ(rowsShown(), 0) << "the help covers the menu";
        sndInterimReset();
        press(key);
        EXPECT_TRUE(played(key == kDecide ? 0x84008400 : 0x84008401));
        ASSERT_NE(hw(), nullptr) << "the screen fades out first";
        EXPECT_EQ(hw()->closing, 255);
        const MatchMenuItem& t = hw()->frameItems[0];
        ASSERT_NE(t.part, nullptr);
        EXPECT_LT(hw()->fadeAlpha, 255);
        EXPECT_EQ(sprLayoutPartText(t.part)->colour[3], hw()->fadeAlpha) << "the title fades with the screen";
        const int first = hw()->firstLine;
        press(kDown);
        EXPECT_EQ(hw()->firstLine, first) << "the keys went with the answer";
        settle();
        EXPECT_EQ(hudPauseScreenWork, nullptr);
        EXPECT_EQ(rowsShown(), 1) << "and gives it back";
        const int cursor = mnPauseWork->cursor;
        press(kDown);
        EXPECT_NE(mnPauseWork->cursor, cursor) << "the menu's keys work again";
    }
}

TEST_F(HelpWindow, OpenPlayPageByTheOptionBitAndTheThumbFollowsTheView) {
    struct Case {
        uint8_t option;
        int page;
    } const kCases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    for (const Case& c : kCases) {
        mtSetMatchOptionByte(c.option);
        mtSetSeqState(SEQ_1_SITUATION, 1);
        open();
        EXPECT_EQ(hw()->page, c.page) << int(c.option);
        EXPECT_EQ(hw()->firstLine, 0) << int(c.option);
        press(kBack);
        settle();
        ASSERT_EQ(hudPauseScreenWork, nullptr);
    }
    mtSetMatchOptionByte(0);
    open();
    HelpScreenWork* w = hw();
    ASSERT_EQ(w->lineCount, 76);
    // The thumb: 11/76 of the track (less its two 4-unit caps), from its
    // top down to its bottom as the view moves.
    ASSERT_NE(w->bar, nullptr);
    EXPECT_EQ(w->bar->parent, w->widgets.panel);
    EXPECT_EQ(w->bar->orientation, WIDGET_BAR_VERTICAL);
    const float track = 11 * 20.0f;
    EXPECT_FLOAT_EQ(w->bar->parts[1].height, (track - 8.0f) * 11.0f / 76.0f);
    EXPECT_FLOAT_EQ(w->bar->fraction, 0.0f);
    for (int i = 0; i < 80; i++) press(kDown);
    EXPECT_EQ(w->firstLine, 65);
    EXPECT_FLOAT_EQ(w->bar->fraction, 1.0f);
    press(kUp);
    EXPECT_FLOAT_EQ(w->bar->fraction, 64.0f / 65.0f);
    press(kDown);
    // A closing screen answers no key.
    press(kBack);
    ASSERT_EQ(w->closing, 255);
    for (auto routine : {hudHelpUp, hudHelpDown, hudHelpPrevPage, hudHelpNextPage, hudHelpDecide, hudHelpBack})
        EXPECT_EQ(routine(0, kDown, PADEV_REPEAT, -1), PADEV_PASS);
    EXPECT_EQ(w->firstLine, 65);
    EXPECT_EQ(w->page, 0);
}

// The open-play page by the without-ball flag of the pausing pad's team:
// the team is the side of person 1 for side 0 in an even period and side 1
// in an odd one, else of person 12 (their teams swap with the ends).
TEST_F(HelpWindow, OpenPlayPageByThePausingPadsTeamWithoutTheBall) {
    struct Case {
        uint8_t period;
        uint8_t padSide;
        uint8_t flag0, flag1;
        int team, page;
    } const kCases[] = {
        {0, 0, 1, 0, 0, 1}, {0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 1}, {0, 1, 1, 0, 1, 0},
        {1, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 0, 0}, {1, 1, 0, 1, 1, 1}, {3, 1, 1, 0, 1, 0},
    };
    for (const Case& c : kCases) {
        mtPeriod = c.period;
        const uint8_t swap = c.period & 1;
        mtPersons[1].team = swap;       // line-up 1 plays as team 0 before the ends swap
        mtPersons[12].team = 1 ^ swap;
        PadControlRecords[0].team = c.padSide;
        mtWithoutBallFlag[0] = c.flag0;
        mtWithoutBallFlag[1] = c.flag1;
        EXPECT_EQ(hudHelpWithoutBall(0), c.team == 0 ? c.flag0 : c.flag1) << int(c.period) << " " << int(c.padSide);
        mtSetSeqState(SEQ_1_SITUATION, 1);
        open();
        EXPECT_EQ(hw()->page, c.page) << int(c.period) << " " << int(c.padSide) << " " << int(c.flag0) << int(c.flag1);
        press(kBack);
        settle();
        ASSERT_EQ(hudPauseScreenWork, nullptr);
    }
    mtWithoutBallFlag[0] = mtWithoutBallFlag[1] = 0;
    mtPeriod = 0;
    PadControlRecords[0].team = 0;
    // A pad on no side, or a person on no team, reads no flag.
    PadControlRecords[0].padSlot = 5;
    mtWithoutBallFlag[0] = mtWithoutBallFlag[1] = 1;
    EXPECT_EQ(hudHelpWithoutBall(0), 0);
    PadControlRecords[0].padSlot = 0;
    mtPersons[1].team = 2;
    EXPECT_EQ(hudHelpWithoutBall(0), 0);
    mtPersons[1].team = 0;
    mtWithoutBallFlag[0] = mtWithoutBallFlag[1] = 0;
}

// The lists by the pausing pad's controller record: byte 1 its type, byte 4
// its option flag; page 0's first line tells the variants apart.
TEST_F(HelpWindow, ThePausingPadsControllerRecordPicksTheLines) {
    struct Case {
        uint8_t pad, type, flag;
        int variant;
        const char* firstLine;
    } const kCases[] = {{0, 0, 0, 0, "L0"}, {0, 3, 0, 3, "L0"}, {0, 2, 1, 2, "L97"}, {0, 4, 1, 1, "L97"},
                        {3, 3, 1, 1, "L97"}};
    for (const Case& c : kCases) {
        padSettingsReset();
        auto* record = reinterpret_cast<uint8_t*>(&MatchPadSettings[c.pad]);
        record[1] = c.type;
        record[4] = c.flag;
        EXPECT_EQ(hudHelpPadVariant(c.pad), c.variant) << int(c.pad) << " " << int(c.type) << int(c.flag);
        if (c.pad != 0) continue;  // the window's keys are pad 0's here
        mtSetSeqState(SEQ_1_SITUATION, 1);
        open();
        EXPECT_EQ(hw()->variant, c.variant) << int(c.type) << int(c.flag);
        ASSERT_EQ(hw()->page, 0);
        EXPECT_EQ(row(1), c.firstLine) << int(c.type) << int(c.flag);
        press(kBack);
        settle();
        ASSERT_EQ(hudPauseScreenWork, nullptr);
    }
    EXPECT_EQ(hudHelpPadVariant(8), 0) << "pad 8 and up: type 0, flag clear";
    EXPECT_EQ(hudHelpPadVariant(-1), 0);
    padSettingsReset();
}

}  // namespace
