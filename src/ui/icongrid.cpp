// Emblem grids.
#include "ui/icongrid.h"

#include <cstring>
#include <initializer_list>

#include "database/team.h"
#include "runtime/memory.h"
#include "ui/emblem.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {
constexpr float kShadowOffset = 0.046875f;  // 3/64 of the cell down and right
constexpr uint32_t kGroupMode = 1;
constexpr int kKinds = 3;
constexpr float kCellSides[kKinds] = {0.0f, 32.0f, 64.0f};

// The flags and the picture are stored separately and combined only here, so whatever changes one
// of them must call this afterwards.
void refresh(IconCell* c) {
    // Without a picture the sprites would draw as plain squares.
    const bool on = c->hasTeam && c->shown && c->pictureId >= 0;
    sprSetVisible(c->emblem, on ? 1 : 0);
    sprSetVisible(c->shadow, on && c->shadowShown ? 1 : 0);
}

void sizeSprites(IconCell* c) {
    const SprRect r{0.0f, 0.0f, c->grid->cellW, c->grid->cellH};
    sprSetCornerPositions(c->emblem, &r);
    sprSetCornerPositions(c->shadow, &r);
}

// Gives back the cell's one hold on the emblem list; -1 marks nothing held, so a second call does
// nothing.
void release(IconCell* c) {
    if (c->pictureId < 0) return;
    sprEmblemListRemove(c->grid->emblems, c->grid->kind, uint32_t(c->pictureId));
    c->pictureId = -1;
}

// 1 when the picture is on both sprites.
int tryShow(IconCell* c, int32_t picture) {
    IconGrid* g = c->grid;
    // The hold is taken before the texture is looked up and given back if there is none; pictureId
    // is stored only on success, so release() matches each successful add.
    if (picture < 0 || !sprEmblemListAdd(g->emblems, g->kind, uint32_t(picture))) return 0;
    SprRect size{};
    const int sizeFlag = g->kind == EMB_SIZE_BIG ? 1 : 0;
    TexEntry* t = sprTexFind(sprEmblemListGetTexNumber(g->emblems, uint32_t(picture), sizeFlag, &size));
    if (!t) {
        sprEmblemListRemove(g->emblems, g->kind, uint32_t(picture));
        return 0;
    }
    const uint16_t w = uint16_t(size.w), h = uint16_t(size.h);
    const uint16_t uv[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (Sprite2D* s : {c->emblem, c->shadow}) {
        sprSetTexture(s, t);
        sprSetUvCorners(s, uv);
    }
    sizeSprites(c);
    c->pictureId = picture;
    return 1;
}

// Replaces the held picture, falling back to the default one. Because pictureId then stores 109,
// asking again for a missing 500 tries it afresh. If the default fails too, pictureId stays -1 and
// refresh() hides the cell.
void show(IconCell* c, int32_t picture, bool reload) {
    if (!reload && c->pictureId >= 0 && c->pictureId == picture) {
        refresh(c);
        return;
    }
    release(c);
    if (!tryShow(c, picture)) tryShow(c, MN_ICON_DEFAULT_PICTURE);
    refresh(c);
}

// Emptying a cell only hides it, so setting a team with the same emblem later reuses the held
// picture unless reload is set.
void setCode(IconCell* c, uint32_t team, bool reload) {
    if (!c) return;
    if (team == MN_ICON_NO_TEAM) {
        c->hasTeam = 0;  // the picture stays held until replaced
        refresh(c);
        return;
    }
    c->hasTeam = 1;
    show(c, int32_t(dbGetTeamEmblemId(team)), reload);
}

// count is at least 1, so this always lands on a real cell: in a grid of 12, -3 gives 0 and 40
// gives 11.
int clampCell(const IconGrid* g, int i) { return i < 0 ? 0 : i > g->count - 1 ? g->count - 1 : i; }
}  // namespace

