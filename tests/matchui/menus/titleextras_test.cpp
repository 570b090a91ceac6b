// The title menu's ways into the points shop, the extras and the music
// player, pressed through from the nine kinds, and back to the menu.
#include <gtest/gtest.h>

#include "database/database.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/musicplayer.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/pointshop.h"
#include "matchui/menus/titlemenu.h"
#include "matchui/menus/trophyroom.h"
#include "matchui/unlocks.h"
#include "render/texture/texheader.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "matchui/menus/panel.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/textpackfile.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

class TitleExtras : public ::testing::Test {
protected:
    uint8_t block0[1024] = {};
    uint8_t* saved = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        ASSERT_TRUE(c9MenuLayoutsRegister({MM_TITLE_ITEM_LAYOUT}));
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block0;
        mmShopReset();
        mmExtrasReset();
        mmMusicPlayerReset();
        mmTrophyRoomReset();
    }
    void TearDown() override { dbBlocks.block[0] = saved; }
    static int frame(uint32_t dir = 0, uint32_t button = 0, uint32_t fresh = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        mdslDirPress[0] = fresh;
        const int r = mmTitleMenuStep(&PreMatchState);
        mdslDirRepeat[0] = mdslButton[0] = mdslDirPress[0] = 0;
        fileQueueStep();
        mnResQueueStep();
        sysFadeStep();
        return r;
    }
    static void settle(uint32_t state, int most = 300) {
        for (int i = 0; i < most && mmTitleState != state; i++) frame();
    }
    // From the nine kinds to the options' sub-menu item sub.
    static void toOptions(int sub) {
        settle(TM_2_INPUT);
        ASSERT_EQ(mmTitleState, TM_2_INPUT);
        while (matchKind != 6) frame(MDSL_DOWN);
        frame(0, MDSL_CONFIRM);
        ASSERT_EQ(mmTitleLevel, 1u);
        while (matchSubKind != sub) frame(MDSL_DOWN);
    }
};

TEST_F(TitleExtras, ShopOpensFromTheOptionsAndItsBackReturnsToTheSubMenu) {
    toOptions(6);
    frame(0, MDSL_CONFIRM);
    for (int i = 0; i < 300 && mmShopWork.state != SHOP_2_LIST; i++) frame();
    ASSERT_EQ(mmShopWork.state, SHOP_2_LIST) << "the shop is up";
    EXPECT_EQ(PreMatchState, uint32_t(PMS_0_TITLE_MENU)) << "no flow was started";
    frame(0, MDSL_BACK);
    settle(TM_2_INPUT);
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
    EXPECT_EQ(mmTitleLevel, 1u) << "back on the options' sub-menu";
    EXPECT_EQ(matchSubKind, 6);
    EXPECT_EQ(mmShopWork.state, SHOP_0_OPEN);
}

TEST_F(TitleExtras, TrophyRoomOpensFromTheExtrasAndGoesBackToTheirList) {
    toOptions(5);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 2u);
    EXPECT_EQ(mmTitleThirdCount, 3u) << "trophy room, replay, credits: no tour, no music yet";
    frame(0, MDSL_CONFIRM);  // item 0
    for (int i = 0; i < 300 && mmExtrasState != EX_2_TROPHY_ROOM; i++) frame();
    ASSERT_EQ(mmExtrasState, EX_2_TROPHY_ROOM);
    for (int i = 0; i < 300 && mmTrophyWork.state != 2; i++) frame();
    frame(0, MDSL_BACK);
    settle(TM_2_INPUT);
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
    EXPECT_EQ(mmTitleLevel, 2u) << "back on the extras' list";
}

// With unlock flag 2 and not 3 the fourth item is the music player: it runs
// at level 3 inside the menu and its leaving puts the list back.
TEST_F(TitleExtras, MusicPlayerRunsInsideTheMenuAtLevelThree) {
    mmSetExtraUnlocked(2, 1);
    toOptions(5);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleThirdCount, 4u);
    for (int i = 0; i < 3; i++) frame(MDSL_DOWN);
    ASSERT_EQ(matchSubItem, 3u);
    settle(TM_2_INPUT);
    for (int i = 0; i < 100 && mmTitleMusicState != MM_MUSIC_SETTLED; i++) frame();
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmTitleLevel, 3u);
    EXPECT_EQ(mmTitleState, TM_2_INPUT) << "the menu stays up";
    frame();
    frame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    EXPECT_EQ(mmMusicPlayerWork.track, 1u);
    frame(0, MDSL_BACK);
    for (int i = 0; i < 20 && mmTitleLevel == 3; i++) frame();
    EXPECT_EQ(mmTitleLevel, 2u);
}

