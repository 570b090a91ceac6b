// The overlay's side variant rows: per overlay variant, each side's element
// descriptor, its list of placement points, two words, and five bytes by
// side. The variant is a global the overlay's users set.
#pragma once
#include <cstdint>

struct HudDescriptor;

// An entry of a side's point list: its value and the index of its {x, y}
// pair in the point table.
struct HudVariantPointEntry {
    uint32_t value;
    uint32_t point;
};
struct HudVariantPoints {
    const HudVariantPointEntry* entries;
    int32_t count;
};
struct HudVariantRow {
    const HudDescriptor* desc[2];  // by side
    HudVariantPoints points[2];
    const uint32_t* wordA[2];
    const uint32_t* wordB[2];
    uint32_t number;  // the variant + 1
};
constexpr int HUD_VARIANTS = 1;
constexpr int HUD_VARIANT_POINTS = 8;
// The rows and the {x, y} pairs the point lists index, as shipped; tests
// may fill them before selecting a row.
extern HudVariantRow hudVariantRows[HUD_VARIANTS];
extern float hudVariantPointTable[HUD_VARIANT_POINTS][2];

// Stores v and selects row v's pointers; a variant past the rows selects
// none, so every reader answers 0.
void hudSetVariant(uint32_t v);
uint32_t hudGetVariant();
const HudDescriptor* hudVariantDesc(int side);
// The layout part of the sprite entry of side's descriptor whose sprite
// index is the side's first byte; 0 when none.
uint32_t hudVariantDescPart(int side);
// The value of entry n of side's point list and, when out is given, the
// {x, y} pair it names; 0 (out untouched) for an entry or pair past the lists.
uint32_t hudVariantPoint(float* out, int side, int n);
uint32_t hudVariantWordA(int side);
uint32_t hudVariantWordB(int side);
uint8_t hudVariantByteA(int side);
uint8_t hudVariantByteB(int side);
uint8_t hudVariantByteC(int side);
uint8_t hudVariantByteD(int side);
uint8_t hudVariantByteE(int side);
void hudVariantReset();  // variant 0 selected again
