// Building game texture headers: the sizes, the offsets the builder writes,
// the console memory it counts, the palette order and the kinds by format.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/texobj.h"
#include "render/texture/texconv.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

// Builds texture headers through the creation calls and reads the result back as raw bytes at
// fixed offsets, so the stored layout itself is pinned and not just a struct's view of it. The
// fixture resets the runtime and then sets up the heap from which a null buffer argument makes the
// builder allocate; such blocks go back through memFree in the test that made them. The same
// fixture serves the size sums, the palette order, the look-ups by format byte, the block counts
// for console memory and the registration of header lists, whose objects the tear-down clears.
uint16_t u16(const void* b, uint32_t at) {
    uint16_t v;
    // Copying the bytes rather than casting the pointer keeps the read valid for any alignment of
    // the block; the value comes out in the host's byte order.
    std::memcpy(&v, static_cast<const uint8_t*>(b) + at, 2);
    return v;
}
uint32_t u32(const void* b, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(b) + at, 4);
    return v;
}
const uint8_t* bytes(const void* b) { return static_cast<const uint8_t*>(b); }

class TexHeader : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();  // the builder takes its blocks from the current heap
    }
    void TearDown() override { texRegistryTerm(); }
};

TEST_F(TexHeader, FourBitSixteenSquare) {
    void* t = texCreate(nullptr, 901, TEXK_4BIT, 16, 16);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(u32(t, 0), GAME_TEXTURE_MAGIC);
    EXPECT_EQ(u32(t, 4), 1u);
    // The 128 is 16 x 16 texels at half a byte each, and the second 64 is a palette of 16 colours
    // of four bytes.
    EXPECT_EQ(u32(t, 8), 256u) << "64 + 64 + 128";
    EXPECT_EQ(u32(t, 12), 901u);
    EXPECT_EQ(u16(t, 16), 128);
    EXPECT_EQ(u16(t, 18), 64);
    EXPECT_EQ(u16(t, 20), 16);
    EXPECT_EQ(u16(t, 22), 16);
    const uint8_t* b = bytes(t);
    EXPECT_EQ(b[24], 2) << "indexed kinds count buffer width by 128 texels, two units each";
    EXPECT_EQ(b[25], TEXC_4BIT);
    EXPECT_EQ(b[26], 4);
    EXPECT_EQ(b[27], 4);
    EXPECT_EQ((std::vector<uint8_t>{b[28], b[29], b[30], b[31]}), (std::vector<uint8_t>{1, 0, 8, 2}));
    // Sizes here are in units of 16 bytes: 128 bytes of texels give 8, and the 64-byte palette
    // gives 4.
    EXPECT_EQ(u32(t, 32), 8u);
    EXPECT_EQ(u32(t, 36), 4u);
    EXPECT_EQ(u16(t, 40), 16);
    EXPECT_EQ(u16(t, 42), 16);
    EXPECT_EQ(b[44], 3) << "16 is no multiple of 64: one unit more";
    EXPECT_EQ(b[45], TEXC_4BIT);
    EXPECT_EQ(u16(t, 46), 1) << "one block, one page";
    EXPECT_EQ(texGetPaletteData(t), b + 64);
    EXPECT_EQ(texGetPixelData(t), b + 128);
    memFree(t);
}

TEST_F(TexHeader, OffsetsByKindAndPalette) {
    struct Case {
        int kind, w, h;
        bool palette;
        uint32_t total;
        uint16_t texelAt, paletteAt;
        uint8_t bufferWidth, format, uploadWidth;
        uint16_t pages;
    };
    // The upload width is the buffer width plus one when the width is no multiple of 64: 129
    // texels of 4 bits round up to 2 x 128, so 4 units, then 5. Texels follow the palette, so 256
    // x 1 in 8 bits starts them at 64 + 1024 = 1088. Without a palette they start at 64 and the
    // palette offset is 0.
    const Case cases[] = {
        {TEXK_32BIT, 64, 64, true, 64 + 16384, 64, 64, 1, TEXC_32, 1, 2},  // 64 blocks
        {TEXK_16BIT, 65, 3, true, 64 + 390, 64, 64, 2, TEXC_16, 3, 2},  // two pages side by side
        {TEXK_8BIT, 16, 16, false, 64 + 256, 64, 0, 2, TEXC_8BIT, 3, 1},
        {TEXK_8BIT, 256, 1, true, 64 + 1024 + 256, 1088, 64, 4, TEXC_8BIT, 4, 2},
        {TEXK_4BIT, 129, 2, true, 64 + 64 + 129, 128, 64, 4, TEXC_4BIT, 5, 2},
    };
    for (const Case& c : cases) {
        void* t = c.palette ? texCreate(nullptr, 7, c.kind, c.w, c.h) : texCreateNoPalette(nullptr, 7, c.kind, c.w, c.h);
        ASSERT_NE(t, nullptr) << c.kind;
        const uint8_t* b = bytes(t);
        EXPECT_EQ(u32(t, 8), c.total) << "kind " << c.kind << " " << c.w;
        EXPECT_EQ(u16(t, 16), c.texelAt) << "kind " << c.kind << " " << c.w;
        EXPECT_EQ(u16(t, 18), c.paletteAt) << "kind " << c.kind << " " << c.w;
        EXPECT_EQ(b[24], c.bufferWidth) << "kind " << c.kind << " " << c.w;
        EXPECT_EQ(b[25], c.format) << "kind " << c.kind;
        EXPECT_EQ(b[44], c.uploadWidth) << "kind " << c.kind << " " << c.w;
        EXPECT_EQ(u16(t, 46), c.pages) << "kind " << c.kind << " " << c.w;
        EXPECT_EQ(u32(t, 36), c.palette ? (c.kind == TEXK_8BIT ? 64u : c.kind == TEXK_4BIT ? 4u : 0u) : 0u);
        // The flag at +28 follows the kind and not the palette argument: the 8-bit case built
        // without a palette still has 1 here, while its palette size at +36 is 0.
        EXPECT_EQ(b[28], c.kind <= TEXK_8BIT ? 1 : 0) << "palette present by kind";
        memFree(t);
    }
}