IconGrid* mnIconGridCreate(int kind, const float rect[4], int columns, int rows) {
    // columns and rows are stored as int16_t, and the byte size of the cell array must stay within
    // an int32_t.
    if (!rect || columns <= 0 || rows <= 0 || columns > INT16_MAX || rows > INT16_MAX) return nullptr;
    const int64_t count = int64_t(columns) * rows;
    if (count > INT32_MAX / int64_t(sizeof(IconCell))) return nullptr;
    auto* g = static_cast<IconGrid*>(memAlloc(sizeof(IconGrid)));
    if (!g) return nullptr;
    std::memset(g, 0, sizeof *g);
    g->emblems = sprEmblemListCreate(int(count) + 1);
    g->group = sprGroupCreate();
    g->cells = static_cast<IconCell*>(memAlloc(size_t(count) * sizeof(IconCell)));
    if (!g->emblems || !g->group || !g->cells) {
        sprEmblemListFree(g->emblems);
        if (g->group) sprGroupDestroy(g->group);
        memFreeIfSet(g->cells);
        memFree(g);
        return nullptr;
    }
    const float at[4] = {rect[0], rect[1], 0.0f, 1.0f};
    sprGroupSetPosition(g->group, at);
    sprGroupSetVisible(g->group, 1);
    sprGroupSetMode(g->group, kGroupMode);
    g->kind = kind < 0 ? 0 : kind >= kKinds ? kKinds - 1 : kind;
    g->stepX = rect[2];
    g->stepY = rect[3];
    g->cellW = g->cellH = kCellSides[g->kind];
    g->columns = int16_t(columns);
    g->rows = int16_t(rows);
    g->count = int32_t(count);
    const uint8_t shade[4] = {0, 0, 0, 128};
    // Cells run row by row: in 5 columns, cell 7 lies in column 2 of row 1, counting from 0. Each
    // starts visible with the default picture and its shadow off.
    for (int i = 0; i < g->count; i++) {
        IconCell* c = &g->cells[i];
        *c = IconCell{g, nullptr, nullptr, -1, 1, 1, 0};
        c->shadow = sprGroupAddSprite(g->group);
        sprSetColour(c->shadow, shade);
        c->emblem = sprGroupAddSprite(g->group);
        const float x = float(i % columns) * g->stepX, y = float(i / columns) * g->stepY;
        const float pe[4] = {x, y, 0.0f, 1.0f};
        const float ps[4] = {x + g->cellW * kShadowOffset, y + g->cellH * kShadowOffset, 0.0f, 1.0f};
        sprSetPosition(c->emblem, pe);
        sprSetPosition(c->shadow, ps);
        show(c, MN_ICON_DEFAULT_PICTURE, true);
    }
    return g;
}

// The part's four rectangle values are taken as x, y, step x and step y, so the last two set the
// spacing of the cells.
IconGrid* mnIconGridCreateAtPart(int kind, const Layout2D* layout, uint32_t partId, int columns, int rows) {
    float r[4];
    if (!layout || !sprLayoutGetPartRect(layout, partId, r)) return nullptr;
    IconGrid* g = mnIconGridCreate(kind, r, columns, rows);
    if (g) sprGroupSetZ(g->group, sprLayoutGetPartZ(layout, partId));
    return g;
}

// Sprites leave the group and cells return their pictures while the group and the list still
// exist; release() reaches the list through the grid, so the grid goes last.
void mnIconGridDestroy(IconGrid* g) {
    if (!g) return;
    for (int i = 0; i < g->count; i++) {
        IconCell* c = &g->cells[i];
        sprGroupRemoveSprite(g->group, c->emblem);
        sprGroupRemoveSprite(g->group, c->shadow);
        release(c);
    }
    memFree(g->cells);
    sprGroupDestroy(g->group);
    sprEmblemListFree(g->emblems);
    memFree(g);
}

// An index out of range gives the nearest end cell, not null.
IconCell* mnIconGridGetCell(IconGrid* g, int i) { return g ? &g->cells[clampCell(g, i)] : nullptr; }

