// Game textures: the loader's sizes, levels and formats, the converters and
// reorders, the registry with its lazy rebuilds, and the palette cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "match/core/scene.h"
#include "platform/win32/device.h"
#include "render/texobj.h"
#include "render/texture/texconv.h"
#include "render/texture/texheader.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "objpack.h"
#include "texwrite.h"

namespace {

// A game texture file in memory: header, palette (indexed codes), texels.
struct TexFile {
    std::vector<uint8_t> bytes;
    // The header is a view onto the start of the vector, so a reference from here dies when the
    // vector is reassigned. The accessors below read the offsets anew at each call: changing
    // texelOffset moves texels(), and for a direct-colour file, whose palette offset is 0,
    // palette() points at the header.
    GameTextureHeader& h() { return *reinterpret_cast<GameTextureHeader*>(bytes.data()); }
    uint8_t* texels() { return bytes.data() + h().texelOffset; }
    uint8_t* palette() { return bytes.data() + h().paletteOffset; }
    void* ptr() { return bytes.data(); }
};

// Builds a zero-filled file laid out as a 64-byte header, the palette for an indexed code, then
// the levels. Tests write texels and palette entries afterwards, or spoil single header fields to
// see them refused.
TexFile makeTex(uint32_t number, uint32_t code, uint32_t w, uint32_t h, uint32_t extraLevels = 0,
                uint8_t deviceCode = 0) {
    const uint32_t paletteBytes = code == TEXC_8BIT ? 1024 : code == TEXC_4BIT ? 64 : 0;
    // A non-zero device code sizes the file as DXT1, whichever code it is; the spare 64 bytes per
    // level make up the difference for small textures. A 4 x 4 level under code 6 needs 64 bytes,
    // and gets 8 rounded up to 16 plus 64, so 80.
    const uint32_t effective = deviceCode ? TEXC_DXT1 : code;
    uint64_t texelBytes = 0, level = texLevelSize(effective, w, h);
    for (uint32_t l = 0, lw = w, lh = h; l <= extraLevels; l++, lw = lw > 1 ? lw / 2 : 1, lh = lh > 1 ? lh / 2 : 1)
        texelBytes += (texLevelSize(effective, lw, lh) + 15) / 16 * 16 + 64;
    TexFile f;
    f.bytes.assign(64 + paletteBytes + texelBytes, 0);
    GameTextureHeader& hd = f.h();
    hd.magic = GAME_TEXTURE_MAGIC;
    hd.version = 1;
    hd.totalSize = uint32_t(f.bytes.size());
    hd.number = number;
    hd.paletteOffset = paletteBytes ? 64 : 0;
    hd.texelOffset = uint16_t(64 + paletteBytes);
    hd.width = uint16_t(w);
    hd.height = uint16_t(h);
    hd.format = uint8_t(code);
    hd.storageFormat = uint8_t(code);
    // Level 0 is stored as a count of 16-byte units, rounded up, so a 2 x 1 texture of 16-bit
    // texels, four bytes in all, counts 1. The loader's steps from level to level start from this
    // number.
    hd.levelUnits = uint32_t((level + 15) / 16);
    // The extra levels sit in the top four bits, which limits them to 15; the page count in the
    // lower twelve stays 0.
    hd.levelWord = uint16_t(extraLevels << 12);
    hd.deviceFormat = deviceCode;
    return f;
}

class Textures : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        texLoadRecord = TexLoadRecord{};
    }
    void TearDown() override { texRegistryTerm(); }
    // Loads a file into a fresh object; the object and its texture.
    HgTexture load(TexFile& f, TexObject** out = nullptr) {
        TexObject* o = texObjFind(f.h().number);
        texObjLoad(o, f.ptr());
        if (out) *out = o;
        return pcDeviceTextureOf(o->texture);
    }
    // Level 0 of a texture as raw words of its format.
    std::vector<uint32_t> texelsOf(HgTexture t, uint32_t level = 0) {
        uint32_t w = 0, h = 0, f = 0;
        hostGfxSurfaceInfo(hostGfxTextureSurface(t, level), &w, &h, &f);
        void* bits;
        uint32_t pitch;
        std::vector<uint32_t> out;
        if (hostGfxLockTexture(t, level, &bits, &pitch) != HG_OK) return out;
        const uint32_t bytes = hostGfxFormatBytes(f);
        for (uint32_t y = 0; y < h; y++)
            for (uint32_t x = 0; x < w; x++) {
                uint32_t v = 0;
                std::memcpy(&v, static_cast<uint8_t*>(bits) + size_t(y) * pitch + size_t(x) * bytes, bytes);
                out.push_back(v);
            }
        hostGfxUnlockTexture(t, level);
        return out;
    }
};

TEST_F(Textures, SidesNotPowersOfTwoAreEnlargedToTheTopLevelOnly) {
    TexFile f = makeTex(5, TEXC_32, 100, 60, 2);
    for (uint32_t i = 0; i < 100 * 60; i++) {
        uint8_t* t = f.texels() + 4 * i;
        // Red and green together carry the texel's number, so a row that lands in the wrong place
        // shows. The stored alpha 128 is the console's opaque and loads as 255.
        t[0] = uint8_t(i), t[1] = uint8_t(i >> 8), t[2] = 7, t[3] = 128;
    }
    const HgTexture t = load(f);
    ASSERT_NE(t, 0u);
    uint32_t w, h, fmt;
    ASSERT_TRUE(hostGfxTextureInfo(t, &w, &h, &fmt));
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 64u);
    EXPECT_EQ(fmt, HG_FMT_A8R8G8B8);
    EXPECT_EQ(hostGfxTextureLevels(t), 1u) << "only the top level";
    const std::vector<uint32_t> px = texelsOf(t);
    EXPECT_EQ(px[0], 0xff000007u);
    EXPECT_EQ(px[99], 0xff630007u);
    // The last stored texel has number 59 x 100 + 99 = 5999, or 0x176F, so red is 0x6F and green
    // 0x17. Its place is reckoned with the enlarged width of 128, while its number uses the stored
    // width of 100.
    EXPECT_EQ(px[59 * 128 + 99], (0xffu << 24) | uint32_t(uint8_t(59 * 100 + 99)) << 16 | uint32_t((59 * 100 + 99) >> 8) << 8 | 7u);
    EXPECT_EQ(px[100], 0u) << "transparent black right of the texels";
    EXPECT_EQ(px[60 * 128], 0u) << "and below them";
    EXPECT_EQ(px[127 + 63 * 128], 0u);
}

