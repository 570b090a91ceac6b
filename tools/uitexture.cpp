// The menu textures drawn by code: the common window sheet (plate and frame
// corners, fills, arrows, the loading icon's pieces), the position icon
// sheet and the button icons, with DejaVu lettering; one texture pack.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "uigen.h"
#include "ui/texnames.h"

namespace {
struct Rgba {
    uint8_t r, g, b, a;  ///< alpha 0..128
};
struct Canvas {
    int w, h;
    std::vector<Rgba> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Rgba{0, 0, 0, 0}) {}
    void set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    // Coverage 0..255 of colour c over what is there.
    void blend(int x, int y, Rgba c, int cover) {
        if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
        Rgba& d = px[size_t(y) * w + x];
        const int a = c.a * cover / 255, keep = 128 - a;
        d.r = static_cast<uint8_t>((d.r * keep + c.r * a) / 128);
        d.g = static_cast<uint8_t>((d.g * keep + c.g * a) / 128);
        d.b = static_cast<uint8_t>((d.b * keep + c.b * a) / 128);
        d.a = static_cast<uint8_t>(std::min(128, a + d.a * keep / 128));
    }
    void fill(int x0, int y0, int w_, int h_, Rgba c) {
        for (int y = y0; y < y0 + h_; y++)
            for (int x = x0; x < x0 + w_; x++) set(x, y, c);
    }
};

constexpr Rgba kWhite{255, 255, 255, 128};
constexpr Rgba kBlack{0, 0, 0, 128};

// A plate or frame corner patch over points (u0, v0)..(u1, v1), texels
// inclusive: the top-left quarter of a rounded box whose last row and column
// are the fill, so stretching them makes the edges and the centre.
void corner(Canvas& c, int u0, int v0, int u1, int v1, Rgba border, Rgba fill, int line) {
    const int cw = u1 - u0, ch = v1 - v0;
    const float r = static_cast<float>(std::min(cw, ch));
    for (int y = 0; y <= ch; y++)
        for (int x = 0; x <= cw; x++) {
            // Distance from the rounding's centre at the far corner.
            const float dx = std::max(0.0f, r - (x + 0.5f)), dy = std::max(0.0f, r - (y + 0.5f));
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            const Rgba col = d > r - line ? border : fill;
            const int cover = static_cast<int>(std::clamp((r - d) * 255.0f, 0.0f, 255.0f));
            c.blend(u0 + x, v0 + y, col, cover);
        }
}

// Lettering in DejaVu: the string centred in a box, in colour.
void letters(Canvas& c, FT_Face face, const char* s, int px, int x0, int y0, int w, int h, Rgba colour) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px))) return;
    int width = 0;
    for (const char* p = s; *p; p++)
        if (!FT_Load_Char(face, static_cast<unsigned char>(*p), FT_LOAD_DEFAULT)) width += static_cast<int>(face->glyph->advance.x >> 6);
    int pen = x0 + (w - width) / 2;
    const int asc = static_cast<int>(face->size->metrics.ascender >> 6), desc = static_cast<int>(-face->size->metrics.descender >> 6);
    const int baseline = y0 + (h - asc - desc) / 2 + asc;
    for (const char* p = s; *p; p++) {
        if (FT_Load_Char(face, static_cast<unsigned char>(*p), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) continue;
        const FT_Bitmap& b = face->glyph->bitmap;
        for (unsigned y = 0; y < b.rows; y++)
            for (unsigned x = 0; x < b.width; x++) {
                const int tx = pen + face->glyph->bitmap_left + static_cast<int>(x);
                const int ty = baseline - face->glyph->bitmap_top + static_cast<int>(y);
                if (tx >= x0 && ty >= y0 && tx < x0 + w && ty < y0 + h) c.blend(tx, ty, colour, b.buffer[y * b.pitch + x]);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

// A filled shape by a coverage test, 4 x 4 samples a texel.
template <typename F>
void shape(Canvas& c, int x0, int y0, int w, int h, Rgba colour, F inside) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int hits = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++)
                    hits += inside((x + (sx + 0.5f) / 4) / w, (y + (sy + 0.5f) / 4) / h) ? 1 : 0;
            c.blend(x0 + x, y0 + y, colour, hits * 255 / 16);
        }
}

