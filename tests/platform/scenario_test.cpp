// The whole program as a player starts it, headless, with the default data folder.
#include <gtest/gtest.h>

#include "database/database.h"
#include "database/player.h"
#include "dbgen/dbgen.h"
#include "platform/host/system.h"
#include "runtime/modestack.h"
#include "runtime/preload.h"
#include "support/reset.h"
#include "platform/win32/present.h"
#include "support/paths.h"
#include "runtime/fade.h"
#include "render/fade.h"
#include "matchui/menus/logotitle.h"
#include "ui/easyhelp.h"
#include "ui/font.h"
#include "ui/layoutdef.h"
#include "ui/menuservices.h"
#include "platform/host/gfx/device.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"
#include "ui/ui.h"

TEST(Scenario, BootLoadsTheDefaultDatabaseFromTheDataFolder) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;  // headless, as the program sets it: no window shows the picture
    hostGfxSetDiscardPixels(true);
    // The archive's reads run on their own thread, beside frames that take no
    // time headless: on a busy machine 300 frames were too few for them. The
    // logos last about 700, so 600 still ends under them.
    pcLaunch.frameLimit = 600;
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    // By then the start-up preparation that runs under the logos is done; the
    // logos themselves (about 700 frames) may still be playing.
    const bool logos = sysModeGet(0) == SYS_MODE_2_DB_START && mmLogoStepWord == 3;
    EXPECT_TRUE(logos || sysModeGet(0) == SYS_MODE_3_ATTRACT || sysModeGet(0) == SYS_MODE_12_DEMO) << sysModeGet(0);
    // The generated rosters and the name pack came through the archive and the request queue.
    EXPECT_EQ(dbLastPackError(), DB_PACK_OK);
    EXPECT_EQ(dbFilesArrived(), 1);
    EXPECT_EQ(dbNamePackLoaded(), 1);
    EXPECT_EQ(dbGetRosterPlayerId(64, 0, 0), static_cast<uint32_t>(DBGEN_FIRST_CLUB_PLAYER));
    EXPECT_EQ(dbGetRosterPlayerId(201, 23, 0), static_cast<uint32_t>(DBGEN_LAST_PLAYER));
    // The boot made the eleven resident sound files resident from the same folder.
    for (int i = 0; i < PRELOAD_FILES; i++) {
        EXPECT_NE(sysPreloadGetBuffer(i), nullptr) << sysPreloadEntry(i)->name;
        EXPECT_GT(sysPreloadEntry(i)->size, 0u) << sysPreloadEntry(i)->name;
    }
    // The menu layer's start: the common list came in, then the menu services started.
    EXPECT_EQ(mnMenuCommonLoaded(), 1);
    EXPECT_STREQ(sprTextGet(0x00660001), "Now Loading");
    EXPECT_NE(mnNowloadingWork(), nullptr);
    EXPECT_NE(mnEasyHelp.task, nullptr);
    EXPECT_NE(mnFilterZoneNode(0), nullptr);
    EXPECT_NE(sprTextFontAliasFind(33), nullptr) << "the start-up aliases";
    // The now-loading screen opened and closed over the booted game, then the screen covered and uncovered.
    auto frame = [] {
        taskRunUpdateList();
        sysFadeStep();
    };
    int frames = 0;
    while (mnNowloadingOpen(0) == 0 && frames < 200) frame(), frames++;
    EXPECT_EQ(mnNowloadingGetState(), 0) << "displayed after " << frames << " frames";
    EXPECT_FALSE(grFadeIsClear());
    frames = 0;
    while (mnNowloadingClose(0) == 0 && frames < 200) frame(), frames++;
    frame();
    EXPECT_EQ(mnNowloadingGetState(), 1);
    EXPECT_TRUE(grFadeIsClear());
    frames = 0;
    while (mnScreenCoverIn(MN_PICTURE_BLACK) == 0 && frames < 50) sysFadeStep(), frames++;
    EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_COVERED);
    while (mnScreenCoverOut() == 0 && frames < 100) sysFadeStep(), frames++;
    EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_NONE);
    EXPECT_TRUE(grFadeIsClear());
}

// Without its archives the game has no data to run on: the start ends on
// the fatal path, naming the first archive that would not mount.
TEST(Scenario, MissingDataFolderEndsTheStartNamingTheArchive) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/no-such-data");
    pcLaunch.frameLimit = 300;
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    EXPECT_STREQ(hostRecord.lastBoxText, "Can't read file. (0_sound.afs)");
    EXPECT_STREQ(hostRecord.lastBoxCaption, "Fatal error");
    EXPECT_EQ(dbNamePackLoaded(), 0);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_0_BOOT) << "no mode ran";
}
