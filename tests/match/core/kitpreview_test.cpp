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
#include "runtime/view.h"
#include "support/emblematlas.h"
#include "ui/picture.h"
#include "support/match.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttex.h"

namespace {

// A sheet holds 30 cells of 48 by 40, five across and six down, so n splits into sheet n / 30 and
// a column and row from the remainder. For n = 269 that is sheet 8, remainder 29, column 4, row 5:
// texture 20528 at (192, 200). Set 1 has the same layout starting at texture 20145.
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
    // Small cells are 32 by 32, eight to a row, all on one texture. Index 9 is column 1, row 1,
    // hence (32, 32); 64 is one past the last cell and falls back to the first.
    struct Small { int i; int16_t x, y; };
    for (const Small s : {Small{0, 0, 0}, Small{7, 224, 0}, Small{9, 32, 32}, Small{63, 224, 224}, Small{64, 0, 0}}) {
        const KitCell k = mtKitSmallCell(s.i);
        EXPECT_EQ(k.texture, 20529u);
        EXPECT_EQ(k.x, s.x) << s.i;
        EXPECT_EQ(k.y, s.y) << s.i;
    }
    // Narrow sleeve cells are 32 by 40, eight to a row, so 9 lands at (32, 40). Wide ones are 34
    // across, seven to a row and 30 apart vertically, so 8 is again column 1, row 1: (34, 196 +
    // 30).
    EXPECT_EQ(mtKitSleeveCell(9, 0).x, 32);
    EXPECT_EQ(mtKitSleeveCell(9, 0).y, 40);
    EXPECT_EQ(mtKitSleeveCell(8, 1).x, 34);
    EXPECT_EQ(mtKitSleeveCell(8, 1).y, 226) << "the wide cells start at y = 196";
    EXPECT_EQ(mtKitSleeveCell(8, 1).w, 34);
}

TEST(KitPreview, ColoursAsRgbaAndPresets) {
    // Red is in the low five bits, green in the next five, blue above them, and bit 15 is ignored.
    // Each channel is multiplied by 8, so full intensity is 248 and not 255; 0x4000 is blue 16,
    // which becomes 128.
    const uint16_t colours[4] = {0x7fff, 0x0000, 0x801f, 0x03e0 | 0x4000};
    const uint8_t want[4][4] = {{248, 248, 248, 255}, {0, 0, 0, 255}, {248, 0, 0, 255}, {0, 248, 128, 255}};
    for (int i = 0; i < 4; i++) {
        // Starting from 1 makes a channel that was skipped show up even where 0 is expected.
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
    // Presets run from 0 to 7. An index on either side returns 0 and must leave the caller's
    // buffer as it was.
    uint8_t untouched[4] = {9, 9, 9, 9};
    EXPECT_EQ(mtPresetColour(8, untouched), 0);
    EXPECT_EQ(mtPresetColour(-1, untouched), 0);
    EXPECT_EQ(untouched[0], 9);
}

TEST(KitPreview, PaletteFromColoursWritesTheRangeAtRendererAlpha) {
    c9Reset();
    memInit();
    texRegistryTerm();
    sprTexRegistryReset();
    void* t = texCreate(nullptr, 20531, TEXK_8BIT, 8, 8);
    ASSERT_NE(t, nullptr);
    TexAdd(t);
    uint16_t colours[16] = {};
    // Red rises and blue falls with the index, so every entry has its own colour and a palette
    // shifted by one would be noticed.
    for (int i = 0; i < 16; i++) colours[i] = uint16_t(i | (31 - i) << 10);
    // Both ends of the range are included, and colour i goes to entry i, not to an entry counted
    // from the start of the range. Entry 3 becomes red 24, blue 224.
    mtKitPaletteFromColours(20531, 3, 10, colours);
    for (int i = 0; i < 16; i++) {
        const uint8_t* e = texGetPaletteEntry(t, uint32_t(i));
        const bool in = i >= 3 && i <= 10;
        // Alpha is 128 here, unlike the 255 that mtColour555ToRgba gives. Entries outside 3 to 10
        // stay all zero.
        const uint8_t want[4] = {uint8_t(in ? 8 * i : 0), 0, uint8_t(in ? 8 * (31 - i) : 0), uint8_t(in ? 128 : 0)};
        EXPECT_EQ(std::memcmp(e, want, 4), 0) << "entry " << i;
    }
    mtKitPaletteFromColours(20532, 0, 3, colours);  // not registered: nothing happens
}

class KitPreviewDb : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so the tests can rely on the
    // database and the emblem pictures being there.
    void SetUp() override {
        c9Reset();
        memInit();
        fileQueueInit(0);  // the generated packs are all the database gets
        ASSERT_GT(startDatabase(&generatedDatabase()), 0);
        flagTexInit();
        ASSERT_TRUE(fixture::storeEmblemAtlases()) << "the emblem pictures the previews hold";
    }
};

