// Palette operations: whole palettes in stored and logical order, ranges of
// entries (clipped to the palettes), the byte rules, the plain entry arrays,
// and which operations mark the texture for the device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/reset.h"

namespace {

// Packs red into the lowest byte, so on a little-endian host copying the word into a palette gives
// the bytes r, g, b, a in that order.
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}
// Goes through texGetPaletteEntry, so i is a logical index whatever the stored order. A null entry
// reads as 0, the same as an entry of four zero bytes, so a check against 0 cannot tell the two
// apart.
uint32_t entry(void* t, uint32_t i) {
    uint32_t v = 0;
    if (const uint8_t* e = texGetPaletteEntry(t, i)) std::memcpy(&v, e, 4);
    return v;
}

// GoogleTest builds a new fixture object for each test, so `made` starts empty and textures do not
// carry over from one test to the next.
class Palettes : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
    }
    // Frees what make() recorded, so a test must not free those textures itself. A texture created
    // by any other call has to be freed in the test.
    void TearDown() override {
        for (void* t : made) memFree(t);
        texRegistryTerm();
    }
    void* make(int kind, uint32_t number = 0) {
        void* t = texCreate(nullptr, number, kind, 8, 8);
        made.push_back(t);
        return t;
    }
    // Every entry of t set from its logical index.
    void ramp(void* t) {
        // Entry 9 becomes (9, 246, 27, 128). Blue wraps at 256, so entry 100 has 300 - 256 = 44.
        // The loop ends at the palette's own count, 16 or 256.
        for (uint32_t i = 0; i < texPaletteCount(t); i++) {
            const uint32_t c = rgba(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 128);
            std::memcpy(texGetPaletteEntry(t, i), &c, 4);
        }
    }
    // Tests bit 2 of the object's pending flags. The number must already be registered, since the
    // result of the lookup is used without a null check, and texObjRelease pairs with the lookup.
    bool marked(uint32_t number) {
        TexObject* o = texObjFind(number);
        const bool m = o->pendingFlags & 2;
        texObjRelease(o);
        return m;
    }
    std::vector<void*> made;
};

// In an 8-bit palette the second and third groups of eight in each 32 entries trade places:
// logical 8 lies in slot 16, and logical 40 = 32 + 8 in slot 32 + 16 = 48. Logical 255 is the 31st
// of its group counting from 0, in the last eight, and stays where it is.
TEST_F(Palettes, EntriesByLogicalIndex) {
    void* eight = make(TEXK_8BIT);
    void* four = make(TEXK_4BIT);
    const uint8_t* block = texGetPaletteData(eight);
    EXPECT_EQ(texGetPaletteEntry(eight, 8), block + 4 * 16);
    EXPECT_EQ(texGetPaletteEntry(eight, 40), block + 4 * 48);
    EXPECT_EQ(texGetPaletteEntry(eight, 255), block + 4 * 255);
    EXPECT_EQ(texGetPaletteEntry(eight, 256), nullptr);
    EXPECT_EQ(texGetPaletteEntry(four, 8), texGetPaletteData(four) + 4 * 8) << "a 4-bit palette lies in logical order";
    EXPECT_EQ(texGetPaletteEntry(four, 16), nullptr);
    EXPECT_EQ(texGetPaletteEntry(make(TEXK_32BIT), 0), nullptr) << "not indexed";
    // Not made through make(), so TearDown does not know it and the test frees it below.
    void* bare = texCreateNoPalette(nullptr, 0, TEXK_8BIT, 8, 8);
    EXPECT_EQ(texGetPaletteEntry(bare, 0), nullptr) << "no palette block";
    memFree(bare);
    EXPECT_EQ(texGetPaletteEntry(nullptr, 0), nullptr);
    EXPECT_EQ(texGetPaletteOrNull(nullptr), nullptr);
    EXPECT_EQ(texGetPaletteOrNull(eight), block);
}

