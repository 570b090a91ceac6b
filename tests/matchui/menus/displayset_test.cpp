// The display settings screen driven through the pad-command words: the
// brightness seen at once as the gamma and undone on back, the resolution
// stepped over the device's list and stopped at its ends, the defaults key,
// and the settings file written only when something changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "matchui/menus/chrome.h"
#include "matchui/menus/displayset.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "platform/win32/display.h"
#include "platform/win32/effects.h"
#include "platform/win32/settings.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "save/filelist.h"
#include "sound/sound.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "matchui/menus/support.h"
#include "ui/arrow.h"
#include "ui/ui.h"

namespace {

// The modes the fake device offers. The callbacks below take no context argument, so the list has
// to live outside the fixture.
std::vector<DisplayModeSize> gModes;
// Reads one mode of the list. An index outside it returns false and leaves the outputs untouched,
// so they may be used only after a true.
bool listed(int i, uint32_t* w, uint32_t* h) {
    // The sign is tested before the index is turned into size_t, where a negative number would
    // become a huge one.
    if (i < 0 || i >= int(gModes.size())) return false;
    *w = gModes[size_t(i)].width;
    *h = gModes[size_t(i)].height;
    return true;
}
int listedCount() { return int(gModes.size()); }
// The same lookup with a pixel format added, written only when the mode exists. The answer is 1 or
// 0.
int listedAdapter(int i, uint32_t* w, uint32_t* h, uint32_t* format) {
    if (!listed(i, w, h)) return 0;
    *format = PC_FMT_X8R8G8B8;
    return 1;
}
const DisplayModeSource kModes = {listed, listedCount, listedAdapter};

// How often a sound was asked for so far. Requests are only added up here, so a test takes the
// count before and after a press and compares the two.
int callsOf(uint32_t id) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id;
    return n;
}

// Fixture that steps the settings screen against a made-up mode list and a real settings file. The
// screen returns no answer, so tests follow mmDisplayWork.state: 3 while it takes input, 0 once it
// has closed. Brightness is read from the live platform state and saving from whether the file
// exists.
class DisplaySettings : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        pcSettingsDefaults();
        offer({{640, 480}, {800, 600}, {1024, 768}});
        mmDisplayReset();
        svInterimFileListReset();
        mmMenuPad = 0;
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // A file left by an earlier run would look like one written by this test, so it is removed
        // before as well as after.
        std::remove(settingsPath().c_str());
    }
    void TearDown() override {
        mmDisplayReset();
        std::remove(settingsPath().c_str());
    }
    static std::string settingsPath() { return std::string(pcGetUserDir()) + "settings.dat"; }
    static bool fileWritten() {
        // Opened for reading, so looking for the file does not create it.
        FILE* f = std::fopen(settingsPath().c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
    // Replaces the list and has it read again. It must run before open(), which looks up the
    // current size among the modes.
    static void offer(const std::vector<DisplayModeSize>& modes) {
        gModes = modes;
        pcEnumDisplayModesFrom(&kModes);
    }
    static void frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        mmDisplaySettingsScreen();
        sysFadeStep();  // the draw list's fade
        mdslDirRepeat[0] = mdslButton[0] = 0;
    }
    // Also the first step of a second visit, once the state is back at 0. Gives up after 200
    // frames.
    static void open() {
        for (int i = 0; i < 200 && mmDisplayWork.state != 3; i++) frame();
        ASSERT_EQ(mmDisplayWork.state, 3u);
    }
    // Presses down only, so rows are asked for from the top towards the bottom within one visit.
    static void row(uint32_t r) {
        for (int i = 0; i < 10 && mmDisplayWork.cursorRow != r; i++) frame(MDSL_DOWN);
        ASSERT_EQ(mmDisplayWork.cursorRow, r);
    }
    // Runs the screen to its close; the main menu's flow starts again.
    static void runClose() {
        // Idle frames let the closing steps, and the save step if there is one, run to the end
        // before the file is looked at.
        for (int i = 0; i < 400 && mmDisplayWork.state != 0; i++) frame();
        ASSERT_EQ(mmDisplayWork.state, 0u);
    }
    // The lowest of the three colour bytes. The first test shows that they are equal, so the
    // others read just this one.
    static uint32_t gammaChannel() { return pcBrightness.colour & 0xff; }
};

