// The overlay's widget kit: arrays of the parts an element added to its
// layout, layout boxes built from element descriptors, frame timers,
// placement of sprites at layout parts, text parts and the sides' names and
// emblems.
#pragma once
#include <cstdint>

struct Layout2D;
struct Text2D;
struct LayoutPart;
struct Sprite2D;
struct SpriteGroup;
struct TexEntry;
struct SprRect;
struct SprUvRect;
struct TextTexture;
struct HudLayoutPartEntry;

struct HudPartArray {
    LayoutPart** parts;
    int32_t count;
};
struct HudLayoutBox {
    Layout2D* layout;
    HudPartArray* arrays[3];  // 0 sprite parts, 1 text parts, 2 text-texture parts
};
struct HudTimer {
    uint32_t frames;
    uint32_t elapsed;
};

using HudSpriteRoutine = void (*)(Sprite2D* sprite, uint32_t index, uint32_t part, uint32_t anchor);
using HudTextFilter = const char* (*)(const char* text);
struct HudSpriteEntry {
    uint32_t sprite;
    HudSpriteRoutine routine;
    uint32_t part;
};
struct HudTextEntry {
    uint32_t index;
    HudTextFilter filter;
    uint32_t part;
};
struct HudColourEntry {
    uint32_t index;
    uint8_t rgba[4];
};
struct HudDescriptor {
    uint32_t sequence;
    uint32_t second;
    uint8_t spriteCount;
    uint8_t textCount;
    const HudSpriteEntry* spriteEntries;
    int32_t spriteEntryCount;
    const HudTextEntry* textEntries;
    int32_t textEntryCount;
    const HudColourEntry* colourEntries;
    int32_t colourEntryCount;
    const HudLayoutPartEntry* texEntries;  // text-texture parts from the layout file
    int32_t texEntryCount;
};

// An element's descriptor for one overlay style, with the style's value.
// Each element keeps a table of these indexed by the style; every style
// layout holds the same sequences, so the rows of a table name one
// descriptor.
struct HudStyleRow {
    const HudDescriptor* descriptor;
    uint32_t value;
};
constexpr int HUD_STYLE_ROWS = 16;
struct HudStyleTable {
    HudStyleRow rows[HUD_STYLE_ROWS];
};
constexpr HudStyleTable hudStyleTableOf(const HudDescriptor* d, uint32_t value) {
    HudStyleTable t{};
    for (HudStyleRow& r : t.rows) r = {d, value};
    return t;
}
// The row of a style; a style past the table takes style 0's.
const HudStyleRow* hudStyleRow(const HudStyleTable* table, uint32_t style);

constexpr uint32_t HUD_INDEX_FIRST_FREE = 0xFFFFFFFFu;
constexpr uint8_t HUD_LAYER = 3;

HudPartArray* hudPartArrayCreate(int count);
void hudPartArrayDestroy(HudPartArray* array);
uint32_t hudPartArraySet(HudPartArray* array, uint32_t index, LayoutPart* part);
LayoutPart* hudPartArrayGet(const HudPartArray* array, int n);
int hudPartArrayCount(const HudPartArray* array);
void hudPartArrayRelease(HudPartArray* array, int n);
void hudPartArrayReleaseAll(HudPartArray* array);

Layout2D* hudLayoutCreate(uint32_t packId, uint32_t sequence);
HudLayoutBox* hudLayoutBoxCreate(uint32_t packId, uint32_t sequence);
void hudLayoutBoxSetArray(HudLayoutBox* box, HudPartArray* array, int k);
HudPartArray* hudLayoutBoxGetArray(const HudLayoutBox* box, int k);
void hudLayoutBoxReleaseArrays(HudLayoutBox* box);
void hudLayoutBoxDestroy(HudLayoutBox* box);
void hudLayoutBoxBuild(HudLayoutBox* box, const HudDescriptor* descriptor, uint32_t packId);
void hudLayoutBoxSetLayer(HudLayoutBox* box, uint8_t layer);
void hudSpritePartSetLayer(LayoutPart* part, uint8_t layer);
void hudTextPartSetLayer(LayoutPart* part, uint8_t layer);
void hudTexPartSetLayer(LayoutPart* part, uint8_t layer);
void hudBoxDestroy(HudLayoutBox* box);
void hudBoxSetVisible(HudLayoutBox* box, int on);
void hudBoxSetAlpha(HudLayoutBox* box, int alpha);
void hudBoxSetFade(HudLayoutBox* box, int value);
const HudTextEntry* hudDescTextEntries(const HudDescriptor* descriptor);
int hudDescTextCount(const HudDescriptor* descriptor);
uint32_t hudDescAnchorPart(const HudDescriptor* descriptor);

