/*
 * Builds byte images whose parts are found through a table of offsets. A single layout pass
 * decides where each block starts, and both the general writer and the body-shape builder use it,
 * so offsets stored inside a block agree with where the bytes land. The texture function stands
 * apart and only converts its input for the shared texture builder. Nothing is kept between calls.
 */
#include "objpack.h"

#include <cstring>

#include "texwrite.h"

namespace {
// The four bytes must already exist, as nothing here grows the vector; the value goes in as the
// host orders it.
void put32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
// Rounds up to a multiple of 16: 17 becomes 32, and 32 stays 32.
uint32_t align16(size_t v) { return uint32_t((v + 15) & ~size_t(15)); }
template <typename T>
PackBytes bytesOf(const std::vector<T>& v) {
    PackBytes b(v.size() * sizeof(T));
    if (!v.empty()) std::memcpy(b.data(), v.data(), b.size());
    return b;
}
// A table of rows: u32 row count, then the rows.
template <typename T>
PackBytes rowsOf(const std::vector<T>& v, size_t perRow) {
    PackBytes b(4, 0);
    // The vector must hold whole rows: 270 values at 18 per row give a count of 15.
    put32(b, 0, uint32_t(v.size() / perRow));
    PackBytes d = bytesOf(v);
    b.insert(b.end(), d.begin(), d.end());
    return b;
}
}  // namespace

std::vector<uint32_t> packRelocOffsets(const std::vector<PackBytes>& blocks) {
    std::vector<uint32_t> at(blocks.size(), 0);
    // Seven blocks need 8 + 28 = 36 bytes of table, so the first block starts at 48.
    uint32_t pos = align16(8 + 4 * blocks.size());
    for (size_t i = 0; i < blocks.size(); i++) {
        // Zero can stand for an empty block because no real offset is below 16.
        if (blocks[i].empty()) continue;
        at[i] = pos;
        pos = align16(pos + blocks[i].size());
    }
    return at;
}

PackBytes packReloc(const std::vector<PackBytes>& blocks) {
    const std::vector<uint32_t> at = packRelocOffsets(blocks);
    // The image ends at the last byte of the last non-empty block, without padding after it; with
    // no such block it is the table alone.
    size_t end = align16(8 + 4 * blocks.size());
    for (size_t i = 0; i < blocks.size(); i++)
        if (at[i]) end = at[i] + blocks[i].size();
    PackBytes b(end, 0);
    put32(b, 0, uint32_t(blocks.size()));
    put32(b, 4, 8);
    for (size_t i = 0; i < blocks.size(); i++) {
        put32(b, 8 + 4 * i, at[i]);
        if (at[i]) std::memcpy(b.data() + at[i], blocks[i].data(), blocks[i].size());
    }
    return b;
}

// Through the one texture writer, which marks the texels as stored in rows:
// marked as pages, the loader would read them in the console's block order.
// The palette comes in stored order; the writer takes it in index order and
// stores entry i at texwPaletteSlot(i), its own inverse.
PackBytes packTexture8(uint32_t number, int w, int h, const std::vector<uint8_t>& pixels,
                       const std::vector<uint8_t>& palette) {
    TexwImage im;
    im.number = number;
    im.width = w;
    im.height = h;
    im.format = TEXW_INDEX8;
    im.palette.assign(256, 0);
    for (int i = 0; i < 256; i++) {
        const size_t at = size_t(texwPaletteSlot(i)) * 4;
        // A slot past the end of the given palette stays zero, so the default empty palette gives
        // 256 zero entries.
        if (at + 4 <= palette.size()) std::memcpy(&im.palette[size_t(i)], palette.data() + at, 4);
    }
    im.texels.assign(pixels.begin(), pixels.end());
    return texwBuild(im);
}

PackBytes packBodyShape(const PackBodyShape& s) {
    std::vector<PackBytes> blocks = {bytesOf(s.heightRange), bytesOf(s.weightLimits), rowsOf(s.rows, 3),
                                     bytesOf(s.widthRange),  rowsOf(s.regionRows, 18), rowsOf(s.buildRows, 10)};
    const size_t tables = s.lightTables.size();
    // The layout pass needs only this block's size, so it stays zeroed until the offsets are
    // known.
    blocks.push_back(PackBytes(4 + 8 * tables, 0));
    for (const auto& t : s.lightTables) {
        PackBytes records;
        for (const PackBytes& r : t) records.insert(records.end(), r.begin(), r.end());
        blocks.push_back(records);
    }
    const std::vector<uint32_t> at = packRelocOffsets(blocks);
    // The six tables are blocks 0 to 5, so this header is block 6 and light table i is block 7 +
    // i. Filling it in place keeps its size, and with it the offsets just worked out.
    PackBytes& header = blocks[6];
    put32(header, 0, uint32_t(tables));
    for (size_t i = 0; i < tables; i++) {
        put32(header, 4 + 8 * i, uint32_t(s.lightTables[i].size()));
        put32(header, 8 + 8 * i, at[7 + i]);
    }
    return packReloc(blocks);
}
