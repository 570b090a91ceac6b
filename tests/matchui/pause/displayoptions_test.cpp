// The pause menu's display options: the rows by pause kind and mode five's
// sub-mode, the radar mode wrapping both ways, the switches and the radar
// colours reaching the display options word at once, cancel putting back
// what was in force at opening, decide storing the word in the game options,
// the side-indicator row passed over while both sides are the computer's, a
// list without rows, and keys ignored while the network is busy.
#include "matchui/pause/displayoptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "matchui/menupages.h"
#include "matchui/menus/padsides.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/radar.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "modes/modefive/modefive.h"
#include "net/online/online.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/matchpage.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kDecide = 5, kBack = 6;
constexpr uint32_t kDecideSound = 0x84008400, kBackSound = 0x84008401, kValueSound = 0x8400f803, kRefused = 0x8c008005;
constexpr FileId kPack = 0x10778, kPackOn = 0x10779;

TEST(DisplayRows, ListsByPauseKindAndModeFivesSubMode) {
    struct Case {
        const char* what;
        int pauseKind;
        uint32_t gameMode, subMode;
        int sub4;
        int count, rowKind;
        std::vector<int> effective;  // the effective rows in order
    };
    const Case cases[] = {
        {"offline", 0, 0, 0, 0, 9, DISPLAY_LIST_A, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"online", PAUSE_KIND_ONLINE, 0, 0, 0, 9, DISPLAY_LIST_A, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"mode five, sub-mode 0", 5, 5, 0, 0, 7, DISPLAY_LIST_B, {0, 1, 2, 3, 4, 5, 11}},
        {"mode five, sub-mode 2", 6, 5, 2, 0, 6, DISPLAY_LIST_M5_SUB2, {0, 1, 2, 3, 9, 10}},
        {"mode five, sub-mode 3", 7, 5, 3, 0, 4, DISPLAY_LIST_SHORT, {0, 1, 2, 3}},
        {"mode five, sub-mode 5", 7, 5, 5, 0, 4, DISPLAY_LIST_SHORT, {0, 1, 2, 3}},
        {"mode five, sub-mode 4 with the long list", 9, 5, 4, 1, 7, DISPLAY_LIST_B, {0, 1, 2, 3, 4, 5, 11}},
        {"mode five, sub-mode 4", 9, 5, 4, 0, 4, DISPLAY_LIST_SHORT, {0, 1, 2, 3}},
        {"mode five, sub-mode 1: no rows", 6, 5, 1, 0, 0, DISPLAY_LIST_A, {}},
    };
    for (const Case& c : cases) {
        mtGameModeWord = c.gameMode;
        m5InterimSetSubMode(c.subMode, 0);
        m5InterimSetSub4Check(c.sub4);
        int kind = -1;
        EXPECT_EQ(optRowList(c.pauseKind, &kind), c.count) << c.what;
        EXPECT_EQ(kind, c.rowKind) << c.what;
        for (size_t r = 0; r < c.effective.size(); r++)
            EXPECT_EQ(optEffectiveRow(kind, int(r)), c.effective[r]) << c.what << " row " << r;
    }
    mtGameModeWord = 0;
    m5InterimSetSubMode(0, 0);
    m5InterimSetSub4Check(0);
}

