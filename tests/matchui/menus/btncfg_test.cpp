// The button configuration screen driven through the pad-command words: the
// swap rule of the keeper's kick, the shared actions swapped in both maps,
// the reset, the settings rows, the load of only valid codes, and the close
// that applies or restores every pad and waits for the automatic save in the
// main menu.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "database/database.h"
#include "match/core/iconpad.h"
#include "match/teamai/padsettings.h"
#include "matchui/menus/btncfg.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/subloaders.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/pauseflags.h"
#include "net/online/menuseams.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "save/filelist.h"
#include "save/save.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

using Map = std::array<uint32_t, BC_SLOTS>;

int callsOf(uint32_t id) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id;
    return n;
}

class ButtonConfig : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        mmBtnCfgReset();
        svInterimFileListReset();
        onlInterimMenuSeamsReset();
        svInterimSetAutoSaveDue(0);
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        // Every pad stored with the default maps.
        for (int p = 0; p < BC_PADS; p++) storeMaps(p, Map{13, 14, 12, 15, 10, 11, 8, 9}, Map{17, 18, 16, 19, 10, 11, 8, 9});
        mmMenuPad = 0;
        PauseFlags = PauseFlagsRecord{};
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        mmBtnCfgReset();
    }
    static void storeMaps(int pad, const Map& a, const Map& b) {
        uint8_t* c = dbGetPadConfig(uint32_t(pad));
        for (int s = 0; s < BC_SLOTS; s++) {
            c[mmBtnCfgMapByte[0][s]] = uint8_t(a[size_t(s)]);
            c[mmBtnCfgMapByte[1][s]] = uint8_t(b[size_t(s)]);
        }
    }
    static Map stored(int pad, int map) {
        Map m{};
        const uint8_t* c = dbGetPadConfig(uint32_t(pad));
        for (int s = 0; s < BC_SLOTS; s++) m[size_t(s)] = c[mmBtnCfgMapByte[map][s]];
        return m;
    }
    static Map working(int map) {
        Map m{};
        for (int s = 0; s < BC_SLOTS; s++) m[size_t(s)] = mmBtnCfg.map[mmBtnCfg.pad][map][s];
        return m;
    }
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        const int pad = mmBtnCfg.pad;
        mdslDirRepeat[pad] = dir;
        mdslButton[pad] = button;
        const uint32_t r = mmBtnCfgScreen();
        sysFadeStep();  // the draw list's fade
        mdslDirRepeat[pad] = mdslButton[pad] = 0;
        return r;
    }
    static void open() {
        for (int i = 0; i < 200 && mmBtnCfgDriverStep != 2; i++) frame();
        ASSERT_EQ(mmBtnCfgDriverStep, 2u);
    }
    // Into the map area at slot 0, then down to the slot.
    static void toSlot(int slot) {
        frame(MDSL_DOWN);
        frame(MDSL_DOWN);
        ASSERT_EQ(mmBtnCfg.focus, BC_FOCUS_MAP);
        for (int i = 0; i < 10 && mmBtnCfg.slot != slot; i++) frame(MDSL_DOWN);
        ASSERT_EQ(mmBtnCfg.slot, slot);
    }
    // Picks `first`, then `second` with the cursor (the selection wraps).
    static void pick(int first, int second) {
        while (mmBtnCfg.slot != first) frame(mmBtnCfg.slot < first ? MDSL_DOWN : MDSL_UP);
        frame(0, MDSL_CONFIRM);
        ASSERT_EQ(mmBtnCfg.first, first);
        while (mmBtnCfg.slot != second) frame(mmBtnCfg.slot < second ? MDSL_DOWN : MDSL_UP);
        frame(0, MDSL_CONFIRM);
    }
    static uint32_t runToClose() {
        uint32_t r = 0;
        for (int i = 0; i < 400 && !r; i++) r = frame();
        return r;
    }
    static uint8_t block0[1024];
    uint8_t* saved = nullptr;
};
uint8_t ButtonConfig::block0[1024];

