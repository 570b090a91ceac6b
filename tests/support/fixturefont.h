// A tiny hand-drawn font file for the text tests: glyphs given as rows of
// texel digits ('0'-'9', 'a'-'f'), so that pictures of text do not depend on
// the system's fonts.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "ui/font.h"
#include "ui/text.h"

namespace fixture {

struct FontGlyphDef {
    uint32_t code;
    int advance;
    std::vector<std::string> rows;  // one string per image row, one digit per texel
    int range = 0;                  // which of the 54 ranges holds it
};

inline void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}
inline uint8_t texel(char c) { return uint8_t(c <= '9' ? c - '0' : c - 'a' + 10); }

// Glyphs of one range must come in ascending code order. A 16-entry palette
// gives 4-bit images, 256 gives 8-bit ones; the palette is white with the
// texel value as the alpha (0..128).
inline std::vector<uint8_t> buildFont(const std::vector<FontGlyphDef>& glyphs, int cellHeight, int colours = 16) {
    const size_t rangeAt = 16, paletteAt = rangeAt + 54 * 8, entriesAt = paletteAt + size_t(colours) * 4;
    std::vector<uint8_t> out(entriesAt + glyphs.size() * 16, 0);
    int maxWidth = 0;
    for (const FontGlyphDef& g : glyphs) maxWidth = g.advance > maxWidth ? g.advance : maxWidth;
    out[0] = 1;
    out[1] = colours == 16 ? 4 : 8;
    out[2] = uint8_t(maxWidth);
    out[3] = uint8_t(cellHeight);
    put32(out, 4, uint32_t(rangeAt));
    put32(out, 8, uint32_t(paletteAt));
    put16(out, 12, uint32_t(colours));
    for (int i = 0; i < colours; i++) {
        const size_t at = paletteAt + 4 * size_t(i);
        out[at] = out[at + 1] = out[at + 2] = 255;
        out[at + 3] = uint8_t(i * 128 / (colours - 1));
    }
    // Entries in the order given; each range points at its first.
    std::vector<int> counts(54, 0), firsts(54, -1);
    for (size_t i = 0; i < glyphs.size(); i++) {
        if (firsts[size_t(glyphs[i].range)] < 0) firsts[size_t(glyphs[i].range)] = int(i);
        counts[size_t(glyphs[i].range)]++;
    }
    for (int r = 0; r < 54; r++) {
        put16(out, rangeAt + 8 * size_t(r), uint32_t(counts[size_t(r)]));
        if (counts[size_t(r)]) put32(out, rangeAt + 8 * size_t(r) + 4, uint32_t(entriesAt + 16 * size_t(firsts[size_t(r)])));
    }
    for (size_t i = 0; i < glyphs.size(); i++) {
        const FontGlyphDef& g = glyphs[i];
        const int width = g.rows.empty() ? 0 : int(g.rows[0].size());
        const int rows = int(g.rows.size());
        const int rowBytes = colours == 16 ? (width + 1) / 2 : width;
        std::vector<uint8_t> img(size_t(rowBytes) * size_t(rows), 0);
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < width; x++) {
                const uint8_t v = texel(g.rows[size_t(y)][size_t(x)]);
                if (colours == 16) img[size_t(y * rowBytes + x / 2)] |= uint8_t(x % 2 ? v : v << 4);
                else img[size_t(y * rowBytes + x)] = v;
            }
        uLongf packed = compressBound(uLong(img.size()));
        std::vector<uint8_t> z(packed);
        compress2(z.data(), &packed, img.data(), uLong(img.size()), 9);
        z.resize(packed);
        const size_t e = entriesAt + 16 * i;
        put32(out, e, g.code);
        put16(out, e + 4, uint32_t(z.size()));
        out[e + 6] = uint8_t(g.advance);
        out[e + 7] = uint8_t(cellHeight);
        out[e + 8] = uint8_t(rowBytes);
        out[e + 9] = uint8_t(rows);
        out[e + 10] = uint8_t(width);
        out[e + 11] = uint8_t(rows);
        put32(out, e + 12, uint32_t(out.size()));
        out.insert(out.end(), z.begin(), z.end());
    }
    return out;
}

// Glyphs of a 6 x 8 cell: a box under code 0x10 (first, so the replacement
// glyph), a space, "A", "B" and "T", and a picture glyph in range 1.
inline std::vector<uint8_t> latinFont(int colours = 16) {
    const std::vector<FontGlyphDef> g = {
        {0x10, 4, {"ffff", "f00f", "f00f", "f00f", "f00f", "f00f", "ffff", "0000"}},
        {0x20, 3, {"000", "000", "000", "000", "000", "000", "000", "000"}},
        {0x41, 5, {"00f00", "0f0f0", "f000f", "f000f", "fffff", "f000f", "f000f", "00000"}},
        {0x42, 5, {"ffff0", "f000f", "f000f", "ffff0", "f000f", "f000f", "ffff0", "00000"}},
        {0x54, 5, {"fffff", "00f00", "00f00", "00f00", "00f00", "00f00", "00f00", "00000"}},
        {0xEE8080, 6, {"888888", "8ffff8", "8f88f8", "8ffff8", "888888", "000000", "000000", "000000"}, 1},
    };
    return buildFont(g, 8, colours);
}

// Copies the bytes into a block of the current heap, as a font's load does.
inline void* heapCopy(const std::vector<uint8_t>& bytes) {
    void* p = memAlloc(bytes.size());
    if (p) std::memcpy(p, bytes.data(), bytes.size());
    return p;
}

// The menus' text system with the Latin fixture as font 23, the large font
// the windows, guides and the scrolling help draw with.
inline bool menuTextWithLatinFont() {
    sprTextSystemReset(0);
    sprTextFontsInstall();
    const std::vector<uint8_t> f = latinFont();
    return sprTextFontStore(23, heapCopy(f), uint32_t(f.size())) == 1;
}

}  // namespace fixture
