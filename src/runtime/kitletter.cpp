// Kit name and number lettering.
#include "runtime/kitletter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "render/person.h"
#include "render/texobj.h"
#include "runtime/appearance.h"
#include "runtime/object.h"
#include "runtime/objnode.h"
#include "runtime/texture.h"

// Glyph rectangles: 'A'..'Z', other, '_', '.', '0'..'9'. Letters come from the
// name glyph image, digits from the number glyph image.
const LetGlyph letGlyphs[39] = {
    {2, 1, 18, 30},   {24, 1, 14, 30},  {42, 1, 16, 30},  {62, 1, 16, 30},  {82, 1, 12, 30},  {98, 1, 12, 30},
    {114, 1, 16, 30}, {134, 1, 14, 30}, {152, 1, 6, 30},  {162, 1, 12, 30}, {178, 1, 14, 30}, {196, 1, 14, 30},
    {214, 1, 18, 30}, {236, 1, 16, 30}, {2, 33, 18, 30},  {24, 33, 14, 30}, {42, 33, 18, 30}, {64, 33, 16, 30},
    {84, 33, 14, 30}, {102, 33, 16, 30}, {122, 33, 14, 30}, {140, 33, 18, 30}, {162, 33, 20, 30}, {186, 33, 16, 30},
    {206, 33, 16, 30}, {226, 33, 16, 30}, {0, 0, 3, 30},   {0, 0, 1, 30},    {246, 33, 4, 30},  {0, 0, 32, 64},
    {34, 0, 20, 64},  {64, 0, 32, 64},  {96, 0, 32, 64},  {128, 0, 32, 64}, {0, 64, 32, 64},  {32, 64, 32, 64},
    {64, 64, 32, 64}, {96, 64, 32, 64}, {128, 64, 32, 64},
};

namespace {

// A kerned pair. The advance is the whole step from the start of a to the start of b at level 0;
// it replaces a's width instead of correcting it.
struct Pair {
    char a, b;
    int8_t advance;
};
const Pair kPairs[] = {
    {'A', 'T', 14}, {'A', 'V', 14}, {'A', 'W', 16}, {'A', 'Y', 13}, {'F', 'A', 8},  {'F', 'J', 6},  {'F', '.', 12},
    {'L', 'T', 10}, {'L', 'V', 10}, {'L', 'W', 10}, {'L', 'Y', 8},  {'P', 'A', 12}, {'P', 'J', 8},  {'P', '.', 14},
    {'T', 'A', 12}, {'T', 'J', 10}, {'T', '.', 16}, {'V', 'A', 12}, {'V', 'J', 12}, {'V', '.', 16}, {'W', 'A', 18},
    {'W', 'J', 18}, {'W', '.', 22}, {'Y', 'A', 10}, {'Y', 'J', 10}, {'Y', '.', 14}, {'.', 'T', 2},  {'.', 'V', 2},
    {'.', 'W', 2},  {'.', 'Y', 2},
};

LetNumberCache gNumbers[APP_PERSONS];
LetNameCache gNames[APP_PERSONS];
bool gCachesReady;

// Must run before either cache is read. Zeroed globals would pass for a finished drawing of record
// 0 with empty text, and a build that matched them would be skipped; 255 marks an entry as not
// drawn.
void ensureCaches() {
    if (gCachesReady) return;
    for (LetNumberCache& c : gNumbers) c = LetNumberCache{255, {}};
    for (LetNameCache& c : gNames) c = LetNameCache{255, 0, {}};
    gCachesReady = true;
}

// Work textures and the coverage buffer of one name.
alignas(16) uint8_t gWork64[64 + 64 + 64 * 64 / 2];
// Each work buffer holds w * h / 2 bytes of 4-bit texels and 128 bytes besides, here 512 + 128.
// The buffers and gCells are shared between persons, so one build must be done with them before
// the next begins.
alignas(16) uint8_t gWork32[64 + 64 + 32 * 32 / 2];
alignas(16) uint8_t gWorkName[64 + 64 + 256 * 64 / 2];
alignas(16) uint8_t gWorkName8[64 + 64 + 32 * 8 / 2];
uint8_t gCells[256 * 64 * 4];

// Elements 0 and 1 are the x axis, 4 and 5 the y axis, 12 and 13 the translation. letDrawName
// overwrites this shared matrix for each glyph it draws and does not restore it.
float gLetter[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Looks one character ahead; the last character meets the terminator and falls back to its own
// width. "AT" at level 0 is 14 + 16 = 30. The shift is applied per character, so odd widths round
// down one by one.
int advance(const char* t, int i, int level) {
    const int pair = t[i + 1] ? letPairAdvance(t[i], t[i + 1]) : -1;
    const int w = pair >= 0 ? pair : letGlyphs[letGlyphIndex(t[i])].w;
    return w >> level;
}

// Spacing between non-digit characters that still fits the maximum width.
int spacing(int level, const char* text, int maxWidth) {
    const int w = letTextWidth(text, level);
    const int len = int(std::strlen(text));
    int n = 0;
    for (int i = 0; i + 1 < len; i++)
        if (!isDigit(text[i])) n++;
    // The widest gap that fits wins: a width of 200 with 10 gaps and a limit of 230 fails with 4
    // (240) and passes with 3 (230). The final 1 is not checked, so a long text can still exceed
    // the limit.
    for (int s : {4, 3, 2})
        if (w + n * s <= maxWidth) return s;
    return 1;
}

// Coordinates outside the image read as 0, which letDrawGlyph treats as empty. In 4-bit images the
// even x sits in the low nibble: x = 5 on row 0 is the high nibble of byte 2.
int glyphTexel(const void* t, int x, int y) {
    const int w = TexGetWidth(t), h = TexGetHeight(t);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const uint8_t* px = texGetPixelData(t);
    if (texGetKind(t) == TEXK_8BIT) return px[y * w + x];
    const uint8_t b = px[(y * w + x) / 2];
    return (x & 1) ? b >> 4 : b & 15;
}

// The texture is built over a static buffer, so it is good only until the next call on that
// buffer. The clear is needed because letDrawNumber blits glyphs without wiping what lies around
// them.
void* work(uint8_t* buffer, size_t size, int w, int h) {
    std::memset(buffer, 0, size);
    return texCreate(buffer, 0, TEXK_4BIT, w, h);
}

// Node parameters travel as 32-bit words. This keeps the float's bit pattern, where a plain cast
// would turn 0.25 into 0.
uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

AppRecord* recordOf(const EngineObject* obj) { return obj && obj->index < APP_PERSONS ? appBinding(obj->index) : nullptr; }

// "Shown" on every level of detail, or on none.
constexpr uint32_t kShowAll = 0x20011111u, kHideAll = 0x20000000u;

}  // namespace

// Anything unlisted, lower case and space included, shares entry 26, so text must be in upper case
// to show its letters.
int letGlyphIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= '0' && c <= '9') return 29 + (c - '0');
    if (c == '_') return 27;
    if (c == '.') return 28;
    return 26;
}

