/*
 * Shows a card about one player: number, name, age, height, goals, emblem, position icon, bookings
 * and injury. hudCardFill copies the player's data into the shared gCard and marks it for
 * rebuilding. The next update lays out sprites and texts, applies the pending visibility change
 * and steps the fade. The card then holds until hudCardEnd starts its timer. hudCardFill rewrites
 * the display flags, so hudCardSetCards and hudCardSetInjuryIcon must be called after it to have
 * an effect on that card.
 */
#include "matchui/overlay/playercard.h"

#include <cstdio>
#include <cstring>

#include "match/camera/records/queries.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/teamai/absence.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudwork.h"
#include "matchui/overlay/readouts.h"
#include "render/view/view.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/tween.h"

namespace {

constexpr uint32_t kGameModeFive = 5;
constexpr float kDepthBeyondNear = 2500.0f;  // never nearer than this beyond the 3D view's near bound
constexpr int kTextBytes = 48;
// Ability word 9 packs the age (bits 2-6, from 15) and the height (bits 14-19, from 148 cm).
constexpr AbilityField kAgeField = {9, 2, 5};
// Added to the packed fields: a stored age of 9 means 24 years, a stored height of 32 means 180
// cm.
constexpr int kAgeBase = 15, kHeightBase = 148;
constexpr int kGoalKind = 0, kWholeMatch = 10;
constexpr int kCautionsShown = 3;  // three or more cautions without a sending-off show no card
constexpr uint32_t kBlinkBit = 1u << 4;  // a 32-frame cycle of the match frame counter
constexpr float kIconSize[2] = {28, 15};
constexpr int kIconNone = -1;

// The sequence of the style layout, its steps (1 with the goals row), the
// text parts and the sprite parts; the sprite group stands at the emblem's part.
constexpr uint32_t kSequence = 10;
enum : uint32_t { TEXT_NUMBER, TEXT_NAME, TEXT_AGE, TEXT_HEIGHT, TEXT_GOALS, TEXT_AGE_LABEL, TEXT_HEIGHT_LABEL, TEXT_GOALS_LABEL, TEXTS };
// Relies on the enum order: the texts written by fillTexts come first and the labels follow. It
// also sizes the buffers in Card.
constexpr uint32_t kFilledTexts = TEXT_AGE_LABEL;  // the labels keep their own texts
constexpr HudTextEntry kTextEntries[TEXTS] = {{TEXT_NUMBER, nullptr, 0},     {TEXT_NAME, nullptr, 1},
                                              {TEXT_AGE, nullptr, 2},        {TEXT_HEIGHT, nullptr, 3},
                                              {TEXT_GOALS, nullptr, 4},      {TEXT_AGE_LABEL, nullptr, 5},
                                              {TEXT_HEIGHT_LABEL, nullptr, 6}, {TEXT_GOALS_LABEL, nullptr, 7}};

// The card kinds' and injury icons' rectangles of overlay texture 0.
constexpr SprUvRect kCardRects[3] = {{0, 0, 0, 0}, {76, 33, 10, 15}, {65, 33, 10, 15}};
constexpr SprUvRect kInjuryRects[3] = {{0, 0, 0, 0}, {17, 33, 15, 15}, {1, 33, 15, 15}};
// Cards shown by k (3 sent off, else the cautions below 3).
constexpr int8_t kCardsByCount[4][2] = {
    {HUD_CARD_NONE, HUD_CARD_NONE}, {HUD_CARD_CAUTION, HUD_CARD_NONE}, {HUD_CARD_CAUTION, HUD_CARD_CAUTION}, {HUD_CARD_SENT_OFF, HUD_CARD_NONE}};
// Styles whose number, name and digits take menu colour 1; the goal digits take it only in 8 and 10.
constexpr int kTextColourStyles[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 14, 15};
constexpr int kGoalColourStyles[] = {8, 10};

void emblemSprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor);
void iconSprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor);
void cardSprite(Sprite2D* s, uint32_t index, uint32_t part, uint32_t anchor);
void injurySprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor);
// Each entry gives the sprite, the routine that fills it and its layout part. applySprites runs
// them in this order at each rebuild and each time the card is made visible.
constexpr HudSpriteEntry kSpriteEntries[HUD_CARD_SPRITES] = {{HUD_CARD_SPRITE_EMBLEM, emblemSprite, 0},
                                                             {HUD_CARD_SPRITE_ICON, iconSprite, 1},
                                                             {HUD_CARD_SPRITE_CARD_A, cardSprite, 2},
                                                             {HUD_CARD_SPRITE_CARD_B, cardSprite, 3},
                                                             {HUD_CARD_SPRITE_INJURY, injurySprite, 4}};
