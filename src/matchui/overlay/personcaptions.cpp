/*
 * Runs two captions about a person of the match and a set of pulse counters. The value caption's
 * setters store data and request bits, and its update later builds, fills or destroys the box from
 * them. The marker caption is rebuilt or destroyed at once inside its show and hide calls, and its
 * update just moves the fade. Both look a person up through the shared focus person and put the
 * former one back. The pulses have to be created before one can be selected, and the selected one
 * advances by one step per call of hudPulseStep.
 */
#include "matchui/overlay/personcaptions.h"

#include <cstdio>

#include "match/core/match.h"
#include "match/core/squad.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/readouts.h"
#include "runtime/modestack.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/tween.h"

namespace {

constexpr uint32_t kGameModeFive = 5;
constexpr int kTextBytes = 48;
constexpr int kPersons = 23;
constexpr float kIconSize[2] = {28, 15};

// The value caption: sequence 8 of the style layout, its name at text part
// 0 and its value at part 1, whose own text is the value's format.
constexpr uint32_t kValueSequence = 8;
enum : uint32_t { VALUE_TEXT_NAME, VALUE_TEXT_VALUE, VALUE_TEXTS };
constexpr HudTextEntry kValueTexts[VALUE_TEXTS] = {{VALUE_TEXT_NAME, nullptr, 0}, {VALUE_TEXT_VALUE, nullptr, 1}};
constexpr HudDescriptor kValueDescriptor{kValueSequence, 0, 0, VALUE_TEXTS, nullptr, 0, kValueTexts, int32_t(VALUE_TEXTS), nullptr,
                                         0,              nullptr, 0};

// The selected-player caption: sequence 9, the name at text part 0, the
// position icon's sprite at slot 0.
constexpr uint32_t kMarkerSequence = 9;
constexpr HudTextEntry kMarkerTexts[1] = {{0, nullptr, 0}};
// Declared ahead because the sprite table below takes its address, while the body needs gMarker,
// which is defined later.
void markerIconSprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor);
constexpr HudSpriteEntry kMarkerSprites[1] = {{0, markerIconSprite, 0}};
constexpr HudDescriptor kMarkerDescriptor{kMarkerSequence, 0, 1, 1, kMarkerSprites, 1, kMarkerTexts, 1, nullptr, 0, nullptr, 0};
// Styles whose name takes menu colour 1.
constexpr int kNameColourStyles[13] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 14, 15};

// Pulse steps: a short rise, a long hold, a short fall.
constexpr uint32_t kPulseRise = 8, kPulseHold = 128, kPulseFall = 8;
enum : uint32_t { PULSE_START, PULSE_RISE, PULSE_HOLD_START, PULSE_HOLD, PULSE_FALL };

struct ValueCaption {
    HudLayoutBox* box;
    Tween fade;
    HudValueCaptionView v;
    char name[kTextBytes], value[kTextBytes];
};
struct MarkerCaption {
    HudLayoutBox* box;
    Tween fade;
    HudMarkerCaptionView v;
    char name[kTextBytes];
};
struct Pulses {
    HudPulseRecord records[HUD_PULSES];
    bool created[HUD_PULSES];
    int16_t selected;
};
ValueCaption gValue;
MarkerCaption gMarker;
Pulses gPulses;

Text2D* textOf(HudLayoutBox* box, int n) { return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(box, 1), n)); }
SpriteGroup* groupOf(HudLayoutBox* box) {
    LayoutPart* p = hudPartArrayGet(hudLayoutBoxGetArray(box, 0), 0);
    return p ? static_cast<SpriteGroup*>(p->object) : nullptr;
}
// A negative slot or a missing squad record gives an empty name; a long name is cut to 47
// characters and the terminator.
void squadName(char* out, uint32_t side, int slot) {
    const SquadParamRecord* r = slot >= 0 ? mtSquadRecord(side & 1u, uint32_t(slot)) : nullptr;
    std::snprintf(out, kTextBytes, "%s", r ? r->name : "");
}
void applyFade(HudLayoutBox* box, int alpha) {
    hudBoxSetFade(box, alpha);
    hudTextsSetAlpha(hudLayoutBoxGetArray(box, 1), alpha);
}