// Writes one red entry at logical 8, looks for it at its stored slot, then reads the palette back.
// The input comes back unchanged only if both directions use the same mapping.
TEST_F(Palettes, LogicalOrderInAndOut) {
    void* t = make(TEXK_8BIT);
    std::vector<uint8_t> in(1024, 0);
    const uint32_t red = rgba(255, 0, 0, 128);
    std::memcpy(in.data() + 4 * 8, &red, 4);
    ASSERT_EQ(texSetPaletteLinear(t, in.data()), in.data());
    uint32_t slot16;
    std::memcpy(&slot16, texGetPaletteData(t) + 4 * 16, 4);
    EXPECT_EQ(slot16, red) << "logical 8 is stored in slot 16";
    // Filled with 0xEE rather than 0, because the input is mostly zero and a byte left unwritten
    // would otherwise pass as correct.
    std::vector<uint8_t> out(1024, 0xEE);
    ASSERT_EQ(texGetPaletteLinear(t, out.data()), out.data());
    EXPECT_EQ(out, in);
    const std::vector<uint8_t> before(texGetPaletteData(t), texGetPaletteData(t) + 1024);
    // Reading and writing the same block while reordering would overwrite entries before they are
    // read. The call is refused with null, and the copy taken above shows that the bytes stay.
    EXPECT_EQ(texSetPaletteLinear(t, texGetPaletteData(t)), nullptr) << "its own block";
    EXPECT_EQ(std::vector<uint8_t>(texGetPaletteData(t), texGetPaletteData(t) + 1024), before);
    EXPECT_EQ(texGetPaletteLinear(make(TEXK_16BIT), out.data()), nullptr);
    EXPECT_EQ(texGetPaletteLinear(t, nullptr), nullptr);
    EXPECT_EQ(texSetPaletteLinear(t, nullptr), nullptr);
    // A 4-bit palette goes out as its 16 entries.
    void* four = make(TEXK_4BIT);
    ramp(four);
    // Room for 16 entries and one more, whose 0xEE shows a write past the sixteenth.
    std::vector<uint8_t> sixteen(64 + 4, 0xEE);
    texGetPaletteLinear(four, sixteen.data());
    EXPECT_EQ(std::memcmp(sixteen.data(), texGetPaletteData(four), 64), 0);
    EXPECT_EQ(sixteen[64], 0xEE) << "no more than 16 entries";
}

// Each slot first holds its own number, so the red byte tells where an entry came from: slots 8
// and 16 trade contents, slot 24 keeps its own. A second pass restores everything because the
// mapping is a plain swap.
TEST_F(Palettes, ReorderSwapsTheOrdersInPlace) {
    void* t = make(TEXK_8BIT);
    for (uint32_t i = 0; i < 256; i++) texGetPaletteData(t)[4 * i] = uint8_t(i);  // stored slot in red
    texReorderPalette(t);
    EXPECT_EQ(texGetPaletteData(t)[4 * 16], 8) << "what lay at 8 as logical is now at its stored slot";
    EXPECT_EQ(texGetPaletteData(t)[4 * 8], 16);
    EXPECT_EQ(texGetPaletteData(t)[4 * 24], 24);
    texReorderPalette(t);
    for (uint32_t i = 0; i < 256; i++) ASSERT_EQ(texGetPaletteData(t)[4 * i], i) << "its own inverse";
    void* four = make(TEXK_4BIT);
    ramp(four);
    const std::vector<uint8_t> before(texGetPaletteData(four), texGetPaletteData(four) + 64);
    texReorderPalette(four);
    EXPECT_EQ(std::vector<uint8_t>(texGetPaletteData(four), texGetPaletteData(four) + 64), before);
}

