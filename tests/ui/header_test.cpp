// The screen header: its styles and their fall-back, the title by id and by
// string, the extra mark, and a save and restore.
#include "ui/header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/host/memory.h"
#include "render/texobj.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "uigen.h"
#include "uilayout.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

// Sets up a header that can open without the rest of the game: the text system gets fonts, the
// three header layouts are registered from the layout pack, and two real text ids are collected as
// titles. The tests then drive the header through its own calls and read the result from layout
// visibility and the title text. TearDown closes the header before the layouts it shows are reset.
class Header : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        // The header layouts name their title font by alias; font 23 stands in for every font here.
        const std::vector<uint8_t> f = fixture::latinFont();
        for (int font : {23, 24, 25}) ASSERT_EQ(sprTextFontStore(font, fixture::heapCopy(f), uint32_t(f.size())), 1);
        for (const UiLayout& l : uiLayouts()) {
            if (l.fileId != MN_HEADER_MAIN_DEF && l.fileId != MN_HEADER_ALT_DEF && l.fileId != MN_HEADER_STYLE6_DEF) continue;
            const PackBytes b = uiLayoutFile(l);
            // b lives for one pass of the loop, so the definition is copied to heap memory that
            // outlasts it before it is registered.
            auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
            std::memcpy(p, b.data(), b.size());
            ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
        }
        // Two texts of the first language pack as titles.
        for (const UiTextGroupRow& g : uiGroups()) {
            const PackBytes p = uiTextPack(g.langRow, 0);
            ResPack* pack = sprResPackRegister(0x3000 + uint32_t(g.langRow), p.data(), uint32_t(p.size()), memGetCurrentHeap());
            packs.push_back(p);
            // The upper 16 bits of a text id are its group, so 0x00050012 belongs to group 5. An
            // id counts only if the registered pack really yields a text for it, and the two ids
            // may come from different groups.
            for (const UiTextRow& r : uiTexts())
                if ((r.id >> 16) == g.group && ids.size() < 2 && pack && sprResPackGetText(pack, r.id)) ids.push_back(r.id);
            if (ids.size() == 2) break;
        }
        ASSERT_EQ(ids.size(), 2u);
    }
    void TearDown() override {
        mnHeaderClose();
        sprLayoutReset();
    }
    // The ASSERT leaves this helper only, so a failed registration marks the test as failed but
    // the test still runs on.
    static void registerTexture(uint32_t number) {
        void* t = texCreate(nullptr, number, TEXK_32BIT, 8, 8);
        ASSERT_NE(sprTexRegister(t), nullptr);
    }
    std::vector<PackBytes> packs;  // the registered packs read from these
    std::vector<uint32_t> ids;
};

TEST_F(Header, StylesShowTheirLayoutsAndFallBackWithoutTheirTexture) {
    mnHeaderSetBasis(0, 0, ids[0], 1);
    ASSERT_TRUE(mnHeaderIsOpen());
    Layout2D* mainBar = mnHeaderBar();
    ASSERT_NE(mainBar, nullptr);
    EXPECT_EQ(sprLayoutIsVisible(mainBar), 1);
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderSub()), 0);
    EXPECT_EQ(mnHeaderSetStyle(2), 1);
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderSub()), 1) << "style 2 adds the sub bar";
    // A 0 for a missing texture still changes the header: it leaves style 2 and drops to style 0,
    // with the main bar back and the sub bar hidden.
    EXPECT_EQ(mnHeaderSetStyle(6), 0) << "texture 20233 is not there";
    EXPECT_EQ(mnHeaderStyle(), 0);
    EXPECT_EQ(mnHeaderBar(), mainBar);
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderSub()), 0);
    registerTexture(MN_HEADER_ALT_TEXTURE);
    EXPECT_EQ(mnHeaderSetStyle(5), 1);
    EXPECT_EQ(mnHeaderStyle(), 5);
    ASSERT_NE(mnHeaderBar(), mainBar);
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderBar()), 1);
    EXPECT_EQ(sprLayoutIsVisible(mainBar), 0);
    // An unknown style number also answers 0, but unlike a missing texture it leaves the current
    // style 5 in place.
    EXPECT_EQ(mnHeaderSetStyle(9), 0);
    EXPECT_EQ(mnHeaderStyle(), 5);
    EXPECT_EQ(mnHeaderSetStyle(8), 1);
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderBar()), 0) << "style 8 shows nothing";
    EXPECT_EQ(sprLayoutIsVisible(mainBar), 0);
}

