// The pause's substitution screen, driven by the pad: step 0 keeps the
// cursor on the eleven, step 1 picks the partner anywhere; a swap on the
// pitch changes the roster at once, a substitution waits as pending and is
// taken back by choosing the pair again; the counter follows; the screen
// refuses to open without a pad on a side.
#include "matchui/pause/subsscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "match/control/padcontrol.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/core/match.h"
#include "matchui/menupages.h"
#include "matchui/menus/padsides.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/matchpage.h"
#include "ui/menuquery.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

// The view button, 8, is sent as a repeat like the directions; decide and back are single presses.
constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kDecide = 5, kBack = 6, kNext = 8;
constexpr uint32_t kDecideSound = 0x84008400, kBackSound = 0x84008401, kRefused = 0x8c008005;
constexpr FileId kPackPause = 0x10775;

// Each test gets the real pause menu with pad 0 on side 0, two full squads of fit, usable players
// and three substitutions. The tests then spoil single records to reach the case they want.
class Subs : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        const PackBytes pause = fixture::packFile({fixture::groupFile(0x0b, {{0x2e, 0, "SUBSTITUTIONS"}})});
        ASSERT_NE(sprResPackRegister(kPackPause, pause.data(), uint32_t(pause.size()), memGetCurrentHeap()), nullptr);
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        mtTeamBlockReset();
        std::memset(mtSquad, 0, sizeof mtSquad);
        // Both sides get the same slot numbers and names, the second side's records following the
        // first's. Stamina equal to its maximum makes a full gauge the starting point.
        for (int i = 0; i < 2 * MT_SQUAD_SLOTS; i++) {
            mtSquad[i].usable = 1;
            mtSquad[i].rosterSlotByte = uint8_t(i % MT_SQUAD_SLOTS);
            mtSquad[i].maxStamina = 1000;
            mtSquad[i].stamina = 1000;
            std::snprintf(mtSquad[i].name, sizeof mtSquad[i].name, "P%d", i % MT_SQUAD_SLOTS);
        }
        // This byte is the squad size that hudSubsRowCount reads; 23 gives the screen its full set
        // of rows.
        mtCfgSetByte3(23);
        mtCfgSetByte4(255);
        // The limit is the second number of the counter, so a fresh screen reads "0/3".
        mtSubsLimit = 3;
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
    }
    void TearDown() override {
        // Two backs close the screen from either step: in step 1 the first returns to step 0 and
        // the second closes, while in step 0 the first closes and the second is passed on by the
        // closing screen.
        if (hudPauseScreenWork) {
            press(kBack);
            press(kBack);
            settle();
        }
        if (mnPauseWork) mnPauseClose(-1);
        frames(2);
        // Roster, pending changes and squad are globals shared with other tests, so they are
        // cleared again after the screen and the menu have gone.
        mtTeamBlockReset();
        std::memset(mtSquad, 0, sizeof mtSquad);
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    static void press(int button) {
        const bool repeats = button == kUp || button == kDown || button == kLeft || button == kRight ||
                             button == kNext;
        mnPadEvSend(0, button, repeats ? PADEV_REPEAT : PADEV_PRESS);
        taskRunUpdateList();
    }
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    // Reads the global anew on each call, so after settle() it gives null instead of a stale
    // pointer.
    static SubsScreenWork* w() { return static_cast<SubsScreenWork*>(hudPauseScreenWork); }
    static void settle() {
        for (int i = 0; i < 120 && hudPauseScreenWork; i++) taskRunUpdateList();
        frames(2);
    }
    // Opens the screen through the pause menu's own item.
    static void open() {
        // The lookup proves that the open menu offers the item. The opener is then called
        // directly, so the menu's cursor does not have to stand on it.
        const int item = mnPauseFindItem(PAUSE_T_SUBSTITUTION);
        ASSERT_GE(item, 0);
        ASSERT_EQ(hudSubsOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        ASSERT_NE(w(), nullptr);
        frames(10);
    }
    static void moveTo(int row) {
        // Walks one row at a time towards the target; 40 presses are more than the 23 rows need.
        // In step 0 only rows 0 to 10 can be reached, since the cursor wraps within the eleven and
        // a bench row would fail the assert.
        for (int i = 0; i < 40 && w()->cursor != row; i++) press(w()->cursor < row ? kDown : kUp);
        ASSERT_EQ(w()->cursor, row);
    }
    static std::string counter() { return sprTextGetString(w()->counter); }
    // Goes from a row to the player through the roster, so the record follows the roster: after a
    // swap on the pitch the same row gives another player. The reference itself stays with the
    // player.
    static SquadParamRecord& sq(int side, int row) {
        return mtSquad[side * MT_SQUAD_SLOTS + mtTeamBlock[side].roster[row]];
    }
};

TEST_F(Subs, RowsFollowTheSquadSizeAndExcludedRecords) {
    // The row count is the smallest of the squad size, 23 and the side's 32 records less the
    // excluded ones. With 23 asked for, 9 excluded leave 23 rows but 10 leave 22; with 18, it
    // takes 15 excluded to drop to 17.
    struct Case {
        int squad, excluded, rows;
    } const kCases[] = {{23, 0, 23}, {23, 9, 23}, {23, 10, 22}, {18, 0, 18}, {18, 14, 18}, {18, 15, 17},
                        {30, 0, 23}, {0, 0, 0}};
    for (const Case& c : kCases) {
        mtCfgSetByte3(c.squad);
        // Only the second side's records are marked empty, so side 0 shows that the count is taken
        // per side.
        for (int s = 0; s < MT_SQUAD_SLOTS; s++) mtSquad[MT_SQUAD_SLOTS + s].empty = s < c.excluded ? 1 : 0;
        EXPECT_EQ(hudSubsRowCount(1), c.rows) << c.squad << " " << c.excluded;
        EXPECT_EQ(hudSubsRowCount(0), c.squad < 23 ? c.squad : 23) << "side 0 keeps its records";
    }
    // Only sides 0 and 1 exist; another number gives no rows.
    EXPECT_EQ(hudSubsRowCount(2), 0);
}

TEST_F(Subs, ConditionIconByAbsenceAndFlags) {
    // The order of precedence: unavailable or withdrawn gives 10, before any condition. Otherwise
    // an absence of level 2 adds 5 to the condition, so condition 2 shows icon 7, and a player
    // without an absence shows the condition itself.
    struct Case {
        const char* what;
        void (*prepare)(SquadParamRecord&, SquadAbsenceState&);
        int icon;
    } const kCases[] = {
        {"condition level", [](SquadParamRecord&, SquadAbsenceState& a) { a.sqCurlClass = 3; }, 3},
        {"severe: condition + 5", [](SquadParamRecord&, SquadAbsenceState& a) {
             a.sqCurlClass = 2;
             a.absence.level = 2;
         }, 7},
        {"unavailable wins", [](SquadParamRecord& p, SquadAbsenceState& a) {
             a.absence.level = 2;
             p.unavailable = 1;
         }, 10},
        {"withdrawn", [](SquadParamRecord&, SquadAbsenceState& a) { a.withdrawn = 1; }, 10},
    };
    for (const Case& c : kCases) {
        SquadParamRecord& p = mtSquad[4];
        SquadAbsenceState& a = *mtAbsenceOf(&p);
        // The cases share one player, so his absence and his flag are cleared first; otherwise the
        // withdrawn case would still carry the unavailable flag of the case before.
        a = SquadAbsenceState{};
        p.unavailable = 0;
        c.prepare(p, a);
        EXPECT_EQ(hudSubsConditionIcon(0, 4), c.icon) << c.what;
        EXPECT_EQ(mpPlayerCondition(0, 4), c.icon) << "the takers' list, " << c.what;
    }
    // An absence that remains after healing shows its class, a healed one the condition.
    SquadParamRecord& p = mtSquad[5];
    SquadAbsenceState& a = *mtAbsenceOf(&p);
    a = SquadAbsenceState{};
    a.sqCurlClass = 1;
    bool sawAbsence = false;
    for (int level = 3; level <= 5; level++) {
        a.absence.level = level;
        a.absence.healedLevels = 0;
        const int cls = taiGetInjuryClass(&p, 1);
        // The expected icon is built from the class that taiGetInjuryClass returns: class 0 falls
        // back to the condition, here 1, and a higher class adds to 10, so class 2 would show 12.
        EXPECT_EQ(hudSubsConditionIcon(0, 5), cls == 0 ? 1 : 10 + cls) << "level " << level;
        sawAbsence |= cls != 0;
        // Healing as many levels as the absence has leaves nothing of it, and the icon returns to
        // the condition.
        a.absence.healedLevels = uint8_t(level);
        EXPECT_EQ(hudSubsConditionIcon(0, 5), 1) << "healed, level " << level;
    }
    // Without this check the loop would pass even if each level gave class 0 and the icons above
    // 10 went untested.
    EXPECT_TRUE(sawAbsence);
    // Slots run from 0 to 31 on a side; 32 would be the other side's first record, so it must give
    // 0.
    EXPECT_EQ(hudSubsConditionIcon(0, 32), 0) << "a slot past the side's records";
}

TEST_F(Subs, BarBlendAndColumnMoves) {
    // In these cases alphas below 128 add colour * alpha / 127 and keep the low 8 bits: 128 + 173
    // * 51 / 127 = 197, while 128 + 204 = 332 wraps to 76. From 128 up the two are mixed over 255:
    // (55 * 200 + 100 * 200) / 255 = 121.
    struct Blend {
        uint8_t c, colour, alpha, out;
    } const kBlends[] = {{128, 255, 102, (128 + 255 * 102 / 127) & 0xFF}, {128, 0, 102, 128}, {128, 173, 51, 197},
                         {100, 200, 128, (127 * 100 + 200 * 128) / 255}, {10, 0, 255, 0}, {200, 100, 200, 121}};
    for (const Blend& b : kBlends)
        EXPECT_EQ(hudSubsBlend(b.c, b.colour, b.alpha), b.out) << int(b.c) << " " << int(b.colour) << " " << int(b.alpha);
    // A pitch row goes 11 down and stops at the last row, a bench row goes 11 up and stops at row
    // 10. So 22 of 23 lands on 10, not 11, and 8 of 18 lands on 17, not 19.
    struct Column {
        int row, rows, to;
    } const kColumns[] = {{0, 23, 11}, {10, 23, 21}, {11, 23, 0}, {21, 23, 10}, {22, 23, 10},
                          {8, 18, 17}, {9, 18, 17}, {17, 18, 6}};
    for (const Column& c : kColumns) EXPECT_EQ(hudSubsColumnRow(c.row, c.rows), c.to) << c.row << " of " << c.rows;
}

TEST_F(Subs, StepZeroKeepsTheCursorOnTheEleven) {
    open();
    EXPECT_EQ(w()->rows, 23);
    EXPECT_EQ(w()->selectable, 11);
    EXPECT_EQ(w()->step, 0);
    // -1 means that no first player is chosen; step 1 stores his row here.
    EXPECT_EQ(w()->first, -1);
    EXPECT_EQ(counter(), "0/3");
    press(kUp);
    EXPECT_EQ(w()->cursor, 10) << "up from the goalkeeper wraps to the last of the eleven";
    press(kDown);
    EXPECT_EQ(w()->cursor, 0);
    // Thirty presses pass the end of the eleven twice and finish on row 8, since 30 is two rounds
    // of 11 and 8 more.
    for (int i = 0; i < 30; i++) {
        press(kDown);
        ASSERT_LT(w()->cursor, 11);
    }
    const int at = w()->cursor;
    press(kRight);
    press(kLeft);
    EXPECT_EQ(w()->cursor, at) << "the columns wait for step 1";
    EXPECT_EQ(w()->colour[at], SUBS_COLOUR_CURSOR);
    EXPECT_GE(w()->cursorMarker, 0);
    press(kNext);
    EXPECT_EQ(w()->view, 1) << "the gauges";
    press(kNext);
    EXPECT_EQ(w()->view, 0);
}

TEST_F(Subs, TheSameRowTwiceGoesBackWithTheBackSound) {
    open();
    moveTo(4);
    press(kDecide);
    EXPECT_EQ(w()->step, 1);
    EXPECT_EQ(w()->first, 4);
    // Choosing the first player opens all 23 rows to the cursor; going back narrows them to the
    // eleven again.
    EXPECT_EQ(w()->selectable, 23);
    EXPECT_EQ(w()->colour[4], SUBS_COLOUR_FIRST);
    sndInterimReset();
    // The cursor has not moved, so the partner is the first player himself. That counts as a way
    // back and not as a refusal, hence the check for both sounds.
    press(kDecide);
    EXPECT_TRUE(played(kBackSound));
    EXPECT_FALSE(played(kRefused));
    EXPECT_EQ(w()->step, 0);
    EXPECT_EQ(w()->first, -1);
    EXPECT_EQ(w()->selectable, 11);
    // Back in step 1 also returns to step 0; back in step 0 closes.
    press(kDecide);
    press(kBack);
    EXPECT_EQ(w()->step, 0);
    // The first back must only leave step 1; the screen has to be there still for the second one
    // to close.
    ASSERT_NE(w(), nullptr);
    press(kBack);
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(mtSubsPending[0], 0);
}

TEST_F(Subs, SwapOnThePitchAndSubstitutionWithTakeBack) {
    open();
    // Both slots are copied before the swap, because the roster entries themselves change.
    const uint8_t at2 = mtTeamBlock[0].roster[2], at5 = mtTeamBlock[0].roster[5];
    moveTo(2);
    press(kDecide);
    moveTo(5);
    press(kDecide);
    EXPECT_EQ(mtTeamBlock[0].roster[2], at5) << "two on the pitch change places at once";
    EXPECT_EQ(mtTeamBlock[0].roster[5], at2);
    // A swap on the pitch is not a substitution, so nothing is pending and the counter does not
    // move.
    EXPECT_EQ(mtSubsPending[0], 0);
    EXPECT_STREQ(sprTextGetString(w()->name[2]), mtSquad[at5].name) << "the rows are drawn again";
    // A bench player for the one on row 3: pending, counted, marked.
    const uint8_t off = mtTeamBlock[0].roster[3], on = mtTeamBlock[0].roster[14];
    moveTo(3);
    press(kDecide);
    // Right jumps from row 3 to row 14, the row 11 further on in the bench column.
    press(kRight);
    EXPECT_EQ(w()->cursor, 14);
    sndInterimReset();
    press(kDecide);
    EXPECT_TRUE(played(kDecideSound));
    EXPECT_EQ(mtSubsPending[0], 1);
    // The pending change names the players by roster slot, not by row, so it is compared with the
    // slots read before.
    EXPECT_EQ(mtTeamBlock[0].subs[0].in, on);
    EXPECT_EQ(mtTeamBlock[0].subs[0].out, off);
    EXPECT_EQ(mtTeamBlock[0].roster[3], off) << "the match carries it out when play resumes";
    EXPECT_EQ(counter(), "1/3");
    EXPECT_EQ(w()->marked[3], 1);
    EXPECT_EQ(w()->marked[14], 1);
    EXPECT_EQ(w()->step, 0);
    // Row 14 is out of reach in step 0, so the cursor cannot stay where the partner was chosen.
    EXPECT_EQ(w()->cursor, 3) << "the cursor comes back to the eleven";
    // The same pair again takes it back.
    press(kDecide);
    // The cursor already stands on row 3, so decide, right and decide choose the same two players.
    // The pair is found among the pending changes and removed instead of being entered a second
    // time.
    press(kRight);
    press(kDecide);
    EXPECT_EQ(mtSubsPending[0], 0);
    EXPECT_EQ(counter(), "0/3");
    EXPECT_EQ(w()->marked[3], 0);
}

TEST_F(Subs, RefusedPartnersGreyAndSoundTheRefusal) {
    // A limit of 0 closes the bench from the start, while row 15 is barred for a reason of its
    // own, having been substituted. The two can then be told apart by step.
    mtSubsLimit = 0;
    sq(0, 15).substituted = 1;
    open();
    EXPECT_EQ(w()->colour[1], SUBS_COLOUR_PLAIN);
    moveTo(1);
    press(kDecide);
    EXPECT_EQ(w()->colour[12], SUBS_COLOUR_GREY) << "no substitutions left";
    EXPECT_EQ(w()->colour[6], SUBS_COLOUR_PLAIN) << "a swap on the pitch is still open";
    press(kRight);
    sndInterimReset();
    press(kDecide);
    EXPECT_TRUE(played(kRefused));
    EXPECT_EQ(w()->step, 1) << "a refusal keeps the choice";
    EXPECT_EQ(mtSubsPending[0], 0);
    press(kBack);
    EXPECT_EQ(w()->colour[15], SUBS_COLOUR_GREY) << "step 0 greys what cannot be chosen first";
    // Row 14 stays plain although no substitution is left: the limit counts only when a partner is
    // judged, not for the first choice.
    EXPECT_EQ(w()->colour[14], SUBS_COLOUR_PLAIN);
    EXPECT_EQ(hudSubsCanPickFirst(0, 15), 0);
    // Set behind the screen's back, so only the rule is asked here and not the drawn colours. Row
    // 8 shows that the card bars one player and not the side.
    sq(0, 7).redCard = 1;
    EXPECT_EQ(hudSubsCanPickFirst(0, 7), 0);
    EXPECT_EQ(hudSubsCanPickFirst(0, 8), 1);
}

TEST_F(Subs, RefusedWithoutAPadOnASideOrWhileARestartIsPending) {
    // The fixture's pad on side 0 and no restart pending: the screen opens.
    ASSERT_EQ(hudPauseCanManageTeam(), 1);
    // Each case breaks one of the two conditions and keeps the other, so neither refusal can hide
    // behind the other.
    struct Case {
        const char* what;
        bool noPad;
        uint8_t restartPending;
    } const kCases[] = {{"no pad on a side", true, 0}, {"a foul's restart pending", false, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const PadControlRecord kept = PadControlRecords[0];
        // Clears every control record; putting record 0 back afterwards is enough, as it is the
        // only one the fixture fills.
        if (c.noPad) plPadControlReset();
        mtRestartPending = c.restartPending;
        sndInterimReset();
        EXPECT_EQ(hudPauseCanManageTeam(), 0);
        // A refusal still consumes the event, so the return value does not tell it from an
        // opening. The null work and the refusal sound do.
        EXPECT_EQ(hudSubsOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        EXPECT_EQ(hudPauseScreenWork, nullptr);
        EXPECT_TRUE(played(kRefused));
        mtRestartPending = 0;
        PadControlRecords[0] = kept;
    }
    EXPECT_EQ(hudPauseCanManageTeam(), 1) << "and both undone, it may again";
}

TEST_F(Subs, GaugesShowFitnessAndBarsTheRows) {
    // The records are changed before the screen opens, with the untouched row 0 as the full gauge
    // to compare with. Row 4 has a maximum of 0, which must not end in a division by zero.
    sq(0, 1).stamina = 500;
    sq(0, 2).stamina = 0;
    sq(0, 3).stamina = 2000;  // above the most reads as full
    sq(0, 4).maxStamina = 0;  // no most: reads as one unit
    open();
    press(kNext);
    ASSERT_EQ(w()->view, 1);
    // The width is 30 times stamina over maximum, held between 0 and 30, and the colour value is
    // 255 times the same share: 500 of 1000 gives 15 and 127. Row 4 counts its maximum as 1, so
    // 1000 over 1 is cut to full.
    struct Case {
        int row;
        float width;
        uint8_t s;
    } const kCases[] = {{0, 30, 255}, {1, 15, 127}, {2, 0, 0}, {3, 30, 255}, {4, 30, 255}};
    for (const Case& c : kCases) {
        const Sprite2D* fill = w()->gaugeFill[c.row];
        const Sprite2D* frame = w()->gaugeFrame[c.row];
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->visible, 1) << c.row;
        EXPECT_EQ(frame->visible, 1) << c.row;
        EXPECT_FLOAT_EQ(fill->corners[1].x - fill->corners[0].x, c.width) << c.row;
        // The frame stays 32 wide whatever the fitness, which leaves one unit on each side of a
        // full fill of 30.
        EXPECT_FLOAT_EQ(frame->corners[1].x - frame->corners[0].x, 32) << c.row;
        EXPECT_FLOAT_EQ(fill->corners[0].x - frame->corners[0].x, 1) << "inset, row " << c.row;
        EXPECT_FLOAT_EQ(fill->corners[2].y - fill->corners[0].y, 10) << c.row;
        EXPECT_EQ(fill->colours[0][0], 0) << c.row;
        EXPECT_EQ(fill->colours[0][1], 255) << c.row;
        // Only part of the fill's colour follows the fitness: the first corner keeps 0 and 255 in
        // its first two channels, while these channels of corners 1 and 3 carry the share.
        EXPECT_EQ(fill->colours[1][0], c.s) << c.row;
        EXPECT_EQ(fill->colours[3][2], c.s) << c.row;
        EXPECT_EQ(w()->position[c.row]->visible, 0) << "the gauge in place of the position, row " << c.row;
    }
    press(kNext);
    EXPECT_EQ(w()->gaugeFill[1]->visible, 0);
    EXPECT_EQ(w()->position[1]->visible, 1);
    EXPECT_EQ(w()->position[12]->visible, 1) << "the bench shows its registered position";
    // The cursor's bar: grey blended with the even rows' entry; a marked row's
    // bar takes the pitch's or the bench's entry over its parity's.
    frames(20);
    EXPECT_EQ(w()->fadeAlpha, 255);
    uint8_t rgba[4];
    sprTextGetColour(w()->number[0], rgba);
    EXPECT_EQ(rgba[3], 255) << "every row fades in";
    moveTo(1);
    press(kDecide);
    moveTo(12);
    press(kDecide);
    ASSERT_EQ(mtSubsPending[0], 1);
    struct Bar {
        int row;
        uint8_t rgb[3];
    };
    // The fourth value of a palette entry is its alpha, so the entry gives both the colour and the
    // strength of the blend.
    auto blend = [](uint8_t c, int entry, int ch) {
        return hudSubsBlend(c, mnPagePalette[entry][ch], mnPagePalette[entry][3]);
    };
    int seen = 0;
    // Bars are not tied to a fixed row, so the visible ones are searched and the cursor's own bar
    // is left out. With the cursor back on row 1, the only one left is that of row 12.
    for (int b = 0; b < SUBS_BARS; b++) {
        const Sprite2D* bar = w()->bars[b];
        if (!bar->visible || b == w()->cursorMarker) continue;
        seen++;
        const bool pitch = bar->corners[0].x < 0;
        const int parity = pitch ? 1 : 12 % 2;  // rows 1 and 12
        for (int ch = 0; ch < 3; ch++) {
            // Two blends on grey 128, in this order: first the entry for the row's parity, 16 for
            // even row 12, then 19 for a marked bench row. A marked row on the pitch would take 18
            // instead.
            const uint8_t c = blend(blend(128, parity == 0 ? 16 : 17, ch), pitch ? 18 : 19, ch);
            EXPECT_EQ(bar->colours[0][ch], c) << (pitch ? "pitch" : "bench") << " channel " << ch;
        }
    }
    EXPECT_EQ(seen, 1) << "the bench player of the pending change (the one going off holds the cursor)";
    EXPECT_EQ(w()->cursor, 1);
    EXPECT_EQ(w()->marked[1], 1);
}

// The bench rows show each player's registered position (bits 12..15 of his
// first ability word) through the menu's icon numbers; a number without a
// cell shows nothing, and the gauges' view hides them all.
TEST_F(Subs, TheBenchShowsRegisteredPositions) {
    struct Case {
        int row;
        uint32_t kind;
        int cell;  // -1: nothing shown
    } const kCases[] = {{11, 5, 8}, {12, 0, 0}, {13, 1, -1}, {14, 12, 22}, {15, 13, -1}, {16, 15, -1}};
    // The lower twelve bits are all set, so a reader that forgets to shift or mask gets a wrong
    // number: kind 5 is stored as 0x5FFF. The words are written before the screen opens and draws
    // its rows.
    for (const Case& c : kCases) sq(0, c.row).ability[0] = c.kind << 12 | 0x0FFFu;
    open();
    // Builds the texture coordinate as the sprite stores it: ten bits each, times 16, with v in
    // the upper half and u in the lower. For u = 8 and v = 3 that is 0x00300080.
    auto packed = [](int cell) {
        SprUvRect uv{};
        EXPECT_TRUE(mnIconCellRect(cell, &uv));
        return uint32_t((uv.v & 0x3ff) * 16) << 16 | uint32_t((uv.u & 0x3ff) * 16);
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.row);
        const Sprite2D* icon = w()->position[c.row];
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->visible, c.cell >= 0 ? 1 : 0);
        // A hidden icon's coordinates are not compared, since no cell exists to take them from.
        if (c.cell >= 0) {
            EXPECT_EQ(icon->uv[0].packed, packed(c.cell));
        }
    }
    press(kNext);
    for (const Case& c : kCases) EXPECT_EQ(w()->position[c.row]->visible, 0) << "gauges, row " << c.row;
    press(kNext);
    EXPECT_EQ(w()->position[12]->visible, 1) << "and back";
    // Coming back from the gauges must apply each row's own rule again and not simply show all
    // icons, so row 13 stays hidden.
    EXPECT_EQ(w()->position[13]->visible, 0);
}

