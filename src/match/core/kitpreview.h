// Kit preview and team display helpers of the menus: where a kit part lies
// on the part sheets, kit colours as RGBA and into palettes, the preset
// colours, and the flag designs handed to the flag renderer.
#pragma once
#include <cstdint>

enum : uint32_t {
    KITP_SHEETS_A = 20520,  // nine sheets, 30 cells of 48 x 40 each
    KITP_SHEETS_B = 20145,
    KITP_SMALL_SHEET = 20529,   // 32 x 32 cells, 8 a row
    KITP_SLEEVE_SHEET = 20530,  // 32 x 40 cells, 8 a row, 6 rows; 34 x 30 cells from y = 196, 7 a row
    KITP_SECOND_KIT = 24,       // part index offset of the second kit
};

struct KitCell {
    uint32_t texture;
    int16_t x, y, w, h;
};
// Part index n of sheet set 0 (20520..) or 1 (20145..).
KitCell mtKitPartCell(int n, int set);
KitCell mtKitSmallCell(int i);
KitCell mtKitSleeveCell(int i, int wide);  // wide: the 34 x 30 cells

int mtPresetColour(int index, uint8_t out[4]);  // 0 for an index outside 0..7
void mtColour555ToRgba(const uint16_t* colours, int index, uint8_t out[4]);
// Entries first .. last of a registered texture's palette take colours
// first .. last, alpha 128 (the renderer's full alpha).
void mtKitPaletteFromColours(uint32_t texture, int first, int last, const uint16_t* colours);

// Flag designs into the flag renderer's tables: the 9 x 4 colours and the
// part bytes of the first eight layers.
void mtFlagDesignToRenderer(int design);
void mtFlagColourToRenderer(int design, int colour);
void mtFlagPartToRenderer(int design, int part);
void mtFlagDesignsRefresh(int arg);

// The preview shown for a team: its emblem cell for a team with a simple
// kit (kit 0 marked valid), else the kit itself.
enum : int { KITP_SHOW_KIT = 0, KITP_SHOW_EMBLEM = 1 };
int mtKitPreviewKind(uint32_t team);
// Teams below 202 with the kit-0 flag set have a team-table entry for the
// 2D layer: 1 and the entry, else 0.
int mtTeamLogoSprite(uint32_t team, uint32_t* out);
