// The two pictures of the menu textures' file the title menu never shows,
// read from the file the data generator writes: unpacked with the menus,
// given back as the title menu has opened, and unpacked again from the kept
// file by the backdrops that show them.
#include <gtest/gtest.h>

#include <string>

#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/titlemenu.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/texture.h"
#include "sound/sound.h"
#include "support/menuarchive.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

constexpr uint32_t kPictureBackdrop = 20241, kFadeBackdrop = 20159;
constexpr uint32_t kKeptPictures[] = {20239, 20240, 20233};  // shown by the menu and its covers

class TitlePictures : public ::testing::Test {
protected:
    void SetUp() override {
        PackBytes textures;
        std::string why;
        ASSERT_TRUE(uiMenuRowPack(MM_MENU_TEXTURE_FILE, "/usr/share/fonts/truetype", textures, why)) << why;
        c9MountMenuFiles(c9WithMenuLayouts({{mnMenuFileId(MM_MENU_TEXTURE_FILE), textures}}));
        mnCoreInit();
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    }
    void TearDown() override { sprLayoutReset(); }

    static void queues() {
        for (int f = 0; f < 2000 && !mnResQueueIdle(); f++) {
            mnResQueueStep();
            sndKitServer();
            fileQueueStep();
        }
    }
    static bool openMenus() {
        for (int n = 0; n < 100 && !mmMenuResOpen(); n++) queues();
        queues();
        return preMatchResLoaded == 1 && mnResQueueIdle();
    }
    static bool openTitle() {
        for (int f = 0; f < 300 && mmTitleState != TM_2_INPUT; f++) {
            mmTitleMenuStep(&PreMatchState);
            mnResQueueStep();
            fileQueueStep();
            sysFadeStep();  // the draw list's fade
        }
        return mmTitleState == TM_2_INPUT;
    }
};

TEST_F(TitlePictures, GivenBackAsTheMenuOpensAndUnpackedAgainByTheirBackdrops) {
    ASSERT_TRUE(openMenus());
    const TexPack* pack = sprTexPackFind(mnMenuFileId(MM_MENU_TEXTURE_FILE));
    ASSERT_NE(pack, nullptr) << "the queue read the file";
    EXPECT_NE(pack->file, nullptr) << "and keeps it";
    for (uint32_t id : {kPictureBackdrop, kFadeBackdrop}) EXPECT_NE(sprTexFind(id), nullptr) << id << " unpacked with the menus";
    mmTitleMenuReset();
    ASSERT_TRUE(openTitle());
    for (uint32_t id : {kPictureBackdrop, kFadeBackdrop}) EXPECT_EQ(sprTexFind(id), nullptr) << id << " given back";
    for (uint32_t id : kKeptPictures) EXPECT_NE(sprTexFind(id), nullptr) << id << " kept";
    // The picture backdrop unpacks its picture again, into the menu heap.
    mmSetBackdrop(MM_BACKDROP_3_PICTURE);
    ASSERT_NE(sprTexFind(kPictureBackdrop), nullptr);
    EXPECT_EQ(memFindArea(TexGetHandle(kPictureBackdrop)), 5);
    EXPECT_EQ(mmBackdropCoverPicture(), kPictureBackdrop);
    // The fade backdrop its own, in the main menu and, the menu gone, in the match too.
    for (uint32_t mode : {uint32_t(SYS_MODE_4_MAIN_MENU), uint32_t(SYS_MODE_8_OFFLINE_MATCH)}) {
        SCOPED_TRACE(mode);
        sysModeSet(0, mode);
        mnTexPackUnloadMember(MM_MENU_TEXTURE_FILE, kFadeBackdrop);
        ASSERT_EQ(sprTexFind(kFadeBackdrop), nullptr);
        mmSetBackdrop(MM_BACKDROP_6_FADE);
        ASSERT_NE(mmBackdropGroup, nullptr);
        const TexEntry* t = sprTexFind(kFadeBackdrop);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(sprGroupGetSprite(mmBackdropGroup, 0)->texture, t) << "the picture under the darkening";
        mmBackdropFree();
    }
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    // A second opening gives them back again; the close of the menus lets the file go with the pack.
    mmSetBackdrop(MM_BACKDROP_3_PICTURE);
    mmTitleMenuReset();
    ASSERT_TRUE(openTitle());
    EXPECT_EQ(sprTexFind(kPictureBackdrop), nullptr);
    mtGameModeWord = 0;
    while (!mmMenuResClose()) {
    }
    mnResQueueReleaseAll();
    EXPECT_EQ(sprTexPackFind(mnMenuFileId(MM_MENU_TEXTURE_FILE)), nullptr);
    for (uint32_t id : kKeptPictures) EXPECT_EQ(sprTexFind(id), nullptr) << id;
}

}  // namespace