TEST_F(KitPreviewDb, FlagDesignsGoToTheRendererTables) {
    uint8_t* designs = dbBlockPtr(nullptr, 22);
    ASSERT_NE(designs, nullptr);
    for (uint32_t d = 0; d < 9; d++) {
        // Each colour word encodes its own design, layer and colour index, so a mix-up of any two
        // of them gives a wrong value. This setter takes the layer before the colour, while
        // flagGetColourPtr takes the colour first.
        for (uint32_t l = 0; l < 9; l++)
            for (uint32_t c = 0; c < 4; c++) dbSetFlagColour(d, l, c, uint16_t(0x8000 | d << 8 | l << 4 | c));
        // A design takes 92 bytes, and its nine part bytes start at 72, after 9 layers of 4
        // two-byte colours. The + 1 keeps every part value nonzero, so a copied part differs from
        // an untouched layer, which reads 0.
        for (int p = 0; p < 9; p++) designs[92 * d + 72 + p] = uint8_t(10 * d + p + 1);
    }
    mtFlagDesignToRenderer(4);
    for (int c = 0; c < 4; c++)
        for (int l = 0; l < 9; l++) EXPECT_EQ(*flagGetColourPtr(4, c, l), 0x8000 | 4 << 8 | l << 4 | c) << c << "," << l;
    for (int p = 0; p < 8; p++) EXPECT_EQ(flagGetLayer(4, p), 40 + p + 1) << "part " << p;
    // The database holds 32 for this part, so reading 0 shows that design 3 was not copied along
    // with design 4.
    EXPECT_EQ(flagGetLayer(3, 1), 0) << "other designs untouched";
    // One colour column, one part byte.
    mtFlagColourToRenderer(6, 2);
    // A colour column covers all nine layers; the last layer stands for the column, and the
    // neighbouring column must not have been copied.
    EXPECT_EQ(*flagGetColourPtr(6, 2, 8), 0x8000 | 6 << 8 | 8 << 4 | 2);
    EXPECT_NE(*flagGetColourPtr(6, 1, 8), 0x8000 | 6 << 8 | 8 << 4 | 1);
    mtFlagPartToRenderer(6, 7);
    EXPECT_EQ(flagGetLayer(6, 7), 68);
    EXPECT_EQ(flagGetLayer(6, 6), 0);
    // Part 8 and design 9 are each one past what the renderer holds. The calls must return without
    // writing, and the refresh afterwards still has to deliver all nine designs.
    mtFlagPartToRenderer(6, 8);  // the ninth part byte has no renderer layer
    mtFlagDesignToRenderer(9);
    mtFlagDesignsRefresh(0);
    for (int d = 0; d < 9; d++) EXPECT_EQ(flagGetLayer(d, 0), 10 * d + 1) << "design " << d;
}

TEST_F(KitPreviewDb, SimpleKitTeamsShowTheirEmblemAndClubsBelow202TheirLogo) {
    struct Case { uint32_t team; uint8_t valid; int preview; int logo; };
    // The emblem preview depends only on the kit's valid field, but the logo also needs a team
    // number below 202. Teams 219 and 243 therefore show an emblem and have no logo.
    const Case cases[] = {
        {70, 1, KITP_SHOW_EMBLEM, 1}, {70, 0, KITP_SHOW_KIT, 0}, {3, 1, KITP_SHOW_EMBLEM, 1},
        {201, 1, KITP_SHOW_EMBLEM, 1}, {219, 1, KITP_SHOW_EMBLEM, 0}, {243, 1, KITP_SHOW_EMBLEM, 0},
    };
    for (const Case& c : cases) {
        Kit* k = dbGetTeamKit(c.team, 0);
        ASSERT_NE(k, nullptr) << c.team;
        k->valid = c.valid;
        EXPECT_EQ(mtKitPreviewKind(c.team), c.preview) << c.team;
        // 999 is no result of the lookup, so finding it afterwards proves that the entry is
        // written only on success.
        uint32_t entry = 999;
        EXPECT_EQ(mtTeamLogoSprite(c.team, &entry), c.logo) << c.team;
        EXPECT_EQ(entry, c.logo ? c.team : 999u) << c.team;
    }
    // The entry pointer may be null when the team has no kit record.
    EXPECT_EQ(mtTeamLogoSprite(230, nullptr), 0) << "no kit record";
}

