// The emblem picture atlases: national emblems (flags in three colours), club
// shields with initials, and the two-colour patterns that team composites
// recolour; one atlas of 32 x 32 pictures and one of 64 x 64.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "teamcolours.h"
#include "uigen.h"

namespace {
// Football colours: palette index = 1 + row, its shade at 1 + 16 + row.
constexpr const uint8_t (&kColours)[TEAM_COLOURS][3] = teamColourTable;
constexpr uint8_t kOutline = 1 + TEAM_COLOUR_BLACK;  ///< the black row
constexpr uint8_t kWhite = 1 + TEAM_COLOUR_WHITE;
constexpr uint8_t shade(uint8_t c) { return static_cast<uint8_t>(c + 16); }

using Image = std::vector<uint8_t>;  // size x size indices

// National emblem families: flag designs on a 3:2 field.
enum FlagDesign { FLAG_VTRI, FLAG_HTRI, FLAG_NORDIC, FLAG_DISC, FLAG_DIAG, FLAG_HBI, FLAG_CANTON, FLAG_SALTIRE, FLAG_COUNT };
static_assert(FLAG_COUNT == TEAM_FLAG_DESIGNS, "the kits take a nation's colours by its design count");
// Returns a palette index taken from c, not a table row. The third colour appears only in the two
// tricolours and the canton.
uint8_t flagTexel(FlagDesign d, const uint8_t c[3], float u, float v) {  // u, v in 0..1
    switch (d) {
        case FLAG_VTRI: return c[u < 1 / 3.0f ? 0 : u < 2 / 3.0f ? 1 : 2];
        case FLAG_HTRI: return c[v < 1 / 3.0f ? 0 : v < 2 / 3.0f ? 1 : 2];
        // The arms look equally thick because the field is 3:2: 0.16 of the width and 0.24 of the
        // height are the same length, 4.8 pixels each on a 30 x 20 flag.
        case FLAG_NORDIC: return (std::fabs(u - 0.36f) < 0.08f || std::fabs(v - 0.5f) < 0.12f) ? c[1] : c[0];
        // 2.25 is 1.5 squared. It turns u into units of the flag's height, so the disc is round
        // instead of stretched; its radius is about 0.26 of the height.
        case FLAG_DISC: return (u - 0.5f) * (u - 0.5f) * 2.25f + (v - 0.5f) * (v - 0.5f) < 0.07f ? c[1] : c[0];
        case FLAG_DIAG: return u + v < 1.0f ? c[0] : c[1];
        case FLAG_HBI: return v < 0.5f ? c[0] : c[1];
        // Six stripes alternate between the first two colours, and the canton covers the upper
        // three of them.
        case FLAG_CANTON: return u < 0.42f && v < 0.5f ? c[2] : (static_cast<int>(v * 6) % 2 ? c[1] : c[0]);
        case FLAG_SALTIRE: return std::fabs(u - v) < 0.1f || std::fabs(u + v - 1) < 0.1f ? c[1] : c[0];
        case FLAG_COUNT: break;
    }
    return c[0];
}

// Pixels outside the flag keep index 0, the clear palette entry. Nation 13 gets design 5, two
// horizontal halves, and colour pick 1, which is indexes 8, 3 and 4.
Image nationEmblem(uint32_t n, int size) {
    Image img(size_t(size) * size, 0);
    // The design by n mod 8 and the colours by n / 8: no two nations alike.
    uint8_t c[3];
    teamNationPick(n, c);
    const FlagDesign d = static_cast<FlagDesign>(n % FLAG_COUNT);
    // A 32-pixel cell holds a 30 x 20 flag starting at row 6, with one clear column on each side.
    const int w = size - 2, h = w * 2 / 3, top = (size - h) / 2;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            img[size_t(top + y) * size + 1 + x] =
                edge ? kOutline : flagTexel(d, c, (x + 0.5f) / w, (y + 0.5f) / h);
        }
    return img;
}

// Club shields: a heater shield in the first colour with a band of the
// second, outlined, the club's two initials in white on top.
enum ShieldBand { BAND_NONE, BAND_V, BAND_H, BAND_DIAG, BAND_HALF, BAND_COUNT };
bool inShield(float u, float v) {  // u in -1..1, v in 0..1
    if (v < 0 || v > 1 || std::fabs(u) > 1) return false;
    // Below v = 0.55 the sides follow an ellipse that closes to a point at v = 1; 0.2025 is 0.45
    // squared, the remaining height. At v = 0.775 the half-width is about 0.87. The max keeps
    // rounding near the tip from giving sqrt a negative number.
    return v < 0.55f || std::fabs(u) <= std::sqrt(std::max(0.0f, 1 - (v - 0.55f) * (v - 0.55f) / 0.2025f));
}