TEST_F(DisplaySettings, BrightnessSetsTheGammaOfAllThreeChannels) {
    struct Case {
        uint32_t brightness;
        float gamma;
        bool on;
    };
    // The scale is 0.5 plus a sixteenth for each step: 4 gives 0.5 + 0.25 = 0.75, and 8 gives
    // exactly 1.0, where the ramp is switched off.
    const Case cases[] = {{0, 0.5f, true}, {8, 1.0f, false}, {16, 1.5f, true}, {4, 0.75f, true}};
    for (const Case& c : cases) {
        // 3 is none of the values tested, so the check passes only if the steps really applied the
        // brightness.
        pcSetBrightness(3);
        mmDisplayWork.v.brightness = c.brightness;
        // One step away and back, through the row's handler.
        const int dir = c.brightness == 0 ? 1 : -1;
        ASSERT_EQ(mmDisplayStepBrightness(&mmDisplayWork, dir), 1);
        ASSERT_EQ(mmDisplayStepBrightness(&mmDisplayWork, -dir), 1);
        EXPECT_EQ(pcGetBrightness(), int(c.brightness));
        EXPECT_FLOAT_EQ(pcBrightnessScale(int(c.brightness)), c.gamma);
        // A scale of 1.0 is 128 in a channel byte, so 0.5 gives 64, 0.75 gives 96 and the top,
        // 1.5, gives 192, which still fits.
        const uint32_t want = uint32_t(c.gamma * 128.0f);
        EXPECT_EQ(gammaChannel(), want) << "brightness " << c.brightness;
        EXPECT_EQ((pcBrightness.colour >> 8) & 0xff, want);
        EXPECT_EQ((pcBrightness.colour >> 16) & 0xff, want);
        EXPECT_EQ(pcBrightness.on, c.on) << "the ramp is off only at 8";
    }
    mmDisplayWork.v.brightness = 16;
    EXPECT_EQ(mmDisplayStepBrightness(&mmDisplayWork, 1), 0) << "16 is the top";
    mmDisplayWork.v.brightness = 0;
    EXPECT_EQ(mmDisplayStepBrightness(&mmDisplayWork, -1), 0) << "0 is the bottom";
}

TEST_F(DisplaySettings, BackRestoresAndReappliesTheOldBrightnessAndWritesNothing) {
    // Set before open(), because this is the value the screen has to remember for the back.
    pcSetBrightness(8);
    open();
    row(DS_ROW_4_BRIGHTNESS);
    // Eight presses reach 0; the last two must leave it there.
    for (int i = 0; i < 10; i++) frame(MDSL_LEFT);
    EXPECT_EQ(mmDisplayWork.v.brightness, 0u) << "clamped at 0";
    EXPECT_EQ(pcGetBrightness(), 0) << "seen at once";
    EXPECT_EQ(gammaChannel(), 64u) << "gamma 0.5";
    frame(0, MDSL_BACK);
    // Checked before the close has run: the old brightness returns in the same frame as the press.
    EXPECT_EQ(pcGetBrightness(), 8) << "back re-applies the brightness the screen opened with";
    EXPECT_FALSE(pcBrightness.on);
    runClose();
    EXPECT_FALSE(fileWritten()) << "nothing changed: no settings file";
    EXPECT_EQ(PreMatchState, uint32_t(PMS_0_TITLE_MENU));
}

TEST_F(DisplaySettings, ConfirmWritesTheFileOnlyWhenSomethingChanged) {
    open();
    frame(0, MDSL_CONFIRM);  // on row 0, nothing moved
    runClose();
    EXPECT_FALSE(fileWritten()) << "an unchanged confirm skips the file";

    mmDisplayReset();
    open();
    row(DS_ROW_4_BRIGHTNESS);
    // One step up from the default 8, which is the 9 looked for in the file.
    frame(MDSL_RIGHT);
    frame(0, MDSL_CONFIRM);  // on a row: to row 0
    EXPECT_EQ(mmDisplayWork.cursorRow, 0u);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmDisplayWork.state, 50u) << "the save step";
    runClose();
    ASSERT_TRUE(fileWritten());
    FILE* f = std::fopen(settingsPath().c_str(), "rb");
    // The file is read straight into the record, so it must hold at least a full record for the
    // size check to pass.
    SettingsRecord rec{};
    ASSERT_EQ(std::fread(&rec, 1, sizeof rec, f), sizeof rec);
    std::fclose(f);
    EXPECT_EQ(rec.brightness, 9) << "the changed brightness is in the file";
}