// The kinds, the entries and the third levels are lettered from the text
// packs by their ids: a pack that words them otherwise shows its words.
TEST_F(TitleExtras, EveryLevelIsLetteredFromTheTextPacksByItsIds) {
    const PackBytes file = fixture::packFile({fixture::groupFile(
        0x12c, {{0x0140, 0, "K-MATCH"}, {0x0146, 0, "K-OPTIONS"}, {0x0011, 0, "E-MATCH"}, {0x0041, 0, "E-QUICK"},
                {0x0149, 0, "T-MENU"}, {0x014a, 0, "T-SETTINGS"}, {0x014d, 0, "T-TROPHIES"}, {0x0150, 0, "T-TOUR"},
                {0x0151, 0, "T-MUSIC"}})});
    ASSERT_NE(sprResPackRegister(0x500, file.data(), uint32_t(file.size()), memGetCurrentHeap()), nullptr);
    // The panel's bold menu font, so that its rows hold their texts.
    const std::vector<uint8_t> font = fixture::latinFont();
    ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(font), uint32_t(font.size())), 1);
    settle(TM_2_INPUT);
    frame();
    EXPECT_STREQ(mmPanelRowText(0), "K-MATCH");
    EXPECT_STREQ(mmPanelRowText(6), "K-OPTIONS");
    frame(0, MDSL_CONFIRM);
    frame();
    EXPECT_STREQ(mmPanelRowText(0), "E-MATCH");
    EXPECT_STREQ(mmPanelRowText(1), "E-QUICK");
    frame(0, MDSL_BACK);
    matchKind = 6;
    frame(0, MDSL_CONFIRM);
    frame(0, MDSL_CONFIRM);  // the save and load entry's third level
    ASSERT_EQ(mmTitleLevel, 2u);
    EXPECT_STREQ(mmPanelRowText(0), "T-MENU") << "labels, not item numbers";
    EXPECT_STREQ(mmPanelRowText(1), "T-SETTINGS");
    EXPECT_STREQ(mmPanelRowText(4), "") << "four items";
}

// The extras' fourth item is the music player's while the tour is locked;
// the challenge with its extra entry (unlock flag 5) has six labelled entries.
TEST_F(TitleExtras, ThirdLevelsAndTheChallengeEntriesFollowTheUnlockFlags) {
    const TitleThirdLevel* extras = mmTitleThirdLevelOf(6, 5);
    ASSERT_NE(extras, nullptr);
    struct Case {
        bool tour;
        uint32_t item, label, help;
    } const kCases[] = {
        {true, 3, 0x12c0150, 0xce0020}, {false, 3, 0x12c0151, 0xce001b}, {false, 2, 0x12c014f, 0xce0005},
        {true, 4, 0x12c0151, 0xce001b}, {true, 5, 0, 0},
    };
    for (const Case& c : kCases) {
        mmSetExtraUnlocked(3, c.tour);
        EXPECT_EQ(mmTitleThirdLabel(*extras, c.item), c.label) << "item " << c.item << " tour " << c.tour;
        EXPECT_EQ(mmTitleThirdHelp(*extras, c.item), c.help) << "item " << c.item << " tour " << c.tour;
    }
    const TitleThirdLevel* save = mmTitleThirdLevelOf(6, 0);
    ASSERT_NE(save, nullptr);
    mmSetExtraUnlocked(3, 0);
    EXPECT_EQ(mmTitleThirdLabel(*save, 3), 0x12c014cu) << "only the extras' fourth item changes";
    EXPECT_EQ(mmTitleThirdLevelOf(6, 4), nullptr) << "the sound options have no third level";
    EXPECT_EQ(mmTitleThirdLevelOf(4, 3)->help[0], 0xc80030u);

    for (int unlocked = 0; unlocked < 2; unlocked++) {
        mmSetExtraUnlocked(5, unlocked);
        const TitleSubMenu& sub = mmTitleSubMenuOf(4);
        const int n = mmTitleSubCount(4);
        EXPECT_EQ(n, unlocked ? 6 : 5);
        for (int i = 0; i < n; i++) {
            EXPECT_NE(sub.labels[i], 0u) << "entry " << i << " unlocked " << unlocked;
            EXPECT_NE(sub.help[i], 0u) << "entry " << i << " unlocked " << unlocked;
            EXPECT_NE(sub.pictures[i], 0u) << "entry " << i << " unlocked " << unlocked;
        }
        EXPECT_EQ(sub.labels[n - 1], 0x12c002cu) << "the records stay last";
        EXPECT_EQ(sub.pictures[3], unlocked ? 0x4f23u : 0x4f25u);
    }
}

