// Text textures over the hand-drawn font: sizes and UVs, where the glyphs'
// texels land in 4-bit and 8-bit textures, and the id pool.
#include "ui/texttex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/font.h"
#include "ui/texttexlist.h"
#include "ui/ui.h"

namespace {
constexpr int kFour = 3;   // 16 colours
constexpr int kEight = 4;  // 256 colours

class TextTex : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(kFour, fixture::heapCopy(f), uint32_t(f.size())), 1);
        const std::vector<uint8_t> e = fixture::latinFont(256);
        ASSERT_EQ(sprTextFontStore(kEight, fixture::heapCopy(e), uint32_t(e.size())), 1);
    }
    void TearDown() override {
        for (TextTexture* t : made) sprTextTexDestroy(t);
        EXPECT_EQ(sprTextTexLiveCount(), 0);
        sprTextTexSetExtraSpacing(0);
    }
    TextTexture* make(int font, const char* s, int minW = 0, int minH = 0) {
        TextTexture* t = sprTextTexCreate(font, minW, minH, s);
        if (t) made.push_back(t);
        return t;
    }
    // Texel (x, y) of the text's texture, either kind.
    static int texel(const TextTexture* t, int x, int y) {
        const uint8_t* px = texGetPixelData(t->texture);
        if (t->kind == 2) return px[y * t->texWidth + x];
        const uint8_t b = px[(y * t->texWidth + x) / 2];
        return (x & 1) ? b >> 4 : b & 15;
    }
    std::vector<TextTexture*> made;
};

TEST_F(TextTex, SizesAndUvsOfBothKinds) {
    // 14 letters of 5: 70 pixels; 8 high.
    const std::string seventy(14, 'A');
    struct Case { int font; uint32_t kind; };
    for (const Case c : {Case{kEight, 2}, Case{kFour, 1}}) {
        const TextTexture* t = make(c.font, seventy.c_str());
        ASSERT_NE(t, nullptr) << c.font;
        EXPECT_EQ(t->kind, c.kind);
        EXPECT_EQ(t->width, 70);
        EXPECT_EQ(t->height, 8);
        EXPECT_EQ(t->texWidth, 128) << "16-colour: 35 bytes, 64 paired, 128 texels";
        EXPECT_EQ(t->texHeight, 8);
        EXPECT_FLOAT_EQ(t->uv[2], 0.54688f) << "70 / 128 to five places";
        EXPECT_FLOAT_EQ(t->uv[3], 1.0f);
        EXPECT_EQ(t->uv[0], 0.0f);
        EXPECT_EQ(t->uv[1], 0.0f);
        EXPECT_EQ(TexGetHandle(t->textureId), t->texture) << "registered under its id";
    }
    // Lines: the widest line and a cell height each.
    const TextTexture* lines = make(kFour, "AB\nT\nBAB");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->width, 15);
    EXPECT_EQ(lines->height, 24);
    EXPECT_EQ(lines->texHeight, 32);
    EXPECT_EQ(texel(lines, 2, 8), 15) << "the T's bar on the second line";
    // A minimum wider (higher) than the cell sizes the texture.
    const TextTexture* wide = make(kEight, "A", 100, 20);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->texWidth, 128);
    EXPECT_EQ(wide->texHeight, 32);
    EXPECT_EQ(wide->width, 5) << "the text keeps its own size";
    // Nothing for a null string or a font not loaded.
    EXPECT_EQ(make(kFour, nullptr), nullptr);
    EXPECT_EQ(make(5, "A"), nullptr);
}

