// Emblem grids: columns x rows cells of team emblems (or emblem pictures),
// each an emblem sprite over a drop shadow in one sprite group; the pictures
// are held in an emblem list so each loads once.
#pragma once
#include <cstdint>

struct SpriteGroup;
struct Sprite2D;
struct EmblemList;
struct Layout2D;
struct SprRect;
struct IconGrid;

constexpr uint32_t MN_ICON_NO_TEAM = 0xFFFF;
constexpr int32_t MN_ICON_DEFAULT_PICTURE = 109;  // shown when a picture has no texture

struct IconCell {
    IconGrid* grid;
    Sprite2D* emblem;
    Sprite2D* shadow;
    int32_t pictureId;  // held in the emblem list; -1 none
    uint8_t hasTeam;
    uint8_t shown;
    uint8_t shadowShown;
};

struct IconGrid {
    SpriteGroup* group;
    EmblemList* emblems;
    int32_t kind;  // emblem size class: 2 large
    float stepX, stepY;
    float cellW, cellH;
    int16_t columns, rows;
    int32_t count;
    IconCell* cells;
};

// rect = {x, y, step x, step y}; null for no cells or no rectangle.
IconGrid* mnIconGridCreate(int kind, const float rect[4], int columns, int rows);
IconGrid* mnIconGridCreateAtPart(int kind, const Layout2D* layout, uint32_t partId, int columns, int rows);
void mnIconGridDestroy(IconGrid* grid);
IconCell* mnIconGridGetCell(IconGrid* grid, int index);
void mnIconGridSetPosition(IconGrid* grid, const float xyzw[4]);
void mnIconGridSetZ(IconGrid* grid, float z);
void mnIconGridSetLayer(IconGrid* grid, int layer);
void mnIconGridShow(IconGrid* grid, int visible);
void mnIconGridSetAlpha(IconGrid* grid, uint8_t alpha);
void mnIconGridSetCellSize(IconGrid* grid, float width, float height);
void mnIconGridSetCodes(IconGrid* grid, const uint32_t* teams, int n);
void mnIconGridFillCodesAt(IconGrid* grid, uint32_t firstTeam, int n, int firstCell);
void mnIconGridFillCodes(IconGrid* grid, uint32_t firstTeam, int n);
void mnIconGridFillPicturesAt(IconGrid* grid, int32_t firstPicture, int n, int firstCell);
void mnIconGridFillPictures(IconGrid* grid, int32_t firstPicture, int n);
SprRect* mnIconGridGetCellRect(const IconGrid* grid, SprRect* out, int index);
void mnIconCellSetCode(IconCell* cell, uint32_t team);
void mnIconCellReloadCode(IconCell* cell, uint32_t team);
void mnIconCellSetPicture(IconCell* cell, int32_t pictureId);
void mnIconCellSetColour(IconCell* cell, const uint8_t rgba[4]);
void mnIconCellShow(IconCell* cell, int shown);
void mnIconCellShowShadow(IconCell* cell, int shown);
