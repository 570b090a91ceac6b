/*
 * Keeps the chosen variant for nine kinds of overlay element and answers descriptors and layer
 * bytes from constant tables. Kinds 4, 5, 6 and 8 resolve their descriptors when a variant is
 * selected, the others look them up again at each refresh. Other helpers hang layout parts on an
 * element, set numbers in digit sprites and count a caption through rise, hold and fall. The
 * team-colour flash is a state machine in gFlash: starting it registers its step and stop
 * functions with the overlay, and the step unregisters and stops it once the machine reports its
 * end.
 */
#include "matchui/result/hudaccess.h"

#include <cstring>

#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/elemslots.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/radar.h"
#include "render/fxflash.h"
#include "render/scenefx.h"
#include "runtime/memory.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"
#include "ui/tween.h"

namespace {

constexpr int kKinds = 9;
// The byte tables answer for variants 0..17 while the descriptor tables hold 16 rows, so variant
// 16 still has a byte but no descriptor.
constexpr int kVariants = 18;
int32_t gSelected[kKinds + 1];

// Every entry of a table holds the same byte.
uint8_t tableByte(uint8_t value, int variant) { return variant >= 0 && variant < kVariants ? value : 0; }

// The overlay's element descriptors: one per kind, two for kinds 1 and 8.
const HudElemDescriptor kDescriptors[kKinds + 1][2] = {
    {},
    {{1, 0, nullptr, nullptr}, {1, 1, nullptr, nullptr}},
    {{2, 0, nullptr, nullptr}},
    {{3, 0, nullptr, nullptr}},
    {{4, 0, &kDescriptors[4][0], &kDescriptors[4][1]}},  // its list and nodes: its own rows stand for them
    {{5, 0, nullptr, nullptr}},
    {{6, 0, nullptr, nullptr}},
    {{7, 0, nullptr, nullptr}},
    {{8, 0, nullptr, nullptr}, {8, 1, nullptr, nullptr}},
    {{9, 0, nullptr, nullptr}},
};
// Every kind's variant table: all 16 rows name the kind's descriptors.
struct VariantRow {
    int32_t variant;
    const HudElemDescriptor* pair[2];
};
struct VariantTable {
    VariantRow rows[HUD_ELEM_VARIANTS];
};
// For a kind with one descriptor the second pointer leads to a zeroed entry and is not null, so a
// null test cannot tell whether column 1 is in use.
constexpr VariantTable variantTable(int kind) {
    VariantTable t{};
    for (int v = 0; v < HUD_ELEM_VARIANTS; v++) t.rows[v] = {v, {&kDescriptors[kind][0], &kDescriptors[kind][1]}};
    return t;
}
const VariantTable kVariantTables[kKinds + 1] = {
    {},
    variantTable(1), variantTable(2), variantTable(3), variantTable(4), variantTable(5),
    variantTable(6), variantTable(7), variantTable(8), variantTable(9),
};
HudElemSelector gSelectors[kKinds + 1];

// Checks only the index. The kind must already be 1..9, since row 0 of the tables is an empty
// filler that lets kinds index directly.
const VariantRow* rowOf(int kind, int32_t index) {
    return index >= 0 && index < HUD_ELEM_VARIANTS ? &kVariantTables[kind].rows[index] : nullptr;
}
// Writes both records: gSelectors feeds the descriptor lookups, gSelected feeds hudElemVariant.
// The index is stored unchecked, and an index outside the table shows up later as a null row.
void select(int kind, int32_t index) {
    gSelectors[kind].variant = index;
    gSelected[kind] = index;
}
// The descriptor of the kept variant, looked up now.
const HudElemDescriptor* refresh(int kind, int column) {
    const VariantRow* r = rowOf(kind, gSelectors[kind].variant);
    return r ? r->pair[column] : nullptr;
}
// Kinds that keep their descriptor look it up as it is chosen.
void selectAndKeep(int kind, int32_t index) {
    select(kind, index);
    // Must follow select, because refresh reads the variant that select has just stored.
    gSelectors[kind].selected = refresh(kind, 0);
}

constexpr uint8_t kAttachedLayer = 3;
constexpr uint8_t kAttachedPlayState = 2;  // playing its sequence
constexpr float kWidgetInFront = 8.0f;
float gWidgetDepth;

// Steps of the counter: the rise ends when it exceeds 8, the hold when it exceeds 128, and the
// fall runs from 8 down to 0.
constexpr int kCaptionRise = 8, kCaptionHold = 128;
constexpr int kGameModeFive = 5;

constexpr uint32_t kFlashPart = 0x8000;
constexpr int16_t kFlashFull = 96, kFlashIn = 16, kFlashOut = 40;
constexpr int32_t kFlashMode = 2;  // the effects layer's two colour panels
// Side 0's colour panel to the left of the middle, side 1's to the right.
constexpr float kFlashRects[2][4] = {{-2500, -1000, 2000, 2000}, {500, -1000, 2000, 2000}};
constexpr uint8_t kTweenRunning = 1u << 0, kEndRequested = 1u << 1;
struct TeamFlash {
    int step;
    Tween intensity;
    HudTimer timer;
    uint8_t flags;
    uint8_t active;
};
TeamFlash gFlash;

void flashTween(int16_t target, int16_t steps) {
    ovlTweenSetTarget(&gFlash.intensity, target);
    ovlTweenSetSteps(&gFlash.intensity, steps);
}

// One pass of the machine; 1 when it reports the end.
int flashMachine() {
    // Read once per pass, so a request takes the machine on by one step per pass and not straight
    // to the end. From step 2 it goes 2 to 3, 3 to 4, and then step 4 starts the fade as usual.
    const bool ending = gFlash.flags & kEndRequested;
    switch (gFlash.step) {
    case 0:
        flashTween(0, 0);
        gFlash.intensity.value = 0;
        hudTimerStart(&gFlash.timer, 0);
        gFlash.step = 1;
        [[fallthrough]];
    case 1: {
        fxLayerSetMode(kFlashMode);
        uint8_t colour[4];
        for (int side = 0; side < 2; side++) {
            hudTeamColour(side, colour);
            fxLayerSetColour(side, colour);
        }
        // Intensity goes to zero before the parts are enabled, so the panels don't appear at a
        // level left in the layer by earlier use.
        gFlash.intensity.value = 0;
        fxLayerSetIntensity(0);
        for (int side = 0; side < 2; side++) {
            const float* r = kFlashRects[side];
            fxLayerSetColourRect(side, r[0], r[1], r[2], r[3]);
        }
        fxEnableParts(kFlashPart);
        flashTween(kFlashFull, kFlashIn);
        gFlash.flags |= kTweenRunning;
        gFlash.step = 2;
    }
        [[fallthrough]];
    case 2:
        if (!ovlTweenIsMoving(&gFlash.intensity) || ending) gFlash.step = 3;
        break;
    case 3:
        if (hudTimerTick(&gFlash.timer) || ending) gFlash.step = 4;
        break;
    case 4:
        // The fade starts from whatever intensity the rise has reached, which is why an early end
        // request still fades out and doesn't cut off.
        flashTween(0, kFlashOut);
        gFlash.step = 5;
        break;
    case 5:
        // The end request is not looked at here, so the fade runs its full course. Step 6 is
        // reported as the end on the next pass.
        if (!ovlTweenIsMoving(&gFlash.intensity)) {
            gFlash.flags &= ~kTweenRunning;
            gFlash.step = 6;
        }
        break;
    default: return 1;
    }
    // Steps the tween after the switch, so a target set in this pass takes effect in this pass.
    if (gFlash.flags & kTweenRunning) {
        ovlTweenStep(&gFlash.intensity);
        fxLayerSetIntensity(gFlash.intensity.value);
    }
    return 0;
}

}  // namespace