// n counts from the first club, not from team 0. teamKitColours subtracts TEAM_FIRST_CLUB before
// the same pick, which is what keeps kit and shield in matching colours.
Image clubShield(uint32_t n, int size, FT_Face letters) {
    Image img(size_t(size) * size, 0);
    uint8_t c[3];
    teamClubPick(n, c);
    const ShieldBand band = static_cast<ShieldBand>(n % BAND_COUNT);
    const float half = (size - 2) / 2.0f;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            // The factor 1.18 pushes u past 1 before the cell's edge, so the shield is narrower
            // than its cell: 26 of 32 columns. The top and bottom rows fall outside 0..1 in v and
            // stay clear.
            const float u = (x + 0.5f - size / 2.0f) / half * 1.18f, v = (y + 0.5f - 1) / (size - 2);
            if (!inShield(u, v)) continue;
            // du and dv are one pixel in shield units. A pixel inside the shield is outline when a
            // neighbour one step left, right, up or down lies outside it, so the outline follows
            // the curve too.
            const float du = 2.0f / (size - 2) * 1.18f, dv = 1.0f / (size - 2);
            const bool edge = !inShield(u - du, v) || !inShield(u + du, v) || !inShield(u, v - dv) || !inShield(u, v + dv);
            uint8_t t = c[0];
            if ((band == BAND_V && std::fabs(u) < 0.3f) || (band == BAND_H && std::fabs(v - 0.45f) < 0.12f) ||
                (band == BAND_DIAG && std::fabs(u * 0.5f - v + 0.5f) < 0.12f) || (band == BAND_HALF && u > 0))
                t = c[1];
            img[size_t(y) * size + x] = edge ? kOutline : t;
        }
    // Initials: two letters from the club's number.
    // Two letters from the club's number, no pair twice among 676 clubs.
    const char initials[3] = {static_cast<char>('A' + n % 26), static_cast<char>('A' + (n / 26 * 5 + n * 3 + 7) % 26), 0};
    // With no face, or one that refuses the size, the shield is returned without letters. The
    // letters are 12 pixels high in a 32-pixel cell and 24 in a 64-pixel one.
    if (letters && !FT_Set_Pixel_Sizes(letters, 0, static_cast<FT_UInt>(size * 3 / 8))) {
        int pen = 0, widths[2] = {0, 0};
        // A first pass only measures, since the pair can be centred only once both widths are
        // known. FreeType gives advances in 1/64 pixel, hence the shift by 6.
        for (int i = 0; i < 2; i++)
            if (!FT_Load_Char(letters, static_cast<unsigned char>(initials[i]), FT_LOAD_DEFAULT))
                widths[i] = static_cast<int>(letters->glyph->advance.x >> 6);
        pen = (size - widths[0] - widths[1]) / 2;
        const int baseline = size * 5 / 9;
        for (int i = 0; i < 2; i++) {
            if (FT_Load_Char(letters, static_cast<unsigned char>(initials[i]), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
            const FT_Bitmap& b = letters->glyph->bitmap;
            for (unsigned y = 0; y < b.rows; y++)
                for (unsigned x = 0; x < b.width; x++) {
                    // The mono bitmap packs eight pixels to a byte, leftmost in the highest bit: x
                    // = 10 is byte 1 shifted right by 5.
                    if (!(b.buffer[y * b.pitch + x / 8] >> (7 - x % 8) & 1)) continue;
                    const int tx = pen + letters->glyph->bitmap_left + static_cast<int>(x);
                    const int ty = baseline - letters->glyph->bitmap_top + static_cast<int>(y);
                    // White letters, black where they cross white.
                    uint8_t* t = tx >= 0 && ty >= 0 && tx < size && ty < size ? &img[size_t(ty) * size + tx] : nullptr;
                    // Index 0 is left alone, so a letter wider than the shield is clipped to its
                    // shape and never marks the clear surround.
                    if (t && *t) *t = *t == kWhite ? kOutline : kWhite;
                }
            pen += widths[i];
        }
    }
    return img;
}

// The twelve two-colour patterns (indices 1 and 2) behind a team's emblem.
Image composite(uint32_t variant, int size) {
    Image img(size_t(size) * size, 0);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            bool second = false;
            switch (variant) {
                case 0: second = false; break;                                     // plain
                case 1: second = u >= 0.5f; break;                                 // halves
                case 2: second = v >= 0.5f; break;                                 // top and bottom
                // The cast numbers the stripes 0..7 and the odd ones take the second colour; in a
                // 32-pixel cell each is 4 pixels wide.
                case 3: second = static_cast<int>(u * 8) % 2; break;               // stripes
                case 4: second = static_cast<int>(v * 8) % 2; break;               // hoops
                case 5: second = std::fabs(u - v) < 0.15f; break;                  // sash
                case 6: second = (u < 0.5f) != (v < 0.5f); break;                  // quarters
                // The band's middle line is at v = 0.3 in the centre and 0.8 at both sides, so the
                // chevron points up.
                case 7: second = std::fabs(v - 0.3f - std::fabs(u - 0.5f)) < 0.1f; break;  // chevron
                case 8: second = u < 0.1f || u > 0.9f || v < 0.1f || v > 0.9f; break;      // border
                case 9: second = std::fabs(u - 0.5f) < 0.14f; break;               // centre stripe
                case 10: second = std::fabs(v - 0.5f) < 0.14f; break;              // centre band
                case 11: second = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2; break;  // chequers
                default: break;
            }
            img[size_t(y) * size + x] = second ? 2 : 1;
        }
    return img;
}

