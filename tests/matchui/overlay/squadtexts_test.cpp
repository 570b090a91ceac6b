// The squad text lists: one name, number and label texture per squad player
// of a match, in squad order, built once and destroyed together.
#include <gtest/gtest.h>

#include <vector>

#include "match/core/squad.h"
#include "matchui/overlay/squadtexts.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/texttex.h"
#include "ui/ui.h"

namespace {

class SquadTexts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sprTextSystemReset(0);
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        mnFontAliasInit();  // font 33: font 23 drawn smaller
    }
    void TearDown() override { hudSquadListsDestroy(); }
};

TEST_F(SquadTexts, OneEntryPerSquadSlotInSquadOrder) {
    for (int n = 0; n < HUD_SQUAD_ENTRIES; n++) mtSquad[n].name[0] = 0;
    std::snprintf(mtSquad[5].name, sizeof mtSquad[5].name, "%s", "WWWWWWWW");
    std::snprintf(mtSquad[32 + 5].name, sizeof mtSquad[37].name, "%s", "I");
    mtSquad[32 + 5].rosterSlotByte = 9;  // shirt 10
    mtSquad[5].rosterSlotByte = 0;       // shirt 1

    EXPECT_EQ(hudSquadNamesExist(), 0);
    EXPECT_EQ(hudSquadNamesCreate(), 1);
    EXPECT_EQ(hudSquadNamesExist(), 1);
    EXPECT_EQ(hudSquadNamesCreate(), 0) << "built once";
    hudSquadListsCreate();

    const TextTexture* wide = hudSquadName(0, 5);
    const TextTexture* narrow = hudSquadName(1, 5);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    EXPECT_GT(wide->width, narrow->width) << "side 1's slot 5 is entry 37, not entry 5";
    const TextTexture* ten = hudSquadNumber(1, 5);
    const TextTexture* one = hudSquadNumber(0, 5);
    ASSERT_NE(ten, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_GT(ten->width, one->width) << "\"10\" and \"1\": the number is kept less one";
    ASSERT_NE(hudSquadNationLabel(1, 31), nullptr);
    EXPECT_EQ(hudSquadNationLabel(1, 31)->width, hudSquadNationLabel(0, 0)->width) << "the same label for all";

    // A sprite showing a name: the first entry too.
    SpriteGroup* group = sprGroupCreate();
    for (int slot : {0, 5}) {
        const Sprite2D* s = hudSquadNameSprite(0, slot, group);
        ASSERT_NE(s, nullptr) << slot;
        EXPECT_EQ(s->texture, sprTexFind(hudSquadName(0, slot)->textureId)) << slot;
    }
    sprGroupDestroy(group);

    // Past the 64 entries nothing is answered.
    const int outside[][2] = {{1, 32}, {2, 0}, {0, 64}, {-1, 3}, {0, -1}};
    for (const auto& o : outside) {
        EXPECT_EQ(hudSquadName(o[0], o[1]), nullptr) << o[0] << "," << o[1];
        EXPECT_EQ(hudSquadNumber(o[0], o[1]), nullptr) << o[0] << "," << o[1];
        EXPECT_EQ(hudSquadNameSprite(o[0], o[1], nullptr), nullptr) << o[0] << "," << o[1];
    }

    hudSquadListsDestroy();
    EXPECT_EQ(hudSquadNamesExist(), 0);
    EXPECT_EQ(hudSquadName(0, 5), nullptr);
    EXPECT_EQ(hudSquadNamesCreate(), 1) << "built again after the destroy";
}

}  // namespace
