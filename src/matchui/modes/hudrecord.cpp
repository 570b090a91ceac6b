// The overlay record's routines. They only forward to the record; their worth
// is the fixed numbers: 28 elements, 72 sprite slots, 3 text slots, the
// 62-step fade-out.
#include "matchui/modes/hudrecord.h"

#include <cstring>

#include "matchui/overlay/hudtask.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "ui/drawpair.h"
#include "ui/font.h"
#include "ui/emblem.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/ui.h"

HudWork hudWork;
MnDrawModePair* hudDrawPair;

namespace {

constexpr int kFadeSteps = 62;            // 255 down to 11 by 4 a step
constexpr int kFadeDrop = 4;
constexpr float kTextDepth = 3250.0f;
constexpr uint8_t kTextLayer = 3;
constexpr int kTextFont = 23;             // the overlay's "font 0"
constexpr float kGuideDepth = 4250.0f;
// The text depth 3250 and the guide depth 4250 both lie between these two, so look at all four
// before changing one.
constexpr float kPairNear = 4266.0f, kPairFar = 1233.0f;

int16_t gFadeCounter;
uint8_t gFadeLast = 255;
EmblemList* gEmblemList;

bool demo() { return sysModeGet(0) == SYS_MODE_12_DEMO; }
HudElement* element(int id) { return id >= 0 && id < HUD_ELEMENTS ? &hudWork.elements[id] : nullptr; }
Sprite2D* slot(int n) { return n >= 0 && n < HUD_SPRITE_SLOTS ? hudWork.sprites[n] : nullptr; }
int shownBit() { return (hudWork.flags & HUD_FLAG_SHOWN) ? 1 : 0; }

// The element records in list order.
template <class F>
void forEach(F f) {
    if (!hudWork.list) return;
    for (ListNode* n = listFirst(hudWork.list); n;) {
        // The next node is read before the callback runs, so a callback may unregister its own
        // element, which wipes the node being visited. It must not unregister the one after it.
        ListNode* next = listNodeNext(n);
        f(static_cast<HudElement*>(listNodeOwner(n)));
        n = next;
    }
}

}  // namespace

// Registering an id again moves its element to the end of the list and so changes the order in
// which the callbacks run. Both display callbacks are cleared, so mmHudElementSetDisplayFns has to
// come after this call.
void mmHudElementRegister(int id, HudUpdateFn update, HudEndFn end) {
    HudElement* e = element(id);
    if (!e || !hudWork.list) return;
    if (listNodeGetList(&e->node)) listNodeUnlink(&e->node);
    listNodeInit(&e->node, e);
    listAppend(hudWork.list, &e->node);
    e->update = update;
    e->end = end;
    e->show = nullptr;
    e->alpha = nullptr;
}

int mmHudElementSetDisplayFns(int id, HudShowFn visibility, HudAlphaFn alpha) {
    HudElement* e = element(id);
    if (!e) return id;
    e->show = visibility;
    e->alpha = alpha;
    int result = id;
    // Both callbacks run at once, so an element that joins while the overlay is hidden or half
    // faded takes on that state without waiting for the next change.
    if (visibility) result = visibility(shownBit());
    if (alpha) result = alpha(hudWork.alpha);
    return result;
}

void mmHudElementUnregister(int id) {
    HudElement* e = element(id);
    if (!e) return;
    if (listNodeGetList(&e->node)) listNodeUnlink(&e->node);
    // The wipe comes after the unlink because it also clears the node's links.
    std::memset(e, 0, sizeof *e);
}

int mmHudElementRegistered(int id) {
    const HudElement* e = element(id);
    return e && listNodeGetList(&e->node) ? 1 : 0;
}

void mmHudElementsEnd() {
    forEach([](HudElement* e) {
        if (e->end) e->end();
    });
}

int mmHudSetShown(int on) {
    const int previous = shownBit();
    // The bit changes before the callbacks run, so one that asks mmHudGetShown sees the new value.
    // They are called even when the bit stays the same.
    if (on) hudWork.flags |= HUD_FLAG_SHOWN;
    else hudWork.flags &= ~HUD_FLAG_SHOWN;
    const int bit = shownBit();
    forEach([bit](HudElement* e) {
        if (e->show) e->show(bit);
    });
    return previous;
}
int mmHudGetShown() { return shownBit(); }

