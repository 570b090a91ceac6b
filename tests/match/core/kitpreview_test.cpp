// Kit preview helpers: part sheet cells, colour conversions and palettes,
// the preset colours, flag designs into the flag renderer, and which teams
// show an emblem or a team-table logo.
#include <gtest/gtest.h>

#include <cstring>

#include "database/tables.h"
#include "database/team.h"
#include "match/core/kitpreview.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/texture.h"
#include "support/match.h"

namespace {

TEST(KitPreview, PartIndexesLieOnTheirSheetAndCell) {
    struct Case { int n, set; uint32_t texture; int16_t x, y; };
    const Case cases[] = {
        {0, 0, 20520, 0, 0},    {4, 0, 20520, 192, 0}, {5, 0, 20520, 0, 40},  {29, 0, 20520, 192, 200},
        {30, 0, 20521, 0, 0},   {31, 0, 20521, 48, 0}, {36, 0, 20521, 48, 40}, {269, 0, 20528, 192, 200},
        {31, 1, 20146, 48, 0},
        {270, 0, 20520, 0, 0},  {-1, 1, 20145, 0, 0},  // past the nine sheets: the first cell, never a tenth sheet
    };
    for (const Case& c : cases) {
        const KitCell k = mtKitPartCell(c.n, c.set);
        EXPECT_EQ(k.texture, c.texture) << c.n << "/" << c.set;
        EXPECT_EQ(k.x, c.x) << c.n;
        EXPECT_EQ(k.y, c.y) << c.n;
        EXPECT_EQ(k.w, 48);
        EXPECT_EQ(k.h, 40);
    }
    struct Small { int i; int16_t x, y; };
    for (const Small s : {Small{0, 0, 0}, Small{7, 224, 0}, Small{9, 32, 32}, Small{63, 224, 224}, Small{64, 0, 0}}) {
        const KitCell k = mtKitSmallCell(s.i);
        EXPECT_EQ(k.texture, 20529u);
        EXPECT_EQ(k.x, s.x) << s.i;
        EXPECT_EQ(k.y, s.y) << s.i;
    }
    EXPECT_EQ(mtKitSleeveCell(9, 0).x, 32);
    EXPECT_EQ(mtKitSleeveCell(9, 0).y, 40);
    EXPECT_EQ(mtKitSleeveCell(8, 1).x, 34);
    EXPECT_EQ(mtKitSleeveCell(8, 1).y, 226) << "the wide cells start at y = 196";
    EXPECT_EQ(mtKitSleeveCell(8, 1).w, 34);
}

TEST(KitPreview, ColoursAsRgbaAndPresets) {
    const uint16_t colours[4] = {0x7fff, 0x0000, 0x801f, 0x03e0 | 0x4000};
    const uint8_t want[4][4] = {{248, 248, 248, 255}, {0, 0, 0, 255}, {248, 0, 0, 255}, {0, 248, 128, 255}};
    for (int i = 0; i < 4; i++) {
        uint8_t out[4] = {1, 1, 1, 1};
        mtColour555ToRgba(colours, i, out);
        EXPECT_EQ(std::memcmp(out, want[i], 4), 0) << "colour " << i;
    }
    uint8_t out[4];
    ASSERT_EQ(mtPresetColour(0, out), 1);
    EXPECT_EQ(std::memcmp(out, want[0], 4), 0) << "preset 0 is the white of 0x7fff";
    ASSERT_EQ(mtPresetColour(7, out), 1);
    const uint8_t last[4] = {0, 144, 176, 255};
    EXPECT_EQ(std::memcmp(out, last, 4), 0);
    uint8_t untouched[4] = {9, 9, 9, 9};
    EXPECT_EQ(mtPresetColour(8, untouched), 0);
    EXPECT_EQ(mtPresetColour(-1, untouched), 0);
    EXPECT_EQ(untouched[0], 9);
}

TEST(KitPreview, PaletteFromColoursWritesTheRangeAtRendererAlpha) {
    c9Reset();
    memInit();
    texRegistryTerm();
    void* t = texCreate(nullptr, 20531, TEXK_8BIT, 8, 8);
    ASSERT_NE(t, nullptr);
    TexAdd(t);
    uint16_t colours[16] = {};
    for (int i = 0; i < 16; i++) colours[i] = uint16_t(i | (31 - i) << 10);
    mtKitPaletteFromColours(20531, 3, 10, colours);
    for (int i = 0; i < 16; i++) {
        const uint8_t* e = texGetPaletteEntry(t, uint32_t(i));
        const bool in = i >= 3 && i <= 10;
        const uint8_t want[4] = {uint8_t(in ? 8 * i : 0), 0, uint8_t(in ? 8 * (31 - i) : 0), uint8_t(in ? 128 : 0)};
        EXPECT_EQ(std::memcmp(e, want, 4), 0) << "entry " << i;
    }
    mtKitPaletteFromColours(20532, 0, 3, colours);  // not registered: nothing happens
}

class KitPreviewDb : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        fileQueueInit(0);  // the generated packs are all the database gets
        ASSERT_GT(startDatabase(&generatedDatabase()), 0);
        flagTexInit();
    }
};

