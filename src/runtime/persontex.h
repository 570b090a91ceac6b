// Person model appearance: the ramp walk the skin and hair palettes take
// their two source ranges from, and the kit's palette and node textures.
#pragma once
#include <cstdint>

#include "runtime/object.h"

// Walks v through the ramp's segment lengths: the segment it ends in and its
// position there.
struct PersonRamp {
    int segment, position;
};
PersonRamp personRampLookup(int v);
constexpr int PERSON_RAMP_SEGMENTS = 17;
extern const uint8_t personRampLengths[PERSON_RAMP_SEGMENTS];

// Texture numbers of the kit.
enum : uint32_t {
    PKIT_TEX_SHEET = 1300,     ///< + kit / 3: the kit sheet of three kits
    PKIT_TEX_SHEET_FAR = 1303, ///< + kit / 3: the far bodies' sheet
    PKIT_TEX_PLAIN = 1310,     ///< pasted into the sheet for a kit without marker
    PKIT_TEX_MARKED = 1311,    ///< the second texture of a kit whose marker exceeds 2
    PKIT_TEX_BASE = 1312,      ///< the base palette the kit colours modulate
    PKIT_TEX_OWN = 9350,       ///< + object index: the object's own kit palette
};
constexpr int PKIT_NODE = 112;
constexpr int PKIT_COLOUR_GROUPS = 9;
extern const uint8_t kitColourGroupSizes[PKIT_COLOUR_GROUPS];  // 256 palette entries in all
extern const float kitAtlasColumns[3];                       // u of the kit's column in its sheet

// The object's kit palette (9350 + n): each colour group of the base palette
// modulated by the kit's colour of that group, brightened.
void objComposeKitPalette(EngineObject* obj);
// Node 112's textures and atlas column from the kit (parameter bytes 14 and 15).
void objApplyKitTextures(EngineObject* obj);