// Touches gSelected alone: hudElemVariant reports this choice, while the refresh and descriptor
// functions go on using the last hudElemNSelect call of the kind.
void hudElemSelect(int kind, int32_t index) {
    if (kind >= 1 && kind <= kKinds) gSelected[kind] = index;
}

void hudElem1Select(int32_t index, int32_t column) {
    select(1, index);
    gSelectors[1].column = column;
}
const HudElemDescriptor* hudElem1Refresh() { return refresh(1, gSelectors[1].column == 1 ? 1 : 0); }
void hudElem2Select(int32_t index) { select(2, index); }
const HudElemDescriptor* hudElem2Refresh() { return refresh(2, 0); }
void hudElem3Select(int32_t index) { select(3, index); }
const HudElemDescriptor* hudElem3Refresh() { return refresh(3, 0); }
void hudElem4Select(int32_t index) { selectAndKeep(4, index); }
const HudElemDescriptor* hudElem4Descriptor() { return gSelectors[4].selected; }
// Uses the descriptor kept at selection, so nothing happens before the first hudElem4Select or
// after one with an index outside 0..15.
void hudElem4Rebuild() {
    const HudElemDescriptor* d = gSelectors[4].selected;
    if (!d) return;
    hudElemListRebuild(d->list, d->nodes, hudElem4Byte(gSelectors[4].variant));
}
void hudElem5Select(int32_t index) { selectAndKeep(5, index); }
const HudElemDescriptor* hudElem5Descriptor() { return gSelectors[5].selected; }
void hudElem6Select(int32_t index) { selectAndKeep(6, index); }
const HudElemDescriptor* hudElem6Descriptor() { return gSelectors[6].selected; }
void hudElem7Select(int32_t index) { select(7, index); }
const HudElemDescriptor* hudElem7Refresh() { return refresh(7, 0); }
void hudElem8Select(int32_t index) {
    select(8, index);
    const VariantRow* r = rowOf(8, index);
    // Keeps a pointer into the constant table, which stays valid for the whole run. After
    // hudElem8Select(3), k 0 and 1 give the descriptors {8, 0} and {8, 1}.
    gSelectors[8].row = r ? r->pair : nullptr;
}
const HudElemDescriptor* hudElem8Descriptor(int k) {
    return gSelectors[8].row && (k == 0 || k == 1) ? gSelectors[8].row[k] : nullptr;
}
void hudElem9Select(int32_t index) { select(9, index); }
const HudElemDescriptor* hudElem9Refresh() { return refresh(9, 0); }
const HudElemSelector* hudElemSelector(int kind) { return kind >= 1 && kind <= kKinds ? &gSelectors[kind] : nullptr; }
int32_t hudElemVariant(int kind) { return kind >= 1 && kind <= kKinds ? gSelected[kind] : -1; }

