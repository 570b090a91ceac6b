// The menu library's small shared pieces: the icon sheet's cells and tables,
// sprite set-up order, text textures fitted into rectangles, the rectangle
// blend, the team-table flags, the value sets and the start-up aliases.
#include "ui/menuquery.h"

#include <gtest/gtest.h>

#include "database/staticteams.h"
#include "match/core/formation.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/font.h"
#include "ui/texreg.h"
#include "ui/texttex.h"

namespace {

// Each test starts from reset state with a blank 128x128 icon sheet registered and one sprite in a
// group of its own. Only texel words, corners and flags are read, so the sheet's pixels do not
// matter.
class MenuQuery : public ::testing::Test {
protected:
    SpriteGroup* group = nullptr;
    Sprite2D* sprite = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        const int16_t size[4] = {0, 0, 128, 128};
        static uint8_t pixels[128 * 128];
        static uint8_t palette[256 * 4];
        ASSERT_NE(sprTexCreateFromImage(MN_ICON_SHEET, 2, size, pixels, palette), nullptr);
        group = sprGroupCreate();
        sprite = sprGroupAddSprite(group);
    }
    // Reads the texel rectangle back from two opposite corners: 0 gives the origin, 3 minus 0 the
    // size. The casts are needed because the subtraction is done in int.
    static SprUvRect uvOf(const Sprite2D* s) {
        const uint16_t u0 = sprUvWordU(s->uv[0].packed), v0 = sprUvWordV(s->uv[0].packed);
        return {u0, v0, uint16_t(sprUvWordU(s->uv[3].packed) - u0), uint16_t(sprUvWordV(s->uv[3].packed) - v0)};
    }
};

// Cells run down a column of eight first. The step is 29 across and 16 down, from texel 1, 1. Cell
// 22 is column 2, row 6: 1 + 2 * 29 = 59 and 1 + 6 * 16 = 97.
TEST_F(MenuQuery, IconCellsSitInColumnsOfEightWithAGap) {
    struct Case { int cell; SprUvRect uv; };
    const Case cases[] = {{0, {1, 1, 28, 15}}, {9, {30, 17, 28, 15}}, {22, {59, 97, 28, 15}}, {7, {1, 113, 28, 15}}};
    for (const Case& c : cases) {
        const float at[4] = {-40.0f, 12.0f, 0.0f, 0.0f};
        const SprRect start{5.0f, 6.0f, 3.0f, 3.0f};
        sprSetPosition(sprite, at);
        sprSetCornerPositions(sprite, &start);
        // Hidden first, so the last check proves that setting a cell shows the sprite. The 3 by 3
        // corners are there to be resized: 5 + 28 = 33 and 6 + 15 = 21.
        sprSetVisible(sprite, 0);
        ASSERT_EQ(mnSetIconCell(sprite, c.cell), 1) << c.cell;
        const SprUvRect uv = uvOf(sprite);
        EXPECT_EQ(uv.u, c.uv.u) << "cell " << c.cell;
        EXPECT_EQ(uv.v, c.uv.v) << "cell " << c.cell;
        EXPECT_EQ(uv.w, 28);
        EXPECT_EQ(uv.h, 15);
        EXPECT_EQ(sprite->texture, sprTexFind(MN_ICON_SHEET));
        float corners[16];
        sprGetCornerPositions(sprite, corners);
        EXPECT_EQ(corners[0], 5.0f) << "the first corner is kept";
        EXPECT_EQ(corners[1], 6.0f);
        EXPECT_EQ(corners[12], 33.0f) << "28 wide";
        EXPECT_EQ(corners[13], 21.0f) << "15 high";
        EXPECT_EQ(sprite->visible, 1);
    }
}

