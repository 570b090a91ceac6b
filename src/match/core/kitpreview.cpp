/*
 * Turns kit, flag and emblem records of the database into what the menus draw: texture cells,
 * sprite colours, palettes and renderer flag data. A kit preview goes from the kit's raw bytes
 * through mtKitLayerCell, which numbers a pattern's cell, and mtKitPartCell, which finds its sheet
 * and place, to one sprite for each part. Teams shown by emblem take another path through a shared
 * emblem list, which is created on first use and dropped by release or reset. The text style
 * colours at the end stand apart from the kits.
 */
#include "match/core/kitpreview.h"

#include <cstring>

#include "database/database.h"
#include "database/tables.h"
#include "database/team.h"
#include "render/person.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/texture.h"
#include "runtime/view.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {
// A sheet is 5 columns by 6 rows of 48 x 40 cells; nine sheets make cells 0 to 269.
constexpr int kCellsPerSheet = 30;
constexpr int kSheets = 9;
// A flag design record is 92 bytes long, with one byte for each layer from byte 72 on.
constexpr uint32_t kFlagDesignBytes = 92, kFlagPartAt = 72;
constexpr uint32_t kFirstSmallTeamOnly = 202;  // special teams and above have no table entry

// White, four greys down to black, and three blues.
const uint8_t kPresetColours[8][4] = {
    {248, 248, 248, 255}, {160, 160, 160, 255}, {96, 96, 96, 255},  {48, 48, 48, 255},
    {6, 6, 6, 255},       {144, 232, 248, 255}, {48, 200, 232, 255}, {0, 144, 176, 255},
};

void rgbaOf(uint16_t c, uint8_t alpha, uint8_t out[4]) {
    // Red sits in the lowest five bits, then green, then blue; bit 15 is ignored. Each channel is
    // scaled by 8, so the brightest value is 248 and not 255: 0x7fff gives 248, 248, 248.
    out[0] = uint8_t((c & 31) * 8);
    out[1] = uint8_t(((c >> 5) & 31) * 8);
    out[2] = uint8_t(((c >> 10) & 31) * 8);
    out[3] = alpha;
}

// A shirt layer pattern across a change of base kind. To kind 0 (24 kind-1
// patterns onto kind 0's); to kind 1 (15 kind-0 patterns onto kind 1's). The
// kind-1 patterns from 15 up go back where kind 0's map to them; those with
// no kind-0 twin (16, 19, 22, 23) take their nearest lower pattern's.
const uint8_t kToKind0[24] = {0, 2, 1, 2, 3, 3, 4, 4, 6, 7, 5, 7, 7, 10, 8, 9, 9, 12, 13, 13, 11, 14, 14, 14};
// Going to kind 1 and back returns the same pattern (9 to 15 to 9). Starting from kind 1 can lose
// it: 3 becomes 2, and 2 comes back as 1.
const uint8_t kToKind1[15] = {0, 2, 1, 4, 6, 10, 8, 9, 14, 15, 13, 20, 17, 18, 21};

// Design codes under which a kit uses colour slots 2 to 4.
const uint8_t kSlot2Codes[] = {32, 34, 35, 36, 38, 39, 40, 41};
struct CodeRange {
    uint8_t first, last;
};
const CodeRange kClass0[] = {{67, 77}, {100, 101}, {103, 106}, {108, 111}, {113, 113}};
const CodeRange kClass1[] = {{67, 74}, {76, 77}, {106, 106}, {108, 109}, {111, 111}, {113, 113}};
const CodeRange kClass2[] = {{75, 75}, {110, 110}, {112, 112}};
struct ClassList {
    const CodeRange* ranges;
    int count;
};
const ClassList kClasses[3] = {{kClass0, 5}, {kClass1, 6}, {kClass2, 3}};

// Ranges include both ends. Code 75 is in the lists of modes 0 and 2 but falls in the gap of mode
// 1. The mode indexes kClasses unchecked, so callers have to keep it within 0 to 2.
bool inClass(int mode, uint8_t code) {
    const ClassList& c = kClasses[mode];
    for (int i = 0; i < c.count; i++)
        if (code >= c.ranges[i].first && code <= c.ranges[i].last) return true;
    return false;
}