TEST_F(ButtonConfig, TheKeepersKickMayOnlySitInSlotFourOrSix) {
    struct Case {
        int first, second;
        bool allowed;
    };
    // Slot 6 holds action 8 by default.
    const Case cases[] = {{6, 4, true}, {6, 0, false}, {6, 1, false}, {6, 7, false}, {0, 1, true}, {4, 6, true}};
    for (const Case& c : cases) {
        mmBtnCfgReset();
        storeMaps(0, Map{13, 14, 12, 15, 10, 11, 8, 9}, Map{17, 18, 16, 19, 10, 11, 8, 9});
        open();
        toSlot(0);
        const int refusedBefore = callsOf(MM_SOUND_REFUSED);
        pick(c.first, c.second);
        Map want{13, 14, 12, 15, 10, 11, 8, 9};
        if (c.allowed) std::swap(want[size_t(c.first)], want[size_t(c.second)]);
        EXPECT_EQ(working(0), want) << c.first << " with " << c.second;
        EXPECT_EQ(stored(0, 0), want) << "a swap is applied at once";
        EXPECT_EQ(mmBtnCfg.dialogUp, c.allowed ? 0 : 1) << c.first << " with " << c.second;
        EXPECT_EQ(callsOf(MM_SOUND_REFUSED) - refusedBefore, c.allowed ? 0 : 1);
        EXPECT_EQ(mmBtnCfg.first, BC_NONE) << "the selection is cleared either way";
        if (!c.allowed) {
            frame(0, MDSL_CONFIRM);
            EXPECT_EQ(mmBtnCfg.dialogUp, 0) << "confirm closes the refusal";
            EXPECT_EQ(working(0), want) << "and nothing else happens";
        }
    }
}

// The records as the system defaults write them (the pad settings defaults
// into each 54-byte record): the screen shows the default maps, a swap goes
// through, and the match's copy remaps by the swapped map.
TEST_F(ButtonConfig, SystemDefaultRecordsShowTheDefaultMapsAndReachTheMatch) {
    for (int p = 0; p < BC_PADS; p++) {
        std::memset(dbGetPadConfig(uint32_t(p)), 0, 54);
        taiPadSettingsDefault(dbGetPadConfig(uint32_t(p)));
    }
    const Map defaultA{13, 14, 12, 15, 10, 11, 8, 9}, defaultB{17, 18, 16, 19, 10, 11, 8, 9};
    EXPECT_EQ(stored(0, 0), defaultA);
    EXPECT_EQ(stored(0, 1), defaultB);
    EXPECT_EQ(mmPadConfigIsCustom(0), 0);
    open();
    EXPECT_EQ(working(0), defaultA);
    EXPECT_EQ(working(1), defaultB);
    EXPECT_EQ(mmBtnCfg.setting[0][2], 1) << "byte 0 is on by default";
    toSlot(0);
    pick(6, 4);  // the keeper's kick into slot 4
    EXPECT_EQ(mmBtnCfg.dialogUp, 0) << "no refusal";
    EXPECT_EQ(stored(0, 0), (Map{13, 14, 12, 15, 8, 11, 10, 9}));
    frame(0, MDSL_BACK);
    frame(0, MDSL_CONFIRM);  // finish
    ASSERT_EQ(runToClose(), 1u);
    EXPECT_EQ(mmPadConfigIsCustom(0), 1);
    const uint8_t* c = dbGetPadConfig(0);
    EXPECT_EQ(std::memcmp(&MatchPadSettings[0], c, sizeof MatchPadSettings[0]), 0) << "the first 36 bytes go to the match";
    // Source bit 8 sat in slot 6 and now takes slot 4's action, bit 10.
    EXPECT_EQ(taiPadRemapBySlot(0, 1u << 8), 1u << 10);
    EXPECT_EQ(taiPadRemapBySlot(0, 1u << 10), 1u << 8);
    EXPECT_EQ(taiPadRemapBySlot(0, 1u << 16), 1u << 16) << "map B's own actions stay";
    EXPECT_EQ(taiPadRemapBySlot(1, 1u << 8), 1u << 8) << "pad 1 keeps the default map";
}

TEST_F(ButtonConfig, SharedActionsSwapInBothMapsTheOthersInTheActiveOnly) {
    open();
    toSlot(0);
    pick(4, 0);  // action 10 with action 13 in map A
    EXPECT_EQ(working(0), (Map{10, 14, 12, 15, 13, 11, 8, 9}));
    EXPECT_EQ(working(1), (Map{10, 18, 16, 19, 17, 11, 8, 9})) << "action 10 is shared: map B swaps too";
    pick(0, 1);  // now 10 with 14: map B swaps its slots 0 and 1 as well
    EXPECT_EQ(working(1), (Map{18, 10, 16, 19, 17, 11, 8, 9}));
    pick(2, 3);  // 12 with 15, both of map A only
    EXPECT_EQ(working(0), (Map{14, 10, 15, 12, 13, 11, 8, 9}));
    EXPECT_EQ(working(1), (Map{18, 10, 16, 19, 17, 11, 8, 9})) << "map B keeps its slots 2 and 3";
    // Button 12 flips to map B, where its own actions swap in map B only.
    frame(0, MDSL_B12);
    EXPECT_EQ(mmBtnCfg.activeMap, 1);
    pick(2, 3);
    EXPECT_EQ(working(1), (Map{18, 10, 19, 16, 17, 11, 8, 9}));
    EXPECT_EQ(working(0), (Map{14, 10, 15, 12, 13, 11, 8, 9}));
}

