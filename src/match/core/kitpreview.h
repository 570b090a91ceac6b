// Kit preview and team display helpers of the menus: where a kit part lies
// on the part sheets, kit colours as RGBA and into palettes, the preset
// colours, and the flag designs handed to the flag renderer.
#pragma once
#include <cstdint>

struct Sprite2D;
struct SpriteGroup;
struct SprUvRect;

enum : uint32_t {
    KITP_SHEETS_A = 20520,  // nine sheets, 30 cells of 48 x 40 each
    KITP_SHEETS_B = 20145,
    KITP_SMALL_SHEET = 20529,   // 32 x 32 cells, 8 a row
    KITP_SLEEVE_SHEET = 20530,  // 32 x 40 cells, 8 a row, 6 rows; 34 x 30 cells from y = 196, 7 a row
    KITP_SECOND_KIT = 24,       // part index offset of the second kit
    KITP_BODY_SHEET_A = 20528,  // the shirt bodies: 48 x 40 cells in row 1, column (2 - kind)
    KITP_BODY_SHEET_B = 20153,
    KITP_COLLAR_TEX = 20531,    // + n: a kit's shirt pattern, recoloured
    KITP_SLEEVE_TEX = 20533,    // + n: a kit's shorts pattern, recoloured
    KITP_SOCKS_TEX = 20154,     // + n
};
constexpr int KITP_PREVIEW_SPRITES = 5;

// Kit record bytes the preview reads.
enum : int {
    KITB_KIND = 42,           // the shirt's base kind, 0..2
    KITB_LAYER_A = 43,        // the four shirt layers
    KITB_LAYER_C = 44,
    KITB_LAYER_D2 = 45,
    KITB_LAYER_D1 = 46,
    KITB_SHIRT_PATTERN = 47,  // colours 5..8
    KITB_SHORTS_PATTERN = 48, // colours 9..11
    KITB_SOCKS_PATTERN = 49,  // colours 12..14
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
// The same test, handing the entry on to the 2D layer's team table.
int mtSetTeamTableSprite(uint32_t team);
extern uint32_t mtTeamTableSpriteEntry;  // the entry handed on last, 65535 none

// A layer pattern after a change of the shirt's base kind (mode 0 or 1):
// patterns of the other kind map to the nearest of the new one; others stay.
int mtKitIndexMap(int index, int mode);

// The colour of a kit's colour slot (0..5) as RGBA when the kit's design
// uses that slot in the class (0..2): 1 and the colour, else 0 and nothing.
int mtKitColourMatch(uint8_t out[4], uint32_t team, int kit, int slot, int mode);

// Sprites. Each returns 1 when the sprite got a registered texture.
int mtSpriteFromTexture(Sprite2D* sprite, uint32_t texture, const SprUvRect* rect);
int mtKitBodySprite(Sprite2D* sprite, int sheetSelect, int kind);
int mtKitShortsSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind);  // layer A
int mtKitSocksSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind);   // layer B
int mtKitCollarSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind);  // layer C
int mtKitSleeveSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind);  // layer D
// The part cell a layer sprite shows (the index before the sheet lookup).
int mtKitLayerCell(char layer, int pattern, int kind);
// Sprites 0..4: body, the two sleeves, collar, shorts, tinted with kit
// colours 0, 4, 3, 2, 1; 0 when the group or record is missing.
int mtKitPreview(SpriteGroup* group, const uint8_t* kitRecord, int sheetSelect);
// A team's emblem on sprite 0 in white, sprites 1..4 hidden; 0 and the group
// hidden when the team has no emblem picture.
int mtTeamEmblemSprite(uint32_t team, const SprUvRect* rect, SpriteGroup* group);
// The emblem for a team with a simple kit, else its kit (sheets by kit mod 2).
int mtKitPreviewForTeam(SpriteGroup* group, uint32_t team, int kit);
// Drops the emblems the preview holds.
void mtKitPreviewRelease();
void mtKitPreviewReset();  // boot and tests: no emblems held, no table entry handed on
// The shirt pattern (32 x 32 of 20529) or the shorts pattern (32 x 40 of
// 20530) of a kit into a registered texture, recoloured from the kit.
int mtKitCollarPalette(const uint8_t* kitRecord, uint32_t texture);
int mtKitSleevePalette(const uint8_t* kitRecord, uint32_t texture);

// Text styles: codes 'a' to 't' to a colour pair {text, shadow}; 'r' to 't'
// depend on the text language.
extern const uint8_t mtTextStyleFonts[9];
extern uint8_t mtTextColour[2][4];
int mtTextStyleColours(int code, uint32_t language, uint8_t out[2][4]);  // 0 for another code
int mtTextStyleFor(int code);  // sets the current text colour; 0 for another code
void mtTextStyleBoot();