uint8_t hudElem1Byte0(int v) { return tableByte(0, v); }
uint8_t hudElem1Layer(int v) { return tableByte(2, v); }
uint8_t hudElem2Byte(int v) { return tableByte(0, v); }
uint8_t hudElem3Layer(int v) { return tableByte(1, v); }
uint8_t hudElem3Byte(int v) { return tableByte(0, v); }
uint8_t hudElem4Byte(int v) { return tableByte(0, v); }
// A level outside 0..5 falls back to 0, so level 6 answers 0 as hudElem5LayerB does.
uint8_t hudElem5Layer(int level, int v) { return tableByte(uint8_t(level >= 0 && level <= 5 ? level : 0), v); }
uint8_t hudElem6Layer10(int v) { return tableByte(10, v); }
uint8_t hudElem6Layer9(int v) { return tableByte(9, v); }
uint8_t hudElem6Byte(int v) { return tableByte(0, v); }
uint8_t hudElem5Layer5(int v) { return tableByte(5, v); }
uint8_t hudElem5Layer4(int v) { return tableByte(4, v); }
uint8_t hudElem5Layer3(int v) { return tableByte(3, v); }
uint8_t hudElem5Layer2(int v) { return tableByte(2, v); }
uint8_t hudElem5Layer1(int v) { return tableByte(1, v); }
uint8_t hudElem5Layer0(int v) { return tableByte(0, v); }
uint8_t hudElem5LayerB(int v) { return tableByte(0, v); }