// At level 0 the four side pictures are the first entries' pictures of the
// kind under the cursor, fading in afresh when it moves; in the sub-menu the
// entry's own picture shows, and stays over its third level.
TEST_F(TitleExtras, SidePicturesFollowTheKindAndTheSubMenuShowsItsEntrysPicture) {
    settle(TM_2_INPUT);
    const uint32_t kMatchPictures[4] = {0x4f15, 0x4f16, 0x4f17, 0x4f18};
    for (int n = 0; n < MM_TITLE_SIDE_PICTURES; n++) EXPECT_EQ(mmTitleSidePicture(n), kMatchPictures[n]) << n;
    EXPECT_EQ(mmTitlePictureShown(), 0u) << "no sub-menu picture over the nine kinds";
    frame(MDSL_DOWN);  // the career league: two entries
    EXPECT_EQ(mmTitleSidePicture(0), 0x4f19u);
    EXPECT_EQ(mmTitleSidePicture(1), 0x4f0au);
    EXPECT_EQ(mmTitleSidePicture(2), 0u);
    matchKind = 6;
    EXPECT_EQ(mmTitleSidePicture(1), 0x4f0bu) << "the options' skipped entries have no place";
    EXPECT_EQ(mmTitleSidePicture(3), 0x4f1du);
    matchKind = 5;
    EXPECT_EQ(mmTitleSidePicture(0), 0u) << "edit has no entries";
    matchKind = 0;
    frame(0, MDSL_CONFIRM);
    frame();
    EXPECT_EQ(mmTitlePictureShown(), 0x4f15u);
    for (int n = 0; n < MM_TITLE_SIDE_PICTURES; n++) EXPECT_EQ(mmTitleSidePicture(n), 0u) << "hidden in the sub-menu";
    frame(MDSL_DOWN);
    EXPECT_EQ(mmTitlePictureShown(), 0x4f16u);
    frame(0, MDSL_BACK);
    matchKind = 6;
    frame(0, MDSL_CONFIRM);
    frame(MDSL_DOWN);
    frame(MDSL_DOWN);
    frame(MDSL_DOWN);  // the extras
    ASSERT_EQ(matchSubKind, 5);
    EXPECT_EQ(mmTitlePictureShown(), 0x4f1du);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 2u);
    frame(MDSL_DOWN);
    EXPECT_EQ(mmTitlePictureShown(), 0x4f1du) << "the entry's picture over its third level";
}


