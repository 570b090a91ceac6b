// The online side selection on the loopback peer: pad 0 is this machine's
// player, pad 1 the peer's commands; the working copy of records 0 and 1,
// the level raised from 0, the names by the local side, a confirm that
// stores and a back that leaves every record as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/padside.h"
#include "match/control/padcontrol.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/onlinesides.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/subloaders.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "ui/resqueue.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "matchui/menus/panel.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

class OnlineSides : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        // The panel's bold menu font, so that its rows hold their texts.
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(f), uint32_t(f.size())), 1);
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_15_ONLINE);
        netInterimReset();
        netInterimSetActive(1);
        netInterimSetRole(1);
        mmOnlineSideReset();
        for (PadSideRecord& r : mmPadSides) r = PadSideRecord{};
        for (int p = 0; p < 2; p++) padPorts[p].state = 6;  // pads 0 and 1 plugged in
        for (uint32_t n = 0; n < 8; n++) {
            uint8_t* s = dbGetPadSideSettings(n);
            ASSERT_NE(s, nullptr);
            s[0] = 2;  // level
            s[2] = 0;  // configuration
        }
        dbGetPadSideSettings(1)[0] = 0;
        std::memset(PadControlRecords, 0, sizeof(PadControlRecord) * 4);
    }
    void TearDown() override {
        netInterimReset();
        mmPanelClose();
    }
    static uint32_t frame(int pad = 0, uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[pad] = dir;
        mdslButton[pad] = button;
        const uint32_t r = mmOnlineSideScreen();
        mdslDirRepeat[pad] = mdslButton[pad] = 0;
        sysFadeStep();  // the draw list's fade
        return r;
    }
    static void open() {
        for (int i = 0; i < 10 && mmOnlineSideState != 2; i++) ASSERT_EQ(frame(), 0u);
        ASSERT_EQ(mmOnlineSideState, 2u);
    }
    static uint32_t runToClose() {
        uint32_t r = 0;
        for (int i = 0; i < 300 && !r; i++) r = frame();
        return r;
    }
};

TEST_F(OnlineSides, AStoredLevelOfZeroReadsOne) {
    open();
    EXPECT_EQ(mmPadSides[1].level, 1) << "the stored record";
    EXPECT_EQ(mmOnlineSideWork[1].level, 1) << "the working copy";
    EXPECT_EQ(mmOnlineSideWork[0].level, 2);
}

TEST_F(OnlineSides, BackLeavesTheControlRecordsAndTheSavedRecordsUnchanged) {
    netInterimSetLoopbackPeer(1);
    uint8_t saved[8][DB_PAD_SIDE_SETTING_BYTES];
    for (uint32_t n = 0; n < 8; n++) std::memcpy(saved[n], dbGetPadSideSettings(n), DB_PAD_SIDE_SETTING_BYTES);
    PadControlRecord before[4];
    std::memcpy(before, PadControlRecords, sizeof before);
    open();
    frame(0, MDSL_LEFT);   // pad 0 onto a side
    frame(1, MDSL_RIGHT);  // the peer onto the other
    frame(0, 0, MDSL_BACK);
    EXPECT_EQ(mmScreenResult, 1);
    EXPECT_EQ(runToClose(), 2u);
    EXPECT_EQ(std::memcmp(before, PadControlRecords, sizeof before), 0);
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_MIDDLE) << "the live sides untouched";
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_MIDDLE);
    for (uint32_t n = 0; n < 8; n++)
        EXPECT_EQ(std::memcmp(saved[n], dbGetPadSideSettings(n), DB_PAD_SIDE_SETTING_BYTES), 0) << "record " << n;
    EXPECT_EQ(netInterimRunExitJobs(), 0) << "the exit job was cancelled";
}

TEST_F(OnlineSides, ConfirmStoresTheConfigurationsButNotWhilePlayerZeroEdits) {
    netInterimSetLoopbackPeer(1);
    open();
    frame(0, 0, MDSL_B12);
    ASSERT_EQ(mmOnlineSideWork[0].editMode, 1);
    frame(0, MDSL_RIGHT);
    const uint8_t config = mmOnlineSideWork[0].config;
    ASSERT_NE(config, 0);
    frame(0, 0, MDSL_CONFIRM);
    EXPECT_EQ(mmOnlineSideState, 2u) << "the confirm ended the edit only";
    EXPECT_EQ(mmOnlineSideWork[0].editMode, 0);
    frame(0, 0, MDSL_CONFIRM);
    EXPECT_EQ(mmScreenResult, 2);
    EXPECT_EQ(runToClose(), 2u);
    EXPECT_EQ(PadControlRecords[0].setting5, config);
    EXPECT_EQ(PadControlRecords[1].setting5, config);
    EXPECT_EQ(PadControlRecords[3].setting5, config) << "host: record 3 takes this machine's number";
    EXPECT_EQ(PadControlRecords[2].setting5, mmOnlineSideWork[1].config);
    EXPECT_EQ(dbGetPadSideSettings(0)[2], config) << "stored";
}

