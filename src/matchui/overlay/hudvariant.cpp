/*
 * Answers what the selected variant holds for each side: descriptors, points, words and bytes.
 * hudSetVariant keeps the number, the row pointer and a copy of the row in step. The descriptor,
 * point and word readers use the copy, while the byte readers index by the number and only test
 * the pointer. A side other than 0 or 1 gives 0 or null.
 */
#include "matchui/overlay/hudvariant.h"

#include "matchui/overlay/hudkit.h"

// No element of this overlay draws from a variant of its own yet: the row
// holds no descriptors, points or words, only its number.
HudVariantRow hudVariantRows[HUD_VARIANTS] = {
    {{nullptr, nullptr}, {{nullptr, 0}, {nullptr, 0}}, {nullptr, nullptr}, {nullptr, nullptr}, 1},
};
float hudVariantPointTable[HUD_VARIANT_POINTS][2];

namespace {

constexpr int kByteTables = 5;
// Two entries a variant, one a side; every variant takes the same bytes.
constexpr uint8_t kBytes[kByteTables] = {0, 2, 3, 1, 4};
struct ByteTable {
    uint8_t entry[HUD_VARIANTS * 2];
};
constexpr ByteTable byteTable(uint8_t v) {
    ByteTable t{};
    for (uint8_t& e : t.entry) e = v;
    return t;
}
constexpr ByteTable kByteTable[kByteTables] = {byteTable(kBytes[0]), byteTable(kBytes[1]), byteTable(kBytes[2]),
                                               byteTable(kBytes[3]), byteTable(kBytes[4])};

uint32_t gVariant;
const HudVariantRow* gRow = &hudVariantRows[0];
HudVariantRow gSelected = hudVariantRows[0];

bool sideOk(int side) { return side == 0 || side == 1; }
uint32_t wordOf(const uint32_t* const* words, int side) {
    return sideOk(side) && words[side] ? *words[side] : 0;
}
uint8_t byteOf(int table, int side) {
    // The row test also keeps the index in range, as a variant number outside the table has no
    // row.
    if (!gRow || !sideOk(side)) return 0;
    return kByteTable[table].entry[gVariant * 2 + uint32_t(side)];
}

}  // namespace

// An unknown number is still stored and reported, but the readers then give 0 or null. Later edits
// to a row are not seen until it is selected again.
void hudSetVariant(uint32_t v) {
    gVariant = v;
    gRow = v < uint32_t(HUD_VARIANTS) ? &hudVariantRows[v] : nullptr;
    gSelected = gRow ? *gRow : HudVariantRow{};
}
uint32_t hudGetVariant() { return gVariant; }
void hudVariantReset() { hudSetVariant(0); }

const HudDescriptor* hudVariantDesc(int side) { return sideOk(side) ? gSelected.desc[side] : nullptr; }

// The side's A byte is the key, and the first entry with that sprite wins. No match also gives 0.
uint32_t hudVariantDescPart(int side) {
    const HudDescriptor* d = hudVariantDesc(side);
    if (!d || !d->spriteEntries) return 0;
    const uint32_t key = hudVariantByteA(side);
    for (int i = 0; i < d->spriteEntryCount; i++)
        if (d->spriteEntries[i].sprite == key) return d->spriteEntries[i].part;
    return 0;
}

uint32_t hudVariantPoint(float* out, int side, int n) {
    if (!sideOk(side)) return 0;
    const HudVariantPoints& list = gSelected.points[side];
    if (!list.entries || n < 0 || n >= list.count) return 0;
    const HudVariantPointEntry& e = list.entries[n];
    // With a point outside the table, out is left untouched though the entry's value is still
    // returned.
    if (out && e.point < uint32_t(HUD_VARIANT_POINTS)) {
        out[0] = hudVariantPointTable[e.point][0];
        out[1] = hudVariantPointTable[e.point][1];
    }
    return e.value;
}

uint32_t hudVariantWordA(int side) { return wordOf(gSelected.wordA, side); }
uint32_t hudVariantWordB(int side) { return wordOf(gSelected.wordB, side); }
uint8_t hudVariantByteA(int side) { return byteOf(0, side); }
uint8_t hudVariantByteB(int side) { return byteOf(1, side); }
uint8_t hudVariantByteC(int side) { return byteOf(2, side); }
uint8_t hudVariantByteD(int side) { return byteOf(3, side); }
uint8_t hudVariantByteE(int side) { return byteOf(4, side); }