// A known cell is set first, so a refused call that still changed the texels would show. The sheet
// ends at cell 22.
TEST_F(MenuQuery, CellsAndIconsOutsideTheSheetAreRefusedAndLeaveTheSprite) {
    mnSetIconCell(sprite, 3);
    const SprUvRect before = uvOf(sprite);
    for (int cell : {23, -1, 100}) EXPECT_EQ(mnSetIconCell(sprite, cell), 0) << cell;
    // Icons 1 and 13 are in the table but map to 23, one past the last cell; 14 and -1 are outside
    // the table. Both ways end in 0.
    for (int icon : {1, 13, 14, -1}) EXPECT_EQ(mnSetIcon(sprite, icon), 0) << icon;
    EXPECT_EQ(uvOf(sprite).u, before.u);
    EXPECT_EQ(uvOf(sprite).v, before.v);
    EXPECT_EQ(mnSetIconCell(nullptr, 3), 0);
    EXPECT_EQ(mnSetIcon(sprite, 5), 1);
    EXPECT_EQ(uvOf(sprite).u, 30) << "icon 5 is cell 8";
    EXPECT_EQ(uvOf(sprite).v, 1);
    EXPECT_EQ(mnIconToCell(5), 8);
    EXPECT_EQ(mnIconToCell(14), -1);
    EXPECT_EQ(mnIconSheetCellWidth(), 28);
    EXPECT_EQ(mnIconSheetCellHeight(), 15);
}

TEST_F(MenuQuery, SlotKindsMapThroughTheTableAndOthersToCellSeven) {
    // Every slot code's kind through the table; codes whose kind is past it give 7.
    int kinds7 = 0;
    for (int slot = 0; slot <= 41; slot++) {
        // Only the low byte of the kind counts. The remainder keeps a negative sign in C++, so the
        // lower bound is tested as well.
        const int kind = mtSlotToSidedKind(slot) % 256;
        const bool listed = kind >= 0 && kind < MN_SLOT_KINDS;
        EXPECT_EQ(mnSlotKindIcon(slot), listed ? mnSlotKindCellTable[kind] : 7) << "slot " << slot;
        // Kind 7 is listed and has cell 11, while 7 is also the cell given to unlisted kinds. At
        // least one slot must be of kind 7, or the two could be mixed up unnoticed.
        kinds7 += kind == 7;
    }
    EXPECT_GT(kinds7, 0) << "some slot is of kind 7";
    const int cells[MN_SLOT_KINDS] = {0, 3, 2, 3, 6, 5, 8, 11, 10, 12, 15, 14, 16, 20, 19, 21, 22};
    for (int k = 0; k < MN_SLOT_KINDS; k++) EXPECT_EQ(mnSlotKindCellTable[k], cells[k]) << "kind " << k;
    const int icons[MN_ICON_NUMBERS] = {0, 23, 2, 3, 4, 8, 9, 12, 13, 16, 18, 21, 22, 23};
    for (int i = 0; i < MN_ICON_NUMBERS; i++) EXPECT_EQ(mnIconToCell(i), icons[i]) << "icon " << i;
}

// The texels asked for have to be written after the texture is bound, so that they are what the
// sprite ends with. Reading 10 and 30 back checks that order.
TEST_F(MenuQuery, SetupBindsTheTextureBeforeItsTexelsAndShowsTheSprite) {
    TexEntry* sheet = sprTexFind(MN_ICON_SHEET);
    const float at[2] = {7.0f, 8.0f};
    const SprRect corners{0.0f, 0.0f, 20.0f, 10.0f};
    const SprUvRect texels{10, 20, 30, 40};
    sprSetVisible(sprite, 0);
    mnSpriteSetup(sprite, at, &corners, &texels, sheet);
    EXPECT_EQ(uvOf(sprite).u, 10) << "the texels survive the binding";
    EXPECT_EQ(uvOf(sprite).w, 30);
    float p[4];
    sprGetPosition(sprite, p);
    EXPECT_EQ(p[0], 7.0f);
    EXPECT_EQ(p[1], 8.0f);
    EXPECT_EQ(sprite->visible, 1);
    // A null sprite is ignored, and creation without a group gives null.
    mnSpriteSetup(nullptr, at, &corners, &texels, sheet);
    Sprite2D* made = mnSpriteCreate(3.0f, 4.0f, &corners, &texels, group, sheet);
    ASSERT_NE(made, nullptr);
    sprGetPosition(made, p);
    EXPECT_EQ(p[0], 3.0f);
    EXPECT_EQ(mnSpriteCreate(0, 0, &corners, &texels, nullptr, sheet), nullptr);
    // These corners are fractions of the texture: 0.5 * 128 = 64 texels wide and 0.25 * 128 = 32
    // high.
    const float uv[4][3] = {{0, 0, 1}, {0.5f, 0, 1}, {0, 0.25f, 1}, {0.5f, 0.25f, 1}};
    Sprite2D* norm = mnSpriteCreateNorm(1.0f, 2.0f, &corners, uv, group, sheet);
    ASSERT_NE(norm, nullptr);
    EXPECT_EQ(uvOf(norm).w, 64);
    EXPECT_EQ(uvOf(norm).h, 32);
}

