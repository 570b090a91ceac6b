// What the kicker-order screen draws: built on open and gone on close with
// nothing left on the heap, the title and footers in the screen's language,
// a footer only for a side with a pad, each row's number, name colour and
// status icon as the rows say, the cursor frame on the cursor's row and the
// whole-squad list's scroll bar.
#include "matchui/result/kickorderview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/absence.h"
#include "matchui/overlay/squadtexts.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t BTN_DOWN = 0x40, BTN_DECIDE = 0x4000, BTN_CANCEL = 0x1000;

// Starts each test with two squads of usable, distinctly named players, game mode 0 and no button
// held. A test that wants another mode sets it, calls kickOrderReset and only then opens the
// screen.
class KickView : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        const std::vector<uint8_t> f = fixture::latinFont();
        // The Latin font is stored again under KICK_VIEW_FONT, the slot this screen uses. The
        // store gets a heap copy because f is gone when SetUp returns.
        ASSERT_EQ(sprTextFontStore(KICK_VIEW_FONT, fixture::heapCopy(f), uint32_t(f.size())), 1);
        mtTeamBlockReset();
        std::memset(mtSquad, 0, sizeof mtSquad);
        // n runs over both sides in one array, at side * MT_SQUAD_SLOTS + slot. The memset left
        // everyone unusable, which would draw names grey, so usable is set here. The roster byte
        // is the shirt number less one.
        for (int n = 0; n < 2 * MT_SQUAD_SLOTS; n++) {
            mtSquad[n].usable = 1;
            mtSquad[n].rosterSlotByte = uint8_t(n % MT_SQUAD_SLOTS);
            std::snprintf(mtSquad[n].name, sizeof mtSquad[n].name, "P%d", n);
        }
        plPadControlReset();
        std::memset(padRecords, 0, sizeof padRecords);
        mtGameModeWord = 0;
        mtHud.w[49] = 0;
        // Comes last because the order is built from the team blocks, squads and mode set above.
        kickOrderReset();
    }
    void TearDown() override {
        kickOrderClose();
        hudSquadListsDestroy();
        c9Reset();
    }
    static void humanOnSide0() {
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
    }
    // Overwrites both words, so press(0) stands for a frame with nothing pressed. Nothing moves
    // until kickOrderDone runs the next frame, and the values stay in the record until the next
    // press.
    static void press(uint32_t trig, uint32_t repeat = 0) {
        padRecords[0].pressed = trig;
        padRecords[0].repeat = repeat;
    }
    static float topOf(const Sprite2D* s) {
        float c[16];
        sprGetCornerPositions(s, c);
        return c[1];
    }
    static float widthOf(const Sprite2D* s) {
        float c[16];
        sprGetCornerPositions(s, c);
        return c[4] - c[0];
    }
    static SquadParamRecord& playerAtRow(int side, int row) {
        return mtSquad[side * MT_SQUAD_SLOTS + kickOrderRows[side][row].slot];
    }
};

TEST_F(KickView, OpenBuildsTheScreenAndCloseLeavesNothing) {
    hudSquadNamesCreate();  // the overlay's list, there before the screen
    const int heap = memGetCurrentHeap();
    // Counted after the names are made: kickOrderClose leaves that list to hudSquadListsDestroy,
    // so an earlier count would make it look like a leak.
    const uint32_t before = memGetHeapLiveCount(heap);
    humanOnSide0();
    kickOrderOpen();
    ASSERT_EQ(kickOrderView.built, 1);
    EXPECT_STREQ(sprTextGetString(kickOrderView.title), "P.K.");
    ASSERT_NE(kickOrderView.sides[0].footer, nullptr) << "side 0 is played by a pad";
    // The button glyph comes from a text provider the fixture does not install.
    EXPECT_STREQ(sprTextGetString(kickOrderView.sides[0].footer), " Exit");
    EXPECT_EQ(kickOrderView.sides[1].footer, nullptr) << "the computer's side has no footer";
    EXPECT_EQ(kickOrderView.sides[1].footerPanel, nullptr);
    EXPECT_EQ(kickOrderView.sides[0].barFrame, nullptr) << "no scroll bar outside the whole-squad list";
    // Separator k lies on the top edge of row k: the first at KICK_VIEW_PANEL_Y, the third two row
    // heights lower.
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < KICK_VIEW_SEPARATORS; k++)
            EXPECT_FLOAT_EQ(topOf(kickOrderView.sides[side].separators[k]),
                            KICK_VIEW_PANEL_Y + float(k * KICK_ROW_HEIGHT)) << "separator " << k;
    // Without this, the equality after the close would also hold for a screen that allocated
    // nothing.
    EXPECT_GT(memGetHeapLiveCount(heap), before);
    kickOrderClose();
    EXPECT_EQ(kickOrderView.built, 0);
    EXPECT_EQ(memGetHeapLiveCount(heap), before) << "every sprite and text of the screen freed";
}

