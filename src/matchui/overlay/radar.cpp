/*
 * Draws a small pitch map from 33 fixed sprite slots plus a pool of separately made extra markers.
 * Callers change the shared state in hudRadar and raise dirty bits; hudRadarMain then runs the
 * step for each raised bit in a fixed order and clears them all. hudRadarInstall must come first,
 * as it clears the state, creates the slots and registers the main, end, show and fade callbacks.
 * The position step maps persons and the ball into the frame and records in gSlotPlaced which
 * slots hold a point, so the visibility step can bring back just those.
 */
#include "matchui/overlay/radar.h"

#include "matchui/pause/camoptions.h"

#include <cstring>

#include "match/core/kitpreview.h"
#include "match/core/match.h"
#include "matchui/menus/kits.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/readouts.h"
#include "ui/sprite.h"

RadarState hudRadar;

namespace {

// The rectangle is one half of the frame; the mirrored half hangs below it. Entry 0 is 123 x 46 at
// y 107, so the whole frame is 92 high and its centre line lies at y 153.
struct Placement {
    float x, y, w, h;
    SprUvRect uv;
    // These follow the frame's axes, not the pitch's: the tall entries swap the two numbers
    // because the pitch's width runs horizontally there.
    float halfLength, halfWidth;  ///< pitch units the frame's half-width and height stand for
    float factorX, factorY;       ///< keeps the dots inside the frame's border
};
// 0, 1: ordinary cameras, wide radar at the bottom or top; 2, 3: wide
// cameras, tall radar at the right or left (screen units from the centre).
constexpr Placement kPlacements[4] = {
    {-62, 107, 123, 46, {132, 1, 123, 46}, 13465, 8729, 0.95f, 0.9f},
    {-62, -204, 123, 46, {132, 1, 123, 46}, 13465, 8729, 0.95f, 0.9f},
    {144, -94, 95, 67, {160, 49, 95, 67}, 8729, 13465, 0.95f, 0.95f},
    {-239, -94, 95, 67, {160, 49, 95, 67}, 8729, 13465, 0.95f, 0.95f},
};
constexpr int kPlacements_ = 4;

constexpr uint8_t kPadPalette[HUD_RADAR_PADS][4] = {
    {79, 143, 255, 255}, {218, 68, 48, 255},  {255, 142, 246, 255}, {255, 228, 102, 255},
    {219, 32, 132, 255}, {241, 148, 24, 255}, {3, 219, 140, 255},   {154, 226, 41, 255},
};
constexpr float kDot = 10, kMarker = 14, kBall = 16, kExtra = 8;
constexpr SprUvRect kDotUv{18, 101, 8, 8}, kMarkerUv{18, 110, 8, 8}, kBallUv{1, 101, 16, 16}, kExtraUv{18, 101, 8, 8};
constexpr int kSideSlots = 11;     ///< dots per side
constexpr int kFirstPerson = 1, kLastPerson = 22;  ///< person 0 is the referee
constexpr uint32_t kAlphaOn = 255, kAlphaOff = 64;
// Tested against frameCounter: counts 0 to 15 give 0, 16 to 31 give 1, 32 to 47 give 0 again.
constexpr uint32_t kSwapBit = 1u << 4;  ///< the overlap order alternates every 16 frames
constexpr int kMaxExtras = 32;          ///< mode five's markers, a fixed pool
constexpr int kOverlayTexture = 1;      ///< the overlay picture that holds the radar's cells
constexpr uint8_t kDefaultKit[2][4] = {{240, 240, 240, 255}, {40, 80, 200, 255}};

HudRadarMarker gExtras[kMaxExtras];
// Parallel to gExtras; an entry stays null when there was no group to make its sprite in, so users
// test it first.
Sprite2D* gExtraSprites[kMaxExtras];
uint8_t gSlotPlaced[RADAR_SLOTS];  ///< 0 while the slot's point is (0, 0): it stays hidden

// An index out of range falls back to entry 0 rather than reading past the table.
const Placement& place() { return kPlacements[hudRadar.placement < uint32_t(kPlacements_) ? hudRadar.placement : 0]; }
bool wide() { return hudRadar.placement >= 2; }
bool visible() { return (hudRadar.flags & RADAR_SHOWN) && !(hudRadar.flags & RADAR_RELAYOUT); }

// Exactly (0, 0) counts as no point. No frame in kPlacements covers the screen centre, so a point
// inside a frame is never taken for an empty slot.
void setPoint(int slot, float x, float y) {
    mmHudSpriteSetPosition(slot, x, y);
    gSlotPlaced[slot] = (x != 0.0f || y != 0.0f) ? 1 : 0;
    mmHudSpriteSetVisible(slot, visible() && gSlotPlaced[slot]);
}
void hidePoint(int slot) {
    mmHudSpriteSetPosition(slot, 0, 0);
    gSlotPlaced[slot] = 0;
    mmHudSpriteSetVisible(slot, 0);
}

// The two frame slots follow the radar's visibility alone, because they never go through setPoint
// and their gSlotPlaced stays 0. The other slots also need a point, or unused dots would appear at
// the centre.
void applyVisible() {
    const int on = visible() ? 1 : 0;
    for (int s = 0; s < RADAR_SLOTS; s++) mmHudSpriteSetVisible(s, s <= RADAR_SLOT_FRAME + 1 ? on : on && gSlotPlaced[s]);
    for (int i = 0; i < hudRadar.extraCount; i++)
        if (gExtraSprites[i]) sprSetVisible(gExtraSprites[i], on && hudRadar.extras[i].rgba[3] && (hudRadar.extraFlags & 1u));
}

// Multiplies the switch's alpha by the fade: 64 with a fade of 128 gives 8192 / 255 = 32. Both
// factors are at most 255, so the result fits a byte. The extra markers are not touched; they
// carry their own alpha.
void applyAlpha() {
    const uint8_t a = uint8_t(hudRadar.alphaA * hudRadar.alphaB / 255);
    for (int s = 0; s < RADAR_SLOTS; s++) mmHudSpriteSetAlpha(s, a);
}

// A pitch point (x along the length, z across) to the frame, before the dot's
// half-size offset.
void toFrame(float px, float pz, float* outX, float* outY) {
    // The origin is the seam between the two halves. In placement 0 that is (-0.5, 153), and a
    // point at x = 13465 lands 0.95 * 61.5 = 58.4 to its right, just inside the edge at 61.5.
    const Placement& p = place();
    const float cx = p.x + p.w / 2, cy = p.y + p.h;
    const float sx = p.factorX * (p.w / 2) / p.halfLength, sy = p.factorY * p.h / p.halfWidth;
    // Tall frames turn the pitch a quarter: z runs horizontally and growing x goes up the screen,
    // hence the minus sign.
    const float ax = wide() ? pz : px, ay = wide() ? -px : pz;
    *outX = cx + sx * ax;
    *outY = cy + sy * ay;
}

// Does nothing while the radar is hidden or being re-laid out, so frameCounter counts completed
// passes and not frames. hudRadarMain still clears the request, which is why hudRadarShow makes a
// pass of its own.
void updatePositions() {
    if (!visible()) return;
    hudRadar.frameCounter++;
    const int swap = (hudRadar.frameCounter & kSwapBit) ? 1 : 0;
    // The slot ranges just changed sides: recolour them this frame (the
    // colours run after the positions), or each side shows the other's colour.
    if (((hudRadar.frameCounter - 1) ^ hudRadar.frameCounter) & kSwapBit) hudRadar.dirty |= RADAR_DIRTY_COLOURS;
    // The loop below moves the shared focus person to read each one, so the current index is kept
    // here and put back afterwards.
    const int keepFocus = hudFocusPerson().index;
    int used[2] = {0, 0};
    float dotX[kLastPerson + 1] = {}, dotY[kLastPerson + 1] = {};
    uint8_t dotShown[kLastPerson + 1] = {};
    for (int n = kFirstPerson; n <= kLastPerson; n++) {
        hudFocusPersonSet(n);
        const int side = hudFocusPersonSide() & 1;
        // Each side's persons take its range in person order; a twelfth has no dot.
        if (used[side] >= kSideSlots) continue;
        // The slot is taken before the shown test, so a hidden person still uses one up and those
        // after him keep theirs. Side 0's third person is in slot 12, or in slot 23 while swap is
        // 1.
        const int slot = ((side ^ swap) ? RADAR_SLOT_SIDE1 : RADAR_SLOT_SIDE0) + used[side]++;
        if (!hudFocusPersonShown()) {
            hidePoint(slot);
            continue;
        }
        float x = 0, z = 0;
        hudFocusPersonPos(&x, nullptr, &z);
        float fx = 0, fy = 0;
        toFrame(x, z, &fx, &fy);
        dotX[n] = fx - kDot / 2;
        dotY[n] = fy - kDot / 2;
        dotShown[n] = 1;
        setPoint(slot, dotX[n], dotY[n]);
    }
    hudFocusPersonSet(keepFocus);
    // Clears the tail of each range. Without it, a side with fewer persons would leave old dots
    // behind, also when the ranges change sides.
    for (int side = 0; side < 2; side++) {
        const int first = (side ^ swap) ? RADAR_SLOT_SIDE1 : RADAR_SLOT_SIDE0;
        for (int k = used[side]; k < kSideSlots; k++) hidePoint(first + k);
    }
    float bx = 0, bz = 0;
    hudBallPos(&bx, nullptr, &bz);
    float fx = 0, fy = 0;
    toFrame(bx, bz, &fx, &fy);
    setPoint(RADAR_SLOT_BALL, fx - kBall / 2, fy - kBall / 2);

    // Markers reuse the dot positions found above, so this must follow the person loop. A person
    // without a dot, hidden or beyond the eleventh of his side, gets no marker. The slot comes
    // from the pad number, not from the loop index.
    uint8_t marked[HUD_RADAR_PADS] = {};
    for (int c = 0; c < HUD_RADAR_PADS; c++) {
        if (!hudPadPersonSet(c) || !hudPadPersonShown()) continue;
        const uint32_t pad = hudPadPersonPadIndex();
        const int person = hudPadPersonIndex();
        if (pad >= uint32_t(HUD_RADAR_PADS) || person < kFirstPerson || person > kLastPerson || !dotShown[person]) continue;
        // The marker is centred on the dot.
        setPoint(RADAR_SLOT_PADS + int(pad), dotX[person] + (kDot - kMarker) / 2, dotY[person] + (kDot - kMarker) / 2);
        marked[pad] = 1;
    }
    for (int pad = 0; pad < HUD_RADAR_PADS; pad++)
        if (!marked[pad]) hidePoint(RADAR_SLOT_PADS + pad);

    if (!(hudRadar.extraFlags & 1u)) return;
    const Placement& p = place();
    const float sx = p.factorX * (p.w / 2) / p.halfLength, sy = p.factorY * p.h / p.halfWidth;
    const float cx = p.x + p.w / 2, cy = p.y + p.h;
    for (int i = 0; i < hudRadar.extraCount; i++) {
        Sprite2D* s = gExtraSprites[i];
        const HudRadarMarker& m = hudRadar.extras[i];
        if (!s) continue;
        // Alpha 0 means an unused entry, which is hidden without being placed.
        if (!m.rgba[3]) {
            sprSetVisible(s, 0);
            continue;
        }
        const float ex = wide() ? sy * m.z : sx * m.x, ey = wide() ? -(sx * m.x) : sy * m.z;
        const float pos[4] = {cx + ex, cy + ey, 0, 1};
        sprSetPosition(s, pos);
        sprSetColour(s, m.rgba);
        sprSetVisible(s, visible() ? 1 : 0);
    }
}

// Moves and resizes both halves, then recomputes the points, since those on screen still belong to
// the old frame.
void applyPlacement() {
    const Placement& p = place();
    mmHudSpriteSetPosition(RADAR_SLOT_FRAME, p.x, p.y);
    mmHudSpriteSetCorners(RADAR_SLOT_FRAME, p.w, p.h);
    mmHudSpriteSetUvRect(RADAR_SLOT_FRAME, &p.uv);
    mmHudSpriteSetPosition(RADAR_SLOT_FRAME + 1, p.x, p.y + p.h);
    mmHudSpriteSetCorners(RADAR_SLOT_FRAME + 1, p.w, p.h);
    // The lower half is the upper one mirrored: its v runs from the bottom up.
    const uint16_t right = uint16_t(p.uv.u + p.uv.w), bottom = uint16_t(p.uv.v + p.uv.h);
    // For placement 0 the first two corners get v 47 and the last two v 1, with u from 132 to 255,
    // so the halves meet on the same texture edge.
    const uint16_t mirrored[4][2] = {{p.uv.u, bottom}, {right, bottom}, {p.uv.u, p.uv.v}, {right, p.uv.v}};
    sprSetUvCorners(mmHudSprite(RADAR_SLOT_FRAME + 1), mirrored);
    updatePositions();
}

void applyColours() {
    const uint8_t (*pair)[4] = (hudRadar.flags & RADAR_BY_PALETTE) ? hudRadar.paletteColours : hudRadar.teamColours;
    const int swap = (hudRadar.frameCounter & kSwapBit) ? 1 : 0;
    for (int k = 0; k < 2 * kSideSlots; k++) {
        const int slot = RADAR_SLOT_SIDE0 + k;
        uint8_t c[4];
        // Undoes the swap of the slot ranges, so the colour stays with its side: with swap 1,
        // slots 10 to 20 hold side 1 and take pair[1]. Just three bytes are copied, because alpha
        // belongs to applyAlpha.
        std::memcpy(c, pair[(k >= kSideSlots) ^ swap], 3);
        uint8_t now[4] = {0, 0, 0, 255};
        mmHudSpriteGetColour(slot, now);
        c[3] = now[3];  // each keeps its alpha
        mmHudSpriteSetColour(slot, c);
    }
    mmHudSpriteSetUvRect(RADAR_SLOT_BALL, &kBallUv);
}

using Routine = void (*)();
struct DirtyStep {
    uint32_t bit;
    Routine run;
};
// Positions before colours, so that a swap of the overlap order recolours at once.
constexpr DirtyStep kSteps[] = {
    {RADAR_DIRTY_VISIBLE, applyVisible},     {RADAR_DIRTY_ALPHA, applyAlpha},
    {RADAR_DIRTY_PLACEMENT, applyPlacement}, {RADAR_DIRTY_POSITIONS, updatePositions},
    {RADAR_DIRTY_COLOURS, applyColours},
};

int showCallback(int shown) {
    hudRadarShow(shown);
    return HUD_SLOT_RADAR;
}
int fadeCallback(int alpha) {
    hudRadarSetFade(alpha);
    return HUD_SLOT_RADAR;
}

// The side's own colour of the match: the display colour the kit choice gave
// it (both sides told apart), else, for a match set up without the kit
// choice, its kit's first colour.
void kitColour(uint8_t out[4], int side) {
    const uint32_t c = sideDisplayColour[side];
    if (c) {
        for (int i = 0; i < 3; i++) out[i] = uint8_t(c >> (8 * i));
    } else if (!mtKitColourMatch(out, mtMatchSetup.teamId[side], side, 0, 0)) {
        std::memcpy(out, kDefaultKit[side], 4);
    }
    out[3] = 255;
}

// The sprite starts hidden at (0, 0), which matches a cleared gSlotPlaced entry.
void createSprite(int slot, float size, const SprUvRect& uv, const uint8_t* colour) {
    Sprite2D* s = mmHudSpriteCreateUv(slot, 0, 0, size, size, &uv, mmHudGroupA(), mmHudTexture(kOverlayTexture));
    if (s && colour) sprSetColour(s, colour);
    mmHudSpriteSetVisible(slot, 0);
}

}  // namespace