void mnIconGridSetPosition(IconGrid* g, const float xyzw[4]) {
    if (!g || !xyzw) return;
    float now[4];
    sprGroupGetPosition(g->group, now);
    if (std::memcmp(now, xyzw, sizeof now) != 0) sprGroupSetPosition(g->group, xyzw);
}
void mnIconGridSetZ(IconGrid* g, float z) {
    if (g && sprGroupGetZ(g->group) != z) sprGroupSetZ(g->group, z);
}
void mnIconGridSetLayer(IconGrid* g, int layer) {
    if (g) sprGroupSetLayer(g->group, layer);
}
void mnIconGridShow(IconGrid* g, int visible) {
    if (g) sprGroupSetVisible(g->group, visible);
}
void mnIconGridSetAlpha(IconGrid* g, uint8_t alpha) {
    if (g) sprGroupSetAlpha(g->group, alpha);
}
// Resizes the sprites only; the spacing and the shadow offsets keep their values from creation.
void mnIconGridSetCellSize(IconGrid* g, float w, float h) {
    if (!g) return;
    g->cellW = w;
    g->cellH = h;
    for (int i = 0; i < g->count; i++) sizeSprites(&g->cells[i]);
}

void mnIconGridSetCodes(IconGrid* g, const uint32_t* teams, int n) {
    if (!g || !teams) return;
    n = n < 0 ? 0 : n > g->count ? g->count : n;
    for (int i = 0; i < n; i++) mnIconCellSetCode(&g->cells[i], teams[i]);
}
// Gives consecutive codes to consecutive cells: with 12 cells, first 100, n 10 and firstCell 8,
// cells 8 to 11 get 100 to 103. A code that reaches MN_ICON_NO_TEAM empties its cell.
void mnIconGridFillCodesAt(IconGrid* g, uint32_t first, int n, int firstCell) {
    if (!g) return;
    const int from = clampCell(g, firstCell);
    // The sum is made in 64 bits so that a huge n cannot overflow; a negative n fills nothing.
    const int64_t end = n < 0 ? from : int64_t(from) + n > g->count ? g->count : int64_t(from) + n;
    for (int i = from; i < end; i++) mnIconCellSetCode(&g->cells[i], first + uint32_t(i - from));
}
void mnIconGridFillCodes(IconGrid* g, uint32_t first, int n) { mnIconGridFillCodesAt(g, first, n, 0); }
void mnIconGridFillPicturesAt(IconGrid* g, int32_t first, int n, int firstCell) {
    if (!g) return;
    const int from = clampCell(g, firstCell);
    const int64_t end = n < 0 ? from : int64_t(from) + n > g->count ? g->count : int64_t(from) + n;
    for (int i = from; i < end; i++) mnIconCellSetPicture(&g->cells[i], first + (i - from));
}
void mnIconGridFillPictures(IconGrid* g, int32_t first, int n) { mnIconGridFillPicturesAt(g, first, n, 0); }

// Adds the emblem's place in the group to the group's own, so a group at x 100 with a cell at 80
// gives 180.
SprRect* mnIconGridGetCellRect(const IconGrid* g, SprRect* out, int index) {
    if (!g || !out) return nullptr;
    const IconCell& c = g->cells[clampCell(g, index)];
    float at[4];
    sprGroupGetPosition(g->group, at);
    *out = SprRect{at[0] + c.emblem->position.x, at[1] + c.emblem->position.y, g->cellW, g->cellH};
    return out;
}

void mnIconCellSetCode(IconCell* c, uint32_t team) { setCode(c, team, false); }
// Drops the picture and takes it again even when it is unchanged.
void mnIconCellReloadCode(IconCell* c, uint32_t team) { setCode(c, team, true); }
// Marks the cell as filled, so one emptied by MN_ICON_NO_TEAM can show again.
void mnIconCellSetPicture(IconCell* c, int32_t picture) {
    if (!c) return;
    c->hasTeam = 1;
    show(c, picture, false);
}
// Tints the emblem only; the shadow keeps its own colour.
void mnIconCellSetColour(IconCell* c, const uint8_t rgba[4]) {
    if (!c || !rgba) return;
    for (int i = 0; i < 4; i++)
        if (std::memcmp(c->emblem->colours[i], rgba, 4) != 0) sprSetCornerColour(c->emblem, i, rgba);
}
void mnIconCellShow(IconCell* c, int shown) {
    if (!c) return;
    c->shown = uint8_t(shown);
    refresh(c);
}
// The shadow appears only while the emblem itself is visible.
void mnIconCellShowShadow(IconCell* c, int shown) {
    if (!c) return;
    c->shadowShown = uint8_t(shown);
    refresh(c);
}
