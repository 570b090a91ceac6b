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
constexpr int KIT_LETTER_LAYER = 6;  // layers 6..9: the lettering of kit records 0..3

// A club's lettering record n (its 48-byte kit extra n): the text printed on
// the kit texture as lettering layer 6 + n in the font of kit record n.
struct KitLetterRecord {
    char text[32];        // zero-terminated
    uint16_t x, y;        // paste position in the 128 x 128 kit image
    uint8_t size;         // scale in 128ths; 0 prints nothing
    uint8_t enabled;
    uint8_t pad38[2];
    uint8_t tint[2][4];   // RGBA per kit choice
};
static_assert(sizeof(KitLetterRecord) == 48);
static_assert(offsetof(KitLetterRecord, size) == 36);
static_assert(offsetof(KitLetterRecord, tint) == 40);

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
    struct TextTexture* text[4];  // the lettering as rendered, until the build ends
};

// The side's team emblem, held big and small in one emblem list shared by
// both sides while the side's kit textures live.
struct KitSideEmblem {
    uint32_t pictureId;
    uint8_t inUse;
};
extern KitSideEmblem mtKitSideEmblem[2];

extern const uint8_t mtKitPaletteStart[KIT_LAYERS];
extern const uint8_t mtKitPaletteCountFixed[KIT_LAYERS];  // layers 0 and 1: by their setting
extern uint16_t mtKitBuiltTeam[2];
extern float mtKitTexOffset[2][2];

void mtBuildSideKits(int side);
void mtBuildTeamKitTextures(uint32_t team, int choiceBit, int choice, int side);
int mtBuildMatchKitTextures();  // 1 when it built
int mtKitTexturesReady(uint32_t team, int side);
void mtFreeTeamKitTextures(int side);
void mtReleaseSideEmblem(int side);
// Releases every texture 29500, adds the team's emblem picture to the work
// emblem list (big) and returns its texture, or null.
void* mtTeamEmblemPicture(uint32_t team);
struct EmblemList;
EmblemList* mtKitSideEmblemList();  // null while neither side holds one
EmblemList* mtKitWorkEmblemList();  // null outside a build
void* mtKitLayerTexture(int choice, int side, int small);
KitGraphics* mtKitGraphicsRecord();
uint32_t mtKitPaletteCount(int layer, const KitGraphics* g);

// Lettering fonts: the fonts the layers may use; any other becomes 27.
int mtKitLetterFont(int font);
void mtLoadKitFonts();
void mtReleaseKitFonts();
int mtKitFontsLoaded(int* out);  // the fonts the last load asked for (at most 8)
// The two text fonts the kit screens keep loaded beside the lettering fonts.
extern const uint8_t mtKitResidentFonts[2];
int mtKitResidentFontsLoaded(int* out);  // those the last load asked for

// Boot: no team built, no emblems held, no fonts loaded; the text styles set up.
void mtKitBoot();

void mtKitReset();  // tests: no textures built, descriptors cleared
