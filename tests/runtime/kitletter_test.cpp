// Kit lettering: text widths and spacing, shirt numbers and printed names
// drawn from the kit's glyph images, their caches, glyph clipping, coverage
// packing and the bindings on the person model's nodes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/appearance.h"
#include "runtime/kitletter.h"
#include "runtime/objmodel.h"
#include "runtime/object.h"
#include "runtime/objnode.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/persondata.h"
#include "support/reset.h"

namespace {

// Checks how shirt numbers and names become 4-bit textures, from the width sums up to the node
// states that say which texture a body part samples. Most drawing tests bind a person to a kit
// record, paint known values into that record's glyph rectangles, run a build call and read texels
// back. A build fills body n's own texture and a reduced copy in an atlas the bodies share; it
// returns 1 when it drew and 0 when its cache already matched. Glyphs have to be painted after the
// binding, which yields the record, and before the build that reads them.
TEST(KitLetterText, WidthsUsePairAdvancesAndFittingPicksTheWidestSpacing) {
    struct Case {
        const char* text;
        int width;
    };
    // The last character counts with its full width, an earlier one with an advance that depends
    // on its successor. 'A' is 18 alone but 14 before 'T'; 'T' is 16 at the end but 12 before 'A'.
    // An empty text is 0 wide.
    const Case widths[] = {{"A", 18}, {"AT", 14 + 16}, {"TA", 12 + 18}, {"W.", 22 + 4}, {"12", 20 + 32},
                           {"a", 3},  {"_", 1},        {".Y", 2 + 16},  {"", 0}};
    for (const Case& c : widths) EXPECT_EQ(letTextWidth(c.text, 0), c.width) << c.text;

    struct Fit {
        const char* text;
        int max, fitted;
    };
    // "AB" is 32 wide with one gap; digits take no spacing.
    const Fit fits[] = {{"AB", 230, 36}, {"AB", 35, 35}, {"AB", 34, 34}, {"AB", 33, 33}, {"AB", 20, 33},
                        {"A1B", 230, 18 + 20 + 14 + 4}, {"10", 0, 52}, {"A", 0, 18}};
    // The spacing starts at 4 and shrinks to meet the limit, but not below 1: "AB" gives 32 + 4 =
    // 36 with room to spare, 34 at a limit of 34, and still 33 at a limit of 20. So the result can
    // exceed the limit.
    for (const Fit& f : fits) EXPECT_EQ(letFitWidth(0, f.text, f.max), f.fitted) << f.text << " in " << f.max;
}

class KitLettering : public ::testing::Test {
protected:
    // The registry is emptied before the reset, and the person textures are registered only once
    // memory is set up again. The tests look up kit textures by id, so registration has to come
    // before the first person is made.
    void SetUp() override {
        texRegistryTerm();
        c9Reset();
        memInit();
        textures.registerAll();
    }
    // Objects go first, then the meshes they use, then the textures, so that nothing is released
    // while something above it still exists.
    void TearDown() override {
        objDestroyAll();
        meshCacheClear();
        texRegistryTerm();
    }
    // A bound person: the file requests are refused here, so its record is
    // ready at once.
    EngineObject* person(int n, const PersonLook& look, uint8_t shirt, const char* name) {
        // The look is copied into the fixture because the object takes its appearance from that
        // copy; callers pass temporaries that are gone once the call returns. The index n must
        // stay below the size of looks, and a second person with the same n overwrites the first
        // one's look.
        looks[n] = look;
        EngineObject* o = objCreate(n);
        o->appearance = looks[n].b;
        o->shirtNumber = shirt;
        o->name = name;
        o->state = OBJ_SETUP;
        // Binding comes last, with look, number and name in place. From here on
        // appBinding(n)->index gives the record whose kit textures the lettering reads.
        objRebindAppearance(o);
        return o;
    }
    // Digit d fills its glyph rectangle with d + 1; letter 'A' with 11.
    void glyphs(uint32_t record) {
        void* numbers = TexGetHandle(APP_TEX_KIT1 + record);
        // The + 1 keeps digit 0 apart from an empty texel, which is 0. The digits thus use 1 to
        // 10, '7' showing up as 8.
        for (int d = 0; d < 10; d++) fillRect(numbers, letGlyphs[29 + d], d + 1);
        // 11 is free of the digit values and is also the index that full fill packs to, so a
        // letter drawn through coverage cells comes back as the same 11.
        fillRect(TexGetHandle(APP_TEX_KIT2 + record), letGlyphs[0], 11);
    }
    static void fillRect(void* t, const LetGlyph& g, int v) {
        uint8_t* px = texGetPixelData(t);
        const int w = TexGetWidth(t);
        for (int y = g.y; y < g.y + g.h; y++)
            for (int x = g.x; x < g.x + g.w; x++) {
                // Two texels share a byte: the even column sits in the low four bits, the odd one
                // in the high four. Column 5 of row 0 is the high half of byte 2. The other half
                // is kept, so a rectangle may start or end in mid-byte; v has to fit in four bits.
                uint8_t& b = px[(y * w + x) / 2];
                b = (x & 1) ? uint8_t((b & 0x0f) | (v << 4)) : uint8_t((b & 0xf0) | v);
            }
    }
    // The columns of a texture row that hold v.
    static std::vector<int> columns(const void* t, int y, int v) {
        std::vector<int> xs;
        for (int x = 0; x < TexGetWidth(t); x++)
            if (personTexel(t, x, y) == v) xs.push_back(x);
        return xs;
    }
    // Both ends are included: span(16, 47) has 32 columns.
    static std::vector<int> span(int from, int to) {
        std::vector<int> xs;
        for (int x = from; x <= to; x++) xs.push_back(x);
        return xs;
    }
    PersonTextures textures;
    PersonLook looks[23];
};

TEST_F(KitLettering, NumbersAreCentredFromTheDigitGlyphsAndPlacedInTheAtlas) {
    EngineObject* o = person(9, PersonLook(), 7, nullptr);
    const uint32_t r = appBinding(9)->index;
    glyphs(r);
    // A result of 1 means the number was drawn. Without this stop the texel checks below would
    // only report the contents of an undrawn texture.
    ASSERT_EQ(letBuildNumber(o), 1);
    void* own = TexGetHandle(LET_TEX_NUMBER + 9);
    EXPECT_EQ(columns(own, 70 - 64, 8), span(16, 47));  // '7' is 32 wide: (64 - 32) / 2
    // Scaled to 32 x 32 (column x from 2x + 1) at cell (1, 1) of the atlas.
    void* atlas = TexGetHandle(LET_TEX_ATLAS);
    // Body 9 gets cell (9 % 8, 9 / 8) = (1, 1). Source columns 16 to 47 are sampled at 2x + 1, so
    // x = 8 (17) is the first hit and x = 23 (47) the last. Atlas row 40 is row 8 of that cell.
    EXPECT_EQ(columns(atlas, 40, 8), span(32 + 8, 32 + 23));
    EXPECT_EQ(letBuildNumber(o), 0) << "unchanged text and record";

    o->shirtNumber = 12;  // '1' 20 wide, '2' 32: start (64 - 52) / 2
    ASSERT_EQ(letBuildNumber(o), 1);
    // 6 + 20 + 32 = 58 leaves 6 free columns on the right as well. The values 2 and 3 are the
    // digits '1' and '2'.
    EXPECT_EQ(columns(own, 3, 2), span(6, 25));
    EXPECT_EQ(columns(own, 3, 3), span(26, 57));
}

TEST_F(KitLettering, ShirtNumbersOfAHundredOrMorePrintNothing) {
    for (uint8_t shirt : {100, 101, 255}) {
        EngineObject* o = person(3, PersonLook(), 5, nullptr);
        glyphs(appBinding(3)->index);
        // A visible 5 (texel value 6) is drawn first; otherwise the later check for a cleared
        // atlas cell would pass on a cell that had been empty all along.
        ASSERT_EQ(letBuildNumber(o), 1);
        void* atlas = TexGetHandle(LET_TEX_ATLAS);
        ASSERT_FALSE(columns(atlas, 10, 6).empty());
        o->shirtNumber = shirt;
        ASSERT_EQ(letBuildNumber(o), 1) << int(shirt);
        EXPECT_STREQ(letNumberCache(3)->text, "");
        // All 64 texels of the row are 0, so the old digit is wiped from the body's own texture
        // and not merely left out of the cache text.
        EXPECT_EQ(columns(TexGetHandle(LET_TEX_NUMBER + 3), 10, 0).size(), 64u) << int(shirt);
        EXPECT_EQ(columns(atlas, 10, 6), std::vector<int>{}) << "the atlas cell is cleared";
        // Object 3 is released here because the next turn creates it again under the same number.
        objDestroy(o);
    }
}

TEST_F(KitLettering, AKitChangeRedrawsNumberAndNameWithTheSameTexts) {
    EngineObject* o = person(4, PersonLook().byte(APPB_NAME_STYLE, 1), 9, "AB");
    // Draws both number and name once, so that the two builds that follow find matching caches and
    // return 0.
    objUpdateLettering(o);
    EXPECT_EQ(letBuildNumber(o), 0);
    EXPECT_EQ(letBuildName(o), 0);
    // Invalidation takes the record, not the body: a cache drawn from that record has its record
    // set to 255. The stored record then differs from the bound one, and the next build redraws
    // although the text is the same.
    letInvalidateNumbers(int(appBinding(4)->index));
    letInvalidateNames(int(appBinding(4)->index));
    EXPECT_EQ(letNumberCache(4)->record, 255);
    EXPECT_EQ(letBuildNumber(o), 1);
    EXPECT_EQ(letBuildName(o), 1);
    // Another record's invalidation leaves these alone.
    letInvalidateNumbers(int(appBinding(4)->index) + 1);
    EXPECT_EQ(letBuildNumber(o), 0);
}

TEST_F(KitLettering, NameTextCutStyleAndArch) {
    struct Case {
        uint8_t style, arch;
        const char* name;
        const char* text;
        uint8_t cachedArch;
    };
    // Style 1 prints the name cut to 16 characters and keeps the arch; a name of exactly 16 stays
    // whole. Style 0 caches an empty text but still keeps the arch. Style 2 prints the text with
    // the arch forced to 0.
    const Case cases[] = {
        {1, 6, "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP", 6},
        {1, 0, "SIXTEENCHARSLONG", "SIXTEENCHARSLONG", 0},
        {0, 6, "HIDDEN", "", 6},
        {2, 6, "STRAIGHT", "STRAIGHT", 0},
    };
    int n = 1;
    for (const Case& c : cases) {
        EngineObject* o = person(n, PersonLook().byte(APPB_NAME_STYLE, c.style).byte(APPB_ARCH, c.arch), 1, c.name);
        // A body's first build returns 1 even for the hidden name with its empty text. Using a new
        // body for each case keeps one case's cache from affecting the next.
        ASSERT_EQ(letBuildName(o), 1) << c.name;
        EXPECT_STREQ(letNameCache(n)->text, c.text) << c.name;
        EXPECT_EQ(letNameCache(n)->arch, c.cachedArch) << c.name;
        n++;
    }
}

TEST_F(KitLettering, NameLettersAreCentredWithTheirSpacing) {
    EngineObject* o = person(2, PersonLook().byte(APPB_NAME_STYLE, 1), 1, "A");
    glyphs(appBinding(2)->index);
    ASSERT_EQ(letBuildName(o), 1);
    void* own = TexGetHandle(LET_TEX_NAME + 2);
    // 'A' (18 x 30) centred at (128, 32), each glyph texel covering 2 x 2.
    EXPECT_EQ(columns(own, 17, 11), span(119, 137));
    // The 18 glyph texels cover 19 columns and the 30 rows cover 31, since each reaches one cell
    // further: 128 - 9 = 119 to 128 + 9 = 137, and 32 - 15 = 17 to 32 + 15 = 47. Rows 16 and 48
    // are the first empty ones.
    EXPECT_EQ(columns(own, 47, 11), span(119, 137));
    EXPECT_EQ(columns(own, 16, 11), std::vector<int>{});
    EXPECT_EQ(columns(own, 48, 11), std::vector<int>{});

    // "AA": 36 wide plus a spacing of 4, letters at -11 and +11 from the centre.
    o->name = "AA";
    ASSERT_EQ(letBuildName(o), 1);
    // The text is 36 + 4 = 40 wide, so the letter centres lie 20 - 9 = 11 from the middle, at 117
    // and 139. With 9 columns to either side that gives 108 to 126 and 130 to 148.
    std::vector<int> both = span(108, 126);
    for (int x : span(130, 148)) both.push_back(x);
    EXPECT_EQ(columns(own, 20, 11), both);
    // The atlas takes it at an eighth of its size in row 96 + 8 (n / 8).
    void* atlas = TexGetHandle(LET_TEX_ATLAS);
    EXPECT_FALSE(columns(atlas, 96 + 3, 11).empty());
    // Body 2 owns columns 2 x 32 = 64 up to 95; a texel outside them would land in a neighbour's
    // name.
    for (int x : columns(atlas, 96 + 3, 11)) EXPECT_TRUE(x >= 64 && x < 96) << x;
}

TEST_F(KitLettering, GlyphsOutsideTheBufferAreCountedNotWritten) {
    PackBytes glyph = personTexture(TEXK_4BIT, 8, 8, [](int x, int y) { return y == 0 && x < 2 ? 12 : 0; });
    std::vector<uint8_t> cells(4 * 4 * 4, 0);
    // A 3 x 4 identity, so glyph texels map to cells without scaling or turning; only the
    // translation written below moves the glyph.
    const float rows[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    objSetLetterMatrix(rows);
    float* m = letLetterMatrix();
    m[12] = 0;  // the glyph's centre on the buffer's left edge
    m[13] = 0;
    // Texel 0 lands at x = -1: its two left cells fall outside.
    EXPECT_EQ(letDrawGlyph(cells.data(), 4, 4, glyph.data(), LetGlyph{0, 0, 2, 1}), 2);
    // Texel value 12 counts as outline, not fill, with a strength of 255 - 63 = 192. It goes to
    // byte 2 of a cell, while the fill in byte 0 stays 0.
    const int outline = 255 - 255 / 4;
    for (int y : {0, 1})
        for (int x : {0, 1}) {
            // Column 0 is covered by both texels and still holds 192, so overlapping cover does
            // not add up.
            EXPECT_EQ(cells[4 * (y * 4 + x) + 2], outline) << x << "," << y;
            EXPECT_EQ(cells[4 * (y * 4 + x)], 0);
        }
    EXPECT_EQ(cells[4 * 2 + 2], 0);
}

TEST_F(KitLettering, CoveragePacksIntoFillAndOutlineIndexes) {
    struct Case {
        uint8_t fill, outline;
        int index;
    };
    // Fill alone maps to 0 to 11, with 100 giving 4, and a faint outline of 31 leaves that
    // unchanged. Full outline gives 15. When both are 128 the outline decides and the index is 13.
    const Case cases[] = {{0, 0, 0}, {255, 0, 11}, {100, 31, 4}, {0, 255, 15}, {128, 128, 13}, {255, 32, 11}};
    void* t = TexGetHandle(LET_TEX_NUMBER + 1);
    std::vector<uint8_t> cells(4 * 64 * 64, 0);
    for (size_t k = 0; k < std::size(cases); k++) {
        cells[4 * k] = cases[k].fill;
        cells[4 * k + 2] = cases[k].outline;
    }
    letPackCells(cells.data(), t, 64, 64);
    for (size_t k = 0; k < std::size(cases); k++)
        EXPECT_EQ(personTexel(t, int(k), 0), cases[k].index) << int(cases[k].fill) << "/" << int(cases[k].outline);
}

class KitLetterNodes : public KitLettering {
protected:
    void SetUp() override {
        // The base set-up has to run first: it resets the state that the small device and the
        // model file are then built on.
        KitLettering::SetUp();
        c9SmallDevice();
        TestModelFile f;
        f.nodes.resize(MDLW_MAX_NODES);
        f.textures = {129};  // the tens digit's render node, past the model nodes
        f.triangle = true;
        bytes = f.build();
        file = {bytes.data(), uint32_t(bytes.size())};
    }
    EngineObject* dressed(int n, uint8_t shirt) {
        EngineObject* o = person(n, PersonLook(), shirt, "X");
        // The model that came with the person is freed before its pointer is overwritten. The new
        // one has five parts, all attached from the same file but each with its own instance, so
        // node states can differ from part to part.
        objModelFree(o->model);
        o->model = objModelCreate(2, 5, 0, 0, 0);
        for (int p = 0; p < 5; p++) objModelAttachPart(o->model, p, &file);
        return o;
    }
    // Node parameters are stored as 32-bit words holding float bits; memcpy reads them back
    // without a cast between pointer types.
    static float f32(uint32_t u) {
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // file points into these bytes, so they must not be resized or rebuilt while a part uses the
    // file.
    std::vector<uint8_t> bytes;
    MdlFile file{};
};

TEST_F(KitLetterNodes, NumberNodesSampleTheAtlasExceptOnTheTwoNearestBodies) {
    EngineObject* o = dressed(10, 23);
    const uint32_t r = appBinding(10)->index;
    objApplyNumberTextures(o);
    for (int node : {106, 110})
        for (int p = 0; p < 5; p++) {
            const MeshNodeState* s = meshNodeState(o->model->parts[p].inst, node);
            ASSERT_NE(s, nullptr);
            // Parts 0 and 1 sample the body's own texture with flag 0; parts 2 to 4 sample the
            // atlas with flag 1. The colour table in valueB depends on the record and is the same
            // for all five.
            EXPECT_EQ(s->valueA, p < 2 ? LET_TEX_NUMBER + 10 : LET_TEX_ATLAS) << node << " part " << p;
            EXPECT_EQ(s->flag, p < 2 ? 0 : 1) << node << " part " << p;
            EXPECT_EQ(s->valueB, APP_TEX_LUT_NUMBER + r);
            EXPECT_EQ(s->uvScale[0], 8.0f);
            EXPECT_EQ(s->uvScale[1], 4.0f);
            // Body 10 lies in column 10 % 8 = 2 and row 10 / 8 = 1. With scales of 8 and 4 the
            // offsets are 2 / 8 and 1 / 4, both 0.25.
            EXPECT_EQ(f32(s->params[0]), 0.25f);  // cell (2, 1)
            EXPECT_EQ(f32(s->params[1]), 0.25f);
        }
    objApplyNameTexture(o);
    const MeshNodeState* far = meshNodeState(o->model->parts[4].inst, 121);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->valueA, LET_TEX_ATLAS);
    EXPECT_EQ(far->valueB, APP_TEX_LUT_NAME + r);
    EXPECT_EQ(far->uvScale[1], 16.0f);
    // The 0.0625 is one name row, 1 / 16, for row 10 / 8 = 1; the other term is the same for any
    // row.
    EXPECT_EQ(f32(far->params[1]), 0.0625f + 0.703125f);
    EXPECT_EQ(meshNodeState(o->model->parts[0].inst, 121)->valueA, LET_TEX_NAME + 10);
}

// A render node past the model nodes is one the texture table names; a mask
// of any other node past them is not written.
TEST_F(KitLetterNodes, APartMaskReachesOnlyTheRenderNodesTheTextureTableNames) {
    EngineObject* o = dressed(5, 12);
    const MeshInstance* inst = o->model->parts[0].inst;
    EXPECT_EQ(meshHasTextureEntry(inst, 129), 1);
    EXPECT_EQ(meshHasTextureEntry(inst, 130), 0);
    // Cut to 16 bits this number would be 129 and wrongly match the entry.
    EXPECT_EQ(meshHasTextureEntry(inst, 129 + 65536), 0) << "past 16 bits";
    EXPECT_EQ(meshHasTextureEntry(nullptr, 129), 0);
    // Drops the states left from dressing the person, so any state found below was written by the
    // three mask calls.
    meshNodeStateReset();
    // 0x11111 has a 1 in each of its five hex digits, and each of the five parts ends up with a
    // mask byte of 1.
    objModelSetPartMask(o->model, 200, 0x11111);
    objModelSetPartMask(o->model, 129, 0x11111);
    objModelSetPartMask(o->model, 3, 0x11111);
    for (int p = 0; p < 5; p++) {
        EXPECT_EQ(meshNodeState(o->model->parts[p].inst, 200), nullptr) << "part " << p;
        ASSERT_NE(meshNodeState(o->model->parts[p].inst, 129), nullptr) << "part " << p;
        EXPECT_EQ(meshNodeState(o->model->parts[p].inst, 129)->maskByte, 1) << "part " << p;
        ASSERT_NE(meshNodeState(o->model->parts[p].inst, 3), nullptr) << "a model node, part " << p;
    }
    objDestroy(o);
}

TEST_F(KitLetterNodes, TheTensNodeMovesForOneAndSevenAndHidesForOtherSingleDigits) {
    struct Case {
        uint8_t shirt;
        uint8_t shown;
        float offset;
    };
    // A lone 1 or 7 keeps the node shown but shifted by -0.125, other single digits hide it, and
    // numbers of two digits shift it by +0.125.
    const Case cases[] = {{1, 1, -0.125f}, {7, 1, -0.125f}, {0, 0, 0}, {5, 0, 0}, {9, 0, 0}, {10, 1, 0.125f}, {99, 1, 0.125f}};
    for (const Case& c : cases) {
        meshNodeStateReset();
        EngineObject* o = dressed(5, c.shirt);
        objApplyNumberTextures(o);
        for (int p = 0; p < 5; p++) {
            const MeshNodeState* s = meshNodeState(o->model->parts[p].inst, 129);
            // A hidden node still has a state, with mask byte 0. Its colour table is set as well,
            // while the offset is compared only for shown nodes.
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->maskByte, c.shown) << int(c.shirt) << " part " << p;
            if (c.shown) {
                EXPECT_EQ(f32(s->params[1]), c.offset) << int(c.shirt);
            }
            EXPECT_EQ(s->valueB, APP_TEX_LUT_NUMBER + appBinding(5)->index);
        }
        objDestroy(o);
    }
}

}  // namespace
