// The set-piece taker menu: when it may open, the rows it skips, the taker
// slot the choice is written to by situation and distance to goal, and the
// one- and two-taker choices driven by the pad.
#include "ui/takermenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/restartsteps.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/core/takermode.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/pauseflags.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

class TakerMenu : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        mpMenuPagesReset();
        mnPageReset();
        mtTeamBlockReset();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        for (int s = 0; s < 2; s++)
            for (int q = 0; q < 11; q++) {
                SquadParamRecord* r = mtSquadRecord(uint32_t(s), mtTeamBlock[s].roster[q]);
                r->usable = 1;
                r->unavailable = 0;
            }
        mtPersons[1].team = 0;  // the kicker of side 0
        mtPersons[1].side = 0;
        SetPieceKicker = 1;
        mtRestartByte = 1;
        mtGameModeWord = 0;
        mtTwoTakerFreeKick = 0;
        mnTakerSlots[0] = mnTakerSlots[1] = 0xFF;
        for (uint8_t& t : mtTeamBlock[0].takers) t = 0xEE;
        situation(MN_SIT_FREE_KICK);
    }
    void TearDown() override {
        if (mnTakerWork) mnTakerClose();
        if (mnPauseWork) mnPauseClose(-1);
    }
    static void situation(uint8_t s) { mtSetSeqState(SEQ_1_SITUATION, s); }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    static void press(int button, int kind = PADEV_PRESS) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
    }
};