TEST_F(Subs, PlayersWhoCannotLeaveOrComeOn) {
    // The substituted flag bars a player only on the bench: with it set, row 3 may still be chosen
    // to leave but row 14 may not come on. One caution is allowed, and two count like a red card.
    struct Case {
        const char* what;
        int row;
        void (*prepare)(SquadParamRecord&);
        int pick;
    } const kCases[] = {
        {"one caution", 3, [](SquadParamRecord& p) { p.yellowCards = 1; }, 1},
        {"two cautions", 3, [](SquadParamRecord& p) { p.yellowCards = 2; }, 0},
        {"sent off", 3, [](SquadParamRecord& p) { p.redCard = 1; }, 0},
        {"not usable", 3, [](SquadParamRecord& p) { p.usable = 0; }, 0},
        {"substituted, on the pitch", 3, [](SquadParamRecord& p) { p.substituted = 1; }, 1},
        {"substituted, on the bench", 14, [](SquadParamRecord& p) { p.substituted = 1; }, 0},
    };
    for (const Case& c : kCases) {
        SquadParamRecord& p = sq(0, c.row);
        // Most cases use the same player, so his record is saved and put back; otherwise the
        // caution, card and usable flags would pile up.
        const SquadParamRecord keep = p;
        c.prepare(p);
        EXPECT_EQ(hudSubsCanPickFirst(0, c.row), c.pick) << c.what;
        p = keep;
    }
    // Slot 40 lies past the 32 records of a side and would land on the other side's record 8, so
    // the slot must be checked before it is used as an index. The next two lines try a row and a
    // side out of range.
    mtTeamBlock[0].roster[20] = 40;  // a slot past the side's records
    EXPECT_EQ(hudSubsCanPickFirst(0, 20), 0);
    EXPECT_EQ(hudSubsCanPickFirst(0, 32), 0);
    EXPECT_EQ(hudSubsCanPickFirst(2, 3), 0);
}