TEST_F(Textures, LevelCountsAndTheirOwnStoredData) {
    struct Case {
        uint32_t w, h, extra, levels;
    };
    // A chain ends when the shorter side reaches 1, however many extra levels the header claims: 4
    // x 64 gives 4 x 64, 2 x 32 and 1 x 16, so three. Otherwise the count is the extra levels plus
    // level 0, as with 256 x 256 and three extra.
    const Case cases[] = {{4, 64, 5, 3}, {256, 256, 3, 4}, {1, 1, 4, 1}, {32, 8, 0, 1}, {64, 64, 15, 7}};
    for (const Case& c : cases) {
        TexFile f = makeTex(6, TEXC_32, c.w, c.h, c.extra);
        // Each stored level's texels carry the level's number in red.
        uint32_t offset = 0, units = f.h().levelUnits, lw = c.w, lh = c.h;
        // The bound on the offset stops the marking before a level that would run past the texel
        // area, as the header may claim more levels than are worth storing.
        for (uint32_t l = 0; l <= c.extra && offset + lw * lh * 4 <= f.bytes.size() - f.h().texelOffset; l++) {
            for (uint32_t i = 0; i < lw * lh; i++) {
                f.texels()[offset + 4 * i] = uint8_t(l + 1);
                f.texels()[offset + 4 * i + 3] = 128;
            }
            offset += units * 16;
            // A level's stored start comes from the unit count, divided by four and rounded up at
            // each step, and not from its sides. For 4 x 64 the units run 64, 16, 4, so level 1
            // starts at byte 1024 and level 2 at 1280.
            units = (units + 3) / 4;
            lw = lw > 1 ? lw / 2 : 1;
            lh = lh > 1 ? lh / 2 : 1;
        }
        const HgTexture t = load(f);
        ASSERT_NE(t, 0u) << c.w << "x" << c.h;
        EXPECT_EQ(hostGfxTextureLevels(t), c.levels) << c.w << "x" << c.h << " with " << c.extra;
        for (uint32_t l = 0; l < c.levels; l++) {
            const std::vector<uint32_t> px = texelsOf(t, l);
            ASSERT_FALSE(px.empty());
            // The first and the last texel must both carry the level's own number, which shows a
            // level built from its stored data and not scaled down from the one above, and read
            // from the right start to its end.
            EXPECT_EQ(px.front(), 0xff000000u | (l + 1) << 16) << "level " << l << " of " << c.w << "x" << c.h;
            EXPECT_EQ(px.back(), 0xff000000u | (l + 1) << 16) << "level " << l;
        }
        texRegistryTerm();
    }
}

TEST_F(Textures, ALevelTheDeviceMakesSmallerIsResampled) {
    // The limit has to be in place before the load, since the device applies it when the texture
    // is created: 16 x 4 becomes 8 x 4 and the loader has to fit its texels to what it got.
    hostGfxAdapter.caps.maxTextureWidth = 8;
    TexFile f = makeTex(16, TEXC_32, 16, 4);
    for (uint32_t i = 0; i < 64; i++) {
        uint8_t* t = f.texels() + 4 * i;
        const bool left = i % 16 < 8;
        t[0] = left ? 200 : 0, t[2] = left ? 0 : 200, t[3] = 128;
    }
    const HgTexture t = load(f);
    uint32_t w, h, fmt;
    ASSERT_TRUE(hostGfxTextureInfo(t, &w, &h, &fmt));
    EXPECT_EQ(w, 8u);
    EXPECT_EQ(h, 4u);
    const std::vector<uint32_t> px = texelsOf(t);
    // The checked texels lie in columns 0, 1 and 7, away from the seam between columns 3 and 4, so
    // the test doesn't fix how the two halves blend there.
    EXPECT_EQ(px[0], 0xffc80000u) << "the left half";
    EXPECT_EQ(px[7], 0xff0000c8u) << "the right half";
    EXPECT_EQ(px[3 * 8 + 1], 0xffc80000u);
}

TEST_F(Textures, RefusedHeadersLoadNothingAndCrashNothing) {
    struct Case {
        const char* name;
        uint32_t code, w, h;
        uint8_t d3d;
        uint32_t messages;
        bool shrinkBlock;
    };
    const Case cases[] = {
        {"width 0", TEXC_32, 0, 16, 0, 0, false},
        {"height 0", TEXC_4BIT, 16, 0, 0, 0, false},
        {"DXT2", TEXC_32, 16, 16, 2, 0, false},
        {"device code 11", TEXC_32, 16, 16, 11, 0, false},
        {"format 1", 1, 16, 16, 0, 0, false},
        {"format 28", 28, 16, 16, 0, 0, false},
        {"texels past the block", TEXC_32, 16, 16, 0, 0, true},
        {"8-bit texels past the block", TEXC_8BIT, 64, 64, 0, 0, true},
    };
    for (const Case& c : cases) {
        TexFile f = makeTex(7, c.code, c.w, c.h, 0, c.d3d);
        // Only the size in the header shrinks; the vector keeps its full length. The refusal
        // therefore has to come from comparing the texels' extent with the header's own total.
        if (c.shrinkBlock) f.h().totalSize = f.h().texelOffset + 8;
        TexObject* o = nullptr;
        EXPECT_EQ(load(f, &o), 0u) << c.name;
        // The object counts as loaded even though nothing was built, so a refused file is told
        // apart from one that was not tried yet.
        EXPECT_EQ(o->loaded, 1) << "loaded with no device texture: " << c.name;
        EXPECT_EQ(texLoadRecord.unsupportedMessages, c.messages) << c.name;
        texRegistryTerm();
    }
    TexFile none = makeTex(8, TEXC_32, 8, 8);
    none.h().texelOffset = 0;
    EXPECT_EQ(load(none), 0u) << "no texel data";
    TexFile beyond = makeTex(9, TEXC_32, 8, 8);
    // The file is 64 + 256 + 64 = 384 bytes, so its total still fits the 16-bit offset field.
    beyond.h().texelOffset = uint16_t(beyond.h().totalSize);
    EXPECT_EQ(load(beyond), 0u) << "a texel offset at the end counts as none";
}

TEST_F(Textures, DeviceLayoutCodeReplacesTheFormat) {
    TexFile f = makeTex(10, TEXC_4BIT, 8, 8, 0, 1);  // +60 = 1: DXT1 whatever +25 says
    const HgTexture t = load(f);
    ASSERT_NE(t, 0u);
    uint32_t w, h, fmt;
    hostGfxTextureInfo(t, &w, &h, &fmt);
    EXPECT_EQ(fmt, HG_FMT_DXT1);
}