TEST(KitPreview, IndexMapCarriesLayerPatternsAcrossBaseKinds) {
    // Kind 0 has 15 layer patterns, kind 1 has 24; a pattern taken to kind 1
    // and back is itself again.
    for (int k = 0; k < 15; k++) {
        const int up = mtKitIndexMap(k, 1);
        EXPECT_GE(up, 0);
        EXPECT_LT(up, 24) << k;
        EXPECT_EQ(mtKitIndexMap(up, 0), k) << "pattern " << k << " via " << up;
    }
    for (int k = 0; k < 24; k++) EXPECT_LT(mtKitIndexMap(k, 0), 15) << "every kind-1 pattern has a kind-0 one: " << k;
    // The mode is the kind to convert to. Pattern 3 of kind 1 becomes 2 in kind 0, while 15 with
    // mode 1 stays 15, since kind 0 ends at 14, and mode 2 has no table at all.
    struct Case { int index, mode, want; };
    const Case cases[] = {
        {3, 0, 2},   {12, 0, 7},  {13, 0, 10}, {11, 1, 20}, {14, 1, 21},
        {15, 1, 15}, {30, 0, 30}, {-1, 0, -1}, {5, 2, 5},  // outside both tables: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(mtKitIndexMap(c.index, c.mode), c.want) << c.index << "/" << c.mode;
}

TEST(KitPreview, TextStylesByCodeAndLanguage) {
    c9Reset();
    uint8_t a0[2][4], a1[2][4];
    for (int code = 'a'; code <= 't'; code++) {
        ASSERT_EQ(mtTextStyleColours(code, 0, a0), 1) << char(code);
        ASSERT_EQ(mtTextStyleColours(code, 1, a1), 1);
        // Languages 0 and 1 must differ for r, s and t and agree for every earlier code.
        const bool same = std::memcmp(a0, a1, sizeof a0) == 0;
        EXPECT_EQ(same, code < 'r') << char(code) << ": only r to t follow the language";
    }
    uint8_t out[2][4] = {{9, 9, 9, 9}, {9, 9, 9, 9}};
    for (int code : {int('a') - 1, int('u'), int('A'), 0}) EXPECT_EQ(mtTextStyleColours(code, 0, out), 0) << code;
    EXPECT_EQ(out[0][0], 9) << "nothing written";
    EXPECT_EQ(mtTextStyleColours('s', 77, a0), 1) << "a language past the tables reads the first";
    mtTextStyleColours('s', 0, a1);
    EXPECT_EQ(std::memcmp(a0, a1, sizeof a0), 0);
    // The current colour follows the text language.
    sysSetLanguage(1, 3);
    // This form looks up the language set above and stores the result in the global mtTextColour,
    // which is compared with the explicit lookup for language 3.
    ASSERT_EQ(mtTextStyleFor('r'), 1);
    mtTextStyleColours('r', 3, a0);
    EXPECT_EQ(std::memcmp(mtTextColour, a0, sizeof a0), 0);
    EXPECT_EQ(mtTextStyleFor('z'), 0);
    EXPECT_EQ(std::memcmp(mtTextColour, a0, sizeof a0), 0) << "an unknown code keeps the colour";
}

TEST_F(KitPreviewDb, ColourMatchGivesOnlyTheSlotsTheDesignUses) {
    uint8_t* k = reinterpret_cast<uint8_t*>(dbGetTeamKit(100, 1));
    ASSERT_NE(k, nullptr);
    for (int s = 0; s < 6; s++) {
        // Slot s gets red s + 1, green 2s and blue 31, stored low byte first, so the colour
        // returned tells which slot was read. Slot 2 must come out as (24, 32, 248, 255).
        const uint16_t c = uint16_t((s + 1) | (2 * s) << 5 | 31 << 10);
        k[2 * s] = uint8_t(c);
        k[2 * s + 1] = uint8_t(c >> 8);
    }
    // The simple-kit switch is read from the team's kit 0 even when the colours come from kit 1,
    // so it is cleared there first.
    dbGetTeamKit(100, 0)->valid = 0;
    // Bytes 44, 45 and 46 decide whether slots 2, 3 and 4 are in use; slots 0, 1 and 5 need no
    // code. Mode 2 lifts the test for slots 3 and 4 (75 fails in mode 1 and passes in mode 2) but
    // not for slot 2, where 37 is still refused.
    struct Case { uint8_t b44, b45, b46; int slot, mode, want; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1},    {0, 0, 0, 1, 2, 1},    {0, 0, 0, 5, 1, 1},    // always
        {32, 0, 0, 2, 0, 1},   {41, 0, 0, 2, 0, 1},   {33, 0, 0, 2, 0, 0},   {37, 0, 0, 2, 2, 0},
        {0, 67, 0, 3, 0, 1},   {0, 75, 0, 3, 1, 0},   {0, 75, 0, 3, 2, 1},   {0, 102, 0, 3, 0, 0},
        {0, 0, 113, 4, 1, 1},  {0, 0, 112, 4, 1, 0},  {0, 0, 112, 4, 2, 1},  {0, 0, 107, 4, 0, 0},
        {0, 0, 0, 6, 0, 0},    {0, 0, 0, -1, 0, 0},   {0, 67, 0, 3, 3, 0},   // no such slot or class
    };
    for (const Case& c : cases) {
        k[44] = c.b44;
        k[45] = c.b45;
        k[46] = c.b46;
        uint8_t out[4] = {1, 1, 1, 1};
        EXPECT_EQ(mtKitColourMatch(out, 100, 1, c.slot, c.mode), c.want) << "slot " << c.slot << " codes " << int(c.b44)
                                                                         << "," << int(c.b45) << "," << int(c.b46);
        if (c.want) {
            const uint8_t want[4] = {uint8_t((c.slot + 1) * 8), uint8_t(16 * c.slot), 248, 255};
            EXPECT_EQ(std::memcmp(out, want, 4), 0) << "slot " << c.slot;
        } else {
            EXPECT_EQ(out[0], 1) << "nothing written";
        }
    }
    // A simple kit swaps slots 0 and 3 and keeps only those and 5.
    dbGetTeamKit(100, 0)->valid = 1;
    uint8_t out[4];
    ASSERT_EQ(mtKitColourMatch(out, 100, 1, 0, 0), 1);
    EXPECT_EQ(out[0], 4 * 8) << "slot 0 reads slot 3";
    ASSERT_EQ(mtKitColourMatch(out, 100, 1, 3, 2), 1) << "without the design test";
    EXPECT_EQ(out[0], 1 * 8);
    EXPECT_EQ(mtKitColourMatch(out, 100, 1, 1, 0), 0);
    EXPECT_EQ(mtKitColourMatch(out, 100, 1, 5, 0), 1);
    EXPECT_EQ(mtKitColourMatch(out, 230, 0, 0, 0), 0) << "no kit record";
    EXPECT_EQ(mtKitColourMatch(out, 100, 4, 0, 0), 0);
}

