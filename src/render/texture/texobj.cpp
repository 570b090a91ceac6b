// Texture objects by number: an ordered index over a fixed pool, reference
// counts, and the queue of objects whose texels or palette changed, rebuilt
// at the next frame begin or lookup.
#include <cstdlib>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/texobj.h"
#include "render/texture/texheader.h"

namespace {

// Objects stay in their slot for life, so pointers to them survive insertions and removals; only
// the slot numbers in gOrder move.
TexObject gPool[TEX_OBJECTS];
bool gUsed[TEX_OBJECTS];
// Pool slots ordered by texture number: the registry's map.
uint16_t gOrder[TEX_OBJECTS];
int gCount;
// Number 0, and the sentinel of the pending list.
TexObject gNull{0, 3, nullptr, 0, 0, 1, 0, nullptr, 0, 0, nullptr, nullptr, 0, &gNull, &gNull, nullptr};

constexpr uint32_t kPaletteBlockBytes = 1024;

bool inPool(const TexObject* o) { return o >= gPool && o < gPool + TEX_OBJECTS; }

// First position in the order whose number is not below the key.
int lowerBound(uint32_t number) {
    // Answers gCount when every number is below the key, so callers compare the result with gCount
    // before reading gOrder there.
    int lo = 0, hi = gCount;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (gPool[gOrder[mid]].number < number)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void unlinkPending(TexObject* o) {
    // The list is circular through gNull, so a queued object has no null link and a null
    // pendingNext means it is not queued.
    if (!o->pendingNext) return;
    o->pendingPrev->pendingNext = o->pendingNext;
    o->pendingNext->pendingPrev = o->pendingPrev;
    o->pendingNext = o->pendingPrev = nullptr;
}

void unloadDevice(TexObject* o) {
    // Number, reference count and header are left alone, which lets texObjLoad rebuild the object
    // from the same header.
    if (o->texture) hostGfxReleaseTexture(pcDeviceTextureOf(o->texture));
    o->texture = nullptr;
    std::free(o->ownedPalette);
    o->ownedPalette = nullptr;
    o->paletteBlock = nullptr;
    o->paletteBytes = 0;
    o->texels = nullptr;
    texPalCacheDrop(o);
    unlinkPending(o);
    o->pendingFlags = 0;
    o->loaded = 0;
}

void freeHeader(TexObject* o) {
    if (o->ownsHeader) std::free(o->header);
    o->header = nullptr;
    o->ownsHeader = 0;
}

void destroy(TexObject* o) {
    if (!inPool(o)) return;  // the null object lives for the whole program
    unloadDevice(o);
    freeHeader(o);
    o->released = 1;
    // The search reads the numbers of pooled objects, so the index entry has to go before the slot
    // is cleared below.
    const int at = lowerBound(o->number);
    if (at < gCount && &gPool[gOrder[at]] == o) {
        std::memmove(&gOrder[at], &gOrder[at + 1], sizeof gOrder[0] * size_t(gCount - at - 1));
        gCount--;
    }
    gUsed[o - gPool] = false;
    *o = TexObject{};
}

// Palette bytes an indexed format reads.
uint32_t paletteNeed(const GameTextureHeader& h) {
    const uint32_t code = texHeaderFormat(h);
    return code == TEXC_8BIT ? 1024 : code == TEXC_4BIT ? 64 : 0;
}

}  // namespace

void texRegistryInit() {}

void texRegistryTerm() {
    for (int i = 0; i < TEX_OBJECTS; ++i)
        if (gUsed[i]) destroy(&gPool[i]);
    gCount = 0;
}

int texRegistryCount() { return gCount; }

// Each non-null result carries a reference the caller must give back through texObjRelease. An
// unknown number gets a new, unloaded object, so a lookup can fill the pool; when it is full the
// answer is null and nothing has changed.
TexObject* texObjFind(uint32_t number) {
    if (number == 0) {
        ++gNull.refs;
        return &gNull;
    }
    const int at = lowerBound(number);
    if (at < gCount && gPool[gOrder[at]].number == number) {
        TexObject* o = &gPool[gOrder[at]];
        ++o->refs;
        return o;
    }
    int slot = -1;
    for (int i = 0; i < TEX_OBJECTS && slot < 0; ++i)
        if (!gUsed[i]) slot = i;
    if (slot < 0) return nullptr;  // the map never holds a number without its object
    gUsed[slot] = true;
    TexObject* o = &gPool[slot];
    *o = TexObject{};
    o->number = number;
    o->released = 1;
    o->refs = 1;
    // With 3 and 9 registered, 5 gets position 1 and only the entry of 9 moves up.
    std::memmove(&gOrder[at + 1], &gOrder[at], sizeof gOrder[0] * size_t(gCount - at));
    gOrder[at] = uint16_t(slot);
    gCount++;
    return o;
}

void texObjRelease(TexObject* object) {
    if (!object) return;
    if (object->refs >= 2)
        --object->refs;
    else
        destroy(object);
}

int texObjAttach(void* header) {
    TexObject* o = texObjFind(texHeaderRead(header).number);  // kept as the registration's reference
    if (!o) return 0;
    o->released = 0;
    // When the number is already loaded the object keeps its earlier header, and this call only
    // adds a reference.
    if (!o->loaded) texObjLoad(o, header);
    return 0;
}

int texObjLoad(TexObject* object, void* header) {
    if (!object) return 0;
    unloadDevice(object);
    object->loaded = 1;
    object->header = header;
    if (!header) return 0;
    const GameTextureHeader h = texHeaderRead(header);
    const auto* base = static_cast<const uint8_t*>(header);
    object->texels = h.texelOffset != 0 && h.texelOffset < h.totalSize ? base + h.texelOffset : nullptr;
    const uint32_t need = paletteNeed(h);
    // An 8-bit palette at offset 64 needs a totalSize of at least 64 + 1024 = 1088. Unindexed
    // formats need 0 bytes.
    if (h.paletteOffset != 0 && uint64_t(h.paletteOffset) + need <= h.totalSize) {
        object->paletteBlock = base + h.paletteOffset;
        object->paletteBytes = need;
    } else {
        // Without a palette inside its block the texture draws through zeros.
        object->ownedPalette = static_cast<uint8_t*>(std::calloc(kPaletteBlockBytes, 1));
        object->paletteBlock = object->ownedPalette;
        object->paletteBytes = object->ownedPalette ? kPaletteBlockBytes : 0;
    }
    // This may be null, yet loaded stays 1, so texObjAttach does not try again; a dirty mark or a
    // direct texObjLoad does.
    object->texture = texCreateDeviceTexture(object, object->paletteBlock);
    return 0;
}

void texObjUnload(TexObject* object) {
    if (!object) return;
    // Unlike destroy, this keeps the slot, number and count, so pointers held elsewhere still
    // reach the object.
    unloadDevice(object);
    freeHeader(object);
    object->released = 1;
}

void texFlushPending() {
    for (TexObject* o = gNull.pendingPrev; o != &gNull;) {
        TexObject* older = o->pendingPrev;
        // The links are cleared before the reload, because texObjLoad unlinks the object through
        // unloadDevice and would otherwise edit the list during this walk. The next object to
        // visit is saved first for the same reason.
        o->pendingNext = o->pendingPrev = nullptr;
        o->pendingFlags = 0;
        if (o->loaded) texObjLoad(o, o->header);
        texPalCacheDrop(o);
        o = older;
    }
    // The walk never repaired the sentinel's links, so they are reset to an empty list here.
    gNull.pendingNext = gNull.pendingPrev = &gNull;
}

namespace {
void markDirty(uint32_t number, uint8_t flag) {
    TexObject* o = texObjFind(number);
    if (!o) return;
    if (o != &gNull) {
        o->pendingFlags |= flag;
        // An object is queued once however often it is marked: texels then palette gives flags 3
        // and a single reload.
        if (!o->pendingNext) {
            o->pendingPrev = gNull.pendingPrev;
            o->pendingNext = &gNull;
            gNull.pendingPrev->pendingNext = o;
            gNull.pendingPrev = o;
        }
    }
    // For an unknown number the lookup created an object with one reference; this release destroys
    // it and takes it off the queue again.
    texObjRelease(o);
}
}  // namespace

void texMarkTexelsDirty(uint32_t number) { markDirty(number, 1); }
void texMarkPaletteDirty(uint32_t number) { markDirty(number, 2); }

void texHandleAssign(TexObject** handle, TexObject* const* other) {
    if (!handle || !other || *handle == *other) return;
    TexObject* o = *other;
    // The new reference is counted before the old object is released, which may destroy it.
    if (o) ++o->refs;
    texObjRelease(*handle);
    *handle = o;
}

void texHandleSetNumber(TexObject** handle, uint32_t number) {
    if (!handle || (*handle && (*handle)->number == number)) return;
    TexObject* o = texObjFind(number);
    // With no object to be had, the handle keeps its old one. Otherwise the reference from
    // texObjFind passes to the handle, so none is added.
    if (!o) return;
    texObjRelease(*handle);
    *handle = o;
}