int letPairAdvance(char a, char b) {
    for (const Pair& p : kPairs)
        if (p.a == a && p.b == b) return p.advance;
    return -1;
}

// Null for a person outside 0..APP_PERSONS - 1.
const LetNumberCache* letNumberCache(int person) {
    ensureCaches();
    return person >= 0 && person < APP_PERSONS ? &gNumbers[person] : nullptr;
}
const LetNameCache* letNameCache(int person) {
    ensureCaches();
    return person >= 0 && person < APP_PERSONS ? &gNames[person] : nullptr;
}

int letTextWidth(const char* text, int level) {
    int w = 0;
    for (int i = 0; text[i]; i++) w += advance(text, i, level);
    return w;
}

// Counts a gap after each non-digit except the last character, the same rule letDrawName follows
// when it moves its pen. The two must stay in step or names drift off centre. "AT" with room to
// spare is 30 + 1 * 4 = 34.
int letFitWidth(int level, const char* text, int maxWidth) {
    const int w = letTextWidth(text, level);
    const int len = int(std::strlen(text));
    int n = 0;
    for (int i = 0; i + 1 < len; i++)
        if (!isDigit(text[i])) n++;
    return w + n * spacing(level, text, maxWidth);
}

void letDrawNumber(void* numberTexture, const char* text, void* glyphTexture) {
    if (!numberTexture || !glyphTexture) return;
    // Centres the text. Digits add no gaps, so the limit of 0 does not affect them: "17" is 20 +
    // 32 = 52 wide and starts at (64 - 52) / 2 = 6 in a 64-texel texture.
    int pen = (TexGetWidth(numberTexture) - letFitWidth(0, text, 0)) / 2;
    for (int i = 0; text[i]; i++) {
        const LetGlyph& g = letGlyphs[letGlyphIndex(text[i])];
        const TexRect r{g.x, g.y, g.w, g.h};
        texBlitIndexedRaw(numberTexture, glyphTexture, pen, 0, &r);
        pen += advance(text, i, 0);
    }
}

