/*
 * Draws the panels that show the current person of each side: number, name, emblem, controller
 * mark and a gauge bar. mmPanelsCreate builds them and registers the frame and destroy routines;
 * mmPanelsFrame then takes each created panel through fade, indicators, contents, position and
 * gauge, and applies visibility last. A group of parts shows only when both of its condition bytes
 * and the panel's enabled option are set, and different setters write those two bytes. Several
 * steps remember what they last applied and leave the sprites alone until it changes, so these
 * remembered values must stay in step with the layout.
 */
#include "matchui/modes/playerpanels.h"

#include <cstdio>
#include <cstring>
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/panelentries.h"
#include "matchui/overlay/readouts.h"
#include "render/view/view.h"
#include "ui/layout.h"
#include "ui/matchpage.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"

// Rows by a + 2 x d + 4 x c: {layout step, panel shown, icon C shown, name
// sprites shown, unused}.
const PanelStepRow PanelStepTable[8] = {
    {7, 0, 0, 0, 0}, {2, 1, 0, 1, 0}, {4, 1, 1, 0, 0}, {0, 1, 1, 1, 0},
    {6, 1, 0, 0, 0}, {3, 1, 0, 1, 0}, {5, 1, 1, 0, 0}, {1, 1, 1, 1, 0},
};

// Works only on its arguments. With the name and gauge groups on and the controller group off, the
// row is 1 + 0 + 4 = 5, which gives layout step 3, the name shown and icon C hidden.
PanelIndicatorState mmPanelIndicators(const uint8_t cond[PANEL_GROUPS][2], int enabled) {
    PanelIndicatorState s{};
    for (int g = 0; g < PANEL_GROUPS; g++) s.on[g] = cond[g][0] && cond[g][1] && enabled ? 1 : 0;
    const int a = s.on[PANEL_GROUP_NAME], b = s.on[PANEL_GROUP_ICONS];
    const int c = s.on[PANEL_GROUP_GAUGE], d = s.on[PANEL_GROUP_CONTROLLER];
    s.row = uint8_t(a + 2 * d + 4 * c);
    const PanelStepRow& r = PanelStepTable[s.row];
    s.layoutStep = r.layoutStep;
    // The icon group takes no part in the row number. It can still show the layout by itself, as
    // when row 0 has no panel but b is 1.
    s.layoutShown = r.panelShown == 1 || b ? 1 : 0;
    s.iconPairShown = uint8_t(b);
    s.nameShown = r.nameShown;
    s.iconCShown = r.iconCShown;
    return s;
}

// A corner follows the end of the pitch: once the sides have changed ends
// each corner shows the side now playing from it.
int mmPanelSide(int slot) { return (slot ^ mtEndSwap) & 1; }

PanelGauge mmPanelGaugeFor(float value) {
    if (!(value >= 0)) value = 0;  // a NaN reads as empty
    if (value > 1) value = 1;
    // The length is cut to a whole number, so a tiny positive ratio can give 0, and
    // applyVisibility then hides the bar. A ratio exactly at PANEL_GAUGE_LOW is not low.
    return PanelGauge{int32_t(value * PANEL_GAUGE_FULL), uint8_t(value < PANEL_GAUGE_LOW ? 1 : 0)};
}

// --- the element ---

PlayerPanel mmPanels[PANEL_SLOTS];
// Null before mmPanelsCreate and after mmPanelsDestroy. A set pointer means that the slot was
// created, not that its layout could be built.
PlayerPanel* PanelSlotPtr[PANEL_SLOTS];
uint32_t PanelCurrent;