// Stores the low 16 bits, low byte first on any host; higher bits are dropped. put32 builds on
// this order.
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// The 256-entry palettes, alpha on the 0..128 scale: entry 0 clear, then the
// colours and their shades; the pattern table shows grey and white.
PackBytes palette(int table) {
    PackBytes p(1024, 0);
    for (int i = 0; i < 16; i++)
        for (int s = 0; s < 2; s++) {
            const size_t at = 4 * size_t(1 + i + 16 * s);
            // The second pass stores the shade at three quarters of the colour: 204 becomes 153.
            // Row 2 is thus entry 3 and its shade entry 19.
            for (int k = 0; k < 3; k++) p[at + k] = static_cast<uint8_t>(kColours[i][k] * (s ? 3 : 4) / 4);
            p[at + 3] = 128;
        }
    // Only R, G and B are replaced, so the alpha of 128 set above stays. Entries 1 and 2 are the
    // two indices that composite writes.
    if (table == 2) {
        const uint8_t pattern[2][3] = {{200, 200, 200}, {250, 250, 250}};
        for (int i = 0; i < 2; i++) std::memcpy(&p[4 * size_t(1 + i)], pattern[i], 3);
    }
    return p;
}
}  // namespace

// Works in two passes over the tables: the first lays down palettes, table records and blank
// entries, the second appends the packed images and fills the entries in. If the font cannot be
// opened, out is left untouched and err names the path.
bool uiAtlasBuild(const UiAtlasRow& row, const std::string& fontDir, PackBytes& out, std::string& err) {
    FT_Library lib;
    FT_Face face = nullptr;
    const std::string path = fontDir + "/dejavu/DejaVuSans-Bold.ttf";
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) {
        err = "cannot open font " + path;
        return false;
    }
    const int size = row.cell;
    // Header, three table records, three palettes, entries, images.
    const size_t tablesAt = 16, palettesAt = tablesAt + 3 * 12;
    size_t entriesAt = palettesAt + 3 * 1024;
    out.assign(entriesAt, 0);
    put32(out, 0, static_cast<uint32_t>(size * size));
    out[4] = out[5] = out[6] = out[7] = static_cast<uint8_t>(size);
    put32(out, 8, static_cast<uint32_t>(tablesAt));
    std::vector<size_t> entryStart;
    for (int t = 0; t < UI_ATLAS_TABLES; t++) {
        const PackBytes p = palette(t);
        std::copy(p.begin(), p.end(), out.begin() + palettesAt + 1024 * t);
        put16(out, tablesAt + 12 * t, static_cast<uint32_t>(uiAtlasTableCounts[t]));
        put32(out, tablesAt + 12 * t + 4, static_cast<uint32_t>(palettesAt + 1024 * t));
        put32(out, tablesAt + 12 * t + 8, static_cast<uint32_t>(out.size()));
        // Kept as an offset, because out grows again and its storage may move. All entry blocks
        // must be reserved before the first image is appended, or images would land between them.
        entryStart.push_back(out.size());
        out.resize(out.size() + 8 * size_t(uiAtlasTableCounts[t]), 0);
    }
    for (int t = 0; t < UI_ATLAS_TABLES; t++)
        for (int n = 0; n < uiAtlasTableCounts[t]; n++) {
            const Image img = t == 0 ? nationEmblem(n, size) : t == 1 ? clubShield(n, size, face) : composite(n, size);
            // compressBound gives the worst case for the buffer; compress2 then sets len to the
            // real length, to which z is cut. Even a 64 x 64 picture stays well within the entry's
            // 16-bit length.
            uLongf len = compressBound(static_cast<uLong>(img.size()));
            PackBytes z(len);
            compress2(z.data(), &len, img.data(), static_cast<uLong>(img.size()), 9);
            z.resize(len);
            const size_t e = entryStart[t] + 8 * size_t(n);
            put16(out, e, static_cast<uint32_t>(n));
            put16(out, e + 2, static_cast<uint32_t>(z.size()));
            // The image's offset is the size of out at this moment, so it must be written before
            // the insert.
            put32(out, e + 4, static_cast<uint32_t>(out.size()));
            out.insert(out.end(), z.begin(), z.end());
        }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return true;
}