// Plate kinds: corner points and the family's colours.
struct PlateRow {
    int kind, u0, v0, u1, v1;
    Rgba border, fill;
    int line;
};
constexpr Rgba kPanel{40, 60, 92, 112}, kPanelLight{84, 112, 150, 120}, kEdge{214, 226, 240, 128},
    kGold{240, 200, 60, 128}, kDark{16, 24, 40, 120};
const PlateRow kPlates[] = {
    {1, 71, 24, 72, 31, kEdge, kPanelLight, 1}, {2, 62, 24, 69, 31, kEdge, kPanel, 1},
    {3, 84, 24, 93, 33, kEdge, kPanelLight, 2}, {4, 95, 24, 104, 33, kGold, kPanel, 2},
    {5, 74, 24, 82, 32, kEdge, kDark, 1},       {6, 2, 24, 14, 36, kEdge, kPanel, 2},
    {7, 17, 24, 29, 36, kGold, kPanelLight, 2}, {8, 32, 24, 44, 36, kEdge, kDark, 2},
    {9, 25, 39, 39, 53, kEdge, kPanel, 3},      {10, 116, 24, 122, 30, kWhite, kPanelLight, 1},
    {11, 95, 3, 105, 13, kGold, kDark, 2},      {12, 47, 24, 59, 36, kEdge, kPanelLight, 1},
    {14, 41, 39, 52, 50, kWhite, kPanel, 2},
};
// Window frame corners of styles 0, 1 and 2.
const PlateRow kFrames[] = {
    {0, 1, 1, 21, 21, kEdge, Rgba{115, 126, 131, 128}, 3},
    {1, 24, 1, 44, 21, kGold, Rgba{51, 71, 75, 128}, 3},
    {2, 106, 24, 114, 32, kEdge, kDark, 2},
};

Canvas commonWindow(FT_Face face) {
    Canvas c(256, 128);
    for (const PlateRow& p : kPlates) corner(c, p.u0, p.v0, p.u1, p.v1, p.border, p.fill, p.line);
    for (const PlateRow& p : kFrames) corner(c, p.u0, p.v0, p.u1, p.v1, p.border, p.fill, p.line);
    // One-texel fills the sprites tint: the plate of kind 13, the window
    // fill, the underline and bar background, the backdrop.
    c.fill(121, 125, 2, 2, kWhite);
    c.fill(117, 125, 1, 1, kWhite);
    c.fill(125, 125, 1, 1, kWhite);
    // The change arrows, up and down, 11 x 12, tinted by their sprites.
    shape(c, 0, 42, 11, 12, kWhite, [](float u, float v) { return std::fabs(u - 0.5f) < v * 0.5f; });
    shape(c, 11, 42, 11, 12, kWhite, [](float u, float v) { return std::fabs(u - 0.5f) < (1 - v) * 0.5f; });
    // The picture of content variant 1: a card with a mark, 28 x 22.
    corner(c, 100, 101, 114, 112, kEdge, kPanelLight, 1);
    shape(c, 100, 101, 28, 22, kEdge, [](float u, float v) {
        const bool frame = u < 0.06f || u > 0.94f || v < 0.08f || v > 0.92f;
        return frame || (std::fabs(u - 0.5f) < 0.2f && std::fabs(v - 0.5f) < 0.2f);
    });
    letters(c, face, "!", 12, 100, 101, 28, 22, kGold);
    // The loading icon's three pieces, 46 x 46: a ball and two rings.
    shape(c, 128, 0, 46, 46, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.2f; });
    shape(c, 128, 0, 46, 46, kBlack, [](float u, float v) {
        const float d = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
        return d < 0.012f || (d > 0.07f && d < 0.09f && static_cast<int>(std::atan2(v - 0.5f, u - 0.5f) * 2.5f + 8) % 2);
    });
    for (int k = 0; k < 2; k++)
        shape(c, 176 - 48 * k, 46 * k + 2 * k, 46, 46, k ? kGold : kEdge, [k](float u, float v) {
            const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
            const float a = std::atan2(v - 0.5f, u - 0.5f);
            return d > 0.38f && d < 0.48f && (k ? a > 0 : a < 1.5f);
        });
    return c;
}