// Registers an 8-bit texture of the given size whose texel (x, y) is (x + y) & 255.
void* sheet(uint32_t number, int w, int h) {
    // The check is EXPECT_NE because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    void* t = texCreate(nullptr, number, TEXK_8BIT, w, h);
    EXPECT_NE(t, nullptr);
    uint8_t* px = texGetPixelData(t);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[y * w + x] = uint8_t(x + y);
    sprTexRegister(t);  // the 2D registry, where sprites find it
    return t;
}

TEST_F(KitPreviewDb, PreviewSpritesShowTheKitPartsInTheirColours) {
    texRegistryTerm();
    sprTexRegistryReset();
    // Sheets of 240 by 240 hold exactly five columns of 48 and six rows of 40. Both sets are
    // registered, so picking the wrong one gives a wrong texture instead of a missing one.
    for (uint32_t n = 0; n < 9; n++) {
        sheet(KITP_SHEETS_A + n, 240, 240);
        sheet(KITP_SHEETS_B + n, 240, 240);
    }
    uint8_t kit[62] = {};
    const uint16_t colours[5] = {0x001f, 0x03e0, 0x7c00, 0x7fff, 0x0421};
    for (int i = 0; i < 5; i++) std::memcpy(kit + 2 * i, &colours[i], 2);
    kit[KITB_KIND] = 1;
    kit[KITB_LAYER_A] = 3;
    kit[KITB_LAYER_C] = 7;
    kit[KITB_LAYER_D2] = 31;
    kit[KITB_LAYER_D1] = 113;
    SpriteGroup* g = sprGroupCreate();
    // The group starts empty, and the call itself adds the sprites it needs.
    ASSERT_EQ(mtKitPreview(g, kit, 1), 1);
    ASSERT_EQ(sprGroupCount(g), KITP_PREVIEW_SPRITES) << "the sprites are made";
    struct Want { uint32_t texture; uint16_t u, v; int colour; };
    // Cell numbers turn into sheet, column and row as in mtKitPartCell: 203 is sheet 6, remainder
    // 23, so column 3, row 4. Apart from the body, the sprites wear the colours in descending
    // order, 4 down to 1.
    const Want want[5] = {
        {KITP_BODY_SHEET_A, 48, 40, 0},                  // kind 1: column 1 of the bodies
        {KITP_SHEETS_A + 203 / 30, 3 * 48, 4 * 40, 4},   // sleeve 113 + 90 = cell 203
        {KITP_SHEETS_A + 4, 1 * 48, 0, 3},               // sleeve 31 + 90 = cell 121
        {KITP_SHEETS_A + 1, 0, 5 * 40, 2},               // collar 7 + 48 = cell 55
        {KITP_SHEETS_A, 3 * 48, 0, 1},                   // kind 1: layer A pattern 3 is cell 3
    };
    for (int i = 0; i < 5; i++) {
        const Sprite2D* s = sprGroupGetSprite(g, i);
        EXPECT_EQ(s->texture, sprTexFind(want[i].texture)) << "sprite " << i;
        EXPECT_EQ(sprUvWordU(s->uv[0].packed), want[i].u) << "sprite " << i;
        EXPECT_EQ(sprUvWordV(s->uv[0].packed), want[i].v) << "sprite " << i;
        EXPECT_EQ(s->visible, 1);
        uint8_t rgba[4];
        mtColour555ToRgba(colours, want[i].colour, rgba);
        EXPECT_EQ(std::memcmp(s->colours[0], rgba, 4), 0) << "sprite " << i << " wears colour " << want[i].colour;
    }
    // Sheet select 0 takes the second set; kind 0 draws its own collars.
    kit[KITB_KIND] = 0;
    ASSERT_EQ(mtKitPreview(g, kit, 0), 1);
    EXPECT_EQ(sprGroupGetSprite(g, 0)->texture, sprTexFind(KITP_BODY_SHEET_B));
    // Body columns run against the kind: kind 0 is at 96, kind 1 at 48 and kind 2 at 0.
    EXPECT_EQ(sprUvWordU(sprGroupGetSprite(g, 0)->uv[0].packed), 96);
    EXPECT_EQ(sprGroupGetSprite(g, 3)->texture, sprTexFind(KITP_SHEETS_B + 211 / 30)) << "collar 7 of kind 0: cell 211";
    EXPECT_EQ(sprUvWordU(sprGroupGetSprite(g, 3)->uv[0].packed), 48);
    // A null group or a null kit is refused with 0.
    EXPECT_EQ(mtKitPreview(nullptr, kit, 0), 0);
    EXPECT_EQ(mtKitPreview(g, nullptr, 0), 0);
    sprGroupDestroy(g);
    EXPECT_EQ(sprGroupLiveCount(), 0);
}