TEST_F(ButtonConfig, ResetPutsTheDefaultsBackAndAppliesThem) {
    storeMaps(0, Map{8, 9, 10, 11, 12, 13, 14, 15}, Map{8, 9, 10, 11, 16, 17, 18, 19});
    open();
    EXPECT_EQ(working(1), (Map{8, 9, 10, 11, 16, 17, 18, 19})) << "the stored maps are loaded";
    frame(MDSL_DOWN);  // top row 1: reset
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(working(1), (Map{17, 18, 16, 19, 10, 11, 8, 9}));
    EXPECT_EQ(stored(0, 1), (Map{17, 18, 16, 19, 10, 11, 8, 9})) << "reset applies at once";
    EXPECT_EQ(stored(0, 0), (Map{13, 14, 12, 15, 10, 11, 8, 9}));
    EXPECT_EQ(dbGetPadConfig(0)[0], 1) << "setting s[2], configuration byte 0, defaults to 1";
}

TEST_F(ButtonConfig, LoadTakesOnlyCodesValidForTheirMap) {
    // Map A takes 8..15, map B 8..11 and 16..19: the others keep the defaults.
    storeMaps(0, Map{16, 7, 12, 15, 10, 11, 8, 9}, Map{12, 18, 20, 19, 10, 11, 8, 200});
    open();
    EXPECT_EQ(working(0), (Map{13, 14, 12, 15, 10, 11, 8, 9}));
    EXPECT_EQ(working(1), (Map{17, 18, 16, 19, 10, 11, 8, 9}));
}

TEST_F(ButtonConfig, CancelRestoresEveryPadFinishKeepsTheSwaps) {
    struct Case {
        bool finish;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        mmBtnCfgReset();
        storeMaps(0, Map{13, 14, 12, 15, 10, 11, 8, 9}, Map{17, 18, 16, 19, 10, 11, 8, 9});
        open();
        toSlot(0);
        pick(0, 1);
        EXPECT_EQ(stored(0, 0), (Map{14, 13, 12, 15, 10, 11, 8, 9})) << "applied while the screen is open";
        frame(0, MDSL_BACK);  // the map area: back to the top row 0
        ASSERT_EQ(mmBtnCfg.focus, BC_FOCUS_TOP);
        frame(0, c.finish ? MDSL_CONFIRM : MDSL_BACK);
        EXPECT_EQ(runToClose(), 1u);
        EXPECT_EQ(stored(0, 0), c.finish ? (Map{14, 13, 12, 15, 10, 11, 8, 9}) : (Map{13, 14, 12, 15, 10, 11, 8, 9}))
            << (c.finish ? "finish" : "cancel");
        EXPECT_EQ(mtIconPadWord(), 0u);
        EXPECT_EQ(mmBtnCfgDriverStep, 0u) << "the next open starts afresh";
    }
}

TEST_F(ButtonConfig, SettingsRowsSkipFourAndFiveAndWrapTheirValues) {
    open();
    // Above the top row: the settings at row 6.
    frame(MDSL_UP);
    ASSERT_EQ(mmBtnCfg.focus, BC_FOCUS_SETTINGS);
    EXPECT_EQ(mmBtnCfg.settingRow, 6);
    EXPECT_EQ(mmBtnCfg.scroll, 3);
    frame(MDSL_UP);
    EXPECT_EQ(mmBtnCfg.settingRow, 3) << "one press up from row 6 lands on row 3";
    frame(MDSL_DOWN);
    EXPECT_EQ(mmBtnCfg.settingRow, 6) << "and down from row 3 on row 6";
    frame(MDSL_UP);
    frame(MDSL_UP);
    frame(MDSL_UP);
    frame(MDSL_UP);
    EXPECT_EQ(mmBtnCfg.settingRow, 0);
    // Row 0 holds 0..4 with wrap-around.
    frame(MDSL_LEFT);
    EXPECT_EQ(mmBtnCfg.setting[0][0], 4);
    frame(MDSL_RIGHT);
    EXPECT_EQ(mmBtnCfg.setting[0][0], 0);
    frame(MDSL_UP);
    EXPECT_EQ(mmBtnCfg.focus, BC_FOCUS_MAP) << "above settings row 0: the map at slot 7";
    EXPECT_EQ(mmBtnCfg.slot, 7);
}