// Sets the first twelve elements only; the translation in 12..15 keeps its old value until it is
// written separately, as letDrawName does.
void objSetLetterMatrix(const float rows[12]) { std::memcpy(gLetter, rows, 12 * sizeof(float)); }
float* letLetterMatrix() { return gLetter; }

// Works from glyph to buffer: each non-empty texel is moved through the matrix, about the glyph's
// middle, and stamped on a 2 x 2 block of cells. The result counts cell writes, so one texel can
// add up to four.
int letDrawGlyph(uint8_t* cells, int width, int height, const void* glyphTexture, const LetGlyph& g) {
    int outside = 0;
    if (!cells || !glyphTexture) return 0;
    for (int gy = 0; gy < g.h; gy++)
        for (int gx = 0; gx < g.w; gx++) {
            const int p = glyphTexel(glyphTexture, g.x + gx, g.y + gy);
            if (p == 0) continue;
            const float rx = float(gx - g.w / 2), ry = float(gy - g.h / 2);
            const float X = gLetter[0] * rx + gLetter[4] * ry + gLetter[12];
            const float Y = gLetter[1] * rx + gLetter[5] * ry + gLetter[13];
            // A plain cast would round -0.5 up to 0 and pull texels from just beyond the left or
            // top edge into the buffer.
            const int cx = int(std::floor(X)), cy = int(std::floor(Y));
            const bool outline = p >= 12;
            const int value = outline ? 255 - (p - 11) * 255 / 4 : p * 255 / 11;
            // The 2 x 2 stamp fills the holes a rotation would leave between neighbouring texels.
            // Keeping the larger value makes the result independent of the order in which stamps
            // and glyphs overlap.
            for (int dy = 0; dy < 2; dy++)
                for (int dx = 0; dx < 2; dx++) {
                    const int x = cx + dx, y = cy + dy;
                    if (x < 0 || y < 0 || x >= width || y >= height) {
                        outside++;
                        continue;
                    }
                    uint8_t& c = cells[4 * (y * width + x) + (outline ? 2 : 0)];
                    if (value > c) c = uint8_t(value);
                }
        }
    return outside;
}

// Cells are laid out by width, texels by the texture's own width, so the texture may be larger
// than the cell area. One that is too small or not 4-bit is left untouched.
void letPackCells(const uint8_t* cells, void* texture, int width, int height) {
    if (!cells || texGetKind(texture) != TEXK_4BIT || TexGetWidth(texture) < width || TexGetHeight(texture) < height)
        return;
    uint8_t* px = texGetPixelData(texture);
    const int tw = TexGetWidth(texture);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const int f = cells[4 * (y * width + x)], o = cells[4 * (y * width + x) + 2];
            // Fill alone maps to 0..11 and outline takes over from 11 to 15: fill 255 gives 11,
            // fill and outline at 100 each give 400 / 200 + 11 = 13, outline alone gives 15. The
            // threshold of 32 also keeps the divisor above zero.
            const int v = o >= 32 ? o * 4 / (f + o) + 11 : f * 11 / 255;
            uint8_t& b = px[(y * tw + x) / 2];
            // Two texels share a byte, so the neighbour's nibble has to be kept.
            b = (x & 1) ? uint8_t((b & 0x0f) | (v << 4)) : uint8_t((b & 0xf0) | v);
        }
}