TEST_F(KickView, RowsShowNumbersColoursAndStatus) {
    // Row 0 is roster position 10 (the order starts backwards); row 1 roster 9.
    const int slot0 = mtTeamBlock[0].roster[10], slot1 = mtTeamBlock[0].roster[9];
    mtSquad[slot0].rosterSlotByte = 99;  // shirt 100
    mtSquad[slot1].rosterSlotByte = 6;   // shirt 7
    // Row r holds roster position 10 - r. So the unusable player is on row 1, the caution on row
    // 2, the red card on row 3 and the long name on row 4.
    mtSquad[slot1].usable = 0;
    mtSquad[mtTeamBlock[0].roster[8]].yellowCards = 1;
    mtSquad[mtTeamBlock[0].roster[7]].redCard = 1;
    std::snprintf(mtSquad[mtTeamBlock[0].roster[6]].name, sizeof mtSquad[0].name, "%s",
                  "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    humanOnSide0();
    mtGameModeWord = 7;  // every row stays where it is: the long list moves no one
    kickOrderReset();
    kickOrderOpen();
    press(0);
    kickOrderDone();  // the cursor shows from the first frame
    const KickOrderViewSide& v = kickOrderView.sides[0];
    EXPECT_STREQ(sprTextGetString(v.numbers[0]), "-") << "shirt numbers from 100 are a dash";
    EXPECT_STREQ(sprTextGetString(v.numbers[1]), "7");
    struct Case {
        int row;
        uint8_t rgb[3];
        int status;
    };
    // The cursor's row white; an unusable player grey; the others black.
    const Case cases[] = {{0, {255, 255, 255}, 0}, {1, {128, 128, 128}, 0}, {2, {0, 0, 0}, 3}, {3, {0, 0, 0}, 4}};
    for (const Case& c : cases) {
        uint8_t got[4];
        sprGetColour(v.names[c.row], got);
        EXPECT_EQ(std::memcmp(got, c.rgb, 3), 0) << "row " << c.row;
        EXPECT_EQ(kickOrderStatusIcon(0, kickOrderRows[0][c.row].slot), c.status) << "row " << c.row;
        EXPECT_EQ(v.statuses[c.row]->visible, c.status ? 1 : 0) << "row " << c.row;
        EXPECT_EQ(v.names[c.row]->visible, 1) << "row " << c.row;
    }
    EXPECT_FLOAT_EQ(widthOf(v.names[4]), KICK_VIEW_NAME_MOST) << "a long name is cut at the panel's room";
    // The short name on row 5 shows that KICK_VIEW_NAME_MOST is a limit and not a width given to
    // every name.
    EXPECT_LT(widthOf(v.names[5]), KICK_VIEW_NAME_MOST);
    ASSERT_NE(v.barThumb, nullptr) << "the whole-squad list has its scroll bar";
}

// A whole-squad list shorter than the panel: the rows past it show nothing.
TEST_F(KickView, RowsPastAShortListAreEmpty) {
    // Indexes below MT_SQUAD_SLOTS are side 0's. Side 1 stays whole as the comparison: its rows
    // fill the panel while side 0 stops after row 6.
    for (int slot = 7; slot < MT_SQUAD_SLOTS; slot++) mtSquad[slot].empty = 1;  // side 0 keeps 7
    mtGameModeWord = 7;
    kickOrderReset();
    kickOrderOpen();
    ASSERT_EQ(kickOrderSides[0].count, 7);
    for (int side = 0; side < 2; side++) {
        const KickOrderViewSide& v = kickOrderView.sides[side];
        for (int row = 0; row < KICK_ROWS; row++) {
            const int shown = side == 1 || row < 7 ? 1 : 0;
            EXPECT_EQ(v.names[row]->visible, shown) << "side " << side << " row " << row;
            EXPECT_EQ(v.positions[row]->visible, shown) << "side " << side << " row " << row;
            // The number is judged by its string: a row past the list must hold an empty one.
            EXPECT_EQ(std::strlen(sprTextGetString(v.numbers[row])) > 0, shown == 1) << "side " << side << " row " << row;
        }
    }
}

TEST_F(KickView, StatusIconByCards) {
    struct Case {
        uint8_t yellow, red, unavailable;
        int icon;
    };
    // Two cautions give the same icon as a red card, 4. The last case shows that unavailable
    // changes nothing: one caution still gives 3.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 3}, {2, 0, 0, 4}, {0, 1, 0, 4}, {1, 0, 1, 3}};
    for (const Case& c : cases) {
        SquadParamRecord& p = mtSquad[MT_SQUAD_SLOTS + 4];
        p.yellowCards = c.yellow;
        p.redCard = c.red;
        p.unavailable = c.unavailable;
        EXPECT_EQ(kickOrderStatusIcon(1, 4), c.icon) << int(c.yellow) << " " << int(c.red);
    }
    // An injury's class has its own icon, over the cards.
    SquadParamRecord& p = mtSquad[MT_SQUAD_SLOTS + 5];
    p.yellowCards = 1;
    SquadAbsenceState& a = *mtAbsenceOf(&p);
    bool sawInjury = false;
    // The player keeps his one caution throughout, so a level whose class is neither 1 nor 2 must
    // fall back to icon 3. The state is cleared each time so that only the level differs.
    for (int level = 1; level <= 5; level++) {
        a = SquadAbsenceState{};
        a.absence.level = uint8_t(level);
        const int cls = taiGetInjuryClass(&p, 1);
        EXPECT_EQ(kickOrderStatusIcon(1, 5), cls == 1 || cls == 2 ? cls : 3) << "level " << level;
        sawInjury |= cls == 1 || cls == 2;
    }
    // If no level gave class 1 or 2, the loop would have checked the caution icon alone.
    EXPECT_TRUE(sawInjury);
    // Used as a plain index, this slot on side 0 would land on side 1's first record, and -1 would
    // fall before the array.
    EXPECT_EQ(kickOrderStatusIcon(0, MT_SQUAD_SLOTS), 0) << "a slot past the squad shows nothing";
    EXPECT_EQ(kickOrderStatusIcon(0, -1), 0);
}

TEST_F(KickView, CursorFrameAndFooterFollowThePad) {
    humanOnSide0();
    kickOrderOpen();
    const KickOrderViewSide& v = kickOrderView.sides[0];
    press(0);
    kickOrderDone();  // the browse state's first frame shows the cursor
    EXPECT_EQ(v.cursor->visible, 1);
    EXPECT_FLOAT_EQ(topOf(v.cursor), KICK_VIEW_PANEL_Y + 1);
    // Each frame with the repeat bit set moves the cursor one row, so two frames take it from row
    // 0 to row 2.
    press(0, BTN_DOWN);
    kickOrderDone();
    press(0, BTN_DOWN);
    kickOrderDone();
    EXPECT_FLOAT_EQ(topOf(v.cursor), KICK_VIEW_PANEL_Y + 2 * KICK_ROW_HEIGHT + 1);
    uint8_t got[4];
    sprGetColour(v.names[2], got);
    EXPECT_EQ(got[0], 255) << "the name under the cursor turns white";
    sprGetColour(v.names[0], got);
    EXPECT_EQ(got[0], 0) << "the row it left is black again";
    press(BTN_CANCEL);
    kickOrderDone();
    EXPECT_EQ(v.cursor->visible, 0) << "the confirm state hides the cursor";
    EXPECT_STREQ(sprTextGetString(v.footer), " Begin PK") << "the glyph's provider is not installed";
    EXPECT_EQ(v.footer->visible, 1);
    EXPECT_EQ(v.footerPanel->visible, 1);
    press(BTN_DECIDE);
    // The result is 1 only when both sides are done, so side 0's decide was the last thing waited
    // for.
    EXPECT_EQ(kickOrderDone(), 1) << "the computer's side was done at once";
    EXPECT_STREQ(sprTextGetString(v.footer), "") << "both done: no waiting text";
    EXPECT_EQ(v.footer->visible, 0);
    EXPECT_EQ(v.footerPanel->visible, 1) << "the done side keeps its footer window";
}

TEST_F(KickView, ScrollBarFollowsTheWholeSquadList) {
    humanOnSide0();
    mtGameModeWord = 7;
    kickOrderReset();
    kickOrderOpen();
    const KickOrderViewSide& v = kickOrderView.sides[0];
    ASSERT_NE(v.barThumb, nullptr);
    const float top = topOf(v.barThumb);
    press(0);
    kickOrderDone();
    // Thirty-one moves take the cursor from entry 0 to entry 31; the other nine must change
    // nothing.
    for (int n = 0; n < 40; n++) {  // past the end: the long list stops at its last
        press(0, BTN_DOWN);
        kickOrderDone();
    }
    // scroll is the entry on the panel's first row. At 32 - KICK_ROWS, entry 31 falls on panel row
    // KICK_ROWS - 1, where the cursor is expected below.
    EXPECT_EQ(kickOrderSides[0].scroll, 32 - KICK_ROWS);
    EXPECT_FLOAT_EQ(topOf(v.barThumb) - top, KICK_VIEW_PANEL_H - 4 - 24) << "the thumb at the bottom of its travel";
    EXPECT_FLOAT_EQ(topOf(v.cursor), KICK_VIEW_PANEL_Y + (KICK_ROWS - 1) * KICK_ROW_HEIGHT + 1);
}

}  // namespace
