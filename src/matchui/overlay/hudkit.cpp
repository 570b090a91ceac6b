/*
 * Builds overlay elements out of layout packs and keeps their parts together for release. A
 * HudLayoutBox owns one layout and three part arrays, for sprites, texts and nested layouts, which
 * hudLayoutBoxBuild fills from a descriptor. The usual order is create, build, then alpha and
 * visibility, since a built box is hidden with alpha 0, and finally destroy. The placement helpers
 * put sprites at a layout part's position relative to an anchor part. A frame timer and a fade
 * state machine run a caption's life, and the last routines supply team names and emblems.
 */
#include "matchui/overlay/hudkit.h"

#include "database/team.h"
#include "match/core/match.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/result/hudaccess.h"
#include "runtime/memory.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/tween.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textfit.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"

namespace {

// The kind picks the matching destroy routine; anything that is neither text nor sprite is treated
// as a nested layout.
void destroyPart(LayoutPart* part) {
    if (!part) return;
    switch (part->kind) {
    case LAYOUT_PART_TEXT: sprLayoutDestroyTextPart(part); break;
    case LAYOUT_PART_SPRITE: sprLayoutDestroySpritePart(part); break;
    default: sprLayoutDestroyLayoutPart(part); break;
    }
}

// The text a part shows: its own text id's, else the empty string.
const char* ownText(const Layout2D* layout, uint32_t partId) {
    // A negative id means the part has no text of its own. Callers can rely on a non-null string.
    const int64_t id = sprLayoutGetPartTextId(layout, partId);
    const char* s = id >= 0 ? sprTextGet(TextId(id)) : nullptr;
    return s ? s : "";
}

void textLook(LayoutPart* part, const Layout2D* layout, uint32_t partId) {
    Text2D* t = sprLayoutPartText(part);
    // hudTextsRefresh runs this again on texts already fitted to their former string, so the old
    // shrink is undone before the new fit.
    mnTextResetShrink(t);
    // A text wider than its box is squeezed onto its one line, not broken.
    hudTextFitAlign(t, layout, partId);
    sprTextSetLayer(t, HUD_LAYER);
    sprTextSetVisible(t, 1);
}

}  // namespace

// Alignment 4 is left alone: no fit is made and 0 is returned.
uint8_t hudTextFitAlign(Text2D* text, const Layout2D* layout, uint32_t partId) {
    const int align = sprLayoutGetPartAlign(layout, partId);
    return align != 4 ? mnTextSetAlignFit(text, uint8_t(align)) : 0;
}

// If the entry table cannot be allocated, or count is below 1, the array still comes back with a
// count of 0, and the loops and lookups then find nothing. Entries start null, which is what marks
// them free.
HudPartArray* hudPartArrayCreate(int count) {
    auto* a = static_cast<HudPartArray*>(memCalloc(1, sizeof(HudPartArray)));
    if (!a || count < 1) return a;
    a->parts = static_cast<LayoutPart**>(memCalloc(size_t(count), sizeof(LayoutPart*)));
    a->count = a->parts ? count : 0;
    return a;
}

// Frees the table, not the parts in it; call hudPartArrayReleaseAll first if they are to go as
// well.
void hudPartArrayDestroy(HudPartArray* array) {
    if (!array) return;
    if (array->parts) memFree(array->parts);
    memFree(array);
}

const HudStyleRow* hudStyleRow(const HudStyleTable* table, uint32_t style) {
    if (!table) return nullptr;
    // An unknown style falls back to row 0, so the result is null only for a null table.
    return &table->rows[style < uint32_t(HUD_STYLE_ROWS) ? style : 0];
}

// Returns the index used. It does not prove that the part was stored: a null array or an index
// past the end gives the index back, and an empty array gives 0.
uint32_t hudPartArraySet(HudPartArray* array, uint32_t index, LayoutPart* part) {
    if (!array) return index;
    if (array->count < 1) return 0;
    // Tested before the range check, which would otherwise reject all ones as past the end. With
    // three entries and the first two taken, the part goes to 2; the next one finds no room and
    // replaces entry 0.
    if (index == HUD_INDEX_FIRST_FREE) {
        for (int i = 0; i < array->count; i++)
            if (!array->parts[i]) {
                array->parts[i] = part;
                return uint32_t(i);
            }
        // Full: entry 0 is replaced, and the part it held would leak unless destroyed.
        if (array->parts[0] != part) destroyPart(array->parts[0]);
        array->parts[0] = part;
        return 0;
    }
    if (index >= uint32_t(array->count)) return index;
    // Only the pointer is replaced. A part already in this entry is not destroyed, so release it
    // first if nothing else holds it.
    array->parts[index] = part;
    return index;
}

