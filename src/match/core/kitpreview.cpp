#include "match/core/kitpreview.h"

#include "database/database.h"
#include "database/tables.h"
#include "database/team.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/texture.h"

namespace {
constexpr int kCellsPerSheet = 30;
constexpr int kSheets = 9;
constexpr uint32_t kFlagDesignBytes = 92, kFlagPartAt = 72;
constexpr uint32_t kFirstSmallTeamOnly = 202;  // special teams and above have no table entry

// White, four greys down to black, and three blues.
const uint8_t kPresetColours[8][4] = {
    {248, 248, 248, 255}, {160, 160, 160, 255}, {96, 96, 96, 255},  {48, 48, 48, 255},
    {6, 6, 6, 255},       {144, 232, 248, 255}, {48, 200, 232, 255}, {0, 144, 176, 255},
};

void rgbaOf(uint16_t c, uint8_t alpha, uint8_t out[4]) {
    out[0] = uint8_t((c & 31) * 8);
    out[1] = uint8_t(((c >> 5) & 31) * 8);
    out[2] = uint8_t(((c >> 10) & 31) * 8);
    out[3] = alpha;
}

const uint8_t* flagDesign(int design) {
    const uint8_t* b = dbBlockPtr(nullptr, 22);
    return b && design >= 0 && design < FLAG_COUNT ? b + kFlagDesignBytes * uint32_t(design) : nullptr;
}
}  // namespace

KitCell mtKitPartCell(int n, int set) {
    if (n < 0 || n >= kCellsPerSheet * kSheets) n = 0;  // an index past the nine sheets shows the first cell
    const uint32_t base = set ? KITP_SHEETS_B : KITP_SHEETS_A;
    return KitCell{base + uint32_t(n / kCellsPerSheet), int16_t((n % 5) * 48), int16_t(((n / 5) % 6) * 40), 48, 40};
}

KitCell mtKitSmallCell(int i) {
    return KitCell{KITP_SMALL_SHEET, int16_t((i & 7) * 32), int16_t(((i >> 3) & 7) * 32), 32, 32};
}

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
    flagBuildAll();
}

int mtKitPreviewKind(uint32_t team) { return dbTeamKitFlag57(team) ? KITP_SHOW_EMBLEM : KITP_SHOW_KIT; }

int mtTeamLogoSprite(uint32_t team, uint32_t* out) {
    if (team >= kFirstSmallTeamOnly || !dbGetTeamKit(team, 0) || !dbTeamKitFlag57(team)) return 0;
    if (out) *out = team;
    return 1;
}