TEST_F(Textures, DeviceLayoutRowsDecode) {
    struct Case {
        uint32_t code;
        uint8_t bytes[8];
        uint32_t argb[2];
    };
    // Device-layout texels are little-endian words: 10 20 30 40 reads as 0x40302010. Console
    // 32-bit texels store red first and an alpha that doubles, so 0x80 becomes 0xff and 0x20
    // becomes 0x40. Narrow channels are widened to the full range, as in 0xf321, whose nibbles
    // repeat to 0xff332211. The 5-6-5 code has no alpha and comes out opaque, and console 16-bit
    // texels hold red in the low five bits.
    const Case cases[] = {
        {TEXC_A8R8G8B8, {0x10, 0x20, 0x30, 0x40, 0x01, 0x02, 0x03, 0x04}, {0x40302010u, 0x04030201u}},
        {TEXC_A1R5G5B5, {0x00, 0xfc, 0x1f, 0x00}, {0xffff0000u, 0x000000ffu}},
        {TEXC_A4R4G4B4, {0x21, 0xf3, 0x00, 0x80}, {0xff332211u, 0x88000000u}},
        {TEXC_R5G6B5, {0x00, 0xf8, 0xe0, 0x07}, {0xffff0000u, 0xff00ff00u}},
        {TEXC_16, {0x1f, 0x80, 0x00, 0x7c}, {0xffff0000u, 0x000000ffu}},
        {TEXC_32, {0x10, 0x20, 0x30, 0x80, 0x01, 0x02, 0x03, 0x20}, {0xff102030u, 0x40010203u}},
    };
    for (const Case& c : cases) {
        uint32_t out[2] = {};
        texDecodeRow(c.code, c.bytes, 2, nullptr, out);
        EXPECT_EQ(out[0], c.argb[0]) << "code " << c.code;
        EXPECT_EQ(out[1], c.argb[1]) << "code " << c.code << ", second texel";
    }
}

TEST_F(Textures, BlockTexturesSmallerThanABlock) {
    // One DXT1 block of plain red (colour 0 red, every index 0), and a second of plain blue.
    const uint8_t blocks[16] = {0x00, 0xf8, 0, 0, 0, 0, 0, 0, 0x1f, 0x00, 0, 0, 0, 0, 0, 0};
    std::vector<uint32_t> two(4, 0);
    texDecodeLevel(TEXC_DXT1, blocks, 2, 2, nullptr, two.data());  // exactly 2 x 2: a write past it trips the sanitizer
    for (uint32_t v : two) EXPECT_EQ(v, 0xffff0000u);
    std::vector<uint32_t> wide(8 * 2, 0);
    // Eight texels across make two blocks side by side although only two rows are wanted, so texel
    // 4 of the first row is the first to come from the blue block.
    texDecodeLevel(TEXC_DXT1, blocks, 8, 2, nullptr, wide.data());
    EXPECT_EQ(wide[3], 0xffff0000u);
    EXPECT_EQ(wide[4], 0xff0000ffu) << "the second block's first column";
    EXPECT_EQ(wide[15], 0xff0000ffu);
    EXPECT_EQ(texLevelSize(TEXC_DXT1, 2, 2), 8u) << "a whole block";
    // Two blocks of 16 bytes each.
    EXPECT_EQ(texLevelSize(TEXC_DXT5, 8, 4), 32u);
}

TEST_F(Textures, SixteenBitTexelsOnBothDeviceFormats) {
    EXPECT_EQ(texArgbOf16(0x801F), 0xFFFF0000u);
    EXPECT_EQ(texArgbOf16(0x03E0), 0x0000FF00u) << "green, alpha bit clear";
    uint8_t out[2];
    texEncode(HG_FMT_A1R5G5B5, texArgbOf16(0x801F), out);
    // The console word has red in its low five bits and the device word has it in bits 10 to 14,
    // so 0x801F turns into 0xFC00 with the alpha bit kept.
    EXPECT_EQ(out[0] | out[1] << 8, 0xFC00);
    TexFile f = makeTex(11, TEXC_16, 2, 1);
    const uint16_t texels[2] = {0x801F, 0x7C00};
    std::memcpy(f.texels(), texels, 4);
    const HgTexture t = load(f);
    uint32_t w, h, fmt;
    hostGfxTextureInfo(t, &w, &h, &fmt);
    EXPECT_EQ(fmt, HG_FMT_A1R5G5B5) << "the first of the list";
    const std::vector<uint32_t> px = texelsOf(t);
    EXPECT_EQ(px[0], 0xFC00u) << "red and blue exchange places";
    EXPECT_EQ(px[1], 0x001Fu);
}

TEST_F(Textures, ThirtyTwoBitAlphaScales) {
    const struct {
        uint8_t a;
        uint32_t a8, a1, a4;
    } cases[] = {{128, 255, 1, 15}, {63, 126, 0, 7}, {64, 128, 1, 8}, {200, 255, 1, 15}, {0, 0, 0, 0}};
    // The stored alpha is doubled and capped at 255 first, and the narrower formats take the top
    // bits of that result. 63 gives 126, which leaves the one-bit alpha clear and gives 7 in four
    // bits; 64 gives 128, which sets the bit and gives 8. Cutting the stored value directly would
    // make the console's opaque 128 come out as 8 of 15.
    for (const auto& c : cases) {
        const uint8_t texel[4] = {0xff, 0x80, 0x10, c.a};
        const uint32_t argb = texArgbOf32(texel);
        EXPECT_EQ(argb >> 24, c.a8) << int(c.a);
        EXPECT_EQ(argb & 0xffffffu, 0xff8010u);
        uint8_t out[2];
        texEncode(HG_FMT_A1R5G5B5, argb, out);
        EXPECT_EQ((out[1] >> 7) & 1, int(c.a1)) << int(c.a);
        // The colour channels are cut down, not rounded: 0x80 keeps its top five bits as 0x10, and
        // 0x10 becomes 2.
        EXPECT_EQ((out[0] | out[1] << 8) & 0x7fff, (0x1f << 10) | (0x10 << 5) | 0x2) << int(c.a);
        texEncode(HG_FMT_A4R4G4B4, argb, out);
        EXPECT_EQ(uint32_t(out[1] >> 4), c.a4) << "the console's opaque stays opaque, alpha " << int(c.a);
        EXPECT_EQ((out[0] | out[1] << 8) & 0xfff, 0xf81) << int(c.a);
    }
}