TEST_F(TextTex, GlyphTexelsLandInPlace) {
    for (int font : {kFour, kEight}) {
        const TextTexture* t = make(font, "AT");
        ASSERT_NE(t, nullptr);
        // "A" row 0 is 00f00, row 4 fffff; "T" from x 5, row 0 fffff.
        struct Px { int x, y, v; };
        for (const Px p : {Px{2, 0, 15}, Px{1, 0, 0}, Px{3, 0, 0}, Px{0, 4, 15}, Px{4, 4, 15}, Px{1, 1, 15},
                           Px{5, 0, 15}, Px{9, 0, 15}, Px{5, 1, 0}, Px{7, 6, 15}, Px{10, 0, 0}})
            EXPECT_EQ(texel(t, p.x, p.y), p.v) << font << " at " << p.x << "," << p.y;
        // The font's palette goes with it.
        EXPECT_EQ(texGetPaletteEntry(t->texture, font == kFour ? 15 : 255)[3], 128);
    }
    // A character the font lacks takes its first glyph, the box.
    const TextTexture* box = make(kFour, "Z");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width, 4);
    EXPECT_EQ(texel(box, 0, 0), 15);
    EXPECT_EQ(texel(box, 1, 1), 0);
    // A glyph of the fallback font keeps its place but is not drawn.
    const std::vector<fixture::FontGlyphDef> wide = {{0xE38182, 8, {"ffffffff", "ffffffff"}}};
    ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(fixture::latinFont()), uint32_t(fixture::latinFont().size())), 1);
    const std::vector<uint8_t> w = fixture::buildFont(wide, 8);
    ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(w), uint32_t(w.size())), 1);
    const TextTexture* fallback = make(23, "\xE3\x81\x82T");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->width, 13) << "8 for the fallback glyph, 5 for T";
    EXPECT_EQ(texel(fallback, 0, 0), 0);
    EXPECT_EQ(texel(fallback, 8, 0), 15);
    // Extra spacing moves the pen before every glyph.
    sprTextTexSetExtraSpacing(2);
    const TextTexture* spaced = make(kFour, "AT");
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->width, 14);
    EXPECT_EQ(texel(spaced, 4, 0), 15) << "A's top from 2";
    EXPECT_EQ(texel(spaced, 9, 0), 15) << "T from 9";
    EXPECT_EQ(texel(spaced, 8, 0), 0);
    // A pull that would take the pen back past the start is not applied.
    sprTextTexSetExtraSpacing(-3);
    const TextTexture* pulled = make(kFour, "AT");
    ASSERT_NE(pulled, nullptr);
    EXPECT_EQ(pulled->width, 7) << "the first glyph at 0, the second at 5 - 3";
    EXPECT_EQ(texel(pulled, 2, 0), 15);
    sprTextTexSetExtraSpacing(-5);
    const TextTexture* toZero = make(kFour, "AT");
    ASSERT_NE(toZero, nullptr);
    EXPECT_EQ(toZero->width, 10) << "a pull to exactly 0 is not applied either";
    sprTextTexSetExtraSpacing(0);
    // A character of two bytes is one glyph: the box, 4 wide.
    const TextTexture* accented = make(kFour, "\xC3\xA9");
    ASSERT_NE(accented, nullptr);
    EXPECT_EQ(accented->width, 4);
}

