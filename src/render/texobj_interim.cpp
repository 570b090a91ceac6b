// Least bodies until the renderer's texture registry is built: a fixed pool of
// objects with their reference counts; "uploading" builds no pixels.
#include <cstring>

#include "render/texobj.h"

namespace {
// Hands out reference-counted objects by texture number from a static array, with a parallel array
// marking the slots in use. texObjFind adds a reference and texObjRelease takes it back, emptying
// the slot at the last one, so each find needs a matching release. Load and unload change only an
// object's device state and header, not its references. Dirty marks collect in pendingFlags until
// texFlushPending loads those objects again.
constexpr int kPool = 2048;
TexObject gPool[kPool];
bool gUsed[kPool];
// Stands in for the device texture each object would own.
uint8_t gDeviceTexture[kPool];
// Lies outside the pool, so destroy leaves it alone however often it is released.
TexObject gNullObject{0, 3, nullptr, 0, 0, 1, 0, nullptr, 0};

// Meaningful only for a pointer that inPool accepts.
int slotOf(const TexObject* o) { return static_cast<int>(o - gPool); }
bool inPool(const TexObject* o) { return o >= gPool && o < gPool + kPool; }

void unloadDevice(TexObject* o) {
    o->texture = nullptr;
    o->pendingFlags = 0;
    o->loaded = 0;
}
void destroy(TexObject* o) {
    if (!inPool(o)) return;  // the null object lives for the whole program
    unloadDevice(o);
    gUsed[slotOf(o)] = false;
    *o = TexObject{};
}
}  // namespace

void texRegistryInit() {}

void texRegistryTerm() {
    // Destroys whatever the reference counts say, so pointers still held refer to emptied slots
    // afterwards.
    for (int i = 0; i < kPool; ++i)
        if (gUsed[i]) destroy(&gPool[i]);
}

TexObject* texObjFind(uint32_t number) {
    if (number == 0) {
        ++gNullObject.refs;
        return &gNullObject;
    }
    int freeSlot = -1;
    for (int i = 0; i < kPool; ++i) {
        if (gUsed[i] && gPool[i].number == number) {
            ++gPool[i].refs;
            return &gPool[i];
        }
        // The first free slot is only remembered here; the scan goes on because the number may
        // already live in a later slot.
        if (!gUsed[i] && freeSlot < 0) freeSlot = i;
    }
    if (freeSlot < 0) return nullptr;
    gUsed[freeSlot] = true;
    TexObject* o = &gPool[freeSlot];
    *o = TexObject{};
    o->number = number;
    o->released = 1;
    o->refs = 1;
    return o;
}

void texObjRelease(TexObject* object) {
    if (!object) return;
    if (object->refs >= 2)
        --object->refs;
    else
        destroy(object);
}

int texObjLoad(TexObject* object, void* header) {
    if (!object) return 0;
    unloadDevice(object);
    object->loaded = 1;
    object->header = header;
    // The address of the slot's own byte serves as a distinct, non-null texture pointer; the null
    // object gets none.
    if (inPool(object)) object->texture = &gDeviceTexture[slotOf(object)];
    return 0;
}

void texObjUnload(TexObject* object) {
    if (!object) return;
    unloadDevice(object);
    object->header = nullptr;
    object->released = 1;
}

void* texGetWithPalette(TexObject* texture, TexObject*) { return texture ? texture->texture : nullptr; }

void texFlushPending() {
    for (int i = 0; i < kPool; ++i)
        if (gUsed[i] && gPool[i].pendingFlags) {
            texObjLoad(&gPool[i], gPool[i].header);
            gPool[i].pendingFlags = 0;
        }
}

void texMarkTexelsDirty(uint32_t number) {
    // The lookup takes a reference that the release below gives back. For an unknown number it
    // creates an object that the release destroys at once, so nothing stays behind.
    TexObject* o = texObjFind(number);
    if (o && o->loaded) o->pendingFlags |= 1;
    texObjRelease(o);
}
void texMarkPaletteDirty(uint32_t number) {
    TexObject* o = texObjFind(number);
    if (o && o->loaded) o->pendingFlags |= 2;
    texObjRelease(o);
}
