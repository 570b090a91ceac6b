/*
 * Places and textures sprites for menu screens, from one icon sheet or from a rendered text, and
 * answers a few small table lookups. An icon number or slot code becomes a cell, the cell a texel
 * rectangle, and that rectangle goes on the sprite. The create functions take a sprite from a
 * group and pass it to the matching set-up function, where a null argument leaves that property
 * alone.
 */
#include "ui/menuquery.h"

#include "database/staticteams.h"
#include "match/core/formation.h"
#include "runtime/memory.h"
#include "ui/font.h"
#include "ui/texreg.h"
#include "ui/texttex.h"

// Icons 1 and 13 point at the missing cell 23 and so show nothing.
const int mnIconCellTable[MN_ICON_NUMBERS] = {0, 23, 2, 3, 4, 8, 9, 12, 13, 16, 18, 21, 22, 23};
const int mnSlotKindCellTable[MN_SLOT_KINDS] = {0, 3, 2, 3, 6, 5, 8, 11, 10, 12, 15, 14, 16, 20, 19, 21, 22};
const MnFontAliasRow mnFontAliasRows[MN_FONT_ALIASES] = {
    {33, 23, "wks", 0.8f}, {34, 25, "wka", 0.8f}, {32, 23, "oss", 0.0f}, {35, 23, "wkh", 0.0f}};

namespace {
constexpr int kCellGap = 1;  ///< texels around every cell
}

// Cells run down a column before moving right, with a one-texel border around each. Cell 10 is
// column 10 / 8 = 1 and row 10 % 8 = 2, so x = 1 * 29 + 1 = 30 and y = 2 * 16 + 1 = 33.
int mnIconCellRect(int cell, SprUvRect* out) {
    if (cell < 0 || cell >= MN_ICON_CELLS || !out) return 0;
    *out = SprUvRect{uint16_t(cell / MN_ICON_COLUMN * (MN_ICON_CELL_W + kCellGap) + kCellGap),
                     uint16_t(cell % MN_ICON_COLUMN * (MN_ICON_CELL_H + kCellGap) + kCellGap), MN_ICON_CELL_W,
                     MN_ICON_CELL_H};
    return 1;
}

// Keeps the sprite's first corner where it is and forces the size to 28 by 15, one unit a texel. A
// cell out of range returns 0 before anything is touched, so the sprite keeps its former picture
// and visibility.
int mnSetIconCell(Sprite2D* sprite, int cell) {
    SprUvRect uv;
    if (!sprite || !mnIconCellRect(cell, &uv)) return 0;
    sprSetTexture(sprite, sprTexFind(MN_ICON_SHEET));
    sprSetUvRect(sprite, &uv);
    float c[16];
    sprGetCornerPositions(sprite, c);
    const SprRect r{c[0], c[1], float(MN_ICON_CELL_W), float(MN_ICON_CELL_H)};
    sprSetCornerPositions(sprite, &r);
    sprSetVisible(sprite, 1);
    return 1;
}
int mnIconToCell(int icon) { return icon < 0 || icon >= MN_ICON_NUMBERS ? -1 : mnIconCellTable[icon]; }
int mnSetIcon(Sprite2D* sprite, int icon) {
    const int cell = mnIconToCell(icon);
    return cell < 0 ? 0 : mnSetIconCell(sprite, cell);
}
int mnSlotKindIcon(int slotCode) {
    // A negative value keeps its sign through the remainder, so it fails the range test just as a
    // kind of 17 or more does, and gets cell 7.
    const int kind = mtSlotToSidedKind(slotCode) % 256;
    return kind >= 0 && kind < MN_SLOT_KINDS ? mnSlotKindCellTable[kind] : MN_SLOT_KIND_OTHER_CELL;
}
int mnIconSheetCellWidth() { return MN_ICON_CELL_W; }
int mnIconSheetCellHeight() { return MN_ICON_CELL_H; }

void mnSpriteSetup(Sprite2D* sprite, const float* position, const SprRect* corners, const SprUvRect* texels,
                   TexEntry* texture) {
    if (!sprite) return;
    if (position) {
        // The depth goes to 0 here, so a caller that wants another has to set it after the set-up,
        // for example with mnSpriteSetZ.
        const float p[4] = {position[0], position[1], 0.0f, 0.0f};
        sprSetPosition(sprite, p);
    }
    if (corners) sprSetCornerPositions(sprite, corners);
    if (texture) sprSetTexture(sprite, texture);  // binding maps the whole texture, so first
    if (texels) sprSetUvRect(sprite, texels);
    sprSetVisible(sprite, 1);
}
void mnSpriteSetupNorm(Sprite2D* sprite, const float* position, const SprRect* corners, const float (*uvw)[3],
                       TexEntry* texture) {
    if (!sprite) return;
    if (position) {
        const float p[4] = {position[0], position[1], 0.0f, 0.0f};
        sprSetPosition(sprite, p);
    }
    if (corners) sprSetCornerPositions(sprite, corners);
    if (texture) sprSetTexture(sprite, texture);
    if (uvw) sprSetUvNormalized(sprite, uvw);
    sprSetVisible(sprite, 1);
}
Sprite2D* mnSpriteCreate(float x, float y, const SprRect* corners, const SprUvRect* texels, SpriteGroup* group,
                         TexEntry* texture) {
    Sprite2D* s = group ? sprGroupAddSprite(group) : nullptr;
    const float at[2] = {x, y};
    mnSpriteSetup(s, at, corners, texels, texture);
    return s;
}
Sprite2D* mnSpriteCreateNorm(float x, float y, const SprRect* corners, const float (*uvw)[3], SpriteGroup* group,
                             TexEntry* texture) {
    Sprite2D* s = group ? sprGroupAddSprite(group) : nullptr;
    const float at[2] = {x, y};
    mnSpriteSetupNorm(s, at, corners, uvw, texture);
    return s;
}

