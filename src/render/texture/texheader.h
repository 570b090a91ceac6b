// The game texture file's 64-byte header, as it lies in memory before its
// palette and texel blocks. Offsets count from the header's first byte.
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
