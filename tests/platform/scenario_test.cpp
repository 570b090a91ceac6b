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

TEST(Scenario, BootLoadsTheDefaultDatabaseFromTheDataFolder) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;  // headless, as the program sets it: no window shows the picture
    pcLaunch.frameLimit = 300;
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    EXPECT_TRUE(sysModeGet(0) == SYS_MODE_3_ATTRACT || sysModeGet(0) == SYS_MODE_12_DEMO) << sysModeGet(0);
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