namespace {

constexpr uint32_t kOverlayTextPack = 11;
constexpr uint32_t kGameModeFive = 5;  ///< mode five's practice: the second panel starts off
// The layout's places: slot 0 the panel, 1 the gauge's track, 2 the emblem;
// texts 0 the number, 1 the name, 2 the controller mark.
enum : uint32_t { PART_PANEL = 0, PART_GAUGE = 1, PART_EMBLEM = 2 };
enum : int { TEXT_NUMBER = 0, TEXT_NAME = 1, TEXT_MARK = 2, TEXTS = 3 };
constexpr HudTextEntry kTexts[TEXTS] = {{TEXT_NUMBER, nullptr, 0}, {TEXT_NAME, nullptr, 1}, {TEXT_MARK, nullptr, 2}};
constexpr int kEmblemKind = 1;
constexpr float kAnchorRaise = 3.0f;  ///< the anchor sits just above the panel
constexpr float kGaugeDepth = -210.0f;
constexpr uint8_t kGaugeColour[2][4] = {{40, 220, 60, 255}, {230, 50, 40, 255}};  // full enough, low
constexpr uint32_t kUnset = 0xFFFFFFFFu;
// Never nearer than this beyond the 3D view's near bound.
constexpr float kDepthBeyondNear = 2500.0f;

// This and the next two accessors give null for a panel whose layout or emblem was not built, and
// the steps below pass that on to the sprite calls.
Layout2D* layoutOf(const PlayerPanel* p) { return p->box ? p->box->layout : nullptr; }
Text2D* textOf(const PlayerPanel* p, int n) {
    return p->box ? sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(p->box, 1), n)) : nullptr;
}
Sprite2D* emblemOf(const PlayerPanel* p) {
    return p->emblem ? sprGroupGetSprite(static_cast<SpriteGroup*>(p->emblem->object), 0) : nullptr;
}
// Null when no person is shown, or when the person's team or squad slot is out of range. The
// number and the name are then written as empty text.
const SquadParamRecord* squadOf(const PlayerPanel* p) {
    if (p->person >= MT_PERSONS) return nullptr;
    const PersonRecord& r = mtPersons[p->person];
    return r.team < 2 && r.squadSlot < MT_SQUAD_SLOTS ? mtSquadRecord(r.team, r.squadSlot) : nullptr;
}

template <class F>
void eachBuilt(F f) {
    for (int s = 0; s < PANEL_SLOTS; s++)
        if (PanelSlotPtr[s]) f(PanelSlotPtr[s], s);
}
void setCondB(int group, int v) {
    eachBuilt([&](PlayerPanel* p, int) { p->ind[group][PANEL_COND_B] = uint8_t(v ? 1 : 0); });
}
// Answers for the first created panel only, and 0 when there is none.
int firstCondB(int group) {
    for (PlayerPanel* p : PanelSlotPtr)
        if (p) return p->ind[group][PANEL_COND_B];
    return 0;
}

// What the last indicator evaluation shows, applied to the panel's parts.
void applyVisibility(PlayerPanel* p) {
    const int layoutShown = sprLayoutIsVisible(layoutOf(p));
    // Builds the row number from the stored shown bytes with the same weights as
    // mmPanelIndicators. A change to the weights or to the table's row order has to be made in
    // both places.
    const PanelStepRow& r = PanelStepTable[p->ind[PANEL_GROUP_NAME][PANEL_SHOWN] +
                                           2 * p->ind[PANEL_GROUP_CONTROLLER][PANEL_SHOWN] +
                                           4 * p->ind[PANEL_GROUP_GAUGE][PANEL_SHOWN]];
    const bool suppressed = p->flags & PANEL_FLAG_SUPPRESSED;
    // No part shows while the layout itself is hidden. This matters for the gauge above all, as
    // its sprite belongs to a group of its own and not to the layout.
    const auto on = [layoutShown](int v) { return uint8_t(layoutShown && v ? 1 : 0); };
    sprTextSetVisible(textOf(p, TEXT_NUMBER), on(r.nameShown));
    // Suppression hides the name but leaves the number in view.
    sprTextSetVisible(textOf(p, TEXT_NAME), on(r.nameShown && !suppressed));
    sprTextSetVisible(textOf(p, TEXT_MARK), on(r.iconCShown));
    sprSetVisible(emblemOf(p), on(p->ind[PANEL_GROUP_ICONS][PANEL_SHOWN]));
    sprSetVisible(p->gauge, on(p->ind[PANEL_GROUP_GAUGE][PANEL_SHOWN] && p->lastGauge > 0));
}

void placeDepth(PlayerPanel* p) {
    // Halfway between the clip planes, but at least 2500 beyond the near one. With near 100 and
    // far 3000 the middle is 1550, so 2600 is used; with far 20100 the middle, 10100, stands.
    float z = (grView.nearClip + grView.farClip) * 0.5f;
    if (z < grView.nearClip + kDepthBeyondNear) z = grView.nearClip + kDepthBeyondNear;
    sprLayoutSetZ(layoutOf(p), z);
}

