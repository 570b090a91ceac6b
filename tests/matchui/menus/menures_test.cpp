// The pre-match menus' shared resources: the three load steps, the release
// by game mode, and the records' clear.
#include "matchui/menus/menures.h"

#include <gtest/gtest.h>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/modes/matchentry.h"
#include "render/fxlayer.h"
#include "runtime/view.h"
#include "pack.h"
#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menuarchive.h"
#include "runtime/kit.h"
#include "support/reset.h"
#include "uigen.h"
#include "uilayout.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include <vector>
#include "ui/fontslot.h"
#include "ui/resqueue.h"

namespace {

class MenuRes : public ::testing::Test {
protected:
    PackBytes layoutBytes, packBytes;
    void SetUp() override { c9Reset(); }
    // Steps the load, the resource queue and the file queue as the frame
    // does, until the load reports done; the calls it took.
    int openAll() {
        for (int n = 1; n <= 200; n++) {
            if (mmMenuResOpen()) return n;
            while (!mnResQueueIdle()) {
                mnResQueueStep();
                fileQueueStep();
            }
        }
        return -1;
    }
};

TEST_F(MenuRes, LoadsInThreeStepsThenAnswersAtOnce) {
    EXPECT_EQ(openAll(), 3);
    EXPECT_EQ(preMatchResLoaded, 1u);
    uint32_t asked[2];
    sprFontLoadAsked(1, asked);
    EXPECT_EQ(asked[0], 11u);
    EXPECT_EQ(asked[1], 5u);
    sprFontLoadAsked(2, asked);
    EXPECT_EQ(asked[1], 21u);
    const int queued = mnResQueueIssuedCount();
    EXPECT_EQ(queued, 6 + 3 + 16 + 1 + 1)
        << "the first five and the title menu's item plates, three menu files, the sixteen boards, the entry board's"
           " plates, the data group";
    EXPECT_EQ(mmMenuResOpen(), 1u) << "loaded: at once";
    EXPECT_EQ(mnResQueueIssuedCount(), queued) << "nothing asked again";
    while (!mmMenuResClose()) {
    }
    EXPECT_EQ(openAll(), 3) << "released: the next load takes its three steps again";
}

TEST_F(MenuRes, OpeningForgetsTheStadiumTheLastMatchLeftInTheMenuHeap) {
    // A match leaves its stadium bound in the heap the menus start again;
    // a stadium thought still loaded would be drawn from memory gone.
    static FxLayerTable table{};
    fxLayerTable = &table;
    StadiumLoadedFlag = 1;
    mtSceneSlots[0] = &table;
    mmMenuResOpen();
    EXPECT_EQ(fxLayerTable, nullptr);
    EXPECT_EQ(StadiumLoadedFlag, 0);
    for (int slot = 0; slot < SCENE_SLOTS; slot++) EXPECT_EQ(mtSceneSlots[slot], nullptr) << slot;
}

TEST_F(MenuRes, ReleaseTakesTwoStepsAndStopsThePadLayer) {
    ASSERT_EQ(openAll(), 3);
    Mdsl_PadInit();
    mmSetButtonGuide(2);
    EXPECT_EQ(mmMenuResClose(), 0u);
    EXPECT_EQ(mmMenuResClose(), 1u);
    EXPECT_EQ(preMatchResLoaded, 0u);
    EXPECT_EQ(mdslActive, 0u);
    EXPECT_EQ(mmGuidePreset, 27);
    EXPECT_EQ(mmBackdropKind, MM_BACKDROP_NONE);
    EXPECT_EQ(mnResQueuePendingCount(), 0);
    EXPECT_EQ(mmMenuResClose(), 1u) << "nothing loaded: at once";
}

TEST_F(MenuRes, EachLoadStepWaitsForTheQueue) {
    EXPECT_EQ(mmMenuResOpen(), 0u);
    EXPECT_FALSE(mnResQueueIdle()) << "step 0 gave the queue its first five";
    EXPECT_EQ(mmMenuResOpen(), 0u);
    EXPECT_EQ(mmMenuResLoadStep, 1u) << "the queue is still busy";
    EXPECT_EQ(preMatchResLoaded, 0u);
}

struct ReleaseCase {
    uint32_t gameMode;
    bool textFontKept, layoutKept, langFileKept;
};

// What the release keeps for the mode the menu leaves for.
TEST_F(MenuRes, ReleaseKeepsByGameMode) {
    const ReleaseCase cases[] = {{0, false, false, false}, {5, false, false, false}, {6, false, false, true},
                                 {7, false, false, false}, {12, true, true, false},  {1, true, false, false},
                                 {4, true, false, false}};
    for (const ReleaseCase& c : cases) {
        SetUp();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        ASSERT_EQ(openAll(), 3);
        // What the loads would have brought: text font 1, the header layout, language file 19.
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(1, fixture::heapCopy(f), uint32_t(f.size())), 1);
        for (const UiLayout& l : uiLayouts())
            if (l.fileId == MM_MENU_LAYOUT) {
                layoutBytes = uiLayoutFile(l);
                ASSERT_NE(sprLayoutDefRegister(l.fileId, layoutBytes.data(), uint32_t(layoutBytes.size())), nullptr);
            }
        const UiTextGroupRow& g = uiGroups()[0];
        packBytes = uiTextPack(g.langRow, 0);
        ASSERT_NE(sprResPackRegister(mnLangFileId(MM_MENU_LANG_FILE), packBytes.data(), uint32_t(packBytes.size()),
                                     memGetCurrentHeap()),
                  nullptr);
        mtGameModeWord = c.gameMode;
        EXPECT_EQ(mmMenuResClose(), 0u);
        EXPECT_EQ(mmMenuResClose(), 1u);
        EXPECT_EQ(sprTextFontIsLoaded(1) != 0, c.textFontKept) << "game mode " << c.gameMode;
        EXPECT_EQ(sprLayoutDefFind(MM_MENU_LAYOUT) != nullptr, c.layoutKept) << "game mode " << c.gameMode;
        EXPECT_EQ(sprResPackRegistered(mnLangFileId(MM_MENU_LANG_FILE)) != nullptr, c.langFileKept) << "game mode " << c.gameMode;
        sprLayoutReset();
    }
}