TEST_F(ButtonConfig, InThePauseThePausingPadIsEditedAndTheCloseSkipsTheSave) {
    sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    PauseFlags.state = 1;
    PauseFlags.pad = 5;
    svInterimSetAutoSaveDue(1);
    open();
    EXPECT_EQ(mmBtnCfg.pad, 5);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(runToClose(), 1u);
    EXPECT_NE(svInterimLastOperation(), 44u) << "outside the main menu no automatic save";
    // In the main menu the close waits for it.
    mmBtnCfgReset();
    PauseFlags = PauseFlagsRecord{};
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    open();
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(runToClose(), 1u);
    EXPECT_EQ(svInterimLastOperation(), 44u) << "the automatic save of the system data";
}

TEST_F(ButtonConfig, OnlineTheConfigurationsGoToThePeerOnClose) {
    sysModeSet(0, SYS_MODE_15_ONLINE);
    for (int active : {0, 1}) {
        mmBtnCfgReset();
        netInterimSetActive(active);
        open();
        frame(0, MDSL_CONFIRM);
        EXPECT_EQ(runToClose(), 1u);
        EXPECT_EQ(onlInterimPadConfigsSent(), active) << "sent only with a network connection";
    }
    netInterimSetActive(0);
}

TEST_F(ButtonConfig, SettingsComeFromAndGoBackToTheirConfigurationBytes) {
    // Configuration bytes 0..4 are settings s[2], s[0], s[6], s[1] and s[3].
    uint8_t* c = dbGetPadConfig(0);
    const uint8_t bytes[5] = {1, 3, 1, 0, 1};
    std::memcpy(c, bytes, sizeof bytes);
    open();
    EXPECT_EQ(mmBtnCfg.setting[0][0], 3);
    EXPECT_EQ(mmBtnCfg.setting[0][1], 0);
    EXPECT_EQ(mmBtnCfg.setting[0][2], 1);
    EXPECT_EQ(mmBtnCfg.setting[0][3], 1);
    EXPECT_EQ(mmBtnCfg.setting[0][6], 1);
    mmBtnCfg.setting[0][1] = 1;  // s[1] is byte 3
    mmBtnCfg.setting[0][3] = 0;  // s[3] is byte 4
    mmBtnCfgWriteBack(1);
    EXPECT_EQ(c[3], 1);
    EXPECT_EQ(c[4], 0);
    EXPECT_EQ(c[1], 3);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[2], 1);
}

TEST_F(ButtonConfig, DownWalksTheMapIntoTheSettingsAndAroundToTheTop) {
    open();
    toSlot(7);
    frame(MDSL_DOWN);
    ASSERT_EQ(mmBtnCfg.focus, BC_FOCUS_SETTINGS) << "below slot 7: the settings at row 0";
    EXPECT_EQ(mmBtnCfg.settingRow, 0);
    EXPECT_EQ(mmBtnCfg.scroll, 0);
    const int rows[] = {1, 2, 3, 6};
    for (int r : rows) {
        frame(MDSL_DOWN);
        EXPECT_EQ(mmBtnCfg.settingRow, r);
    }
    frame(MDSL_DOWN);
    EXPECT_EQ(mmBtnCfg.focus, BC_FOCUS_TOP) << "past row 6: the top rows";
    EXPECT_EQ(mmBtnCfg.topRow, 0);
    // With a slot selected the cursor wraps instead of leaving the map.
    toSlot(0);
    frame(0, MDSL_CONFIRM);
    frame(MDSL_UP);
    EXPECT_EQ(mmBtnCfg.focus, BC_FOCUS_MAP);
    EXPECT_EQ(mmBtnCfg.slot, 7);
    frame(MDSL_DOWN);
    EXPECT_EQ(mmBtnCfg.slot, 0);
    frame(0, MDSL_BACK);
    EXPECT_EQ(mmBtnCfg.first, BC_NONE) << "back clears the selection";
    EXPECT_EQ(mmBtnCfg.focus, BC_FOCUS_MAP);
}

TEST_F(ButtonConfig, AbortClearsTheDriverTheCloseAndTheFileListLoader) {
    open();
    mmSubFileListStep = 5;
    mtSetIconPadWord(3);
    EXPECT_EQ(mmBtnCfgAbort(), 1u);
    EXPECT_EQ(mmBtnCfgDriverStep, 0u);
    EXPECT_EQ(mmBtnCfgCloseStep, 0u);
    EXPECT_EQ(mmSubFileListStep, 0u);
    EXPECT_EQ(mtIconPadWord(), 0u);
}

}  // namespace
