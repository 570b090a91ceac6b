// Writers of the object code's data: relocatable blocks (a reference table of
// block offsets, then the blocks) and 8-bit game textures.
#pragma once
#include <cstdint>
#include <vector>

#include "pack.h"

// u32 count, u32 table offset (8), the table, then each block from a 16-byte
// boundary; an empty block gives a null reference.
PackBytes packReloc(const std::vector<PackBytes>& blocks);
// Where packReloc puts each block (0 for an empty one).
std::vector<uint32_t> packRelocOffsets(const std::vector<PackBytes>& blocks);

// An 8-bit game texture: 64-byte header, 1024-byte palette (in stored slot
// order), w x h indices in rows.
PackBytes packTexture8(uint32_t number, int w, int h, const std::vector<uint8_t>& pixels,
                       const std::vector<uint8_t>& palette = {});

// Body-shape file: the six tables (the three row tables led by a u32 row
// count), then the light tables of 168-byte records.
struct PackBodyShape {
    std::vector<float> heightRange, weightLimits, rows, widthRange, regionRows;
    std::vector<int8_t> buildRows;
    std::vector<std::vector<PackBytes>> lightTables;  // each: its 168-byte records
};
PackBytes packBodyShape(const PackBodyShape& shape);
