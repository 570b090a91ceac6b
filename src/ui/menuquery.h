// Small shared pieces of the menu library: the menu icon sheet, the one-call
// set-up and creation of a sprite, fitting a sprite to a rendered text, a
// rectangle blend, the team-table flags, two value sets, the start-up font
// aliases and a texture clone into a heap.
#pragma once
#include <cstdint>

#include "ui/sprite.h"

struct TexEntry;
struct TextTexture;

constexpr uint32_t MN_ICON_SHEET = 20001;
constexpr int MN_ICON_CELLS = 23;       ///< cells 0..22
constexpr int MN_ICON_CELL_W = 28, MN_ICON_CELL_H = 15;
constexpr int MN_ICON_COLUMN = 8;       ///< cells a column
constexpr int MN_ICON_NUMBERS = 14;
constexpr int MN_SLOT_KINDS = 17;
constexpr int MN_SLOT_KIND_OTHER_CELL = 7;
extern const int mnIconCellTable[MN_ICON_NUMBERS];
extern const int mnSlotKindCellTable[MN_SLOT_KINDS];

int mnSetIconCell(Sprite2D* sprite, int cell);
int mnSetIcon(Sprite2D* sprite, int icon);
int mnIconToCell(int icon);
int mnSlotKindIcon(int slotCode);
int mnIconSheetCellWidth();
int mnIconSheetCellHeight();
// The texel rectangle of a cell: 1 and out filled for 0..22.
int mnIconCellRect(int cell, SprUvRect* out);

void mnSpriteSetup(Sprite2D* sprite, const float* position, const SprRect* corners, const SprUvRect* texels,
                   TexEntry* texture);
void mnSpriteSetupNorm(Sprite2D* sprite, const float* position, const SprRect* corners, const float (*uvw)[3],
                       TexEntry* texture);
Sprite2D* mnSpriteCreate(float x, float y, const SprRect* corners, const SprUvRect* texels, SpriteGroup* group,
                         TexEntry* texture);
Sprite2D* mnSpriteCreateNorm(float x, float y, const SprRect* corners, const float (*uvw)[3], SpriteGroup* group,
                             TexEntry* texture);
// Alignment codes: 1 hang left of (above) the point, 2 centre on it, 4 to the
// rectangle's right (bottom) edge, 5 its middle, others at x (y).
void mnSpriteFitTextTexture(Sprite2D* sprite, const SprRect* rect, const TextTexture* text, int alignH, int alignV);
void mnSpriteSetZ(Sprite2D* sprite, float z);
void mnSpriteLerpRect(Sprite2D* sprite, const SprRect* a, const SprRect* b, float t);

int mnTeamInfoFlag(int index);
int mnTeamInfoFlagById(int teamId);
int mnValueIn345(int value);
int mnValueIn456(int value);

// The four start-up aliases: 33 "wks" and 34 "wka" at 0.8, 32 "oss" and 35 "wkh" plain.
constexpr int MN_FONT_ALIASES = 4;
struct MnFontAliasRow {
    int aliasId;
    int font;
    const char* name;
    float scale;  // 0: a plain alias
};
extern const MnFontAliasRow mnFontAliasRows[MN_FONT_ALIASES];
void mnFontAliasInit();
TexEntry* mnTexCloneToHeap(uint32_t a, uint32_t b, int heap);