TEST_F(KitPreviewDb, LayerCellsByKind) {
    struct Case { char layer; int pattern, kind, cell; };
    // Collars start at cell 48 and sleeves at 90, with separate drawings for kind 0 further on; a
    // pattern without one keeps its common cell, as sleeve 40 does at 130. Layers A and B differ
    // only for kind 2, where A uses the kind-0 cell 27 and B the kind-1 cell 3.
    const Case cases[] = {
        {'A', 3, 0, 27}, {'A', 3, 1, 3},  {'A', 3, 2, 27},
        {'B', 3, 0, 27}, {'B', 3, 1, 3},  {'B', 3, 2, 3},
        {'C', 7, 1, 55}, {'C', 7, 0, 211}, {'C', 20, 0, 68},  // a collar without a kind-0 drawing
        {'D', 9, 2, 99}, {'D', 9, 0, 228}, {'D', 40, 0, 130},
    };
    for (const Case& c : cases) EXPECT_EQ(mtKitLayerCell(c.layer, c.pattern, c.kind), c.cell) << c.layer << c.pattern << "/" << c.kind;
    for (int p = 0; p < 114; p++)
        for (int kind = 0; kind < 3; kind++) EXPECT_LT(mtKitLayerCell('D', p, kind), 270) << "every sleeve lies on the nine sheets";
}

