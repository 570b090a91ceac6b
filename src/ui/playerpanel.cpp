// Player data panel: the ability block's field rules, the value looks and
// the panel of rows that shows them.
#include "ui/playerpanel.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/memory.h"
#include "ui/arrow.h"
#include "ui/glyphcache.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/widget.h"

namespace {
// Locates one packed value in a player block: the index of its 32-bit word, its lowest bit, and
// its width in bits. Widths here run from 1 to 7; a width of 32 would break the mask built in
// read, since shifting 1u by 32 is undefined.
struct Field {
    uint8_t word, shift, bits;
};
constexpr uint8_t kAbilityBits = 7, kGradeBits = 3;
// Items 0..29 of the ability block: 0..25 are 0..99 values, 26..29 grades.
constexpr Field kAbilities[MN_PDP_ABILITIES] = {
    {0, 16, 7}, {0, 23, 7},
    {1, 0, 7}, {1, 7, 7}, {1, 14, 7}, {1, 21, 7},
    {2, 0, 7}, {2, 7, 7}, {2, 14, 7}, {2, 21, 7},
    {3, 0, 7}, {3, 7, 7}, {3, 14, 7}, {3, 21, 7},
    {4, 0, 7}, {4, 7, 7}, {4, 14, 7}, {4, 21, 7},
    {5, 0, 7}, {5, 7, 7}, {5, 14, 7},
    {6, 0, 7}, {6, 7, 7}, {6, 14, 7}, {6, 21, 7},
    {7, 0, kAbilityBits}, {7, 7, kGradeBits}, {7, 10, kGradeBits}, {7, 13, kGradeBits}, {7, 16, kGradeBits},
};
// Special abilities: one bit each.
constexpr Field kSpecials[MN_PDP_SPECIALS] = {
    {4, 28, 1}, {4, 29, 1}, {4, 30, 1}, {4, 31, 1}, {5, 28, 1}, {5, 29, 1}, {5, 30, 1}, {5, 31, 1},
    {6, 28, 1}, {6, 29, 1}, {6, 30, 1}, {6, 31, 1}, {7, 21, 1}, {7, 22, 1}, {7, 23, 1}, {7, 24, 1},
    {7, 25, 1}, {7, 26, 1}, {7, 27, 1}, {7, 28, 1}, {7, 29, 1}, {7, 30, 1}, {7, 31, 1},
};
// These single bits fill the space above the 7-bit abilities, which end at bit 27 in words 1 to 3
// and at bit 29 in word 0. An index here must keep matching the same index in kFlagNames.
constexpr Field kFlags[MN_PDP_FLAGS] = {
    {3, 29, 1}, {3, 28, 1}, {2, 31, 1}, {2, 30, 1}, {2, 29, 1}, {2, 28, 1},
    {1, 31, 1}, {1, 30, 1}, {1, 29, 1}, {1, 28, 1}, {0, 31, 1}, {0, 30, 1},
};

// Shared lookup behind every getter. A null block or an index outside the table reads as 0, so
// callers can't tell a missing player from a stored 0. Example: ability 27 is {7, 7, 3}, so with
// block[7] == 0x280 the shift gives 5, the mask 7 keeps it, and the result is 5.
int read(const uint32_t* block, const Field* table, int count, int index) {
    if (!block || index < 0 || index >= count) return 0;
    const Field& f = table[index];
    return int((block[f.word] >> f.shift) & ((1u << f.bits) - 1u));
}

constexpr int kTopValue = 99;
constexpr int kGrades = 8;
constexpr int kColourTop = 9, kColourHigh = 8, kColourGood = 7;
}  // namespace

int mnPdpGetAbility(const uint32_t* b, int i) { return read(b, kAbilities, MN_PDP_ABILITIES, i); }
int mnPdpGetSpecial(const uint32_t* b, int i) { return read(b, kSpecials, MN_PDP_SPECIALS, i); }
int mnPdpGetFlag(const uint32_t* b, int i) { return read(b, kFlags, MN_PDP_FLAGS, i); }

