// Font files rasterised from the Debian fonts: every glyph a full cell high,
// so the text draw needs no bearings, grey levels in 16 or 256 steps.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "uigen.h"
#include "uilayout.h"
#include "ui/menufileid.h"
#include <map>

namespace {
// Indexed by the face constants, so the order must follow theirs. The paths are relative to the
// font directory given to the build.
const char* const kFaceFiles[FACE_COUNT] = {
    "dejavu/DejaVuSans.ttf",          "dejavu/DejaVuSans-Bold.ttf",          "dejavu/DejaVuSans-Oblique.ttf",
    "dejavu/DejaVuSans-BoldOblique.ttf", "dejavu/DejaVuSansCondensed.ttf",  "dejavu/DejaVuSansCondensed-Bold.ttf",
    "dejavu/DejaVuSansCondensed-Oblique.ttf", "dejavu/DejaVuSerif.ttf",     "dejavu/DejaVuSerif-Italic.ttf",
    "dejavu/DejaVuSansMono.ttf",      "vlgothic/VL-Gothic-Regular.ttf",     "alee/Bandal.ttf",
};
}  // namespace

// A number out of range gives an empty string, not null, so the result can be used as text
// directly.
const char* uiFaceFile(int face) { return face >= 0 && face < FACE_COUNT ? kFaceFiles[face] : ""; }

// Returns the size in pixels, or 0 if nothing above 2 fits or FreeType refuses a size. The face is
// left set to the size returned, and sizeFace relies on that when it reads the metrics.
int uiFacePixelSize(FT_FaceRec_* face, int cell) {
    // The largest size whose ascender and descender fit the cell.
    for (int px = cell; px > 2; px--) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px))) return 0;
        // FreeType measures in 64ths of a pixel, and adding 63 rounds up: 1217 / 64 = 19.02 counts
        // as 20. The descender is negative, so it is negated first. Rounding down could let a
        // glyph reach out of the cell.
        const int asc = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        const int desc = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        if (asc + desc <= cell) return px;
    }
    return 0;
}