TEST_F(Textures, EightBitPaletteOrderAndTranslucency) {
    const struct {
        uint32_t index, stored;
    } order[] = {{8, 16}, {16, 8}, {24, 24}, {7, 7}, {15, 23}, {40, 48}, {255, 255}};
    for (const auto& o : order) EXPECT_EQ(texClutSlot(o.index), o.stored) << o.index;
    TexFile f = makeTex(12, TEXC_8BIT, 4, 4);
    for (uint32_t i = 0; i < 256; i++) {
        uint8_t* e = f.palette() + 4 * i;
        e[0] = uint8_t(i), e[3] = i % 2 ? 128 : 0;  // the stored position in red
    }
    // The texels hold logical indices while the palette's red holds stored positions, so the
    // loaded red tells which slot each index was read from. The other three rows stay at index 0.
    const uint8_t idx[4] = {8, 16, 24, 9};
    std::memcpy(f.texels(), idx, 4);
    TexObject* o = nullptr;
    const HgTexture t = load(f, &o);
    const std::vector<uint32_t> px = texelsOf(t);
    EXPECT_EQ((px[0] >> 16) & 255, 16u) << "index 8 takes the colour stored at 16";
    EXPECT_EQ((px[1] >> 16) & 255, 8u);
    EXPECT_EQ((px[2] >> 16) & 255, 24u);
    EXPECT_EQ(px[3] >> 24, 255u) << "stored 17 is odd: opaque";
    EXPECT_EQ(o->translucent, 0) << "alpha 0 and 128 only";
    // No texel uses stored entry 200, so the flag is decided by the palette as a whole and not by
    // the colours the picture shows. Loading into the same object again has to work the flag out
    // afresh.
    f.palette()[4 * 200 + 3] = 64;
    texObjLoad(o, f.ptr());
    EXPECT_EQ(o->translucent, 1) << "one entry of alpha 64";
}

