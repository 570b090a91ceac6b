// Match kits: per side two kit descriptors (what the keeper and the outfield
// players wear) and four paletted kit textures composed from the side team's
// pattern, logo and lettering layers.
#pragma once
#include <cstddef>
#include <cstdint>

// Copy kinds of a descriptor.
enum : uint8_t { KIT_COPY_SIMPLE = 0, KIT_COPY_FULL = 1, KIT_COPY_PLAIN = 2 };

// One kit descriptor; the person model reads it as its 100-byte appearance
// record, so the fields sit where that record keeps the same things: the
// side at the eye-set byte, the kit numbers at 3 and 4, the texture number
// at the kit variant, the copy kind at the face kind, the part values at the
// face words, the first two choice bits at the kit set and kit image bytes
// and the colours at the record's 21 colours.
struct SideKitDesc {
    uint8_t kitNumber;
    uint8_t side;
    uint8_t partBytes[4];
    uint8_t part50, part42, part60;  // the kit record bytes they come from
    uint8_t kind;                    // 0 national and classic national teams, 1 others
    uint8_t byte55, byte56;
    uint8_t pad12[2];
    uint16_t textureNumber;
    uint8_t copyKind;
    uint8_t descriptorFlag;  // 1 for descriptor 0
    uint8_t pad18[2];
    uint32_t partValues[8];
    uint8_t choiceBits[3];
    uint8_t pad55;
    uint16_t colours[21];  // RGB555, bit 15 opaque
    uint8_t coldWeather;   // long sleeves
    uint8_t pad99;
};
static_assert(sizeof(SideKitDesc) == 100);
static_assert(offsetof(SideKitDesc, partBytes) == 2);
static_assert(offsetof(SideKitDesc, textureNumber) == 14);
static_assert(offsetof(SideKitDesc, copyKind) == 16);
static_assert(offsetof(SideKitDesc, partValues) == 20);
static_assert(offsetof(SideKitDesc, choiceBits) == 52);
static_assert(offsetof(SideKitDesc, colours) == 56);
static_assert(offsetof(SideKitDesc, coldWeather) == 98);

// Index = descriptor + 2 x side: side 0 keeper, side 0 outfield, side 1 ...
extern SideKitDesc mtSideKits[4];
// The same descriptors as bytes, for the dressing; indexes outside give descriptor 0.
uint8_t* mtSideKitDesc(int index);
// Per side: bits 3-5 the choices of descriptor 0, bits 0-2 those of descriptor 1.
extern uint8_t mtSideKitByte[2];

enum : uint32_t {
    KIT_TEX_BASE = 9940,  // + 4 x side: image 0 (128 x 128), carrier 0 (8 x 8), image 1 (64 x 64), carrier 1
    KIT_TEX_PATTERN = 29500,  // + kit: the two pattern layers
    KIT_TEX_LOGO = 29502,     // + n: the four logo layers
    KIT_TEX_WORK = 29508,
    KIT_TEAM_NONE = 65535,
};

constexpr int KIT_LAYERS = 10;

// One composition layer of the kit graphics record.
struct KitLayer {
    uint8_t enabled;
    uint16_t x, y;          // paste position in the 128 x 128 kit image
    uint8_t tint[2][4];     // RGBA per kit choice
    void* texture;          // the layer's temporary texture
};
// What one build reads from the side team: the ten layers, the second tint
// of the layer-3 carrier range, the palette count settings of the two
// pattern layers and the person models' kit texture offset.
struct KitGraphics {
    KitLayer layer[KIT_LAYERS];
    uint8_t carrierTint[2][4];
    uint8_t countSetting[2];
    uint8_t offset[2];
    uint8_t font[4];  // lettering font of each kit record, after substitution
    uint8_t hasData;
};

extern const uint8_t mtKitPaletteStart[KIT_LAYERS];
extern const uint8_t mtKitPaletteCountFixed[KIT_LAYERS];  // layers 0 and 1: by their setting
extern uint16_t mtKitBuiltTeam[2];
extern float mtKitTexOffset[2][2];

void mtBuildSideKits(int side);
void mtBuildTeamKitTextures(uint32_t team, int choiceBit, int choice, int side);
int mtBuildMatchKitTextures();  // 1 when it built
int mtKitTexturesReady(uint32_t team, int side);
void mtFreeTeamKitTextures(int side);
void* mtKitLayerTexture(int choice, int side, int small);
KitGraphics* mtKitGraphicsRecord();
uint32_t mtKitPaletteCount(int layer, const KitGraphics* g);

// Lettering fonts: the fonts the layers may use; any other becomes 27.
int mtKitLetterFont(int font);
void mtLoadKitFonts();
void mtReleaseKitFonts();
int mtKitFontsLoaded(int* out);  // the fonts the last load asked for (at most 8)

void mtKitReset();  // tests: no textures built, descriptors cleared