void hudTimerStart(HudTimer* timer, uint32_t frames);
void hudTimerStop(HudTimer* timer);
void hudTimerExpire(HudTimer* timer);
int hudTimerTick(HudTimer* timer);  // 1 when fired

// The life of a caption shown until its end request: clear, fade in, full,
// hold until the hold timer fires, fade out, gone, idle.
enum : uint8_t {
    HUD_LIFE_0_CLEAR = 0,
    HUD_LIFE_1_FADE_IN = 1,
    HUD_LIFE_2_WAIT_IN = 2,
    HUD_LIFE_3_FULL = 3,
    HUD_LIFE_4_HOLD = 4,
    HUD_LIFE_5_FADE_OUT = 5,
    HUD_LIFE_6_WAIT_OUT = 6,
    HUD_LIFE_7_GONE = 7,
    HUD_LIFE_8_IDLE = 8,
};
struct Tween;
using HudAlphaRoutine = void (*)(int alpha);
// One step of that life; restartHold: the full step starts the hold timer
// with no frames, so only the end request's frame count fires it.
void hudCaptionLifeStep(uint8_t* state, Tween* fade, HudTimer* hold, bool restartHold, HudAlphaRoutine setAlpha);

// A part's rectangle less an origin (null: 0, 0); size, when given, replaces w and h.
void hudPartRectFrom(float out[4], const Layout2D* layout, uint32_t part, const float* origin, const float* size);
void hudPartPos(float out[2], const Layout2D* layout, uint32_t part);  // the part's x and y
void hudSpritePlaceAtPart(Sprite2D* sprite, const Layout2D* layout, uint32_t part, uint32_t anchor, const float* size);
void hudEmblemAtPart(Sprite2D* sprite, int side, int kind, const Layout2D* layout, uint32_t part, uint32_t anchor);
// An icon (a text texture) at its own size in the part's relative
// rectangle, aligned by row align of the placement table (0 left, 1 centred,
// 2 right; vertically centred).
void hudIconPlaceAtPart(Sprite2D* sprite, const TextTexture* icon, const Layout2D* layout, uint32_t part, uint32_t anchor,
                        int align);
void hudIconPlaceAtPartSized(Sprite2D* sprite, const TextTexture* icon, const Layout2D* layout, uint32_t part,
                             uint32_t anchor, int align, const float* size);
// The emblem placed at its own size.
void hudEmblemAtPartSized(Sprite2D* sprite, int side, int kind, const Layout2D* layout, uint32_t part, uint32_t anchor);
void hudTextureAtPart(Sprite2D* sprite, TexEntry* texture, const SprUvRect* uv, const float* size, const Layout2D* layout,
                      uint32_t part, uint32_t anchor);
// The value's digits right-aligned at the right edge of the part's relative
// rectangle, in the digit list of font selector fontSel (0 font 33, 1 font
// 24); the digits written, each visible.
int hudNumberAtPart(Sprite2D* const* sprites, uint32_t value, int maxDigits, int fontSel, const Layout2D* layout,
                    uint32_t part, uint32_t anchor);
LayoutPart* hudLayoutAddSpriteGroup(Layout2D* layout, uint32_t partId, int n);
LayoutPart* hudLayoutAddSpriteGroupAdd(Layout2D* layout, uint32_t partId, int n);  // then group mode 3
void hudSpritesApply(const HudSpriteEntry* entries, int count, SpriteGroup* group);
uint32_t hudTripletFind(const uint32_t (*table)[3], int count, uint32_t key);

LayoutPart* hudLayoutAddText(Layout2D* layout, uint32_t partId, const char* text);
// The part's own alignment while the text fits its box, else squeezed onto
// its one line (alignment 16); the alignment set, 0 for a part with none.
uint8_t hudTextFitAlign(Text2D* text, const Layout2D* layout, uint32_t partId);
void hudLayoutAddTexts(HudPartArray* array, Layout2D* layout, const HudTextEntry* entries, int count);
void hudTextsRefresh(HudPartArray* array, Layout2D* layout, const HudTextEntry* entries, int count);
void hudTextsSetColour(HudPartArray* array, const HudColourEntry* entries, int count);
void hudTextsSetAlpha(HudPartArray* array, int alpha);
void hudTextsSetVisible(HudPartArray* array, int on);
void hudTextsSetZ(HudPartArray* array, int z);

const char* hudTeamNameById(uint32_t teamId);
const char* hudTeamShortNameById(uint32_t teamId);
const char* hudSideTeamName(int side);
// The emblem texture of a side (kind 1 or 2) with its rectangle.
TexEntry* hudSideEmblemTexture(int side, int kind, SprRect* rect);