TEST_F(Textures, TranslucencyByCode) {
    struct Case {
        uint32_t code;
        uint8_t d3d, flags, alpha;
        uint8_t translucent;
    };
    // What decides depends on the layout. Console 32-bit texels and device code 6 are judged by
    // their alpha: a value between clear and opaque makes the texture translucent, clear or opaque
    // alone doesn't. Codes 3 and 5 follow bit 4 of the header flags, code 1 ignores that bit, code
    // 9 is translucent even with zero texels, and the console's 16-bit format is not.
    const Case cases[] = {
        {TEXC_32, 0, 0, 128, 0}, {TEXC_32, 0, 0, 64, 1},  {TEXC_32, 0, 0, 0, 0},
        {TEXC_32, 5, 4, 0, 1},   {TEXC_32, 5, 0, 0, 0},   {TEXC_32, 3, 4, 0, 1},
        {TEXC_32, 1, 4, 0, 0},   {TEXC_32, 6, 0, 255, 0}, {TEXC_32, 6, 0, 100, 1},
        {TEXC_32, 9, 0, 0, 1},   {TEXC_16, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TexFile f = makeTex(13, c.code, 4, 4, 0, c.d3d);
        f.h().flags = c.flags;
        // Alpha is the fourth byte of a four-byte texel, which suits the rows judged by their
        // texels; the other device codes keep their zero-filled data.
        if (c.d3d == 0 || c.d3d == 6)
            for (uint32_t i = 0; i < 16; i++) f.texels()[4 * i + 3] = c.alpha;
        TexObject* o = nullptr;
        load(f, &o);
        EXPECT_EQ(o->translucent, c.translucent) << "code " << c.code << " device code " << int(c.d3d);
        texRegistryTerm();
    }
}

TEST_F(Textures, FourBitOddWidthWritesItsTexelsOnly) {
    struct Case {
        uint32_t w, h;
        std::vector<uint8_t> rows;
        std::vector<uint32_t> indices;  // per texel of the device texture
    };
    // Pad nibbles carry 15: a row of w texels never shows one, except where
    // the enlargement keeps it as a texel of the wider row.
    const Case cases[] = {
        {1, 4, {0xf1, 0xf2, 0xf3, 0xf4}, {1, 2, 3, 4}},
        {3, 2, {0x21, 0xf3, 0x54, 0xf6}, {1, 2, 3, 15, 4, 5, 6, 15}},
    };
    for (const Case& c : cases) {
        TexFile f = makeTex(14, TEXC_4BIT, c.w, c.h);
        for (uint32_t i = 0; i < 16; i++) {
            // Red is 16 times the index, so the pad value 15 would show as 240.
            f.palette()[4 * i] = uint8_t(16 * i);
            f.palette()[4 * i + 3] = 128;
        }
        std::memcpy(f.texels(), c.rows.data(), c.rows.size());
        const HgTexture t = load(f);
        ASSERT_NE(t, 0u);
        const std::vector<uint32_t> px = texelsOf(t);
        // A hard stop, because the loop below indexes the expected list by the size of the loaded
        // one.
        ASSERT_EQ(px.size(), c.indices.size()) << c.w;
        for (size_t i = 0; i < px.size(); i++) EXPECT_EQ(px[i], 0xff000000u | 16 * c.indices[i] << 16) << c.w << ": " << i;
        texRegistryTerm();
    }
}

TEST_F(Textures, MortonReorder) {
    uint32_t m[3];
    texMortonMasks(4, 2, 1, m);
    // The coordinate bits take turns from the lowest up, starting with x. With 4 x 2 texels x has
    // bits 0 and 2 and y has bit 1, so the texel at x = 2, y = 0 is read from position 4, the
    // third entry of the expected order below.
    EXPECT_EQ(m[0], 0b101u);
    EXPECT_EQ(m[1], 0b010u);
    EXPECT_EQ(m[2], 0u);
    const uint8_t src[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint8_t dst[8] = {};
    ASSERT_TRUE(texDeswizzleMorton(4, 2, 1, dst, src, TEXC_8BIT));
    const uint8_t want[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    EXPECT_EQ(std::memcmp(dst, want, 8), 0);
    // The reorder moves whole bytes, and a 4-bit texel has no byte address of its own.
    EXPECT_FALSE(texDeswizzleMorton(4, 2, 1, dst, src, TEXC_4BIT)) << "4-bit texels are not moved";
    texMortonMasks(2, 8, 1, m);
    EXPECT_EQ(m[0], 0b1u);
    EXPECT_EQ(m[1], 0b1110u) << "once x is exhausted y continues alone";
    // Through the loader: a Morton-ordered 32-bit texture.
    TexFile f = makeTex(15, TEXC_32, 4, 2);
    f.h().flags = GTF_MORTON;
    for (uint32_t i = 0; i < 8; i++) f.texels()[4 * i] = uint8_t(i), f.texels()[4 * i + 3] = 128;
    const std::vector<uint32_t> px = texelsOf(load(f));
    for (int i = 0; i < 8; i++) EXPECT_EQ((px[i] >> 16) & 255, want[i]) << i;
}

TEST_F(Textures, BlockOrderUnswizzleStaysInsideItsSource) {
    // 8-bit texels stored as 32-bit pages: a 16 x 16 block of bytes.
    std::vector<uint8_t> src(256);
    for (int i = 0; i < 256; i++) src[i] = uint8_t(i);
    std::vector<uint8_t> dst(256, 0xee);
    // The fifth argument selects the page layout the data was stored in: 0 for 32-bit pages here,
    // 2 for the 16-bit pages further down. The last one is the source's length, which bounds the
    // reads.
    ASSERT_TRUE(texUnswizzleGs(dst.data(), TEXC_8BIT, 1, src.data(), 0, 1, 16, 16, src.size()));
    std::vector<bool> seen(256, false);
    for (uint8_t v : dst) seen[v] = true;
    // The source holds each byte value once and the result has the same 256 bytes, so finding all
    // the values means that none was dropped or read twice.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256) << "a block is a permutation of its bytes";
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 4) << "(x + s) & 7 steps by four bytes";
    // A texture lower than its block reads only what lies inside the source.
    std::vector<uint8_t> small(64, 9);
    std::vector<uint8_t> out(16 * 4);
    // A 16 x 4 picture needs part of a 16 x 16 block, but the block order spreads its texels over
    // positions beyond the 64 bytes given. Those must be passed over, and the call still succeeds.
    ASSERT_TRUE(texUnswizzleGs(out.data(), TEXC_8BIT, 1, small.data(), 0, 1, 16, 4, small.size()));
    ASSERT_TRUE(texUnswizzleGs(out.data(), TEXC_4BIT, 1, small.data(), 0, 1, 16, 4, small.size()));
    ASSERT_TRUE(texUnswizzleGs(out.data(), TEXC_4BIT, 1, small.data(), 2, 1, 16, 4, small.size()));
    // 8-bit texels aren't supported from 16-bit pages, so this pairing is refused although the
    // same data passes as 4-bit just above.
    EXPECT_FALSE(texUnswizzleGs(out.data(), TEXC_8BIT, 1, small.data(), 2, 1, 16, 4, small.size()));
    // 4-bit from 16-bit pages: every nibble of a 32 x 16 block lands once.
    std::vector<uint8_t> nib(256);
    for (int i = 0; i < 256; i++) nib[i] = uint8_t(i);
    std::vector<uint8_t> four(256);
    ASSERT_TRUE(texUnswizzleGs(four.data(), TEXC_4BIT, 1, nib.data(), 2, 1, 32, 16, nib.size()));
    int sum = 0, want = 0;
    for (int i = 0; i < 256; i++) sum += (four[i] & 15) + (four[i] >> 4), want += (nib[i] & 15) + (nib[i] >> 4);
    // Compares the sum of the nibbles, 2 x 16 x 120 = 3840, and not their places. The output
    // starts at zero, so a nibble that is not written adds nothing to the total.
    EXPECT_EQ(sum, want);
}

TEST_F(Textures, MangledHeadersNeverReadPastTheirBlock) {
    // Valid files of every code with header bytes changed at random; the block
    // is exactly the file, so a read past it trips the sanitizer.
    const uint32_t codes[] = {TEXC_32, TEXC_16, TEXC_8BIT, TEXC_4BIT, TEXC_A8R8G8B8};
    // A fixed seed changes the same bytes in each run, so a failing round can be repeated by its
    // number. The unsigned arithmetic wraps by definition.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    int built = 0;
    for (int round = 0; round < 400; round++) {
        TexFile f = makeTex(70, codes[round % 5], 16, 16, 1);
        for (int k = 0; k < 3; k++) {
            const uint32_t at = 16 + next() % 48;  // keep magic, version, size and number
            // The low bits of such a generator repeat after a short period, so the byte is taken
            // from higher up.
            f.bytes[at] = uint8_t(next() >> 8);
        }
        TexObject* o = nullptr;
        const HgTexture t = load(f, &o);
        uint32_t w = 0, h = 0, fmt = 0;
        // A mangled file may be refused or may load as something else, and both are accepted. What
        // must hold is that a texture that does get built has non-zero sides that are powers of
        // two.
        if (t && hostGfxTextureInfo(t, &w, &h, &fmt)) {
            built++;
            EXPECT_TRUE(w && !(w & (w - 1)) && h && !(h & (h - 1))) << "round " << round << ": " << w << "x" << h;
        }
        texRegistryTerm();
    }
    // Without this the test would also pass if each round were refused before its texels were
    // read.
    EXPECT_GT(built, 0) << "some mangled files still load";
}

// The tools' texture writer and the loader agree: each converter's file, as
// the content generator writes it, loads to the colours it was written with.
TEST_F(Textures, WrittenFilesLoadToTheirPixels) {
    struct Case {
        uint8_t format;
        int w, h;
        uint32_t deviceFormat, tw, th;
    };
    const Case cases[] = {{TEXW_RGBA32, 5, 3, HG_FMT_A8R8G8B8, 8, 4},
                          {TEXW_RGBA16, 4, 4, HG_FMT_A1R5G5B5, 4, 4},
                          {TEXW_INDEX8, 16, 4, HG_FMT_A8R8G8B8, 16, 4},
                          {TEXW_INDEX4, 7, 2, HG_FMT_A8R8G8B8, 8, 2}};
    for (const Case& c : cases) {
        TexwImage im;
        im.number = 77;
        im.width = c.w;
        im.height = c.h;
        im.format = c.format;
        for (int i = 0; i < 256; i++) im.palette.push_back(texwColour(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 128));
        // Sized for the device texture, not the picture: 5 x 3 becomes 8 x 4 and 7 x 2 becomes 8 x
        // 2. The 4-bit row of seven is the exception to clear filling, as its pad nibble has index
        // 0 and so loads as opaque green.
        std::vector<uint32_t> want(size_t(c.tw) * c.th, 0);  // transparent black where the texture was enlarged
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                const int i = y * c.w + x;
                uint32_t& argb = want[size_t(y) * c.tw + x];
                // An odd 4-bit row's pad nibble (0) is a texel of the enlarged row.
                if (c.format == TEXW_INDEX4 && x == c.w - 1 && c.w % 2) want[size_t(y) * c.tw + c.w] = 0xFF00FF00u;
                if (c.format == TEXW_RGBA32) {
                    const uint8_t a = uint8_t(i * 8);  // 0..112 and on past opaque
                    im.texels.push_back(texwColour(uint8_t(i * 9), uint8_t(i), 3, a));
                    // The written alpha is in the console's scale and doubles on loading: texel 14
                    // is stored with 112 and expected with 224.
                    argb = std::min(2u * a, 255u) << 24 | uint32_t(uint8_t(i * 9)) << 16 | uint32_t(i) << 8 | 3u;
                } else if (c.format == TEXW_RGBA16) {
                    im.texels.push_back(i % 2 ? 0x801Fu : 0x03E0u);  // opaque red, clear green
                    argb = i % 2 ? 0xFFFF0000u : 0x0000FF00u;
                } else {
                    // Five shares no factor with 256 or 16, so no two texels of these small
                    // pictures have the same index, and a texel out of place shows.
                    const uint32_t k = uint32_t(i * 5 % (c.format == TEXW_INDEX8 ? 256 : 16));
                    im.texels.push_back(k);
                    // Repeats the palette's formula, with the blue channel cut to eight bits just
                    // as the cast in the palette loop does.
                    argb = 0xFF000000u | k << 16 | (255 - k) << 8 | (k * 3 & 255);
                }
            }
        const PackBytes b = texwBuild(im);
        TexFile f;
        f.bytes.assign(b.begin(), b.end());
        const HgTexture t = load(f);
        ASSERT_NE(t, 0u) << "format " << int(c.format);
        uint32_t w, h, fmt;
        ASSERT_TRUE(hostGfxTextureInfo(t, &w, &h, &fmt));
        EXPECT_EQ(fmt, c.deviceFormat) << "format " << int(c.format);
        EXPECT_EQ(w, c.tw);
        EXPECT_EQ(h, c.th);
        const std::vector<uint32_t> px = texelsOf(t);
        ASSERT_EQ(px.size(), want.size());
        for (size_t i = 0; i < px.size(); i++) {
            uint8_t raw[4];
            std::memcpy(raw, &px[i], 4);
            // Converting through the device format lets one expected list serve 16-bit and 32-bit
            // textures. A 16-bit texel sits in the first two of the copied bytes.
            EXPECT_EQ(hostGfxPixelToArgb(fmt, raw), want[i]) << "format " << int(c.format) << ", texel " << i;
        }
        texRegistryTerm();
    }
    // The device-layout codes: their texels go to the device as they are.
    struct Direct {
        uint8_t code;
        uint32_t deviceFormat, bytes;  // an 8 x 8 level
    };
    // An 8 x 8 level is four blocks for the DXT codes, of 8 bytes in DXT1 and 16 in DXT3 and DXT5;
    // otherwise it is 64 texels of four or two bytes.
    const Direct direct[] = {{1, HG_FMT_DXT1, 32},      {3, HG_FMT_DXT3, 64},      {5, HG_FMT_DXT5, 64},
                             {6, HG_FMT_A8R8G8B8, 256}, {8, HG_FMT_A1R5G5B5, 128}, {9, HG_FMT_A4R4G4B4, 128},
                             {10, HG_FMT_R5G6B5, 128}};
    for (const Direct& d : direct) {
        TexwImage im;
        im.number = 5;
        im.width = im.height = 8;
        im.deviceCode = d.code;
        for (uint32_t i = 0; i < d.bytes; i++) im.raw.push_back(uint8_t(d.code * 16 + i * 7));
        const PackBytes b = texwBuild(im);
        TexFile f;
        f.bytes.assign(b.begin(), b.end());
        const HgTexture t = load(f);
        ASSERT_NE(t, 0u) << "code " << int(d.code);
        uint32_t w, h, fmt;
        ASSERT_TRUE(hostGfxTextureInfo(t, &w, &h, &fmt));
        EXPECT_EQ(fmt, d.deviceFormat) << "code " << int(d.code);
        void* bits;
        uint32_t pitch;
        ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
        const uint32_t rows = hostGfxIsBlockFormat(fmt) ? 2 : 8;  // block formats: two rows of 4 x 4 blocks
        // For DXT1 this is 32 / 2 = 16 bytes per row of blocks, and for 32-bit texels 256 / 8 =
        // 32. The rows are compared one at a time because the locked pitch may be larger than the
        // data.
        const uint32_t rowBytes = d.bytes / rows;
        ASSERT_GE(pitch, rowBytes);
        for (uint32_t r = 0; r < rows; r++)
            EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(bits) + size_t(r) * pitch, im.raw.data() + size_t(r) * rowBytes,
                                  rowBytes),
                      0)
                << "code " << int(d.code) << ", row " << r;
        hostGfxUnlockTexture(t, 0);
        texRegistryTerm();
    }
}