// A pad number outside 0 to 7 gives the first colour, so the result is never null.
const uint8_t* hudPadColour(int pad) { return kPadPalette[pad >= 0 && pad < HUD_RADAR_PADS ? pad : 0]; }

void hudTeamColour(int side, uint8_t out[4]) {
    if (out) kitColour(out, side & 1);
}

// The clearing must come before the rest, which sets alphas and raises the colour bit. The shown
// flag is left off, so nothing appears until hudRadarShow. The dots are made without a colour and
// get theirs in the first hudRadarMain.
void hudRadarInstall() {
    std::memset(&hudRadar, 0, sizeof hudRadar);
    std::memset(gSlotPlaced, 0, sizeof gSlotPlaced);
    hudRadar.alphaA = hudRadar.alphaB = 255;
    hudRadar.extras = gExtras;
    const Placement& p = place();
    mmHudSpriteCreateUv(RADAR_SLOT_FRAME, p.x, p.y, p.w, p.h, &p.uv, mmHudGroupA(), mmHudTexture(kOverlayTexture));
    mmHudSpriteCreateUv(RADAR_SLOT_FRAME + 1, p.x, p.y + p.h, p.w, p.h, &p.uv, mmHudGroupA(), mmHudTexture(kOverlayTexture));
    mmHudSpriteSetVisible(RADAR_SLOT_FRAME, 0);
    mmHudSpriteSetVisible(RADAR_SLOT_FRAME + 1, 0);
    for (int pad = 0; pad < HUD_RADAR_PADS; pad++) createSprite(RADAR_SLOT_PADS + pad, kMarker, kMarkerUv, kPadPalette[pad]);
    for (int k = 0; k < 2 * kSideSlots; k++) createSprite(RADAR_SLOT_SIDE0 + k, kDot, kDotUv, nullptr);
    createSprite(RADAR_SLOT_BALL, kBall, kBallUv, nullptr);
    uint8_t a[4], b[4];
    kitColour(a, 0);
    kitColour(b, 1);
    hudRadarSetTeamColours(a, b);
    mmHudElementRegister(HUD_SLOT_RADAR, hudRadarMain, hudRadarEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_RADAR, showCallback, fadeCallback);
}