TEST_F(DisplaySettings, ResolutionStepsOverTheListAndKeepsItsEndsSilently) {
    // The size is set before the screen opens, so that it starts on the middle mode and can move
    // either way.
    pcSettingsRecord()->width = 800;
    pcSettingsRecord()->height = 600;
    open();
    EXPECT_EQ(mmDisplayWork.modeIndex, 1u) << "the mode of the current size";
    row(DS_ROW_2_RESOLUTION);
    frame(MDSL_RIGHT);
    EXPECT_EQ(mmDisplayWork.v.width, 1024u);
    EXPECT_EQ(mmDisplayWork.v.height, 768u);
    char text[32];
    mmDisplayValueText(DS_ROW_2_RESOLUTION, text, int(sizeof text));
    EXPECT_STREQ(text, "1024 x 768");
    // Taken after the step that did move, so only the press at the end of the list is measured.
    const int before = callsOf(MM_SOUND_VALUE);
    frame(MDSL_RIGHT);
    EXPECT_EQ(mmDisplayWork.modeIndex, 2u) << "right on the last resolution keeps it";
    EXPECT_EQ(mmDisplayWork.v.width, 1024u);
    EXPECT_EQ(callsOf(MM_SOUND_VALUE), before) << "and plays no sound";
    // Two presses go from index 2 to 0, and the other three stay on the first mode.
    for (int i = 0; i < 5; i++) frame(MDSL_LEFT);
    EXPECT_EQ(mmDisplayWork.modeIndex, 0u);
    EXPECT_EQ(mmDisplayWork.v.width, 640u);
}

TEST_F(DisplaySettings, DefaultsKeyTakesTheModeOf800x600OnlyWhenListed) {
    struct Case {
        std::vector<DisplayModeSize> modes;
        uint32_t index;  // the mode index after the key, from the last mode
    };
    // Both cases end on index 1, for different reasons. With three modes the key moves from 2 to
    // 1, the entry for 800 x 600. With two modes that size is missing, so the index stays on the
    // last mode, 1.
    const Case cases[] = {{{{640, 480}, {800, 600}, {1024, 768}}, 1}, {{{640, 480}, {1024, 768}}, 1}};
    for (const Case& c : cases) {
        mmDisplayReset();
        offer(c.modes);
        const DisplayModeSize last = c.modes.back();
        pcSettingsRecord()->width = uint16_t(last.width);
        pcSettingsRecord()->height = uint16_t(last.height);
        // Full screen and brightness 2 both differ from the defaults, so the key has something to
        // change.
        pcSettingsRecord()->fullScreen = 1;
        pcSetBrightness(2);
        open();
        frame(0, MDSL_B12);
        EXPECT_EQ(mmDisplayWork.modeIndex, c.index) << c.modes.size() << " modes";
        EXPECT_EQ(mmDisplayWork.v.windowed, 1u);
        // The width becomes 800 even in the second case, where the list has no such mode and the
        // index did not move.
        EXPECT_EQ(mmDisplayWork.v.width, 800u);
        EXPECT_EQ(mmDisplayWork.v.textureSize, 1u);
        EXPECT_EQ(pcGetBrightness(), 8) << "the neutral brightness, applied";
        EXPECT_EQ(mmDisplayWork.state, 3u) << "the key leaves the screen open";
        // Leaves by back and runs to the close, so the next case starts from a closed screen.
        frame(0, MDSL_BACK);
        runClose();
    }
}

TEST_F(DisplaySettings, WithoutListedModesTheResolutionRowDoesNotMove) {
    offer({});
    open();
    EXPECT_EQ(mmDisplayWork.modeCount, 0u);
    // With no modes there is nothing to step to, and both directions report 0, no change.
    EXPECT_EQ(mmDisplayStepMode(&mmDisplayWork, 1), 0);
    EXPECT_EQ(mmDisplayStepMode(&mmDisplayWork, -1), 0);
    // Starts with a letter in it, so an empty result proves that the function wrote the string.
    char text[8] = "x";
    mmDisplayValueText(DS_ROW_0_CONFIRM, text, int(sizeof text));
    EXPECT_STREQ(text, "") << "the confirm row shows no value";
}

TEST_F(DisplaySettings, ArrowsShowWhereTheRowCanStillMove) {
    ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF}));
    // Brightness at its lowest means the row can only move right, which the last case expects.
    pcSetBrightness(0);
    open();
    struct Case {
        uint32_t row;
        int left, right;
    };
    // The rows are in rising order because row() only moves down. The windowed row shows both
    // arrows, the confirm row none.
    const Case cases[] = {{DS_ROW_0_CONFIRM, 0, 0}, {DS_ROW_1_WINDOWED, 1, 1}, {DS_ROW_4_BRIGHTNESS, 0, 1}};
    for (const Case& c : cases) {
        row(c.row);
        // An idle frame after the move, so the arrows are read once the screen has stepped on the
        // new row.
        frame();
        EXPECT_EQ(mmArrowSlotIsVisible(0), c.left) << "row " << c.row;
        EXPECT_EQ(mmArrowSlotIsVisible(1), c.right) << "row " << c.row;
    }
    // Sixteen steps take the brightness from 0 to 16, and the arrows swap sides: left shown, right
    // gone.
    for (int i = 0; i < 16; i++) frame(MDSL_RIGHT);
    frame();
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 0) << "brightness 16: no right arrow";
}

}  // namespace