// The position icons: 23 cells of 28 x 15 in columns of 8.
const char* const kPositionLabels[23] = {"GK", "SW", "CB", "LB", "RB", "LWB", "RWB", "DF", "DM", "CM", "LM", "RM",
                                         "AM", "OM", "LW", "RW", "SS", "CF", "ST", "LF", "RF", "FW", "SUB"};
Rgba lineColour(int cell) {
    return cell == 0 ? Rgba{230, 190, 30, 128} : cell < 8 ? Rgba{40, 100, 210, 128} : cell < 16 ? Rgba{30, 160, 80, 128} : Rgba{210, 50, 50, 128};
}
Canvas positionSheet(FT_Face face) {
    Canvas c(128, 128);
    for (int n = 0; n < 23; n++) {
        const int u = (n / 8) * 29 + 1, v = (n % 8) * 16 + 1;
        shape(c, u, v, 28, 15, lineColour(n), [](float x, float y) {
            const float dx = std::max(0.0f, std::fabs(x - 0.5f) - 0.36f) * 2.0f, dy = std::max(0.0f, std::fabs(y - 0.5f) - 0.2f);
            return dx * dx + dy * dy < 0.09f;
        });
        letters(c, face, kPositionLabels[n], 10, u, v, 28, 15, kWhite);
    }
    return c;
}

// The button icons by icon index: cell, shape and label.
struct ButtonRow {
    int icon, u, v, w, h;
    int shape;  ///< 0 cross, 1 triangle, 2 square, 3 circle, 4 shoulder, 5 long
    const char* label;
};
const ButtonRow kButtons[] = {
    {0, 46, 1, 14, 15, 0, ""},   {1, 31, 1, 14, 15, 1, ""},   {2, 1, 1, 14, 15, 2, ""},    {3, 16, 1, 14, 15, 3, ""},
    {4, 1, 17, 20, 15, 4, "L1"}, {5, 25, 17, 23, 15, 4, "R1"}, {6, 1, 33, 20, 15, 4, "L2"}, {7, 25, 33, 23, 15, 4, "R2"},
    {8, 30, 49, 28, 15, 5, "SEL"}, {9, 1, 49, 28, 15, 5, "START"},
};
Canvas buttonSheet(FT_Face face) {
    Canvas c(64, 64);
    constexpr Rgba kKey{60, 64, 72, 128}, kMark[4] = {{120, 170, 240, 128}, {90, 210, 170, 128}, {230, 140, 200, 128}, {240, 110, 100, 128}};
    for (const ButtonRow& b : kButtons) {
        if (b.shape < 4) {
            shape(c, b.u, b.v, b.w, b.h, kKey, [](float x, float y) { return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) < 0.23f; });
            const Rgba m = kMark[b.shape];
            shape(c, b.u, b.v, b.w, b.h, m, [s = b.shape](float x, float y) {
                const float dx = x - 0.5f, dy = y - 0.5f;
                switch (s) {
                    case 0: return std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.06f && std::fabs(dx) < 0.25f;
                    case 1: return dy < 0.18f && dy > 0.12f - 0.0f ? std::fabs(dx) < 0.26f
                                                                  : (dy <= 0.12f && dy > -0.26f && std::fabs(std::fabs(dx) - (dy + 0.26f) * 0.6f) < 0.06f);
                    case 2: return std::max(std::fabs(dx), std::fabs(dy)) < 0.23f && std::max(std::fabs(dx), std::fabs(dy)) > 0.16f;
                    default: return std::fabs(std::sqrt(dx * dx + dy * dy) - 0.2f) < 0.05f;
                }
            });
        } else {
            shape(c, b.u, b.v, b.w, b.h, kKey, [](float x, float y) {
                const float dx = std::max(0.0f, std::fabs(x - 0.5f) - 0.3f) * 1.6f, dy = y - 0.5f;
                return dx * dx + dy * dy < 0.2f;
            });
            letters(c, face, b.label, b.shape == 5 ? 7 : 9, b.u, b.v, b.w, b.h, kWhite);
        }
    }
    return c;
}