// The pictures as drawn: the side pictures carry their textures and fade in
// over sixteen frames, again after the cursor moves and after the sub-menu
// closes; the sub-menu's picture shows alone over it; a picture whose texture
// is not in shows nothing; the close frees them all.
TEST_F(TitleExtras, PicturesShowTheirTexturesFadeInAndGoWithTheClose) {
    for (uint32_t id : {0x4f15u, 0x4f16u, 0x4f17u, 0x4f18u, 0x4f19u})
        ASSERT_NE(sprTexRegister(texCreate(nullptr, id, TEXK_8BIT, 128, 128)), nullptr) << id;
    settle(TM_2_INPUT);
    SpriteGroup* g = mmTitlePictureGroup();
    ASSERT_NE(g, nullptr);
    auto sprite = [&g](int n) { return sprGroupGetSprite(g, n); };
    auto lit = [&sprite](int n) { return sprite(n)->visible ? int(sprGetAlpha(sprite(n))) : 0; };
    for (int i = 0; i < 20; i++) frame();
    const uint32_t match[4] = {0x4f15, 0x4f16, 0x4f17, 0x4f18};
    for (int n = 0; n < 4; n++) {
        EXPECT_EQ(sprite(1 + n)->texture, sprTexFind(match[n])) << n;
        EXPECT_EQ(lit(1 + n), 255) << "settled " << n;
    }
    EXPECT_EQ(lit(0), 0) << "no sub-menu picture over the nine kinds";
    // Two by two beside the plates (which end at x = 60) and on the screen,
    // each the texture's upper 128 x 96.
    float c[4][16];
    for (int n = 0; n < 4; n++) sprGetCornerPositions(sprite(1 + n), c[n]);
    const float x0 = c[0][0], y0 = c[0][1], w = c[0][4] - c[0][0], h = c[0][9] - c[0][1];
    EXPECT_GT(x0, 60.0f);
    EXPECT_FLOAT_EQ(c[2][0], x0) << "the third under the first";
    EXPECT_FLOAT_EQ(c[1][1], y0) << "the second beside the first";
    EXPECT_GT(c[1][0], x0 + w) << "apart";
    EXPECT_GT(c[2][1], y0 + h) << "apart";
    EXPECT_LE(c[3][4], 256.0f) << "on the screen";
    EXPECT_FLOAT_EQ(w / h, 128.0f / 96.0f) << "the picture's shape";
    float uv[4][3];
    sprGetUvNormalized(sprite(1), uv);
    EXPECT_FLOAT_EQ(uv[3][0], 1.0f);
    EXPECT_FLOAT_EQ(uv[3][1], 0.75f) << "the upper 96 rows of 128";
    frame(MDSL_DOWN);  // the career league: 0x4f19 is in, 0x4f0a is not
    EXPECT_EQ(sprite(1)->texture, sprTexFind(0x4f19));
    EXPECT_EQ(lit(1), 255 / 16) << "the first frame of the fade";
    EXPECT_EQ(lit(2), 0) << "a picture not in shows nothing";
    EXPECT_EQ(lit(3), 0) << "two entries only";
    std::vector<int> ramp;  // the fade's other fifteen frames
    for (int i = 0; i < 15; i++) {
        frame();
        ramp.push_back(lit(1));
    }
    for (size_t i = 1; i < ramp.size(); i++) EXPECT_GT(ramp[i], ramp[i - 1]) << i;
    EXPECT_EQ(ramp.back(), 255);
    frame(MDSL_UP);
    frame(0, MDSL_CONFIRM);
    frame();
    EXPECT_EQ(sprite(0)->texture, sprTexFind(0x4f15));
    EXPECT_EQ(lit(0), 255) << "the entry's picture at once";
    for (int n = 1; n <= 4; n++) EXPECT_EQ(lit(n), 0) << "side picture " << n << " under the sub-menu";
    frame(0, MDSL_BACK);
    frame();
    EXPECT_EQ(lit(0), 0);
    EXPECT_LT(lit(1), 255) << "the side pictures fade in again";
    frame(0, MDSL_CONFIRM);
    frame(0, MDSL_CONFIRM);  // the match entry: the menu closes for its flow
    for (int i = 0; i < 20 && mmTitlePictureGroup(); i++) frame();
    EXPECT_EQ(mmTitlePictureGroup(), nullptr);
}


// The extras' list plays the extras music: opening it from the options' list
// stops the menu music and starts the extras', closing it turns back; a
// return from an extras screen keeps the music it plays.
TEST_F(TitleExtras, TheExtrasListSwitchesToTheExtrasMusicAndBack) {
    auto count = [](uint8_t kind, uint32_t id) {
        int n = 0;
        for (int i = 0; i < sndInterimRequestCount; i++)
            n += sndInterimRequests[i].kind == kind && sndInterimRequests[i].soundId == id;
        return n;
    };
    toOptions(5);
    const int menuCalls = count(SND_REQ_CALL, MM_MENU_MUSIC);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 2u);
    for (int i = 0; i < 10 && mmTitleMusicState != MM_MUSIC_SETTLED; i++) frame();
    EXPECT_EQ(mmTitleMusicState, MM_MUSIC_SETTLED);
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 1) << "the extras music";
    frame(MDSL_DOWN);
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 1) << "once, not again on a move";
    frame(0, MDSL_BACK);
    ASSERT_EQ(mmTitleLevel, 1u);
    for (int i = 0; i < 10 && mmTitleMusicState != MM_MUSIC_SETTLED; i++) frame();
    EXPECT_EQ(count(SND_REQ_CALL, MM_MENU_MUSIC), menuCalls + 1) << "the menu music again";
    frame(0, MDSL_CONFIRM);  // the extras' list once more
    for (int i = 0; i < 10 && mmTitleMusicState != MM_MUSIC_SETTLED; i++) frame();
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 2) << "the extras music again";
    frame(0, MDSL_BACK);
    for (int i = 0; i < 10 && mmTitleMusicState != MM_MUSIC_SETTLED; i++) frame();
    EXPECT_EQ(count(SND_REQ_CALL, MM_MENU_MUSIC), menuCalls + 2);
    // Another list of the options (save and load) keeps the menu music.
    while (matchSubKind != 0) frame(MDSL_UP);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 2u);
    frame();
    EXPECT_EQ(mmTitleMusicState, MM_MUSIC_SETTLED);
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 2);
}

}  // namespace