// Turns a raw value into text, highlight colour and bar fill without touching a widget. A
// highlight of -1 means no highlight; kinds not handled here return empty text, -1 and an empty
// bar. Values are clamped first, so a number set by hand through mnPdpRowSetValue can't run past
// the letter table or stretch the bar.
PdpValueLook mnPdpValueLook(int kind, int v) {
    PdpValueLook look{{0}, -1, 0.0f};
    switch (kind) {
    case MN_PDP_VALUE_0_99:
        v = v < 0 ? 0 : v > kTopValue ? kTopValue : v;
        std::snprintf(look.text, sizeof look.text, "%d", v);
        // Thresholds are tested from the top down: 95 and up gives kColourTop, 90 to 94
        // kColourHigh, 80 to 89 kColourGood.
        look.highlight = v >= 95 ? kColourTop : v >= 90 ? kColourHigh : v >= 80 ? kColourGood : -1;
        // Fill is the share of 99, so 99 gives a full bar and 90 about 0.909.
        look.bar = float(v) * (1.0f / float(kTopValue));
        break;
    case MN_PDP_VALUE_GRADES8: {
        v = v < 0 ? 0 : v > kGrades ? kGrades : v;
        // Grades are stored from 0 but shown from 1: a stored 3 prints "4" with a half-full bar, 6
        // prints "7" with kColourHigh and 0.875, and 7 prints "8" with kColourTop and a full bar.
        const int shown = v + 1;
        std::snprintf(look.text, sizeof look.text, "%d", shown);
        if (shown >= kGrades) {
            look.highlight = kColourTop;
            look.bar = 1.0f;
        } else if (shown == kGrades - 1) {
            look.highlight = kColourHigh;
            look.bar = 0.875f;
        } else {
            look.bar = float(shown) * 0.125f;
        }
        break;
    }
    case MN_PDP_VALUE_GRADE: {
        // The field is two bits wide and can hold 3, but there are three letters, so 3 is clamped
        // to 2 and shows "A".
        v = v < 0 ? 0 : v > 2 ? 2 : v;
        static const char* const kLetters[] = {"C", "B", "A"};
        std::snprintf(look.text, sizeof look.text, "%s", kLetters[v]);
        static const int kColours[] = {-1, kColourGood, kColourTop};
        look.highlight = kColours[v];
        break;
    }
    default:
        break;
    }
    return look;
}