LayoutPart* hudPartArrayGet(const HudPartArray* array, int n) {
    if (!array || n < 0 || n >= array->count) return nullptr;
    return array->parts[n];
}
int hudPartArrayCount(const HudPartArray* array) { return array ? array->count : 0; }

void hudPartArrayRelease(HudPartArray* array, int n) {
    if (!array || n < 0 || n >= array->count) return;
    LayoutPart* part = array->parts[n];
    // The entry is emptied before the part is destroyed, so the array never points at a dead part
    // and a second release does nothing.
    array->parts[n] = nullptr;
    destroyPart(part);
}
void hudPartArrayReleaseAll(HudPartArray* array) {
    for (int n = 0; array && n < array->count; n++) hudPartArrayRelease(array, n);
}

// The layout comes back hidden at step 0. Null means the pack has no definition or the layout
// could not be created.
Layout2D* hudLayoutCreate(uint32_t packId, uint32_t sequence) {
    LayoutDef* def = sprLayoutDefFind(packId);
    if (!def) return nullptr;
    Layout2D* l = sprLayoutCreate(def);
    if (!l) return nullptr;
    sprLayoutSetSequence(l, int(sequence));
    sprLayoutSetStep(l, 0);
    sprLayoutSetVisible(l, 0);
    sprLayoutSetPlayState(l, 1);
    return l;
}

HudLayoutBox* hudLayoutBoxCreate(uint32_t packId, uint32_t sequence) {
    auto* box = static_cast<HudLayoutBox*>(memCalloc(1, sizeof(HudLayoutBox)));
    // The box is returned even when no layout could be made; its layout is then null.
    if (box) box->layout = hudLayoutCreate(packId, sequence);
    return box;
}

// The box takes the array over and frees it in hudLayoutBoxReleaseArrays. An array already at k is
// not freed here.
void hudLayoutBoxSetArray(HudLayoutBox* box, HudPartArray* array, int k) {
    if (box && k >= 0 && k < 3) box->arrays[k] = array;
}
HudPartArray* hudLayoutBoxGetArray(const HudLayoutBox* box, int k) {
    return box && k >= 0 && k < 3 ? box->arrays[k] : nullptr;
}

void hudLayoutBoxReleaseArrays(HudLayoutBox* box) {
    if (!box) return;
    for (HudPartArray*& a : box->arrays) {
        hudPartArrayReleaseAll(a);
        hudPartArrayDestroy(a);
        a = nullptr;
    }
}

void hudLayoutBoxDestroy(HudLayoutBox* box) {
    if (!box) return;
    // The parts were added to this layout, so they are released while it still exists.
    hudLayoutBoxReleaseArrays(box);
    sprLayoutDestroy(box->layout);
    memFree(box);
}

void hudLayoutBoxBuild(HudLayoutBox* box, const HudDescriptor* d, uint32_t packId) {
    if (!box || !d) return;
    if (d->spriteEntryCount > 0) {
        HudPartArray* a = hudPartArrayCreate(1);
        // All sprite entries share one group, placed at the first entry's part. The group gets
        // spriteCount sprites, while spriteEntryCount is the number of entries run over them, so
        // the two may differ.
        LayoutPart* part = hudLayoutAddSpriteGroup(box->layout, d->spriteEntries[0].part, d->spriteCount);
        hudPartArraySet(a, HUD_INDEX_FIRST_FREE, part);
        hudLayoutBoxSetArray(box, a, 0);
        if (part) hudSpritesApply(d->spriteEntries, d->spriteEntryCount, static_cast<SpriteGroup*>(part->object));
    }
    if (d->textEntryCount > 0) {
        HudPartArray* a = hudPartArrayCreate(d->textEntryCount);
        hudLayoutBoxSetArray(box, a, 1);
        hudLayoutAddTexts(a, box->layout, d->textEntries, d->textEntryCount);
        // Colours are looked up by array index, so the texts have to be in the array by now.
        hudTextsSetColour(a, d->colourEntries, d->colourEntryCount);
    }
    if (d->texEntryCount > 0) {
        HudPartArray* a = hudPartArrayCreate(d->texEntryCount);
        hudLayoutBoxSetArray(box, a, 2);
        hudLayoutPartsAttach(a, box->layout, d->texEntries, d->texEntryCount, packId);
    }
    sprLayoutSetVisible(box->layout, 0);
    sprLayoutSetAlpha(box->layout, 0);
    // Comes last because it walks the arrays filled above to reach each part.
    hudLayoutBoxSetLayer(box, HUD_LAYER);
}

