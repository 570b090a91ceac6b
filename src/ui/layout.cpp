// Layout instances: playback of a definition's sequences, the appearance
// setters, the named places, the three kinds of parts, the per-frame update
// and the draw of the current state's drawn parts.
#include "ui/layout.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/regwords.h"
#include "render/renderer.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"

namespace {

// The live instances form a doubly linked list in creation order, with these as its ends.
// sprLayoutCreateEx appends to it and sprLayoutDestroy unlinks from it, and both keep gLive in
// step.
Layout2D* gFirst;
Layout2D* gLast;
int gLive;
// Borrowed from the caller of sprLayoutSetPalette, not copied, so the array must outlive its use
// here. It is null whenever gPaletteCount is 0.
const uint8_t (*gPalette)[4];
int gPaletteCount;

// Console colours run 0..128: 255 becomes 128, the rest halve.
uint8_t toConsole(uint8_t v) { return v == 255 ? 128 : uint8_t(v >> 1); }

// Searches the current state only, so the same id can give another record, or none, after a step
// change. With duplicate ids the first one wins.
const LayoutSlotRec* findSlot(const Layout2D* l, uint32_t id) {
    if (!l || !l->state) return nullptr;
    for (int k = 0; k < l->state->slotCount; k++) {
        const LayoutSlotRec* s = sprLayoutDefGetSlot(l->def, l->stateIndex, k);
        if (s && s->id == id) return s;
    }
    return nullptr;
}
const LayoutTextRec* findText(const Layout2D* l, uint32_t id) {
    if (!l || !l->state) return nullptr;
    for (int k = 0; k < l->state->textCount; k++) {
        const LayoutTextRec* t = sprLayoutDefGetText(l->def, l->stateIndex, k);
        if (t && t->partId == id) return t;
    }
    return nullptr;
}

// Clearing the pointer and the count as well lets matchBuffers use the instance again, and keeps
// the loops bounded by partBufferCount off freed records.
void freeBuffers(Layout2D* l) {
    for (int i = 0; i < l->partBufferCount; i++) {
        memFreeIfSet(l->partBuffers[i].projected);
        memFreeIfSet(l->partBuffers[i].uv);
    }
    memFreeIfSet(l->partBuffers);
    l->partBuffers = nullptr;
    l->partBufferCount = 0;
}

// One runtime record per drawn part of the state, each with its vertices' room.
void matchBuffers(Layout2D* l) {
    const int n = l->state->partCount;
    // The array only grows. A state with fewer parts keeps the larger one, so partBufferCount can
    // exceed the state's partCount and loops over the parts test both.
    if (n > l->partBufferCount) {
        freeBuffers(l);
        l->partBuffers = static_cast<LayoutPartBuffer*>(memCalloc(size_t(n), sizeof(LayoutPartBuffer)));
        // The count is still 0 from freeBuffers here, so a failed allocation leaves a layout whose
        // projection, culling and draw loops run zero times.
        if (!l->partBuffers) return;
        l->partBufferCount = n;
    }
    for (int k = 0; k < n; k++) {
        const LayoutPartRec* p = sprLayoutDefGetPart(l->def, l->stateIndex, k);
        LayoutPartBuffer& b = l->partBuffers[k];
        const uint16_t count = p ? p->vertexCount : 0;
        // A record whose vertex count already fits is kept with its old contents. They are stale
        // until the next projection, which enterStep brings about by marking everything dirty.
        if (b.vertexCount != count || !b.projected) {
            memFreeIfSet(b.projected);
            memFreeIfSet(b.uv);
            // A part without vertices still gets room for one, so its pointer is set and the test
            // above doesn't allocate again at each step change.
            b.projected = static_cast<int32_t(*)[4]>(memCalloc(count ? count : 1, sizeof *b.projected));
            b.uv = static_cast<float(*)[2]>(memCalloc(count ? count : 1, sizeof *b.uv));
            b.vertexCount = count;
        }
        b.culled = 0;
    }
}

// Bytes to reserve when the layout is queued; 0 keeps it out of the queue. Two parts of 4 vertices
// with packetUnits 1 give 64 + 32 + 288 + 16 * (24 + 3 + 2) = 848.
uint32_t packetSizeOf(const Layout2D* l) {
    const int n = l->state->partCount;
    if (n == 0) return 0;
    uint32_t vertices = 0;
    for (int k = 0; k < n; k++)
        if (const LayoutPartRec* p = sprLayoutDefGetPart(l->def, l->stateIndex, k)) vertices += p->vertexCount;
    if (vertices == 0) return 16;
    return 64 + 32 + 288 * uint32_t(l->sequence->packetUnits) + 16 * (3 * vertices + 3 + uint32_t(n));
}

// Makes step k of the current sequence the current one. Both lookups come before the first write,
// so a missing step or state leaves the instance as it was. Parts still point at the old state's
// records afterwards, so a caller whose layout may have parts must follow with
// sprLayoutRebindParts.
void enterStep(Layout2D* l, int k) {
    if (!l->sequence) return;
    const LayoutStepRec* s = sprLayoutDefGetStep(l->def, l->sequenceIndex, k);
    if (!s) return;
    const LayoutStateRec* state = sprLayoutDefGetState(l->def, s->state);
    if (!state) return;
    l->stepRecord = s;
    l->step = uint16_t(k);
    l->stateIndex = s->state;
    l->state = state;
    l->frame = 0;
    // This and packetSizeOf read state and stateIndex, so both must be set by now.
    matchBuffers(l);
    l->packetSize = packetSizeOf(l);
    // All bits set: the next update projects the new state's vertices and passes the mark on to
    // the parts.
    l->dirty = 255;
}

// Takes the record out of its owner's list and frees it, but not its object. The destroy routines
// therefore release the object first, while p can still be read.
void unlinkPart(LayoutPart* p) {
    Layout2D* l = p->owner;
    (p->prev ? p->prev->next : l->firstPart) = p->next;
    (p->next ? p->next->prev : l->lastPart) = p->prev;
    l->partCount--;
    memFree(p);
}

// Appends a zeroed record at the tail, so parts are updated in the order they were added. The
// caller fills in kind, definition, object and the two routines, which sprLayoutUpdate and
// sprLayoutDestroy call without a test.
LayoutPart* partAlloc(Layout2D* l) {
    auto* p = static_cast<LayoutPart*>(memCalloc(1, sizeof(LayoutPart)));
    if (!p) return nullptr;
    p->owner = l;
    p->prev = l->lastPart;
    (l->lastPart ? l->lastPart->next : l->firstPart) = p;
    l->lastPart = p;
    l->partCount++;
    return p;
}

// A state's or part's i16 place plus the instance's, in pixels.
float placeX(const Layout2D* l, int16_t own) { return float(int16_t(own + l->state->x)) / 16.0f + l->position[0]; }
// The places are sixteenths of a pixel and are summed in 16 bits before the division: own 32 and
// state 16 with the instance at 10 give 48 / 16 + 10 = 13. A sum of 35000 wraps to -30536.
float placeY(const Layout2D* l, int16_t own) { return float(int16_t(own + l->state->y)) / 16.0f + l->position[1]; }
// Depth is in whole units, so it isn't divided by 16 as x and y are.
float placeZ(const Layout2D* l, int16_t own) { return float(int16_t(own + l->state->z)) + l->position[2]; }

}  // namespace

