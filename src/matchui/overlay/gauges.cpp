/*
 * Setters here only record what is wanted and raise dirty or changed bits; hudGaugesMain and
 * hudDistanceMain later turn those into sprite and text calls. Both mains are handed to the
 * overlay by the install routines, along with the end and display routines. Each element keeps its
 * state in one global that its install clears, so values set before the install are lost.
 * Positions are measured from the middle of the 512 by 448 picture.
 */
#include "matchui/overlay/gauges.h"

#include <cstdio>
#include <cstring>

#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudwork.h"
#include "runtime/modestack.h"
#include "ui/sprite.h"
#include "ui/text.h"

GaugeState hudGauges;
DistanceState hudDistance;

namespace {

constexpr float kFullWidth = 151.0f;
constexpr float kBarHeight = 5.0f;
constexpr float kGaugeAt[2][2] = {{-224, 155}, {73, 155}};
constexpr uint8_t kGaugeColour[4] = {250, 220, 60, 255};
enum : uint32_t {
    G_DIRTY_VISIBLE = 1u << 0,
    G_DIRTY_VALUE = 1u << 1,
    G_DIRTY_ENABLE = 1u << 2,
    G_DIRTY_POSITION = 1u << 3,
    G_ACTIVE = 1u << 0,
    G_SHOWN = 1u << 1,
    G_ENABLED = 1u << 2,
    G_HAS_VALUE = 1u << 3,
};

GaugeSide* sideOf(int side) { return side == 0 || side == 1 ? &hudGauges.side[side] : nullptr; }
void setBit(uint32_t& word, uint32_t bit, int on) { word = on ? word | bit : word & ~bit; }

// The logical picture the read-out is centred in.
constexpr float kScreenW = 512, kScreenH = 448;
constexpr int kTextSlot = 2;
constexpr int kMostMetres = 999;
// Clamping to 999 keeps the result at four characters and a terminator, inside the eight bytes of
// gDistanceText: 7 gives "  7M" and 1200 gives "999M".
constexpr const char* kFormat = "%3dM";  ///< three characters of metres, then M
enum : uint32_t { D_WANTED = 1u << 0, D_CHANGED = 1u << 1, D_VISIBLE = 1u << 2 };
char gDistanceText[8];

}  // namespace

void hudGaugeInstall() {
    std::memset(&hudGauges, 0, sizeof hudGauges);
    hudGauges.fullWidth = kFullWidth;
    for (int s = 0; s < 2; s++) {
        GaugeSide& g = hudGauges.side[s];
        g.x = kGaugeAt[s][0];
        g.y = kGaugeAt[s][1];
        // The state word is zero here, so the first main pass settles the bar as hidden until it
        // is shown, enabled and has a value.
        g.dirty = G_DIRTY_VISIBLE;
        mmHudSpriteCreateColoured(HUD_GAUGE_SPRITE + s, g.x, g.y, 0, kBarHeight, kGaugeColour[0], kGaugeColour[1],
                                  kGaugeColour[2], kGaugeColour[3]);
        mmHudSpriteSetVisible(HUD_GAUGE_SPRITE + s, 0);
    }
    mmHudElementRegister(HUD_SLOT_GAUGES, hudGaugesMain, hudGaugesEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_GAUGES, hudGaugesShow, hudGaugesEnable);
}

void hudGaugesMain() {
    const int relayout = mmHudIsRefreshing();
    for (int s = 0; s < 2; s++) {
        GaugeSide& g = hudGauges.side[s];
        const int slot = HUD_GAUGE_SPRITE + s;
        // A side that is not active when main runs loses its value, as does each side during a
        // relayout. A caller must therefore have the side active by the next main pass, and must
        // set the value again after a relayout.
        if ((relayout || !(g.state & G_ACTIVE)) && g.value > 0) {
            g.value = 0;
            g.dirty |= G_DIRTY_VALUE;
        }
        if (g.dirty & G_DIRTY_VALUE) {
            // Length is the value times the full width: 0.5 of 151 gives 75.5.
            mmHudSpriteSetCorners(slot, g.value * hudGauges.fullWidth, kBarHeight);
            if (g.value <= 0) mmHudSpriteSetVisible(slot, 0);
            setBit(g.state, G_HAS_VALUE, g.value > 0);
            // Raised before the visibility test below, so a bar that gains or loses its value
            // appears or goes in the same pass.
            g.dirty |= G_DIRTY_VISIBLE;
        }
        if (g.dirty & G_DIRTY_POSITION) mmHudSpriteSetPosition(slot, g.x, g.y);
        if (g.dirty & G_DIRTY_VISIBLE)
            mmHudSpriteSetVisible(slot, (g.state & (G_SHOWN | G_ENABLED)) == (G_SHOWN | G_ENABLED) && g.value > 0);
        g.dirty = 0;
    }
}