void hudSpritePartSetLayer(LayoutPart* part, uint8_t layer) {
    if (part) sprGroupSetLayer(static_cast<SpriteGroup*>(part->object), layer);
}
void hudTextPartSetLayer(LayoutPart* part, uint8_t layer) {
    if (part) sprTextSetLayer(sprLayoutPartText(part), layer);
}
void hudTexPartSetLayer(LayoutPart* part, uint8_t layer) {
    if (part) sprLayoutSetLayer(static_cast<Layout2D*>(part->object), layer);
}

void hudLayoutBoxSetLayer(HudLayoutBox* box, uint8_t layer) {
    if (!box) return;
    sprLayoutSetLayer(box->layout, layer);
    for (int k = 0; k < 3; k++)
        for (int n = 0; n < hudPartArrayCount(box->arrays[k]); n++) {
            LayoutPart* p = box->arrays[k]->parts[n];
            if (!p) continue;
            // The kind must be checked first: each setter reads the part's object as a different
            // type.
            if (p->kind == LAYOUT_PART_SPRITE) hudSpritePartSetLayer(p, layer);
            else if (p->kind == LAYOUT_PART_TEXT) hudTextPartSetLayer(p, layer);
            else hudTexPartSetLayer(p, layer);
        }
}
void hudBoxDestroy(HudLayoutBox* box) { hudLayoutBoxDestroy(box); }

void hudBoxSetVisible(HudLayoutBox* box, int on) {
    if (box) sprLayoutSetVisible(box->layout, uint8_t(on ? 1 : 0));
}
void hudBoxSetAlpha(HudLayoutBox* box, int alpha) {
    if (box) sprLayoutSetAlpha(box->layout, alpha);
}
void hudBoxSetFade(HudLayoutBox* box, int value) {
    if (box) sprLayoutSetFade(box->layout, value);
}
const HudTextEntry* hudDescTextEntries(const HudDescriptor* d) { return d ? d->textEntries : nullptr; }
int hudDescTextCount(const HudDescriptor* d) { return d ? d->textCount : 0; }
// This is the same part hudLayoutBoxBuild places the sprite group at, or 0 without sprite entries.
uint32_t hudDescAnchorPart(const HudDescriptor* d) {
    return d && d->spriteEntryCount > 0 ? d->spriteEntries[0].part : 0;
}

void hudTimerStart(HudTimer* t, uint32_t frames) {
    if (t) *t = HudTimer{frames, 0};
}
void hudTimerStop(HudTimer* t) {
    if (t) *t = HudTimer{0, 0};
}
// One frame, already elapsed, makes the next tick report the end. Unlike hudTimerStop, this
// finishes a hold early.
void hudTimerExpire(HudTimer* t) {
    if (t) *t = HudTimer{1, 1};
}
// Reports 0 for the given number of ticks and 1 on each one after: with 2 frames the results are
// 0, 0, 1, 1. A timer of 0 frames never ends.
int hudTimerTick(HudTimer* t) {
    if (!t || t->frames < 1) return 0;
    if (t->elapsed >= t->frames) return 1;
    t->elapsed++;
    return 0;
}

namespace {
constexpr int16_t kHudFadeSteps = 16;
void hudFadeTo(Tween* fade, int16_t target) {
    ovlTweenSetTarget(fade, target);
    ovlTweenSetSteps(fade, kHudFadeSteps);
}
}  // namespace