// --- creation ---

Layout2D* sprLayoutCreateEx(LayoutDef* def, int autoUpdate) {
    if (!def || !def->used) return nullptr;
    auto* l = static_cast<Layout2D*>(memCalloc(1, sizeof(Layout2D)));
    if (!l) return nullptr;
    l->def = def;
    // Without a sequence the layout has no state either: lookups of its places find nothing, and
    // the update and the draw return at once.
    if (sprLayoutDefSequenceCount(def) > 0) {
        l->sequenceIndex = 0;
        l->sequence = sprLayoutDefGetSequence(def, 0);
        enterStep(l, 0);
    }
    // A new layout is hidden, and sprLayoutUpdate neither plays nor queues it until
    // sprLayoutSetVisible is called.
    l->visible = 0;
    l->fade = 255;
    // 128 is full strength on the console scale, the value toConsole gives for 255.
    std::memset(l->colour, 128, 4);
    l->colourScale = 1.0f;
    for (float& s : l->scale) s = 1.0f;
    // A manual layout has no update node, so its owner must call the update. A child layout gets
    // this from updateLayoutPart.
    if (autoUpdate) l->updateNode = sprAddUpdateCallback(l, sprLayoutUpdateCb);
    l->drawNode = sprDrawNodeCreate();
    sprDrawNodeSetRoutine(l->drawNode, l, sprLayoutDraw);
    l->prev = gLast;
    (gLast ? gLast->next : gFirst) = l;
    gLast = l;
    def->instanceCount++;
    gLive++;
    return l;
}
Layout2D* sprLayoutCreate(LayoutDef* def) { return sprLayoutCreateEx(def, 1); }
Layout2D* sprLayoutCreateManual(LayoutDef* def) { return sprLayoutCreateEx(def, 0); }

// The parts go first because their destroy routines write to this instance's part list. Each one
// removes the head, which ends the loop, and a layout part destroys its child through this same
// function.
void sprLayoutDestroy(Layout2D* l) {
    if (!l) return;
    while (l->firstPart) l->firstPart->destroy(l->firstPart);
    (l->prev ? l->prev->next : gFirst) = l->next;
    (l->next ? l->next->prev : gLast) = l->prev;
    if (l->def) l->def->instanceCount--;
    sprDrawNodeDestroy(l->drawNode);
    if (l->updateNode) sprRemoveUpdateCallback(l->updateNode);
    freeBuffers(l);
    memFree(l);
    gLive--;
}

void sprLayoutDestroyInstancesOf(const LayoutDef* def) {
    // A destroyed instance takes its child layouts with it: search again from the head each time.
    for (Layout2D* l = gFirst; l;) {
        if (l->def != def) {
            l = l->next;
            continue;
        }
        sprLayoutDestroy(l);
        l = gFirst;
    }
}