namespace {
// One drawn character before packing. The code point decides its block, while the packed UTF-8
// code is what the font file stores.
struct Glyph {
    uint32_t cp, code;
    int advance, width;   ///< advance in pixels; image width in texels
    std::vector<uint8_t> grey;  ///< width x cell, 0..255
};

// The handle is null until the face is first needed; uiFontBuild opens and releases it.
struct Face {
    FT_Face face = nullptr;
    int baseline = 0;
};

// The baseline that centres the face's ascender and descender in the cell.
bool sizeFace(Face& f, int cell) {
    if (!uiFacePixelSize(f.face, cell)) return false;
    const int asc = static_cast<int>((f.face->size->metrics.ascender + 63) >> 6);
    const int desc = static_cast<int>((-f.face->size->metrics.descender + 63) >> 6);
    // Spare height is split above and below: a cell of 24 with ascender 17 and descender 5 has 2
    // spare, so the baseline is at 18.
    f.baseline = asc + (cell - asc - desc) / 2;
    return true;
}

bool renderGlyph(Face& f, uint32_t cp, int cell, Glyph& g) {
    // Index 0 is the font's missing-glyph box. Returning false leaves the character out of the
    // file instead of storing that box.
    const FT_UInt index = FT_Get_Char_Index(f.face, cp);
    if (!index || FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
    const FT_GlyphSlot s = f.face->glyph;
    // Rounds 64ths to the nearest pixel. The range 1 to 255 is needed because the advance is
    // stored in one byte.
    g.advance = std::clamp(static_cast<int>((s->advance.x + 32) >> 6), 1, 255);
    // A glyph that starts left of the pen is moved right to column 0, since the format has no
    // bearing to hold the offset.
    const int left = std::max(0, s->bitmap_left);
    // The image covers the advance and any ink beyond it: advance 10, left 2 and a 10-wide bitmap
    // give 12.
    g.width = std::clamp(std::max(g.advance, left + static_cast<int>(s->bitmap.width)), 1, 255);
    g.grey.assign(size_t(g.width) * cell, 0);
    for (unsigned y = 0; y < s->bitmap.rows; y++) {
        // bitmap_top counts upwards from the baseline, so with baseline 18 and top 15 the first
        // row goes to cell row 3. Rows outside the cell are dropped.
        const int ty = f.baseline - s->bitmap_top + static_cast<int>(y);
        if (ty < 0 || ty >= cell) continue;
        for (unsigned x = 0; x < s->bitmap.width; x++) {
            const int tx = left + static_cast<int>(x);
            // Bitmap rows are pitch bytes apart, which may be more than the width.
            if (tx < g.width) g.grey[size_t(ty) * g.width + tx] = s->bitmap.buffer[y * s->bitmap.pitch + x];
        }
    }
    return true;
}

// Icon shapes by family of icon codes; the label is knocked out of the shape.
enum IconShape { ICON_DISC, ICON_SQUARE, ICON_UP, ICON_DIAMOND };
// Both ends of the range are included. Labels are picked by the distance from the first code and
// start again when they run out.
struct IconFamily {
    uint32_t first, last;
    IconShape shape;
    const char* labels;  ///< one letter per icon, cycling
};
// In the third family, with 14 letters, code 0xE03E is 14 past the first and gets G again. The
// ranges must not overlap, as the search in drawIcon keeps the last match.
constexpr IconFamily kIconFamilies[] = {
    {0xE000, 0xE016, ICON_DISC, "ABXYLRZCSO123456789+-<>"},       // pad buttons
    {0xE017, 0xE02F, ICON_SQUARE, "ABCDEFGHIJKLMNOPQRSTUVWXY"},   // keys
    {0xE030, 0xE07F, ICON_DIAMOND, "GDMFS123456789"},             // positions and marks
    {0xE080, 0xE08F, ICON_UP, "1234567890123456"},                // arrows and steps
    {0xE090, 0xE0B7, ICON_DISC, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?*#"},
};

float shapeCover(IconShape shape, float x, float y) {  // x, y in -1..1
    switch (shape) {
        case ICON_DISC: return x * x + y * y <= 1.0f ? 1.0f : 0.0f;
        case ICON_SQUARE: return std::fabs(x) <= 0.85f && std::fabs(y) <= 0.85f ? 1.0f : 0.0f;
        // y grows downwards, so the triangle has its point at y = -0.9 and is widest at the
        // bottom, about 0.99 to each side.
        case ICON_UP: return y <= 0.9f && std::fabs(x) <= (y + 0.9f) * 0.55f ? 1.0f : 0.0f;
        case ICON_DIAMOND: return std::fabs(x) + std::fabs(y) <= 1.0f ? 1.0f : 0.0f;
    }
    return 0.0f;
}

constexpr uint32_t kEnterSymbol = 0xE0B7;  ///< the last icon code: the Enter key on the software keyboard
constexpr uint32_t kEnterArrow = 0x21B5;   ///< the downwards arrow with corner leftwards

// Draws the shape, then cuts the letter out of it. It changes the label face's pixel size, so the
// caller must run sizeFace again before using that face for text.
bool drawIcon(Face& label, uint32_t cp, int cell, Glyph& g) {
    const IconFamily* fam = nullptr;
    for (const IconFamily& f : kIconFamilies)
        if (cp >= f.first && cp <= f.last) fam = &f;
    if (!fam) return false;
    // Leaves one clear texel on every side, so neighbouring icons do not touch.
    const int side = cell - 2;
    g.advance = cell;
    g.width = cell;
    g.grey.assign(size_t(cell) * cell, 0);
    // 4 x 4 samples a texel for smooth edges.
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            int hits = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++) {
                    // Takes the centre of each sample and maps the side onto -1 to 1.
                    const float fx = (x + (sx + 0.5f) / 4) / side * 2 - 1, fy = (y + (sy + 0.5f) / 4) / side * 2 - 1;
                    hits += shapeCover(fam->shape, fx, fy) > 0 ? 1 : 0;
                }
            // All 16 samples inside give 255, and 8 give 127.
            g.grey[size_t(y + 1) * cell + x + 1] = static_cast<uint8_t>(hits * 255 / 16);
        }
    const char letter = fam->labels[(cp - fam->first) % std::strlen(fam->labels)];
    // The letter is two thirds of the shape's side, at least 4 pixels: a cell of 24 has side 22
    // and a letter size of 14.
    if (FT_Set_Pixel_Sizes(label.face, 0, std::max(4, side * 2 / 3))) return false;
    const FT_UInt index = FT_Get_Char_Index(label.face, static_cast<unsigned char>(letter));
    if (!index || FT_Load_Glyph(label.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
    const FT_GlyphSlot s = label.face->glyph;
    // Centred by its ink, not by baseline and advance, so the letter sits in the middle of the
    // shape.
    const int ox = (cell - static_cast<int>(s->bitmap.width)) / 2, oy = (cell - static_cast<int>(s->bitmap.rows)) / 2;
    for (unsigned y = 0; y < s->bitmap.rows; y++)
        for (unsigned x = 0; x < s->bitmap.width; x++) {
            const int tx = ox + static_cast<int>(x), ty = oy + static_cast<int>(y);
            if (tx < 0 || ty < 0 || tx >= cell || ty >= cell) continue;
            uint8_t& t = g.grey[size_t(ty) * cell + tx];
            // Scales the shape down by the letter's coverage: full ink clears the texel, and
            // texels outside the shape stay 0.
            t = static_cast<uint8_t>(t * (255 - s->bitmap.buffer[y * s->bitmap.pitch + x]) / 255);
        }
    return true;
}

// Low byte first, with bits above 16 dropped. The buffer must already reach past the position, as
// nothing is grown here.
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Returns the block's place in the table, which is also its range number in the file, or -1 if no
// block holds the code point. A last value of 0 marks an empty entry.
int blockOf(uint32_t cp) {
    for (int i = 0; i < UI_FONT_RANGES; i++)
        if (uiFontBlocks[i].last && cp >= uiFontBlocks[i].first && cp <= uiFontBlocks[i].last) return i;
    return -1;
}
}  // namespace

bool uiFontBuild(const UiFontRow& row, const std::string& fontDir, const std::vector<uint32_t>& cjk, PackBytes& out,
                 std::string& err) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        err = "FreeType does not start";
        return false;
    }
    Face faces[FACE_COUNT];
    bool ok = true;
    // Opens a face on first use and keeps it for later glyphs. A failure clears ok, which
    // separates a font that cannot be used, ending the build, from a missing glyph, which is
    // skipped.
    auto open = [&](int which) -> Face* {
        Face& f = faces[which];
        if (!f.face) {
            const std::string path = fontDir + "/" + kFaceFiles[which];
            if (FT_New_Face(lib, path.c_str(), 0, &f.face) || !sizeFace(f, row.cell)) {
                err = "cannot open font " + path;
                ok = false;
                return nullptr;
            }
        }
        return &f;
    };
    std::vector<uint32_t> cps = uiFontLatinSet();
    if (row.number == UI_FONT_CJK) cps.insert(cps.end(), cjk.begin(), cjk.end());
    std::sort(cps.begin(), cps.end());
    std::vector<Glyph> glyphs;
    for (uint32_t cp : cps) {
        // No range in the file could lead to such a glyph, so it is not drawn.
        if (blockOf(cp) < 0) continue;
        Glyph g;
        g.cp = cp;
        g.code = uiPackUtf8(cp);
        bool drawn;
        // Tested before the icon range, because the icon families cover this code too. The glyph
        // keeps the code 0xE0B7 and takes just its picture from the arrow.
        if (cp == kEnterSymbol) {
            // The Enter key's symbol is the return arrow, not a lettered disc.
            Face* f = open(row.face);
            drawn = f && renderGlyph(*f, kEnterArrow, row.cell, g);
        } else if (cp >= UI_ICON_FIRST && cp <= UI_ICON_LAST) {
            Face* lf = open(FACE_SANS_BOLD);
            drawn = lf && drawIcon(*lf, cp, row.cell, g);
            // drawIcon left this face at the letter's size. Text drawn from the same face later
            // would otherwise come out too small.
            if (lf) sizeFace(*lf, row.cell);
        } else {
            Face* f = open(uiIsHangul(cp) ? FACE_HANGUL : uiIsCjk(cp) ? FACE_CJK : row.face);
            drawn = f && renderGlyph(*f, cp, row.cell, g);
        }
        if (!ok) break;
        if (drawn) glyphs.push_back(std::move(g));
    }
    // Runs after a failed build too, and the faces go before the library that owns them.
    for (Face& f : faces)
        if (f.face) FT_Done_Face(f.face);
    FT_Done_FreeType(lib);
    if (!ok) return false;