void hudRadarMain() {
    // Copies the overlay's refresh state into a flag of its own. A change raises just the
    // visibility bit; the points are kept, so the dots return where they were.
    const uint32_t relayout = mmHudIsRefreshing() ? uint32_t(RADAR_RELAYOUT) : 0u;
    if ((hudRadar.flags & RADAR_RELAYOUT) != relayout) {
        hudRadar.flags = (hudRadar.flags & ~RADAR_RELAYOUT) | relayout;
        hudRadar.dirty |= RADAR_DIRTY_VISIBLE;
    }
    // The bit is read afresh for each step, so updatePositions can still raise the colour bit for
    // the step after it. A bit raised for a step already passed would be lost in the clearing
    // below.
    for (const DirtyStep& step : kSteps)
        if (hudRadar.dirty & step.bit) step.run();
    hudRadar.dirty = 0;
}

void hudRadarEnd() {
    // Must precede the clearing, while the marker sprites are still to be taken out of their
    // group.
    hudRadarExtraDestroy();
    std::memset(&hudRadar, 0, sizeof hudRadar);
}

// With the radar switch off the radar is dimmed to 64, not hidden. The extra markers' enable bit
// is set or cleared along with the shown flag, overriding an earlier hudRadarExtraEnable.
void hudRadarShow(int show) {
    hudRadar.alphaA = (DisplayOptionsWord & DISPLAY_RADAR) ? kAlphaOn : kAlphaOff;
    hudRadar.dirty |= RADAR_DIRTY_VISIBLE | RADAR_DIRTY_ALPHA;
    hudRadar.flags = show ? hudRadar.flags | uint32_t(RADAR_SHOWN) : hudRadar.flags & ~uint32_t(RADAR_SHOWN);
    hudRadar.extraFlags = show ? hudRadar.extraFlags | 1u : hudRadar.extraFlags & ~1u;
    // Needs the shown flag set above, else the pass would return at once. It gives the slots their
    // points before the pending visibility step looks at them.
    if (show) updatePositions();
}

