// Text textures: a string laid out in a font and drawn once into a texture of
// its own, under an id of the 26500..26999 pool.
#include "ui/texttex.h"

#include <cmath>
#include <cstring>

#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "render/texture/unpack.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/font.h"
#include "ui/texreg.h"

namespace {
constexpr int kTexts = 256;  // name lists hold one each
constexpr int kMaxSide = 1024;
constexpr int kMaxGlyphs = 512;      // characters laid out in one text
constexpr int kNoLimit = 65535;
constexpr uint32_t kNewLine = 0x0a;
constexpr int kGlyphBytes = 255 * 255;  // the largest image a glyph entry can describe

struct Slot {
    uint8_t used;
    TextTexture text;
};
Slot gSlots[kTexts];
uint8_t gIdUsed[TEXTTEX_IDS];
uint32_t gCursor;
int8_t gExtraSpacing;

struct Placed {
    const FontGlyph* glyph;  // null: drawn as a space
    int x, y;
};
Placed gPlaced[kMaxGlyphs];
uint8_t gInflated[kGlyphBytes];

int pow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

float round5(float v) { return std::round(v * 100000.0f) / 100000.0f; }

// One character of UTF-8, packed big-endian as the fonts key their glyphs;
// a byte that starts no sequence stands alone.
uint32_t nextCode(const char*& s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s);
    const int n = p[0] < 0x80 ? 1 : (p[0] >> 5) == 6 ? 2 : (p[0] >> 4) == 14 ? 3 : (p[0] >> 3) == 30 ? 4 : 1;
    uint32_t code = p[0];
    int i = 1;
    for (; i < n && (p[i] & 0xc0) == 0x80; i++) code = code << 8 | p[i];
    s += i;
    return code;
}

void putTexel(uint8_t* px, int pitchBytes, bool four, int x, int y, uint8_t v) {
    if (!four) {
        px[y * pitchBytes + x] = v;
        return;
    }
    // The texture keeps a byte's first texel in its low nibble.
    uint8_t& b = px[y * pitchBytes + x / 2];
    b = (x & 1) ? uint8_t((b & 0x0f) | (v << 4)) : uint8_t((b & 0xf0) | (v & 0x0f));
}

// A glyph image's texel x of row y: 4-bit images keep their first texel high.
uint8_t glyphTexel(const uint8_t* img, int rowBytes, bool four, int x, int y) {
    if (!four) return img[y * rowBytes + x];
    const uint8_t b = img[y * rowBytes + x / 2];
    return (x & 1) ? b & 0x0f : b >> 4;
}

void drawGlyph(const SprFontSlot* font, const Placed& p, uint8_t* px, int pitchBytes, int texW, int texH, bool four) {
    const FontGlyph* g = p.glyph;
    const uint32_t bytes = uint32_t(g->rowBytes) * g->rows;
    if (!bytes) return;
    uint32_t out[2] = {bytes, 0};
    // A damaged stream leaves the glyph blank.
    if (!grInflate(sprTextFontGlyphImage(font, g), gInflated, g->packedSize, 0, out)) return;
    const int w = four ? g->rowBytes * 2 : g->rowBytes;
    for (int y = 0; y < g->rows; y++) {
        if (p.y + y >= texH) break;
        for (int x = 0; x < w; x++) {
            if (p.x + x < 0 || p.x + x >= texW) continue;
            const uint8_t v = glyphTexel(gInflated, g->rowBytes, four, x, y);
            if (v) putTexel(px, pitchBytes, four, p.x + x, p.y + y, v);
        }
    }
}
}  // namespace

uint32_t sprTextTexAllocId() {
    for (uint32_t k = 0; k < TEXTTEX_IDS; k++) {
        const uint32_t i = (gCursor + k) % TEXTTEX_IDS;
        if (gIdUsed[i]) continue;
        gIdUsed[i] = 1;
        gCursor = (i + 1) % TEXTTEX_IDS;
        return TEXTTEX_FIRST_ID + i;
    }
    return 0;  // every id in use: one round, then none
}

void sprTextTexFreeId(uint32_t id) {
    if (id >= TEXTTEX_FIRST_ID && id < TEXTTEX_FIRST_ID + TEXTTEX_IDS) gIdUsed[id - TEXTTEX_FIRST_ID] = 0;
}

void sprTextTexSetExtraSpacing(int8_t spacing) { gExtraSpacing = spacing; }