void hudLayoutPartsAttach(HudPartArray* target, Layout2D* layout, const HudLayoutPartEntry* entries, int count,
                          uint32_t layoutFileId) {
    if (!layout || !entries) return;
    LayoutDef* def = sprLayoutDefFind(layoutFileId);
    for (int i = 0; i < count; i++) {
        const HudLayoutPartEntry& e = entries[i];
        LayoutPart* part = sprLayoutAddLayoutPart(layout, def, e.partId);
        // An entry whose part can't be added is skipped and the rest are still attached.
        if (!part) continue;
        Layout2D* piece = static_cast<Layout2D*>(part->object);
        sprLayoutSetSequence(piece, e.sequence);
        sprLayoutSetPlayState(piece, kAttachedPlayState);
        sprLayoutSetVisible(piece, 1);
        sprLayoutSetLayer(piece, kAttachedLayer);
        hudElemAttach(target, e.slot, part);
        // Called last, so the callback finds the part already attached and can override the
        // sequence, visibility or layer set above.
        if (e.callback) e.callback(part);
    }
}

void hudDigitSpriteSet(Sprite2D* sprite, const TextTexList* list, int index, float x, float y) {
    if (!sprite || !list || index < 0 || index >= lstTextTexCount(list)) return;
    const TextTexture* t = lstTextTexListGet(list, index);
    if (!t) return;
    // The registered entry, not the texture header the text texture holds.
    sprSetTexture(sprite, sprTexFind(t->textureId));
    const SprUvRect uv{0, 0, t->width, t->height};
    sprSetUvRect(sprite, &uv);
    const SprRect r{x, y, float(t->width), float(t->height)};
    sprSetCornerPositions(sprite, &r);
    // Callers have to show the sprite themselves after each call, even if it was visible before.
    sprSetVisible(sprite, 0);
}

// The new sprite is returned even when the list has no such index; it then simply has no texture
// set by this call.
Sprite2D* hudDigitSpriteAdd(SpriteGroup* group, const TextTexList* list, int index) {
    Sprite2D* s = sprGroupAddSprite(group);
    hudDigitSpriteSet(s, list, index, 0, 0);
    return s;
}

int hudNumberSpritesSet(Sprite2D* const* sprites, int count, uint32_t value, const TextTexList* font, float x, float y,
                        float spacing) {
    // sprites[0] takes the lowest digit. With value 305, x 100 and spacing 10, the 5 goes to 90,
    // the 0 to 80 and the 3 to 70, and the answer is 3. With count 2 the leading 3 is dropped and
    // the answer is 2.
    int written = 0;
    do {
        if (written >= count) break;
        const int digit = int(value % 10);
        // The digit itself is the list index, so the font list must hold its textures in the order
        // 0 to 9.
        const float w = spacing != 0.0f ? spacing : lstTextTexListGetWidth(font, digit);
        x -= w;
        hudDigitSpriteSet(sprites[written], font, digit, x, y);
        // Counts a null sprite too, which leaves a gap of one digit in the number.
        written++;
        value /= 10;
    } while (value);
    for (int i = written; i < count; i++) {
        if (!sprites[i]) continue;
        sprSetTexture(sprites[i], nullptr);
        const SprRect none{0, 0, 0, 0};
        sprSetCornerPositions(sprites[i], &none);
        sprSetVisible(sprites[i], 0);
    }
    return written;
}