void buildLayout(PlayerPanel* p) {
    if (!p->entry) return;
    const HudDescriptor d{p->entry->sequence, 0, 0, TEXTS, nullptr, 0, kTexts, TEXTS, nullptr, 0, nullptr, 0};
    p->box = hudLayoutBoxCreate(p->entry->layoutId, p->entry->sequence);
    if (!p->box || !p->box->layout) return;
    hudLayoutBoxBuild(p->box, &d, p->entry->layoutId);
    // Row 0 matches the shown bytes of a new panel, which are all 0. mmPanelIndicatorStep touches
    // the layout only when those bytes change, so the two must agree at the start.
    sprLayoutSetStep(layoutOf(p), PanelStepTable[0].layoutStep);
    p->emblem = hudLayoutAddSpriteGroup(layoutOf(p), PART_EMBLEM, 1);
    // The gauge is made outside the layout, so it needs its own layer, alpha and visibility calls,
    // and its own destroy.
    p->gaugeGroup = mnSpriteGroupMake(SPR_MODE_PLAIN, kGaugeDepth);
    sprGroupSetLayer(p->gaugeGroup, HUD_LAYER);
    p->gauge = mnSpriteMake(p->gaugeGroup, nullptr, nullptr);
    sprSetColour(p->gauge, kGaugeColour[0]);
    sprSetVisible(p->gauge, 0);
    placeDepth(p);
    applyVisibility(p);
}

void destroyLayout(PlayerPanel* p) {
    // Destroying the layout box would not take this group along. The pointers are cleared so that
    // the accessors report the parts as gone.
    sprGroupDestroy(p->gaugeGroup);
    p->gaugeGroup = nullptr;
    p->gauge = nullptr;
    p->emblem = nullptr;  // the layout's part, destroyed with it
    hudLayoutBoxDestroy(p->box);
    p->box = nullptr;
}

int showRoutine(int on) { return mmPanelsSetShown(on); }
int alphaRoutine(int alpha) { return mmPanelsSetAlphaScale(alpha); }

}  // namespace

void mmPanelsCreate() {
    for (int s = 0; s < PANEL_SLOTS; s++) {
        PlayerPanel& p = mmPanels[s];
        // Overwrites the whole record, its layout and gauge pointers included, so mmPanelsDestroy
        // has to run before the panels are created a second time.
        p = PlayerPanel{};
        p.entry = hudPanelEntry(s);
        p.textPack = kOverlayTextPack;
        p.person = PANEL_NO_PERSON;
        p.alphaScale = 255;
        // Start values that stand for nothing applied yet, so that the first frame's comparisons
        // fail and the number, anchor and gauge are written once.
        p.lastStep = p.lastValue = p.lastValueStep = p.lastGaugeStep = kUnset;
        p.options = PANEL_OPTION_ENABLED;
        buildLayout(&p);
        PanelSlotPtr[s] = &p;
    }
    // Has to follow the loop, which sets the enabled option of every panel.
    if (mtGameModeWord == kGameModeFive) mmPanels[1].options &= ~PANEL_OPTION_ENABLED;
    mmHudElementRegister(HUD_SLOT_PANELS, mmPanelsFrame, mmPanelsDestroy);
    mmHudElementSetDisplayFns(HUD_SLOT_PANELS, showRoutine, alphaRoutine);
}

void mmPanelsFrame() {
    eachBuilt([](PlayerPanel* p, int slot) {
        PanelCurrent = uint32_t(slot);
        mmPanelAlphaStep(p);
        // Comes before the number, position and gauge steps because it may change the layout step,
        // and each of those compares the layout step to decide whether to write again.
        mmPanelIndicatorStep(p);
        p->side = uint32_t(mmPanelSide(slot));
        p->person = uint32_t(hudSidePersonToShow(int(p->side)));
        p->iconCell = p->person;
        mmPanelLabelStep(p);
        mmPanelNamePlateStep(p);
        mmPanelValueStep(p);
        mmPanelPositionStep(p, slot);
        mmPanelGaugeStep(p);
        // Stored after mmPanelPositionStep has compared against it. Stored before that call, a
        // change of layout step would go unnoticed and the anchor would stay at its old place.
        p->lastStep = uint32_t(sprLayoutGetStep(layoutOf(p)));
        // Last, since it reads the shown bytes and the gauge length that the steps above have just
        // brought up to date.
        applyVisibility(p);
    });
}