TextTexture* sprTextTexCreate(int font, int minWidth, int minHeight, const char* text) {
    if (!text || !sprTextFontIsLoaded(font)) return nullptr;
    const SprFontSlot* slot = sprTextFontSlot(font);
    const int colours = sprTextFontPaletteSize(font);
    const bool four = colours == 16;
    const int cellW = sprTextFontCellWidth(font), cellH = sprTextFontCellHeight(font);
    const int limitW = minWidth > cellW ? minWidth : kNoLimit, limitH = minHeight > cellH ? minHeight : kNoLimit;

    // Lay the text out line by line.
    int n = 0, x = 0, y = 0, width = 0;
    for (const char* s = text; *s;) {
        const uint32_t code = nextCode(s);
        if (code == kNewLine) {
            width = x > width ? x : width;
            x = 0;
            y += cellH;
            continue;
        }
        const FontGlyph* g = sprTextFontGetGlyph(slot, code);
        if (!g || n == kMaxGlyphs) continue;
        // A glyph of a fallback font is drawn as a space of its width.
        const auto* file = static_cast<const uint8_t*>(slot->data);
        const auto* at = reinterpret_cast<const uint8_t*>(g);
        const bool own = at >= file && at < file + slot->size;
        if (x + gExtraSpacing > 0) x += gExtraSpacing;
        gPlaced[n++] = Placed{own ? g : nullptr, x, y};
        x += g->advanceX;
    }
    width = x > width ? x : width;
    const int height = y + cellH;
    if (width <= 0 || height <= 0) return nullptr;

    const int wantW = width > (limitW == kNoLimit ? 0 : limitW) ? width : limitW;
    const int wantH = height > (limitH == kNoLimit ? 0 : limitH) ? height : limitH;
    const int byteW = four ? (wantW + 1) / 2 : wantW;
    const int tw = four ? 2 * pow2(byteW) : pow2(byteW), th = pow2(wantH);
    if (tw > kMaxSide || th > kMaxSide) return nullptr;
    Slot* free = nullptr;
    for (Slot& s : gSlots)
        if (!s.used) {
            free = &s;
            break;
        }
    if (!free) return nullptr;
    const uint32_t id = sprTextTexAllocId();
    if (id == 0) return nullptr;
    void* t = texCreate(nullptr, id, four ? TEXK_4BIT : TEXK_8BIT, tw, th);
    if (!t) {
        sprTextTexFreeId(id);
        return nullptr;
    }
    const uint8_t* palette = sprTextFontPalette(font);
    for (int i = 0; i < colours; i++) std::memcpy(texGetPaletteEntry(t, uint32_t(i)), palette + 4 * i, 4);
    uint8_t* px = texGetPixelData(t);
    const int pitch = four ? tw / 2 : tw;
    for (int i = 0; i < n; i++)
        if (gPlaced[i].glyph) drawGlyph(slot, gPlaced[i], px, pitch, tw, th, four);
    // Through the 2D registry, so the shifted and scaled copies can replace it.
    if (!sprTexRegister(t)) {
        memFree(t);
        sprTextTexFreeId(id);
        return nullptr;
    }
    free->used = 1;
    free->text = TextTexture{four ? 1u : 2u, id, t, uint16_t(width), uint16_t(height), uint16_t(tw), uint16_t(th),
                             {0, 0, round5(float(width) / float(tw)), round5(float(height) / float(th))}};
    return &free->text;
}

void sprTextTexDestroy(TextTexture* text) {
    for (Slot& s : gSlots) {
        if (!s.used || &s.text != text) continue;
        sprTexReleaseById(text->textureId);  // frees the texture with the entry
        sprTextTexFreeId(text->textureId);
        s = Slot{};
        return;
    }
}

namespace {
// The copy takes the text's place: the old texture and id go, the sizes and
// the UV rectangle follow the copy.
int replaceTexture(TextTexture* text, TexEntry* copy, uint32_t id, int width, int height) {
    if (!copy) {
        sprTextTexFreeId(id);
        return 0;
    }
    sprTexReleaseById(text->textureId);
    sprTextTexFreeId(text->textureId);
    text->textureId = id;
    text->texture = copy->texture;
    text->width = uint16_t(width);
    text->height = uint16_t(height);
    text->texWidth = uint16_t(sprTexWidth(copy));
    text->texHeight = uint16_t(sprTexHeight(copy));
    text->uv[2] = round5(float(width) / float(text->texWidth));
    text->uv[3] = round5(float(height) / float(text->texHeight));
    return 1;
}

bool live(const TextTexture* text) {
    for (const Slot& s : gSlots)
        if (s.used && &s.text == text) return true;
    return false;
}
}  // namespace

int sprTextTexShift(TextTexture* text, uint8_t shift, int rows) {
    if (!live(text)) return 0;
    TexEntry* e = sprTexFind(text->textureId);
    const uint32_t id = sprTextTexAllocId();
    if (!e || id == 0) {
        sprTextTexFreeId(id);
        return 0;
    }
    // Only the text's columns are copied: the copy is as wide as the text and the slant need.
    const uint16_t limit = text->width;
    TexEntry* copy = sprTexShift(e, shift, rows, &limit, id, -1);
    // 4-bit texels move in byte pairs.
    const int grow = text->kind == 1 ? 2 * ((shift + 1) / 2) : shift;
    return replaceTexture(text, copy, id, text->width + grow, text->height);
}

int sprTextTexScale(TextTexture* text, const float scale[2], int heap) {
    if (!live(text) || !scale) return 0;
    TexEntry* e = sprTexFind(text->textureId);
    const uint32_t id = sprTextTexAllocId();
    if (!e || id == 0) {
        sprTextTexFreeId(id);
        return 0;
    }
    TexEntry* copy = sprTexScale(e, scale, nullptr, id, heap);
    return replaceTexture(text, copy, id, int(float(text->width) * scale[0]), int(float(text->height) * scale[1]));
}

uint32_t sprTextTexGetTextureId(const TextTexture* text) { return text ? text->textureId : 0; }

int sprTextTexLiveCount() {
    int n = 0;
    for (const Slot& s : gSlots) n += s.used;
    return n;
}

void sprTextTexReset() {
    std::memset(gSlots, 0, sizeof gSlots);  // the heaps are reset with the tests
    std::memset(gIdUsed, 0, sizeof gIdUsed);
    gCursor = 0;
    gExtraSpacing = 0;
}