void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
int exponent(int n) {
    int e = 1;
    while ((n - 1) >> e) e++;
    return n ? e : 0;
}
// GS blocks of one 32-bit level: table rows {width, height, blocks}, then pages of 64 x 32.
int gsBlocks32(int w, int h) {
    constexpr int kRows[5][3] = {{8, 8, 1}, {16, 8, 2}, {16, 16, 4}, {32, 16, 8}, {32, 32, 16}};
    for (const auto& r : kRows)
        if (w <= r[0] && h <= r[1]) return r[2];
    return (w + 63) / 64 * ((h + 31) / 32) * 32;
}
}  // namespace

PackBytes uiGameTexture32(uint32_t number, int w, int h, const std::vector<uint8_t>& rgba) {
    // A 32-bit texture with no palette: header, then R, G, B, A texels.
    PackBytes t(64 + size_t(w) * h * 4, 0);
    put32(t, 0, 0x29857294u);
    put32(t, 4, 1);
    put32(t, 8, static_cast<uint32_t>(t.size()));
    put32(t, 12, number);
    put16(t, 16, 64);
    put16(t, 18, 0);
    put16(t, 20, static_cast<uint32_t>(w));
    put16(t, 22, static_cast<uint32_t>(h));
    t[24] = static_cast<uint8_t>((w + 63) / 64);
    t[25] = 0;
    t[26] = static_cast<uint8_t>(exponent(w));
    t[27] = static_cast<uint8_t>(exponent(h));
    put32(t, 32, static_cast<uint32_t>(w * h * 4 / 16));
    put16(t, 40, static_cast<uint32_t>(w));
    put16(t, 42, static_cast<uint32_t>(h));
    t[44] = static_cast<uint8_t>(t[24] + (w % 64 ? 1 : 0));
    t[45] = 0;
    put16(t, 46, static_cast<uint32_t>((gsBlocks32(w, h) + 31) / 32));
    std::copy(rgba.begin(), rgba.end(), t.begin() + 64);
    return t;
}

PackBytes uiTexturePack(const std::vector<PackBytes>& textures, const std::vector<std::string>& names) {
    // u8 count; u32 name table; u32 block table; the names; the blocks.
    PackBytes p(12, 0);
    p[0] = static_cast<uint8_t>(textures.size());
    const size_t nameTable = p.size();
    put32(p, 4, static_cast<uint32_t>(nameTable));
    p.resize(p.size() + 4 * names.size(), 0);
    for (size_t i = 0; i < names.size(); i++) {
        put32(p, nameTable + 4 * i, static_cast<uint32_t>(p.size()));
        p.insert(p.end(), names[i].begin(), names[i].end());
        p.push_back(0);
    }
    while (p.size() % 4) p.push_back(0);
    const size_t blockTable = p.size();
    put32(p, 8, static_cast<uint32_t>(blockTable));
    p.resize(p.size() + 4 * textures.size(), 0);
    for (size_t i = 0; i < textures.size(); i++) {
        put32(p, blockTable + 4 * i, static_cast<uint32_t>(p.size()));
        const PackBytes b = packBlock(textures[i], 1);
        p.insert(p.end(), b.begin(), b.end());
        while (p.size() % 4) p.push_back(0);
    }
    return p;
}

bool uiMenuTextures(const std::string& fontDir, PackBytes& pack, std::string& err) {
    FT_Library lib;
    FT_Face face = nullptr;
    const std::string path = fontDir + "/dejavu/DejaVuSansCondensed-Bold.ttf";
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) {
        err = "cannot open font " + path;
        return false;
    }
    const Canvas sheets[3] = {commonWindow(face), positionSheet(face), buttonSheet(face)};
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    std::vector<PackBytes> textures;
    std::vector<std::string> names;
    for (int i = 0; i < 3; i++) {
        std::vector<uint8_t> rgba;
        for (const Rgba& p : sheets[i].px) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        const uint32_t id = SPR_TEX_NAME_FIRST + static_cast<uint32_t>(i);
        textures.push_back(uiGameTexture32(id, sheets[i].w, sheets[i].h, rgba));
        names.push_back(sprTexBuiltinName(id));
    }
    pack = uiTexturePack(textures, names);
    return true;
}