// Every kind of texture the data tools generate goes through the same two
// writers; each must come back from the loader in the rows it was drawn in.
// A file marked as stored in pages would be read in the console's block
// order and shuffle any picture whose rows differ.
TEST_F(Textures, GeneratedTexturesLoadInRowOrder) {
    struct Case {
        const char* kind;
        bool fourBit;
        int w, h;
    };
    const Case cases[] = {{"team picture", false, SCENE_TEAM_TEX_W, SCENE_TEAM_TEX_H},
                          {"advert board", false, 128, 32 * 4},
                          {"net cell", false, 16, 16},
                          {"net frame", false, 8, 8},
                          {"scene file texture", false, 32, 32},
                          {"object texture", false, 32, 16},
                          {"flag base", false, 168, 112},
                          {"small flag base", false, 42, 28},
                          {"flag layer", true, 168, 112},
                          {"small flag layer", true, 42, 28}};
    for (const Case& c : cases) {
        // Each row its own index, so any texel out of its row shows.
        const int colours = c.fourBit ? 16 : 256;
        // Neighbouring rows differ by 5 and neighbouring columns by 1, so both a moved row and a
        // shuffled column change the colour. With 16 colours row 3 alternates between 15 and 16 %
        // 16 = 0, and the pattern starts again after 16 rows.
        auto indexOf = [&](int x, int y) { return (y * 5 + (x & 1)) % colours; };
        std::vector<uint8_t> px(size_t(c.w) * size_t(c.h));
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) px[size_t(y) * c.w + x] = uint8_t(indexOf(x, y));
        auto colourOf = [](int i) { return texwColour(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 128); };
        PackBytes b;
        if (c.fourBit) {
            TexwImage im;
            im.number = 9;
            im.width = c.w;
            im.height = c.h;
            im.format = TEXW_INDEX4;
            for (int i = 0; i < 16; i++) im.palette.push_back(colourOf(i));
            im.texels.assign(px.begin(), px.end());
            b = texwBuild(im);
        } else {
            std::vector<uint8_t> pal(1024);  // the stored slot order the generators write
            for (int i = 0; i < 256; i++) {
                const uint32_t v = colourOf(i);
                // The texels keep their logical indices, so the colours have to be stored in the
                // swapped slots for the loader to find them; a palette in plain order would
                // exchange entries 8 to 15 with 16 to 23.
                std::memcpy(pal.data() + size_t(texwPaletteSlot(i)) * 4, &v, 4);
            }
            b = packTexture8(9, c.w, c.h, px, pal);
        }
        TexFile f;
        f.bytes.assign(b.begin(), b.end());
        const HgTexture t = load(f);
        ASSERT_NE(t, 0u) << c.kind;
        uint32_t tw, th, fmt;
        ASSERT_TRUE(hostGfxTextureInfo(t, &tw, &th, &fmt));
        // The device texture may be larger than the picture, as 168 x 112 becomes 256 x 128, so
        // rows below are stepped by the device width while the loops stay within the picture.
        ASSERT_GE(tw, uint32_t(c.w)) << c.kind;
        ASSERT_GE(th, uint32_t(c.h)) << c.kind;
        const std::vector<uint32_t> got = texelsOf(t);
        ASSERT_EQ(got.size(), size_t(tw) * th) << c.kind;
        int wrong = 0;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                uint8_t raw[4];
                std::memcpy(raw, &got[size_t(y) * tw + x], 4);
                const int i = indexOf(x, y);
                const uint32_t want = 0xFF000000u | uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i * 3 & 255);
                // The counter is raised only for a mismatch, and before the limit is tested, so it
                // counts each wrong texel although just the first three are reported.
                if (hostGfxPixelToArgb(fmt, raw) != want && wrong++ < 3)
                    ADD_FAILURE() << c.kind << ": texel " << x << "," << y << " is not in its row";
            }
        EXPECT_EQ(wrong, 0) << c.kind;
        texRegistryTerm();
    }
    // A short palette leaves the entries it lacks transparent black.
    const PackBytes b = packTexture8(9, 16, 16, std::vector<uint8_t>(256, 200), std::vector<uint8_t>(8, 255));
    TexFile f;
    f.bytes.assign(b.begin(), b.end());
    const HgTexture t = load(f);
    ASSERT_NE(t, 0u);
    uint32_t tw, th, fmt;
    ASSERT_TRUE(hostGfxTextureInfo(t, &tw, &th, &fmt));
    uint8_t raw[4];
    const uint32_t first = texelsOf(t)[0];
    std::memcpy(raw, &first, 4);
    // Each texel has index 200, while the eight palette bytes given fill two entries, so the
    // colour looked up is one the writer had to supply itself.
    EXPECT_EQ(hostGfxPixelToArgb(fmt, raw), 0u);
}