// The layout places a sprite group's sprites at the group's own part, so each
// sprite has a group of its own at its part.
constexpr HudDescriptor kDescriptor{kSequence, 0, 0, TEXTS, nullptr, 0, kTextEntries, int32_t(TEXTS), nullptr, 0, nullptr, 0};

// The display lifecycle of an element that shows for a while.

struct Card {
    HudLayoutBox* box;
    LayoutPart* groups[HUD_CARD_SPRITES];
    float at[4];  // the layout's place at build
    Tween fade;
    HudTimer hold;
    HudCardView v;
    // What the card and injury sprites show now, for hudCardSpriteRect. The emblem and the icon do
    // not record theirs, so their entries stay zero.
    SprUvRect rects[HUD_CARD_SPRITES];
    char texts[kFilledTexts][kTextBytes];
};
Card gCard;

Layout2D* layout() { return gCard.box ? gCard.box->layout : nullptr; }
// Answers null without a box, for an index out of range or for a group that was not made, so
// callers can test one pointer.
SpriteGroup* group(int n) {
    LayoutPart* p = gCard.box && n >= 0 && n < HUD_CARD_SPRITES ? gCard.groups[n] : nullptr;
    return p ? static_cast<SpriteGroup*>(p->object) : nullptr;
}
Sprite2D* sprite(int n) { return group(n) ? sprGroupGetSprite(group(n), 0) : nullptr; }
void applySprites() {
    for (const HudSpriteEntry& e : kSpriteEntries)
        if (Sprite2D* s = sprite(int(e.sprite))) e.routine(s, e.sprite, e.part, e.part);
}
void groupsVisible(int on) {
    for (int n = 0; n < HUD_CARD_SPRITES; n++) sprGroupSetVisible(group(n), on);
}
void groupsAlpha(uint8_t a) {
    for (int n = 0; n < HUD_CARD_SPRITES; n++) sprGroupSetAlpha(group(n), a);
}
// Array 1 of the box holds the text parts. The index is not checked here, so callers keep it below
// TEXTS.
Text2D* text(int n) { return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(gCard.box, 1), n)); }

bool listed(const int* list, int count, uint32_t style) {
    for (int i = 0; i < count; i++)
        if (uint32_t(list[i]) == style) return true;
    return false;
}
void colourText(Text2D* t, bool first) {
    uint8_t c[4] = {255, 255, 255, 255};
    mnGetColor(first ? 1 : 0, c);
    sprTextSetColour(t, c);
}

// Clears the recorded rectangle along with the sprite, so hudCardSpriteRect does not report a card
// that is no longer there.
void hideRect(int n) {
    if (Sprite2D* s = sprite(n)) sprSetVisible(s, 0);
    gCard.rects[n] = SprUvRect{0, 0, 0, 0};
}
// Draws the cell at its own size in pixels, so a card of 10 by 15 and an injury icon of 15 by 15
// need no separate size table.
void showRect(Sprite2D* s, int n, const SprUvRect& r, uint32_t part, uint32_t anchor) {
    const float size[2] = {float(r.w), float(r.h)};
    hudTextureAtPart(s, hudWork.textures[0], &r, size, layout(), part, anchor);
    gCard.rects[n] = r;
}

void emblemSprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor) {
    hudEmblemAtPart(s, int(gCard.v.side), 0, layout(), part, anchor);
}
void iconSprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor) {
    // The sprite is hidden both when the player has no icon and when the icon's cell could not be
    // set.
    if (gCard.v.icon == kIconNone || !mnSetIconCell(s, gCard.v.icon)) {
        sprSetVisible(s, 0);
        return;
    }
    hudSpritePlaceAtPart(s, layout(), part, anchor, kIconSize);
    sprSetVisible(s, 1);
}
void cardSprite(Sprite2D* s, uint32_t index, uint32_t part, uint32_t anchor) {
    const int n = int(index);
    // The sprite number less that of card A picks the entry, so the two card sprites must be
    // numbered one after the other.
    const int8_t kind = gCard.v.card[n - HUD_CARD_SPRITE_CARD_A];
    // Kind 0 shows the empty rectangle.
    if (kind == HUD_CARD_NONE) hideRect(n);
    else showRect(s, n, kCardRects[kind], part, anchor);
}
void injurySprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor) {
    if (gCard.v.injury == 0) hideRect(HUD_CARD_SPRITE_INJURY);
    else showRect(s, HUD_CARD_SPRITE_INJURY, kInjuryRects[gCard.v.injury], part, anchor);
}

