// The renderer's texture objects: one per texture number, reference counted,
// holding the device texture built from a registered game texture file.
#pragma once
#include <cstdint>

struct TexObject {
    uint32_t number;
    uint16_t refs;
    void* texture;  // device texture, null when not built
    uint32_t palette;  // device palette number of the stage's paletted textures
    uint8_t loaded;    // a header is attached and the device texture was built from it
    uint8_t released;  // no header attached
    uint8_t ownsHeader;
    void* header;
    uint8_t pendingFlags;  // bit 0 texels changed, bit 1 palette changed
    uint8_t translucent;   // written by the loader
    const uint8_t* texels;        // null when the header has none inside its block
    const uint8_t* paletteBlock;  // the header's, or the owned zero block
    uint32_t paletteBytes;
    TexObject* pendingNext;
    TexObject* pendingPrev;
    uint8_t* ownedPalette;
};

constexpr int TEX_OBJECTS = 2048;

void texRegistryInit();
void texRegistryTerm();  // destroys every object but the null object
// Finds or creates the number's object and adds one reference; number 0 is
// the static null object. Null only when no object could be had.
TexObject* texObjFind(uint32_t number);
void texObjRelease(TexObject* object);  // drops one reference, destroying at the last
int texObjAttach(void* header);
int texObjLoad(TexObject* object, void* header);
void texObjUnload(TexObject* object);
void* texGetWithPalette(TexObject* texture, TexObject* paletteSource);
void texFlushPending();
void texMarkTexelsDirty(uint32_t number);
void texMarkPaletteDirty(uint32_t number);
// Texture handles: never null, an empty one holds the null object.
void texHandleAssign(TexObject** handle, TexObject* const* other);
void texHandleSetNumber(TexObject** handle, uint32_t number);
int texRegistryCount();  // objects in the registry, the null object not counted

// The loader: a new device texture holding the object's texels converted
// with the palette block given (256 entries for 8-bit texels, 16 for 4-bit),
// or null. Writes the object's translucency flag; the caller owns the texture.
void* texCreateDeviceTexture(TexObject* object, const uint8_t* palette);

struct TexLoadRecord {
    uint32_t unsupportedMessages;  // "can't support texture format" lines
    char lastMessage[64];
    uint32_t refused;  // headers whose texels do not fit their block
};
extern TexLoadRecord texLoadRecord;

// The palette-combined cache of textures drawn with another's palette.
constexpr int TEX_PAL_CACHE = 256;
void texPalCacheDrop(const TexObject* object);
int texPalCacheCount();  // records holding a texture