// A set piece is pending while the restart byte of a ball out of play is
// set, and at a free kick or a penalty while its taker holds his kick in the
// restart run (the hold byte); only the attacking side's pad opens the menu.
TEST_F(TakerMenu, OpensOnlyForTheAttackingSideInASetPiece) {
    struct Case {
        uint8_t situation;
        uint8_t pending;
        int side;
        int want;
        uint8_t step = 0, hold = 0;
    } const kCases[] = {
        {MN_SIT_FREE_KICK, 1, 0, 1}, {MN_SIT_THROW_IN, 1, 0, 1}, {MN_SIT_CORNER, 1, 0, 1},
        {MN_SIT_PENALTY, 1, 0, 1},   {1, 1, 0, 0},                {MN_SIT_FREE_KICK, 0, 0, 0},
        {MN_SIT_FREE_KICK, 1, 1, 0},
        // The taker holds his kick in the restart run.
        {MN_SIT_FREE_KICK, 0, 0, 1, FK_1_RUN, 1},       {MN_SIT_PENALTY, 0, 0, 1, PENALTY_8_TAKEN, 1},
        {MN_SIT_FREE_KICK, 0, 1, 0, FK_1_RUN, 1},
        // He started it, or the run has not begun.
        {MN_SIT_FREE_KICK, 0, 0, 0, FK_1_RUN, 0},       {MN_SIT_PENALTY, 0, 0, 0, PENALTY_8_TAKEN, 0},
        {MN_SIT_FREE_KICK, 0, 0, 0, FK_9_WAIT_TAKER, 1}, {MN_SIT_PENALTY, 0, 0, 0, PENALTY_7_PLACE, 1},
        // Other set pieces wait on the restart byte alone.
        {MN_SIT_THROW_IN, 0, 0, 0, THROW_13_RUN, 1},    {MN_SIT_CORNER, 0, 0, 0, FK_1_RUN, 1},
        {MN_SIT_PENALTY, 0, 0, 0, FK_1_RUN, 1},
    };
    for (const Case& c : kCases) {
        situation(c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        mtRestartByte = c.pending;
        mtPlayHoldByte = c.hold;
        EXPECT_EQ(mnTakerCanOpen(c.side), c.want) << "situation " << int(c.situation) << " side " << c.side
                                                  << " step " << int(c.step) << " hold " << int(c.hold);
    }
    mtSetSeqState(SEQ_2_STEP, 0);
    mtPlayHoldByte = 0;
    // A kicker byte of 255 reads as person 1; other bytes modulo 23.
    situation(MN_SIT_FREE_KICK);
    mtRestartByte = 1;
    SetPieceKicker = 255;
    EXPECT_EQ(mnTakerCanOpen(0), 1);
    SetPieceKicker = 24;  // 24 mod 23 = person 1
    EXPECT_EQ(mnTakerCanOpen(0), 1);
    PadControlRecords[0].team = 255;
    EXPECT_EQ(mnTakerAvailable(), 0) << "the pausing pad has no side";
}

TEST_F(TakerMenu, TheFirstTakerGoesToTheFreeKickSlotByDistanceToGoal) {
    struct Case {
        float x, z;
        int slot;  // which taker slot changed, -1 none
    } const kCases[] = {{13465 - 8000, 0, MN_TAKER_NEAR_FREE},
                        {13465 - 8191, 0, MN_TAKER_NEAR_FREE},
                        {13465 - 8192, 0, MN_TAKER_FAR_FREE},  // a distance of 8192: not below 0x4000000
                        {13465 - 10239, 0, MN_TAKER_FAR_FREE},
                        {13465 - 10240, 0, -1},
                        {13465 - 6000, 6000, MN_TAKER_FAR_FREE},
                        {-13465 + 100, 0, -1}};
    for (const Case& c : kCases) {
        for (uint8_t& t : mtTeamBlock[0].takers) t = 0xEE;
        ballAt(c.x, c.z);
        EXPECT_EQ(mnTakerSetSlot(0, 4), 1);
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(mtTeamBlock[0].takers[k], k == c.slot ? 4 : 0xEE) << "x " << c.x << " z " << c.z << " slot " << k;
    }
    // The other goal for a side whose direction byte is 1.
    mtPersons[1].side = 1;
    ballAt(-13465 + 100, 0);
    mnTakerSetSlot(0, 6);
    EXPECT_EQ(mtTeamBlock[0].takers[MN_TAKER_NEAR_FREE], 6);
}

TEST_F(TakerMenu, PenaltiesCornersAndRefusals) {
    situation(MN_SIT_PENALTY);
    EXPECT_EQ(mnTakerSetSlot(0, 9), 1);
    EXPECT_EQ(mtTeamBlock[0].takers[MN_TAKER_PENALTY], 9);
    situation(MN_SIT_THROW_IN);
    EXPECT_EQ(mnTakerSetSlot(0, 3), 1);
    EXPECT_EQ(mnTakerSlots[0], 3);
    EXPECT_EQ(mtTeamBlock[0].takers[MN_TAKER_PENALTY], 9) << "situation 3 has no taker slot";
    situation(MN_SIT_CORNER);
    ballAt(13000, -3000);
    mnTakerSetSlot(0, 7);
    ballAt(13000, 3000);
    mnTakerSetSlot(0, 8);
    EXPECT_EQ(mtTeamBlock[0].takers[MN_TAKER_CORNER_A], 7);
    EXPECT_EQ(mtTeamBlock[0].takers[MN_TAKER_CORNER_B], 8);
    // A player who may not take kicks, and slots outside 0..10.
    mtSquadRecord(0, mtTeamBlock[0].roster[5])->unavailable = 1;
    EXPECT_EQ(mnTakerSetSlot(0, 5), 0);
    EXPECT_EQ(mnTakerSetSlot(0, 11), 0);
    EXPECT_EQ(mnTakerSetSlot(0, -1), 0);
    EXPECT_EQ(mnTakerSetSlot(2, 1), 0);
    EXPECT_EQ(mnTakerSlots[0], 8);
}

TEST_F(TakerMenu, WithoutTheKeepersRowTheCursorSkipsSlotZeroAndUnavailablePlayers) {
    situation(MN_SIT_THROW_IN);
    mtSquadRecord(0, mtTeamBlock[0].roster[3])->usable = 0;
    ASSERT_EQ(mnTakerOpen(0, 5, 0, -1), PADEV_CONSUMED);
    TakerMenuWork* w = mnTakerWork;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->firstRow, 1);
    EXPECT_EQ(w->cursor, 1) << "no taker yet: the first row";
    EXPECT_EQ(sprLayoutGetStep(mnPageLayout(&w->page, 0)), 1);
    std::vector<int> seen;
    for (int i = 0; i < 12; i++) {
        press(1, PADEV_REPEAT);
        seen.push_back(w->cursor);
    }
    for (int c : seen) {
        EXPECT_NE(c, 0) << "never the goalkeeper's row";
        EXPECT_NE(c, 3) << "never a player who may not take kicks";
    }
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[1], 4);
    EXPECT_EQ(seen[8], 1) << "wraps from 10 to 1";
}

// With no taker chosen yet, a decide picks the player under the cursor, also
// at a throw-in, where the cursor cannot open on slot 0 (the goalkeeper's row
// is left out); with a taker chosen, moving off him and deciding replaces him.
TEST_F(TakerMenu, ADecideMakesThePlayerUnderTheCursorTheTaker) {
    struct Case {
        uint8_t situation;
        uint8_t takerBefore;  ///< 0xFF none
        int downs;
        int expect;
    };
    const Case cases[] = {
        {MN_SIT_THROW_IN, 0xFF, 0, 1}, {MN_SIT_THROW_IN, 0xFF, 2, 3}, {MN_SIT_FREE_KICK, 0xFF, 0, 0},
        {MN_SIT_FREE_KICK, 0xFF, 3, 3},   {MN_SIT_CORNER, 5, 2, 7},         {MN_SIT_THROW_IN, 5, 1, 6},
    };
    for (const Case& c : cases) {
        situation(c.situation);
        mnTakerSlots[0] = c.takerBefore;
        ASSERT_EQ(mnTakerOpen(0, 5, 0, -1), PADEV_CONSUMED);
        frames(5);
        for (int i = 0; i < c.downs; i++) press(1, PADEV_REPEAT);
        ASSERT_NE(mnTakerWork, nullptr);
        EXPECT_EQ(mnTakerWork->cursor, c.expect) << "situation " << int(c.situation) << ", downs " << c.downs;
        press(5);
        EXPECT_EQ(mnTakerSlots[0], c.expect) << "situation " << int(c.situation) << ", taker before "
                                             << int(c.takerBefore) << ", downs " << c.downs;
        frames(8);
        EXPECT_EQ(mnTakerWork, nullptr);
        if (mnTakerWork) mnTakerClose();
    }
}