// The goals row shows only with a goal.
void showGoals() {
    const uint8_t on = gCard.v.goals > 0 ? 1 : 0;
    sprTextSetVisible(text(TEXT_GOALS), on);
    sprTextSetVisible(text(TEXT_GOALS_LABEL), on);
}

void fillTexts() {
    Card& c = gCard;
    const SquadParamRecord* r = mtSquadRecord(c.v.side, c.v.slot);
    // Every buffer is emptied first, so a player without a squad record shows a blank number and
    // name, not those of the card before.
    for (char* t : c.texts) t[0] = 0;
    if (r) {
        // The shirt number is kept less one.
        std::snprintf(c.texts[TEXT_NUMBER], kTextBytes, "%d", r->rosterSlotByte + 1);
        std::snprintf(c.texts[TEXT_NAME], kTextBytes, "%s", r->name);
    }
    // The remainder keeps the age to two digits, and the next line keeps the height to three.
    std::snprintf(c.texts[TEXT_AGE], kTextBytes, "%d", c.v.age % 100);
    std::snprintf(c.texts[TEXT_HEIGHT], kTextBytes, "%d", c.v.height % 1000);
    if (c.v.goals > 0) std::snprintf(c.texts[TEXT_GOALS], kTextBytes, "%d", c.v.goals);
    const uint32_t style = hudGetStyle();
    const bool first = listed(kTextColourStyles, int(sizeof kTextColourStyles / sizeof(int)), style);
    const bool goalFirst = listed(kGoalColourStyles, int(sizeof kGoalColourStyles / sizeof(int)), style);
    for (uint32_t n = 0; n < TEXTS; n++) {
        Text2D* t = text(int(n));
        if (n < kFilledTexts) sprTextSetString(t, c.texts[n]);
        // In style 3 the name takes colour 1 and the goal digits colour 0; in style 8 it is the
        // other way round; style 12 is in neither list and takes colour 0 for both. The labels,
        // the goals label included, follow the name.
        colourText(t, n == TEXT_GOALS ? goalFirst : first);
    }
    showGoals();
}

void setVisible(int on) {
    hudBoxSetVisible(gCard.box, on);
    groupsVisible(on);
    if (on) {
        // The sprites and the goals keep what their routines chose.
        applySprites();
        showGoals();
    }
}
void setAlpha(int alpha) {
    hudBoxSetFade(gCard.box, alpha);
    // Held to 0..255 before the cast, since a value such as 256 would wrap to 0 and make the
    // sprites vanish.
    groupsAlpha(uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
    hudTextsSetAlpha(hudLayoutBoxGetArray(gCard.box, 1), alpha);
}

// Position and step are set before the sprites, because their routines place them at the layout's
// parts. One goal or more selects step 1, the variant with the goals row.
void rebuild() {
    Card& c = gCard;
    // Both variants stand at the built place (their offsets are 0).
    sprLayoutSetPosition(layout(), c.at);
    c.v.step = c.v.goals >= 1 ? 1 : 0;
    sprLayoutSetStep(layout(), c.v.step);
    applySprites();
    fillTexts();
    // The sprites start clear, and the fade brings them up through setAlpha.
    groupsAlpha(0);
    c.v.build = HUD_CARD_REBUILT;
}

// Held until the end request starts the timer with a frame.
void life() { hudCaptionLifeStep(&gCard.v.state, &gCard.fade, &gCard.hold, false, setAlpha); }

// A steady sprite is simply kept visible. Otherwise bit 4 of the frame counter decides: at frame
// 40 the sprite is hidden, at frame 50 it is seen.
void blink(int n, bool steady) {
    Sprite2D* s = sprite(n);
    if (!s) return;
    sprSetVisible(s, steady || (mtFrameCounter & kBlinkBit) ? 1 : 0);
}

// Takes the middle of the view's depth range, but at least 2500 beyond the near bound. With near
// 100 and far 4000 the middle is 2050, so 2600 is used; with far 10000 the middle, 5050, stands.
// It runs at each update while the card is shown, so it follows changes of the bounds.
void placeDepth() {
    float z = (grView.nearClip + grView.farClip) * 0.5f;
    if (z < grView.nearClip + kDepthBeyondNear) z = grView.nearClip + kDepthBeyondNear;
    sprLayoutSetZ(layout(), z);
}

void update() {
    Card& c = gCard;
    if (!c.box) return;
    if (c.v.build & HUD_CARD_REBUILD) rebuild();
    // A change of visibility waits until the card has been built once. A show request made before
    // the first fill stays pending and is carried out after the rebuild.
    if ((c.v.display & HUD_CARD_CHANGED) && (c.v.build & HUD_CARD_REBUILT)) {
        setVisible((c.v.display & HUD_CARD_SHOWN) ? 1 : 0);
        c.v.display &= ~HUD_CARD_CHANGED;
        // Showing starts the life cycle from its first state. Hiding goes straight to idle, so the
        // life step does not run for a card that was switched off.
        c.v.state = (c.v.display & HUD_CARD_SHOWN) ? uint8_t(HUD_LIFE_0_CLEAR) : HUD_CARD_IDLE;
    }
    const bool shown = (c.v.display & HUD_CARD_SHOWN) != 0;
    if (shown) {
        const int cards = (c.v.card[0] != HUD_CARD_NONE) + (c.v.card[1] != HUD_CARD_NONE);
        // With two cards only the second blinks and the first stays steady. A single caution or a
        // sending-off stands in sprite A, so that one blinks.
        if ((c.v.display & HUD_CARD_CARDS) && cards > 0) blink(cards == 2 ? HUD_CARD_SPRITE_CARD_B : HUD_CARD_SPRITE_CARD_A, false);
        // An injury icon is refreshed here even without the blink flag, which makes it steady and
        // visible again once blinking is switched off.
        if (c.v.injury != 0) blink(HUD_CARD_SPRITE_INJURY, !(c.v.display & HUD_CARD_INJURY_BLINK));
        mmHudRequestRefresh();
    }
    if (c.v.state != HUD_CARD_IDLE) life();
    if (ovlTweenIsMoving(&c.fade)) setAlpha(ovlTweenStep(&c.fade));
    c.v.fade = c.fade.value;
    if (shown) placeDepth();
}

// Acts only on hiding. A later call with a visible flag does not bring the card back; that takes
// hudCardShow or a new fill.
int showHook(int visible) {
    if (!visible) {
        gCard.v.display &= ~HUD_CARD_SHOWN;
        gCard.v.display |= HUD_CARD_CHANGED;
    }
    return visible;
}

void clear() {
    gCard = Card{};
    gCard.v.state = HUD_CARD_IDLE;
    // Zero would pass for a real icon in iconSprite, so the empty value has to be set after the
    // record is cleared.
    gCard.v.icon = kIconNone;
}

}  // namespace