TEST_F(Subs, AClosingScreenTakesNoMoreKeys) {
    open();
    // press() runs a single pass after the key, so the screen is caught early in its fade, with
    // its work still there.
    press(kBack);
    ASSERT_NE(w(), nullptr);
    ASSERT_EQ(w()->closing, SUBS_CLOSING);
    EXPECT_LT(w()->fadeAlpha, 255) << "fading out";
    uint8_t rgba[4];
    // The first and the last of the 23 rows stand for the whole list.
    for (int r : {0, 22}) {
        sprTextGetColour(w()->number[r], rgba);
        EXPECT_EQ(rgba[3], w()->fadeAlpha) << "row " << r << " fades with the screen";
    }
    const int cursor = w()->cursor;
    // Each routine is called directly, past the key bindings, and must pass the event on by its
    // own check; the cursor, view and step read afterwards show that nothing moved.
    for (auto routine : {hudSubsUp, hudSubsDown, hudSubsDecide, hudSubsBack, hudSubsColumn, hudSubsToggleView})
        EXPECT_EQ(routine(0, kDecide, PADEV_PRESS, -1), PADEV_PASS);
    EXPECT_EQ(w()->cursor, cursor);
    EXPECT_EQ(w()->view, 0);
    EXPECT_EQ(w()->step, 0);
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    // Now the work pointer is null, and the routines must find that out before they read it. The
    // frame routine below meets the same state and returns 1.
    for (auto routine : {hudSubsUp, hudSubsDecide, hudSubsBack})
        EXPECT_EQ(routine(0, kDecide, PADEV_PRESS, -1), PADEV_PASS) << "no screen";
    EXPECT_EQ(hudSubsFrame(0), 1);
}

}  // namespace

