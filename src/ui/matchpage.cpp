/*
 * Builds a menu page from a command table in two passes: first the layouts, then the texts,
 * sprites, arrows and cursors placed on them. A page keeps its layouts at the front of one objects
 * array and the extra objects behind them, with their kinds in types, and the show, alpha and
 * destroy routines walk both stretches. The item routines reach a text through the item's layout
 * part, which may be null, while the sprite routines work on sprites directly. The pending step is
 * kept between calls: it is set before a build and used up by the first layout created.
 */
#include "ui/matchpage.h"

#include <cstdio>
#include <cstring>

#include "matchui/menupages.h"
#include "ui/arrow.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/menuquery.h"
#include "ui/text.h"
#include "ui/textfit.h"
#include "ui/texreg.h"
#include "ui/texttex.h"

const uint8_t mnPagePalette[MN_PAGE_PALETTE][4] = {
    {255, 255, 255, 255}, {128, 64, 96, 255},   {68, 68, 68, 128},    {0, 0, 0, 255},      {134, 19, 19, 255},
    {255, 255, 255, 76},  {0, 0, 0, 255},       {255, 255, 255, 255}, {254, 222, 68, 255}, {254, 222, 68, 255},
    {254, 222, 68, 255},  {254, 222, 68, 255},  {0, 14, 255, 255},    {205, 27, 55, 255},  {216, 43, 45, 255},
    {157, 1, 1, 255},     {255, 255, 255, 102}, {0, 0, 0, 102},       {173, 32, 7, 51},    {54, 172, 0, 51},
    {255, 255, 255, 255}, {0, 0, 0, 255},       {142, 142, 142, 255}, {30, 235, 235, 255},
};