class Display : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT, MN_ARROW_DEF}));
        std::vector<fixture::Item> items{{0x00, 0, "DISPLAY"}, {0x0f, 0, "RADAR OFF"}, {0x03, 0, "RADAR 1"},
                                         {0x04, 0, "RADAR 2"}, {0x07, 0, "TALL 1"},    {0x05, 0, "TALL 2"},
                                         {0x30, 0, "KIT"}};
        for (uint16_t e = 0; e < 12; e++) items.push_back({uint16_t(0x40 + e), 0, "ROW" + std::to_string(e)});
        const PackBytes pack = fixture::packFile({fixture::groupFile(0x0f, items)});
        const PackBytes on = fixture::packFile({fixture::groupFile(0x0c, {{0x16, 0, "ON"}, {0x17, 0, "OFF"}}),
                                                fixture::groupFile(0x6c, {{0x67, 0, "%d"}})});
        ASSERT_NE(sprResPackRegister(kPack, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackOn, on.data(), uint32_t(on.size()), memGetCurrentHeap()), nullptr);
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        PauseSetup.kind = 0;
        PauseSetup.menuLock = 0;
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        mtGameModeWord = 0;
        cmpHumanSide = 0;
        mmSideOwner[0] = 0;
        mmSideOwner[1] = 0xFF;
        optRadarColour[0] = optRadarColour[1] = 0;
        hudRadarUsePalette(0);
        hudOptSetCamera(0);
        onlInterimSetNetBusy(0);
        dbBlocks.block[0] = block0;
        DisplayOptionsWord = uint16_t(DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE);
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
        onlInterimSetNetBusy(0);
        dbBlocks.block[0] = nullptr;
        mmSideOwner[0] = mmSideOwner[1] = 0xFF;
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    static void press(int button) {
        const bool repeats = button == kUp || button == kDown || button == kLeft || button == kRight;
        mnPadEvSend(0, button, repeats ? PADEV_REPEAT : PADEV_PRESS);
        taskRunUpdateList();
    }
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    static DisplayOptionsWork* w() { return optWork(); }
    static void open() {
        ASSERT_EQ(optItemOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        ASSERT_NE(w(), nullptr);
        frames(4);
    }
    static std::string shown(int item) {
        const MatchMenuItem& it = w()->items[item];
        Text2D* t = it.part ? sprLayoutPartText(it.part) : nullptr;
        return t && sprTextGetString(t) ? sprTextGetString(t) : "";
    }
    static void settle() {
        for (int i = 0; i < 120 && hudPauseScreenWork; i++) taskRunUpdateList();
        frames(2);
    }
    static void moveTo(int row) {
        for (int i = 0; i < 12 && w()->row != row; i++) press(kDown);
        ASSERT_EQ(w()->row, row);
    }
    uint8_t block0[2048] = {};
};

// From off, right gives the first variant and left the second; past the
// second it wraps to off. Each change reaches the word at once.
TEST_F(Display, RadarModeWrapsBothWaysAndShowsAtOnce) {
    DisplayOptionsWord = 0;
    open();
    EXPECT_EQ(optRadarMode(), 0);
    EXPECT_EQ(shown(DISPLAY_ITEM_VALUE + 0), "RADAR OFF");
    press(kRight);
    EXPECT_EQ(optRadarMode(), 1);
    EXPECT_NE(DisplayOptionsWord & DISPLAY_RADAR, 0) << "the radar is on at once";
    EXPECT_EQ(DisplayOptionsWord & DISPLAY_RADAR_VARIANT_A, 0);
    EXPECT_EQ(shown(DISPLAY_ITEM_VALUE + 0), "RADAR 1");
    EXPECT_TRUE(played(kValueSound));
    press(kRight);
    EXPECT_EQ(optRadarMode(), 2);
    EXPECT_NE(DisplayOptionsWord & DISPLAY_RADAR_VARIANT_A, 0);
    press(kRight);
    EXPECT_EQ(optRadarMode(), 0) << "past its last it wraps";
    EXPECT_EQ(DisplayOptionsWord & DISPLAY_RADAR, 0);
    press(kLeft);
    EXPECT_EQ(optRadarMode(), 2) << "left from off is the second variant";
    // A wide camera has its own variant bit and labels.
    hudOptSetCamera(10);
    EXPECT_EQ(optRadarMode(), 1) << "the wide kinds' variant bit is still clear";
    optSetRadarMode(2);
    EXPECT_NE(DisplayOptionsWord & DISPLAY_RADAR_VARIANT_B, 0);
    char s[40];
    optRowValueText(DISPLAY_E_RADAR, s, sizeof s);
    EXPECT_STREQ(s, "TALL 2");
}