// Both captions build their box from their descriptor, show it at full
// alpha at once and destroy it the same way; only what they fill differs.
void captionBoxBuild(HudLayoutBox*& box, const HudDescriptor& d, uint32_t& state, uint32_t& built) {
    state = HUD_CAPTION_BUILT_STATE;
    box = hudLayoutBoxCreate(hudStyleLayoutId(), d.sequence);
    hudLayoutBoxBuild(box, &d, hudStyleLayoutId());
    // A box that could not be created leaves built at 0, which keeps the updates, hooks and exits
    // from treating it as present.
    built = box ? 1 : 0;
}
void captionBoxShowFull(HudLayoutBox* box, Tween& fade) {
    hudBoxSetVisible(box, 1);
    fade.value = fade.target = 255;
    applyFade(box, 255);
}
void captionBoxDestroy(HudLayoutBox*& box, uint32_t& built) {
    hudLayoutBoxDestroy(box);
    box = nullptr;
    built = 0;
}

// --- the value caption ---

void valueDestroy() { captionBoxDestroy(gValue.box, gValue.v.built); }

void valueBuild() {
    ValueCaption& c = gValue;
    captionBoxBuild(c.box, kValueDescriptor, c.v.state, c.v.built);
    sprTextSetVisible(textOf(c.box, VALUE_TEXT_NAME), 0);
    sprTextSetVisible(textOf(c.box, VALUE_TEXT_VALUE), 0);
    captionBoxShowFull(c.box, c.fade);
}

// The name and value bits survive the fill, as valueUpdate clears just the pending bit, so a later
// request for one of the texts keeps the other visible.
void valueFill() {
    ValueCaption& c = gValue;
    Text2D* name = textOf(c.box, VALUE_TEXT_NAME);
    Text2D* value = textOf(c.box, VALUE_TEXT_VALUE);
    if (c.v.request & HUD_VALUE_NAME) {
        squadName(c.name, c.v.side, int(c.v.slot));
        sprTextSetString(name, c.name);
    }
    sprTextSetVisible(name, (c.v.request & HUD_VALUE_NAME) ? 1 : 0);
    if (c.v.request & HUD_VALUE_VALUE) {
        // The part's own text is a pack text: a format only through the bounded formatter.
        const int64_t id = sprLayoutGetPartTextId(c.box ? c.box->layout : nullptr, kValueTexts[VALUE_TEXT_VALUE].part);
        const char* format = id >= 0 ? sprTextGet(TextId(id)) : nullptr;
        const int32_t v = c.v.value;
        // Emptied first, so that a part without a pack text shows nothing instead of the number
        // formatted last time.
        c.value[0] = 0;
        if (format) sprTextFormat(c.value, sizeof c.value, format, &v, 1, nullptr, 0);
        sprTextSetString(value, c.value);
    }
    sprTextSetVisible(value, (c.v.request & HUD_VALUE_VALUE) ? 1 : 0);
}

void valueUpdate() {
    ValueCaption& c = gValue;
    // Show, person and value calls made since the last pass are settled together: the box is built
    // or destroyed first and filled in the same pass, so a new box does not stand empty.
    if (c.v.request & HUD_VALUE_PENDING) {
        if (!(c.v.request & HUD_VALUE_SHOWN)) {
            if (c.v.built) valueDestroy();
        } else if (!c.v.built) {
            valueBuild();
        }
        if (c.v.built && (c.v.request & HUD_VALUE_SHOWN)) valueFill();
        c.v.request &= ~HUD_VALUE_PENDING;
    }
    if (ovlTweenIsMoving(&c.fade)) {
        const int16_t a = ovlTweenStep(&c.fade);
        if (c.v.built) applyFade(c.box, a);
    }
    c.v.fade = c.fade.value;
}

int valueShowHook(int visible) {
    // The box goes but the request bits stay. Showing the display again does not rebuild it by
    // itself; the next pending request does, if the shown bit is still set.
    if (!visible && gValue.v.built) valueDestroy();
    return visible;
}

// --- the selected-player caption ---

void markerIconSprite(Sprite2D* s, uint32_t, uint32_t part, uint32_t anchor) {
    // An icon of -1, as the ball has, or one that mnSetIconCell refuses hides the sprite, so no
    // earlier picture is left standing.
    if (gMarker.v.icon < 0 || !mnSetIconCell(s, gMarker.v.icon)) {
        sprSetVisible(s, 0);
        return;
    }
    hudSpritePlaceAtPart(s, gMarker.box ? gMarker.box->layout : nullptr, part, anchor, kIconSize);
    sprSetVisible(s, 1);
}

void markerDestroy() { captionBoxDestroy(gMarker.box, gMarker.v.built); }