TEST_F(TextTex, TheIdPoolWrapsAndRunsOut) {
    EXPECT_EQ(sprTextTexAllocId(), TEXTTEX_FIRST_ID);
    for (uint32_t i = 1; i < TEXTTEX_IDS - 1; i++) sprTextTexAllocId();
    EXPECT_EQ(sprTextTexAllocId(), 26999u);
    EXPECT_EQ(sprTextTexAllocId(), 0u) << "all 500 in use: one round, then none";
    EXPECT_EQ(make(kFour, "A"), nullptr);
    sprTextTexFreeId(26700);
    sprTextTexFreeId(26600);
    EXPECT_EQ(sprTextTexAllocId(), 26600u) << "after 26999 the search starts at 26500";
    EXPECT_EQ(sprTextTexAllocId(), 26700u);
    sprTextTexFreeId(26400);  // outside the pool: ignored
    sprTextTexFreeId(27000);
    EXPECT_EQ(sprTextTexAllocId(), 0u);
    // A destroyed text gives its id and registry entry back.
    sprTextTexFreeId(26501);
    TextTexture* t = sprTextTexCreate(kFour, 0, 0, "A");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->textureId, 26501u);
    sprTextTexDestroy(t);
    EXPECT_EQ(TexGetHandle(26501), nullptr);
    EXPECT_EQ(sprTextTexAllocId(), 26501u);
    sprTextTexFreeId(TEXTTEX_FIRST_ID);
    EXPECT_EQ(sprTextTexAllocId(), TEXTTEX_FIRST_ID) << "the first id frees too";
}
TEST_F(TextTex, ListsStepDownUntilAStringFits) {
    // "AAAA" is 20 wide at step 0; a step s < 0 pulls the pen by -s before a
    // letter only while it stays past 0: 17, 14, 11, 8 at -1..-4, 9 at -11
    // (only the last letter pulled, 15 - 11), 8 at -12. Every trial takes an
    // id, so the final texture's id counts the trials.
    struct Case { int8_t start; uint16_t maxWidth; int width; uint32_t trials; const char* what; };
    const Case cases[] = {
        {0, 1, 20, 0, "a start of 0 renders once, unstepped"},
        {-1, 17, 17, 1, "fits at its start step"},
        {-1, 12, 11, 3, "two steps down"},
        {-1, 1, 9, 11, "never fits: -1 to -11, then stops"},
        {-11, 1, 9, 1, "starting at the last step tries once"},
    };
    const char* strings[] = {"AAAA"};
    for (const Case& c : cases) {
        TextTexList* l = lstTextTexListCreate(strings, 1, kFour, 0, 0, c.start, c.maxWidth);
        ASSERT_NE(l, nullptr) << c.what;
        ASSERT_EQ(lstTextTexCount(l), 1);
        EXPECT_EQ(lstTextTexListGet(l, 0)->width, c.width) << c.what;
        EXPECT_EQ(lstTextTexListGet(l, 0)->textureId, TEXTTEX_FIRST_ID + c.trials) << c.what;
        EXPECT_EQ(sprTextTexLiveCount(), 1) << "the trials are gone";
        lstTextTexListDestroy(l);
        EXPECT_EQ(sprTextTexLiveCount(), 0);
        sprTextTexReset();
    }
    // The spacing is back to 0 after a list.
    const TextTexture* after = make(kFour, "AAAA");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, 20);
}

TEST_F(TextTex, ListsAnswerForAbsentEntries) {
    const char* strings[] = {"AB", nullptr, ""};
    TextTexList* l = lstTextTexListCreate(strings, 3, kEight, 0, 0, 0, 100);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(lstTextTexCount(l), 3);
    EXPECT_FLOAT_EQ(lstTextTexListGetWidth(l, 0), 10.0f);
    EXPECT_FLOAT_EQ(lstTextTexListGetWidth(l, 1), 3.0f) << "a null string is a space";
    EXPECT_FLOAT_EQ(lstTextTexListGetWidth(l, 2), 3.0f) << "so is an empty one";
    EXPECT_EQ(lstTextTexListGet(l, 3), nullptr) << "the index at the count";
    EXPECT_EQ(lstTextTexListGet(l, -1), nullptr);
    EXPECT_FLOAT_EQ(lstTextTexListGetWidth(l, 3), 0.0f);
    const float* uv = nullptr;
    uint16_t w = 0, h = 0;
    EXPECT_EQ(lstTextTexListGetImage(l, 0, &uv, &w, &h), lstTextTexListGet(l, 0)->texture);
    EXPECT_EQ(uv, lstTextTexListGet(l, 0)->uv);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(lstTextTexListGetImage(l, 3, &uv, &w, &h), nullptr);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_FLOAT_EQ(uv[2], 1.0f);
    EXPECT_EQ(lstTextTexCount(nullptr), 0);
    EXPECT_EQ(sprTextTexLiveCount(), 3);
    lstTextTexListDestroy(l);
    lstTextTexListDestroy(nullptr);
    EXPECT_EQ(sprTextTexLiveCount(), 0);
}
}  // namespace