TEST_F(MenuRes, LanguagePacksByLanguage) {
    const uint32_t want[8] = {0x102cc, 0x102cd, 0x102ce, 0x102cf, 0x102d1, 0x102d0, 0x102cc, 0x102cc};
    for (uint32_t lang = 0; lang < 8; lang++) EXPECT_EQ(mmMenuLangPack(lang), want[lang]) << lang;
}

// The load brings the language's menu pack from the data folder: its
// backdrop under the pack's own id and the options screens' layouts under
// their member ids, for the language the menus show.
TEST_F(MenuRes, TheLanguagesMenuPackBringsTheBackdropAndTheOptionsLayouts) {
    struct Case {
        uint32_t language, pack;
    };
    const Case cases[] = {{0, 0x102cc}, {1, 0x102cd}, {4, 0x102d1}};
    for (const Case& c : cases) {
        c9MountMenuFiles(c9WithMenuLayouts({}));
        sysSetLanguage(1, c.language);
        sysSetLanguage(2, c.language == 0 ? 1 : 0);  // the other kind of language stays out of it
        // The frame's steps, the sound kit's reads beside the file queue's.
        bool open = false;
        for (int n = 0; n < 2000 && !open; n++) {
            open = mmMenuResOpen() == 1;
            mnResQueueStep();
            sndKitServer();
            fileQueueStep();
        }
        ASSERT_TRUE(open) << c.language;
        EXPECT_NE(sprLayoutDefFind(c.pack), nullptr) << "the backdrop, language " << c.language;
        for (uint32_t member : {5u, 6u}) {
            const LayoutDef* d = sprLayoutDefFind(sprLayoutPackMemberId(c.pack, int(member)));
            ASSERT_NE(d, nullptr) << "member " << member << ", language " << c.language;
            EXPECT_GT(sprLayoutDefSequenceCount(d), 3) << "member " << member;
        }
        for (int n = 0; n < 200 && !mmMenuResClose(); n++) mnResQueueStep();
        sprLayoutReset();
    }
}

TEST_F(MenuRes, ClearSelectionsZeroesTheRecordsAndMarksNoResult) {
    for (uint8_t& b : mmPreMatchMenuRecords) b = 7;
    mmScreenResult = 2;
    mmPreMatchClearSelections();
    for (uint8_t b : mmPreMatchMenuRecords) EXPECT_EQ(b, 0);
    EXPECT_EQ(mmScreenResult, 255);
    mmSetPreMatchState(9);
    EXPECT_EQ(PreMatchState, 9u);
}

TEST_F(MenuRes, TrophyRoomView) {
    mmTrophyRoomView();
    float eye[3];
    sysViewGetEye(eye);
    EXPECT_EQ(eye[0], 80.0f);
    EXPECT_EQ(eye[1], -540.0f);
    EXPECT_EQ(eye[2], 2860.0f);
    EXPECT_EQ(sysViewGetScreenDist(), 1430.0f);
}

}  // namespace