// Colour slots are 16-bit words from the start of the kit, low byte first; slot 3 is bytes 6 and
// 7.
uint16_t colourWord(const uint8_t* kit, int slot) {
    return uint16_t(kit[2 * slot] | kit[2 * slot + 1] << 8);
}

// Kind-0 shirts have their own drawings of some collars and sleeves, on the
// cells after the sleeve patterns (90..203): collars from 204, sleeves from 219.
const uint8_t kCollarRemap[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
const uint8_t kSleeveRemap[27] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr int kCollarKind0Cells = 204, kSleeveKind0Cells = 219;

// The cell follows the pattern's place in the list, not its number, so reordering a list moves its
// drawings. Collar pattern 3 gives 207. A pattern not listed gives -1, and the caller uses the
// common cells.
int remapped(const uint8_t* list, int count, int pattern, int cells) {
    for (int i = 0; i < count; i++)
        if (list[i] == pattern) return cells + i;
    return -1;
}

// The sheet set a sheet select picks: nonzero the first set (20520..).
int sheetSet(int sheetSelect) { return sheetSelect ? 0 : 1; }

int showCell(Sprite2D* sprite, const KitCell& c) {
    const SprUvRect uv{uint16_t(c.x), uint16_t(c.y), uint16_t(c.w), uint16_t(c.h)};
    return mtSpriteFromTexture(sprite, c.texture, &uv);
}

const uint8_t kWhite[4] = {255, 255, 255, 255};
// Kit colours of preview sprites 0..4: body, the two sleeves, collar, shorts.
const uint8_t kPreviewColours[KITP_PREVIEW_SPRITES] = {0, 4, 3, 2, 1};

// Null until the first emblem is wanted, and again after mtKitPreviewRelease or mtKitPreviewReset.
EmblemList* gPreviewEmblems;  // the team emblems the preview shows
constexpr int kPreviewEmblems = 8;

// Styles 'a' to 'q', then 'r' to 't' per text language: {text, shadow}.
const uint8_t kStyles[17][2][4] = {
    {{248, 248, 248, 128}, {6, 6, 6, 128}},    {{160, 160, 160, 128}, {6, 6, 6, 128}},
    {{96, 96, 96, 128}, {248, 248, 248, 128}}, {{48, 48, 48, 128}, {248, 248, 248, 128}},
    {{6, 6, 6, 128}, {248, 248, 248, 128}},    {{144, 232, 248, 128}, {6, 6, 6, 128}},
    {{48, 200, 232, 128}, {6, 6, 6, 128}},     {{0, 144, 176, 128}, {248, 248, 248, 128}},
    {{248, 224, 0, 128}, {6, 6, 6, 128}},      {{248, 144, 0, 128}, {6, 6, 6, 128}},
    {{232, 32, 32, 128}, {6, 6, 6, 128}},      {{64, 200, 64, 128}, {6, 6, 6, 128}},
    {{248, 248, 160, 128}, {48, 48, 48, 128}}, {{248, 160, 200, 128}, {6, 6, 6, 128}},
    {{160, 96, 232, 128}, {6, 6, 6, 128}},     {{160, 248, 160, 128}, {48, 48, 48, 128}},
    {{224, 184, 64, 128}, {6, 6, 6, 128}},
};
constexpr int kLanguages = 5;
// The highlight, notice and caption colours of each language's menus.
const uint8_t kLanguageStyles[kLanguages][3][2][4] = {
    {{{248, 200, 0, 128}, {6, 6, 6, 128}}, {{248, 96, 0, 128}, {6, 6, 6, 128}}, {{200, 232, 248, 128}, {0, 48, 96, 128}}},
    {{{248, 216, 64, 128}, {6, 6, 6, 128}}, {{232, 64, 64, 128}, {6, 6, 6, 128}}, {{200, 216, 248, 128}, {0, 32, 112, 128}}},
    {{{248, 232, 96, 128}, {6, 6, 6, 128}}, {{248, 128, 32, 128}, {48, 48, 48, 128}}, {{216, 232, 216, 128}, {0, 64, 32, 128}}},
    {{{240, 208, 32, 128}, {6, 6, 6, 128}}, {{96, 200, 96, 128}, {6, 6, 6, 128}}, {{232, 216, 248, 128}, {64, 0, 96, 128}}},
    {{{248, 176, 0, 128}, {6, 6, 6, 128}}, {{216, 48, 96, 128}, {6, 6, 6, 128}}, {{248, 232, 200, 128}, {96, 48, 0, 128}}},
};

// Null when the block is absent or the design is out of range. The flag functions below use this
// as their only check of the design number before they index renderer data with it.
const uint8_t* flagDesign(int design) {
    const uint8_t* b = dbBlockPtr(nullptr, 22);
    return b && design >= 0 && design < FLAG_COUNT ? b + kFlagDesignBytes * uint32_t(design) : nullptr;
}
}  // namespace