void hudGaugesEnd() {
    for (int s = 0; s < 2; s++) mmHudSpriteRemoveC(HUD_GAUGE_SPRITE + s);
    // The full width is cleared too, so the gauges need hudGaugeInstall again before a value gives
    // any length.
    std::memset(&hudGauges, 0, sizeof hudGauges);
}

// The value is stored as given; 1 fills the full width.
void hudGaugeSetValue(int side, float value) {
    if (GaugeSide* g = sideOf(side)) {
        g->value = value;
        g->dirty |= G_DIRTY_VALUE;
    }
}
// Swaps the sides when side 1 had the first kick-off: side 0 then drives gauge 1, and side 1
// drives gauge 0.
void hudGaugeSetValueByKickoff(int side, float value) { hudGaugeSetValue(side ^ (mtFirstKickOffSide() & 1), value); }
void hudGaugeSetFlag(int side, int flag) {
    if (GaugeSide* g = sideOf(side)) {
        setBit(g->state, G_HAS_VALUE, flag);
        g->dirty |= G_DIRTY_VISIBLE;
    }
}
// Changes only the enabled bit. A bar also needs the shown bit from hudGaugesShow, so passing 1
// here cannot bring up a gauge that was never shown.
void hudGaugeShowAll(int flag) {
    for (GaugeSide& g : hudGauges.side) {
        setBit(g.state, G_ENABLED, flag);
        g.dirty |= G_DIRTY_VISIBLE;
    }
}
void hudGaugeReset() {
    for (GaugeSide& g : hudGauges.side) {
        g.value = 0;
        g.dirty |= G_DIRTY_VALUE;
    }
    if (sysModeGet(0) == SYS_MODE_12_DEMO || !(hudWork.flags & HUD_FLAG_ACTIVE)) return;
    // Whichever side goes first, and the restart taker's side cleared once
    // more during a restart: both end cleared.
    for (int s = 0; s < 2; s++) hudGaugeSetFlag(s, 0);
}
// Switching a side off makes the next main pass zero its value; switching it on again after that
// does not bring the old value back.
void hudGaugeSetActive(int side, int on) {
    GaugeSide* g = sideOf(side);
    if (!g || ((g->state & G_ACTIVE) != 0) == (on != 0)) return;
    setBit(g->state, G_ACTIVE, on);
    g->dirty |= G_DIRTY_VISIBLE;
}
void hudGaugeSetPosition(int side, float x, float y) {
    if (GaugeSide* g = sideOf(side)) {
        g->x = x;
        g->y = y;
        g->dirty |= G_DIRTY_POSITION;
    }
}
// A bar already drawn keeps its length until its next value change, because main resizes only on
// the value bit.
void hudGaugesSetFullWidth(float w) { hudGauges.fullWidth = w; }
int hudGaugesShow(int flag) {
    for (GaugeSide& g : hudGauges.side) {
        setBit(g.state, G_ENABLED | G_SHOWN, flag);
        g.dirty |= G_DIRTY_VISIBLE;
    }
    return HUD_SLOT_GAUGES;
}
int hudGaugesEnable(int flag) {
    for (GaugeSide& g : hudGauges.side) {
        g.enableFlag = uint32_t(flag);
        g.dirty |= G_DIRTY_ENABLE;
    }
    return HUD_SLOT_GAUGES;
}

// --- the distance read-out ---

void hudDistanceResetPos() {
    hudDistance.x = 254 - kScreenW / 2;
    hudDistance.y = 28 - kScreenH / 2;
    hudDistance.shownValue = hudDistance.wantedValue = -1;
    hudDistance.flags = 0;
}

