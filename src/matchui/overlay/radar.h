// The overlay's radar (element 23): a small map of the pitch in sprite slots
// 0..32 with a dot per player in the side's colour, the ball, a marker per
// pad-controlled player and mode five's extra markers. Two placements for
// each camera class; it follows the display options' radar switch.
#pragma once
#include <cstdint>

constexpr int HUD_SLOT_RADAR = 23;
constexpr int HUD_RADAR_PADS = 8;

// An extra marker: pitch point and RGBA whose alpha byte also says shown.
struct HudRadarMarker {
    float x, z;
    uint8_t rgba[4];
};

struct RadarState {
    uint32_t dirty;   ///< bit 0 visibility, 1 alpha, 2 placement, 3 colours, 4 positions
    uint32_t alphaA;  ///< 255 with the radar switch on, 64 off
    uint32_t alphaB;  ///< the element's fade
    uint32_t flags;   ///< bit 0 shown, bit 2 hidden while re-laid out, bit 3 colours by palette
    uint32_t placement;  ///< camera class x 2 + variant
    uint8_t teamColours[2][4];     ///< in kick-off order
    uint8_t paletteColours[2][4];  ///< in kick-off order
    uint32_t frameCounter;
    int32_t extraCount;
    HudRadarMarker* extras;
    uint32_t extraFlags;  ///< bit 0 enabled, bit 1 hidden
};
extern RadarState hudRadar;

enum : uint32_t {
    RADAR_DIRTY_VISIBLE = 1u << 0,
    RADAR_DIRTY_ALPHA = 1u << 1,
    RADAR_DIRTY_PLACEMENT = 1u << 2,
    RADAR_DIRTY_COLOURS = 1u << 3,
    RADAR_DIRTY_POSITIONS = 1u << 4,
    RADAR_SHOWN = 1u << 0,
    RADAR_RELAYOUT = 1u << 2,
    RADAR_BY_PALETTE = 1u << 3,
};
enum : int {
    RADAR_SLOT_FRAME = 0,   ///< 0 and 1, the upper and the mirrored lower half
    RADAR_SLOT_PADS = 2,    ///< 2..9, pad n in slot n + 2
    RADAR_SLOT_SIDE0 = 10,  ///< 10..20
    RADAR_SLOT_SIDE1 = 21,  ///< 21..31
    RADAR_SLOT_BALL = 32,
    RADAR_SLOTS = 33,
};

// A side's colour in the overlay (its radar dots, the team flash): the
// side's display colour when set, else its kit's first colour, opaque.
void hudTeamColour(int side, uint8_t out[4]);
void hudRadarInstall();
void hudRadarMain();
void hudRadarEnd();
void hudRadarShow(int show);
void hudRadarSetFade(int alpha);
void hudRadarSetPlacement(int cameraClass, int variant);
void hudRadarSetCameraClass(int cameraClass);
void hudRadarSetTeamColours(const uint8_t colourA[4], const uint8_t colourB[4]);
void hudRadarSetPaletteColours(const uint8_t* colourA, const uint8_t* colourB);  // null keeps
void hudRadarUsePalette(int flag);
int hudRadarUsesPalette();
void hudRadarRequestUpdate();
// The radar options again from the display options: the placement of the
// camera's class in the variant its switch picks, and the radar's alpha by
// the radar switch.
void hudRefreshRadarOptions();
void hudRadarExtraCreate(int n);
void hudRadarExtraSet(int n, const HudRadarMarker* entries);
void hudRadarExtraEnable(int flag);
void hudRadarExtraDestroy();
// The pad palette the radar's markers and the plates share.
const uint8_t* hudPadColour(int pad);