TEST_F(Header, TheSameTitleIdIsNotSetAgain) {
    mnHeaderSetBasis(0, 0, ids[0], 1);
    ASSERT_STREQ(mnHeaderTitle(), sprTextGet(ids[0]));
    mnHeaderSetTitleString("AB");
    EXPECT_STREQ(mnHeaderTitle(), "AB");
    mnHeaderSetTitle(ids[1]);
    EXPECT_STREQ(mnHeaderTitle(), sprTextGet(ids[1]));
    mnHeaderSetTitleString("TA");
    // This id replaces neither the text nor the string title set just before it.
    mnHeaderSetTitle(0x7fff0000);  // no such text: the title stays
    EXPECT_STREQ(mnHeaderTitle(), "TA");
    // ids[1] was set by id earlier, yet it is applied again: the skip for a repeated id does not
    // outlast the string title and the missing id in between.
    mnHeaderSetTitle(ids[1]);
    EXPECT_STREQ(mnHeaderTitle(), sprTextGet(ids[1]));
    // The same id once more leaves the text as it is, even when changed behind it.
    sprTextSetString(mnHeaderTitleText(), "B");
    // "B" was written straight to the text object, so its survival shows that this call returned
    // without writing.
    mnHeaderSetTitle(ids[1]);
    EXPECT_STREQ(mnHeaderTitle(), "B");
    mnHeaderSetTitle(ids[0]);
    EXPECT_STREQ(mnHeaderTitle(), sprTextGet(ids[0]));
}

TEST_F(Header, KindSevenShowsTheExtraMarkAndARestoreBringsItAllBack) {
    // The title id -1 leaves the title to the string set next, so the restore has to bring back a
    // string and not an id.
    mnHeaderSetBasis(MN_HEADER_KIND_EXTRA, 2, -1, 1);
    mnHeaderSetTitleString("TAB");
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderExtra()), 1);
    EXPECT_EQ(sprLayoutGetPlayState(mnHeaderExtra()), 2);
    MnHeaderSave saved;
    // The save must come before the close, which resets the kind to MN_HEADER_KIND_NONE.
    mnHeaderSave(&saved);
    EXPECT_EQ(mnHeaderClose(), 1);
    EXPECT_FALSE(mnHeaderIsOpen());
    EXPECT_EQ(mnHeaderKind(), MN_HEADER_KIND_NONE);
    mnHeaderSetStyle(0);  // closed: nothing
    EXPECT_EQ(mnHeaderStyle(), 0);
    // The restore opens the closed header by itself, without another mnHeaderSetBasis.
    mnHeaderRestore(&saved);
    EXPECT_TRUE(mnHeaderIsOpen());
    EXPECT_EQ(mnHeaderKind(), MN_HEADER_KIND_EXTRA);
    EXPECT_EQ(mnHeaderStyle(), 2);
    EXPECT_STREQ(mnHeaderTitle(), "TAB");
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderSub()), 1);
    mnHeaderSetKind(0);
    EXPECT_EQ(sprLayoutIsVisible(mnHeaderExtra()), 0);
    EXPECT_EQ(mnHeaderClose(), 1);
    // This lets TearDown close the header without asking whether the test left it open.
    EXPECT_EQ(mnHeaderClose(), 1) << "closing a closed header answers 1 too";
}

}  // namespace