void hudRadarSetFade(int alpha) {
    // Clamped so that the product in applyAlpha stays within a byte: -5 becomes 0 and 300 becomes
    // 255.
    hudRadar.alphaB = uint32_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    hudRadar.dirty |= RADAR_DIRTY_ALPHA;
}

void hudRadarSetPlacement(int cameraClass, int variant) {
    // Any nonzero argument counts as 1, so the index stays within 0 to 3; a wide camera with the
    // second variant gives 3.
    hudRadar.placement = uint32_t((cameraClass ? 2 : 0) + (variant ? 1 : 0));
    hudRadar.dirty |= RADAR_DIRTY_PLACEMENT;
}
void hudRefreshRadarOptions() {
    const int wide = hudOptCameraKindHigh();
    // Each camera class has its own variant switch, so changing class can also change the variant.
    const uint16_t variantBit = wide ? DISPLAY_RADAR_VARIANT_B : DISPLAY_RADAR_VARIANT_A;
    hudRadarSetPlacement(wide, (DisplayOptionsWord & variantBit) ? 1 : 0);
    hudRadar.alphaA = (DisplayOptionsWord & DISPLAY_RADAR) ? kAlphaOn : kAlphaOff;
    hudRadar.dirty |= RADAR_DIRTY_ALPHA;
}