void mmPanelsDestroy() {
    for (int s = 0; s < PANEL_SLOTS; s++) {
        if (!PanelSlotPtr[s]) continue;
        destroyLayout(PanelSlotPtr[s]);
        PanelSlotPtr[s] = nullptr;
    }
}

int mmPanelsSetShown(int on) {
    const uint8_t v = uint8_t(on ? 1 : 0);
    // Panel 0 answers for all, because suppression sets and clears the flag on every panel
    // together.
    const bool suppressed = mmPanels[0].flags & PANEL_FLAG_SUPPRESSED;
    for (PlayerPanel& p : mmPanels) {
        // Writes only the first condition; the second keeps what the display options chose, so
        // hiding and showing again brings the same parts back. While suppressed, the icon and
        // controller groups stay off here even when v is 1.
        p.ind[PANEL_GROUP_NAME][PANEL_COND_A] = p.ind[PANEL_GROUP_GAUGE][PANEL_COND_A] = v;
        p.ind[PANEL_GROUP_ICONS][PANEL_COND_A] = p.ind[PANEL_GROUP_CONTROLLER][PANEL_COND_A] =
            uint8_t(v && !suppressed ? 1 : 0);
    }
    return v;
}

int mmPanelsSetAlphaScale(int value) {
    // Only the stored value is clamped, and the caller gets its argument back unchanged: 300 is
    // stored as 255 but returned as 300.
    for (PlayerPanel& p : mmPanels) p.alphaScale = uint32_t(value < 0 ? 0 : value > 255 ? 255 : value);
    return value;
}

void mmPanelsSetNamePlate(int v) {
    // PanelCurrent is set to 0 here although the switch goes to every created panel.
    PanelCurrent = 0;
    setCondB(PANEL_GROUP_NAME, v);
}
int mmPanelsGetNamePlate() {
    PanelCurrent = 0;
    return PanelSlotPtr[0] ? PanelSlotPtr[0]->ind[PANEL_GROUP_NAME][PANEL_COND_B] : 0;
}
void mmPanelsSetIconPair(int v) {
    PanelCurrent = 0;
    setCondB(PANEL_GROUP_ICONS, v);
}
int mmPanelsGetIconPair() {
    PanelCurrent = 0;
    return PanelSlotPtr[0] ? PanelSlotPtr[0]->ind[PANEL_GROUP_ICONS][PANEL_COND_B] : 0;
}
void mmPanelSetGauge(int slot, int v) {
    if (slot < 0 || slot >= PANEL_SLOTS) return;
    PanelCurrent = uint32_t(slot);
    if (PanelSlotPtr[slot]) PanelSlotPtr[slot]->ind[PANEL_GROUP_GAUGE][PANEL_COND_B] = uint8_t(v ? 1 : 0);
}
// The mark goes only to a side played by the CPU and not from a remote machine. The side is worked
// out at the time of the call and not each frame, so after a change of ends this has to be called
// again for the marks to follow.
void mmPanelsSetControllerMark(int on) {
    eachBuilt([on](PlayerPanel* p, int slot) {
        PanelCurrent = uint32_t(slot);
        const int side = mmPanelSide(slot);
        p->ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B] =
            uint8_t(on && hudSideIsCpu(side) && !hudSideIsRemote(side) ? 1 : 0);
    });
}
// The mark is set per side, so the other panel may hold a different value from the one returned.
int mmPanelsGetControllerMark() { return firstCondB(PANEL_GROUP_CONTROLLER); }
void mmPanelSetOption(int slot, int v) {
    if (slot < 0 || slot >= PANEL_SLOTS) return;
    PanelCurrent = uint32_t(slot);
    // Works on the record itself, so the option can be changed while the panel is not created;
    // mmPanelsCreate sets it afresh, though.
    PlayerPanel& p = mmPanels[slot];
    p.options = v ? p.options | PANEL_OPTION_ENABLED : p.options & ~PANEL_OPTION_ENABLED;
}
int mmPanelGetOption(int slot) {
    if (slot < 0 || slot >= PANEL_SLOTS) return 0;
    PanelCurrent = uint32_t(slot);
    return mmPanels[slot].options & PANEL_OPTION_ENABLED ? 1 : 0;
}
// With on at 0 all three switches go off whatever the option word holds. The gauge's switch is not
// touched here, as mmPanelSetGauge sets it per slot.
void mmPanelsApplyDisplayOptions(int on) {
    const uint32_t word = DisplayOptionsWord;
    mmPanelsSetNamePlate(on && (word & DISPLAY_SIDE_A));
    mmPanelsSetIconPair(on && (word & DISPLAY_SIDE_B));
    mmPanelsSetControllerMark(on && (word & DISPLAY_SIDE_INDICATOR));
}
void mmPanelsSuppress() {
    // The flag goes on every record, since mmPanelsSetShown and applyVisibility read it later. The
    // name and gauge switches keep their values, so mmPanelsUnsuppress has nothing to restore for
    // them.
    for (PlayerPanel& p : mmPanels) p.flags |= PANEL_FLAG_SUPPRESSED;
    mmPanelsSetIconPair(0);
    mmPanelsSetControllerMark(0);
}
void mmPanelsUnsuppress() {
    for (PlayerPanel& p : mmPanels) p.flags &= ~PANEL_FLAG_SUPPRESSED;
    // The second display option byte's bit 0 is the icon-pair switch.
    const int on = (DisplayOptionsWord & DISPLAY_SIDE_B) ? 1 : 0;
    mmPanelsSetIconPair(on);
    mmPanelsSetControllerMark(on);
}