TEST_F(KitPreviewDb, FlagDesignsGoToTheRendererTables) {
    uint8_t* designs = dbBlockPtr(nullptr, 22);
    ASSERT_NE(designs, nullptr);
    for (uint32_t d = 0; d < 9; d++) {
        for (uint32_t l = 0; l < 9; l++)
            for (uint32_t c = 0; c < 4; c++) dbSetFlagColour(d, l, c, uint16_t(0x8000 | d << 8 | l << 4 | c));
        for (int p = 0; p < 9; p++) designs[92 * d + 72 + p] = uint8_t(10 * d + p + 1);
    }
    mtFlagDesignToRenderer(4);
    for (int c = 0; c < 4; c++)
        for (int l = 0; l < 9; l++) EXPECT_EQ(*flagGetColourPtr(4, c, l), 0x8000 | 4 << 8 | l << 4 | c) << c << "," << l;
    for (int p = 0; p < 8; p++) EXPECT_EQ(flagGetLayer(4, p), 40 + p + 1) << "part " << p;
    EXPECT_EQ(flagGetLayer(3, 1), 0) << "other designs untouched";
    // One colour column, one part byte.
    mtFlagColourToRenderer(6, 2);
    EXPECT_EQ(*flagGetColourPtr(6, 2, 8), 0x8000 | 6 << 8 | 8 << 4 | 2);
    EXPECT_NE(*flagGetColourPtr(6, 1, 8), 0x8000 | 6 << 8 | 8 << 4 | 1);
    mtFlagPartToRenderer(6, 7);
    EXPECT_EQ(flagGetLayer(6, 7), 68);
    EXPECT_EQ(flagGetLayer(6, 6), 0);
    mtFlagPartToRenderer(6, 8);  // the ninth part byte has no renderer layer
    mtFlagDesignToRenderer(9);
    mtFlagDesignsRefresh(0);
    for (int d = 0; d < 9; d++) EXPECT_EQ(flagGetLayer(d, 0), 10 * d + 1) << "design " << d;
}

TEST_F(KitPreviewDb, SimpleKitTeamsShowTheirEmblemAndClubsBelow202TheirLogo) {
    struct Case { uint32_t team; uint8_t valid; int preview; int logo; };
    const Case cases[] = {
        {70, 1, KITP_SHOW_EMBLEM, 1}, {70, 0, KITP_SHOW_KIT, 0}, {3, 1, KITP_SHOW_EMBLEM, 1},
        {201, 1, KITP_SHOW_EMBLEM, 1}, {219, 1, KITP_SHOW_EMBLEM, 0}, {243, 1, KITP_SHOW_EMBLEM, 0},
    };
    for (const Case& c : cases) {
        Kit* k = dbGetTeamKit(c.team, 0);
        ASSERT_NE(k, nullptr) << c.team;
        k->valid = c.valid;
        EXPECT_EQ(mtKitPreviewKind(c.team), c.preview) << c.team;
        uint32_t entry = 999;
        EXPECT_EQ(mtTeamLogoSprite(c.team, &entry), c.logo) << c.team;
        EXPECT_EQ(entry, c.logo ? c.team : 999u) << c.team;
    }
    EXPECT_EQ(mtTeamLogoSprite(230, nullptr), 0) << "no kit record";
}

}  // namespace