// Every row shows its label and its value text; the colour rows push the
// palette entry (or, at 0, the side's kit colour) to the radar.
TEST_F(Display, RowsShowTheirLabelsAndValuesAndColoursReachTheRadar) {
    DisplayOptionsWord = uint16_t(DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SIDE_B);
    open();
    const char* const values[9] = {"RADAR 1", "KIT", "KIT", "OFF", "OFF", "ON", "ON", "OFF", "OFF"};
    for (int r = 0; r < 9; r++) {
        EXPECT_EQ(shown(DISPLAY_ITEM_LABEL + r), "ROW" + std::to_string(r)) << "row " << r;
        EXPECT_EQ(shown(DISPLAY_ITEM_VALUE + r), values[r]) << "row " << r;
    }
    press(kDown);
    for (int i = 0; i < 3; i++) press(kRight);  // home colour 3
    press(kDown);
    press(kLeft);  // away colour 9
    ASSERT_EQ(hudRadarUsesPalette(), 1);
    const int first = mtFirstKickOffSide() & 1;
    EXPECT_EQ(std::memcmp(hudRadar.paletteColours[first], optRadarPalette[3], 4), 0);
    EXPECT_EQ(std::memcmp(hudRadar.paletteColours[first ^ 1], optRadarPalette[9], 4), 0);
    EXPECT_EQ(std::memcmp(optRadarPalette[9], "\x27\xb3\x00\xff", 4), 0) << "entry 9 is (39, 179, 0)";
    press(kRight);  // away back to 0: its kit colour
    uint8_t kit[4];
    hudTeamColour(1, kit);
    EXPECT_EQ(std::memcmp(hudRadar.paletteColours[first ^ 1], kit, 4), 0);
    EXPECT_EQ(shown(DISPLAY_ITEM_VALUE + 2), "KIT");
    EXPECT_EQ(shown(DISPLAY_ITEM_VALUE + 1), "3");
}

// Mode five's second sub-mode: its last two rows are the pause menu's byte
// and mode five's display value; cancel in pause kind 6 puts both mode five
// values back.
TEST_F(Display, ModeFiveRowsAndTheirValuesComeBackOnCancel) {
    mtGameModeWord = 5;
    m5InterimSetSubMode(2, 0);
    PauseSetup.kind = 6;
    ASSERT_NE(m5Values(), nullptr);
    m5Values()->values[0] = 3;
    m5Values()->values[1] = 4;
    pmPauseMenuWork()[0] = 0;
    open();
    EXPECT_EQ(w()->rowCount, 6);
    moveTo(4);
    press(kRight);
    EXPECT_EQ(pmPauseMenuWork()[0], 1) << "row 4 is the pause menu's byte";
    press(kDown);
    press(kRight);
    EXPECT_EQ(m5Values()->values[0], 0u) << "row 5 is mode five's value, toggled";
    m5Values()->values[1] = 9;
    press(kBack);
    settle();
    EXPECT_EQ(m5Values()->values[0], 3u);
    EXPECT_EQ(m5Values()->values[1], 4u);
    PauseSetup.kind = 9;  // another kind keeps mode five's values
    open();
    moveTo(5);
    press(kRight);
    press(kBack);
    settle();
    EXPECT_EQ(m5Values()->values[0], 0u);
    mtGameModeWord = 0;
    m5InterimSetSubMode(0, 0);
}

// Several changes, then cancel: the word's switches, the radar mode and both
// colours (with the colour-by-index flag) are those of opening time.
TEST_F(Display, CancelPutsBackEverythingOfOpeningTime) {
    DisplayOptionsWord = uint16_t(DISPLAY_RADAR | DISPLAY_RADAR_VARIANT_A | DISPLAY_CLOCK | DISPLAY_SIDE_INDICATOR);
    const uint16_t before = DisplayOptionsWord;
    open();
    press(kRight);  // radar: 2 -> off
    press(kDown);
    press(kRight);  // home colour 1
    press(kRight);  // 2
    press(kDown);
    press(kLeft);  // away colour 9
    EXPECT_EQ(optRadarColour[0], 2);
    EXPECT_EQ(optRadarColour[1], 9);
    EXPECT_EQ(hudRadarUsesPalette(), 1);
    EXPECT_EQ(shown(DISPLAY_ITEM_VALUE + 1), "2");
    for (int r = 3; r < 9; r++) {
        press(kDown);
        press(kRight);  // every switch toggled
    }
    EXPECT_NE(DisplayOptionsWord, before);
    EXPECT_EQ(DisplayOptionsWord & DISPLAY_SCORE, DISPLAY_SCORE) << "the score switch went on";
    EXPECT_EQ(DisplayOptionsWord & DISPLAY_CLOCK, 0u);
    press(kBack);
    EXPECT_TRUE(played(kBackSound));
    settle();
    EXPECT_EQ(DisplayOptionsWord & ~2u, before & ~2u) << "every switch as it was";
    EXPECT_EQ(optRadarMode(), 2);
    EXPECT_EQ(optRadarColour[0], 0);
    EXPECT_EQ(optRadarColour[1], 0);
    EXPECT_EQ(hudRadarUsesPalette(), 0);
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(block0[792 + 8], 0) << "cancel stores nothing";
}