void markerBuild() {
    MarkerCaption& c = gMarker;
    captionBoxBuild(c.box, kMarkerDescriptor, c.v.state, c.v.built);
    // A slot below 0 stands for the ball, whose name comes from the text pack, or is empty if the
    // pack has none.
    if (c.v.slot < 0) std::snprintf(c.name, kTextBytes, "%s", sprTextGet(TextId(hudBallNameId())) ? sprTextGet(TextId(hudBallNameId())) : "");
    else squadName(c.name, c.v.side, c.v.slot);
    Text2D* name = textOf(c.box, 0);
    sprTextSetString(name, c.name);
    int listed = 0;
    // Style 8 is missing from the list and takes colour 0, while style 9 is in it and takes colour
    // 1.
    for (int s : kNameColourStyles) listed |= uint32_t(s) == hudGetStyle();
    uint8_t colour[4] = {255, 255, 255, 255};
    mnGetColor(listed, colour);
    sprTextSetColour(name, colour);
    sprGroupSetVisible(groupOf(c.box), 1);
    // The sprite callback reads the box and the icon from gMarker, so the box must be built and
    // the icon chosen before this.
    hudSpritesApply(kMarkerSprites, 1, groupOf(c.box));
    captionBoxShowFull(c.box, c.fade);
}

void markerUpdate() {
    MarkerCaption& c = gMarker;
    if (!c.v.built) return;
    if (ovlTweenIsMoving(&c.fade)) applyFade(c.box, ovlTweenStep(&c.fade));
    c.v.fade = c.fade.value;
}

int markerShowHook(int visible) {
    if (!visible && gMarker.v.built) markerDestroy();
    return visible;
}

void clearValue() {
    gValue = ValueCaption{};
}
void clearMarker() {
    gMarker = MarkerCaption{};
    // Zero would be a valid squad slot, so the empty record needs -1 here; markerBuild and the
    // icon callback both test for values below 0.
    gMarker.v.slot = -1;
    gMarker.v.icon = -1;
}

bool demo() { return sysModeGet(0) == SYS_MODE_12_DEMO; }

}  // namespace

const HudValueCaptionView& hudValueCaptionView() { return gValue.v; }
const HudMarkerCaptionView& hudMarkerCaptionView() { return gMarker.v; }
const char* hudValueCaptionName(int* visible) {
    const Text2D* t = gValue.v.built ? textOf(gValue.box, VALUE_TEXT_NAME) : nullptr;
    if (visible) *visible = t ? sprTextIsVisible(t) : 0;
    return t ? sprTextGetString(t) : nullptr;
}
const char* hudValueCaptionValueText(int* visible) {
    const Text2D* t = gValue.v.built ? textOf(gValue.box, VALUE_TEXT_VALUE) : nullptr;
    if (visible) *visible = t ? sprTextIsVisible(t) : 0;
    return t ? sprTextGetString(t) : nullptr;
}
const char* hudMarkerCaptionName(uint8_t rgba[4]) {
    const Text2D* t = gMarker.v.built ? textOf(gMarker.box, 0) : nullptr;
    if (t && rgba) sprTextGetColour(t, rgba);
    return t ? sprTextGetString(t) : nullptr;
}
int hudMarkerCaptionIconVisible() {
    // The result -1 tells a missing box, group or sprite apart from an icon that is merely hidden.
    const Sprite2D* s = gMarker.v.built && groupOf(gMarker.box) ? sprGroupGetSprite(groupOf(gMarker.box), 0) : nullptr;
    return s ? s->visible : -1;
}

void hudValueCaptionInstall() {
    clearValue();
    mmHudElementRegister(HUD_SLOT_VALUE_CAPTION, valueUpdate, hudValueCaptionExit);
    mmHudElementSetDisplayFns(HUD_SLOT_VALUE_CAPTION, valueShowHook, nullptr);
}
void hudValueCaptionExit() {
    // The box has to be destroyed first, since clearing the record drops the pointer to it.
    if (gValue.v.built) valueDestroy();
    clearValue();
}

void hudValueCaptionShow(int on) {
    // Asking to show or hide also withdraws the name and value bits, so this call comes first and
    // the person and value calls after it; in the other order both texts would stay hidden.
    uint32_t r = gValue.v.request & ~(HUD_VALUE_SHOWN | HUD_VALUE_NAME | HUD_VALUE_VALUE);
    gValue.v.request = r | HUD_VALUE_PENDING | (on ? uint32_t(HUD_VALUE_SHOWN) : 0u);
}
void hudValueCaptionPerson(int person) {
    // The focus person is shared with other code, so it is borrowed and put back. A person that
    // cannot be set leaves slot, side and request as they were.
    const int keep = hudFocusPerson().index;
    if (hudFocusPersonSet(person)) {
        gValue.v.slot = uint32_t(hudFocusPersonSlot());
        gValue.v.side = uint32_t(hudFocusPersonSide() & 1);
        gValue.v.request |= HUD_VALUE_PENDING | HUD_VALUE_NAME;
    }
    hudFocusPersonSet(keep);
}
void hudValueCaptionValue(int value, int) {
    // Values above the limit are cut to it; negative ones pass unchanged.
    gValue.v.value = value < HUD_VALUE_CAPTION_MOST ? value : HUD_VALUE_CAPTION_MOST;
    gValue.v.request |= HUD_VALUE_PENDING | HUD_VALUE_VALUE;
}