namespace {

// A pad's side: its control record first, else the side whose owner it is;
// online, the peer's own side whatever the pad.
TEST(PadSide, RecordThenSideOwnerThenNone) {
    c9Reset();
    // In the pad, team and owner fields 255 means none. The sides differ where two sources
    // compete: the record says side 1 while the ownership says side 0, so the answer tells which
    // was used.
    struct Case {
        const char* what;
        uint8_t recordPad, recordTeam;  // record 0
        uint8_t owner0, owner1;
        int online;
        int pad;
        int side;
    } const kCases[] = {
        {"the record's side", 2, 1, 255, 255, 0, 2, 1},
        {"a record wins over an ownership", 2, 1, 2, 255, 0, 2, 1},
        {"a free record is no side", 2, 255, 255, 255, 0, 2, -1},
        {"nor is a record of neither side", 2, 2, 255, 255, 0, 2, -1},
        {"no record: owner of side 0", 255, 255, 3, 255, 0, 3, 0},
        {"no record: owner of side 1", 255, 255, 255, 4, 0, 4, 1},
        {"a free record, then the ownership", 5, 255, 255, 5, 0, 5, 1},
        {"neither", 255, 255, 0, 1, 0, 6, -1},
        {"no pad matches the owners' none", 255, 255, 255, 255, 0, 255, -1},
        {"online: the peer's side", 255, 255, 255, 255, 1, 6, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so that record 0 is the only one that can match the pad and the
        // others stay free.
        plPadControlReset();
        PadControlRecords[0].padSlot = c.recordPad;
        PadControlRecords[0].team = c.recordTeam;
        mmSideOwner[0] = c.owner0;
        mmSideOwner[1] = c.owner1;
        onlInterimSetOnlineMode(c.online);
        // Pad 255 equals the owners' value for none and must still give -1, or a side without an
        // owner would seem to belong to it. With online mode on, pad 6 gets side 0 though no
        // record or owner names it.
        EXPECT_EQ(hudPadSide(c.pad), c.side);
    }
    // This test has no fixture to clean up after it, so the online mode, owners and records are
    // put back here.
    onlInterimSetOnlineMode(0);
    mmSideOwner[0] = mmSideOwner[1] = 255;
    plPadControlReset();
}

}  // namespace