// Moves at most one state per call, so it is meant to be called repeatedly. The fade is only set
// up and polled here, and setAlpha is called just at the ends: 0 at the start, 255 when full, 0
// when gone. The fade must not be null; a null hold keeps the caption in the hold state.
void hudCaptionLifeStep(uint8_t* state, Tween* fade, HudTimer* hold, bool restartHold, HudAlphaRoutine setAlpha) {
    switch (*state) {
    case HUD_LIFE_0_CLEAR:
        // Setting value and target together drops whatever was left of an earlier fade.
        fade->value = fade->target = 0;
        setAlpha(0);
        *state = HUD_LIFE_1_FADE_IN;
        break;
    case HUD_LIFE_1_FADE_IN:
        hudFadeTo(fade, 255);
        *state = HUD_LIFE_2_WAIT_IN;
        break;
    case HUD_LIFE_2_WAIT_IN:
        if (!ovlTweenIsMoving(fade)) *state = HUD_LIFE_3_FULL;
        break;
    case HUD_LIFE_3_FULL:
        setAlpha(255);
        // Zero frames never run out, so the caption stays until someone restarts or expires the
        // timer. Without restartHold the caller's timer is kept and counts from here, so a hold of
        // 60 frames is spent at full alpha.
        if (restartHold) hudTimerStart(hold, 0);
        *state = HUD_LIFE_4_HOLD;
        break;
    case HUD_LIFE_4_HOLD:
        if (hudTimerTick(hold)) *state = HUD_LIFE_5_FADE_OUT;
        break;
    case HUD_LIFE_5_FADE_OUT:
        hudFadeTo(fade, 0);
        *state = HUD_LIFE_6_WAIT_OUT;
        break;
    case HUD_LIFE_6_WAIT_OUT:
        if (!ovlTweenIsMoving(fade)) *state = HUD_LIFE_7_GONE;
        break;
    case HUD_LIFE_7_GONE:
        setAlpha(0);
        *state = HUD_LIFE_8_IDLE;
        break;
    default: break;
    }
}