    // Header, 54 ranges, palette, glyph entries, images.
    const int paletteBytes = row.palette * 4;
    const size_t rangeAt = UI_FONT_HEADER, paletteAt = rangeAt + UI_FONT_RANGES * 8,
                 entriesAt = paletteAt + paletteBytes;
    // Clears whatever the caller had in the buffer and reserves everything up to the images, which
    // are appended once the entries' places are known.
    out.assign(entriesAt + glyphs.size() * UI_FONT_GLYPH_BYTES, 0);
    out[0] = 1;
    // Bits per texel, matching the palette of 256 or 16 colours.
    out[1] = row.palette == 256 ? 8 : 4;
    int maxWidth = 0;
    for (const Glyph& g : glyphs) maxWidth = std::max(maxWidth, g.advance);
    out[2] = static_cast<uint8_t>(maxWidth);
    out[3] = static_cast<uint8_t>(row.cell);
    put32(out, 4, rangeAt);
    put32(out, 8, paletteAt);
    put16(out, 12, row.palette);
    // White with the level as alpha (0..128): the text's colour tints it.
    for (int i = 0; i < row.palette; i++) {
        const size_t at = paletteAt + 4 * size_t(i);
        out[at] = out[at + 1] = out[at + 2] = 255;
        // Half the divisor is added to round to the nearest: of 16 levels, level 8 gives 1031 / 15
        // = 68 and level 15 gives 128.
        out[at + 3] = static_cast<uint8_t>((i * 128 + (row.palette - 1) / 2) / (row.palette - 1));
    }
    // A single pass over the glyphs, which works only if the blocks themselves stand in rising
    // order; a block out of order would leave the glyphs after it uncounted.
    size_t index = 0;
    for (int r = 0; r < UI_FONT_RANGES; r++) {
        const size_t first = index;
        // Glyphs are sorted by code point, so a block's glyphs follow one another.
        while (index < glyphs.size() && blockOf(glyphs[index].cp) == r) index++;
        put16(out, rangeAt + 8 * size_t(r), static_cast<uint32_t>(index - first));
        // Points at the first glyph entry of the block; an empty block has offset 0.
        put32(out, rangeAt + 8 * size_t(r) + 4,
              index > first ? static_cast<uint32_t>(entriesAt + first * UI_FONT_GLYPH_BYTES) : 0);
    }
    for (size_t i = 0; i < glyphs.size(); i++) {
        const Glyph& g = glyphs[i];
        const bool four = row.palette == 16;
        // An odd width needs a last half-used byte: 5 texels take 3 bytes.
        const int rowBytes = four ? (g.width + 1) / 2 : g.width;
        std::vector<uint8_t> texels(size_t(rowBytes) * row.cell, 0);
        for (int y = 0; y < row.cell; y++)
            for (int x = 0; x < g.width; x++) {
                const uint8_t v = g.grey[size_t(y) * g.width + x];
                if (four) {
                    // Rounds 0..255 to 0..15: 255 gives 15 and 128 gives 2047 / 255 = 8.
                    const uint8_t level = static_cast<uint8_t>((v * 15 + 127) / 255);
                    // The first texel of a byte in the high nibble.
                    texels[size_t(y) * rowBytes + x / 2] |= static_cast<uint8_t>(x % 2 ? level : level << 4);
                } else {
                    texels[size_t(y) * rowBytes + x] = v;
                }
            }
        // Each glyph is compressed on its own, so one can be unpacked without the others.
        uLongf packed = compressBound(texels.size());
        PackBytes z(packed);
        compress2(z.data(), &packed, texels.data(), texels.size(), 9);
        z.resize(packed);
        const size_t e = entriesAt + i * UI_FONT_GLYPH_BYTES;
        put32(out, e, g.code);
        // Sixteen bits hold the packed size, so a glyph's compressed image must stay below 65536
        // bytes.
        put16(out, e + 4, static_cast<uint32_t>(z.size()));
        out[e + 6] = static_cast<uint8_t>(g.advance);
        out[e + 7] = static_cast<uint8_t>(row.cell);
        out[e + 8] = static_cast<uint8_t>(rowBytes);
        out[e + 9] = static_cast<uint8_t>(row.cell);
        out[e + 10] = static_cast<uint8_t>(g.width);
        out[e + 11] = static_cast<uint8_t>(row.cell);
        // The end of the buffer is where this image will start, so the offset must be written
        // before the image is appended.
        put32(out, e + 12, static_cast<uint32_t>(out.size()));
        out.insert(out.end(), z.begin(), z.end());
    }
    return true;
}