int sprLayoutLiveCount() { return gLive; }
Layout2D* sprLayoutFirst() { return gFirst; }
// Forgets the instances without freeing them, and drops the palette too.
void sprLayoutListReset() {
    gFirst = gLast = nullptr;
    gLive = 0;
    gPalette = nullptr;
    gPaletteCount = 0;
}

// --- playback ---

void sprLayoutSetSequence(Layout2D* l, int n) {
    if (!l) return;
    const LayoutSeqRec* s = sprLayoutDefGetSequence(l->def, n);
    if (!s) return;
    l->sequenceIndex = n;
    l->sequence = s;
    // The step number is kept if the new sequence has it: step 3 stays 3 among five steps but
    // becomes 0 among two. enterStep reads l->sequence, so that is set first.
    enterStep(l, l->step < s->stepCount ? l->step : 0);
    sprLayoutRebindParts(l);
    // Playback always ends up stopped and forward, so a caller that wants otherwise sets the play
    // state and end mode after this call, not before.
    l->playState = LAYOUT_STOPPED;
    l->endMode = LAYOUT_FORWARD;
    l->dirty = 255;
}

void sprLayoutSetStep(Layout2D* l, int k) {
    if (!l) return;
    // The frame count restarts even when k is already the current step. A looping sequence of one
    // step relies on this, since nothing else happens for it below.
    l->frame = 0;
    if (k == l->step || !l->sequence || k < 0 || k >= l->sequence->stepCount) return;
    enterStep(l, k);
    sprLayoutRebindParts(l);
}

void sprLayoutSetPlayState(Layout2D* l, uint8_t state) {
    if (!l) return;
    l->playState = state;
    // Playing starts the current step's time afresh but doesn't go back to step 0.
    if (state == LAYOUT_PLAYING) l->frame = 0;
}
int sprLayoutGetPlayState(const Layout2D* l) { return l ? l->playState : 3; }
void sprLayoutSetEndMode(Layout2D* l, uint8_t mode) {
    if (l) l->endMode = mode;
}
int sprLayoutGetStep(const Layout2D* l) { return l ? l->step : 0; }
int sprLayoutGetStepCount(const Layout2D* l) { return l && l->sequence ? l->sequence->stepCount : 0; }

// --- appearance ---

