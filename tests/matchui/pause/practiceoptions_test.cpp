// The practice options of mode five's first sub-mode: values change live
// by left and right, the level stops at its ends without a sound, the time
// value wraps and moves ten times as fast while button 11 is held, back
// puts every value back (the match's level with it) and decide keeps them.
#include "matchui/pause/practiceoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/setupbytes.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "modes/modefive/options.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/dialog.h"
#include "ui/layout.h"
#include "ui/matchpage.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kDecide = 5, kBack = 6, kFast = 11;
constexpr uint32_t kDecideSound = 0x84008400, kBackSound = 0x84008401, kValueSound = 0x8400f803,
                   kMoveSound = 0x8400f802, kRefused = 0x8c008005;
constexpr FileId kPack = 0x10776, kPackOn = 0x10777;

// The expected values pin the rule: one step is rate / 10 in whole numbers, ten times that when
// fast, and the result wraps within 1..600. At rate 60, 598 + 6 = 604 wraps to 4, and 5 - 60 = -55
// wraps to 545. At rate 9 the division gives 0 before the factor of ten, so even the fast step
// leaves 100 as it was.
TEST(PracticeTime, StepsWrapAndScaleWithTheFrameRate) {
    struct Case {
        uint16_t value;
        int delta, rate, fast;
        uint16_t out;
    } const kCases[] = {
        {600, 1, 10, 0, 1},   {1, -1, 10, 0, 600},  {60, 1, 60, 0, 66},  {60, 1, 60, 1, 120}, {5, -1, 60, 1, 545},
        {100, 1, 9, 0, 100},  {100, -1, 9, 1, 100}, {100, -1, 50, 0, 95}, {598, 1, 60, 0, 4},  {3, -1, 60, 0, 597},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(hudPracticeTimeStep(c.value, c.delta, c.rate, c.fast), c.out)
            << c.value << " " << c.delta << " at " << c.rate << (c.fast ? " fast" : "");
}

// Opens the practice screen over a real pause menu and drives it by pad events and task updates.
// The state it works on is global, so SetUp puts back what a test may have changed, such as the
// frame rate, the mode words and the sound requests.
class Practice : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        std::vector<fixture::Item> items{{0x25, 0, "OPTIONS"}, {0x41, 0, "ATT"}, {0x42, 0, "DEF"},
                                         {0x1b, 0, "R"},       {0x1c, 0, "L"},   {0x55, 0, "s"}};
        // Five level labels, LV0 to LV4, match the level range 0..4 that the level test expects.
        // The digit in a label is the level itself, so a shown text can be compared directly with
        // the stored value.
        for (uint16_t l = 0; l < 5; l++) items.push_back({uint16_t(0x47 + l), 0, "LV" + std::to_string(l)});
        for (uint16_t r = 0; r < PRACTICE_ROWS; r++) items.push_back({uint16_t(0x60 + r), 0, "ROW" + std::to_string(r)});
        const PackBytes pack = fixture::packFile({fixture::groupFile(0x0d, items)});
        const PackBytes on = fixture::packFile({fixture::groupFile(0x6c, {{0x0a, 0, "ON"}, {0x0b, 0, "OFF"}})});
        ASSERT_NE(sprResPackRegister(kPack, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackOn, on.data(), uint32_t(on.size()), memGetCurrentHeap()), nullptr);
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        // At 60 frames a second a plain time step is 6 and a fast one 60; the time values expected
        // in the tests below rest on this.
        MatchFrameRate = 60;
        mtGameModeWord = 5;
        mtMode5 = Mode5Words{};
        // Level 2 is the middle of 0..4, which leaves two steps to either end.
        m5SetLevel(2);
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
    }
    // A test may end with the screen still open. Back closes it first, and settle gives it frames
    // to finish, before the pause menu beneath it is closed.
    void TearDown() override {
        if (hudPauseScreenWork) {
            press(kBack);
            settle();
        }
        if (mnPauseWork) mnPauseClose(-1);
        frames(2);
        mtGameModeWord = 0;
        mtMode5 = Mode5Words{};
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    // Directions go out as repeat events and the other buttons as presses. One update follows, so
    // a caller can check the effect as soon as this returns.
    static void press(int button) {
        const bool repeats = button == kUp || button == kDown || button == kLeft || button == kRight;
        mnPadEvSend(0, button, repeats ? PADEV_REPEAT : PADEV_PRESS);
        taskRunUpdateList();
    }
    // Searches the requests gathered since the last sndInterimReset, so a test resets just before
    // the key it wants to judge; otherwise an earlier sound would also match.
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    static PracticeOptionsWork* w() { return static_cast<PracticeOptionsWork*>(hudPauseScreenWork); }
    // Calls the open routine directly, as if decide had been pressed, then runs up to 120 frames
    // until the window reports itself open. A failed ASSERT here leaves just this helper, and the
    // calling test goes on.
    static void open() {
        ASSERT_EQ(hudPracticeOptionsOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        ASSERT_NE(w(), nullptr);
        for (int i = 0; i < 120 && mnDlgGetStatus(w()->window) != MN_DLG_OPEN; i++) taskRunUpdateList();
        ASSERT_EQ(mnDlgGetStatus(w()->window), MN_DLG_OPEN);
    }
    // Closing takes several frames. The wait ends after 120 even if the screen is still there, so
    // callers that care check hudPauseScreenWork themselves.
    static void settle() {
        for (int i = 0; i < 120 && hudPauseScreenWork; i++) taskRunUpdateList();
        frames(2);
    }
    // Walks down until the absolute row, firstRow plus cursor, is reached. Twelve presses are two
    // full rounds of the six rows, so a row above the cursor is found by wrapping.
    static void moveTo(int row) {
        for (int i = 0; i < 12 && w()->firstRow + w()->cursor != row; i++) press(kDown);
        ASSERT_EQ(w()->firstRow + w()->cursor, row);
    }
    static std::string value(int row) {
        char s[40];
        hudPracticeValueText(row, s, sizeof s);
        return s;
    }
};

TEST_F(Practice, LevelStopsAtItsEndsWithoutASound) {
    open();
    EXPECT_EQ(w()->rows, 6);
    EXPECT_EQ(w()->firstRow, 0);
    EXPECT_EQ(value(PRACTICE_ROW_LEVEL), "LV2");
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(m5GetLevel(), 0u);
    EXPECT_EQ(LevelSetting, 0) << "the match's level follows";
    // At the lowest level the left arrow is replaced by a blank, and at the highest the right one
    // is, as checked further down with LV4.
    EXPECT_NE(std::string(w()->rowText[0]).find("  LV0 >"), std::string::npos) << w()->rowText[0];
    sndInterimReset();
    // A value outside the level range is planted here. It can turn back to 0 only if the key press
    // writes the level again, although the level itself does not change.
    LevelSetting = 9;
    press(kLeft);
    EXPECT_EQ(m5GetLevel(), 0u);
    EXPECT_FALSE(played(kValueSound)) << "no sound at the end";
    EXPECT_EQ(LevelSetting, 0) << "the setter runs even so";
    // Four presses lead from 0 to 4; the other two push against the end and must not wrap.
    for (int i = 0; i < 6; i++) press(kRight);
    EXPECT_EQ(m5GetLevel(), uint32_t(hudPracticeLastLevel()));
    EXPECT_EQ(hudPracticeLastLevel(), 4);
    EXPECT_NE(std::string(w()->rowText[0]).find("< LV4  "), std::string::npos) << w()->rowText[0];
    sndInterimReset();
    press(kRight);
    EXPECT_FALSE(played(kValueSound));
    press(kLeft);
    EXPECT_TRUE(played(kValueSound));
    EXPECT_EQ(m5GetLevel(), 3u);
}

TEST_F(Practice, SwitchesAndChoicesWrapBothWays) {
    open();
    struct Case {
        int row;
        uint32_t (*get)();
        const char* set;
        const char* clear;
    } const kCases[] = {{PRACTICE_ROW_SWITCH1, m5GetSwitch1, "ON", "OFF"}, {PRACTICE_ROW_SWITCH2, m5GetSwitch2, "ON", "OFF"},
                        {PRACTICE_ROW_CHOICE1, m5GetChoice1, "DEF", "ATT"}, {PRACTICE_ROW_CHOICE2, m5GetChoice2, "L", "R"}};
    // From 0, right gives 1, right again wraps to 0, and left wraps back to 1. With two values
    // both directions toggle, so the last press is what shows that left wraps.
    for (const Case& c : kCases) {
        moveTo(c.row);
        EXPECT_EQ(value(c.row), c.clear) << c.row;
        press(kRight);
        EXPECT_EQ(c.get(), 1u) << c.row;
        EXPECT_EQ(value(c.row), c.set) << c.row;
        press(kRight);
        EXPECT_EQ(c.get(), 0u) << c.row;
        press(kLeft);
        EXPECT_EQ(c.get(), 1u) << c.row;
    }
    EXPECT_EQ(m5GetLevel(), 2u) << "only the cursor's row changed";
}

TEST_F(Practice, HoldingButtonElevenMovesTheTimeTenTimesAsFast) {
    open();
    moveTo(PRACTICE_ROW_TIME);
    EXPECT_EQ(value(PRACTICE_ROW_TIME), "1.0s");
    press(kRight);
    EXPECT_EQ(m5GetTimeValue(), 66);
    // The hold has to arrive a frame before the press it speeds up, hence the update between them.
    // It is not sent again, so the first press moves 66 by 60 to 126 and the second by 6 to 132,
    // which is 132 / 60 = 2.2 seconds.
    mnPadEvSend(0, kFast, PADEV_HOLD);
    taskRunUpdateList();
    press(kRight);
    EXPECT_EQ(m5GetTimeValue(), 126) << "held in the last frame";
    press(kRight);
    EXPECT_EQ(m5GetTimeValue(), 132) << "let go";
    EXPECT_EQ(value(PRACTICE_ROW_TIME), "2.2s");
    MatchFrameRate = 9;
    press(kRight);
    EXPECT_EQ(m5GetTimeValue(), 132) << "below ten frames a second the step is 0";
}

TEST_F(Practice, BackRestoresEveryRowAndDecideKeeps) {
    // Both keys get the same start values and edits, so the outcomes differ by the closing key
    // alone. The start values are set before open(), as they are what back must return to.
    for (int key : {kBack, kDecide}) {
        m5SetLevel(2);
        m5SetSwitch1(0);
        m5SetTimeValue(60);
        m5SetChoice2(1);
        open();
        // The cursor starts on the level row, so no move is needed first.
        press(kRight);  // level 3
        moveTo(PRACTICE_ROW_SWITCH1);
        press(kRight);
        moveTo(PRACTICE_ROW_TIME);
        // One plain step down: 60 - 6 = 54, the value decide must keep.
        press(kLeft);
        moveTo(PRACTICE_ROW_CHOICE2);
        press(kLeft);
        ASSERT_EQ(m5GetLevel(), 3u);
        ASSERT_EQ(LevelSetting, 3);
        ASSERT_EQ(mtSetupLevelByte, 3) << "the match set-up's level byte follows";
        sndInterimReset();
        press(key);
        EXPECT_TRUE(played(key == kBack ? kBackSound : kDecideSound));
        settle();
        EXPECT_EQ(hudPauseScreenWork, nullptr);
        const bool kept = key == kDecide;
        EXPECT_EQ(m5GetLevel(), kept ? 3u : 2u) << key;
        EXPECT_EQ(LevelSetting, kept ? 3 : 2) << key;
        EXPECT_EQ(mtSetupLevelByte, kept ? 3 : 2) << key;
        EXPECT_EQ(m5GetSwitch1(), kept ? 1u : 0u) << key;
        EXPECT_EQ(m5GetTimeValue(), kept ? 54 : 60) << key;
        EXPECT_EQ(m5GetChoice2(), kept ? 0u : 1u) << key;
        EXPECT_EQ(mnDlgLiveCount(), 0) << "the window is freed";
    }
}

TEST_F(Practice, ADrillLeavesOnlyTheLevel) {
    // Set before open(), since the row count and the greyed rows are checked right after opening.
    // The five other rows are still drawn, but the cursor cannot reach them.
    mtMode5.subKind = 2;
    open();
    EXPECT_EQ(w()->rows, 1);
    for (int r = 1; r < PRACTICE_ROWS; r++) EXPECT_EQ(w()->grey[r], 1) << r;
    EXPECT_EQ(w()->grey[0], 0);
    sndInterimReset();
    press(kDown);
    EXPECT_EQ(w()->cursor, 0);
    EXPECT_FALSE(played(kMoveSound)) << "one row: the cursor stays silent";
    EXPECT_EQ(std::string(w()->rowText[1]).find('<'), std::string::npos) << "greyed rows show no arrows";
}

TEST_F(Practice, KindEightRefusesWhileItsDrillRuns) {
    mtMode5.subKind = 1;  // the pause menu of kind 8
    ASSERT_EQ(pauseGetKind(), 8);
    sndInterimReset();
    // The result is the same as for a successful open, so the refusal shows in the missing screen
    // and the sound. The open() helper would fail here because it requires a screen.
    EXPECT_EQ(hudPracticeOptionsOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_TRUE(played(kRefused));
    EXPECT_FALSE(played(kDecideSound));
}

TEST_F(Practice, RowsShowTheirLabelsWhileTheMenuGivesWay) {
    const int rowsLayout = 5;
    open();
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&mnPauseWork->page, rowsLayout)), 0) << "the menu's rows give way";
    // rfind with position 0 matches at the start of the text only, so this checks that each row
    // begins with its own label followed by a space.
    for (int r = 0; r < PRACTICE_ROWS; r++)
        EXPECT_EQ(std::string(w()->rowText[r]).rfind("ROW" + std::to_string(r) + " ", 0), 0u) << w()->rowText[r];
    press(kUp);
    EXPECT_EQ(w()->cursor, 5) << "up from the first row wraps to the last";
    press(kUp);
    EXPECT_EQ(w()->cursor, 4);
    press(kDecide);
    // After decide the work record still exists while the window closes. The routines called next
    // must pass the key on in that state and leave the cursor at 4.
    EXPECT_EQ(w()->done, 1u);
    for (auto routine : {hudPracticeOptionsUp, hudPracticeOptionsLeft, hudPracticeOptionsAccept,
                         hudPracticeOptionsCancel})
        EXPECT_EQ(routine(0, kDecide, PADEV_PRESS, -1), PADEV_PASS) << "a closing screen answers no key";
    EXPECT_EQ(w()->cursor, 4);
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&mnPauseWork->page, rowsLayout)), 1) << "the menu is back";
    // With the screen gone the frame routine must cope with having no work record and report 1.
    EXPECT_EQ(hudPracticeOptionsFrame(0), 1) << "no screen: finished";
}

}  // namespace