// With a rectangle, horizontal code 4 ends the text at the right edge, 10 + 200 - 100 = 110, and 2
// centres it on the left edge, 10 - 50 = -40. Vertical code 5 centres it inside, 20 + (40 - 16) /
// 2 = 32, and 1 puts it above, 20 - 16 = 4.
TEST_F(MenuQuery, TextTexturesAreFittedByAlignmentCode) {
    TextTexture t{};
    t.width = 100;
    t.height = 16;
    t.textureId = MN_ICON_SHEET;
    t.uv[2] = 0.5f;
    t.uv[3] = 0.25f;
    struct Case { bool rect; SprRect r; int h, v; SprRect want; };
    const Case cases[] = {
        {true, {10, 20, 60, 0}, 5, 0, {10, 20, 60, 16}},  // capped to 60, the text's own height
        {true, {10, 20, 200, 40}, 4, 5, {110, 32, 100, 16}},
        {true, {10, 20, 200, 40}, 2, 1, {-40, 4, 100, 16}},
        {false, {}, 4, 5, {0, 0, 100, 16}},
        {false, {}, 1, 2, {-100, -8, 100, 16}},
    };
    for (const Case& c : cases) {
        mnSpriteFitTextTexture(sprite, c.rect ? &c.r : nullptr, &t, c.h, c.v);
        float k[16];
        sprGetCornerPositions(sprite, k);
        EXPECT_EQ(k[0], c.want.x) << "codes " << c.h << "," << c.v;
        EXPECT_EQ(k[1], c.want.y) << "codes " << c.h << "," << c.v;
        EXPECT_EQ(k[12] - k[0], c.want.w);
        EXPECT_EQ(k[13] - k[1], c.want.h);
    }
    EXPECT_EQ(uvOf(sprite).w, 64) << "the texture's corners are not cut";
    mnSpriteFitTextTexture(sprite, nullptr, nullptr, 0, 0);
}

// All four members are blended, the size as well as the position. A null start counts as a
// rectangle of zeros, so half way to b is {50, 55, 60, 65}.
TEST_F(MenuQuery, RectangleBlendAndDepth) {
    const SprRect a{0, 10, 20, 30}, b{100, 110, 120, 130};
    struct Case { const SprRect* a; float t; SprRect want; };
    const Case cases[] = {{&a, 0.0f, a}, {&a, 1.0f, b}, {nullptr, 0.5f, {50, 55, 60, 65}}, {&a, 0.25f, {25, 35, 45, 55}}};
    for (const Case& c : cases) {
        mnSpriteLerpRect(sprite, c.a, &b, c.t);
        float k[16];
        sprGetCornerPositions(sprite, k);
        EXPECT_FLOAT_EQ(k[0], c.want.x) << c.t;
        EXPECT_FLOAT_EQ(k[1], c.want.y) << c.t;
        EXPECT_FLOAT_EQ(k[12] - k[0], c.want.w) << c.t;
        EXPECT_FLOAT_EQ(k[13] - k[1], c.want.h) << c.t;
    }
    const float at[4] = {1, 2, 3, 4};
    sprSetPosition(sprite, at);
    // Only the third value of the position may change; the others are read back to prove it.
    mnSpriteSetZ(sprite, 9.0f);
    float p[4];
    sprGetPosition(sprite, p);
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(p[2], 9.0f);
    EXPECT_EQ(p[3], 4.0f);
    mnSpriteSetZ(nullptr, 1.0f);
}