namespace {
// With at 10, size 40 and reference 100, code 1 gives -30, code 2 gives -10, code 4 gives 70 and
// code 5 gives 40.
float alignAt(int code, float at, float size, float reference) {
    switch (code) {
        case 1: return at - size;
        case 2: return at - size / 2.0f;
        case 4: return at + reference - size;
        case 5: return at + (reference - size) / 2.0f;
        default: return at;
    }
}
}  // namespace

void mnSpriteFitTextTexture(Sprite2D* sprite, const SprRect* rect, const TextTexture* text, int alignH, int alignV) {
    if (!sprite || !text) return;
    const SprRect r = rect ? *rect : SprRect{0.0f, 0.0f, 0.0f, 0.0f};
    const float tw = text->width, th = text->height;
    // Text larger than the rectangle is squeezed to it on that axis, while smaller text keeps its
    // own size. A zero width or height sets no limit, and the reference then equals the size, so
    // codes 4 and 5 act like plain x or y.
    const float w = r.w != 0.0f && tw > r.w ? r.w : tw;
    const float h = r.h != 0.0f && th > r.h ? r.h : th;
    const float refW = r.w != 0.0f ? r.w : w, refH = r.h != 0.0f ? r.h : h;
    const SprRect box{alignAt(alignH, r.x, w, refW), alignAt(alignV, r.y, h, refH), w, h};
    sprSetCornerPositions(sprite, &box);
    sprSetTexture(sprite, sprTexFind(text->textureId));
    const float uv[4][3] = {{text->uv[0], text->uv[1], 1.0f}, {text->uv[2], text->uv[1], 1.0f},
                            {text->uv[0], text->uv[3], 1.0f}, {text->uv[2], text->uv[3], 1.0f}};
    sprSetUvNormalized(sprite, uv);
    sprSetVisible(sprite, 1);
}

void mnSpriteSetZ(Sprite2D* sprite, float z) {
    if (!sprite) return;
    float p[4];
    sprGetPosition(sprite, p);
    p[2] = z;
    sprSetPosition(sprite, p);
}

// t is not clamped, and a null rectangle counts as all zeros. From x 0 to x 100 at t 0.25, u is
// 0.75 and x = 100 - 100 * 0.75 = 25.
void mnSpriteLerpRect(Sprite2D* sprite, const SprRect* a, const SprRect* b, float t) {
    if (!sprite) return;
    const SprRect A = a ? *a : SprRect{}, B = b ? *b : SprRect{};
    const float u = 1.0f - t;
    const SprRect r{B.x - (B.x - A.x) * u, B.y - (B.y - A.y) * u, B.w - (B.w - A.w) * u, B.h - (B.h - A.h) * u};
    sprSetCornerPositions(sprite, &r);
}

int mnTeamInfoFlag(int index) { return dbStaticTeams[index].flags & 1; }
// Ids below the split are matched against firstId; from the split on, it is subtracted and the
// rest matched against secondId. The first matching row decides, and an id without a row gives 0.
int mnTeamInfoFlagById(int teamId) {
    if (teamId < 0 || teamId > DB_STATIC_TEAM_LAST_ID) return 0;
    for (int i = 0; i < DB_STATIC_TEAMS; i++) {
        const StaticTeamEntry& e = dbStaticTeams[i];
        if (teamId <= DB_STATIC_TEAM_FIRST_SPLIT - 1 ? e.firstId == teamId
                                                     : e.secondId == teamId - DB_STATIC_TEAM_FIRST_SPLIT)
            return e.flags & 1;
    }
    return 0;
}
int mnValueIn345(int value) { return value == 3 || value == 4 || value == 5 ? 1 : 0; }
int mnValueIn456(int value) {
    static const uint8_t kSet[3] = {4, 5, 6};
    for (uint8_t v : kSet)
        if (value == v) return 1;
    return 0;
}

void mnFontAliasInit() {
    for (const MnFontAliasRow& r : mnFontAliasRows) {
        const float scale[2] = {r.scale, r.scale};
        sprTextFontAliasSetScaled(r.font, r.aliasId, r.name, r.scale > 0.0f ? scale : nullptr);
    }
}

TexEntry* mnTexCloneToHeap(uint32_t a, uint32_t b, int heap) {
    memSetHeapAllowance(memGetCurrentHeap(), 0);
    TexEntry* e = sprTexCloneIn(a, b, heap);
    memSetHeapAllowance(heap, 0);
    return e;
}