KitCell mtKitPartCell(int n, int set) {
    if (n < 0 || n >= kCellsPerSheet * kSheets) n = 0;  // an index past the nine sheets shows the first cell
    // A nonzero set means the B sheets here, while a nonzero sheet select means the A sheets;
    // sheetSet turns one into the other.
    const uint32_t base = set ? KITP_SHEETS_B : KITP_SHEETS_A;
    // Cell 204 is on sheet 6 (204 / 30), column 4 and row 4, so at x 192, y 160. The row can be
    // taken from n directly because 30 is a whole number of rows.
    return KitCell{base + uint32_t(n / kCellsPerSheet), int16_t((n % 5) * 48), int16_t(((n / 5) % 6) * 40), 48, 40};
}

KitCell mtKitSmallCell(int i) {
    // An 8 by 8 grid; the masks wrap, so cell 64 shows cell 0 again. Cell 10 is at x 64, y 32.
    return KitCell{KITP_SMALL_SHEET, int16_t((i & 7) * 32), int16_t(((i >> 3) & 7) * 32), 32, 32};
}

// One sheet holds two grids: narrow cells in rows of eight from the top, wide ones in rows of
// seven from y 196. Cell 9 is at (32, 40) when narrow and at (68, 226) when wide.
KitCell mtKitSleeveCell(int i, int wide) {
    if (i < 0) i = 0;
    if (wide) return KitCell{KITP_SLEEVE_SHEET, int16_t((i % 7) * 34), int16_t(196 + (i / 7) * 30), 34, 30};
    return KitCell{KITP_SLEEVE_SHEET, int16_t((i % 8) * 32), int16_t(((i / 8) % 6) * 40), 32, 40};
}

int mtPresetColour(int index, uint8_t out[4]) {
    if (index < 0 || index > 7 || !out) return 0;
    for (int c = 0; c < 4; c++) out[c] = kPresetColours[index][c];
    return 1;
}

void mtColour555ToRgba(const uint16_t* colours, int index, uint8_t out[4]) {
    if (colours && out && index >= 0) rgbaOf(colours[index], 255, out);
}

// A palette entry takes the colour of the same index, not counted from first, so the array must
// reach up to last even when the range starts later. Alpha is 128 here, against 255 for sprite
// colours.
void mtKitPaletteFromColours(uint32_t texture, int first, int last, const uint16_t* colours) {
    void* t = TexGetHandle(texture);
    if (!t || !colours || first < 0) return;
    for (int i = first; i <= last; i++)
        if (uint8_t* e = texGetPaletteEntry(t, uint32_t(i))) rgbaOf(colours[i], 128, e);
    texMarkPaletteDirty(texture);
}

void mtFlagColourToRenderer(int design, int colour) {
    if (colour < 0 || colour >= FLAG_COLOUR_GROUPS || !flagDesign(design)) return;
    for (int l = 0; l < FLAG_COLOURS; l++) {
        uint16_t v = 0;
        // The database takes the colour before the group, the renderer the group before the
        // colour. An entry the database can't give keeps its old renderer value.
        if (dbGetFlagColour(uint32_t(design), uint32_t(l), uint32_t(colour), &v)) *flagGetColourPtr(design, colour, l) = v;
    }
}

void mtFlagPartToRenderer(int design, int part) {
    const uint8_t* d = flagDesign(design);
    if (d && part >= 0 && part < FLAG_LAYERS) flagSetLayer(design, part, d[kFlagPartAt + uint32_t(part)]);
}