// Keeps the variant in the low bit: placement 1 becomes 3 for a wide camera.
void hudRadarSetCameraClass(int cameraClass) { hudRadarSetPlacement(cameraClass, int(hudRadar.placement & 1u)); }

// The first colour goes to the entry of the side that kicks off first: when that is side 1,
// colourA lands in entry 1 and colourB in entry 0.
void hudRadarSetTeamColours(const uint8_t colourA[4], const uint8_t colourB[4]) {
    const int first = mtFirstKickOffSide() & 1;
    std::memcpy(hudRadar.teamColours[first], colourA, 4);
    std::memcpy(hudRadar.teamColours[first ^ 1], colourB, 4);
    hudRadar.dirty |= RADAR_DIRTY_COLOURS;
}

void hudRadarSetPaletteColours(const uint8_t* colourA, const uint8_t* colourB) {
    // Colours given while palette mode is off are dropped, so hudRadarUsePalette(1) has to come
    // first.
    if (!(hudRadar.flags & RADAR_BY_PALETTE)) return;
    const int first = mtFirstKickOffSide() & 1;
    if (colourA) std::memcpy(hudRadar.paletteColours[first], colourA, 4);
    if (colourB) std::memcpy(hudRadar.paletteColours[first ^ 1], colourB, 4);
    hudRadar.dirty |= RADAR_DIRTY_COLOURS;
}

