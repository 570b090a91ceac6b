// Least bodies of the text textures until the 2D interface is built: no
// glyphs are read from the fonts; each character other than a space becomes
// an outlined box in its cell, in a 4-bit texture with a fixed palette
// (0 clear, 1 white fill, 2 black outline, 3 grey).
#include "ui/texttex.h"

#include <cstring>

#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/ui.h"

namespace {
constexpr int kTexts = 32;
// Ids run from 26500 to 26999, so 0 lies outside the range and can stand for "no id".
constexpr uint32_t kFirstId = 26500, kIds = 500;
constexpr int kMaxSide = 1024;

struct Slot {
    uint8_t used;
    TextTexture text;
};
Slot gSlots[kTexts];
uint8_t gIdUsed[kIds];
uint32_t gCursor;

const uint8_t kPalette[4][4] = {{0, 0, 0, 0}, {248, 248, 248, 128}, {0, 0, 0, 128}, {128, 128, 128, 128}};

uint32_t allocId() {
    // The search starts at the cursor, not at 0, so a freed id is handed out again only when the
    // cursor comes round to it. With the cursor at 499 and that id free, 26999 is returned and the
    // cursor wraps to 0.
    for (uint32_t k = 0; k < kIds; k++) {
        const uint32_t i = (gCursor + k) % kIds;
        if (gIdUsed[i]) continue;
        gIdUsed[i] = 1;
        gCursor = (i + 1) % kIds;
        return kFirstId + i;
    }
    return 0;
}

int pow2(int v) {
    // Gives the smallest power of two not below v: 24 gives 32, 32 stays 32, and 0 gives 1.
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

void setTexel4(uint8_t* px, int w, int x, int y, int v) {
    // Two texels share a byte, the even x in the low half and the odd x in the high half, so the
    // other half must be kept.
    uint8_t& b = px[(y * w + x) / 2];
    b = (x & 1) ? uint8_t((b & 0x0f) | (v << 4)) : uint8_t((b & 0xf0) | v);
}
}  // namespace

TextTexture* sprTextTexCreate(int font, int minWidth, int minHeight, const char* text) {
    if (!text || !sprFontIsLoaded(font)) return nullptr;
    const int len = int(std::strlen(text));
    const int width = len * TXT_INTERIM_CELL_W, height = TXT_INTERIM_CELL_H;
    const int tw = pow2(width > minWidth ? width : minWidth), th = pow2(height > minHeight ? height : minHeight);
    // An empty string ends here with width 0, before a slot or an id is taken.
    if (width == 0 || tw > kMaxSide || th > kMaxSide) return nullptr;
    Slot* slot = nullptr;
    for (Slot& s : gSlots)
        if (!s.used) {
            slot = &s;
            break;
        }
    if (!slot) return nullptr;
    const uint32_t id = allocId();
    if (id == 0) return nullptr;
    void* t = texCreate(nullptr, id, TEXK_4BIT, tw, th);
    if (!t) {
        // The slot is not marked used until the end, so the id is the one thing to give back.
        gIdUsed[id - kFirstId] = 0;
        return nullptr;
    }
    for (int i = 0; i < 4; i++) std::memcpy(texGetPaletteEntry(t, uint32_t(i)), kPalette[i], 4);
    uint8_t* px = texGetPixelData(t);
    for (int c = 0; c < len; c++) {
        if (text[c] == ' ') continue;
        const int x0 = c * TXT_INTERIM_CELL_W;
        for (int y = 1; y < TXT_INTERIM_CELL_H - 1; y++)
            for (int x = 1; x < TXT_INTERIM_CELL_W - 1; x++) {
                const bool edge = y == 1 || y == TXT_INTERIM_CELL_H - 2 || x == 1 || x == TXT_INTERIM_CELL_W - 2;
                setTexel4(px, tw, x0 + x, y, edge ? 2 : 1);
            }
    }
    TexAdd(t);
    slot->used = 1;
    // The UV rectangle covers the drawn part alone: 96 texels of text in a 128-wide texture end at
    // u = 0.75.
    slot->text = TextTexture{1, id, t, uint16_t(width), uint16_t(height), uint16_t(tw), uint16_t(th),
                             {0, 0, float(width) / float(tw), float(height) / float(th)}};
    return &slot->text;
}

void sprTextTexDestroy(TextTexture* text) {
    for (Slot& s : gSlots) {
        // Matching by address among the used slots makes a null or already destroyed text a no-op.
        if (!s.used || &s.text != text) continue;
        TexRelease(text->texture);
        memFree(text->texture);
        gIdUsed[text->textureId - kFirstId] = 0;
        // text points into this slot, so its texture and id must be read before the slot is
        // cleared.
        s = Slot{};
        return;
    }
}

uint32_t sprTextTexGetTextureId(const TextTexture* text) { return text ? text->textureId : 0; }

int sprTextTexLiveCount() {
    int n = 0;
    for (const Slot& s : gSlots) n += s.used;
    return n;
}

void sprTextTexInterimReset() {
    std::memset(gSlots, 0, sizeof gSlots);  // the heaps are reset with the tests
    std::memset(gIdUsed, 0, sizeof gIdUsed);
    gCursor = 0;
}