const HudCardView& hudCardView() { return gCard.v; }
const char* hudCardPartText(int part) {
    const Text2D* t = gCard.box && part >= 0 && part < int(TEXTS) ? text(part) : nullptr;  // within the box's parts
    return t ? sprTextGetString(t) : nullptr;
}
int hudCardSpriteVisible(int n) {
    const Sprite2D* s = n >= 0 && n < HUD_CARD_SPRITES ? sprite(n) : nullptr;
    return s ? s->visible : -1;
}
void hudCardSpriteRect(int n, int out[4]) {
    const SprUvRect r = n >= 0 && n < HUD_CARD_SPRITES ? gCard.rects[n] : SprUvRect{0, 0, 0, 0};
    out[0] = r.u;
    out[1] = r.v;
    out[2] = r.w;
    out[3] = r.h;
}
const Sprite2D* hudCardSprite(int n) { return n >= 0 && n < HUD_CARD_SPRITES ? sprite(n) : nullptr; }
// The answer points to one static buffer that the next call overwrites, so copy it if it must
// last. Null without a box or for a part out of range.
const uint8_t* hudCardPartColour(int part) {
    static uint8_t rgba[4];
    const Text2D* t = gCard.box && part >= 0 && part < int(TEXTS) ? text(part) : nullptr;
    if (!t) return nullptr;
    sprTextGetColour(t, rgba);
    return rgba;
}
int hudCardVisible() { return layout() ? sprLayoutIsVisible(layout()) : 0; }

void hudCardInstall() {
    clear();
    Card& c = gCard;
    c.box = hudLayoutBoxCreate(hudStyleLayoutId(), kDescriptor.sequence);
    hudLayoutBoxBuild(c.box, &kDescriptor, hudStyleLayoutId());
    // Without a layout the groups stay null. The element is registered all the same, and update
    // returns early when there is no box.
    if (Layout2D* l = layout()) {
        std::memcpy(c.at, l->position, sizeof c.at);
        for (const HudSpriteEntry& e : kSpriteEntries) c.groups[e.sprite] = hudLayoutAddSpriteGroup(l, e.part, 1);
        hudLayoutBoxSetLayer(c.box, HUD_LAYER);
    }
    // The card starts hidden and fully clear; nothing appears before a fill and an update.
    hudBoxSetVisible(c.box, 0);
    groupsVisible(0);
    setAlpha(0);
    c.v.built = c.box ? 1 : 0;
    mmHudElementRegister(HUD_SLOT_CARD, update, hudCardExit);
    mmHudElementSetDisplayFns(HUD_SLOT_CARD, showHook, nullptr);
}

