// The stadium scene as its owner hands it to the effects: the resource slots
// it fills before the scene's set-up, the scene block's five tables, the
// settings and lighting records chosen from it, the accessors through which
// the game asks the scene about weather, pitch and colours, and its lights.
#pragma once
#include <cstdint>

#include "render/fxlayer.h"

struct LightSet;
struct TexList;

enum : int { FX_SCENE_SLOTS = 20 };
// The slot numbers the effects read.
enum : int {
    FX_SLOT_TEXLIST1 = 1,
    FX_SLOT_TEXLIST2 = 2,
    FX_SLOT_TEXLIST3 = 3,
    FX_SLOT_MAIN_LAYERS = 4,  // FxModelGroup of 27 models, bound to layers 0..26
    FX_SLOT_SCENE_BLOCK = 5,  // FxSceneBlock
    FX_SLOT_CUT_LIST = 7,
    FX_SLOT_EXTRA_LAYERS = 8,  // FxModelGroup of 3: object 2 to layer 3, 1 to 7, 0 to 21
    FX_SLOT_COLLISION1 = 9,    // FxSceneTable: collision set of slot 1
    FX_SLOT_TEXLIST4 = 10,
    FX_SLOT_FURTHER = 11,
    FX_SLOT_TEX10200 = 12,  // single game textures
    FX_SLOT_TEX10202 = 13,
    FX_SLOT_TEX10201 = 14,
    FX_SLOT_LAYERS_B = 15,  // object 0 to layers 15, 16, 17
    FX_SLOT_LAYERS_C = 16,  // object 0 to layer 14
    FX_SLOT_TEXLIST5 = 17,
    FX_SLOT_LAYERS_D = 18,  // layers 18, 19, 20
    FX_SLOT_TEXTABLE_E = 19,
};
extern void* fxSceneSlots[FX_SCENE_SLOTS];

// One table of the scene block: its bytes and their count (the tables are
// read from loaded files, so every reader checks its offsets against size).
struct FxSceneTable {
    void* bytes;
    uint32_t size;
};
// The scene's advertising-board table (4-byte entries to an end mark), set
// by the scene's owner with the slots; the set-up reads it.
extern FxSceneTable fxSceneBoardTable;
enum : int {
    FX_SCENE_COLLISION0,
    FX_SCENE_COLLISION2,
    FX_SCENE_SHADE_MAP,
    FX_SCENE_POINTS,
    FX_SCENE_SETTINGS,
    FX_SCENE_TABLES
};
// The scene block: its five tables (a missing one is null).
struct FxSceneBlock {
    FxSceneTable table[FX_SCENE_TABLES];
};

// Reads a scene block as a file holds it: a count of 5, the offset of its
// table of five offsets (0 for a missing table), each table running to the
// next table's start or the block's end. Fills `out` with addresses into
// `bytes`; 0 (and `out` cleared) when a word points outside the block.
int fxSceneBlockRead(void* bytes, uint32_t size, FxSceneBlock* out);

// The settings record's bytes (49 of them, see the accessors).
enum : uint32_t { FX_SETTINGS_BYTES = 49, FX_SETTINGS_TABLE_BYTES = 12 };

// Binds the scene block of slot 5: the collision sets of slots 0 and 2, the
// shade map, the scene points and the settings.
void fxSceneBindData();
// Sets the settings and lighting pointers from a settings offset table (three
// u32 offsets from the table's start: settings, ordinary, alternative
// lighting); null, or a table whose records fall outside its size, clears
// both. 1 when bound.
int fxSceneSetSettings(const void* table, uint32_t size);
const LightSet* fxGetSceneLighting();
const uint8_t* fxSceneSettings();  // null while none is bound

// The accessors; with no settings bound each answers 0.
int fxSceneHasWeather();
int fxSceneLightKind();  // the stadium scene's light kind 0..3
int fxSceneIsWetPitch();
int fxSceneGetFlag4();
int fxSceneIsGreyLight();
int fxSceneGetLayer12Kind();
int fxSceneGetFlag8();
int fxSceneHasSun();
int fxSceneGetSmokeStrength();
int16_t fxSceneGetFireworkHeight();
float fxSceneGetValue14();
uint8_t fxSceneGetByte15();  // the goal net kind 0..4
int fxSceneGetByte16();
int fxSceneGetByte17();
void fxSceneGetColourOffsets(int16_t* r, int16_t* g, int16_t* b);
int fxSceneGetAlphaFactor();
void fxSceneGetDirTintRange(uint8_t* upper, uint8_t* base);
void fxSceneGetTeamScale(int kind, uint8_t out[3]);
void fxGetSkySettings(uint8_t* follow, uint8_t colour[3]);
int fxSceneGetBoundsPoint(float* x, float* z);
// (-2752, 0, D, 2752, 0, D, flag): D 9600 and flag 0, or 10176 and 1 for the
// long-side variant.
void fxSceneGetBounds(float out[7]);

// The scene's two light colours (0..255, alpha 255).
void fxSceneGetLightColours(uint8_t ambient[4], uint8_t light[4]);
struct FxSceneLights {
    float direction[3], reverse[3];
    float ambient[4], light[4];
    float fixedA[4], fixedB[4];
    uint32_t half0, half1, either;  // stand props present
};
extern FxSceneLights fxSceneLights;
void fxSceneSetLights();

// Registers the three single textures of slots 12, 13, 14 as 10200, 10202, 10201.
void fxSceneRegisterTextures();
void fxSceneReleaseTextures();

// The match option bytes the scene reads (set by the scene's owner before
// the set-up).
struct FxSceneOptions {
    uint8_t weather;         // 0 fine, 1 and 2 falling weather
    uint8_t foggedSky;
    uint8_t altLighting;
    uint8_t supporters[2];   // supporter levels of side 1 and side 0 (0 none)
    uint8_t smoke;
    uint8_t steadyRain;      // 1: the rain never comes and goes by itself
    uint8_t altBanner;       // the home half's banner: 0 its own, 1 and 2 the alternatives
    uint8_t crowdColours[2];  // team 0, team 1: high nibble colour index 1, low index 2
    uint8_t crowdLevel[2];    // 0 all in team colours .. 6 all neutral
    uint16_t screenPicture;   // the big screen's picture texture number, 0 none
};
extern FxSceneOptions fxSceneOptions;

void fxSceneDataReset();  // slots, settings and lights back to a fresh start