// --- registry ---

TEST_F(Textures, RegistryReferencesAndTheNullObject) {
    const int before = texRegistryCount();
    TexObject* n = texObjFind(0);
    // Read after the first look-up has already added its reference, so the second one must raise
    // it by exactly one.
    const uint16_t refs = n->refs;
    TexObject* n2 = texObjFind(0);
    EXPECT_EQ(n2, n);
    EXPECT_EQ(n->refs, refs + 1);
    EXPECT_EQ(texRegistryCount(), before) << "number 0 never touches the map";
    texObjRelease(n2);
    texObjRelease(n);
    TexObject* a = texObjFind(30);
    TexObject* b = texObjFind(10);
    TexObject* c = texObjFind(20);
    // A look-up inside an expectation takes a reference like any other. That makes two for this
    // object, hence the two releases below, and the same goes for the look-ups of 20 and 30
    // further down.
    EXPECT_EQ(texObjFind(10), b);
    EXPECT_EQ(b->refs, 2);
    EXPECT_EQ(texRegistryCount(), before + 3);
    texObjRelease(b);
    texObjRelease(b);
    EXPECT_EQ(texRegistryCount(), before + 2) << "the last reference destroys";
    EXPECT_EQ(texObjFind(20), c) << "the order survives a removal";
    EXPECT_EQ(texObjFind(30), a);
    texObjRelease(a), texObjRelease(a), texObjRelease(c), texObjRelease(c);
    EXPECT_EQ(texRegistryCount(), before);
    TexObject* kept = texObjFind(31);
    ASSERT_NE(kept, nullptr);
    // The pointer kept above is dead after this call. The fresh object is recognised by its count
    // of 1 and not by its address, which the allocator may hand out again.
    texRegistryTerm();
    EXPECT_EQ(texRegistryCount(), 0) << "shutdown destroys every object";
    EXPECT_EQ(texObjFind(31)->refs, 1) << "a fresh object for the number";
    texRegistryTerm();
}

TEST_F(Textures, AttachKeepsTheFirstHeader) {
    TexFile first = makeTex(40, TEXC_32, 4, 4), second = makeTex(40, TEXC_32, 4, 4);
    texObjAttach(first.ptr());
    const int builds = hostGfxTraceCountOf(HGOP_CREATETEXTURE);
    texObjAttach(second.ptr());
    TexObject* o = texObjFind(40);
    EXPECT_EQ(o->header, first.ptr());
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATETEXTURE), builds) << "no second load";
    EXPECT_EQ(o->refs, 3) << "two registrations and this look-up";
    // Gives back just the look-up's reference; the two registrations stay until the tear-down.
    texObjRelease(o);
}