void mtFlagDesignToRenderer(int design) {
    for (int c = 0; c < FLAG_COLOUR_GROUPS; c++) mtFlagColourToRenderer(design, c);
    for (int p = 0; p < FLAG_LAYERS; p++) mtFlagPartToRenderer(design, p);
}

void mtFlagDesignsRefresh(int) {
    for (int d = 0; d < FLAG_COUNT; d++) mtFlagDesignToRenderer(d);
    // Builds once, after all designs have been copied, so the build sees the new colours and
    // layers.
    flagBuildAll();
}

int mtKitPreviewKind(uint32_t team) { return dbTeamKitFlag57(team) ? KITP_SHOW_EMBLEM : KITP_SHOW_KIT; }

// The team number itself is the entry. It takes a number below 202, a first kit and the emblem
// flag; otherwise out is left alone.
int mtTeamLogoSprite(uint32_t team, uint32_t* out) {
    if (team >= kFirstSmallTeamOnly || !dbGetTeamKit(team, 0) || !dbTeamKitFlag57(team)) return 0;
    if (out) *out = team;
    return 1;
}

uint32_t mtTeamTableSpriteEntry = 65535;

// On failure the entry chosen before stays in place.
int mtSetTeamTableSprite(uint32_t team) {
    uint32_t entry = 0;
    if (!mtTeamLogoSprite(team, &entry)) return 0;
    mtTeamTableSpriteEntry = entry;
    return 1;
}

// Mode is the kind to change to. An index outside the table, or another mode, comes back
// unchanged.
int mtKitIndexMap(int index, int mode) {
    if (mode == 0 && index >= 0 && index < 24) return kToKind0[index];
    if (mode == 1 && index >= 0 && index < 15) return kToKind1[index];
    return index;
}

// Gives a kit colour only if the kit uses that slot; otherwise returns 0 with out untouched. In a
// full kit slots 0, 1 and 5 always count, slot 2 depends on the collar code, and slots 3 and 4 on
// the sleeve codes.
int mtKitColourMatch(uint8_t out[4], uint32_t team, int kit, int slot, int mode) {
    const Kit* k = kit >= 0 && kit < 4 ? dbGetTeamKit(team, uint32_t(kit)) : nullptr;
    if (!k || !out || slot < 0 || slot > 5 || mode < 0 || mode > 2) return 0;
    const uint8_t* r = reinterpret_cast<const uint8_t*>(k);
    int from = slot;
    if (dbTeamKitFlag57(team)) {
        // A simple kit keeps its two main colours the other way round, and slot 5.
        if (slot == 0) from = 3;
        else if (slot == 3) from = 0;
        else if (slot != 5) return 0;
    } else if (slot == 2) {
        bool listed = false;
        for (uint8_t c : kSlot2Codes) listed |= r[KITB_LAYER_C] == c;
        if (!listed) return 0;
    } else if (slot == 3 || slot == 4) {
        // Slot 3 goes with D2 and slot 4 with D1, the same pairing kPreviewColours uses for the
        // two sleeve sprites.
        if (!inClass(mode, r[slot == 3 ? KITB_LAYER_D2 : KITB_LAYER_D1])) return 0;
    }
    rgbaOf(colourWord(r, from), 255, out);
    return 1;
}

int mtSpriteFromTexture(Sprite2D* sprite, uint32_t texture, const SprUvRect* rect) {
    // The texture is looked up before anything is changed, so an unknown number leaves the sprite
    // as it was.
    TexEntry* t = sprite ? sprTexFind(texture) : nullptr;
    if (!t) return 0;
    sprSetTexture(sprite, t);
    if (rect) sprSetUvRect(sprite, rect);
    sprSetVisible(sprite, 1);
    return 1;
}

int mtKitBodySprite(Sprite2D* sprite, int sheetSelect, int kind) {
    if (kind < 0 || kind > 2) return 0;
    // The kinds run from right to left on the sheet: kind 0 at x 96, kind 1 at 48, kind 2 at 0.
    const SprUvRect uv{uint16_t((2 - kind) * 48), 40, 48, 40};
    return mtSpriteFromTexture(sprite, sheetSelect ? KITP_BODY_SHEET_A : KITP_BODY_SHEET_B, &uv);
}