void letDrawName(int levels, void* texture, const char* text, void* glyphTexture, int arch, int maxWidth) {
    if (!texture || !glyphTexture) return;
    const int tw = TexGetWidth(texture), th = TexGetHeight(texture);
    // This is the capacity of gCells at four bytes a texel; the 256 x 64 texture from letBuildName
    // uses all of it.
    if (tw <= 0 || th <= 0 || tw * th > 256 * 64) return;
    std::memset(gCells, 0, size_t(tw) * size_t(th) * 4);
    const int s = spacing(levels, text, maxWidth);
    const int textW = letFitWidth(levels, text, maxWidth);
    const float base = levels ? 8.0f : 16.0f;
    const int len = int(std::strlen(text));
    int pen = 0;
    for (int i = 0; i < len; i++) {
        const char c = text[i];
        const LetGlyph& g = letGlyphs[letGlyphIndex(c)];
        if (c != ' ') {
            // Signed distance of the glyph's centre from the middle of the text: the 'A' in a
            // 34-wide "AT" gets 9 - 17 = -8.
            const int x = (g.w / 2 - textW / 2) + pen;
            float angle = 0;
            // The turn grows with the distance from the middle and changes sign with the side;
            // shorter texts turn more. With tw 256, textW 128 and x 72 it is arch * 0.25 * 35 =
            // 8.75 * arch, which the next step quarters to about 2.19 degrees per unit of arch.
            if (arch && x) angle = float(arch) * float(x) * 0.5f / (base + float(tw) / 2) *
                                   ((1.0f - float(textW) / float(tw)) * 30.0f + 20.0f);
            const float rad = angle * 0.25f * 3.14159265f / 180.0f;
            const float rows[12] = {std::cos(rad), std::sin(rad), 0, 0, -std::sin(rad), std::cos(rad), 0, 0, 0, 0, 1, 0};
            objSetLetterMatrix(rows);
            // letDrawGlyph turns a glyph about its own middle, so the translation is where that
            // middle lands in the texture. It must be set before the call, or the previous glyph's
            // place is used again.
            gLetter[12] = float(tw / 2 + x);
            gLetter[13] = float(th / 2 + ((arch && (x > 10 || x < -10)) ? 1 : 0));
            gLetter[14] = 0;
            gLetter[15] = 1;
            letDrawGlyph(gCells, tw, th, glyphTexture, g);
        }
        pen += advance(text, i, levels);
        if (!isDigit(c) && i + 1 < len) pen += s;
    }
    letPackCells(gCells, texture, tw, th);
    texMarkTexelsDirty(sysGetWord12(texture));
}

int letBuildNumber(EngineObject* obj) {
    ensureCaches();
    AppRecord* rec = recordOf(obj);
    if (!rec) return 0;
    const int n = obj->index;
    char text[4] = "";  // three digits fit a byte; numbers from 100 up print nothing
    if (obj->shirtNumber < 100) std::snprintf(text, sizeof text, "%d", obj->shirtNumber);
    LetNumberCache& c = gNumbers[n];
    // A number from 100 up has empty text but still goes through the steps below when the cache
    // differs, which wipes the number drawn before.
    if (c.record == rec->index && std::strcmp(c.text, text) == 0) return 0;
    c.record = rec->index;
    std::memcpy(c.text, text, sizeof c.text);
    void* big = work(gWork64, sizeof gWork64, 64, 64);
    void* small = work(gWork32, sizeof gWork32, 32, 32);
    letDrawNumber(big, text, TexGetHandle(APP_TEX_KIT1 + rec->index));
    if (void* own = TexGetHandle(LET_TEX_NUMBER + n)) texCopyPixels(own, big);
    texShrinkIndexed(small, big);
    // Numbers take 32 x 32 tiles, eight to a row: person 10 lands at (64, 32).
    // objApplyNumberTextures works out the same tile as texture offsets, so change both together.
    if (void* atlas = TexGetHandle(LET_TEX_ATLAS)) texPasteIndexed(atlas, small, 32 * (n % 8), 32 * (n / 8), -1);
    return 1;
}

int letBuildName(EngineObject* obj) {
    ensureCaches();
    AppRecord* rec = recordOf(obj);
    if (!rec) return 0;
    const int n = obj->index;
    const uint8_t style = rec->data[APPB_NAME_STYLE];
    char text[LET_NAME_MAX + 1] = "";
    // With style 0 or no name the text stays empty and is still drawn, which clears an earlier
    // name. Longer names are cut to LET_NAME_MAX characters.
    if (style != 0 && obj->name) {
        std::strncpy(text, obj->name, LET_NAME_MAX);
        text[LET_NAME_MAX] = 0;
    }
    // Style 2 is drawn straight. Forcing the arch to 0 before the cache test also means that a
    // change of the unused arch byte causes no redraw.
    const uint8_t arch = style == 2 ? 0 : rec->data[APPB_ARCH];
    LetNameCache& c = gNames[n];
    if (c.record == rec->index && c.arch == arch && std::strcmp(c.text, text) == 0) return 0;
    c.record = rec->index;
    c.arch = arch;
    std::memcpy(c.text, text, sizeof text);
    void* drawn = work(gWorkName, sizeof gWorkName, 256, 64);
    letDrawName(0, drawn, text, TexGetHandle(APP_TEX_KIT2 + rec->index), arch, LET_NAME_WIDTH);
    if (void* own = TexGetHandle(LET_TEX_NAME + n)) texCopyPixels(own, drawn);
    void* small = work(gWorkName8, sizeof gWorkName8, 32, 8);
    texShrinkIndexed(small, drawn);
    // Name tiles of 32 x 8 start under three rows of number tiles, which leaves the numbers room
    // for 24 persons. Person 10 lands at (64, 104).
    if (void* atlas = TexGetHandle(LET_TEX_ATLAS)) texPasteIndexed(atlas, small, 32 * (n % 8), 8 * (n / 8) + 96, -1);
    return 1;
}

