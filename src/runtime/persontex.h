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

// Texture numbers of the face, hair and body palettes.
enum : uint32_t {
    PTEX_NEUTRAL = 9101,     ///< the palette of an absent feature
    PTEX_FACE_OWN = 9150,    ///< + object index: the object's face palette
    PTEX_BODY_OWN = 9200,    ///< + object index: body and hair palette
    PTEX_FACE_BASE = 1103,   ///< face ramps 1103 + k and 1104 + k; features 1103 + s
    PTEX_BODY_BASE = 1201,   ///< skin by p1, hair ramps 1201 + k and 1202 + k
    PTEX_BODY_RANGE = 1205,  ///< + s4: entries 215..255
    PTEX_BODY_MID = 1208,    ///< + s5 / 2: entries 192..214
    PTEX_BODY_ODD = 1214,    ///< entries 210..214 for an odd s5
};
constexpr int PTINT_COLOURS = 8;
extern const uint16_t personTintColours[PTINT_COLOURS];

// The face palette (9150 + n) from the ramp p6 picks, the features s1..s3,
// the tints s8..s11 (a tint past the table leaves its range untinted) and the
// object's visibility as alpha.
void objComposeFacePalette(EngineObject* obj, uint32_t palette);
// Entries 96..191 of 9200 + n: the hair ramp p8 (or p6) picks, its alpha by p7.
void objComposeHairPalette(EngineObject* obj);
// Entries 0..95 and 192..255 of 9200 + n: skin by p1, s5 and s4.
void objComposeBodyPalette(EngineObject* obj);
// The face palette and the face nodes 113, 114 and 111 (the runtime's own
// objApplyFaceTextures sets the atlas nodes of the match models).
void objApplyFacePaletteTextures(EngineObject* obj);
void objApplyHairTextures(EngineObject* obj);
void objApplyBodyTextures(EngineObject* obj);