// Numbers the cells of all layers in one row: A and B share 0 to 47, collars start at 48 and
// sleeves at 90. Kind 0 takes its listed collars and sleeves from 204 on instead.
int mtKitLayerCell(char layer, int pattern, int kind) {
    switch (layer) {
        // A and B choose their half by different tests, so kind 2 goes with kind 0 in layer A but
        // with kind 1 in layer B.
        case 'A': return kind == 1 ? pattern : pattern + 24;
        case 'B': return kind == 0 ? pattern + 24 : pattern;
        case 'C': {
            const int r = kind == 0 ? remapped(kCollarRemap, 15, pattern, kCollarKind0Cells) : -1;
            return r >= 0 ? r : pattern + 48;
        }
        case 'D': {
            const int r = kind == 0 ? remapped(kSleeveRemap, 27, pattern, kSleeveKind0Cells) : -1;
            return r >= 0 ? r : pattern + 90;
        }
        default: return 0;
    }
}

int mtKitShortsSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind) {
    return showCell(sprite, mtKitPartCell(mtKitLayerCell('A', pattern, kind), sheetSet(sheetSelect)));
}
int mtKitSocksSprite(Sprite2D* sprite, int, int pattern, int kind) {
    return showCell(sprite, mtKitPartCell(mtKitLayerCell('B', pattern, kind), sheetSet(1)));  // whatever the select
}
int mtKitCollarSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind) {
    return showCell(sprite, mtKitPartCell(mtKitLayerCell('C', pattern, kind), sheetSet(sheetSelect)));
}
int mtKitSleeveSprite(Sprite2D* sprite, int sheetSelect, int pattern, int kind) {
    return showCell(sprite, mtKitPartCell(mtKitLayerCell('D', pattern, kind), sheetSet(sheetSelect)));
}

namespace {
// Sprite2D n of the group, added when missing.
Sprite2D* spriteAt(SpriteGroup* group, int n) {
    // Adds sprites until number n exists, so the ones before it are created as well; null when the
    // group can't take another.
    while (group && !sprGroupGetSprite(group, n))
        if (!sprGroupAddSprite(group)) return nullptr;
    return sprGroupGetSprite(group, n);
}
}  // namespace

int mtKitPreview(SpriteGroup* group, const uint8_t* kit, int sheetSelect) {
    if (!group || !kit) return 0;
    // All five sprites are gathered before any is changed, so a group that can't hold them returns
    // 0 with its existing sprites untouched.
    Sprite2D* s[KITP_PREVIEW_SPRITES];
    for (int i = 0; i < KITP_PREVIEW_SPRITES; i++)
        if (!(s[i] = spriteAt(group, i))) return 0;
    const int kind = kit[KITB_KIND];
    mtKitBodySprite(s[0], sheetSelect, kind);
    mtKitSleeveSprite(s[1], sheetSelect, kit[KITB_LAYER_D1], kind);
    mtKitSleeveSprite(s[2], sheetSelect, kit[KITB_LAYER_D2], kind);
    mtKitCollarSprite(s[3], sheetSelect, kit[KITB_LAYER_C], kind);
    mtKitShortsSprite(s[4], sheetSelect, kit[KITB_LAYER_A], kind);
    for (int i = 0; i < KITP_PREVIEW_SPRITES; i++) {
        uint8_t rgba[4];
        rgbaOf(colourWord(kit, kPreviewColours[i]), 255, rgba);
        sprSetColour(s[i], rgba);
    }
    return 1;
}

int mtTeamEmblemSprite(uint32_t team, const SprUvRect* rect, SpriteGroup* group) {
    if (!group) return 0;
    const uint32_t picture = dbGetTeamEmblemId(team);
    if (!gPreviewEmblems) gPreviewEmblems = sprEmblemListCreate(kPreviewEmblems);
    // Number 0 means the picture isn't in the list yet; it is then added and looked up again.
    uint32_t number = sprEmblemListGetTexNumber(gPreviewEmblems, picture, 1, nullptr);
    if (!number && sprEmblemListAdd(gPreviewEmblems, EMB_SIZE_BIG, picture))
        number = sprEmblemListGetTexNumber(gPreviewEmblems, picture, 1, nullptr);
    Sprite2D* s0 = spriteAt(group, 0);
    if (!number || !s0 || !mtSpriteFromTexture(s0, number, rect)) {
        sprGroupSetVisible(group, 0);
        return 0;
    }
    // The same sprite shows the shirt body in a kit preview and may still carry that kit's colour,
    // which would tint the emblem.
    sprSetColour(s0, kWhite);
    // Hides the kit parts left by an earlier kit preview; mtSpriteFromTexture makes them visible
    // again when a kit is next drawn.
    for (int i = 1; i < KITP_PREVIEW_SPRITES; i++) sprSetVisible(sprGroupGetSprite(group, i), 0);
    sprGroupSetVisible(group, 1);
    return 1;
}