// Appends every generated file to the list. On the first failure it returns false with the reason
// in err, and the list keeps the files made so far.
bool uiGenerate(const std::string& fontDir, std::vector<UiFile>& out, std::string& err) {
    std::vector<std::string> texts(uiFontExtraTexts, uiFontExtraTexts + uiFontExtraTextCount);
    for (const UiTextRow& r : uiTexts())
        for (int lang = 0; lang < 5; lang++) texts.push_back(uiTextWording(r, lang));
    // The wordings of all five languages and the extra texts decide which characters the CJK font
    // gets, so they are gathered before any font is built.
    const std::vector<uint32_t> cjk = uiFontCjkSet(texts);
    for (const UiFontRow& row : uiFonts()) {
        UiFile f{row.fileId, 0, {}};
        if (!uiFontBuild(row, fontDir, cjk, f.bytes, err)) return false;
        out.push_back(std::move(f));
    }
    for (const UiLayout& l : uiLayouts()) out.push_back(UiFile{l.fileId, 0, uiLayoutFile(l)});
    for (const UiLayoutPack& p : uiLayoutPacks()) out.push_back(UiFile{p.fileId, 0, uiLayoutPackFile(p)});
    // Every menu data row's texture pack in every language archive, at the
    // file its column names there; rows sharing a file write it once.
    std::map<int, PackBytes> rowPacks;
    // Built once per row and copied for each language below, since these packs do not depend on
    // the language.
    for (int n = 0; n < MN_MENU_FILE_ROWS; n++)
        if (!uiMenuRowPack(n, fontDir, rowPacks[n], err)) return false;
    for (int lang = 0; lang < UI_LANGS; lang++) {
        std::map<uint32_t, int> rows;  // file id -> its first menu data row
        // emplace ignores an id already present, so the lowest row supplies the shared file.
        // Languages from 5 on read column 0.
        for (int n = 0; n < MN_MENU_FILE_ROWS; n++) rows.emplace(mnMenuFileIdAt(n, lang < 5 ? lang : 0), n);
        for (const auto& [id, n] : rows) out.push_back(UiFile{id, uiLangLetter[lang], rowPacks[n]});
    }
    for (const UiAtlasRow& row : uiAtlases()) {
        UiFile f{row.fileId, 0, {}};
        if (!uiAtlasBuild(row, fontDir, f.bytes, err)) return false;
        out.push_back(std::move(f));
    }
    // Each language data row's pack in each archive, at the file its column
    // names there; languages 5 and above read column 0 from the last archive.
    for (int lang = 0; lang < UI_LANGS; lang++) {
        std::map<uint32_t, int> rows;  // file id -> language data row, each file once
        const int column = lang < 5 ? lang : 0;
        for (int n = 0; n < MN_LANG_FILE_ROWS; n++) rows.emplace(mnLangFileIdAt(n, column), n);
        // Unlike the menu packs, these are built afresh for each language, because the wording
        // differs.
        for (const auto& [id, n] : rows) out.push_back(UiFile{id, uiLangLetter[lang], uiTextPack(n, lang < 5 ? lang : 0)});
    }
    return true;
}
