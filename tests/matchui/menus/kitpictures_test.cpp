// The kit pictures of menu file 79 through the menus, read from the file the
// data generator writes: kept packed while the menus run, unpacked only while
// the kit screen shows them, so that none of them is left unpacked in the
// general heap for the match that follows the menus.
#include <gtest/gtest.h>

#include <string>

#include "match/core/match.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/screens.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/texture.h"
#include "support/menuarchive.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/ui.h"
#include "ui/texreg.h"
#include "uigen.h"

namespace {

constexpr int kKitPictureFile = 79;
constexpr uint32_t kFirstPicture = 20520, kPictures = 15;
constexpr int kKitPictureHeap = 5;

class KitPictures : public ::testing::Test {
protected:
    void SetUp() override {
        PackBytes pictures;
        std::string why;
        ASSERT_TRUE(uiMenuRowPack(kKitPictureFile, "/usr/share/fonts/truetype", pictures, why)) << why;
        c9MountMenuFiles(c9WithMenuLayouts({{mnMenuFileId(kKitPictureFile), pictures}}));
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    }
    void TearDown() override { sprLayoutReset(); }

    // Steps the menus' load with the queue and the file queues as the frames do.
    static bool openMenus() {
        for (int n = 0; n < 100; n++) {
            if (mmMenuResOpen()) break;
            for (int f = 0; f < 2000 && !mnResQueueIdle(); f++) {
                mnResQueueStep();
                sndKitServer();
                fileQueueStep();
            }
        }
        for (int f = 0; f < 2000 && !mnResQueueIdle(); f++) {
            mnResQueueStep();
            sndKitServer();
            fileQueueStep();
        }
        return preMatchResLoaded == 1 && mnResQueueIdle();
    }
    static int unpacked() {
        int n = 0;
        for (uint32_t i = 0; i < kPictures; i++) n += sprTexFind(kFirstPicture + i) != nullptr;
        return n;
    }
};

TEST_F(KitPictures, StayPackedThroughTheMenusAndAreUnpackedOnlyWhileTheKitScreenShowsThem) {
    ASSERT_TRUE(openMenus());
    ASSERT_NE(sprTexPackFind(mnMenuFileId(kKitPictureFile)), nullptr) << "the queue read the file";
    EXPECT_EQ(unpacked(), 0) << "the file is kept packed";
    for (int visit = 0; visit < 2; visit++) {
        mmKitSelectBuildKitSprites();
        EXPECT_EQ(unpacked(), int(kPictures)) << "visit " << visit;
        for (uint32_t i = 0; i < kPictures; i++) {
            const uint32_t id = kFirstPicture + i;
            EXPECT_EQ(memFindArea(TexGetHandle(id)), kKitPictureHeap) << id << " in the menu heap";
        }
        mmKitSelectFreeKitSprites();
        EXPECT_EQ(unpacked(), 0) << "visit " << visit << ": given back with the screen";
    }
    mtGameModeWord = 5;
    while (!mmMenuResClose()) {
    }
    EXPECT_EQ(unpacked(), 0) << "nothing of them unpacked for the match";
}

}  // namespace