TEST_F(Palettes, WholePalettesAsStored) {
    void* four = make(TEXK_4BIT);
    std::vector<uint8_t> data(1024);
    // Counts from 1 so that a byte copied too far shows: byte 64, the first after a 4-bit palette,
    // would put 65 into the texels.
    for (size_t i = 0; i < data.size(); i++) data[i] = uint8_t(i + 1);
    texSetPalette(four, data.data());
    EXPECT_EQ(std::memcmp(texGetPaletteData(four), data.data(), 64), 0);
    EXPECT_EQ(texGetPixelData(four)[0], 0) << "the texels after the 64 bytes stay";
    void* eight = make(TEXK_8BIT);
    texSetPalette(eight, data.data());
    EXPECT_EQ(std::memcmp(texGetPaletteData(eight), data.data(), 1024), 0) << "no reordering";
    void* other = make(TEXK_8BIT);
    texCopyPalette(other, eight);
    EXPECT_EQ(std::memcmp(texGetPaletteData(other), data.data(), 1024), 0);
    // Never written, so its entries differ from the data in `other` and even a partial copy of 16
    // entries would fail the comparison.
    void* small = make(TEXK_4BIT);
    texCopyPalette(other, small);
    EXPECT_EQ(std::memcmp(texGetPaletteData(other), data.data(), 1024), 0) << "a 16-entry source cannot fill 256";
    // Stored slots 8 to 15 of an 8-bit palette hold logical 16 to 23, so the small palette ends up
    // with logical 0 to 7 and 16 to 23 of the large one.
    texCopyPalette(small, eight);
    EXPECT_EQ(std::memcmp(texGetPaletteData(small), data.data(), 64), 0) << "the first 64 bytes, as stored";
}

// Each rule writes its own stretch of d, from 0, 10, 20, 30 and 40, so one result does not disturb
// the next. Entries are set and read by logical index.
TEST_F(Palettes, RangeRules) {
    void* a = make(TEXK_8BIT);
    void* b = make(TEXK_8BIT);
    void* d = make(TEXK_8BIT);
    for (uint32_t i = 0; i < 256; i++) {
        const uint32_t ca = rgba(200, 1, 100, 128), cb = rgba(0, 255, 50, 0);
        std::memcpy(texGetPaletteEntry(a, i), &ca, 4);
        std::memcpy(texGetPaletteEntry(b, i), &cb, 4);
    }
    const uint8_t white[4] = {255, 255, 255, 255}, half[4] = {128, 128, 128, 128};
    // Here 255 is the factor that keeps a byte, unlike palModulateRgb, where 128 does.
    texModulatePaletteRange(d, a, white, 0, 4);
    EXPECT_EQ(entry(d, 0), rgba(200, 1, 100, 128)) << "white keeps the source";
    texModulatePaletteRange(d, a, half, 0, 4);
    EXPECT_EQ(entry(d, 3), rgba(100, 0, 50, 64)) << "128 halves every byte, alpha too";
    // Each byte moves t / tMax of the way from a to b, with the fraction dropped: for 1 of 3, red
    // is 200 - 200 / 3 = 133 and green 1 + 254 / 3 = 85. A tMax of 0 gives a, with no division by
    // zero.
    const struct {
        int32_t t, tMax;
        uint32_t want;
    } blends[] = {{0, 8, rgba(200, 1, 100, 128)}, {8, 8, rgba(0, 255, 50, 0)}, {4, 8, rgba(100, 128, 75, 64)},
                  {1, 3, rgba(133, 85, 83, 85)},  {5, 0, rgba(200, 1, 100, 128)}};
    for (const auto& c : blends) {
        // The range covers entries 10 and 11, and the check reads the last of them.
        texBlendPaletteRange(d, a, b, c.t, c.tMax, 10, 2);
        EXPECT_EQ(entry(d, 11), c.want) << c.t << " of " << c.tMax;
    }
    // Red gives 200 - 100 = 100 and alpha 128 - 28 = 100, while green 1 - 5 and blue 100 - 200
    // stop at 0 instead of wrapping.
    const uint8_t take[4] = {100, 5, 200, 28};
    texSubtractPaletteRange(d, a, take, 20, 1);
    EXPECT_EQ(entry(d, 20), rgba(100, 0, 0, 100)) << "at least 0";
    texFillPaletteRange(d, rgba(9, 8, 7, 6), 30, 1);
    texCopyPaletteAlpha(d, b, 30, 1);
    EXPECT_EQ(entry(d, 30), rgba(9, 8, 7, 0)) << "the alpha alone";
    texCopyPaletteRange(d, 40, a, 0, 1);
    EXPECT_EQ(entry(d, 40), entry(a, 0));
    // A missing colour or source changes nothing.
    const uint32_t kept = entry(d, 40);
    texModulatePaletteRange(d, a, nullptr, 40, 1);
    texSubtractPaletteRange(d, a, nullptr, 40, 1);
    texModulatePaletteRange(d, nullptr, half, 40, 1);
    texSubtractPaletteRange(d, nullptr, take, 40, 1);
    texBlendPaletteRange(d, a, nullptr, 1, 2, 40, 1);
    texCopyPaletteAlpha(d, nullptr, 40, 1);
    EXPECT_EQ(entry(d, 40), kept);
}