int mtKitPreviewForTeam(SpriteGroup* group, uint32_t team, int kit) {
    if (!group || kit < 0 || kit > 3) return 0;
    if (mtKitPreviewKind(team) == KITP_SHOW_EMBLEM) return mtTeamEmblemSprite(team, nullptr, group);
    // Kits 1 and 3 draw from the A sheets, 0 and 2 from the B sheets. A team without this kit
    // passes null, gets 0 back, and its group is hidden below.
    const int ok = mtKitPreview(group, reinterpret_cast<const uint8_t*>(dbGetTeamKit(team, uint32_t(kit))), kit % 2);
    sprGroupSetVisible(group, ok);
    return ok;
}

void mtKitPreviewRelease() {
    sprEmblemListFree(gPreviewEmblems);
    // Without this the next emblem preview would use the freed list instead of creating a new one.
    gPreviewEmblems = nullptr;
}

namespace {
int copyPattern(const uint8_t* kit, uint32_t texture, const KitCell& cell, int first, int last) {
    void* dst = kit ? TexGetHandle(texture) : nullptr;
    void* src = TexGetHandle(cell.texture);
    if (!dst || !src) return 0;
    const TexRect r{cell.x, cell.y, cell.w, cell.h};
    // Copies palette indices, not colours; the pattern gets the kit's colours only through the
    // palette written below.
    texBlitIndexedRaw(dst, src, 0, 0, &r);
    uint16_t colours[16];
    // Reads the first 32 bytes of the kit, sixteen slots, though only first to last reach the
    // palette: 5 to 8 for the collar call, 9 to 11 for the sleeve call.
    for (int i = 0; i < 16; i++) colours[i] = colourWord(kit, i);
    mtKitPaletteFromColours(texture, first, last, colours);
    return 1;
}
}  // namespace

int mtKitCollarPalette(const uint8_t* kit, uint32_t texture) {
    return kit ? copyPattern(kit, texture, mtKitSmallCell(kit[KITB_SHIRT_PATTERN]), 5, 8) : 0;
}

int mtKitSleevePalette(const uint8_t* kit, uint32_t texture) {
    return kit ? copyPattern(kit, texture, mtKitSleeveCell(kit[KITB_SHORTS_PATTERN], 0), 9, 11) : 0;
}

const uint8_t mtTextStyleFonts[9] = {10, 11, 12, 15, 16, 21, 22, 23, 24};
uint8_t mtTextColour[2][4];

// Codes 'a' to 'q' are the same in every language. For 's' the index is 18, so entry 1 of the
// language's three is used; a language number past the table falls back to language 0. An unknown
// code returns 0 and leaves out unchanged.
int mtTextStyleColours(int code, uint32_t language, uint8_t out[2][4]) {
    if (code < 'a' || code > 't' || !out) return 0;
    const int i = code - 'a';
    const auto& pair = i < 17 ? kStyles[i] : kLanguageStyles[language < kLanguages ? language : 0][i - 17];
    std::memcpy(out, pair, sizeof pair);
    return 1;
}

// Sets the shared mtTextColour, text first and shadow second; after an unknown code the previous
// style stays in force.
int mtTextStyleFor(int code) { return mtTextStyleColours(code, sysGetLanguage(1), mtTextColour); }

void mtTextStyleBoot() { mtTextStyleFor('a'); }

void mtKitPreviewReset() {
    mtTeamTableSpriteEntry = 65535;
    gPreviewEmblems = nullptr;  // the emblem lists' pool starts empty with it
}