void mmHudRequestRefresh() {
    // The refresh bits hold a countdown that starts at 2; mmHudElementsUpdate takes 1 off at its
    // end. Requested before an update, it covers two updates. Requested by an element during one,
    // it drops to 1 there and still covers the whole next update, so elements earlier in the list
    // see it too.
    hudWork.flags = (hudWork.flags & ~HUD_FLAG_REFRESH) | (2u << HUD_FLAG_REFRESH_SHIFT);
}
int mmHudIsRefreshing() { return (hudWork.flags & HUD_FLAG_REFRESH) ? 1 : 0; }

int mmHudSetUserFlag(int on) {
    const int previous = mmHudGetUserFlag();
    if (on) hudWork.flags |= HUD_FLAG_FROZEN;
    else hudWork.flags &= ~HUD_FLAG_FROZEN;
    return previous;
}
int mmHudGetUserFlag() { return (hudWork.flags & HUD_FLAG_FROZEN) ? 1 : 0; }

void mmHudElementsAlpha(int alpha) {
    forEach([alpha](HudElement* e) {
        if (e->alpha) e->alpha(alpha);
    });
}

void mmHudElementsUpdate() {
    forEach([](HudElement* e) {
        if (e->update) e->update();
    });
    hudListSteps();
    const uint32_t n = (hudWork.flags & HUD_FLAG_REFRESH) >> HUD_FLAG_REFRESH_SHIFT;
    // Counted down after the callbacks and hudListSteps, so they still see the refresh. Without
    // the test for zero, n - 1 would wrap and set the flag bits above.
    if (n) hudWork.flags = (hudWork.flags & ~HUD_FLAG_REFRESH) | ((n - 1) << HUD_FLAG_REFRESH_SHIFT);
}

void mmHudMasterFrame() {
    if (!(hudWork.flags & HUD_FLAG_ACTIVE) || demo()) return;
    hudDispatchRequests();
    if (hudWork.alpha != hudWork.alphaTarget) {
        // A step of 0 or less counts as 1, so the alpha still reaches its target. The last step is
        // cut short: from 255 towards 251 with a step of 10 gives 251, not 245.
        const int step = hudWork.alphaStep > 0 ? hudWork.alphaStep : 1;
        if (hudWork.alpha < hudWork.alphaTarget)
            hudWork.alpha = int16_t(hudWork.alpha + step > hudWork.alphaTarget ? hudWork.alphaTarget : hudWork.alpha + step);
        else
            hudWork.alpha = int16_t(hudWork.alpha - step < hudWork.alphaTarget ? hudWork.alphaTarget : hudWork.alpha - step);
        // The elements get the full alpha first and the current fade value is applied after them;
        // in the other order the full value would come last.
        mmHudElementsAlpha(HUD_ALPHA_FULL);
        hudApplyAlpha(hudWork.alpha);
    }
    mmHudElementsUpdate();
}

// Moves only the target; mmHudMasterFrame moves the alpha itself, which trails behind when
// alphaStep is below 4. The first call sets 255, the second 251, the sixty-second 11. In a demo it
// reports the end at once, as the master frame does nothing there.
int mmHudFadeOutStep() {
    if (demo()) return 1;
    if (gFadeCounter < kFadeSteps) {
        hudWork.alphaTarget = int16_t(HUD_ALPHA_FULL - kFadeDrop * gFadeCounter);
        gFadeCounter++;
        return 0;
    }
    if (gFadeCounter == kFadeSteps) {
        // Runs once per fade, since the counter goes on to 63 and stays there until
        // mmHudFadeOutReset.
        if (!netIsActive()) mmHudSetShown(0);
        gFadeCounter = kFadeSteps + 1;
        gFadeLast = HUD_ALPHA_FULL;
    }
    // The target returns to full after the fade, so the overlay is not left at 11 when it is shown
    // again.
    hudWork.alphaTarget = gFadeLast;
    return 1;
}
void mmHudFadeOutReset() { gFadeCounter = 0; }
int mmHudFadeOutCounter() { return gFadeCounter; }