// The checks against 0 rely on a new palette starting with all its bytes zero.
TEST_F(Palettes, RangesStopAtThePalettes) {
    void* four = make(TEXK_4BIT);
    void* eight = make(TEXK_8BIT);
    ramp(four);
    texFillPaletteRange(four, rgba(1, 2, 3, 4), 10, 100);  // a write past 16 entries trips the sanitizer
    EXPECT_EQ(entry(four, 9), rgba(9, 246, 27, 128));
    EXPECT_EQ(entry(four, 15), rgba(1, 2, 3, 4));
    EXPECT_EQ(texGetPixelData(four)[0], 0) << "the texels after the palette untouched";
    // In 32 bits 250 + 0xFFFFFFF0 wraps to 234, below the start, so a clip that compared this sum
    // with 256 would fill nothing. Entries 250 to 255 must still be written.
    texFillPaletteRange(eight, rgba(1, 2, 3, 4), 250, 0xFFFFFFF0u);
    EXPECT_EQ(entry(eight, 255), rgba(1, 2, 3, 4));
    EXPECT_EQ(entry(eight, 249), 0u);
    texFillPaletteRange(eight, rgba(5, 5, 5, 5), 0xFFFFFFFFu, 2);  // no index wraps round to 0
    EXPECT_EQ(entry(eight, 0), 0u);
    // A 4-bit palette feeds the first 16 entries of an 8-bit one, and no more.
    texCopyPaletteRange(eight, 0, four, 0, 20);
    // Both sides are read by logical index: entry 9 lies in slot 9 of the 4-bit palette but in
    // slot 17 of the 8-bit one.
    EXPECT_EQ(entry(eight, 9), entry(four, 9));
    EXPECT_EQ(entry(eight, 16), 0u);
    const uint8_t half[4] = {128, 128, 128, 128};
    // Asks for entries 14 to 17, but the source ends at 15, so the shorter palette sets the limit
    // even when the target has room.
    texModulatePaletteRange(eight, four, half, 14, 4);
    EXPECT_EQ(entry(eight, 15), rgba(0, 1, 1, 2)) << "the filled (1, 2, 3, 4) halved";
    EXPECT_EQ(entry(eight, 16), 0u);
}

