// The renderer's texture objects: one per texture number, reference counted,
// holding the device texture built from a registered game texture file.
#pragma once
#include <cstdint>

struct TexObject {
    uint32_t number;
    uint16_t refs;
    void* texture;  // device texture, null when not built
    uint32_t palette;
    uint8_t loaded;
    uint8_t released;
    uint8_t ownsHeader;
    void* header;
    uint8_t pendingFlags;  // bit 0 texels changed, bit 1 palette changed
};

void texRegistryInit();
void texRegistryTerm();  // destroys every object but the null object
// Finds or creates the number's object and adds one reference; number 0 is
// the static null object. Null only when no object could be had.
TexObject* texObjFind(uint32_t number);
void texObjRelease(TexObject* object);  // drops one reference, destroying at the last
int texObjLoad(TexObject* object, void* header);
void texObjUnload(TexObject* object);
void* texGetWithPalette(TexObject* texture, TexObject* paletteSource);
void texFlushPending();
void texMarkTexelsDirty(uint32_t number);
void texMarkPaletteDirty(uint32_t number);