void hudDistanceInstall() {
    std::memset(&hudDistance, 0, sizeof hudDistance);
    // hudDistanceMain creates a text only when the slot is empty, so one left from earlier has to
    // go first.
    mmHudTextDestroy(kTextSlot);
    hudDistanceResetPos();
    mmHudElementRegister(HUD_SLOT_DISTANCE, hudDistanceMain, hudDistanceEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_DISTANCE, hudDistanceOnShow, nullptr);
}

void hudDistanceMain() {
    DistanceState& d = hudDistance;
    // A new value is shown by destroying the old text and building another. During a pause the
    // rebuild waits, with D_CHANGED still set, so the text appears once the pause byte clears.
    if (d.wantedValue != d.shownValue) {
        mmHudTextDestroy(kTextSlot);
        d.flags = (d.flags & ~uint32_t(D_VISIBLE)) | D_CHANGED;
        d.shownValue = d.wantedValue;
    }
    if ((d.flags & D_WANTED) && !(d.flags & D_VISIBLE) && !hudWork.texts[kTextSlot] && !mtPauseByte) {
        const int metres = d.shownValue < 0 ? 0 : d.shownValue > kMostMetres ? kMostMetres : d.shownValue;
        std::snprintf(gDistanceText, sizeof gDistanceText, kFormat, metres);
        if (Text2D* t = mmHudTextCreate(kTextSlot, d.x, d.y, gDistanceText)) {
            // The width is known only once the text exists, so it is centred after creation: a
            // width of 40 gives (512 - 40) / 2 - 256 = -20. It stays hidden until the step below
            // shows it.
            sprTextSetPosition(t, (kScreenW - mmHudTextWidth(kTextSlot)) / 2 - 256, d.y);
            mmHudTextSetVisible(kTextSlot, 0);
        }
    }
    if (!(d.flags & D_CHANGED)) return;
    const int relayout = mmHudIsRefreshing();
    // A show that falls in a relayout leaves D_CHANGED set and is tried again on the next pass.
    if ((d.flags & D_WANTED) && !(d.flags & D_VISIBLE) && !relayout && hudWork.texts[kTextSlot]) {
        mmHudTextSetVisible(kTextSlot, 1);
        d.flags = (d.flags | D_VISIBLE) & ~uint32_t(D_CHANGED);
    } else if ((d.flags & D_VISIBLE) && (!(d.flags & D_WANTED) || relayout)) {
        mmHudTextSetVisible(kTextSlot, 0);
        d.flags &= ~uint32_t(D_VISIBLE | D_CHANGED);
    }
}

void hudDistanceEnd() {
    mmHudTextDestroy(kTextSlot);
    hudDistance.shownValue = hudDistance.wantedValue = -1;
    hudDistance.flags = 0;
}

// Giving a value also asks for the read-out to be shown.
void hudDistanceSetValue(int value) {
    hudDistance.wantedValue = value;
    hudDistance.flags |= D_WANTED | D_CHANGED;
}
void hudDistanceShow(int flag) {
    if (((hudDistance.flags & D_WANTED) != 0) == (flag != 0)) return;
    if (flag) hudDistance.flags |= D_WANTED | D_CHANGED;
    else hudDistance.flags = (hudDistance.flags & ~uint32_t(D_WANTED)) | D_CHANGED;
}
// Only hiding is acted on. Showing again takes hudDistanceShow or a new value.
int hudDistanceOnShow(int flag) {
    if (!flag && (hudDistance.flags & D_WANTED)) hudDistance.flags = (hudDistance.flags & ~uint32_t(D_WANTED)) | D_CHANGED;
    return HUD_SLOT_DISTANCE;
}
// This is the value last taken up by main, not clamped as the text is.
int hudDistanceValue() { return hudDistance.shownValue; }
int hudDistanceWanted() { return (hudDistance.flags & D_WANTED) ? 1 : 0; }
// The buffer keeps its last string after the text is destroyed, so the slot decides whether there
// is anything to report.
const char* hudDistanceText() { return hudWork.texts[kTextSlot] ? gDistanceText : ""; }
