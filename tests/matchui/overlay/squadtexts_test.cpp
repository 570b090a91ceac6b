// The squad text lists: one name, number and label texture per squad player
// of a match, in squad order, built once and destroyed together.
#include <gtest/gtest.h>

#include <vector>

#include "match/core/squad.h"
#include "matchui/menupages.h"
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
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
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

// The in-match menus read the names through the lookup and the name sprite:
// the name's registered texture, its texel block and its size, by side and
// slot as the lists hold them; nothing before the names are built or past
// the 64 entries, and a sprite keeps its place and takes the name's size.
TEST_F(SquadTexts, TheMenusNameLookupAndNameSprite) {
    for (int n = 0; n < HUD_SQUAD_ENTRIES; n++) mtSquad[n].name[0] = 0;
    std::snprintf(mtSquad[3].name, sizeof mtSquad[3].name, "%s", "WWWWWW");
    std::snprintf(mtSquad[32 + 3].name, sizeof mtSquad[35].name, "%s", "II");
    void* texture = nullptr;
    const float* uv = nullptr;
    uint16_t w = 0, h = 0;
    EXPECT_EQ(mpTextTexLookup(0, 3, &texture, &uv, &w, &h), 0) << "no names yet";
    SpriteGroup* group = sprGroupCreate();
    Sprite2D* sprite = sprGroupAddSprite(group);
    const SprRect place{40, 60, 100, 20};
    sprSetCornerPositions(sprite, &place);
    EXPECT_EQ(mpPlayerNameSprite(0, 3, sprite), 0.0f);
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    EXPECT_EQ(hudSquadNameDraw(2, 0, nullptr, nullptr, nullptr), nullptr) << "index 64 is past the list";
    EXPECT_EQ(hudSquadNameDraw(1, 32, nullptr, nullptr, nullptr), nullptr);

    for (int side : {0, 1}) {
        const TextTexture* t = hudSquadName(side, 3);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(mpTextTexLookup(side, 3, &texture, &uv, &w, &h), 1) << side;
        EXPECT_EQ(texture, sprTexFind(t->textureId)) << "the registered entry of side " << side;
        EXPECT_EQ(uv, t->uv);
        EXPECT_EQ(w, t->width);
        EXPECT_EQ(h, t->height);
        EXPECT_EQ(mpPlayerNameSprite(side, 3, sprite), float(t->width)) << side;
        const float* drawUv = nullptr;
        uint16_t dw = 0, dh = 0;
        EXPECT_EQ(hudSquadNameDraw(side, 3, &drawUv, &dw, &dh), t->texture) << "the name's image, side " << side;
        EXPECT_EQ(drawUv, t->uv);
        EXPECT_EQ(dw, t->width);
        EXPECT_EQ(dh, t->height);
        EXPECT_EQ(sprite->texture, sprTexFind(t->textureId));
        EXPECT_EQ(sprite->corners[0].x, 40.0f) << "the sprite stays where it was put";
        EXPECT_EQ(sprite->corners[0].y, 60.0f);
        EXPECT_EQ(sprite->corners[3].x - sprite->corners[0].x, float(t->width));
        EXPECT_EQ(sprite->corners[3].y - sprite->corners[0].y, float(t->height));
        // Corners top-left, top-right, bottom-left, bottom-right show the
        // name's texel rectangle, u and v each kept x 16.
        for (int c = 0; c < 4; c++) {
            const uint32_t u = (c & 1) ? t->width : 0u, v = (c & 2) ? t->height : 0u;
            EXPECT_EQ(sprite->uv[c].packed, (v * 16) << 16 | u * 16) << "side " << side << " corner " << c;
        }
    }
    EXPECT_GT(hudSquadName(0, 3)->width, hudSquadName(1, 3)->width) << "side 1's slot 3 is entry 35";
    const int outside[][2] = {{1, 32}, {2, 0}, {-1, 3}, {0, -1}};
    for (const auto& o : outside) {
        EXPECT_EQ(mpTextTexLookup(o[0], o[1], &texture, &uv, &w, &h), 0) << o[0] << "," << o[1];
        EXPECT_EQ(mpPlayerNameSprite(o[0], o[1], sprite), 0.0f) << o[0] << "," << o[1];
    }
    EXPECT_EQ(mpPlayerNameSprite(0, 3, nullptr), 0.0f);
    sprGroupDestroy(group);
}

}  // namespace