// Ids from 111 up are stored as second ids counted from 0. The lookup by id has to go through the
// entries, and gives 0 for an id that none of them holds.
TEST_F(MenuQuery, TeamFlagsByIndexAndById) {
    ASSERT_EQ(dbStaticTeams[111].secondId, 0) << "id 111 is kept as second id 0";
    EXPECT_EQ(mnTeamInfoFlagById(111), dbStaticTeams[111].flags & 1);
    EXPECT_EQ(mnTeamInfoFlagById(111), 1) << "a club of the first league";
    EXPECT_EQ(mnTeamInfoFlagById(5), 0);
    EXPECT_EQ(mnTeamInfoFlagById(284), 0);
    EXPECT_EQ(mnTeamInfoFlagById(-1), 0);
    EXPECT_EQ(mnTeamInfoFlagById(250), 0) << "an id no entry holds";
    EXPECT_EQ(mnTeamInfoFlag(120), 1);
    EXPECT_EQ(mnTeamInfoFlag(140), 0);
    for (int i = 0; i < DB_STATIC_TEAMS; i++) {
        const StaticTeamEntry& e = dbStaticTeams[i];
        // A negative id means the entry has none of that sort. The two tests must differ, so an
        // entry with both ids fails just like one with neither.
        EXPECT_TRUE((e.firstId >= 0) != (e.secondId >= 0)) << "one id a team, entry " << i;
    }
}

TEST_F(MenuQuery, ValueSets) {
    for (int v = -1; v <= 8; v++) {
        EXPECT_EQ(mnValueIn345(v), v >= 3 && v <= 5 ? 1 : 0) << v;
        EXPECT_EQ(mnValueIn456(v), v >= 4 && v <= 6 ? 1 : 0) << v;
    }
    // 260 has the low byte 4, which would pass if the value were cut to a byte.
    EXPECT_EQ(mnValueIn456(256 + 4), 0) << "the whole value, not its low byte";
}

// The fonts are installed before the aliases that point at them. The scale is compared for the
// scaled aliases only.
TEST_F(MenuQuery, TheFourStartUpAliases) {
    sprTextFontsInstall();
    mnFontAliasInit();
    struct Case { int alias, font; const char* name; float scale; uint8_t kind; };
    const Case cases[] = {{33, 23, "wks", 0.8f, FONT_ALIAS_SCALED}, {34, 25, "wka", 0.8f, FONT_ALIAS_SCALED},
                          {32, 23, "oss", 1.0f, FONT_ALIAS_PLAIN}, {35, 23, "wkh", 1.0f, FONT_ALIAS_PLAIN}};
    for (const Case& c : cases) {
        const FontAlias* a = sprTextFontAliasFind(c.alias);
        ASSERT_NE(a, nullptr) << c.alias;
        EXPECT_EQ(int(a->font), c.font) << c.alias;
        EXPECT_STREQ(a->name, c.name);
        EXPECT_EQ(a->kind, c.kind) << c.alias;
        if (c.kind == FONT_ALIAS_SCALED) {
            EXPECT_EQ(a->scaleX, c.scale);
        }
        EXPECT_EQ(sprTextFontResolve(c.alias), c.font);
    }
}

TEST_F(MenuQuery, CloneToHeapWithdrawsBothHeaps) {
    // The target heap is the current one here, so a single allowance check covers both heaps after
    // the copy.
    const int current = memGetCurrentHeap();
    TexEntry* e = mnTexCloneToHeap(MN_ICON_SHEET, 29990, current);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(sprTexEntryId(e), 29990u);
    EXPECT_EQ(memGetHeapAllowance(current), 0u);
    EXPECT_EQ(mnTexCloneToHeap(12345, 29991, current), nullptr) << "a texture not registered";
}

}  // namespace