namespace {

// Shifting and scaling replace the texture under a fresh id and release the old one.
TEST_F(TextTex, ShiftAndScaleReplaceTheTexture) {
    TextTexture* t = make(kEight, "AB");  // 10 x 8 in a 16 x 8 texture
    ASSERT_NE(t, nullptr);
    const uint32_t first = t->textureId;
    int before[8][10];
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 10; x++) before[y][x] = texel(t, x, y);
    ASSERT_EQ(sprTextTexShift(t, 7, 8), 1);
    EXPECT_NE(t->textureId, first);
    EXPECT_EQ(TexGetHandle(first), nullptr) << "the old texture is released";
    EXPECT_EQ(TexGetHandle(t->textureId), t->texture);
    EXPECT_EQ(t->width, 17);
    EXPECT_EQ(t->height, 8);
    EXPECT_EQ(t->texWidth, 32) << "10 + 7 in the next power of two";
    EXPECT_EQ(t->texHeight, 8);
    EXPECT_FLOAT_EQ(t->uv[2], 0.53125f);
    int inked = 0;
    for (int y = 0; y < 8; y++) {
        const int move = (8 - y) * 7 / 8;  // 7 at the top, 0 at row 8
        for (int x = 0; x < 10; x++) {
            EXPECT_EQ(texel(t, x + move, y), before[y][x]) << x << "," << y;
            inked += before[y][x] != 0;
        }
    }
    EXPECT_GT(inked, 0);
    // The old id is free again: a full round of the pool hands it out.
    std::vector<uint32_t> taken;
    for (uint32_t id; (id = sprTextTexAllocId()) != 0;) taken.push_back(id);
    EXPECT_NE(std::find(taken.begin(), taken.end(), first), taken.end());
    for (uint32_t id : taken) sprTextTexFreeId(id);

    const float wider[2] = {2.0f, 0.75f};
    const uint32_t second = t->textureId;
    ASSERT_EQ(sprTextTexScale(t, wider, -1), 1);
    EXPECT_EQ(TexGetHandle(second), nullptr);
    EXPECT_EQ(t->width, 34);
    EXPECT_EQ(t->height, 6);
    EXPECT_EQ(t->texWidth, 64);
    EXPECT_EQ(t->texHeight, 8);
    EXPECT_FLOAT_EQ(t->uv[2], 0.53125f);
    EXPECT_FLOAT_EQ(t->uv[3], 0.75f);
    const float third[2] = {1.0f / 3.0f, 1.0f};
    ASSERT_EQ(sprTextTexScale(t, third, -1), 1);
    EXPECT_EQ(t->width, 11) << "34 / 3 truncated";
}

TEST_F(TextTex, FourBitShiftGrowsInTexelPairs) {
    TextTexture* t = make(kFour, "AB");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, 10);
    ASSERT_EQ(sprTextTexShift(t, 3, 8), 1);
    EXPECT_EQ(t->width, 14) << "(3 + 1) / 2 bytes: 4 texels";
    ASSERT_EQ(sprTextTexShift(t, 4, 8), 1);
    EXPECT_EQ(t->width, 18) << "(4 + 1) / 2 bytes: 4 texels";
    EXPECT_EQ(t->kind, 1u);
}

TEST_F(TextTex, FailedShiftsKeepTheText) {
    TextTexture* t = make(kEight, "AB");
    ASSERT_NE(t, nullptr);
    const TextTexture before = *t;
    EXPECT_EQ(sprTextTexShift(nullptr, 3, 8), 0);
    EXPECT_EQ(sprTextTexScale(t, nullptr, -1), 0);
    const float zero[2] = {0.0f, 1.0f};
    EXPECT_EQ(sprTextTexScale(t, zero, -1), 0) << "nothing left to draw";
    // Every other id in use: no id for the copy.
    std::vector<uint32_t> taken;
    for (uint32_t id; (id = sprTextTexAllocId()) != 0;) taken.push_back(id);
    EXPECT_EQ(sprTextTexShift(t, 3, 8), 0);
    const float twice[2] = {2.0f, 2.0f};
    EXPECT_EQ(sprTextTexScale(t, twice, -1), 0);
    for (uint32_t id : taken) sprTextTexFreeId(id);
    EXPECT_EQ(t->textureId, before.textureId);
    EXPECT_EQ(t->texture, before.texture);
    EXPECT_EQ(t->width, before.width);
    EXPECT_EQ(TexGetHandle(t->textureId), t->texture);
    // The refused copy gave its id back.
    const uint32_t next = sprTextTexAllocId();
    EXPECT_NE(next, 0u);
    sprTextTexFreeId(next);
}

}  // namespace