// Picks the arrow for the change from column 0 to column 1. Equal values return with shown left at
// 0, so the bands see only non-zero differences. For example 70 to 82 gives 12 and takes the first
// band, 70 to 75 the second, 70 to 67 the third, and 70 to 58 gives -12 and falls to the last.
PdpArrowLook mnPdpChangeArrow(int column0, int column1) {
    PdpArrowLook a{0, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const int d = column1 - column0;
    if (d == 0) return a;
    struct Band {
        int from;  // the band holds d >= from (checked in order)
        uint8_t colour[4];
        uint16_t u;
    };
    // Order matters because the first band whose lower limit is met wins; limits must stay
    // descending. INT32_MIN in the last row catches whatever is left, so a non-zero difference
    // always finds a band.
    static const Band kBands[] = {
        {10, {248, 64, 116, 255}, 0},
        {1, {255, 242, 0, 255}, 0},
        {-9, {115, 115, 115, 255}, 11},
        {INT32_MIN, {0, 0, 0, 255}, 11},
    };
    for (const Band& b : kBands) {
        if (d < b.from) continue;
        a.shown = 1;
        for (int i = 0; i < 4; i++) a.colour[i] = b.colour[i];
        a.texel[0] = b.u;
        a.texel[1] = 42;
        a.texel[2] = 11;
        a.texel[3] = 12;
        break;
    }
    return a;
}

// --- the panel ---

namespace {
struct Rect {
    float x, y, w, h;  // w 0: the kind has no such element
};
// Element rectangles relative to the row, by panel kind.
struct KindGeometry {
    // Two-element members are indexed by column. The number and text rectangles coincide in kinds
    // 0 and 1 and differ in kind 2, where text is 71 wide and number 16.
    Rect name, number[2], text[2], bar[2], arrow, icon[2];
};
// One row per panel kind. Kind 0 has a bar for column 0 alone, and kind 2 has neither a second
// column nor a change arrow; showBar and drawChangeArrow test the zero widths through has and draw
// nothing there.
constexpr KindGeometry kGeometry[MN_PDP_KINDS] = {
    {{0, 0, 100, 14}, {{86, 0, 32, 14}, {122, 0, 32, 14}}, {{86, 0, 32, 14}, {122, 0, 32, 14}},
     {{121, 4, 33, 6}, {0, 0, 0, 0}}, {122, 1, 11, 12}, {{90, 0, 28, 14}, {126, 0, 28, 14}}},
    {{0, 0, 100, 14}, {{92, 0, 32, 14}, {152, 0, 32, 14}}, {{92, 0, 32, 14}, {152, 0, 32, 14}},
     {{127, 4, 27, 6}, {187, 4, 27, 6}}, {155, 1, 11, 12}, {{108, 0, 28, 14}, {168, 0, 28, 14}}},
    {{0, 0, 192, 16}, {{210, 0, 16, 16}, {0, 0, 0, 0}}, {{210, 0, 71, 16}, {0, 0, 0, 0}},
     {{246, 5, 35, 6}, {0, 0, 0, 0}}, {0, 0, 0, 0}, {{210, 1, 28, 15}, {0, 0, 0, 0}}},
};
constexpr int kWideKind = 2;  ///< the one-column kind with its own texts and fonts

// Item names: abilities and special abilities by table variant (kinds 0
// and 1, then kind 2), the flags in one table.
constexpr TextId kAbilityNames[2][MN_PDP_ABILITIES] = {
    {0x240000, 0x240002, 0x240004, 0x24005b, 0x240058, 0x24000a, 0x24000c, 0x24003e, 0x24000f, 0x240012,
     0x240016, 0x240019, 0x24001c, 0x24001f, 0x240021, 0x240023, 0x240025, 0x240036, 0x24002c, 0x240026,
     0x240028, 0x24002a, 0x24002e, 0x240030, 0x240043, 0x240038, 0x240041, 0x240049, 0x240056, 0x240057},
    {0x240000, 0x240002, 0x240004, 0x240006, 0x24003c, 0x24000a, 0x24000c, 0x24003e, 0x24000e, 0x240011,
     0x240014, 0x240017, 0x24001a, 0x24001d, 0x240020, 0x240022, 0x240024, 0x240034, 0x24002c, 0x240026,
     0x240028, 0x24002a, 0x24002e, 0x240030, 0x240042, 0x240037, 0x240040, 0x240048, 0x240046, 0x240044},
};
// Same order as kSpecials: the index that selects the bit also selects the name, so an entry added
// to one table needs its partner in the other.
constexpr TextId kSpecialNames[2][MN_PDP_SPECIALS] = {
    {0x250001, 0x250043, 0x250006, 0x25005c, 0x25000d, 0x250010, 0x25000a, 0x250019, 0x250003, 0x250045, 0x250052,
     0x250048, 0x25004a, 0x250016, 0x25001f, 0x250020, 0x250023, 0x25004c, 0x250050, 0x250027, 0x25002d, 0x250030,
     0x25001b},
    {0x250001, 0x250043, 0x250006, 0x250008, 0x25000d, 0x250010, 0x25000a, 0x250018, 0x250002, 0x250045, 0x250051,
     0x250048, 0x25004a, 0x250015, 0x25001e, 0x250020, 0x250023, 0x25004d, 0x250050, 0x250026, 0x25002c, 0x25002f,
     0x25004e},
};
constexpr TextId kFlagNames[MN_PDP_FLAGS] = {0x650021, 0x650032, 0x65002f, 0x65001d, 0x650017, 0x650015,
                                             0x650034, 0x650013, 0x65000b, 0x650007, 0x650005, 0x650001};
constexpr TextId kPositionName = 0x650030, kGradeName = 0x250032, kSideNameWide = 0x650039, kSideName = 0x65003d;
constexpr TextId kOnText = 0x250036;
// Side rows: values 0 and 1, each without and with the variant flag; others.
constexpr TextId kSideTexts[2][2] = {{0x6c0071, 0x6c0070}, {0x6c0072, 0x6c0073}};
constexpr TextId kSideOther = 0x6c0074;
// Must agree with kAbilities, where the items from 26 on are the ones kGradeBits wide. A mismatch
// would draw a grade on the 0 to 99 scale or the reverse.
constexpr int kGradeAbilities = 26;  ///< abilities from here on are eight-grade values

// Fields outside the tables above. The 2-bit grade sits in word 7 between the last ability grade,
// which ends at bit 18, and the special abilities, which start at bit 21. Each is passed to read
// as a table of one entry.
constexpr Field kPosition{0, 12, 4}, kGrade{7, 19, 2}, kSide{3, 30, 2}, kSideVariant{0, 0, 1};

constexpr int kFont = 33, kWideFont = 23;
constexpr uint32_t kNameAlignH = 16, kNameAlignV = 2, kNumberAlign = 2, kTextAlign = 18;
constexpr int kColourPlain = 2, kColourSelected = 3, kColourLit = 0, kColourOn = 7;
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr uint8_t kTextShade[4] = {64, 64, 64, 255};
constexpr uint32_t kSheet = 20000;
constexpr SprUvRect kBarBackTexel{117, 125, 1, 1}, kBarTexel{121, 125, 1, 1};
constexpr float kArrowOut = 14.0f, kArrowGap = 1.0f, kArrowHalf = 7.0f;
constexpr uint32_t kSpriteMode = 1;

bool has(const Rect& r) { return r.w > 0.0f; }
const KindGeometry& geometryOf(const PlayerDataPanel* p) { return kGeometry[p->kind]; }
int fontOf(const PlayerDataPanel* p) { return p->kind == kWideKind ? kWideFont : kFont; }
int variantOf(const PlayerDataPanel* p) { return p->kind == kWideKind ? 1 : 0; }

// Number of valid indices for an item type, used to reject an item before any name table is
// indexed. Flags have 0 in kind 2, so every flag index is refused there; free text takes
// practically any non-negative index because the index isn't used for it.
int itemRange(const PlayerDataPanel* p, int type) {
    switch (type) {
        case MN_PDP_ITEM_ABILITY: return MN_PDP_ABILITIES;
        case MN_PDP_ITEM_SPECIAL: return MN_PDP_SPECIALS;
        case MN_PDP_ITEM_FLAG: return p->kind == kWideKind ? 0 : MN_PDP_FLAGS;
        case MN_PDP_ITEM_POSITION:
        case MN_PDP_ITEM_GRADE:
        case MN_PDP_ITEM_SIDE: return 1;
        case MN_PDP_ITEM_TEXT: return INT32_MAX;
        default: return 0;
    }
}
int32_t valueKindOf(int type, int index) {
    switch (type) {
        case MN_PDP_ITEM_ABILITY: return index < kGradeAbilities ? MN_PDP_VALUE_0_99 : MN_PDP_VALUE_GRADES8;
        case MN_PDP_ITEM_SPECIAL:
        case MN_PDP_ITEM_FLAG: return MN_PDP_VALUE_ON_OFF;
        case MN_PDP_ITEM_POSITION: return MN_PDP_VALUE_ICON;
        case MN_PDP_ITEM_GRADE: return MN_PDP_VALUE_GRADE;
        case MN_PDP_ITEM_SIDE: return MN_PDP_VALUE_TEXT_BY_ID;
        default: return MN_PDP_VALUE_TEXT;
    }
}
// Indexes the tables without checking, so the index must already have passed itemRange. Free text
// has no name id and yields 0; its row shows its own string instead.
TextId nameOf(const PlayerDataPanel* p, int type, int index) {
    switch (type) {
        case MN_PDP_ITEM_ABILITY: return kAbilityNames[variantOf(p)][index];
        case MN_PDP_ITEM_SPECIAL: return kSpecialNames[variantOf(p)][index];
        case MN_PDP_ITEM_FLAG: return kFlagNames[index];
        case MN_PDP_ITEM_POSITION: return kPositionName;
        case MN_PDP_ITEM_GRADE: return kGradeName;
        case MN_PDP_ITEM_SIDE: return p->kind == kWideKind ? kSideNameWide : kSideName;
        default: return 0;
    }
}
const char* textOf(TextId id) {
    const char* s = sprTextGet(id);
    return s ? s : "";
}

void place(Widget2D* w, const Rect& r) {
    const float rect[4] = {r.x, r.y, r.w, r.h};
    sprWidgetSetRect(w, rect, nullptr);
}
void colour(Widget2D* label, int menuColour) {
    uint8_t c[4];
    // A result other than 0 leaves the label's present colour alone, which also keeps the unset
    // bytes of c from being used.
    if (mnGetColor(menuColour, c) == 0) sprWidgetSetColour(label, c);
}
// A column's value label: the small font in every kind, only names grow in kind 2.
Widget2D* makeLabel(PlayerDataRow* r) {
    const float margins[2] = {0.0f, 0.0f};
    uint8_t pair[8];
    std::memcpy(pair, kWhite, 4);
    std::memcpy(pair + 4, kTextShade, 4);
    return sprLabelCreateMode(r->row, kFont, margins, "", GLYPH_STYLE_SHADOW, pair);
}
// The row's sprite box is made on first need and then shared by the row's bars, icons and change
// arrow, so rows that show plain text never create one.
Widget2D* boxOf(PlayerDataRow* r) {
    if (!r->spriteBox) {
        r->spriteBox = sprSpriteBoxCreate(r->row);
        sprSpriteBoxSetGroupMode(r->spriteBox, kSpriteMode);
        sprWidgetSetVisible(r->spriteBox, 1);
    }
    return r->spriteBox;
}
// A bar piece is a single texel of the sheet stretched over the bar's rectangle. It starts hidden
// because it has no corners until showBar sets them.
Sprite2D* flatSprite(PlayerDataRow* r, const SprUvRect& texel) {
    Sprite2D* s = sprSpriteBoxAddSprite(boxOf(r));
    if (!s) return nullptr;
    mnSpriteSetup(s, nullptr, nullptr, &texel, sprTexFind(kSheet));
    sprSetVisible(s, 0);
    return s;
}
// The width is passed apart from the rectangle so that a bar can be drawn shorter than its track
// while sharing its origin and height.
void setCorners(Sprite2D* s, const Rect& r, float w) {
    const SprRect c{r.x, r.y, w, r.h};
    sprSetCornerPositions(s, &c);
}

// The value label of a column, with its text, alignment, rectangle and the
// highlight: menu colour `lit` (-1 none) over the text's shade.
void showValue(PlayerDataRow* r, PdpColumn& c, const char* text, uint32_t align, const Rect& at, int lit) {
    if (!c.label) c.label = makeLabel(r);
    if (!c.label) return;
    sprLabelSetText(c.label, text);
    sprLabelSetAlignH(c.label, align);
    place(c.label, at);
    uint8_t pair[8];
    std::memcpy(pair, kWhite, 4);
    std::memcpy(pair + 4, kTextShade, 4);
    // Overwrites the first four bytes, the white half of the pair; the shade in the last four
    // stays.
    if (lit >= 0) mnGetColor(lit, pair);
    sprLabelSetMode(c.label, GLYPH_STYLE_SHADOW, pair);
    // A row that is neither highlighted nor selected uses the plain colour. Any highlight, or
    // selection alone, switches the label to kColourLit, so redraw must run when the selection
    // changes.
    colour(c.label, lit < 0 && !r->selected ? kColourPlain : kColourLit);
    sprWidgetSetVisible(c.label, 1);
}
// Hides whatever the column has made without destroying it. drawColumn starts from this state, so
// a row switched from a bar to an icon leaves no bar behind, and the pieces are reused later.
void hideValue(PdpColumn& c) {
    sprWidgetSetVisible(c.label, 0);
    if (c.barBack) sprSetVisible(c.barBack, 0);
    if (c.bar) sprSetVisible(c.bar, 0);
    if (c.icon) sprSetVisible(c.icon, 0);
}
void showBar(PlayerDataRow* r, PdpColumn& c, const Rect& at, float fill, int lit) {
    if (!has(at)) return;
    if (!c.barBack) c.barBack = flatSprite(r, kBarBackTexel);
    if (!c.bar) c.bar = flatSprite(r, kBarTexel);
    if (!c.barBack || !c.bar) return;
    setCorners(c.barBack, at, at.w);
    // In kind 0 the track is 33 wide, so a value of 90 gives 33 * 90 / 99 = 30.
    setCorners(c.bar, at, at.w * fill);
    uint8_t tint[4];
    std::memcpy(tint, kWhite, 4);
    if (lit >= 0) mnGetColor(lit, tint);
    sprSetColour(c.bar, tint);
    sprSetVisible(c.barBack, 1);
    sprSetVisible(c.bar, 1);
}

// 1 when the column is shown at all.
bool columnShown(const PlayerDataRow* r, int col) {
    return col == 0 || (r->panel->compare && r->panel->kind != kWideKind);
}

// Redraws one column from its stored value: everything is hidden first, then only what the value
// kind needs is shown again. Returning early for an unshown column or an empty row therefore
// leaves it blank. It reads no player block; readValues has to run before it when the block has
// changed.
void drawColumn(PlayerDataRow* r, int col) {
    PdpColumn& c = r->columns[col];
    hideValue(c);
    if (!columnShown(r, col) || r->itemType == MN_PDP_ITEM_INVALID) return;
    const KindGeometry& g = geometryOf(r->panel);
    const bool wide = r->panel->kind == kWideKind;
    char number[16];
    switch (r->valueKind) {
        case MN_PDP_VALUE_0_99:
        case MN_PDP_VALUE_GRADES8: {
            const PdpValueLook look = mnPdpValueLook(r->valueKind, c.value);
            showValue(r, c, look.text, kNumberAlign, g.number[col], look.highlight);
            showBar(r, c, g.bar[col], look.bar, look.highlight);
            break;
        }
        case MN_PDP_VALUE_GRADE: {
            const PdpValueLook look = mnPdpValueLook(r->valueKind, c.value);
            // Grade "C" comes back with highlight -1 and is passed on as kColourPlain, so grade
            // labels take the highlighted path in showValue even when the row isn't selected.
            showValue(r, c, look.text, kNumberAlign, wide ? g.text[col] : g.number[col],
                      look.highlight < 0 ? kColourPlain : look.highlight);
            break;
        }
        case MN_PDP_VALUE_ON_OFF:
            // Kinds 0 and 1 leave the column blank when the bit is 0. Kind 2 shows the same text
            // for both states, and the highlight colour alone tells them apart.
            if (c.value > 0) showValue(r, c, textOf(kOnText), kNumberAlign, g.number[col], kColourOn);
            else if (wide) showValue(r, c, textOf(kOnText), kNumberAlign, g.number[col], kColourLit);
            break;
        case MN_PDP_VALUE_ICON:
            if (!c.icon) c.icon = sprSpriteBoxAddSprite(boxOf(r));
            if (c.icon) {
                setCorners(c.icon, g.icon[col], g.icon[col].w);
                sprSetColour(c.icon, kWhite);
                // When no icon can be set for the value, the sprite is hidden again so it doesn't
                // keep showing the previous one.
                if (!mnSetIcon(c.icon, c.value)) sprSetVisible(c.icon, 0);
            }
            break;
        case MN_PDP_VALUE_NUMBER:
            std::snprintf(number, sizeof number, "%d", int(c.value));
            showValue(r, c, number, kTextAlign, g.text[col], -1);
            break;
        case MN_PDP_VALUE_TEXT_BY_ID: {
            showValue(r, c, textOf(mnPdpSideText(int(c.value), r->variant)), kTextAlign, g.text[col], -1);
            break;
        }
        default: break;  // a free-text row shows its text as its name
    }
}

// The change arrow needs all of these at once: a numeric value kind, a rectangle for it in this
// kind, compare mode, a valid item and two different values. It belongs to the row rather than a
// column, so it has to be redrawn after either value changes.
void drawChangeArrow(PlayerDataRow* r) {
    // A reference to the row's own slot, so the sprite created below is remembered and reused on
    // later calls.
    Sprite2D*& s = r->changeArrow;
    const Rect& at = geometryOf(r->panel).arrow;
    const bool valued = r->valueKind == MN_PDP_VALUE_0_99 || r->valueKind == MN_PDP_VALUE_GRADES8;
    const PdpArrowLook look = mnPdpChangeArrow(r->columns[0].value, r->columns[1].value);
    const bool on = valued && has(at) && r->panel->compare && r->itemType != MN_PDP_ITEM_INVALID && look.shown;
    if (!on) {
        if (s) sprSetVisible(s, 0);
        return;
    }
    if (!s) s = sprSpriteBoxAddSprite(boxOf(r));
    if (!s) return;
    const SprRect corners{at.x, at.y, at.w, at.h};
    const SprUvRect texel{look.texel[0], look.texel[1], look.texel[2], look.texel[3]};
    mnSpriteSetup(s, nullptr, &corners, &texel, sprTexFind(kSheet));
    sprSetColour(s, look.colour);
}

// The column rectangle the value arrows sit beside.
const Rect& arrowColumn(const PlayerDataRow* r) {
    const KindGeometry& g = geometryOf(r->panel);
    const bool numbered = r->valueKind == MN_PDP_VALUE_0_99 || r->valueKind == MN_PDP_VALUE_GRADES8 ||
                          r->valueKind == MN_PDP_VALUE_ON_OFF;
    return numbered ? g.number[0] : g.text[0];
}
// Shows or hides the pair of arrows around the value of column 0. They are created the first time
// the row is selected with arrows enabled, and are only placed while shown.
void updateValueArrows(PlayerDataRow* r) {
    const bool on = r->selected && r->panel->arrowsShown && r->itemType != MN_PDP_ITEM_INVALID;
    if (on) {
        const Rect& at = arrowColumn(r);
        // Centres an arrow on the value's height. For a number in kind 0, {86, 0, 32, 14}, y is 0
        // + 7 - 7 = 0 and the two x positions are 86 - 14 = 72 and 86 + 32 + 1 = 119.
        const float y = at.y + at.h / 2.0f - kArrowHalf;
        const float xs[2] = {at.x - kArrowOut, at.x + at.w + kArrowGap};
        for (int i = 0; i < 2; i++) {
            if (!r->valueArrows[i]) r->valueArrows[i] = mnArrowCreateInWidget(r->row, i);
            const float rect[4] = {xs[i], y, 0.0f, 0.0f};
            sprWidgetSetRect(r->valueArrows[i], rect, nullptr);
        }
    }
    for (Widget2D* a : r->valueArrows) {
        if (!a) continue;
        sprWidgetSetVisible(a, on ? 1 : 0);
        if (on) mnArrowInPhase(a->layout);
    }
}

// Copies both players' values for the row's item out of their blocks. Numbers set with
// mnPdpRowSetValue on such a row last only until this runs again; free-text and empty rows are
// left alone.
void readValues(PlayerDataRow* r) {
    if (r->itemType == MN_PDP_ITEM_TEXT || r->itemType == MN_PDP_ITEM_INVALID) return;
    for (int col = 0; col < 2; col++)
        r->columns[col].value = mnPdpReadItem(r->panel->players[col], r->itemType, r->itemIndex);
    const uint32_t* first = r->panel->players[0];
    // The variant bit is taken from player 0 and serves both columns; it is cleared for other
    // items so that no old flag lingers.
    r->variant = uint8_t(r->itemType == MN_PDP_ITEM_SIDE && first ? read(first, &kSideVariant, 1, 0) : 0);
}

// Brings a whole row in line with its stored state. An empty row stays hidden even when its
// visible flag is set, which is how mnPdpRowSetItem hides a row it has refused.
void redraw(PlayerDataRow* r) {
    const bool valid = r->itemType != MN_PDP_ITEM_INVALID;
    sprWidgetSetVisible(r->row, r->visible && valid ? 1 : 0);
    colour(r->name, r->selected ? kColourSelected : kColourPlain);
    for (int col = 0; col < 2; col++) drawColumn(r, col);
    drawChangeArrow(r);
    updateValueArrows(r);
}
}  // namespace

TextId mnPdpItemName(int kind, int type, int index) {
    // The helpers read only the kind from a panel, so a zeroed temporary one is enough to look up
    // a name before any panel exists.
    PlayerDataPanel p{};
    p.kind = kind < 0 ? 0 : kind >= MN_PDP_KINDS ? MN_PDP_KINDS - 1 : kind;
    if (type < 0 || type >= MN_PDP_ITEM_INVALID || index < 0 || index >= itemRange(&p, type)) return 0;
    return nameOf(&p, type, index);
}
TextId mnPdpSideText(int value, int variant) {
    // The side field is two bits wide, so 2 and 3 both give kSideOther whatever the variant. Value
    // 1 with the variant set gives 0x6c0073.
    return value == 0 || value == 1 ? kSideTexts[value][variant ? 1 : 0] : kSideOther;
}

// The fields that exist once per player accept index 0 only; another index, like an unknown type,
// reads as 0.
int mnPdpReadItem(const uint32_t* block, int type, int index) {
    switch (type) {
        case MN_PDP_ITEM_ABILITY: return mnPdpGetAbility(block, index);
        case MN_PDP_ITEM_SPECIAL: return mnPdpGetSpecial(block, index);
        case MN_PDP_ITEM_FLAG: return mnPdpGetFlag(block, index);
        case MN_PDP_ITEM_POSITION: return index == 0 ? read(block, &kPosition, 1, 0) : 0;
        case MN_PDP_ITEM_GRADE: return index == 0 ? read(block, &kGrade, 1, 0) : 0;
        case MN_PDP_ITEM_SIDE: return index == 0 ? read(block, &kSide, 1, 0) : 0;
        default: return 0;
    }
}

// The row count is clamped to 1..MN_PDP_MOST_ROWS and an unknown kind to the nearest valid one, so
// only a null rect or a failed allocation gives null. The memory is zeroed, which leaves names,
// value labels and sprites null; the drawing code takes null as not made yet. rect[3] is the
// height of one row, not of the panel.
PlayerDataPanel* mnPdpCreate(int kind, const float rect[4], int rowCount) {
    if (!rect) return nullptr;
    const int count = rowCount < 1 ? 1 : rowCount > MN_PDP_MOST_ROWS ? MN_PDP_MOST_ROWS : rowCount;
    auto* p = static_cast<PlayerDataPanel*>(memCalloc(1, sizeof(PlayerDataPanel)));
    if (!p) return nullptr;
    p->rows = static_cast<PlayerDataRow*>(memCalloc(size_t(count), sizeof(PlayerDataRow)));
    p->root = sprWidgetCreateRoot();
    if (!p->rows || !p->root) {
        sprWidgetDestroy(p->root);
        memFreeIfSet(p->rows);
        memFree(p);
        return nullptr;
    }
    p->kind = kind < 0 ? 0 : kind >= MN_PDP_KINDS ? MN_PDP_KINDS - 1 : kind;
    // Zero would mean that row 0 is selected, so no selection has to be written explicitly.
    p->selectedRow = -1;
    p->arrowsShown = 1;
    p->rowHeight = rect[3];
    p->rowCount = int16_t(count);
    const float at[4] = {rect[0], rect[1], 0.0f, 0.0f};
    sprWidgetSetRect(p->root, at, nullptr);
    sprWidgetSetVisible(p->root, 1);
    for (int i = 0; i < count; i++) {
        PlayerDataRow& r = p->rows[i];
        r.panel = p;
        r.itemType = MN_PDP_ITEM_INVALID;
        r.valueKind = MN_PDP_VALUE_TEXT;
        r.visible = 1;
        r.row = sprPanelCreate(p->root);
        const float place[4] = {0.0f, float(i) * p->rowHeight, 0.0f, 0.0f};
        sprWidgetSetRect(r.row, place, nullptr);
        sprWidgetSetVisible(r.row, 1);
    }
    return p;
}

// Row pointers handed out by mnPdpGetRow end with the panel, because the rows are one array freed
// here. The player blocks are not freed; they stay with the caller.
void mnPdpDestroy(PlayerDataPanel* p) {
    if (!p) return;
    sprWidgetDestroy(p->root);  // the rows' trees with it
    memFree(p->rows);
    memFree(p);
}

PlayerDataRow* mnPdpGetRow(PlayerDataPanel* p, int index) {
    if (!p) return nullptr;
    // Clamps instead of failing: in a panel of 10 rows, index 50 gives row 9 and -3 gives row 0.
    // This relies on rowCount being at least 1, which mnPdpCreate ensures.
    return &p->rows[index < 0 ? 0 : index >= p->rowCount ? p->rowCount - 1 : index];
}

// Reads the blocks again and redraws each row. Call it after mnPdpSetPlayer or mnPdpSetCompare, or
// after a block's contents change, since none of these redraws by itself.
void mnPdpRefresh(PlayerDataPanel* p) {
    if (!p) return;
    for (int i = 0; i < p->rowCount; i++) {
        readValues(&p->rows[i]);
        redraw(&p->rows[i]);
    }
}

void mnPdpSetCompare(PlayerDataPanel* p, int flag) {
    // Kind 2 has a single column, so its compare flag stays 0.
    if (!p || p->kind == kWideKind) return;
    p->compare = flag < 0 ? 0 : flag > 1 ? 1 : flag;
}

void mnPdpSetPlayer(PlayerDataPanel* p, int column, const uint32_t* block) {
    // Keeps the pointer, not a copy, so the block must outlive its use by the panel. A null block
    // makes the column's items read as 0.
    if (p) p->players[column <= 0 ? 0 : 1] = block;
}

void mnPdpSetZ(PlayerDataPanel* p, float z) {
    if (!p) return;
    sprWidgetSetZ(p->root, z);
    for (int i = 0; i < p->rowCount; i++) sprWidgetSetZ(p->rows[i].row, z);
}

void mnPdpSetPosition(PlayerDataPanel* p, const float xyz[3]) {
    if (!p || !xyz) return;
    const float at[4] = {xyz[0], xyz[1], 0.0f, 0.0f};
    // Only the root gets a new place; the rows keep the offsets given at creation.
    sprWidgetSetRect(p->root, at, nullptr);
    mnPdpSetZ(p, xyz[2]);
}

void mnPdpShowRows(PlayerDataPanel* p, uint8_t visible) {
    if (!p) return;
    for (int i = 0; i < p->rowCount; i++) {
        PlayerDataRow& r = p->rows[i];
        // Rows already in the requested state are skipped to save a redraw. The bytes are compared
        // as they are, so 1 and 2 count as different.
        if (r.visible == visible) continue;
        r.visible = visible;
        redraw(&r);
    }
}

// Moves the selection. The old row is cleared and redrawn first, which takes away its colours and
// arrows; an index outside the panel then simply leaves nothing selected.
void mnPdpSelectRow(PlayerDataPanel* p, int index) {
    if (!p) return;
    if (p->selectedRow >= 0 && p->selectedRow < p->rowCount) {
        PlayerDataRow& was = p->rows[p->selectedRow];
        was.selected = 0;
        redraw(&was);
    }
    p->selectedRow = -1;
    if (index < 0 || index >= p->rowCount) return;
    p->selectedRow = int16_t(index);
    p->rows[index].selected = 1;
    redraw(&p->rows[index]);
}

void mnPdpShowArrows(PlayerDataPanel* p, uint8_t shown) {
    if (!p) return;
    p->arrowsShown = shown;
    // Only a selected row can carry these arrows, so no other row needs an update.
    if (p->selectedRow >= 0 && p->selectedRow < p->rowCount) updateValueArrows(&p->rows[p->selectedRow]);
}

// Gives a row its item, in a fixed order: check the index, store the item and its value kind, name
// it, read the values, then draw. Reading or drawing earlier would use the previous item. The name
// label is made once with the kind's font, which works because a panel's kind never changes after
// creation.
void mnPdpRowSetItem(PlayerDataRow* r, int type, int index) {
    if (!r) return;
    PlayerDataPanel* p = r->panel;
    if (type < 0 || type >= MN_PDP_ITEM_INVALID || index < 0 || index >= itemRange(p, type)) {
        r->itemType = MN_PDP_ITEM_INVALID;
        redraw(r);  // hidden
        return;
    }
    r->itemType = type;
    r->itemIndex = index;
    r->valueKind = valueKindOf(type, index);
    if (!r->name) r->name = sprLabelCreate(r->row, fontOf(p), nullptr, "");
    if (r->name) {
        if (type != MN_PDP_ITEM_TEXT) sprLabelSetText(r->name, textOf(mnPdpItemName(p->kind, type, index)));
        else sprLabelSetText(r->name, r->text);
        sprLabelSetAlignH(r->name, kNameAlignH);
        sprLabelSetAlignV(r->name, kNameAlignV);
        place(r->name, geometryOf(p).name);
        sprWidgetSetVisible(r->name, 1);
    }
    readValues(r);
    redraw(r);
}

// Stores the value as given and leaves clamping to mnPdpValueLook. Without compare mode a column 1
// value is kept but stays hidden. The arrows beside the value aren't updated, as their place
// depends on the value kind and not on the number.
void mnPdpRowSetValue(PlayerDataRow* r, int column, int value) {
    if (!r || column < 0 || column > 1) return;
    if (column == 1 && r->panel->kind == kWideKind) return;
    r->columns[column].value = value;
    drawColumn(r, column);
    drawChangeArrow(r);
}

void mnPdpRowSetText(PlayerDataRow* r, const char* string) {
    // The row must already hold a free-text item; text sent earlier is dropped. A string too long
    // for the row's buffer is cut to fit.
    if (!r || r->itemType != MN_PDP_ITEM_TEXT) return;
    std::snprintf(r->text, sizeof r->text, "%s", string ? string : "");
    sprLabelSetText(r->name, r->text);
}

void mnPdpRowSetTextId(PlayerDataRow* r, TextId id) { mnPdpRowSetText(r, textOf(id)); }