TEST_F(Textures, DirtyMarksRebuildOnceAtTheFlush) {
    TexFile f = makeTex(41, TEXC_32, 4, 4);
    texObjAttach(f.ptr());
    const int builds = hostGfxTraceCountOf(HGOP_CREATETEXTURE);
    // Marks only set bits on the object, one for texels and one for the palette, so three calls
    // leave the value 3 and build nothing yet.
    texMarkTexelsDirty(41);
    texMarkPaletteDirty(41);
    texMarkTexelsDirty(41);
    TexObject* o = texObjFind(41);
    EXPECT_EQ(o->pendingFlags, 3);
    // The texels change after the marks are set, so the expected colour also shows that the
    // rebuild reads the file at the flush and not at the time of marking.
    f.texels()[0] = 0x55;
    f.texels()[3] = 128;
    texFlushPending();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATETEXTURE), builds + 1) << "one rebuild";
    EXPECT_EQ(o->pendingFlags, 0);
    EXPECT_EQ(texelsOf(pcDeviceTextureOf(o->texture))[0], 0xff550000u) << "built from the changed texels";
    texFlushPending();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATETEXTURE), builds + 1);
    texObjRelease(o);
}

TEST_F(Textures, UnregisteredButHeldStaysUntilItsLastHandle) {
    TexFile f = makeTex(42, TEXC_32, 4, 4);
    texObjAttach(f.ptr());
    // A handle has to hold an object before its number can be changed, so both start on the shared
    // object of number 0.
    TexObject* h1 = texObjFind(0);
    TexObject* h2 = texObjFind(0);
    texHandleSetNumber(&h1, 42);
    texHandleAssign(&h2, &h1);
    TexObject* o = h1;
    // One reference from the registration and one from each of the two handles.
    EXPECT_EQ(o->refs, 3);
    texHandleAssign(&h2, &h1);
    EXPECT_EQ(o->refs, 3) << "assigning the texture it holds changes no count";
    // Unloading takes the device texture away but leaves the object, and releasing the
    // registration's reference leaves the two that the handles hold. Code that reaches the object
    // through a handle must therefore expect a null texture.
    texObjUnload(o);
    texObjRelease(o);  // the registration's
    EXPECT_EQ(o->texture, nullptr);
    EXPECT_EQ(o->released, 1);
    const int count = texRegistryCount();
    texHandleSetNumber(&h1, 0);
    EXPECT_EQ(texRegistryCount(), count);
    texHandleSetNumber(&h2, 0);
    EXPECT_EQ(texRegistryCount(), count - 1) << "gone with the last handle";
    // Setting the number to 0 put both handles back on the shared object, each with its own
    // reference, which is returned here.
    texObjRelease(h1);
    texObjRelease(h2);
}

// --- palette cache ---

TEST_F(Textures, PaletteCachePairsAndEviction) {
    TexFile tex = makeTex(50, TEXC_8BIT, 4, 4);
    TexObject* a = nullptr;
    load(tex, &a);
    std::vector<TexFile> palettes;
    palettes.reserve(TEX_PAL_CACHE + 1);
    std::vector<TexObject*> sources;
    // Runs one past the cache's capacity, so that there is a source left over to force an
    // eviction.
    for (int i = 0; i <= TEX_PAL_CACHE; i++) {
        palettes.push_back(makeTex(100 + i, TEXC_8BIT, 1, 1));
        palettes.back().h().texelOffset = 0;  // a palette source needs no device texture of its own
        TexObject* o = nullptr;
        load(palettes.back(), &o);
        sources.push_back(o);
    }
    // A texture asked for with itself as palette source gets its own device texture and takes no
    // place in the cache.
    EXPECT_EQ(texGetWithPalette(a, a), a->texture) << "its own palette";
    EXPECT_EQ(texPalCacheCount(), 0);
    void* first = texGetWithPalette(a, sources[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, a->texture);
    for (int i = 1; i < TEX_PAL_CACHE; i++) texGetWithPalette(a, sources[i]);
    EXPECT_EQ(texPalCacheCount(), TEX_PAL_CACHE);
    // Pair 0 is the oldest at this point and would be the next to go; this hit moves it behind the
    // others and leaves pair 1 as the least recent.
    EXPECT_EQ(texGetWithPalette(a, sources[0]), first) << "a hit, now the most recent";
    const int builds = hostGfxTraceCountOf(HGOP_CREATETEXTURE);
    texGetWithPalette(a, sources[TEX_PAL_CACHE]);  // the 257th pair
    // The count of created textures tells a hit from a miss: a hit returns the stored texture and
    // leaves the count, a miss adds one.
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATETEXTURE), builds + 1);
    EXPECT_EQ(texGetWithPalette(a, sources[0]), first) << "the recent pair stayed";
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATETEXTURE), builds + 1);
    // Pair 1 made room for the 257th, so it has to be built again, which in turn pushes out
    // another pair.
    texGetWithPalette(a, sources[1]);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATETEXTURE), builds + 2) << "the least recent went";
    // A palette edit on a source drops its pairs.
    const int held = texPalCacheCount();
    // Only the pair that uses this source is dropped, and not until the flush; the pairs of the
    // other sources stay valid.
    texMarkPaletteDirty(sources[0]->number);
    texFlushPending();
    EXPECT_EQ(texPalCacheCount(), held - 1);
}

TEST_F(Textures, FourBitDrawnWithAnEightBitPalette) {
    TexFile four = makeTex(60, TEXC_4BIT, 16, 1);
    // The low nibble is the left texel, so the first byte is 0x10 and the sixteen texels count
    // from 0 to 15.
    for (uint32_t x = 0; x < 16; x += 2) four.texels()[x / 2] = uint8_t(x | (x + 1) << 4);
    TexFile eight = makeTex(61, TEXC_8BIT, 1, 1);
    for (uint32_t i = 0; i < 256; i++) eight.palette()[4 * i] = uint8_t(i), eight.palette()[4 * i + 3] = 128;
    TexObject *a = nullptr, *b = nullptr;
    load(four, &a);
    load(eight, &b);
    // The 4-bit indices go through the 8-bit palette's stored order, so index 8 takes the colour
    // at 16 and index 15 the one at 23. Red holds the stored position and shows which was taken.
    const std::vector<uint32_t> px = texelsOf(pcDeviceTextureOf(texGetWithPalette(a, b)));
    ASSERT_EQ(px.size(), 16u);
    for (uint32_t i = 0; i < 16; i++)
        EXPECT_EQ((px[i] >> 16) & 255, i < 8 ? i : i + 8) << "logical colour " << i << ": stored 0-7, 16-23";
    // The other way round is not supported: the 8-bit texture draws as it is.
    EXPECT_EQ(texGetWithPalette(b, a), b->texture);
}

}  // namespace