TEST_F(Palettes, WhichOperationsMarkTheTexture) {
    constexpr uint32_t kNumber = 4321;
    void* t = make(TEXK_8BIT, kNumber);
    TexAdd(t);
    // Clears whatever adding the texture left pending, so the first check sees the first operation
    // alone.
    texFlushPending();
    std::vector<uint8_t> buf(1024);
    const uint8_t grey[4] = {9, 9, 9, 9};
    struct Op {
        const char* name;
        void (*run)(void* t, uint8_t* buf, const uint8_t* grey);
        bool marks;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Op.
    // Writing in logical order and reordering change the bytes without marking, and copying a
    // palette onto itself marks all the same.
    const Op ops[] = {
        {"linear out", [](void* t, uint8_t* b, const uint8_t*) { texGetPaletteLinear(t, b); }, false},
        {"linear in", [](void* t, uint8_t* b, const uint8_t*) { texSetPaletteLinear(t, b); }, false},
        {"reorder", [](void* t, uint8_t*, const uint8_t*) { texReorderPalette(t); }, false},
        {"entry", [](void* t, uint8_t*, const uint8_t*) { texGetPaletteEntry(t, 3); }, false},
        {"set", [](void* t, uint8_t* b, const uint8_t*) { texSetPalette(t, b); }, true},
        {"copy", [](void* t, uint8_t*, const uint8_t*) { texCopyPalette(t, t); }, true},
        {"range", [](void* t, uint8_t*, const uint8_t*) { texCopyPaletteRange(t, 0, t, 1, 1); }, true},
        {"blend", [](void* t, uint8_t*, const uint8_t*) { texBlendPaletteRange(t, t, t, 1, 2, 0, 1); }, true},
        {"modulate", [](void* t, uint8_t*, const uint8_t* g) { texModulatePaletteRange(t, t, g, 0, 1); }, true},
        {"subtract", [](void* t, uint8_t*, const uint8_t* g) { texSubtractPaletteRange(t, t, g, 0, 1); }, true},
        {"fill", [](void* t, uint8_t*, const uint8_t*) { texFillPaletteRange(t, 0, 0, 1); }, true},
        {"alpha", [](void* t, uint8_t*, const uint8_t*) { texCopyPaletteAlpha(t, t, 0, 1); }, true},
    };
    // The flush after each check clears the mark, so one operation cannot pass on the strength of
    // the one before it.
    for (const Op& op : ops) {
        op.run(t, buf.data(), grey);
        EXPECT_EQ(marked(kNumber), op.marks) << op.name;
        texFlushPending();
    }
    // Undoes TexAdd while the block still exists; TearDown frees it afterwards through `made`.
    TexRelease(t);
}

// These functions take bare r, g, b, a bytes and a count, with no texture. The steps build on each
// other: the alphas scaled last are the ones left by the earlier calls.
TEST_F(Palettes, PlainEntryArrays) {
    uint8_t e[3 * 4] = {100, 200, 10, 128, 1, 2, 3, 64, 250, 0, 5, 255};
    // Each colour byte is multiplied and shifted right by 7. Green gives 200 * 255 >> 7 = 398,
    // kept as 398 - 256 = 142 with no clamping, and blue 10 * 200 >> 7 = 15.
    palModulateRgb(e, 1, 128, 255, 200);
    EXPECT_EQ(e[0], 100) << "128 keeps the colour";
    EXPECT_EQ(e[1], uint8_t(200 * 255 >> 7)) << "the low 8 bits";
    EXPECT_EQ(e[2], 15);
    EXPECT_EQ(e[3], 128) << "alpha is no colour";
    uint8_t f[4] = {100, 0, 0, 0};
    palModulateRgb(f, 1, 255, 0, 0);
    EXPECT_EQ(f[0], 199);
    // Sums are clamped to 0 to 255, unlike the modulation above: 250 - 300 gives 0 and 2 + 300
    // gives 255. Both alphas stay.
    palAddRgb(e + 4, 2, -300, 300, 2);
    EXPECT_EQ((std::vector<uint8_t>(e + 4, e + 12)), (std::vector<uint8_t>{0, 255, 5, 64, 0, 255, 7, 255}));
    palScaleAlpha(e, 2, 128);
    EXPECT_EQ(e[3], 64);
    EXPECT_EQ(e[7], 32);
    EXPECT_EQ(e[11], 255) << "past the count";
    uint8_t dst[3 * 4] = {};
    // Starts at entry 1 for two entries, reading e and writing only alpha into dst. Even 255 takes
    // a little off, as the product is divided by 256: 32 * 255 / 256 gives 31 and 255 * 255 / 256
    // gives 254.
    palScaleAlphaFrom(e, dst, 1, 2, 255);
    EXPECT_EQ(dst[3], 0) << "before the range";
    EXPECT_EQ(dst[7], 31);
    EXPECT_EQ(dst[11], 254);
    EXPECT_EQ(dst[4], 0) << "colour bytes untouched";
}

}  // namespace