void hudCardExit() {
    // The box must go before the record is cleared, since gCard holds the only pointer to it here.
    hudLayoutBoxDestroy(gCard.box);
    clear();
}

void hudCardFill(int person, int variant) {
    Card& c = gCard;
    // The focus person is shared, so its index is kept and set back on both ways out. An invalid
    // person leaves the card as it was.
    const int keep = hudFocusPerson().index;
    // The person is an index: nothing past the 23 persons reaches a record.
    if (!hudFocusPersonSet(person)) {
        hudFocusPersonSet(keep);
        return;
    }
    c.v.slot = uint32_t(hudFocusPersonSlot());
    c.v.side = uint32_t(hudFocusPersonSide() & 1);
    // Slot, side and slot code all come from the focus person, so they are read before the old
    // focus returns.
    const int slotCode = hudFocusPersonSlotCode();
    hudFocusPersonSet(keep);
    const SquadParamRecord* r = mtSquadRecord(c.v.side, c.v.slot);
    // Without a record the age and the height are plain 0, not their bases of 15 and 148.
    c.v.age = r ? int32_t(mtAbilityBits(r->ability, kAgeField)) + kAgeBase : 0;
    c.v.height = r ? int32_t(mtAbilityBits(r->ability, ABIL_BODY_SIZE)) + kHeightBase : 0;
    const int32_t goals = recCountPlayerEvents(int(c.v.side), int(c.v.slot), kGoalKind, kWholeMatch, 1);
    // The count is held between 0 and the most the card can show, so a negative answer reads as no
    // goals.
    c.v.goals = goals < 0 ? 0 : goals > HUD_CARD_MOST_GOALS ? HUD_CARD_MOST_GOALS : goals;
    const int cautions = r ? r->yellowCards : 0;
    // A sending-off takes row 3 whatever the cautions. Two cautions take row 2, and three or more
    // without a sending-off fall to row 0, which is empty.
    const int k = r && r->redCard ? 3 : cautions < kCautionsShown ? cautions : 0;
    c.v.card[0] = kCardsByCount[k][0];
    c.v.card[1] = kCardsByCount[k][1];
    const int injury = r ? taiGetInjuryClass(r, 0) : 0;
    // Only classes 1 and 2 have a rectangle, so any other class becomes 0 and the value stays a
    // valid index. An unavailable player gets no injury icon.
    c.v.injury = int8_t((injury == 1 || injury == 2) && r && !r->unavailable ? injury : 0);
    c.v.icon = int8_t(mnSlotKindIcon(slotCode));
    c.v.build = HUD_CARD_REBUILD;
    // Mode five never shows the card.
    const uint32_t shown = mtGameModeWord != kGameModeFive ? uint32_t(HUD_CARD_SHOWN) : 0u;
    c.v.display = shown | HUD_CARD_CHANGED | (variant ? uint32_t(HUD_CARD_VARIANT) : 0u);
    // Stops a hold left from the card before and sets the fade back to 0, so a card refilled while
    // showing starts again from clear.
    hudTimerStop(&c.hold);
    c.fade.value = c.fade.target = 0;
    setAlpha(0);
}

void hudCardShow(int on) {
    // Mode five never shows the card.
    const bool shown = on && mtGameModeWord != kGameModeFive;
    // Replaces only the shown bit and marks a change. The card, injury and variant flags are kept,
    // and the content is not rebuilt.
    gCard.v.display = (gCard.v.display & ~HUD_CARD_SHOWN) | (shown ? uint32_t(HUD_CARD_SHOWN) : 0u) | HUD_CARD_CHANGED;
}
void hudCardSetCards(int on) {
    gCard.v.display = on ? gCard.v.display | HUD_CARD_CARDS : gCard.v.display & ~HUD_CARD_CARDS;
}
void hudCardSetInjuryIcon(int on) {
    gCard.v.display = on ? gCard.v.display | HUD_CARD_INJURY_BLINK : gCard.v.display & ~HUD_CARD_INJURY_BLINK;
}
void hudCardEnd() { hudTimerStart(&gCard.hold, 1); }

// Clears the record without destroying the box; hudCardExit is the call that releases it.
void hudCardReset() { clear(); }