TEST_F(KitPreviewDb, MissingSheetsLeaveTheSpriteAlone) {
    texRegistryTerm();
    sprTexRegistryReset();
    SpriteGroup* g = sprGroupCreate();
    Sprite2D* s = sprGroupAddSprite(g);
    // The sprite is hidden beforehand, so a call that fails but still switches it on would be
    // caught.
    sprSetVisible(s, 0);
    EXPECT_EQ(mtKitBodySprite(s, 1, 0), 0);
    EXPECT_EQ(mtKitSleeveSprite(s, 1, 4, 1), 0);
    EXPECT_EQ(s->visible, 0);
    EXPECT_EQ(s->texture, nullptr);
    // Three columns and two rows of 48 by 40 are enough for the bodies. With the sheet present,
    // the refusal that follows can only come from the kind.
    sheet(KITP_BODY_SHEET_A, 144, 80);
    EXPECT_EQ(mtKitBodySprite(s, 1, 3), 0) << "there is no base kind 3";
    EXPECT_EQ(mtKitBodySprite(s, 1, 2), 1);
    EXPECT_EQ(sprUvWordU(s->uv[0].packed), 0);
    sprGroupDestroy(g);
}

TEST_F(KitPreviewDb, TeamEmblemSpritesHoldTheirPictureUntilReleased) {
    texRegistryTerm();
    sprTexRegistryReset();
    dbSetClubEmblemB(100, 20);
    dbSetClubEmblemB(101, 450);  // no picture
    SpriteGroup* g = sprGroupCreate();
    // The emblem goes into sprite 0 of a group that already has its sprites; the other four exist
    // to show that they get hidden.
    for (int i = 0; i < 5; i++) sprGroupAddSprite(g);
    const SprUvRect cell{0, 0, 48, 40};
    ASSERT_EQ(mtTeamEmblemSprite(100, &cell, g), 1);
    const Sprite2D* s0 = sprGroupGetSprite(g, 0);
    EXPECT_EQ(s0->texture, sprTexFind(sprEmblemTextureNumber(20, 1)));
    EXPECT_EQ(sprUvWordU(s0->uv[1].packed) - sprUvWordU(s0->uv[0].packed), 48) << "the cell's width";
    EXPECT_EQ(s0->colours[0][0], 255);
    for (int i = 1; i < 5; i++) EXPECT_EQ(sprGroupGetSprite(g, i)->visible, 0) << "sprite " << i;
    EXPECT_EQ(g->visible, 1);
    // A null cell is accepted. Showing the same emblem again must not add a reference, or the
    // single release at the end would leave the picture held.
    ASSERT_EQ(mtTeamEmblemSprite(100, nullptr, g), 1);
    EXPECT_EQ(sprEmblemCacheRefs(20, 1), 1) << "shown twice, held once";
    EXPECT_EQ(mtTeamEmblemSprite(101, nullptr, g), 0);
    EXPECT_EQ(g->visible, 0) << "no picture: the group is hidden";
    // A team with a simple kit shows its emblem; one with a kit shows the kit.
    dbGetTeamKit(100, 0)->valid = 1;
    EXPECT_EQ(mtKitPreviewForTeam(g, 100, 1), 1);
    EXPECT_EQ(sprGroupGetSprite(g, 1)->visible, 0);
    EXPECT_EQ(mtKitPreviewForTeam(g, 100, 4), 0);
    // Freeing takes two steps: the release gives up the cache reference, and only the list step
    // afterwards removes the texture from the registry.
    mtKitPreviewRelease();
    EXPECT_EQ(sprEmblemCacheLiveCount(), 0);
    sprPictureListReleaseStep();  // the end of the 2D update pass frees pictures nobody shows
    EXPECT_EQ(TexGetHandle(sprEmblemTextureNumber(20, 1)), nullptr) << "the picture's texture is gone";
    sprGroupDestroy(g);
    EXPECT_EQ(sprGroupLiveCount(), 0);
}