void hudMarkerCaptionInstall() {
    clearMarker();
    mmHudElementRegister(HUD_SLOT_MARKER_CAPTION, markerUpdate, hudMarkerCaptionExit);
    mmHudElementSetDisplayFns(HUD_SLOT_MARKER_CAPTION, markerShowHook, nullptr);
}
void hudMarkerCaptionExit() {
    if (gMarker.v.built) markerDestroy();
    clearMarker();
}

// The person's data is gathered while the focus is borrowed, then the old box is destroyed and a
// new one built from that data. A person outside 0 to 22, or one the focus refuses, still removes
// the old caption but puts none in its place. Person 0 is the ball: no slot, no icon.
void hudMarkerCaptionShow(int person) {
    MarkerCaption& c = gMarker;
    const int keep = hudFocusPerson().index;
    const bool valid = person >= 0 && person < kPersons && hudFocusPersonSet(person);
    if (valid && person > 0) {
        c.v.slot = hudFocusPersonSlot();
        c.v.side = uint32_t(hudFocusPersonSide() & 1);
        c.v.icon = mnSlotKindIcon(hudFocusPersonSlotCode());
    } else if (valid) {
        c.v.slot = -1;
        c.v.side = 0;
        c.v.icon = -1;
    }
    hudFocusPersonSet(keep);
    if (c.v.built) markerDestroy();
    if (valid) markerBuild();
}
void hudMarkerCaptionHide() {
    if (gMarker.v.built) markerDestroy();
}

void hudPulseClearAll() { gPulses = Pulses{}; }
void hudPulseCreateAll() {
    for (int n = 0; n < HUD_PULSES; n++) {
        gPulses.records[n] = HudPulseRecord{};
        gPulses.created[n] = true;
    }
}
// Texts are destroyed before their records are cleared, and the cleared records make a second
// release harmless to them. hudPulseClearAll, in contrast, forgets the records without destroying
// a text.
void hudPulseReleaseAll() {
    for (int n = 0; n < HUD_PULSES; n++) {
        if (gPulses.created[n] && gPulses.records[n].text) sprTextDestroy(gPulses.records[n].text);
        gPulses.records[n] = HudPulseRecord{};
        gPulses.created[n] = false;
    }
}
void hudPulseSelect(uint32_t n) {
    // The index comes from a match word: only the four records are selected.
    if (demo() || n >= uint32_t(HUD_PULSES) || !gPulses.created[n]) return;
    gPulses.records[n].state = gPulses.records[n].counter = gPulses.records[n].spare = 0;
    gPulses.selected = int16_t(n);
}
// Advances the selected pulse by one call and returns 1 until it is done. From a fresh selection
// the rise takes 9 calls, as the counter must exceed 8, the hold's start 1, the hold 129 and the
// fall 8, so calls 1 to 146 return 1 and call 147 returns 0. In a demo or game mode five it
// returns 0 without advancing.
int hudPulseStep() {
    if (demo() || mtGameModeWord == kGameModeFive) return 0;
    const int n = gPulses.selected;
    if (n < 0 || n >= HUD_PULSES || !gPulses.created[n]) return 0;
    HudPulseRecord& r = gPulses.records[n];
    switch (r.state) {
    case PULSE_START:
    case PULSE_RISE:
        if (++r.counter > kPulseRise) r.state = PULSE_HOLD_START;
        break;
    case PULSE_HOLD_START:
        r.counter = 0;
        r.state = PULSE_HOLD;
        break;
    case PULSE_HOLD:
        if (++r.counter > kPulseHold) {
            r.state = PULSE_FALL;
            r.counter = kPulseFall;
        }
        break;
    case PULSE_FALL:
        if (r.counter > 0) r.counter--;
        if (r.counter == 0) r.state = HUD_PULSE_DONE;
        break;
    default: break;
    }
    return r.state == HUD_PULSE_DONE ? 0 : 1;
}
const HudPulseRecord* hudPulseRecord(int n) { return n >= 0 && n < HUD_PULSES && gPulses.created[n] ? &gPulses.records[n] : nullptr; }
int hudPulseSelected() { return gPulses.selected; }

void hudPersonCaptionsReset() {
    // Pointers are dropped here without destroying boxes or pulse texts, so whatever still exists
    // has to be released beforehand through the exits and hudPulseReleaseAll.
    clearValue();
    clearMarker();
    gPulses = Pulses{};
}