TEST_F(OnlineSides, ThePeersCommandsMoveItsRecordOnlyWhileItIsThere) {
    open();
    frame(1, MDSL_RIGHT);
    EXPECT_EQ(mmOnlineSideWork[1].side, MM_SIDE_MIDDLE) << "no peer in the list";
    netInterimSetLoopbackPeer(1);
    frame(1, MDSL_RIGHT);
    EXPECT_EQ(mmOnlineSideWork[1].side, MM_SIDE_SECOND);
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_MIDDLE) << "the live record stays until a confirm";
    frame(1, 0, MDSL_CONFIRM);
    EXPECT_EQ(mmOnlineSideState, 2u) << "only pad 0 confirms";
}

TEST_F(OnlineSides, TheNamesComeByTheLocalSide) {
    for (int n = 0; n < 4; n++) std::snprintf(mmPadSides[n].name, sizeof mmPadSides[n].name, "P%d", n);
    // The names live in the side records (the saved settings keep none).
    open();
    EXPECT_STREQ(mmOnlineSideWork[0].name, "P0");
    EXPECT_STREQ(mmOnlineSideWork[1].name, "P2");
    frame(0, 0, MDSL_BACK);
    runToClose();
    netInterimSetRole(2);
    open();
    EXPECT_STREQ(mmOnlineSideWork[0].name, "P1");
    EXPECT_STREQ(mmOnlineSideWork[1].name, "P3");
}

TEST_F(OnlineSides, OnTheClientTheControlRecordsTakeTheNumbersTheOtherWayRound) {
    netInterimSetRole(2);
    netInterimSetLoopbackPeer(1);
    open();
    mmOnlineSideWork[0].config = 2;  // as an edit would leave them
    mmOnlineSideWork[1].config = 3;
    frame(0, 0, MDSL_CONFIRM);
    ASSERT_EQ(runToClose(), 2u);
    EXPECT_EQ(PadControlRecords[0].setting5, 2);
    EXPECT_EQ(PadControlRecords[1].setting5, 2);
    EXPECT_EQ(PadControlRecords[2].setting5, 2) << "client: record 2 takes this machine's number";
    EXPECT_EQ(PadControlRecords[3].setting5, 3) << "and record 3 the peer's";
}

TEST_F(OnlineSides, ThePeersPanelIsEmptyWithoutAPeerAndShowsItsNameForConfigurationOne) {
    std::snprintf(mmPadSides[2].name, sizeof mmPadSides[2].name, "%s", "ANNA");
    open();
    EXPECT_STRNE(mmPanelRowText(0), "") << "this machine's player";
    EXPECT_STREQ(mmPanelRowText(2), "");
    EXPECT_STREQ(mmPanelRowText(3), "");
    netInterimSetLoopbackPeer(1);
    mmOnlineSideWork[1].config = 1;
    frame(1, MDSL_RIGHT);
    EXPECT_STREQ(mmPanelRowText(3), "ANNA");
    EXPECT_EQ(std::string(mmPanelRowText(2)).rfind(">", 0), 0u) << "on the second side: " << mmPanelRowText(2);
}

// The loader's queue and the files it waits for, one frame's worth.
void loaderFrame() {
    mnResQueueStep();
    fileQueueStep();
}

// The side selection loader that the pause menu, mode five and the online
// menus run: while a network connection is up it runs this screen, and its
// close hands the result back through the loader.
TEST_F(OnlineSides, TheSideLoaderRunsThisScreenWhileConnected) {
    mmSubLoadersReset();
    int done = 0;
    for (int i = 0; i < 60 && !(mmSubSideSelectStep == 5 && mmOnlineSideState == 2); i++) {
        done = mmSubSideSelect();
        sysFadeStep();
        loaderFrame();
    }
    ASSERT_EQ(mmSubSideSelectStep, 5u);
    ASSERT_EQ(mmOnlineSideState, 2u) << "the online screen is up inside the loader";
    EXPECT_EQ(done, 0);
    mdslButton[0] = MDSL_BACK;
    mmSubSideSelect();
    mdslButton[0] = 0;
    for (int i = 0; i < 300 && !done; i++) {
        done = mmSubSideSelect();
        sysFadeStep();
        loaderFrame();
    }
    EXPECT_EQ(done, 1) << "the loader closed";
    EXPECT_EQ(mmScreenResult, 1);
    EXPECT_EQ(mmSubSideSelectStep, 0u);
}

// A connection that ends while the screen is open runs its exit as the
// network's job: the loader around it starts from its beginning next time.
// The screen's own close leaves the loader's step to the loader.
TEST_F(OnlineSides, AnExitAsTheNetworksJobSendsTheLoaderBackToItsBeginning) {
    mmSubSideSelectStep = 5;
    open();
    int r = 0;
    for (int i = 0; i < 300 && r != 2; i++) {
        r = mmOnlineSideExit();
        sysFadeStep();
    }
    ASSERT_EQ(r, 2);
    EXPECT_EQ(mmOnlineSideState, 0u);
    EXPECT_EQ(mmSubSideSelectStep, 0u);
    mmSubSideSelectStep = 5;
    open();
    frame(0, 0, MDSL_BACK);
    EXPECT_EQ(runToClose(), 2u);
    EXPECT_EQ(mmSubSideSelectStep, 5u) << "closed by the player: the loader goes on to its own close";
    mmSubSideSelectStep = 0;
}

}  // namespace