CaptionTimer* hudCaptionTimerNew() { return static_cast<CaptionTimer*>(memCalloc(1, sizeof(CaptionTimer))); }
void hudCaptionTimerFree(CaptionTimer* timer) {
    if (timer) memFree(timer);
}
void hudCaptionTimerClear(CaptionTimer* timer) {
    if (timer) *timer = CaptionTimer{};
}

// Run from a cleared timer, it answers 1 for 9 calls of rise, 129 of hold and 8 of fall, 146 in
// all, and 0 from then on. The call that reaches state 5 still answers 1.
int hudCaptionTimerStep(CaptionTimer* t) {
    if (!t) return 0;
    switch (t->state) {
    case 0:
    case 1:
        t->counter++;
        t->state = t->counter > kCaptionRise ? 2 : 1;
        return 1;
    case 2:
        // The rise left the counter at 9, so it is restarted here. The fall through counts this
        // call as the first of the hold.
        t->counter = 0;
        t->state = 3;
        [[fallthrough]];
    case 3:
        t->counter++;
        if (t->counter > kCaptionHold) {
            t->counter = kCaptionRise;
            t->state = 4;
        }
        return 1;
    case 4:
        t->counter--;
        if (t->counter == 0) t->state = 5;
        return 1;
    default: return 0;
    }
}

int hudCaptionTimerRun(CaptionTimer* timer) {
    // In this game mode the timer stands still and answers 0, which a caller can't tell from a
    // finished one.
    if (!timer || mtGameModeWord == kGameModeFive) return 0;
    return hudCaptionTimerStep(timer);
}

float hudElemDepthA() { return 4234.0f; }
float hudElemDepthB() { return 4258.0f; }
void hudElemWidgetDepth(float z) { gWidgetDepth = z + kWidgetInFront; }
void hudElemWidgetDepthSet(float z) { gWidgetDepth = z; }
float hudElemWidgetDepthGet() { return gWidgetDepth; }

void hudTeamFlashStart() {
    // A start during a running flash is ignored and does not restart it.
    if (gFlash.active) return;
    // Clears the step and the flags, so an end request from the previous flash can't cut this one
    // short.
    std::memset(&gFlash, 0, sizeof gFlash);
    gFlash.active = 1;
    fxCreateParts(kFlashPart);
    mmHudElementRegister(HUD_SLOT_TEAM_FLASH, hudTeamFlashStep, hudTeamFlashStop);
    mmHudElementSetDisplayFns(HUD_SLOT_TEAM_FLASH, hudTeamFlashNoop, nullptr);
}

void hudTeamFlashStep() {
    if (!gFlash.active || !flashMachine()) return;
    mmHudElementUnregister(HUD_SLOT_TEAM_FLASH);
    hudTeamFlashStop();
}

// Only sets a flag. The machine acts on it at its next pass and still fades out, whereas
// hudTeamFlashStop ends the flash at once.
void hudTeamFlashEndRequest() {
    if (gFlash.active) gFlash.flags |= kEndRequested;
}
void hudTeamFlashStop() {
    // The step function and the overlay can both end up here. Testing active makes a second call
    // do nothing, so the parts are destroyed once per start.
    if (!gFlash.active) return;
    fxDestroyParts(kFlashPart);
    gFlash.active = 0;
}
int hudTeamFlashNoop(int shown) { return shown; }
int hudTeamFlashActive() { return gFlash.active; }
int hudTeamFlashMachineStep() { return gFlash.active ? gFlash.step : -1; }
int16_t hudTeamFlashIntensity() { return gFlash.intensity.value; }

// Clears state only: the effect parts and the overlay registration of a running flash are not
// touched.
void hudAccessReset() {
    std::memset(gSelected, 0, sizeof gSelected);
    std::memset(gSelectors, 0, sizeof gSelectors);
    gWidgetDepth = 0.0f;
    std::memset(&gFlash, 0, sizeof gFlash);
}