namespace {

constexpr int kPageLayer = 3;
constexpr uint8_t kColourUntouched = 6;  ///< the slot of a text item that keeps the layout's colour
// Own layouts count up from -128, which keeps their ids apart from sequence numbers 0 to 127.
constexpr int8_t kOwnLayoutFirstId = -128;
constexpr int8_t kEmptyId = -1;          ///< 0xFF: an empty object slot
constexpr int kFadeStep = 64;
// Row steps: the first gap between a text item and the first that lies in
// 19..25 pixels is the row height; 23 when none does.
constexpr float kRowStepLow = 19, kRowStepHigh = 25, kRowStepDefault = 23;
constexpr float kMarkW = 64, kMarkH = 48;  ///< a textured sprite item on a part without size
constexpr float kSpriteWidthMost = 100;
constexpr int kFormatMost = 64;           ///< characters of a formatted item text
// The eight 15 x 15 condition marks of texture 20160.
constexpr int16_t kMarkCells[8][2] = {{1, 1}, {17, 1}, {33, 1}, {49, 1}, {65, 1}, {1, 17}, {17, 17}, {33, 17}};
constexpr int16_t kMarkCell = 15;
// Cursor depths by part code -6..-3.
constexpr float kCursorDepth[4] = {3000, 3250, 3500, 0};

int16_t gPendingStep = -1;

Text2D* itemText(const MatchMenuItem* item) {
    return item && item->part && item->part->kind == LAYOUT_PART_TEXT ? sprLayoutPartText(item->part) : nullptr;
}
SpriteGroup* itemGroup(const MatchMenuItem* item) {
    return item && item->part && item->part->kind == LAYOUT_PART_SPRITE ? static_cast<SpriteGroup*>(item->part->object)
                                                                        : nullptr;
}

// Empty and failed slots are null and are passed over, so only a layout that exists is found. The
// ids past objectCount are not read, which lets the caller hand in an unfilled array.
Layout2D* layoutOfId(const MatchMenuPage* page, const int8_t* ids, int8_t id) {
    for (int i = 0; i < page->objectCount; i++)
        if (ids[i] == id && page->objects[i]) return static_cast<Layout2D*>(page->objects[i]);
    return nullptr;
}

// Extras go in directly behind the layouts, so objectCount must be final before the first one is
// added; types is indexed by the extra's number alone.
void addExtra(MatchMenuPage* page, void* object, uint8_t type) {
    const int at = page->objectCount + page->extraCount;
    if (!object || at >= MN_PAGE_OBJECTS_MOST) return;
    page->objects[at] = object;
    page->types[page->extraCount++] = type;
}

// A missing, zero or empty text becomes a single space, so the part is still asked for with a
// string and can be filled later.
LayoutPart* addText(Layout2D* layout, uint32_t part) {
    const int64_t id = sprLayoutGetPartTextId(layout, part);
    const char* s = id > 0 ? sprTextGet(TextId(id)) : nullptr;
    LayoutPart* p = sprLayoutAddTextPart(layout, part, s && *s ? s : " ");
    // A text part keeps its own layer: the page's texts go on the page's.
    sprTextSetLayer(sprLayoutPartText(p), kPageLayer);
    return p;
}

LayoutPart* addSprite(Layout2D* layout, uint32_t part, bool textured) {
    LayoutPart* p = sprLayoutAddSpritePart(layout, part);
    if (!p) return nullptr;
    auto* g = static_cast<SpriteGroup*>(p->object);
    sprGroupSetMode(g, textured ? SPR_MODE_TEXTURED : SPR_MODE_CORNER_COLOURS);
    sprGroupSetLayer(g, kPageLayer);
    float r[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(layout, part, r);
    Sprite2D* s = sprGroupAddSprite(g);
    if (textured) {
        // A textured part without width and height is taken as a mere position: the sprite gets 64
        // x 48 and keeps that size instead of following the part's.
        if (r[2] + r[3] == 0) {
            r[2] = kMarkW;
            r[3] = kMarkH;
            sprLayoutPartSetFlags(p, LAYOUT_PART_OWN_CORNERS);
        }
        TexEntry* t = sprTexFind(MN_PAGE_MARK_TEXTURE);
        if (t) sprSetTexture(s, t);
    }
    const SprRect rect{r[0], r[1], r[2], r[3]};
    sprSetCornerPositions(s, &rect);
    sprSetVisible(s, 1);
    return p;
}

// The caller's items array must have an element for each text, sprite and mark entry of the table.
// A part that could not be created still takes its place, so later item numbers do not shift.
void appendItem(MatchMenuPage* page, LayoutPart* part, uint8_t colour) {
    MatchMenuItem& it = page->items[page->itemCount++];
    it.part = part;
    it.row = 0;
    it.spare = 0;
    it.colour = colour;
}

float itemY(const MatchMenuItem& it) {
    float r[4] = {0, 0, 0, 0};
    sprLayoutGetTextPartRect(it.part->owner, it.part->id, r);
    return r[1];
}

// Rows are counted from the first text item in table order. With texts at y 100, 122 and 166 the
// step is 22 and the rows are 0, 1 and 3, so a gap on the page leaves a number out. Fractions are
// dropped toward zero, and items without a text keep row 0.
void numberRows(MatchMenuPage* page) {
    const MatchMenuItem* first = nullptr;
    for (int i = 0; i < page->itemCount && !first; i++)
        if (itemText(&page->items[i])) first = &page->items[i];
    if (!first) return;
    const float origin = itemY(*first);
    float step = kRowStepDefault;
    for (int i = 0; i < page->itemCount; i++) {
        if (!itemText(&page->items[i])) continue;
        const float d = itemY(page->items[i]) - origin;
        if (d >= kRowStepLow && d <= kRowStepHigh) {
            step = d;
            break;
        }
    }
    for (int i = 0; i < page->itemCount; i++)
        if (itemText(&page->items[i])) page->items[i].row = int16_t((itemY(page->items[i]) - origin) / step);
}

}  // namespace

Layout2D* mnPageLayout(const MatchMenuPage* page, int n) {
    if (!page || n < 0 || n >= page->objectCount) return nullptr;
    return static_cast<Layout2D*>(page->objects[n]);
}

void mnPageBuild(MatchMenuPage* page, MatchMenuItem* items, int8_t* ids, LayoutDef* def, const MatchMenuCmd* table,
                 int count) {
    if (!page || !table) return;
    // This clears the page without freeing anything, so a page built before must go through
    // mnPageDestroy first.
    std::memset(page, 0, sizeof *page);
    page->items = items;
    int8_t own[MN_PAGE_OBJECTS_MOST];
    if (!ids) ids = own;
    // Layout pass: one layout a sequence, one for every own-layout entry.
    int8_t nextOwn = kOwnLayoutFirstId;
    for (int e = 0; e < count; e++) {
        const MatchMenuCmd& c = table[e];
        if (page->objectCount >= MN_PAGE_OBJECTS_MOST) break;
        // An empty entry uses up a place, so the layouts after it keep the index that mnPageLayout
        // is asked for.
        if (c.sequence == MN_PAGE_EMPTY_SLOT) {
            ids[page->objectCount] = kEmptyId;
            page->objects[page->objectCount++] = nullptr;
            continue;
        }
        const bool isOwn = c.kind == MN_PAGE_OWN_LAYOUT;
        // One layout serves all entries of its sequence, and an entry with MN_PART_NONE does not
        // ask for one by itself. Own-layout entries skip this test and get a fresh layout each.
        if (!isOwn && (c.part == MN_PART_NONE || layoutOfId(page, ids, int8_t(c.sequence)))) continue;
        Layout2D* l = def ? sprLayoutCreate(def) : nullptr;
        if (l) {
            sprLayoutSetSequence(l, c.sequence);
            sprLayoutSetVisible(l, 1);
            sprLayoutSetLayer(l, kPageLayer);
            // An own layout is moved to the named part of the page's first layout, so that one has
            // to come earlier in the table.
            if (isOwn && c.part != MN_PART_NO_PART && page->objectCount > 0) {
                float r[4];
                if (sprLayoutGetPartRect(mnPageLayout(page, 0), uint32_t(c.part), r)) mnLayoutMoveTo(l, r[0], r[1]);
            }
            // The waiting step goes to the first layout created and is then cleared, so the others
            // are left at the step sprLayoutSetSequence gave them.
            if (gPendingStep >= 0) {
                sprLayoutSetStep(l, gPendingStep);
                gPendingStep = -1;
            }
        }
        ids[page->objectCount] = isOwn ? nextOwn++ : int8_t(c.sequence);
        page->objects[page->objectCount++] = l;
    }
    // Item pass, in table order.
    nextOwn = kOwnLayoutFirstId;
    for (int e = 0; e < count; e++) {
        const MatchMenuCmd& c = table[e];
        if (c.sequence == MN_PAGE_EMPTY_SLOT) continue;
        // Own layouts are found again by counting in step with the first pass: the first own entry
        // has id -128, the next -127, in both. Both passes must therefore skip the same entries
        // before counting.
        Layout2D* l = c.kind == MN_PAGE_OWN_LAYOUT ? layoutOfId(page, ids, nextOwn++)
                                                   : layoutOfId(page, ids, int8_t(c.sequence));
        if (c.part == MN_PART_NO_PART) continue;
        const uint32_t part = uint32_t(c.part);
        switch (c.kind) {
        case MN_PAGE_TEXT:
        case MN_PAGE_TEXT_WHITE: {
            if (!items) break;
            // An entry with MN_PART_NONE gives an item with no part: it holds its number for the
            // items after it and is passed over when the rows are numbered.
            if (c.part == MN_PART_NONE) {
                appendItem(page, nullptr, kColourUntouched);
                break;
            }
            LayoutPart* p = addText(l, part);
            appendItem(page, p, kColourUntouched);
            if (c.kind == MN_PAGE_TEXT_WHITE) mnItemSetColour(&page->items[page->itemCount - 1], 0);
            break;
        }
        case MN_PAGE_STATIC_TEXT:
            if (c.part >= 0) addText(l, part);
            break;
        case MN_PAGE_SPRITE:
        case MN_PAGE_MARK:
            if (items && c.part >= 0) appendItem(page, addSprite(l, part, c.kind == MN_PAGE_MARK), kColourUntouched);
            break;
        case 2:
        case 3:
        case 4:
        case MN_PAGE_ARROW_RIGHT: {
            if (c.part < 0) break;
            // The arrow kinds must stay consecutive, as the direction is the kind's distance from
            // MN_PAGE_ARROW_UP.
            Layout2D* a = mnArrowCreateAtAnchor(c.kind - MN_PAGE_ARROW_UP, l, part);
            sprLayoutSetZ(a, sprLayoutGetPartZ(l, part));
            sprLayoutSetLayer(a, kPageLayer);
            addExtra(page, a, MN_PAGE_EXTRA_ARROW);
            break;
        }
        case MN_PAGE_CURSOR:
        case MN_PAGE_CURSOR_ALT: {
            MnCursor* k = mnCmncsrCreate(c.kind == MN_PAGE_CURSOR ? 0 : 3);
            if (!k) break;
            mnCmncsrSetDrawLayer(k, kPageLayer);
            float z = 0;
            // Here part is a depth code or an item number, not a layout part. Code -5 is one past
            // MN_PART_DEPTH_3000 and gives 3250; an item number takes the depth of that item's
            // text, which works only for items earlier in the table.
            if (c.part >= MN_PART_DEPTH_3000 && c.part <= MN_PART_DEPTH_0) {
                z = kCursorDepth[c.part - MN_PART_DEPTH_3000];
            } else if (c.part >= 0 && c.part < page->itemCount) {
                Text2D* t = itemText(&page->items[c.part]);
                z = t ? sprTextGetZ(t) : 0;
            }
            mnCmncsrSetDepth(k, z);
            addExtra(page, k, MN_PAGE_EXTRA_CURSOR);
            break;
        }
        case MN_PAGE_ARROW_PAIR:
        case MN_PAGE_ARROW_PAIR_ALT: {
            float r[4] = {0, 0, 0, 0};
            if (c.part < 0 || !sprLayoutGetPartRect(l, part, r)) break;
            MnArrowPair* p = mnArrowPairCreate(c.kind == MN_PAGE_ARROW_PAIR ? 2 : 3, r);
            mnArrowPairSetDepth(p, sprLayoutGetPartZ(l, part));
            mnArrowPairSetDrawLayer(p, kPageLayer);
            addExtra(page, p, MN_PAGE_EXTRA_PAIR);
            break;
        }
        default:
            break;
        }
    }
    if (items) numberRows(page);
}

// Extras are found at objectCount + i, so the counts are cleared only after both loops; with them
// at 0 a second call has nothing to free. Arrows are layouts and take the default case.
void mnPageDestroy(MatchMenuPage* page) {
    if (!page) return;
    for (int i = 0; i < page->extraCount; i++) {
        void* o = page->objects[page->objectCount + i];
        switch (page->types[i]) {
        case MN_PAGE_EXTRA_CURSOR:
            mnCmncsrFree(static_cast<MnCursor*>(o));
            break;
        case MN_PAGE_EXTRA_PAIR:
            mnArrowPairFree(static_cast<MnArrowPair*>(o));
            break;
        default:
            sprLayoutDestroy(static_cast<Layout2D*>(o));
            break;
        }
    }
    for (int i = 0; i < page->objectCount; i++) sprLayoutDestroy(static_cast<Layout2D*>(page->objects[i]));
    page->objectCount = 0;
    page->extraCount = 0;
    page->itemCount = 0;
}

void mnPageShow(MatchMenuPage* page, uint8_t visible) {
    if (!page) return;
    for (int i = 0; i < page->objectCount; i++) sprLayoutSetVisible(mnPageLayout(page, i), visible);
    for (int i = 0; i < page->extraCount; i++) {
        void* o = page->objects[page->objectCount + i];
        if (page->types[i] == MN_PAGE_EXTRA_CURSOR) mnCmncsrShow(static_cast<MnCursor*>(o), visible);
        if (page->types[i] == MN_PAGE_EXTRA_PAIR) mnArrowPairShow(static_cast<MnArrowPair*>(o), visible);
    }
}

// Colour mode 2 is set along with the fade on each call, and the last step of a fade-in in
// mnPageFadeStep puts mode 0 back. Item texts and sprites are given the same alpha one by one.
void mnPageSetAlpha(MatchMenuPage* page, uint8_t alpha) {
    if (!page) return;
    for (int i = 0; i < page->objectCount; i++) {
        sprLayoutSetColourMode(mnPageLayout(page, i), 2);
        sprLayoutSetFade(mnPageLayout(page, i), alpha);
    }
    for (int i = 0; i < page->extraCount; i++) {
        void* o = page->objects[page->objectCount + i];
        if (page->types[i] == MN_PAGE_EXTRA_CURSOR) mnCmncsrSetAlpha(static_cast<MnCursor*>(o), alpha);
        if (page->types[i] == MN_PAGE_EXTRA_PAIR) mnArrowPairSetAlpha(static_cast<MnArrowPair*>(o), alpha);
    }
    for (int i = 0; page->items && i < page->itemCount; i++) {
        if (Text2D* t = itemText(&page->items[i])) sprTextSetAlpha(t, alpha);
        if (SpriteGroup* g = itemGroup(&page->items[i]))
            for (int s = 0; s < sprGroupCount(g); s++) sprSetAlpha(sprGroupGetSprite(g, s), alpha);
    }
}

// One call makes one step. From 255 a fade-out applies 255, 191, 127 and 63, and the call that
// finds 0 goes idle and returns 1. From 0 a fade-in applies 0, 64, 128, 192 and 255 and returns 0
// throughout, so its end shows only in the direction going idle.
int mnPageFadeStep(MatchMenuPage* page, MnFadeState* fade) {
    if (!fade) return 0;
    if (fade->direction == MN_PAGE_FADE_OUT) {
        if (fade->alpha == 0) {
            fade->direction = MN_PAGE_FADE_IDLE;
            return 1;
        }
        mnPageSetAlpha(page, fade->alpha);
        fade->alpha = uint8_t(fade->alpha > kFadeStep ? fade->alpha - kFadeStep : 0);
    } else if (fade->direction == MN_PAGE_FADE_IN) {
        mnPageSetAlpha(page, fade->alpha);
        if (fade->alpha == 255) {
            for (int i = 0; page && i < page->objectCount; i++) sprLayoutSetColourMode(mnPageLayout(page, i), 0);
            fade->direction = MN_PAGE_FADE_IDLE;
        } else {
            fade->alpha = uint8_t(fade->alpha + kFadeStep > 255 ? 255 : fade->alpha + kFadeStep);
        }
    }
    return 0;
}

void mnPageSetPendingStep(int16_t step) { gPendingStep = step; }
void mnPageSetStep(Layout2D* layout, int step) {
    if (layout) sprLayoutSetStep(layout, step);
}

void mnItemShow(MatchMenuItem* item, uint8_t visible) { sprTextSetVisible(itemText(item), visible); }

void mnItemSetString(MatchMenuItem* item, const char* string) {
    Text2D* t = itemText(item);
    if (!t) return;
    if (!string || !*string) string = " ";
    const char* now = sprTextGetString(t);
    // An unchanged string is not set again, so calling this with the same text costs only a
    // comparison.
    if (!now || std::strcmp(now, string) != 0) sprTextSetString(t, string);
}

// The result replaces the format in the item, so the format must be set again before another call,
// as mnItemSetPartText does. Format and result are each cut at 64 bytes.
void mnItemFormatTextId(MatchMenuItem* item, TextId id) {
    Text2D* t = itemText(item);
    if (!t) return;
    // The item's own text is the format: pack text, so only the bounded formatter reads it.
    char format[kFormatMost + 1];
    std::snprintf(format, sizeof format, "%s", sprTextGetString(t) ? sprTextGetString(t) : "");
    const char* arg = sprTextGet(id);
    char out[kFormatMost + 1];
    sprTextFormat(out, sizeof out, format, nullptr, 0, &arg, 1);
    mnItemSetString(item, out);
}

void mnItemSetNumber(MatchMenuItem* item, int32_t value) {
    char s[16];
    std::snprintf(s, sizeof s, "%d", value);
    mnItemSetString(item, s);
}

void mnItemSetTextIdFit(MatchMenuItem* item, TextId id) {
    if (Text2D* t = itemText(item)) mnTextSetByIdFit(t, id);
}

void mnItemSetPartText(MatchMenuItem* item, const Layout2D* layout, uint32_t part, TextId argument) {
    const int64_t id = sprLayoutGetPartTextId(layout, part);
    // A result of -1 means the layout lacks the part; the item then keeps its text.
    if (id < 0) return;
    mnItemSetTextIdFit(item, TextId(id));
    mnItemFormatTextId(item, argument);
}

void mnItemSetColour(MatchMenuItem* item, uint8_t slot) {
    Text2D* t = itemText(item);
    if (!t || slot >= MN_PAGE_PALETTE) return;
    sprTextSetColour(t, mnPagePalette[slot]);
    item->colour = slot;
}

float mnItemTextWidth(MatchMenuItem* item) {
    Text2D* t = itemText(item);
    return t ? sprTextGetWidth(t) : 0.0f;
}

void mnLayoutMoveTo(Layout2D* layout, float x, float y) {
    if (!layout) return;
    float p[4];
    // Read first so that the third and fourth values survive the move.
    sprLayoutGetPosition(layout, p);
    p[0] = x;
    p[1] = y;
    sprLayoutSetPosition(layout, p);
}

SpriteGroup* mnSpriteGroupMake(uint32_t mode, float z) {
    SpriteGroup* g = sprGroupCreate();
    if (!g) return nullptr;
    sprGroupSetMode(g, mode);
    sprGroupSetZ(g, z);
    sprGroupSetLayer(g, kPageLayer);
    sprGroupSetVisible(g, 1);
    return g;
}

Sprite2D* mnSpriteMake(SpriteGroup* group, const SprRect* rect, const uint8_t colours[4][4]) {
    Sprite2D* s = sprGroupAddSprite(group);
    if (!s) return nullptr;
    if (rect) sprSetCornerPositions(s, rect);
    if (colours) sprSetCornerColours(s, colours);
    sprSetVisible(s, 1);
    return s;
}

void mnSpriteMoveTo(Sprite2D* sprite, float x, float y) {
    if (!sprite) return;
    float p[4];
    sprGetPosition(sprite, p);
    p[0] = x;
    p[1] = y;
    sprSetPosition(sprite, p);
}

void mnSpriteSetSize(Sprite2D* sprite, float w, float h) {
    if (!sprite) return;
    // Corner 0 stays where it is, so the sprite grows or shrinks away from it.
    const SprRect r{sprite->corners[0].x, sprite->corners[0].y, w, h};
    sprSetCornerPositions(sprite, &r);
}

void mnSpriteSetImage(Sprite2D* sprite, const MnTexelRect* texels, uint32_t textureId) {
    if (!sprite || !texels) return;
    TexEntry* t = sprTexFind(textureId);
    if (t) sprSetTexture(sprite, t);
    const SprUvRect uv{uint16_t(texels->x), uint16_t(texels->y), uint16_t(texels->w), uint16_t(texels->h)};
    sprSetUvRect(sprite, &uv);
    mnSpriteSetSize(sprite, texels->w, texels->h);
}

void mnSpriteSetIconCell(Sprite2D* sprite, float x, float y, int cell) {
    mnSetIconCell(sprite, cell);
    mnSpriteMoveTo(sprite, x, y);
}

void mnSpriteSetMark(Sprite2D* sprite, int n) {
    if (n < 0 || n >= 8) return;
    // Mark 5 is the cell at 1, 17; the cells lie 16 apart, 15 pixels and a gap of one.
    const MnTexelRect r{kMarkCells[n][0], kMarkCells[n][1], kMarkCell, kMarkCell};
    mnSpriteSetImage(sprite, &r, MN_PAGE_MARKS_TEXTURE);
}

float mnSpriteSetTextImage(Sprite2D* sprite, int list, int index) {
    if (!sprite) return 0;
    void* texture = nullptr;
    const float* uv = nullptr;
    uint16_t w = 0, h = 0;
    if (!mpTextTexLookup(list, index, &texture, &uv, &w, &h) || !texture) return 0;
    // The sprite's present width is the limit: an image 140 wide on a sprite 100 wide is drawn 100
    // wide at its full height, and a sprite of width 0 takes the image's own width. The width set
    // here is the limit for the next call.
    const float most = sprite->corners[3].x - sprite->corners[0].x;
    const float width = most > 0 && float(w) > most ? most : float(w);
    TexEntry* t = static_cast<TexEntry*>(texture);
    sprSetTexture(sprite, t);
    if (uv) {
        const float uvw[4][3] = {{uv[0], uv[1], 1}, {uv[2], uv[1], 1}, {uv[0], uv[3], 1}, {uv[2], uv[3], 1}};
        sprSetUvNormalized(sprite, uvw);
    }
    mnSpriteSetSize(sprite, width, h);
    return width;
}

float mnSpriteSetTextImageDark(Sprite2D* sprite, int list, int index) {
    const float w = mnSpriteSetTextImage(sprite, list, index);
    // Palette entry 3 is opaque black. It is set even when no image was found and 0 is returned.
    sprSetColour(sprite, mnPagePalette[3]);
    return w;
}

void mnSpriteClampWidth(Sprite2D* sprite) {
    if (!sprite) return;
    const float w = sprite->corners[3].x - sprite->corners[0].x;
    // A sprite of 130 x 20 becomes 100 x 20: only the width is cut, the height is passed on
    // unchanged.
    if (w > kSpriteWidthMost) mnSpriteSetSize(sprite, kSpriteWidthMost, sprite->corners[3].y - sprite->corners[0].y);
}

void mnPageReset() { gPendingStep = -1; }
