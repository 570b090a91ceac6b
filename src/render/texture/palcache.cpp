// Paletted textures drawn with another texture's palette: one device texture
// per (texture, palette source) pair, 256 of them, least recently used out.
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/texobj.h"
#include "render/texture/texconv.h"
#include "render/texture/texheader.h"

namespace {

struct PalCacheRecord {
    const TexObject* texture;
    const TexObject* palette;
    void* device;
    int prev, next;  // recency list, -1 at the ends
};

PalCacheRecord gRecords[TEX_PAL_CACHE];
int gHead = -1, gTail = -1;

void setUp() {
    if (gHead >= 0) return;
    for (int i = 0; i < TEX_PAL_CACHE; i++) gRecords[i] = {nullptr, nullptr, nullptr, i - 1, i + 1 < TEX_PAL_CACHE ? i + 1 : -1};
    gHead = 0;
    gTail = TEX_PAL_CACHE - 1;
}

void unlink(int i) {
    PalCacheRecord& r = gRecords[i];
    if (r.prev >= 0) gRecords[r.prev].next = r.next; else gHead = r.next;
    if (r.next >= 0) gRecords[r.next].prev = r.prev; else gTail = r.prev;
    r.prev = r.next = -1;
}
void toHead(int i) {
    unlink(i);
    gRecords[i].next = gHead;
    if (gHead >= 0) gRecords[gHead].prev = i;
    gHead = i;
    if (gTail < 0) gTail = i;
}
void toTail(int i) {
    unlink(i);
    gRecords[i].prev = gTail;
    if (gTail >= 0) gRecords[gTail].next = i;
    gTail = i;
    if (gHead < 0) gHead = i;
}

void clear(PalCacheRecord& r) {
    if (r.device) hostGfxReleaseTexture(pcDeviceTextureOf(r.device));
    r.device = nullptr;
    r.texture = r.palette = nullptr;
}

int find(const TexObject* a, const TexObject* b) {
    for (int i = gHead; i >= 0 && gRecords[i].device; i = gRecords[i].next)
        if (gRecords[i].texture == a && gRecords[i].palette == b) return i;
    return -1;
}

uint32_t codeOf(const TexObject* o) { return o->header ? texHeaderFormat(texHeaderRead(o->header)) : TEXC_UNSUPPORTED; }

void* build(TexObject* a, TexObject* b) {
    const int i = gTail;
    PalCacheRecord& r = gRecords[i];
    clear(r);
    const uint32_t ca = codeOf(a), cb = codeOf(b);
    uint8_t small[64];
    const uint8_t* palette = b->paletteBlock;
    if (ca == TEXC_4BIT && cb == TEXC_8BIT) {
        // A 4-bit texture takes the first 16 logical colours of an 8-bit palette.
        for (uint32_t e = 0; e < 16; e++) std::memcpy(small + 4 * e, b->paletteBlock + 4 * texClutSlot(e), 4);
        palette = small;
    }
    const uint8_t keep = a->translucent;
    void* t = texCreateDeviceTexture(a, palette);
    a->translucent = keep;  // the object's own flag stays the one of its own palette
    if (!t) return nullptr;
    r.texture = a;
    r.palette = b;
    r.device = t;
    toHead(i);
    return t;
}

}  // namespace

void* texGetWithPalette(TexObject* a, TexObject* b) {
    if (!a) return nullptr;
    if (!a->paletteBlock || !b || !b->paletteBlock || a == b) return a->texture;
    // An 8-bit texture reads 256 entries: a palette source of fewer draws the texture as it is.
    if (codeOf(a) == TEXC_8BIT && b->paletteBytes < 1024) return a->texture;
    if (codeOf(a) != TEXC_8BIT && codeOf(a) != TEXC_4BIT) return a->texture;
    setUp();
    const int i = find(a, b);
    if (i >= 0) {
        toHead(i);
        return gRecords[i].device;
    }
    return build(a, b);
}

void texPalCacheDrop(const TexObject* x) {
    if (gHead < 0 || !x) return;
    for (int i = gHead; i >= 0 && gRecords[i].device;) {
        const int next = gRecords[i].next;
        if (gRecords[i].texture == x || gRecords[i].palette == x) {
            clear(gRecords[i]);
            toTail(i);
        }
        i = next;
    }
}

int texPalCacheCount() {
    int n = 0;
    for (int i = gHead; i >= 0 && gRecords[i].device; i = gRecords[i].next) n++;
    return n;
}