TEST_F(KitPreviewDb, PatternCellsIntoKitTexturesRecoloured) {
    texRegistryTerm();
    sprTexRegistryReset();
    sheet(KITP_SMALL_SHEET, 256, 256);
    sheet(KITP_SLEEVE_SHEET, 256, 256);
    // The targets carry the same x + y pattern as the sheets. Before the copy their first texel is
    // 0 and their last 62 or 70, so the values expected below can only come from the sheet cell.
    void* collar = sheet(KITP_COLLAR_TEX, 32, 32);
    void* sleeve = sheet(KITP_SLEEVE_TEX, 32, 40);
    uint8_t kit[62] = {};
    for (int i = 0; i < 16; i++) {
        // Colour i has red i and the ignored top bit set, so a palette entry copied from the same
        // index has red 8 * i.
        const uint16_t c = uint16_t(i | 0x8000);
        std::memcpy(kit + 2 * i, &c, 2);
    }
    kit[KITB_SHIRT_PATTERN] = 9;    // cell (32, 32)
    kit[KITB_SHORTS_PATTERN] = 10;  // cell (64, 40)
    ASSERT_EQ(mtKitCollarPalette(kit, KITP_COLLAR_TEX), 1);
    ASSERT_EQ(mtKitSleevePalette(kit, KITP_SLEEVE_TEX), 1);
    EXPECT_EQ(texGetPixelData(collar)[0], 64) << "texel (32, 32) of the sheet";
    EXPECT_EQ(texGetPixelData(collar)[31 * 32 + 31], 126);
    EXPECT_EQ(texGetPixelData(sleeve)[0], 104) << "texel (64, 40)";
    EXPECT_EQ(texGetPixelData(sleeve)[39 * 32 + 31], 174);
    struct Entry { void* t; int i; bool set; };
    // The collar texture takes entries 5 to 8 and the sleeve texture 9 to 11. Each range is probed
    // at both ends and just outside them, and an entry counts as set only if red and alpha both
    // match.
    for (const Entry e : {Entry{collar, 4, false}, Entry{collar, 5, true}, Entry{collar, 8, true}, Entry{collar, 9, false},
                          Entry{sleeve, 8, false}, Entry{sleeve, 9, true}, Entry{sleeve, 11, true}, Entry{sleeve, 12, false}}) {
        const uint8_t* p = texGetPaletteEntry(e.t, uint32_t(e.i));
        EXPECT_EQ(p[0] == e.i * 8 && p[3] == 128, e.set) << "entry " << e.i;
    }
    EXPECT_EQ(mtKitCollarPalette(kit, KITP_COLLAR_TEX + 1), 0) << "not registered";
    EXPECT_EQ(mtKitCollarPalette(nullptr, KITP_COLLAR_TEX), 0);
}

TEST_F(KitPreviewDb, TeamTableSpriteForSimpleKitClubsOnly) {
    // 65535 marks the entry as unset: a refused team must leave it alone, while an accepted one
    // stores its own number there.
    mtTeamTableSpriteEntry = 65535;
    dbGetTeamKit(70, 0)->valid = 0;
    EXPECT_EQ(mtSetTeamTableSprite(70), 0);
    EXPECT_EQ(mtTeamTableSpriteEntry, 65535u);
    dbGetTeamKit(70, 0)->valid = 1;
    EXPECT_EQ(mtSetTeamTableSprite(70), 1);
    EXPECT_EQ(mtTeamTableSpriteEntry, 70u);
}

}  // namespace