TEST_F(TakerMenu, OneTakerDecideWritesTheSlotAndLeaves) {
    ballAt(13465 - 5000, 0);
    ASSERT_EQ(mnTakerOpen(0, 5, 0, -1), PADEV_CONSUMED);
    frames(5);
    press(1, PADEV_REPEAT);
    press(1, PADEV_REPEAT);
    EXPECT_EQ(mnTakerWork->cursor, 2);
    press(5);
    EXPECT_EQ(mnTakerSlots[0], 2);
    EXPECT_EQ(mtTeamBlock[0].takers[MN_TAKER_NEAR_FREE], 2) << "the new taker is in the side's slots";
    frames(8);
    EXPECT_EQ(mnTakerWork, nullptr) << "faded out and closed";
}

TEST_F(TakerMenu, RowsShowShirtNumbersAndTheCursorsAbilitiesColouredByValue) {
    for (int q = 0; q < 11; q++) mtSquadRecord(0, mtTeamBlock[0].roster[q])->rosterSlotByte = uint8_t(20 + q);
    SquadParamRecord* p = mtSquadRecord(0, mtTeamBlock[0].roster[0]);
    // Placing 79, crossing 80, shooting 94, vision 95: colours 8, 9, 10, 11.
    p->ability[0] = (p->ability[0] & ~(127u << 23)) | 79u << 23;
    p->ability[3] = (p->ability[3] & ~(127u << 14)) | 80u << 14;
    p->ability[4] = (p->ability[4] & ~(127u << 7)) | 94u << 7;
    p->ability[0] = (p->ability[0] & ~(127u << 16)) | 95u << 16;
    ASSERT_EQ(mnTakerOpen(0, 5, 0, -1), PADEV_CONSUMED);
    TakerMenuWork* w = mnTakerWork;
    Text2D* n3 = sprLayoutPartText(w->items[MN_TAKER_ITEM_NUMBER + 3].part);
    ASSERT_NE(n3, nullptr);
    EXPECT_STREQ(sprTextGetString(n3), "24") << "the shirt number + 1";
    const uint8_t want[4] = {8, 9, 10, 11};
    for (int a = 0; a < 4; a++) EXPECT_EQ(w->items[MN_TAKER_ITEM_ABILITY + a].colour, want[a]) << "ability " << a;
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(w->items[MN_TAKER_ITEM_ABILITY + 3].part)), "95");
    EXPECT_EQ(w->items[MN_TAKER_ITEM_NUMBER + 0].colour, 7) << "the row under the cursor";
    EXPECT_EQ(w->items[MN_TAKER_ITEM_NUMBER + 1].colour, 6);
}

TEST_F(TakerMenu, TwoTakersSwapThroughTwoPresses) {
    mtTwoTakerFreeKick = 1;
    mnTakerSlots[0] = 4;
    mnTakerSlots[1] = 6;
    ballAt(13465 - 5000, 0);
    ASSERT_EQ(mnTakerOpen(0, 5, 0, -1), PADEV_CONSUMED);
    TakerMenuWork* w = mnTakerWork;
    EXPECT_EQ(w->step, 0);
    EXPECT_EQ(w->cursor, 4);
    press(1, PADEV_REPEAT);
    EXPECT_EQ(w->cursor, 6) << "choosing between the two takers, the cursor stops only on them";
    press(1, PADEV_REPEAT);
    EXPECT_EQ(w->cursor, 4);
    press(5);  // pick the first taker
    EXPECT_EQ(w->step, 1);
    EXPECT_EQ(w->choosing, 1);
    press(1, PADEV_REPEAT);
    EXPECT_EQ(w->cursor, 5) << "now every row";
    press(5);  // another player becomes the first taker
    EXPECT_EQ(mnTakerSlots[0], 5);
    EXPECT_EQ(mnTakerSlots[1], 6);
    EXPECT_EQ(w->step, 0);
    press(1, PADEV_REPEAT);
    EXPECT_EQ(w->cursor, 6);
    press(5);  // the second taker this time
    EXPECT_EQ(w->choosing, 2);
    press(6);  // cancel in step 1 goes back to step 0
    EXPECT_EQ(w->step, 0);
    ASSERT_NE(mnTakerWork, nullptr);
    press(6);  // cancel in step 0 leaves
    frames(8);
    EXPECT_EQ(mnTakerWork, nullptr);
}

}  // namespace