void sprLayoutSetVisible(Layout2D* l, uint8_t flag) {
    if (l) l->visible = flag;
}
int sprLayoutIsVisible(const Layout2D* l) { return l ? l->visible : 0; }
void sprLayoutSetLayer(Layout2D* l, uint8_t layer) {
    if (l) l->layer = layer;
}
int sprLayoutGetLayer(const Layout2D* l) { return l ? l->layer : 4; }
void sprLayoutSetPosition(Layout2D* l, const float p[4]) {
    if (!l || !p) return;
    // Only x, y and z are compared. A new fourth value is stored but doesn't cause a projection.
    if (l->position[0] != p[0] || l->position[1] != p[1] || l->position[2] != p[2]) l->dirty |= LAYOUT_DIRTY_GEOMETRY;
    std::memcpy(l->position, p, sizeof l->position);
}
void sprLayoutGetPosition(const Layout2D* l, float out[4]) {
    if (l && out) std::memcpy(out, l->position, sizeof l->position);
}
void sprLayoutSetZ(Layout2D* l, float z) {
    if (!l || l->position[2] == z) return;
    l->position[2] = z;
    l->dirty |= LAYOUT_DIRTY_GEOMETRY;
}
float sprLayoutGetZ(const Layout2D* l) { return l ? l->position[2] : 0.0f; }
void sprLayoutSetScale(Layout2D* l, const float s[4]) {
    if (!l || !s) return;
    // A change of the x or y scale is what causes a projection; other components are just stored.
    if (l->scale[0] != s[0] || l->scale[1] != s[1]) l->dirty |= LAYOUT_DIRTY_GEOMETRY;
    std::memcpy(l->scale, s, sizeof l->scale);
}
void sprLayoutSetRotation(Layout2D* l, const float r[3]) {
    if (!l || !r) return;
    std::memcpy(l->rotation, r, sizeof l->rotation);
    l->dirty |= LAYOUT_DIRTY_GEOMETRY;
}
// Takes 0..255 and stores the console scale. Nothing is marked dirty, because sprLayoutDraw reads
// the colour afresh on each draw.
void sprLayoutSetColour(Layout2D* l, const uint8_t rgba[4]) {
    if (!l || !rgba) return;
    for (int c = 0; c < 4; c++) l->colour[c] = toConsole(rgba[c]);
    l->colourScale = 1.0f;
}
void sprLayoutSetAlpha(Layout2D* l, int32_t alpha) {
    if (!l) return;
    l->colour[3] = toConsole(uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
    l->colourScale = 1.0f;
}
void sprLayoutSetColourMode(Layout2D* l, uint8_t mode) {
    if (l) l->colourMode = mode;
}
void sprLayoutSetFade(Layout2D* l, int32_t value) {
    // Kept as 0..255, unlike the colour: the draw multiplies alpha by fade / 255.
    if (l) l->fade = uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}
int sprLayoutGetFade(const Layout2D* l) { return l ? l->fade : -1; }
float sprLayoutGetNearZ(const Layout2D* l) { return l ? l->depthNear : 0.0f; }

// --- places ---

float* sprLayoutGetPartRect(const Layout2D* l, uint32_t slotId, float out[4]) {
    const LayoutSlotRec* s = findSlot(l, slotId);
    if (!s || !out) return nullptr;
    // Sixteenths become pixels: slot x 160, state x 32 and a layout at 5 give 10 + 2 + 5 = 17. The
    // layout's scale and rotation are not applied.
    out[0] = float(s->x) / 16.0f + float(l->state->x) / 16.0f + l->position[0];
    out[1] = float(s->y) / 16.0f + float(l->state->y) / 16.0f + l->position[1];
    out[2] = float(s->w) / 16.0f;
    out[3] = float(s->h) / 16.0f;
    return out;
}
float sprLayoutGetPartZ(const Layout2D* l, uint32_t slotId) {
    const LayoutSlotRec* s = findSlot(l, slotId);
    return s ? float(s->z) + float(l->state->z) + l->position[2] : 0.0f;
}
// Unlike sprLayoutGetPartRect, this gives the place as the definition holds it, without the
// state's or the instance's place added.
float* sprLayoutGetTextPartRect(const Layout2D* l, uint32_t partId, float out[4]) {
    const LayoutTextRec* t = findText(l, partId);
    if (!t || !out) return nullptr;
    out[0] = float(t->x) / 16.0f;
    out[1] = float(t->y) / 16.0f;
    out[2] = float(t->w) / 16.0f;
    out[3] = float(t->h) / 16.0f;
    return out;
}
// -1 means the current state has no such text, and sprLayoutAddTextPartFromPack stops on it.
int64_t sprLayoutGetPartTextId(const Layout2D* l, uint32_t partId) {
    const LayoutTextRec* t = findText(l, partId);
    return t ? int64_t(t->textId) : -1;
}
int sprLayoutGetPartFont(const Layout2D* l, uint32_t partId) {
    const LayoutTextRec* t = findText(l, partId);
    if (!t || t->font >= sprLayoutDefFontCount(l->def)) return 0;
    // A miss reads as font 0, which has no file: "no font".
    return sprTextFontFindByName(sprLayoutDefFontName(l->def, t->font));
}
int sprLayoutGetPartAlign(const Layout2D* l, uint32_t partId) {
    const LayoutTextRec* t = findText(l, partId);
    return t ? t->style & 7 : 4;
}
void sprLayoutSetPalette(int count, const uint8_t (*colours)[4]) {
    // A null array or a count of 0 or less clears both, so testing the pointer alone is enough to
    // know that a palette is set.
    gPalette = colours && count > 0 ? colours : nullptr;
    gPaletteCount = gPalette ? count : 0;
}
int sprLayoutPaletteColour(int index, uint8_t* out) {
    if (!out || !gPalette || index < 0 || index >= gPaletteCount) return 0;
    for (int c = 0; c < 4; c++) out[c] = gPalette[index][c];
    return 1;
}

// --- parts ---

Text2D* sprLayoutPartText(const LayoutPart* p) {
    return p && p->kind == LAYOUT_PART_TEXT ? static_cast<Text2D*>(p->object) : nullptr;
}
void sprTextSetAlpha(LayoutPart* p, int32_t alpha) {
    // Clamps first, so 300 becomes 255 rather than wrapping to 44, then calls the overload that
    // takes a Text2D.
    sprTextSetAlpha(sprLayoutPartText(p), uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
}

void sprLayoutDestroyTextPart(LayoutPart* p) {
    if (!p) return;
    sprTextDestroy(static_cast<Text2D*>(p->object));
    unlinkPart(p);
}
void sprLayoutDestroySpritePart(LayoutPart* p) {
    if (!p) return;
    sprGroupDestroy(static_cast<SpriteGroup*>(p->object));
    unlinkPart(p);
}
void sprLayoutDestroyLayoutPart(LayoutPart* p) {
    if (!p) return;
    sprLayoutDestroy(static_cast<Layout2D*>(p->object));
    unlinkPart(p);
}

namespace {

void updateTextPart(LayoutPart* p) {
    const Layout2D* l = p->owner;
    auto* def = static_cast<const LayoutTextRec*>(p->definition);
    auto* t = static_cast<Text2D*>(p->object);
    // While the rebuild bit is on, the text is placed at every update without a look at the part's
    // dirty mark. sprTextUpdate runs either way.
    if (spr2DGetEnableMask() & SPR_ENABLE_REBUILD) {
        sprTextSetPosition(t, placeX(l, def->x), placeY(l, def->y));
        sprTextSetZ(t, placeZ(l, def->z));
    }
    sprTextUpdate(t);
}

void updateSpritePart(LayoutPart* p) {
    const Layout2D* l = p->owner;
    auto* slot = static_cast<const LayoutSlotRec*>(p->definition);
    auto* g = static_cast<SpriteGroup*>(p->object);
    const int count = g ? sprGroupCount(g) : 0;
    // The dirty mark survives this return, so a group that is still empty, or an update with the
    // rebuild bit off, only puts the placing off.
    if (!count || !p->dirty || !(spr2DGetEnableMask() & SPR_ENABLE_REBUILD)) return;
    // Depth follows the state even for sprites that keep their own places.
    sprGroupSetZ(g, placeZ(l, slot->z));
    // Sprites their owner places at parts of their own keep those places
    // when the layout's state changes.
    if (p->flags & LAYOUT_PART_OWN_PLACES) {
        p->dirty = 0;
        return;
    }
    for (int i = 0; i < count; i++) {
        Sprite2D* s = sprGroupGetSprite(g, i);
        if (!s) continue;
        // The sprite's own size is its corner box.
        const bool own = p->flags & LAYOUT_PART_OWN_CORNERS || slot->w + slot->h == 0;
        // Corner 0 to corner 3 spans the box: x of 10 and 74 give a width of 64. A slot size is in
        // sixteenths, so 1024 also gives 64.
        const float w = own ? s->corners[3].x - s->corners[0].x : float(slot->w) / 16.0f;
        const float h = own ? s->corners[3].y - s->corners[0].y : float(slot->h) / 16.0f;
        const SprRect r{placeX(l, slot->x), placeY(l, slot->y), w, h};
        sprSetCornerPositions(s, &r);
    }
    p->dirty = 0;
}

void updateLayoutPart(LayoutPart* p) {
    const Layout2D* l = p->owner;
    auto* slot = static_cast<const LayoutSlotRec*>(p->definition);
    auto* child = static_cast<Layout2D*>(p->object);
    // The mark isn't cleared here, so the place is handed over again at later updates.
    // sprLayoutSetPosition makes the child project again only if it really moved.
    if (p->dirty) {
        const float pos[4] = {placeX(l, slot->x), placeY(l, slot->y), placeZ(l, slot->z), 1.0f};
        sprLayoutSetPosition(child, pos);
    }
    sprLayoutUpdate(child, 1);
}

// With no palette, or an index past its end, each channel reads 255: opaque white.
uint8_t paletteColour(int index, int ch) {
    return gPalette && index < gPaletteCount ? gPalette[index][ch] : 255;
}

}  // namespace

LayoutPart* sprLayoutAddTextPart(Layout2D* l, uint32_t partId, const char* string) {
    const LayoutTextRec* def = findText(l, partId);
    if (!def || !string) return nullptr;
    const int font = sprLayoutGetPartFont(l, partId);
    if (!font) return nullptr;  // the layout names no font for it
    // The first four bytes are the text's colour, the last four that of its outline or shadow,
    // opaque black by default.
    uint8_t colours[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    for (int c = 0; c < 4; c++) colours[c] = paletteColour(def->colour, c);
    // An opaque black text gets a white outline or shadow.
    if (colours[0] == 0 && colours[1] == 0 && colours[2] == 0 && colours[3] == 255) colours[4] = colours[5] = colours[6] = 255;
    const float pos[3] = {placeX(l, def->x), placeY(l, def->y), placeZ(l, def->z)};
    // A text with a mode gets both colours at creation. One without is created plain and coloured
    // below, and only if a palette is set.
    Text2D* t = def->mode ? sprTextCreateModeManual(font, pos, string, def->mode, colours)
                          : sprTextCreateManual(font, pos, string);
    if (!t) return nullptr;
    if (!def->mode && gPalette) sprTextSetColour(t, colours);
    sprTextSetBox(t, float(def->w) / 16.0f, float(def->h) / 16.0f);
    // The style byte packs three settings: bits 0-2 horizontal alignment, bit 3 fit to width, bits
    // 4-5 vertical alignment. Style 26 gives 2, fitted, 1.
    sprTextSetAlignH(t, uint8_t(def->style & 7));
    sprTextSetAlignV(t, uint8_t((def->style >> 4) & 3));
    if (def->style & 8) sprTextSetFitWidth(t);
    LayoutPart* p = partAlloc(l);
    // No part owns the text yet, so it must be destroyed here or it would leak.
    if (!p) {
        sprTextDestroy(t);
        return nullptr;
    }
    p->kind = LAYOUT_PART_TEXT;
    p->id = partId;
    p->definition = def;
    p->object = t;
    p->update = updateTextPart;
    p->destroy = sprLayoutDestroyTextPart;
    p->dirty = 1;
    return p;
}

LayoutPart* sprLayoutAddTextPartFromPack(Layout2D* l, const ResPack* pack, uint32_t partId) {
    const int64_t id = sprLayoutGetPartTextId(l, partId);
    if (id < 0) return nullptr;
    // A null pack means the text comes from sprTextGet instead.
    const char* s = pack ? sprResPackGetText(pack, TextId(id)) : sprTextGet(TextId(id));
    if (!s) return nullptr;
    const TextId alt = sprTextAltId(TextId(id));
    const LayoutTextRec* def = findText(l, partId);
    // The alternative text is used only when the normal one is wider than its box: with w 1600,
    // that is over 100 pixels. If the alternative can't be found the normal text stays, and the
    // alternative's own width isn't checked.
    if (alt && sprTextMeasureWidth(sprLayoutGetPartFont(l, partId), s) > float(def->w) / 16.0f) {
        const char* a = pack ? sprResPackGetText(pack, alt) : sprTextGet(alt);
        if (a) s = a;
    }
    return sprLayoutAddTextPart(l, partId, s);
}

LayoutPart* sprLayoutAddSpritePart(Layout2D* l, uint32_t slotId) {
    const LayoutSlotRec* slot = findSlot(l, slotId);
    if (!slot) return nullptr;
    // The group starts empty. Once sprites are put in it, updateSpritePart places them at the
    // slot.
    SpriteGroup* g = sprGroupCreate();
    if (!g) return nullptr;
    LayoutPart* p = partAlloc(l);
    if (!p) {
        sprGroupDestroy(g);
        return nullptr;
    }
    p->kind = LAYOUT_PART_SPRITE;
    p->id = slotId;
    p->definition = slot;
    p->object = g;
    p->update = updateSpritePart;
    p->destroy = sprLayoutDestroySpritePart;
    p->dirty = 1;
    return p;
}

LayoutPart* sprLayoutAddLayoutPart(Layout2D* l, LayoutDef* child, uint32_t slotId) {
    const LayoutSlotRec* slot = findSlot(l, slotId);
    if (!slot || !child) return nullptr;
    // Created manual so that the parent's update drives it. With a callback of its own it would be
    // updated, and its frames counted, twice.
    Layout2D* c = sprLayoutCreateManual(child);
    if (!c) return nullptr;
    LayoutPart* p = partAlloc(l);
    if (!p) {
        sprLayoutDestroy(c);
        return nullptr;
    }
    p->kind = LAYOUT_PART_LAYOUT;
    p->id = slotId;
    p->definition = slot;
    p->object = c;
    p->update = updateLayoutPart;
    p->destroy = sprLayoutDestroyLayoutPart;
    p->dirty = 1;
    return p;
}

// Sprite and layout parts both sit at slots, so any kind other than text is looked up there.
const void* sprLayoutFindPartDef(const Layout2D* l, uint32_t kind, uint32_t id) {
    if (!l || !l->state) return nullptr;
    if (kind == LAYOUT_PART_TEXT) return findText(l, id);
    return findSlot(l, id);
}

// Points each part at the record with its id in the current state. Needed after a step change,
// since the old definitions belong to the state just left. A part that shows up in only some
// states must be added again when its state returns.
void sprLayoutRebindParts(Layout2D* l) {
    for (LayoutPart* p = l->firstPart; p;) {
        // Read first, because destroy frees p.
        LayoutPart* next = p->next;
        const void* def = sprLayoutFindPartDef(l, p->kind, p->id);
        if (def) {
            p->definition = def;
            p->dirty = 1;
        } else {
            p->destroy(p);  // the new state has no place for it
        }
        p = next;
    }
}

// --- the update and the draw ---

void sprLayoutStepEnd(Layout2D* l) {
    // Runs before the frame is counted, so a step with 3 frames is shown for three updates and the
    // fourth moves on. An end mode that is neither forward nor backward leaves the step where it
    // is.
    if (!l->stepRecord || l->frame < int16_t(l->stepRecord->frames)) return;
    const int last = l->sequence->stepCount - 1;
    const bool once = l->sequence->once == 1;
    if (l->endMode == LAYOUT_FORWARD) {
        if (l->step < last) {
            sprLayoutSetStep(l, l->step + 1);
        } else if (once) {
            sprLayoutSetPlayState(l, LAYOUT_STOPPED);
            l->frame = 0;
        } else {
            // Past the last step, a sequence that isn't played once starts over; the backward
            // branch likewise goes from step 0 to the last.
            sprLayoutSetStep(l, 0);
        }
    } else if (l->endMode == LAYOUT_BACKWARD) {
        if (l->step > 0) {
            sprLayoutSetStep(l, l->step - 1);
        } else if (once) {
            sprLayoutSetPlayState(l, LAYOUT_STOPPED);
            l->frame = 0;
        } else {
            sprLayoutSetStep(l, last);
        }
    }
}

namespace {
constexpr int kProjectChunk = 32;  // vertices projected per call
}  // namespace

void sprLayoutProjectSlots(Layout2D* l) {
    const float base[3] = {float(l->state->x) / 16.0f + l->position[0], float(l->state->y) / 16.0f + l->position[1],
                           float(l->state->z) + l->position[2]};
    l->sortZ = base[2];
    // Near starts at the far end and far at the near end, so the first extent measured replaces
    // both and later ones widen the range.
    l->depthNear = l->state->partCount ? float(sprScreen.farI) : 0.0f;
    l->depthFar = l->state->partCount ? float(sprScreen.nearI) : 0.0f;
    for (int k = 0; k < l->state->partCount && k < l->partBufferCount; k++) {
        const LayoutPartRec* p = sprLayoutDefGetPart(l->def, l->stateIndex, k);
        LayoutPartBuffer& b = l->partBuffers[k];
        if (!p) continue;
        const float off[3] = {base[0] + float(p->x) / 16.0f, base[1] + float(p->y) / 16.0f, base[2] + float(p->z)};
        const int16_t* v = reinterpret_cast<const int16_t*>(l->def->file + p->vertices);
        const int16_t* uv = reinterpret_cast<const int16_t*>(l->def->file + p->uvs);
        if (l->dirty & LAYOUT_DIRTY_GEOMETRY) {
            // The layout's scale and rotation turn each part about its own offset.
            const SprVec4 at{off[0], off[1], off[2], 0.0f};
            // The last chunk takes what is left: 40 vertices go as 32 and 8.
            for (int i = 0; i < p->vertexCount; i += kProjectChunk) {
                const int n = p->vertexCount - i < kProjectChunk ? p->vertexCount - i : kProjectChunk;
                int16_t xyz[kProjectChunk][3];
                SprScreenWord words[kProjectChunk];
                // Copied bytewise, so the vertices in the file need no particular alignment.
                std::memcpy(xyz, v + 3 * i, sizeof xyz[0] * size_t(n));
                sprProjectTransformI16(words, xyz, &at, l->scale, l->rotation, n);
                for (int j = 0; j < n; j++) {
                    int32_t* q = b.projected[i + j];
                    q[0] = words[j].x, q[1] = words[j].y, q[2] = words[j].depth, q[3] = words[j].z;
                }
                float extent[2];
                // Read after each chunk and merged, so the range covers all the parts projected in
                // this call.
                sprGetDepthExtent(extent);
                if (extent[0] < l->depthNear) l->depthNear = extent[0];
                if (extent[1] > l->depthFar) l->depthFar = extent[1];
            }
        }
        for (int i = 0; i < p->vertexCount; i++) {
            int16_t st[2];
            std::memcpy(st, uv + 2 * i, sizeof st);
            // 4096 stands for one whole texture: 2048 gives 0.5 before the offset. These are
            // rewritten on every call, even when the geometry is unchanged.
            b.uv[i][0] = float(st[0]) / 4096.0f + l->uvOffset[0];
            b.uv[i][1] = float(st[1]) / 4096.0f + l->uvOffset[1];
        }
    }
}

// Hides a part with its cull flag set only if all its triangles face away; one that faces the
// viewer keeps the whole strip. It reads the projected corners, so it must follow
// sprLayoutProjectSlots.
void sprLayoutCullSlots(Layout2D* l) {
    for (int k = 0; k < l->state->partCount && k < l->partBufferCount; k++) {
        const LayoutPartRec* p = sprLayoutDefGetPart(l->def, l->stateIndex, k);
        LayoutPartBuffer& b = l->partBuffers[k];
        b.culled = 0;
        if (!p || !p->cull) continue;
        bool facing = false;
        for (int i = 0; i + 2 < p->vertexCount && !facing; i++) {
            const int32_t(*q)[4] = b.projected + i;
            // The cross product of two edges; its sign gives the winding. For the first triangle,
            // corners (0,0), (16,0), (0,16) give 256 and face the viewer, while swapping the last
            // two gives -256.
            const float c = float(q[1][1] - q[2][1]) * float(q[0][0] - q[1][0]) - float(q[1][0] - q[2][0]) * float(q[0][1] - q[1][1]);
            // Every second triangle of a strip winds the other way.
            const bool back = (i & 1) ? c >= 0.0f : c < 0.0f;
            facing = !back;
        }
        b.culled = facing ? 0 : 1;
    }
}

void sprLayoutUpdate(Layout2D* l, int queue) {
    // A hidden layout keeps its step, frame and dirty marks, and its parts aren't updated either,
    // child layouts included.
    if (!l || !l->visible || !l->sequence || !l->state) return;
    const bool playing = l->playState == LAYOUT_PLAYING && (spr2DGetEnableMask() & SPR_ENABLE_REBUILD);
    // Must come before dirty is read: a step change marks everything, and the new state is then
    // projected in this same update.
    if (playing) sprLayoutStepEnd(l);
    const uint8_t dirty = l->dirty;
    if (dirty & 3) {
        sprLayoutProjectSlots(l);
        sprLayoutCullSlots(l);
    }
    // Comes after the projection, which sets sortZ. A packet size of 0 means the state has no
    // parts to draw.
    if (queue && l->packetSize) sprDrawNodeQueue(l->drawNode, l->layer, l->packetSize, l->sortZ);
    for (LayoutPart* p = l->firstPart; p;) {
        LayoutPart* next = p->next;
        // Added to the part's own mark rather than replacing it, so work a part put off earlier
        // isn't lost when the layout is unchanged.
        p->dirty = uint8_t(p->dirty | dirty);
        p->update(p);
        p = next;
    }
    if (playing) l->frame++;
    l->dirty = 0;
}
void sprLayoutUpdateCb(void* l) { sprLayoutUpdate(static_cast<Layout2D*>(l), 1); }
// Plays and projects as usual but doesn't queue this layout's own draw. Child layouts still queue
// theirs, since updateLayoutPart asks for it.
void sprLayoutUpdateNoQueue(Layout2D* l) { sprLayoutUpdate(l, 0); }

namespace {
constexpr int kStripMost = 64;

// Undoes toConsole, less the lowest bit: 101 is stored as 50 and comes back as 100. From 128 up it
// gives 255.
uint8_t fromConsole(uint8_t c) { return c < 128 ? uint8_t(2 * c) : 255; }
float deviceCoord(int32_t word, float half, float size, float extent) {
    // The word holds sixteenths around a centre of 2048: 32768 is 2048, so with half 256, extent
    // 512 and a 1024 wide target it lands at 512, the middle.
    return (float(uint16_t(word)) / 16.0f - 2048.0f + half) * size / extent;  // the low 16 bits, unsigned
}
}  // namespace

void sprLayoutDraw(void* object) {
    auto* l = static_cast<Layout2D*>(object);
    if (!l || !l->state || !l->state->partCount) return;
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    grApplyPreset(0);
    grApplyPreset(6);
    grSetClampReg(0, 0);  // layout texture coordinates repeat
    const float bw = float(pcGetRenderWidth()), bh = float(pcGetRenderHeight());
    uint8_t base[4];
    std::memcpy(base, l->colour, 4);
    // Alpha 128 with fade 51 gives 128 * 51 / 255 = 25, rounded down.
    base[3] = uint8_t(base[3] * l->fade / 255);
    const char* lastName = nullptr;
    uint32_t lastNumber = 0;
    for (int k = 0; k < l->state->partCount && k < l->partBufferCount; k++) {
        const LayoutPartRec* p = sprLayoutDefGetPart(l->def, l->stateIndex, k);
        const LayoutPartBuffer& b = l->partBuffers[k];
        if (!p || b.culled || p->vertexCount < LAYOUT_MIN_STRIP_VERTICES) continue;
        // Parts mostly share their layout's one texture: its name is looked up
        // once while it repeats (nothing registers names during a draw).
        const char* name = sprLayoutDefTextureName(l->def, p->texture);
        // Compares the name pointers, not the text. Equal names at different addresses only cost
        // another lookup, and a part without a name gets number 0.
        if (name != lastName) lastNumber = name ? sprTexIdByName(name) : 0, lastName = name;
        const uint32_t number = lastNumber;
        TexBind(number, number);
        VertexTL v[kStripMost];
        // Keeps the strip within the local array, so at most 64 vertices of a part are drawn.
        const int n = p->vertexCount < kStripMost ? p->vertexCount : kStripMost;
        for (int i = 0; i < n; i++) {
            uint8_t c[4];
            std::memcpy(c, base, 4);
            uint8_t own[4] = {p->r, p->g, p->b, p->a};
            if (p->hasColours) std::memcpy(own, l->def->file + p->colours + 4 * uint32_t(i), 4);
            // Mode 1 takes colour and alpha from the layout, 2 the part's colour with the layout's
            // alpha, 3 the layout's colour with the part's alpha, and any other value both from
            // the part. Fade applies to the alpha in every mode.
            if (l->colourMode != 1) {
                if (l->colourMode != 3) std::memcpy(c, own, 3);
                if (l->colourMode != 2) c[3] = uint8_t(own[3] * l->fade / 255);
            }
            const uint32_t colour = uint32_t(fromConsole(c[3])) << 24 | uint32_t(fromConsole(c[0])) << 16 |
                                    uint32_t(fromConsole(c[1])) << 8 | fromConsole(c[2]);
            // Depth is limited to 1..65535 and turned round: 1 becomes 1.0 and 65535 becomes 0.0.
            v[i] = VertexTL{deviceCoord(b.projected[i][0], 256.0f, bw, 512.0f), deviceCoord(b.projected[i][1], 224.0f, bh, 448.0f),
                            1.0f - float((b.projected[i][2] < 1 ? 1 : b.projected[i][2] > 65535 ? 65535 : b.projected[i][2]) - 1) / 65534.0f,
                            1.0f, colour, b.uv[i][0], b.uv[i][1]};
        }
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        // A strip of n vertices makes n - 2 triangles, so 4 vertices draw 2.
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, uint32_t(n - 2), v, sizeof(VertexTL));
    }
    // Ends the repeat setting made at the top, so that it doesn't carry over to what is drawn
    // next.
    grSetClampReg(5, 0);
}

// Bits can be added but not cleared through this call. It doesn't mark the part dirty, so
// updateSpritePart takes them into account only when something else does.
void sprLayoutPartSetFlags(LayoutPart* part, uint8_t bits) {
    if (part) part->flags = uint8_t(part->flags | bits);
}
uint32_t sprLayoutPartGetKind(const LayoutPart* part) { return part ? part->kind : 3; }