// Can be called repeatedly at little cost, as both builds return early while their cache matches.
void objUpdateLettering(EngineObject* obj) {
    if (!obj || obj->state != OBJ_SETUP || !obj->model || !obj->appearance) return;
    letBuildNumber(obj);
    letBuildName(obj);
}

// Needed when a record's glyph images change: the cache compares record and text, not the image,
// and would still look current.
void letInvalidateNumbers(int record) {
    ensureCaches();
    for (LetNumberCache& c : gNumbers)
        if (c.record == record) c.record = 255;
}
void letInvalidateNames(int record) {
    ensureCaches();
    for (LetNameCache& c : gNames)
        if (c.record == record) c.record = 255;
}

void objApplyNumberTextures(EngineObject* obj) {
    AppRecord* rec = recordOf(obj);
    if (!rec || !obj->model) return;
    ObjModel* m = obj->model;
    const int n = obj->index;
    const uint32_t r = rec->index;
    for (int node : {106, 110}) {
        objModelSetNodeValueA(m, node, LET_TEX_ATLAS);
        objModelSetNodeValueB(m, node, APP_TEX_LUT_NUMBER + r);
        objModelSetNodeFlag(m, node, 1);
        objModelSetNodeUvScale(m, node, 8, 4);
        // For person 10 the offsets are 0.125 * 2 = 0.25 and 0.25 * 1 = 0.25, texel (64, 32) of
        // the 256 x 128 atlas.
        objModelSetNodeParams(m, node, floatBits(0.125f * float(n % 8)), floatBits(0.25f * float(n / 8)));
        // The first two parts use the person's own full-size texture in place of the shared atlas
        // tile.
        for (int p = 0; p < 2 && p < m->partCount; p++) {
            if (!m->parts[p].file) continue;
            objModelPartSetValueA(m, p, node, LET_TEX_NUMBER + n);
            meshSetNodeFlag(m->parts[p].file, m->parts[p].inst, node, 0);
        }
    }
    // The tens digit's node: moved for the narrow 1 and 7, gone for one digit.
    const uint8_t shirt = obj->shirtNumber;
    // Shirt 5 hides the node, 7 shows it shifted by -0.125 and 23 shows it shifted by +0.125.
    if (shirt < 10 && shirt != 1 && shirt != 7) {
        objModelSetPartMask(m, 129, kHideAll);
    } else {
        objModelSetPartMask(m, 129, kShowAll);
        objModelSetNodeParams(m, 129, floatBits(0), floatBits(shirt < 10 ? -0.125f : 0.125f));
    }
    objModelSetNodeValueB(m, 129, APP_TEX_LUT_NUMBER + r);
}

void objApplyNameTexture(EngineObject* obj) {
    AppRecord* rec = recordOf(obj);
    if (!rec || !obj->model) return;
    ObjModel* m = obj->model;
    const int n = obj->index;
    objModelSetNodeValueB(m, 121, APP_TEX_LUT_NAME + rec->index);
    objModelSetNodeValueA(m, 121, LET_TEX_ATLAS);
    objModelSetNodeFlag(m, 121, 1);
    // The scales are the atlas size over the tile size: 256 / 32 and 128 / 8.
    objModelSetNodeUvScale(m, 121, 8, 16);
    objModelSetNodeParams(m, 121, floatBits(0.125f * float(n % 8)), floatBits(0.0625f * float(n / 8) + 0.703125f));
    for (int p = 0; p < 2 && p < m->partCount; p++) {
        if (!m->parts[p].file) continue;
        objModelPartSetValueA(m, p, 121, LET_TEX_NAME + n);
        meshSetNodeFlag(m->parts[p].file, m->parts[p].inst, 121, 0);
    }
}

// The flag has to drop first, or ensureCaches would return without touching the entries.
void letReset() {
    gCachesReady = false;
    ensureCaches();
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(gLetter, id, sizeof gLetter);
}