// The page the command table builds over the pause layout: the rows' number
// texts on parts 62-72, their condition marks on the sprite parts 40-50, the
// six captions on 73-78 in palette colour 0, the five abilities on 79-83 and
// the foot text on 84; the layout of sequence 16 and the four marker layouts
// of sequences 18-21, and the cursor. The markers stand on the part of their
// taker's slot (73 + slot): marker 1 for one taker, 2 and 3 for two. The
// cursor's row is the pause layout 3 anchor's, one row per slot below the
// first shown row.
TEST_F(TakerMenu, ThePageItemsSitOnTheirPartsAndTheMarkersOnTheTakersSlots) {
    struct Range {
        int first, count;
        uint32_t part, kind;
    } const kRanges[] = {
        {MN_TAKER_ITEM_NUMBER, 11, 62, LAYOUT_PART_TEXT}, {MN_TAKER_ITEM_MARK, 11, 40, LAYOUT_PART_SPRITE},
        {MN_TAKER_ITEM_CAPTION, 6, 73, LAYOUT_PART_TEXT}, {MN_TAKER_ITEM_ABILITY, 5, 79, LAYOUT_PART_TEXT},
        {MN_TAKER_ITEM_FOOT, 1, 84, LAYOUT_PART_TEXT},
    };
    struct Case {
        uint8_t twoTakers;
        uint8_t slots[2];
        int markers[2];  ///< the marker layouts on the first and the second taker's slot
    } const kCases[] = {{0, {3, 0xFF}, {1, -1}}, {1, {2, 5}, {2, 3}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.twoTakers ? "two takers" : "one taker");
        mtTwoTakerFreeKick = c.twoTakers;
        mnTakerSlots[0] = c.slots[0];
        mnTakerSlots[1] = c.slots[1];
        PauseFlags.pad = 0;           // the pause menu's close leaves no pausing pad
        ASSERT_EQ(mnPauseOpen(), 1);  // the cursor's rows are the pause menu's
        ASSERT_EQ(mnTakerOpen(0, 5, 0, -1), PADEV_CONSUMED);
        TakerMenuWork* w = mnTakerWork;
        ASSERT_NE(w, nullptr);
        for (const Range& r : kRanges)
            for (int i = 0; i < r.count; i++) {
                const LayoutPart* p = w->items[r.first + i].part;
                ASSERT_NE(p, nullptr) << "item " << r.first + i;
                EXPECT_EQ(p->id, r.part + uint32_t(i)) << "item " << r.first + i;
                EXPECT_EQ(p->kind, r.kind) << "item " << r.first + i;
            }
        for (int i = MN_TAKER_ITEM_CAPTION; i < MN_TAKER_ITEM_ABILITY; i++) EXPECT_EQ(w->items[i].colour, 0) << i;
        EXPECT_EQ(w->items[MN_TAKER_ITEM_FOOT].colour, 0);
        ASSERT_EQ(w->page.objectCount, 5) << "sequence 16's layout and the four marker layouts";
        EXPECT_EQ(w->page.extraCount, 1) << "the cursor";
        for (int m = 0; m <= 4; m++)
            EXPECT_EQ(mnPageLayout(&w->page, m)->sequenceIndex, m == 0 ? 16 : 17 + m) << "layout " << m;
        for (int t = 0; t < 2; t++) {
            if (c.markers[t] < 0) continue;
            float part[4], at[4];
            ASSERT_TRUE(sprLayoutGetPartRect(mnPageLayout(&w->page, 0), uint32_t(73 + c.slots[t]), part));
            sprLayoutGetPosition(mnPageLayout(&w->page, c.markers[t]), at);
            EXPECT_FLOAT_EQ(at[0], part[0]) << "marker " << c.markers[t];
            EXPECT_FLOAT_EQ(at[1], part[1]) << "marker " << c.markers[t];
        }
        // The cursor on its row of the pause layout 3 anchor.
        float row[4];
        ASSERT_NE(mnPauseFrameStep(row, 3, 0), nullptr);
        SprRect cursor{};
        ASSERT_NE(mnCmncsrGetRect(static_cast<MnCursor*>(w->page.objects[w->page.objectCount]), &cursor), nullptr);
        EXPECT_FLOAT_EQ(cursor.y, row[1] + float(w->cursor - w->firstRow) * row[3]);
        EXPECT_FLOAT_EQ(cursor.h, row[3]);
        mnTakerClose();
        mnPauseClose(-1);
    }
}