// Gives the part's x and y less the origin, with its own width and height unless a size is passed.
// A part at (40, 30) with origin (100, 20) gives (-60, 10). A null origin leaves the position as
// it is.
void hudPartRectFrom(float out[4], const Layout2D* layout, uint32_t part, const float* origin, const float* size) {
    float r[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(layout, part, r);
    out[0] = r[0] - (origin ? origin[0] : 0);
    out[1] = r[1] - (origin ? origin[1] : 0);
    out[2] = size ? size[0] : r[2];
    out[3] = size ? size[1] : r[3];
}

void hudPartPos(float out[2], const Layout2D* layout, uint32_t part) {
    float r[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(layout, part, r);
    out[0] = r[0];
    out[1] = r[1];
}

// Only the anchor's x and y are used as the origin, so a sprite whose part is the anchor itself
// lands at (0, 0).
void hudSpritePlaceAtPart(Sprite2D* sprite, const Layout2D* layout, uint32_t part, uint32_t anchor, const float* size) {
    if (!sprite) return;
    float a[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(layout, anchor, a);
    float r[4];
    hudPartRectFrom(r, layout, part, a, size);
    const SprRect rect{r[0], r[1], r[2], r[3]};
    sprSetCornerPositions(sprite, &rect);
}

void hudEmblemAtPart(Sprite2D* sprite, int side, int kind, const Layout2D* layout, uint32_t part, uint32_t anchor) {
    if (!sprite) return;
    sprSetTexture(sprite, hudSideEmblemTexture(side, kind, nullptr));
    sprSetVisible(sprite, 1);
    // Without a layout only the picture changes and the sprite keeps its place.
    if (layout) hudSpritePlaceAtPart(sprite, layout, part, anchor, nullptr);
}

namespace {
// Placement table rows: {horizontal, vertical} alignment codes.
constexpr int kAlign[3][2] = {{3, 5}, {5, 5}, {4, 5}};

SprRect relativeRect(const Layout2D* layout, uint32_t part, uint32_t anchor, const float* size) {
    float a[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(layout, anchor, a);
    float r[4];
    hudPartRectFrom(r, layout, part, a, size);
    return SprRect{r[0], r[1], r[2], r[3]};
}
}  // namespace

void hudIconPlaceAtPart(Sprite2D* sprite, const TextTexture* icon, const Layout2D* layout, uint32_t part, uint32_t anchor,
                        int align) {
    hudIconPlaceAtPartSized(sprite, icon, layout, part, anchor, align, nullptr);
}

void hudIconPlaceAtPartSized(Sprite2D* sprite, const TextTexture* icon, const Layout2D* layout, uint32_t part,
                             uint32_t anchor, int align, const float* size) {
    if (!sprite) return;
    const SprRect box = relativeRect(layout, part, anchor, size);
    // Codes outside 0 to 2 use the first row: align 1 gives {5, 5}, align 7 gives {3, 5}.
    const int* codes = kAlign[align >= 0 && align < 3 ? align : 0];
    mnSpriteFitTextTexture(sprite, &box, icon, codes[0], codes[1]);
}

void hudEmblemAtPartSized(Sprite2D* sprite, int side, int kind, const Layout2D* layout, uint32_t part, uint32_t anchor) {
    if (!sprite) return;
    SprRect own{0, 0, 0, 0};
    sprSetTexture(sprite, hudSideEmblemTexture(side, kind, &own));
    sprSetVisible(sprite, 1);
    // The emblem's own size replaces the part's, so the part supplies only the position.
    const float size[2] = {own.w, own.h};
    if (layout) hudSpritePlaceAtPart(sprite, layout, part, anchor, size);
}

void hudTextureAtPart(Sprite2D* sprite, TexEntry* texture, const SprUvRect* uv, const float* size, const Layout2D* layout,
                      uint32_t part, uint32_t anchor) {
    if (!sprite) return;
    sprSetTexture(sprite, texture);
    if (uv) sprSetUvRect(sprite, uv);
    hudSpritePlaceAtPart(sprite, layout, part, anchor, size);
    sprSetVisible(sprite, 1);
}

int hudNumberAtPart(Sprite2D* const* sprites, uint32_t value, int maxDigits, int fontSel, const Layout2D* layout,
                    uint32_t part, uint32_t anchor) {
    if (!sprites || maxDigits < 1) return 0;
    const SprRect r = relativeRect(layout, part, anchor, nullptr);
    // The x passed is the part's right edge: a part at x 10 and 30 wide gives 40. A fontSel other
    // than 1 takes list 0.
    const int n = hudNumberSpritesSet(sprites, maxDigits, value, hudTextList(fontSel == 1 ? 1 : 0), r.x + r.w, r.y, 0);
    // Sprites past the returned count are not touched, so digits left from a longer number are for
    // the caller to hide.
    for (int i = 0; i < n && i < maxDigits; i++) sprSetVisible(sprites[i], 1);
    return n;
}

LayoutPart* hudLayoutAddSpriteGroupAdd(Layout2D* layout, uint32_t partId, int n) {
    LayoutPart* part = hudLayoutAddSpriteGroup(layout, partId, n);
    // Replaces the plain textured mode that hudLayoutAddSpriteGroup has just set.
    if (part) sprGroupSetMode(static_cast<SpriteGroup*>(part->object), SPR_MODE_TEXTURED | SPR_MODE_CORNER_COLOURS);
    return part;
}

LayoutPart* hudLayoutAddSpriteGroup(Layout2D* layout, uint32_t partId, int n) {
    LayoutPart* part = sprLayoutAddSpritePart(layout, partId);
    if (!part) return nullptr;
    part->flags |= LAYOUT_PART_OWN_CORNERS;
    auto* g = static_cast<SpriteGroup*>(part->object);
    sprGroupSetMode(g, SPR_MODE_TEXTURED);
    sprGroupSetLayer(g, HUD_LAYER);
    // Sprites start hidden, so one that no entry's routine turns on does not appear.
    for (int i = 0; i < n; i++) sprSetVisible(sprGroupAddSprite(g), 0);
    return part;
}

// Every routine also receives the first entry's part as the anchor, so the order of the table
// matters: moving another entry to the front shifts all the sprites. Entries without a routine are
// skipped.
void hudSpritesApply(const HudSpriteEntry* entries, int count, SpriteGroup* group) {
    if (!entries || count < 1) return;
    for (int i = 0; i < count; i++)
        if (entries[i].routine)
            entries[i].routine(sprGroupGetSprite(group, int(entries[i].sprite)), entries[i].sprite, entries[i].part,
                               entries[0].part);
}

// Matches the first column and returns the third; the first match wins. With a row {7, 1, 42}, key
// 7 gives 42. A result of 0 can mean no match or a stored 0.
uint32_t hudTripletFind(const uint32_t (*table)[3], int count, uint32_t key) {
    for (int i = 0; table && i < count; i++)
        if (table[i][0] == key) return table[i][2];
    return 0;
}

// Null asks for the part's own text, while an empty string is kept and shows nothing.
LayoutPart* hudLayoutAddText(Layout2D* layout, uint32_t partId, const char* text) {
    LayoutPart* part = sprLayoutAddTextPart(layout, partId, text ? text : ownText(layout, partId));
    if (part) textLook(part, layout, partId);
    return part;
}

void hudLayoutAddTexts(HudPartArray* array, Layout2D* layout, const HudTextEntry* entries, int count) {
    for (int i = 0; entries && i < count; i++) {
        const char* own = ownText(layout, entries[i].part);
        const char* s = entries[i].filter ? entries[i].filter(own) : own;
        LayoutPart* part = hudLayoutAddText(layout, entries[i].part, s ? s : own);
        // A text that could not be made is stored as null. With a first-free index that entry
        // stays free, and the next text takes it.
        hudPartArraySet(array, entries[i].index, part);
    }
}

void hudTextsRefresh(HudPartArray* array, Layout2D* layout, const HudTextEntry* entries, int count) {
    for (int i = 0; entries && i < count; i++) {
        // An all-ones index becomes -1 here and finds nothing, so only entries with a fixed index
        // can be refreshed.
        LayoutPart* part = hudPartArrayGet(array, int(entries[i].index));
        if (!part) continue;
        const char* own = ownText(layout, entries[i].part);
        const char* s = entries[i].filter ? entries[i].filter(own) : own;
        // A filter returning null leaves the current string standing, whereas hudLayoutAddTexts
        // falls back to the part's own text.
        if (s) sprTextSetString(sprLayoutPartText(part), s);
        // The fit depends on the string, so it follows the change. It also makes the text visible,
        // even if it had been hidden.
        textLook(part, layout, entries[i].part);
    }
}

void hudTextsSetColour(HudPartArray* array, const HudColourEntry* entries, int count) {
    for (int i = 0; entries && i < count; i++)
        if (LayoutPart* p = hudPartArrayGet(array, int(entries[i].index))) sprTextSetColour(sprLayoutPartText(p), entries[i].rgba);
}
void hudTextsSetAlpha(HudPartArray* array, int alpha) {
    // Clamped before narrowing, since 300 would otherwise wrap to 44.
    const uint8_t a = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    for (int n = 0; n < hudPartArrayCount(array); n++)
        if (array->parts[n]) sprTextSetAlpha(sprLayoutPartText(array->parts[n]), a);
}
void hudTextsSetVisible(HudPartArray* array, int on) {
    for (int n = 0; n < hudPartArrayCount(array); n++)
        if (array->parts[n]) sprTextSetVisible(sprLayoutPartText(array->parts[n]), uint8_t(on ? 1 : 0));
}
void hudTextsSetZ(HudPartArray* array, int z) {
    for (int n = 0; n < hudPartArrayCount(array); n++)
        if (array->parts[n]) sprTextSetZ(sprLayoutPartText(array->parts[n]), float(z));
}

const char* hudTeamNameById(uint32_t teamId) {
    const char* s = dbGetTeamName(teamId, 0, 0);
    // A missing or empty name becomes a single space, so callers always get a string with at least
    // one character.
    return s && *s ? s : " ";
}

// The result is passed on unchanged, so callers must be ready for null or an empty name.
const char* hudTeamShortNameById(uint32_t teamId) { return dbGetTeamName(teamId, 1, 0); }

const char* hudSideTeamName(int side) {
    // Competition fixtures are not kept yet: every mode names the match's team.
    const char* s = dbGetTeamName(mtMatchSetup.teamId[side & 1], 0, 0);
    // Here a missing name gives an empty string and an empty one gives a space. Only the lowest
    // bit of side counts, so 2 reads as side 0.
    if (!s) return "";
    return *s ? s : " ";
}

// Side 0 uses slot 0, or 2 when kind is 1; side 1 uses slot 1, or 3. Any other kind counts as the
// first.
TexEntry* hudSideEmblemTexture(int side, int kind, SprRect* rect) {
    static constexpr int kSlots[2][2] = {{0, 2}, {1, 3}};
    return hudEmblemTextureForSlot(kSlots[side & 1][kind == 1 ? 1 : 0], rect);
}