SpriteGroup* mmHudGroupA() { return hudWork.groups[0]; }
SpriteGroup* mmHudGroupB() { return hudWork.groups[1]; }
SpriteGroup* mmHudGroupFourth() { return hudWork.groups[4]; }
TexEntry* mmHudTexture(int i) { return i >= 0 && i < HUD_TEXTURES ? hudWork.textures[i] : nullptr; }
Text2D* mmHudText(int i) { return hudWork.texts[i >= 0 && i < HUD_TEXT_SLOTS ? i : 0]; }
void* mmHudRecord() { return &hudWork.root; }
int mmHudAlpha() { return hudWork.alpha; }

// The slot number is checked first, so no sprite is made without a slot to hold it. A sprite
// already in the slot is not taken out of its group; remove it before the call.
Sprite2D* mmHudSpriteCreate(int n, float x, float y, float w, float h, SpriteGroup* group, TexEntry* texture) {
    if (n < 0 || n >= HUD_SPRITE_SLOTS) return nullptr;
    Sprite2D* s = sprGroupAddSprite(group);
    if (!s) return nullptr;
    sprSetVisible(s, 1);
    const float pos[4] = {x, y, 0, 1};
    sprSetPosition(s, pos);
    const SprRect r{0, 0, w, h};
    sprSetCornerPositions(s, &r);
    if (texture) sprSetTexture(s, texture);
    hudWork.sprites[n] = s;
    return s;
}

Sprite2D* mmHudSpriteCreateUv(int n, float x, float y, float w, float h, const SprUvRect* uv, SpriteGroup* group,
                              TexEntry* texture) {
    Sprite2D* s = mmHudSpriteCreate(n, x, y, w, h, group, texture);
    if (s && uv) sprSetUvRect(s, uv);
    return s;
}

// The sprite goes into groups[2], so it has to be removed with mmHudSpriteRemoveC;
// mmHudSpriteRemove works on groups[0].
Sprite2D* mmHudSpriteCreateColoured(int n, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                                    uint8_t a) {
    Sprite2D* s = mmHudSpriteCreate(n, x, y, w, h, hudWork.groups[2], nullptr);
    const uint8_t c[4] = {r, g, b, a};
    if (s) sprSetColour(s, c);
    return s;
}

void mmHudSpriteRemove(int n) {
    if (n < 0 || n >= HUD_SPRITE_SLOTS) return;
    if (hudWork.sprites[n]) sprGroupRemoveSprite(hudWork.groups[0], hudWork.sprites[n]);
    hudWork.sprites[n] = nullptr;
}
void mmHudSpriteRemoveC(int n) {
    if (n < 0 || n >= HUD_SPRITE_SLOTS) return;
    if (hudWork.sprites[n]) sprGroupRemoveSprite(hudWork.groups[2], hudWork.sprites[n]);
    hudWork.sprites[n] = nullptr;
}

Sprite2D* mmHudSprite(int n) { return slot(n); }
void mmHudSpriteSetVisible(int n, int on) { sprSetVisible(slot(n), on); }
void mmHudSpriteSetTexture(int n, TexEntry* texture) { sprSetTexture(slot(n), texture); }
void mmHudSpriteSetPosition(int n, float x, float y) {
    Sprite2D* s = slot(n);
    // Leaves before the read, since z and w are taken from the sprite and an empty slot has none
    // to give.
    if (!s) return;
    float p[4];
    sprGetPosition(s, p);
    p[0] = x;
    p[1] = y;
    sprSetPosition(s, p);
}
void mmHudSpriteSetCorners(int n, float w, float h) {
    const SprRect r{0, 0, w, h};
    sprSetCornerPositions(slot(n), &r);
}
void mmHudSpriteSetUvRect(int n, const SprUvRect* uv) { sprSetUvRect(slot(n), uv); }
void mmHudSpriteSetColour(int n, const uint8_t rgba[4]) { sprSetColour(slot(n), rgba); }
void mmHudSpriteSetAlpha(int n, uint8_t alpha) { sprSetAlpha(slot(n), alpha); }
int mmHudSpriteGetPosition(int n, float out[4]) {
    if (!slot(n)) return 0;
    sprGetPosition(slot(n), out);
    return 1;
}
int mmHudSpriteGetColour(int n, uint8_t out[4]) {
    if (!slot(n)) return 0;
    sprGetColour(slot(n), out);
    return 1;
}