TEST_F(TexHeader, SideExponents) {
    const struct {
        int side;
        // The exponent is that of the smallest power of two that holds the side, so 257 needs 9.
        // Side 1 is recorded as 1, the same as side 2, and 0 stays 0.
        uint8_t exponent;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {255, 8}, {256, 8}, {257, 9}};
    for (const auto& c : cases) {
        std::vector<uint8_t> b(texCalcSize(TEXK_32BIT, c.side, 1), 0);
        ASSERT_NE(texCreate(b.data(), 0, TEXK_32BIT, c.side, 1), nullptr);
        EXPECT_EQ(b[26], c.exponent) << c.side;
        EXPECT_EQ(b[27], 1) << "height 1";
    }
}

TEST_F(TexHeader, Sizes) {
    // The last 1024 is the palette and not a 32 x 32 level: two extra levels add 128 x 128 and 64
    // x 64 to the 256 x 256 one. The Ex form below, told to leave the palette out, ends at 4096.
    EXPECT_EQ(texCalcSizeMip(TEXK_8BIT, 256, 256, 2), 64u + 65536 + 16384 + 4096 + 1024);
    EXPECT_EQ(texCalcSizeMip(TEXK_8BIT, 256, 256, -1), 64u + 1024) << "no level at all";
    EXPECT_EQ(texCalcSizeMip(TEXK_4BIT, 5, 5, 1), 64u + 64 + 12 + 2) << "sides halved towards zero";
    EXPECT_EQ(texCalcSizeEx(2, 256, 256, TEXK_8BIT, false), 64u + 65536 + 16384 + 4096);
    EXPECT_EQ(texCalcLevelSize(TEXK_4BIT, 3, 3), 64u + 4) << "9 / 2 rounded down";
    EXPECT_EQ(texCalcLevelSize(TEXK_16BIT, 10, 10), 64u + 200);
    EXPECT_EQ(texCalcSize(TEXK_8BIT, 10, 10), 64u + 1024 + 100);
    EXPECT_EQ(texCalcSize(TEXK_32BIT, 10, 10), 64u + 400);
    EXPECT_EQ(texCalcSize(0, 10, 10), 64u) << "kind 0 has no texels";
    EXPECT_EQ(texCalcSize(TEXK_32BIT, -4, 10), 64u);
    EXPECT_EQ(texCalcSize(TEXK_32BIT, 65535, 65535), UINT32_MAX) << "past 32 bits: no heap supplies it";
    EXPECT_EQ(texAllocInHeap(TEXK_32BIT, 65535, 65535, memGetCurrentHeap()), nullptr);
    // The size sum answers 64 for this input, a bare header, so the allocator has to refuse the
    // side itself instead of relying on the size.
    EXPECT_EQ(texAllocInHeap(TEXK_32BIT, -4, 10, memGetCurrentHeap()), nullptr) << "a negative side";
    EXPECT_EQ(texAllocInHeap(TEXK_32BIT, 10, -4, memGetCurrentHeap()), nullptr);
    EXPECT_EQ(texAllocInHeap(0, 10, 10, memGetCurrentHeap()), nullptr) << "no kind";
    void* t = texAllocInHeap(TEXK_4BIT, 4, 4, memGetCurrentHeap());
    ASSERT_NE(t, nullptr);
    for (uint32_t i = 0; i < texCalcSize(TEXK_4BIT, 4, 4); i++) ASSERT_EQ(bytes(t)[i], 0) << i;
    memFree(t);
}