void mmPanelAlphaStep(PlayerPanel* p) {
    if (!p->entry) return;
    // The fade is scaled by the display's own alpha in whole numbers: a fade of 200 with a scale
    // of 128 gives 25600 / 255 = 100. The tween advances on every call, even when the result is
    // unchanged and nothing is written.
    const uint32_t a = uint32_t(ovlTweenStep(&p->entry->fade)) * p->alphaScale / 255;
    if (a == p->alpha) return;
    p->alpha = a;
    sprLayoutSetAlpha(layoutOf(p), int32_t(a));
    hudTextsSetAlpha(hudLayoutBoxGetArray(p->box, 1), int(a));
    sprSetAlpha(emblemOf(p), uint8_t(a));
    sprSetAlpha(p->gauge, uint8_t(a));
}

void mmPanelIndicatorStep(PlayerPanel* p) {
    // With the option off, or while the HUD refreshes, every group counts as off. The condition
    // bytes stay untouched, so the panel comes back by itself afterwards.
    const int enabled = (p->options & PANEL_OPTION_ENABLED) && !mmHudIsRefreshing();
    uint8_t cond[PANEL_GROUPS][2];
    for (int g = 0; g < PANEL_GROUPS; g++) {
        cond[g][0] = p->ind[g][PANEL_COND_A];
        cond[g][1] = p->ind[g][PANEL_COND_B];
    }
    const PanelIndicatorState s = mmPanelIndicators(cond, enabled);
    bool same = true;
    // Comparing the four shown bytes is enough, because the layout step and its visibility follow
    // from them alone.
    for (int g = 0; g < PANEL_GROUPS; g++) same = same && s.on[g] == p->ind[g][PANEL_SHOWN];
    if (same) return;
    Layout2D* l = layoutOf(p);
    sprLayoutSetStep(l, s.layoutStep);
    placeDepth(p);
    sprLayoutSetVisible(l, s.layoutShown);
    for (int g = 0; g < PANEL_GROUPS; g++) p->ind[g][PANEL_SHOWN] = s.on[g];
}

void mmPanelLabelStep(PlayerPanel* p) {
    int listed = 0;
    // Ends as 0 or 1 and picks the colour: 1 when the number last stored by mmPanelValueStep is
    // one of the listed codes.
    for (int code : PANEL_HIGHLIGHT_CODES) listed |= uint32_t(code) == p->lastValue;
    uint8_t c[4] = {255, 255, 255, 255};
    mnGetColor(listed, c);
    sprTextSetColour(textOf(p, TEXT_NUMBER), c);
}