// Decide keeps the changes and stores the word in the game options; kind 11
// (online) keeps them without storing.
TEST_F(Display, DecideStoresTheWordInTheGameOptions) {
    open();
    moveTo(6);
    press(kRight);  // the clock off
    press(kDecide);
    EXPECT_TRUE(played(kDecideSound));
    settle();
    const uint16_t word = DisplayOptionsWord;
    EXPECT_EQ(word & DISPLAY_CLOCK, 0u);
    EXPECT_EQ(block0[792 + 8] | block0[792 + 9] << 8, word);
    block0[792 + 8] = block0[792 + 9] = 0;
    PauseSetup.kind = PAUSE_KIND_ONLINE;
    open();
    press(kDecide);
    settle();
    EXPECT_EQ(block0[792 + 8], 0) << "online nothing is stored";
}

// While both sides are the computer's the cursor passes over the
// side-indicator row both ways; with a human side it stops there.
TEST_F(Display, TheSideIndicatorRowIsPassedOverWhileBothSidesAreTheComputers) {
    mmSideOwner[0] = 0xFF;
    open();
    for (int i = 0; i < 20; i++) {
        press(i < 10 ? kDown : kUp);
        EXPECT_NE(w()->row, int(DISPLAY_E_SIDE_INDICATOR)) << "step " << i;
    }
    EXPECT_EQ(w()->items[DISPLAY_ITEM_LABEL + DISPLAY_E_SIDE_INDICATOR].colour, DISPLAY_COLOUR_GREY);
    press(kBack);
    settle();
    mmSideOwner[0] = 0;
    open();
    moveTo(DISPLAY_E_SIDE_INDICATOR);
}

// A list without rows (mode five's sub-mode 1): the row keys do nothing and
// nothing divides by the count.
TEST_F(Display, AListWithoutRowsTakesNoRowKeys) {
    mtGameModeWord = 5;
    m5InterimSetSubMode(1, 0);
    PauseSetup.kind = 6;
    const uint16_t before = DisplayOptionsWord;
    open();
    EXPECT_EQ(w()->rowCount, 0);
    press(kDown);
    press(kUp);
    press(kRight);
    EXPECT_EQ(w()->row, 0);
    EXPECT_EQ(DisplayOptionsWord, before);
    press(kBack);
    settle();
    mtGameModeWord = 0;
    m5InterimSetSubMode(0, 0);
}

// While the network is busy every key is ignored; another screen's lock
// refuses the item with the error sound.
TEST_F(Display, BusyNetworkAndTheScreenLock) {
    open();
    onlInterimSetNetBusy(1);
    press(kRight);
    press(kDown);
    press(kDecide);
    EXPECT_EQ(optRadarMode(), 1);
    EXPECT_EQ(w()->row, 0);
    EXPECT_EQ(w()->running, DISPLAY_OPEN);
    onlInterimSetNetBusy(0);
    press(kBack);
    settle();
    PauseSetup.menuLock = 1;
    sndInterimReset();
    EXPECT_EQ(optItemOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    EXPECT_EQ(optWork(), nullptr);
    EXPECT_TRUE(played(kRefused));
    PauseSetup.menuLock = 0;
}

}  // namespace

namespace {

// With the overlay running, the radar row changes the radar itself in the
// same frame (its variant moves it, off dims it) and cancel puts the radar
// back as it was when the screen opened.
TEST_F(Display, TheOverlaysRadarChangesAtOnceAndCancelPutsItBack) {
    DisplayOptionsWord = uint16_t(DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE);
    hudTaskStart();
    ASSERT_NE(hudTask(), nullptr);
    hudRadarShow(1);
    const uint32_t alphaOn = hudRadar.alphaA, placement = hudRadar.placement;
    ASSERT_EQ(placement, 0u) << "a low camera, the first variant";
    open();
    press(kRight);  // radar 1 -> 2
    EXPECT_EQ(hudRadar.placement, 1u) << "the second variant's place at once";
    press(kRight);  // radar 2 -> off
    EXPECT_LT(hudRadar.alphaA, alphaOn) << "dimmed at once";
    press(kBack);
    settle();
    EXPECT_EQ(hudRadar.alphaA, alphaOn) << "cancel: the radar on again";
    EXPECT_EQ(hudRadar.placement, placement) << "at its first place";
    EXPECT_NE(DisplayOptionsWord & DISPLAY_RADAR, 0);
    hudExit();
}

}  // namespace