TEST_F(TexHeader, LevelsRecordWhereTheyStartInConsoleMemory) {
    void* t = texCreateMip(nullptr, 3, TEXK_8BIT, 64, 64, 3);
    ASSERT_NE(t, nullptr);
    // Blocks of 64 x 64, 32 x 32, 16 x 16 and 8 x 8 8-bit levels: 16, 4, 1, 1.
    EXPECT_EQ(u16(t, 48), 16);
    // Each 16-bit slot from +48 holds the number of blocks before its level: 16 for level 1, 16 +
    // 4 = 20 for level 2 and 20 + 1 = 21 for level 3.
    EXPECT_EQ(u16(t, 50), 20);
    EXPECT_EQ(u16(t, 52), 21);
    EXPECT_EQ(u16(t, 54), 0) << "no fourth extra level";
    EXPECT_EQ(u16(t, 46), 0x3000 | 1) << "three extra levels, 22 blocks in one page";
    EXPECT_EQ(u32(t, 8), 64u + 1024 + 4096) << "the size counts level 0";
    memFree(t);
    // Odd sides round up for the memory count: 33 x 17 4-bit then 17 x 9.
    t = texCreateMip(nullptr, 3, TEXK_4BIT, 33, 17, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(u16(t, 48), 4) << "33 x 17 takes the 64 x 32 row";
    EXPECT_EQ(u16(t, 46), 0x1000 | 1);
    memFree(t);
    // 16 x 33, then 8 x 17 (the height rounds up) and 4 x 9, 8-bit: 16, 4 and 1 blocks.
    t = texCreateMip(nullptr, 3, TEXK_8BIT, 16, 33, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(u16(t, 48), 16);
    // Rounding 17 down to 16 would give level 1 a single block and put this start at 17.
    EXPECT_EQ(u16(t, 50), 20);
    EXPECT_EQ(u16(t, 46), 0x2000 | 1);
    memFree(t);
}

TEST_F(TexHeader, CallerBufferKeepsWhatTheBuilderDoesNotWrite) {
    // The fill value marks bytes the builder leaves alone, and the eight spare bytes lie past the
    // texels. The bytes at +60 and +61 must still be cleared: +60 is the device code, and a
    // leftover there would replace the format when the texture is loaded.
    std::vector<uint8_t> b(texCalcSize(TEXK_32BIT, 8, 8) + 8, 0xAB);
    ASSERT_EQ(texCreate(b.data(), 44, TEXK_32BIT, 8, 8), b.data());
    EXPECT_EQ(b[60], 0);
    EXPECT_EQ(b[61], 0);
    EXPECT_EQ(b[28], 0);
    EXPECT_EQ(b[29], 0xAB) << "palette layout of a direct-colour texture untouched";
    EXPECT_EQ(b[48], 0xAB) << "no level start without extra levels";
    EXPECT_EQ(b[62], 0xAB);
    EXPECT_EQ(b[64], 0xAB) << "the texels are the caller's";
}

TEST_F(TexHeader, RefusedBuilds) {
    std::vector<uint8_t> b(4096, 0x11);
    const struct {
        int kind, w, h, extra;
    } cases[] = {{0, 8, 8, 0}, {5, 8, 8, 0}, {TEXK_8BIT, -1, 8, 0}, {TEXK_8BIT, 8, 65536, 0}, {TEXK_8BIT, 8, 8, 16}};
    for (const auto& c : cases) {
        // The width comes first and the height fifth, unlike the order of texCreate, so the two
        // are easily put in the wrong place. The refused inputs are unknown kinds, a negative
        // side, a side too large for its 16-bit field and a sixteenth extra level, which the
        // four-bit count can't hold.
        EXPECT_EQ(texBuildHeader(c.w, b.data(), c.kind, 1, c.h, c.extra, true), nullptr)
            << c.kind << " " << c.w << " x " << c.h << " +" << c.extra;
        EXPECT_EQ(b[0], 0x11) << "nothing written";
    }
    EXPECT_NE(texBuildHeader(8, b.data(), TEXK_8BIT, 1, 8, 15, true), nullptr) << "15 extra levels fit the count";
    EXPECT_EQ(u16(b.data(), 46) >> 12, 15);
    EXPECT_EQ(u16(b.data(), 58), 6) << "the sixth extra level starts after six levels of one block";
    EXPECT_EQ(b[60], 0) << "the start slots stop before +60";
}

TEST_F(TexHeader, PaletteOrder) {
    // Within each run of 32 entries, 8 to 15 change places with 16 to 23 and the rest stay: 200 is
    // 192 + 8 and goes to 192 + 16 = 208.
    const struct {
        uint32_t index, slot;
    } cases[] = {{8, 16}, {16, 8}, {40, 48}, {0, 0}, {7, 7}, {23, 15}, {24, 24}, {255, 255}, {200, 208}};
    for (const auto& c : cases) {
        EXPECT_EQ(texClutSlot(c.index), c.slot) << c.index;
        EXPECT_EQ(texClutSlot(c.slot), c.index) << "its own inverse, " << c.slot;
    }
}

TEST_F(TexHeader, KindsAndPalettesByFormat) {
    const struct {
        uint8_t format;
        int kind;
        uint32_t paletteBytes, colours;
    } cases[] = {{TEXC_4BIT, TEXK_4BIT, 64, 16}, {TEXC_8BIT, TEXK_8BIT, 1024, 256}, {TEXC_16, TEXK_16BIT, 0, 0},
                 {TEXC_32, TEXK_32BIT, 0, 0},    {TEXC_A8R8G8B8, 0, 0, 0},          {1, 0, 0, 0}};
    for (const auto& c : cases) {
        uint8_t h[64] = {};
        h[25] = c.format;
        EXPECT_EQ(texGetKind(h), c.kind) << int(c.format);
        EXPECT_EQ(texPaletteBytes(h), c.paletteBytes) << int(c.format);
        EXPECT_EQ(texPaletteCount(h), c.colours) << int(c.format);
    }
    EXPECT_EQ(texGetKind(nullptr), 0);
    EXPECT_EQ(texPaletteCount(nullptr), 0u);
    EXPECT_EQ(texGetPixelData(nullptr), nullptr);
    uint8_t h[64] = {};
    EXPECT_EQ(texGetPaletteData(h), nullptr) << "offset 0: none";
    EXPECT_EQ(texGetPixelData(h), nullptr);
}

TEST_F(TexHeader, ConsoleMemoryBlocks) {
    // The count is that of the smallest listed size that holds both sides, not of the area: 8 x 9
    // in 32 bits takes the 16 x 16 row and so 4 blocks, though two would cover it. An empty 4-bit
    // texture still counts 1, and a device-layout code counts 0.
    const struct {
        uint32_t format;
        int w, h;
        uint32_t blocks;
    } cases[] = {
        {TEXC_32, 8, 8, 1},      {TEXC_32, 8, 9, 4},       {TEXC_32, 64, 32, 32},   {TEXC_32, 65, 32, 64},
        {1, 16, 8, 2},           {TEXC_16, 16, 8, 1},      {10, 64, 64, 32},        {TEXC_16, 128, 65, 128},
        {TEXC_8BIT, 16, 16, 1},  {TEXC_8BIT, 17, 16, 2},   {TEXC_8BIT, 256, 128, 128}, {TEXC_4BIT, 32, 16, 1},
        {TEXC_4BIT, 128, 128, 32}, {TEXC_4BIT, 0, 0, 1},   {TEXC_A8R8G8B8, 8, 8, 0}, {TEXC_4BIT, 129, 1, 64},
        // One texel past a row's width or height takes the next row that holds it.
        {TEXC_32, 17, 16, 8},    {TEXC_16, 17, 16, 4},     {TEXC_8BIT, 16, 17, 4},  {TEXC_4BIT, 32, 17, 2},
        {TEXC_32, 32, 17, 16},   {TEXC_16, 64, 33, 32},    {TEXC_8BIT, 65, 64, 32}, {TEXC_4BIT, 64, 65, 32},
        {TEXC_32, 33, 16, 32},   {TEXC_32, 16, 9, 4},      {TEXC_8BIT, 33, 32, 8},  {TEXC_4BIT, 65, 32, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texGsBlockCount(c.format, c.w, c.h), c.blocks) << c.format << ": " << c.w << " x " << c.h;
}

TEST_F(TexHeader, ListsRegisterAndReleaseTheirEntries) {
    void* a = texCreate(nullptr, 9101, TEXK_8BIT, 8, 8);
    void* b = texCreate(nullptr, 9102, TEXK_4BIT, 8, 8);
    void* const headers[3] = {a, nullptr, b};
    // Taken after both builds, so the differences below come from the list calls alone.
    const int before = texRegistryCount();
    const TexList none = {0, headers};
    texAddList(&none);
    EXPECT_EQ(texRegistryCount(), before) << "a count below 1 does nothing";
    const TexList list = {3, headers};
    texAddList(&list);
    EXPECT_EQ(texRegistryCount(), before + 2) << "the null entry is passed over";
    texReleaseList(&list);
    EXPECT_EQ(texRegistryCount(), before) << "each registration released";
    texAddList(nullptr);
    texReleaseList(nullptr);
    // The headers are freed last because the registered objects may point at them until they are
    // released.
    memFree(a);
    memFree(b);
}

}  // namespace