void mmPanelNamePlateStep(PlayerPanel* p) {
    const SquadParamRecord* r = squadOf(p);
    char name[PANEL_NAME_BYTES];
    std::snprintf(name, sizeof name, "%s", r ? r->name : "");
    // Both sides are cut to the same buffer size, so an overlong name does not count as changed on
    // every frame. The copy below takes the whole buffer, so p->name needs room for
    // PANEL_NAME_BYTES.
    if (std::strcmp(name, p->name) != 0) {
        std::memcpy(p->name, name, sizeof name);
        sprTextSetString(textOf(p, TEXT_NAME), p->name);
        hudTextFitAlign(textOf(p, TEXT_NAME), layoutOf(p), TEXT_NAME);
    }
    // The emblem is set on each frame with a valid person, with no comparison against the last
    // one.
    if (p->person < MT_PERSONS) {
        hudEmblemAtPart(emblemOf(p), mtPersons[p->person].team, kEmblemKind, layoutOf(p), PART_EMBLEM, PART_EMBLEM);
        // The emblem's corners are now its own size at the group's origin: the
        // layout puts them back at the emblem's place (else it stood at the
        // middle of the screen).
        if (p->emblem) p->emblem->dirty = 1;
    }
}

void mmPanelValueStep(PlayerPanel* p) {
    const SquadParamRecord* r = squadOf(p);
    // The shirt number is kept less one.
    const uint32_t value = r ? uint32_t(r->rosterSlotByte) + 1 : 0;
    const uint32_t step = uint32_t(sprLayoutGetStep(layoutOf(p)));
    // The layout step is compared too, so the number is written again after a step change even
    // when it is the same. A roster byte of 9 shows as 10, and no squad record gives the value 0
    // and an empty text.
    if (value == p->lastValue && step == p->lastValueStep) return;
    p->lastValue = value;
    p->lastValueStep = step;
    if (r) std::snprintf(p->number, sizeof p->number, "%u", unsigned(value));
    else p->number[0] = 0;
    sprTextSetString(textOf(p, TEXT_NUMBER), p->number);
}

void mmPanelPositionStep(PlayerPanel* p, int slot) {
    const uint32_t step = uint32_t(sprLayoutGetStep(layoutOf(p)));
    // The anchor moves only with the layout step. lastStep still holds the step of the previous
    // frame here.
    if (step == p->lastStep) return;
    float r[4] = {0, 0, 0, 0};
    if (!sprLayoutGetPartRect(layoutOf(p), PART_PANEL, r)) return;
    // Each slot has its own anchor: a panel part whose second coordinate is 400 puts it at 397.
    hudPanelSetAnchor(slot, r[0], r[1] - kAnchorRaise);
    hudPanelSetWidth(r[2]);
}

void mmPanelGaugeStep(PlayerPanel* p) {
    // The overlay's focus person is borrowed for the read and given back.
    const int keepFocus = hudFocusPerson().index;
    // Without a valid person, or when the focus cannot be set to that person, the gauge reads as
    // empty.
    const float v = p->person < MT_PERSONS && hudFocusPersonSet(int(p->person)) ? hudFocusPersonRatio() : 0.0f;
    hudFocusPersonSet(keepFocus);
    const PanelGauge g = mmPanelGaugeFor(v);
    const uint32_t step = uint32_t(sprLayoutGetStep(layoutOf(p)));
    // Changes too small to alter the whole-number length cause no redraw, but a new layout step
    // does, because the track may have moved.
    if (uint32_t(g.length) == p->lastGauge && step == p->lastGaugeStep) return;
    p->lastGauge = uint32_t(g.length);
    p->lastGaugeStep = step;
    p->low = g.low;
    float track[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(layoutOf(p), PART_GAUGE, track);
    // The bar takes its place and height from the track and only its width from the ratio. If the
    // track has no rectangle, the zeros set above stand.
    const SprRect rect{track[0], track[1], float(g.length), track[3]};
    sprSetCornerPositions(p->gauge, &rect);
    sprSetColour(p->gauge, kGaugeColour[g.low]);
    // The colours carry an alpha of 255, so the panel's alpha has to be put back after a colour
    // change. mmPanelAlphaStep would not do it, as it writes only when the alpha itself changes.
    sprSetAlpha(p->gauge, uint8_t(p->alpha));
}