// Team and palette colours are stored apart, so switching back and forth loses neither.
void hudRadarUsePalette(int flag) {
    const uint32_t want = flag ? uint32_t(RADAR_BY_PALETTE) : 0u;
    if ((hudRadar.flags & RADAR_BY_PALETTE) == want) return;
    hudRadar.flags = (hudRadar.flags & ~uint32_t(RADAR_BY_PALETTE)) | want;
    hudRadar.dirty |= RADAR_DIRTY_COLOURS;
}
int hudRadarUsesPalette() { return (hudRadar.flags & RADAR_BY_PALETTE) ? 1 : 0; }
// hudRadarMain does not raise this bit itself, so the dots move just when someone asks. A request
// made while the radar is hidden is dropped.
void hudRadarRequestUpdate() { hudRadar.dirty |= RADAR_DIRTY_POSITIONS; }

// Removes the earlier markers first, so calling it again leaves no sprites behind. The count is
// held to 0 to 32: 40 gives 32. The entries start with alpha 0 and stay hidden until
// hudRadarExtraSet fills them.
void hudRadarExtraCreate(int n) {
    hudRadarExtraDestroy();
    // hudRadarEnd clears this pointer, so it is set again here.
    hudRadar.extras = gExtras;
    hudRadar.extraCount = n < 0 ? 0 : n > kMaxExtras ? kMaxExtras : n;
    for (int i = 0; i < hudRadar.extraCount; i++) {
        gExtras[i] = HudRadarMarker{};
        Sprite2D* s = mmHudGroupB() ? sprGroupAddSprite(mmHudGroupB()) : nullptr;
        gExtraSprites[i] = s;
        if (!s) continue;
        const SprRect r{0, 0, kExtra, kExtra};
        sprSetCornerPositions(s, &r);
        sprSetTexture(s, mmHudTexture(kOverlayTexture));
        sprSetUvRect(s, &kExtraUv);
        sprSetVisible(s, 0);
    }
}

// Copies the entries, so the caller's array need not outlive the call. Call it after
// hudRadarExtraCreate, since the count limits n; a shorter list leaves the remaining markers as
// they were.
void hudRadarExtraSet(int n, const HudRadarMarker* entries) {
    if (!entries) return;
    if (n > hudRadar.extraCount) n = hudRadar.extraCount;
    for (int i = 0; i < n; i++) gExtras[i] = entries[i];
    hudRadar.dirty |= RADAR_DIRTY_POSITIONS;
}

void hudRadarExtraEnable(int flag) {
    hudRadar.extraFlags = flag ? hudRadar.extraFlags | 1u : hudRadar.extraFlags & ~1u;
    // Both bits are needed: the position step skips the markers once they are disabled, so the
    // visibility step has to hide them.
    hudRadar.dirty |= RADAR_DIRTY_VISIBLE | RADAR_DIRTY_POSITIONS;
}

void hudRadarExtraDestroy() {
    // Walks the whole pool and not just extraCount. If the group is already gone, the pointers are
    // dropped without a removal.
    for (int i = 0; i < kMaxExtras; i++) {
        if (gExtraSprites[i] && mmHudGroupB()) sprGroupRemoveSprite(mmHudGroupB(), gExtraSprites[i]);
        gExtraSprites[i] = nullptr;
    }
    hudRadar.extraCount = 0;
}