Text2D* mmHudTextCreate(int n, float x, float y, const char* text) {
    if (n < 0 || n >= HUD_TEXT_SLOTS || !text || !sprTextFontIsLoaded(kTextFont)) return nullptr;
    const float pos[3] = {x, y, 0};
    Text2D* t = sprTextCreateAt(kTextFont, pos, text);
    if (!t) return nullptr;
    sprTextSetZ(t, kTextDepth);
    sprTextSetLayer(t, kTextLayer);
    hudWork.texts[n] = t;
    return t;
}
void mmHudTextSet(int n, Text2D* text) {
    if (n >= 0 && n < HUD_TEXT_SLOTS) hudWork.texts[n] = text;
}
void mmHudTextDestroy(int n) {
    if (n < 0 || n >= HUD_TEXT_SLOTS) return;
    if (hudWork.texts[n]) sprTextDestroy(hudWork.texts[n]);
    hudWork.texts[n] = nullptr;
}
void mmHudTextsDestroy() {
    for (int n = 0; n < HUD_TEXT_SLOTS; n++) mmHudTextDestroy(n);
}
void mmHudTextSetVisible(int n, int on) {
    if (n >= 0 && n < HUD_TEXT_SLOTS) sprTextSetVisible(hudWork.texts[n], uint8_t(on ? 1 : 0));
}
float mmHudTextWidth(int n) {
    if (n < 0 || n >= HUD_TEXT_SLOTS || !hudWork.texts[n]) return 0.0f;
    return sprTextGetWidth(hudWork.texts[n]);
}

float mmHudButtonGuideDepth() { return kGuideDepth; }
int mmHudDrawPairSetDepths() {
    if (!hudDrawPair) return 0;
    mnDrawModePairSetDepth(hudDrawPair, kPairNear, kPairFar);
    return 1;
}
int mmHudDrawPairOff() { return hudDrawPair ? mnDrawModePairOff(hudDrawPair) : 0; }
int mmHudDrawPairSet(int on) {
    if (!hudDrawPair) return 0;
    // Only exactly 1 turns the pair on; another value, such as 2, turns it off.
    return on == 1 ? mnDrawModePairOn(hudDrawPair) : mnDrawModePairOff(hudDrawPair);
}

void mmHudEmblemListCreate(int n) {
    // Does nothing while a list exists, even for a larger n; free the list first to change its
    // size.
    if (!gEmblemList) gEmblemList = sprEmblemListCreate(2 * n);
}
EmblemList* mmHudEmblemListGet() { return gEmblemList; }
TexEntry* mmHudEmblemListGetTeam(int kind, uint32_t team, SprRect* rect) {
    const uint32_t number = sprEmblemListGetTeamTexNumber(gEmblemList, team, kind == EMB_SIZE_BIG ? 1 : 0, rect);
    return number ? sprTexFind(number) : nullptr;
}
void mmHudEmblemListFree() {
    sprEmblemListFree(gEmblemList);
    // Has to be null again, or mmHudEmblemListCreate would take the freed list for a live one.
    gEmblemList = nullptr;
}

void mmSpriteColourIfListed(Sprite2D* sprite, int value, const int* list, int count) {
    int listed = 0;
    // A null list counts as not listed. The result, 0 or 1, serves as the colour number, and a
    // value listed twice still gives 1.
    for (int i = 0; list && i < count; i++) listed |= list[i] == value;
    uint8_t c[4] = {255, 255, 255, 255};
    mnGetColor(listed, c);
    sprSetColour(sprite, c);
}

// Forgets the pointers and frees nothing, so sprites, texts and the emblem list have to be
// released before this.
void mmHudRecordReset() {
    std::memset(&hudWork, 0, sizeof hudWork);
    hudDrawPair = nullptr;
    gFadeCounter = 0;
    gFadeLast = 255;
    gEmblemList = nullptr;
}
