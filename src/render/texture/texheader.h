// The game texture file's 64-byte header, as it lies in memory before its
// palette and texel blocks, its reader, and the builder of new headers with
// the sizes and console memory they take. Offsets count from the header's
// first byte.
#pragma once
#include <cstddef>
#include <cstdint>

struct GameTextureHeader {
    uint32_t magic;      // 0x29857294
    uint32_t version;    // 1
    uint32_t totalSize;  // header, palette and texels
    uint32_t number;     // registry key, 0 none
    uint16_t texelOffset, paletteOffset;  // 0 none
    uint16_t width, height;
    uint8_t bufferWidth;  // console buffer width, 64-texel units
    uint8_t format;       // texel format code, when deviceFormat is 0
    uint8_t widthLog2, heightLog2;
    uint8_t paletteLayout[4];
    uint32_t levelUnits;    // top level's texels, 16-byte units
    uint32_t paletteUnits;  // palette block, 16-byte units
    uint16_t uploadWidth, uploadHeight;
    uint8_t uploadBufferWidth;
    uint8_t storageFormat;  // 0 stored as 32-bit pages, 2 as 16-bit pages, else the format
    uint16_t levelWord;     // bits 12..15: stored levels below the top one
    uint16_t levelStart[6];
    uint8_t deviceFormat;  // a device-layout code, 0 = use format
    uint8_t flags;      // bit 0 Morton order; bit 2 translucent block texels
    uint8_t reserved[2];
};
static_assert(sizeof(GameTextureHeader) == 64, "the file's header");
static_assert(offsetof(GameTextureHeader, bufferWidth) == 24 && offsetof(GameTextureHeader, levelUnits) == 32 &&
                  offsetof(GameTextureHeader, uploadBufferWidth) == 44 &&
                  offsetof(GameTextureHeader, levelWord) == 46 && offsetof(GameTextureHeader, deviceFormat) == 60,
              "field offsets of the file");

constexpr uint32_t GAME_TEXTURE_MAGIC = 0x29857294u;
enum : uint8_t { GTF_MORTON = 1, GTF_TRANSLUCENT = 4 };

// Texel format codes.
enum : uint32_t {
    TEXC_32 = 0, TEXC_16 = 2, TEXC_8BIT = 19, TEXC_4BIT = 20, TEXC_DXT1 = 21, TEXC_DXT3 = 22, TEXC_DXT5 = 23,
    TEXC_A8R8G8B8 = 24, TEXC_A1R5G5B5 = 25, TEXC_A4R4G4B4 = 26, TEXC_R5G6B5 = 27, TEXC_UNSUPPORTED = 0xff,
};

// The header copied out of memory (no alignment asked of the block).
GameTextureHeader texHeaderRead(const void* header);
// The format code in force: the device-layout code mapped, else +25;
// TEXC_UNSUPPORTED for codes nothing converts.
uint32_t texHeaderFormat(const GameTextureHeader& h);
uint32_t texHeaderExtraLevels(const GameTextureHeader& h);

// The texel block and the palette block of a header in memory; null for a
// null header or an offset of 0.
uint8_t* texGetPixelData(const void* header);
uint8_t* texGetPaletteData(const void* header);

// --- building headers ---
// Texture kinds: 1 4-bit indexed, 2 8-bit indexed, 3 16-bit, 4 32-bit.
enum : int { TEXK_4BIT = 1, TEXK_8BIT = 2, TEXK_16BIT = 3, TEXK_32BIT = 4 };

// Stored palette slot of logical 8-bit palette index i (its own inverse).
extern const uint8_t ClutBlockOrder[32];

// Sizes in bytes. A kind outside 1..4 or a negative side has no texels; a
// size past 32 bits answers UINT32_MAX, which no heap supplies.
uint32_t texCalcLevelSize(int kind, int width, int height);  // header and one level, no palette
uint32_t texCalcSize(int kind, int width, int height);       // with the kind's palette
// Level 0 and every extra level (sides halved towards zero); a negative
// count gives the header and the palette alone.
uint32_t texCalcSizeMip(int kind, int width, int height, int extraLevels);
uint32_t texCalcSizeEx(int extraLevels, int height, int width, int kind, bool withPalette);
void* texAllocInHeap(int kind, int width, int height, int heap);  // zero-filled, texCalcSize bytes

// Builds a header in the buffer, or in a zero-filled block of the current heap
// when it is null; fields it does not write keep the buffer's contents.
// Null for a kind outside 1..4, a side outside 0..65535, more extra levels
// than the header can count (15), or an exhausted heap.
void* texBuildHeader(int width, void* buffer, int kind, uint32_t number, int height, int extraLevels,
                     bool withPalette);
void* texCreate(void* buffer, uint32_t number, int kind, int width, int height);
void* texCreateMip(void* buffer, uint32_t number, int kind, int width, int height, int extraLevels);
void* texCreateNoPalette(void* buffer, uint32_t number, int kind, int width, int height);

int texGetKind(const void* header);           // 1..4 of format 20, 19, 2, 0; else 0
uint32_t texPaletteBytes(const void* header);  // 1024, 64 or 0 by format
uint32_t texPaletteCount(const void* header);  // 256, 16 or 0 by format
// Console memory blocks (256 bytes) one level of a format takes; 0 for a
// format without a block table.
uint32_t texGsBlockCount(uint32_t format, int width, int height);

// A loaded group of textures; null entries are allowed.
struct TexList {
    int32_t count;
    void* const* headers;
};
void texAddList(const TexList* list);      // TexAdd of every entry
void texReleaseList(const TexList* list);  // TexRelease of every entry
