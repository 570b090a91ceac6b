// The match menu page kit: the in-match menus (pause, set-piece takers,
// result and waiting screens) build each page from one layout definition and
// a short command table naming which sequences to play and which of their
// parts become text items, sprites, arrows, cursors and arrow pairs. Every
// object of a page sits on draw layer 3.
#pragma once
#include <cstdint>

#include "ui/sprite.h"
#include "ui/textpack.h"

struct Layout2D;
struct LayoutDef;
struct LayoutPart;

// What an entry of a command table builds.
enum : uint8_t {
    MN_PAGE_TEXT = 0,          ///< a text item, colour left alone (slot 6)
    MN_PAGE_LAYOUT = 1,        ///< the sequence's layout only
    MN_PAGE_ARROW_UP = 2,      ///< 2..5: an animated arrow of kind 0..3 at the part
    MN_PAGE_ARROW_RIGHT = 5,
    MN_PAGE_OWN_LAYOUT = 6,    ///< a layout of its own, at the part's place in the first layout
    MN_PAGE_TEXT_WHITE = 7,    ///< a text item in palette colour 0
    MN_PAGE_STATIC_TEXT = 8,   ///< a text part, no item
    MN_PAGE_SPRITE = 9,        ///< a plain sprite over the part
    MN_PAGE_MARK = 10,         ///< a textured sprite (texture 20162)
    MN_PAGE_CURSOR = 11,       ///< a menu cursor of kind 0
    MN_PAGE_CURSOR_ALT = 12,   ///< a menu cursor of kind 3
    MN_PAGE_ARROW_PAIR = 13,   ///< a scroll-arrow pair of kind 2
    MN_PAGE_ARROW_PAIR_ALT = 14,  ///< a scroll-arrow pair of kind 3
};
constexpr uint8_t MN_PAGE_EMPTY_SLOT = 0xFF;  ///< sequence: an empty object slot
// Part codes.
constexpr int16_t MN_PART_NONE = -1;     ///< no part: an empty item
constexpr int16_t MN_PART_NO_PART = -2;  ///< nothing made; an own layout stays where it is
constexpr int16_t MN_PART_DEPTH_3000 = -6, MN_PART_DEPTH_3250 = -5, MN_PART_DEPTH_3500 = -4, MN_PART_DEPTH_0 = -3;

struct MatchMenuCmd {
    uint8_t sequence;
    uint8_t kind;
    int16_t part;
};
static_assert(sizeof(MatchMenuCmd) == 4);

struct MatchMenuItem {
    LayoutPart* part;  ///< a text or sprite part; null for an empty item
    int16_t row;
    uint8_t spare;
    uint8_t colour;  ///< palette slot
};

// Extra objects after the layouts.
enum : uint8_t { MN_PAGE_EXTRA_ARROW = 0, MN_PAGE_EXTRA_CURSOR = 1, MN_PAGE_EXTRA_PAIR = 2 };
constexpr int MN_PAGE_OBJECTS_MOST = 48;
struct MatchMenuPage {
    uint8_t objectCount;  ///< layouts (and empty slots) first
    uint8_t extraCount;
    int16_t itemCount;
    void* objects[MN_PAGE_OBJECTS_MOST];
    uint8_t types[MN_PAGE_OBJECTS_MOST];  ///< one per extra object
    MatchMenuItem* items;
};

struct MnFadeState {
    uint8_t alpha;
    uint8_t direction;  ///< 0xFF fading out, 1 fading in, 0 idle
};
constexpr uint8_t MN_PAGE_FADE_OUT = 0xFF, MN_PAGE_FADE_IN = 1, MN_PAGE_FADE_IDLE = 0;

constexpr int MN_PAGE_PALETTE = 24;
extern const uint8_t mnPagePalette[MN_PAGE_PALETTE][4];
constexpr uint32_t MN_PAGE_MARK_TEXTURE = 20162, MN_PAGE_MARKS_TEXTURE = 20160;

// The layouts a page made: layout n, null for an empty slot or past the count.
Layout2D* mnPageLayout(const MatchMenuPage* page, int n);

void mnPageBuild(MatchMenuPage* page, MatchMenuItem* items, int8_t* ids, LayoutDef* def, const MatchMenuCmd* table,
                 int count);
void mnPageDestroy(MatchMenuPage* page);
void mnPageShow(MatchMenuPage* page, uint8_t visible);
void mnPageSetAlpha(MatchMenuPage* page, uint8_t alpha);
int mnPageFadeStep(MatchMenuPage* page, MnFadeState* fade);
void mnPageSetPendingStep(int16_t step);
void mnPageSetStep(Layout2D* layout, int step);

void mnItemShow(MatchMenuItem* item, uint8_t visible);
void mnItemSetString(MatchMenuItem* item, const char* string);
void mnItemFormatTextId(MatchMenuItem* item, TextId id);
void mnItemSetNumber(MatchMenuItem* item, int32_t value);
void mnItemSetTextIdFit(MatchMenuItem* item, TextId id);
void mnItemSetPartText(MatchMenuItem* item, const Layout2D* layout, uint32_t part, TextId argument);
void mnItemSetColour(MatchMenuItem* item, uint8_t slot);
// The item's text width in its font, 0 for a sprite or empty item.
float mnItemTextWidth(MatchMenuItem* item);

void mnLayoutMoveTo(Layout2D* layout, float x, float y);
SpriteGroup* mnSpriteGroupMake(uint32_t mode, float z);
Sprite2D* mnSpriteMake(SpriteGroup* group, const SprRect* rect, const uint8_t colours[4][4]);
void mnSpriteMoveTo(Sprite2D* sprite, float x, float y);
void mnSpriteSetSize(Sprite2D* sprite, float w, float h);
struct MnTexelRect {
    int16_t x, y, w, h;
};
void mnSpriteSetImage(Sprite2D* sprite, const MnTexelRect* texels, uint32_t textureId);
void mnSpriteSetIconCell(Sprite2D* sprite, float x, float y, int cell);
void mnSpriteSetMark(Sprite2D* sprite, int n);
float mnSpriteSetTextImage(Sprite2D* sprite, int list, int index);
float mnSpriteSetTextImageDark(Sprite2D* sprite, int list, int index);
void mnSpriteClampWidth(Sprite2D* sprite);

void mnPageReset();  // tests
