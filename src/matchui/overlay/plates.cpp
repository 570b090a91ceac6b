/*
 * Draws a marker over each player a pad controls, as an arrow sprite and a label sprite.
 * hudNamePlatesRequest asks for an update and hudPlatesMain uses that request up: fillSources
 * reads the pads and persons into hudPlates.source, then each active plate goes through makeLabel,
 * placePlate and applySprites. What must last between updates, such as the label, the arrow kind
 * and the blink count, stays in hudPlates.plate. hudNamePlatesInstall leaves the visible bits
 * clear, so no plate appears before hudNamePlatesEnable sets them. The pad name calls form a
 * bracket: hudPadNamesTake copies the names, and hudPadNamesApply later rebuilds the labels if a
 * name differs.
 */
#include "matchui/overlay/plates.h"

#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/core/match.h"
#include "match/core/reads.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/readouts.h"
#include "matchui/overlay/squadtexts.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttex.h"
#include "ui/texttexlist.h"

PlateState hudPlates;

namespace {

constexpr float kScreenW = 512, kScreenH = 448;  ///< the overlay's logical screen
constexpr int kOverlayTexture = 1;               ///< the picture with the arrows and pad icons
constexpr uint8_t kLabelNormal = 10, kLabelBlink = 11;
// Updates a blink lasts, indexed by the two blink bits: kind 1 runs 12 updates, kind 3 runs 4.
// Entry 0 is never loaded, since kind 0 stops the blink.
constexpr uint8_t kBlinkFrames[4] = {0, 12, 8, 4};
constexpr float kNameScale = 0.75f;
constexpr float kIconW = 11, kIconH = 12, kArrow = 8;
constexpr float kRaise = 16;          ///< an on-screen plate stands this far above its player
constexpr float kSideClampY = 16;     ///< a plate clamped only at a side keeps this far off the bottom
constexpr float kFadeReach = 500;     ///< past this overshoot the alpha stays at its floor
constexpr float kFadeSlope = 0.51f;
constexpr uint8_t kAlphaFloor = 44, kAlphaOn = 255;
constexpr float kKeepInX = 14, kKeepInTop = 15, kKeepInBottom = 16;
constexpr int kGameModeSeven = 7, kShootoutSituation = 8;
constexpr float kPlaneCentre = 2048;  ///< the projected plane's centre
constexpr float kBehindEye = 4096;
// The pad icons (one digit each) and the arrows, cells of the mark picture.
constexpr SprUvRect kPadIcons[10] = {{1, 1, 11, 12},  {13, 1, 11, 12}, {25, 1, 11, 12}, {37, 1, 11, 12},
                                     {49, 1, 11, 12}, {61, 1, 11, 12}, {73, 1, 11, 12}, {85, 1, 11, 12},
                                     {97, 1, 11, 12}, {109, 1, 11, 12}};
// Indexed by PLATE_ARROW_*, so the order must match that enum. The plain plate and the bottom edge
// share one cell because both arrows point down.
constexpr SprUvRect kArrows[5] = {{1, 15, 8, 8}, {10, 15, 8, 8}, {1, 15, 8, 8}, {19, 15, 8, 8}, {28, 15, 8, 8}};

char gNameCopy[HUD_PAD_OWNERS][HUD_PAD_NAME_COPY];
bool gNamesTaken = false;

int arrowSlot(int n) { return HUD_PLATE_ARROW_SPRITE + n; }
int labelSlot(int n) { return HUD_PLATE_LABEL_SPRITE + n; }
// The mode is part of the comparison because the numbers alone are ambiguous: pad 1's owner name
// and the player at side 1, slot 0 both store {1, 0}.
bool sameSource(const Plate& p, uint8_t mode, uint32_t a, uint32_t b) {
    return p.mode == mode && p.source[0] == a && p.source[1] == b;
}

// The label is the pad owner's name when the pad has one, else the player's
// squad name, else the pad's icon.
uint8_t plateKindOf(int pad, int side, int slot) {
    if (pad >= 0 && pad < HUD_PAD_OWNERS && hudPadOwnerNames[pad][0]) return PLATE_LABEL_OWNER;
    if (hudSquadName(side, slot)) return PLATE_LABEL_PLAYER;
    return PLATE_LABEL_ICON;
}

// Where the person's object stands on the screen: its projected words over
// the depth times the screen distance, less the plane's centre. Behind the eye
// the point is taken far below the screen, so the plate sticks to the bottom.
void personScreenPoint(int person, float* x, float* y) {
    *x = *y = 0;
    // The focus person is a selection shared with other code, so the index is kept here and set
    // back on the way out. With no person or no object the point stays at 0, 0, the screen centre.
    const int keep = hudFocusPerson().index;
    if (hudFocusPersonSet(person) && hudFocusPerson().object) {
        const EngineObject* o = hudFocusPerson().object;
        // With w = 2 and screenX = 2560, x becomes (2560 + 2048) / 2 - 2048 = 256, the right edge.
        // A w of zero or less has no usable quotient and takes the other branch.
        const float w = o->depth * sysViewGetScreenDist();
        if (w > 0) {
            *x = (o->screenX + kPlaneCentre) / w - kPlaneCentre;
            *y = (o->screenY + kPlaneCentre) / w - kPlaneCentre;
        } else {
            *y = kBehindEye;
        }
    }
    hudFocusPersonSet(keep);
}

void fillSources() {
    const bool paused = mtPauseByte != 0;
    // The projected point is scaled by the screen height over 448, on both axes. Before the screen
    // has a height the factor is 1.
    const float scale = sprScreen.heightF > 0 ? sprScreen.heightF / kScreenH : 1.0f;
    for (int c = 0; c < HUD_PLATES; c++) {
        PlateSource& s = hudPlates.source[c];
        s = PlateSource{};
        // Clearing the source leaves pad 0, which is a real pad, so the no-plate mark has to be
        // set before the early continue.
        s.pad = HUD_PLATE_NO_PAD;
        // Selects the pad person that the hudPadPerson calls below read, so it must come first in
        // each round.
        if (!hudPadPersonSet(c)) continue;
        s.pad = uint8_t(hudPadPersonPadIndex());
        const uint8_t blink = paused ? 0 : uint8_t(plRequestLevelOfPad(s.pad) & 3u);
        // An active person without the special flag and with blink kind 3 gives 1 + (3 << 2) = 13.
        // While the match is paused the blink bits are 0, which ends a running blink at the next
        // update.
        s.flags = uint8_t((hudPadPersonShown() ? PLATE_SRC_ACTIVE : 0) | (hudPadPersonShownB() ? PLATE_SRC_SPECIAL : 0) |
                          (blink << PLATE_SRC_BLINK_SHIFT));
        float x = 0, y = 0;
        personScreenPoint(hudPadPersonIndex(), &x, &y);
        s.x = x * scale;
        s.y = y * scale;
        s.labelKind = kLabelNormal;
        s.padNumber = s.pad;
        s.side = uint8_t(hudPadPersonSide() & 1);
        s.slot = uint8_t(hudPadPersonSlot());
        // Comes last because it looks up names by the pad, side and slot filled in above.
        s.plateKind = plateKindOf(s.pad, s.side, s.slot);
    }
}

// In these situations hudPlatesMain drops plates without the special flag, and placePlate hides
// those that would stick to an edge.
bool specialMode() {
    return mtGameModeWord == uint32_t(kGameModeSeven) ||
           (sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && mtSituationNow() == kShootoutSituation);
}

// A label from its source; a change of source makes it again.
void makeLabel(Plate& p, int n, const PlateSource& s) {
    const uint32_t a = s.plateKind == PLATE_LABEL_PLAYER ? s.side : s.pad;
    const uint32_t b = s.plateKind == PLATE_LABEL_PLAYER ? s.slot : 0;
    // An unchanged source keeps its label, so textures and rectangles are not set again at every
    // update.
    if (p.label && sameSource(p, s.plateKind, a, b)) return;
    // The icon has no label texture, so it is recognised by its mode and by a width already set.
    if (!p.label && p.mode == PLATE_LABEL_ICON && sameSource(p, s.plateKind, a, b) && p.labelW > 0) return;
    p.mode = s.plateKind;
    p.source[0] = a;
    p.source[1] = b;
    p.label = nullptr;
    const int slot = labelSlot(n);
    if (s.plateKind == PLATE_LABEL_OWNER || s.plateKind == PLATE_LABEL_PLAYER) {
        p.label = s.plateKind == PLATE_LABEL_OWNER ? lstTextTexListGet(hudTextList(3), s.pad) : hudSquadName(s.side, s.slot);
    }
    if (p.label) {
        mmHudSpriteSetTexture(slot, sprTexFind(p.label->textureId));
        const SprUvRect uv{0, 0, p.label->width, p.label->height};
        mmHudSpriteSetUvRect(slot, &uv);
        // The sprite is drawn at three quarters of the texture's size while the rectangle still
        // covers all of it: a name 80 wide is drawn 60 wide.
        p.labelW = float(p.label->width) * kNameScale;
        p.labelH = float(p.label->height) * kNameScale;
    } else {
        // Also reached when a name was wanted but no texture was found. The mode then says icon
        // while the source still asks for a name, so the shortcuts above fail and the name is
        // looked up again at the next update.
        p.mode = PLATE_LABEL_ICON;
        mmHudSpriteSetTexture(slot, mmHudTexture(kOverlayTexture));
        // The picture has ten digit cells; a number past 9 takes cell 0 instead of reading past
        // the table.
        mmHudSpriteSetUvRect(slot, &kPadIcons[s.padNumber < 10 ? s.padNumber : 0]);
        p.labelW = kIconW;
        p.labelH = kIconH;
    }
    mmHudSpriteSetCorners(slot, p.labelW, p.labelH);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

void placePlate(Plate& p, int n, const PlateSource& s, bool special) {
    float at[2] = {};
    uint8_t alpha = kAlphaOn;
    const int arrow = hudPlateClamp(s.x, s.y, at, &alpha);
    const bool clamped = arrow != PLATE_ARROW_BELOW;
    // The special modes show a plate only while its player is on the screen.
    p.shown = !(special && clamped);
    p.alpha = alpha;
    // Install sets the arrow to 255, which no kind equals, so the first update always sets the
    // rectangle.
    if (uint8_t(arrow) != p.arrow) {
        p.arrow = uint8_t(arrow);
        mmHudSpriteSetUvRect(arrowSlot(n), &kArrows[p.arrow]);
    }
    p.anchor[0] = at[0];
    p.anchor[1] = at[1];
    // The label over the point, the arrow between them; at an edge the arrow
    // points out of the screen and the label stands inside it.
    float lx = at[0] - p.labelW / 2, ly = at[1] - p.labelH - kArrow;
    // This default serves the plain plate and the bottom edge. For an anchor at 0, 84 and an 11 by
    // 12 icon, the arrow covers y 76 to 84 and the label y 64 to 76.
    float ax = at[0] - kArrow / 2, ay = at[1] - kArrow;
    switch (p.arrow) {
    case PLATE_ARROW_TOP:
        ay = at[1];
        ly = ay + kArrow;
        break;
    case PLATE_ARROW_LEFT:
        ax = at[0];
        ay = at[1] - kArrow / 2;
        lx = ax + kArrow + 1;
        ly = at[1] - p.labelH / 2;
        break;
    case PLATE_ARROW_RIGHT:
        ax = at[0] - kArrow;
        ay = at[1] - kArrow / 2;
        lx = ax - p.labelW - 1;
        ly = at[1] - p.labelH / 2;
        break;
    default:
        break;
    }
    const int step = p.blinking ? p.blink % 2 : 0;
    lx = clampf(lx, -kScreenW / 2 + kKeepInX * step, kScreenW / 2 - p.labelW);
    // Keeps the label clear of the top and bottom borders after the arrow has placed it. At the
    // top edge the arrow sits at -224 and asks for a label at -216, which is moved down to -209.
    ly = clampf(ly, -kScreenH / 2 + kKeepInTop, kScreenH / 2 - kKeepInBottom - p.labelH);
    const float arrowRect[4] = {ax, ay, kArrow, kArrow}, labelRect[4] = {lx, ly, p.labelW, p.labelH};
    std::memcpy(p.arrowRect, arrowRect, sizeof arrowRect);
    std::memcpy(p.labelRect, labelRect, sizeof labelRect);
}

void applySprites(const Plate& p, int n) {
    // Both visible bits and the plate's own shown flag are needed, so an update cannot bring back
    // plates that hudNamePlatesEnable switched off.
    const bool on = (p.visible & (PLATE_SHOWN_A | PLATE_SHOWN_B)) == (PLATE_SHOWN_A | PLATE_SHOWN_B) && p.shown;
    uint8_t rgba[4];
    // Works on a copy of the pad's colour, because the alpha is replaced by the plate's own fade.
    std::memcpy(rgba, hudPadColour(p.colour), 4);
    rgba[3] = p.alpha;
    // A blinking label is seen every other update.
    const bool labelOn = on && !(p.blinking && (p.blink & 1u));
    const int slots[2] = {arrowSlot(n), labelSlot(n)};
    const float* rects[2] = {p.arrowRect, p.labelRect};
    for (int k = 0; k < 2; k++) {
        mmHudSpriteSetPosition(slots[k], rects[k][0], rects[k][1]);
        mmHudSpriteSetCorners(slots[k], rects[k][2], rects[k][3]);
        mmHudSpriteSetColour(slots[k], rgba);
        mmHudSpriteSetVisible(slots[k], k == 0 ? on : labelOn);
    }
}

void hide(int n) {
    mmHudSpriteSetVisible(arrowSlot(n), 0);
    mmHudSpriteSetVisible(labelSlot(n), 0);
}

int showCallback(int shown) {
    hudNamePlatesEnable(shown);
    return HUD_SLOT_PLATES;
}

}  // namespace

// Points are measured from the screen centre, so the limits are 256 across and 224 down. A point
// exactly on a limit already counts as off the screen.
int hudPlateClamp(float x, float y, float out[2], uint8_t* alpha) {
    const float hw = kScreenW / 2, hh = kScreenH / 2;
    int arrow = PLATE_ARROW_BELOW;
    float over = 0;
    bool vertical = false;
    if (y >= hh) {
        over = y - hh;
        y = hh;
        arrow = PLATE_ARROW_BOTTOM;
        vertical = true;
    } else if (y <= -hh) {
        over = -hh - y;
        y = -hh;
        arrow = PLATE_ARROW_TOP;
        vertical = true;
    }
    if (x >= hw) {
        // In a corner the larger overshoot sets the fade and the side arrow wins. The point 300,
        // 250 overshoots by 44 and 26, ends at 256, 224 with the right arrow, and fades by 44.
        over = x - hw > over ? x - hw : over;
        x = hw;
        arrow = PLATE_ARROW_RIGHT;
    } else if (x <= -hw) {
        over = -hw - x > over ? -hw - x : over;
        x = -hw;
        arrow = PLATE_ARROW_LEFT;
    }
    if ((arrow == PLATE_ARROW_LEFT || arrow == PLATE_ARROW_RIGHT) && !vertical && y > hh - kSideClampY) y = hh - kSideClampY;
    uint8_t a = kAlphaOn;
    if (arrow != PLATE_ARROW_BELOW) {
        const float d = over < kFadeReach ? over : kFadeReach;
        // An overshoot of 44 gives (500 - 44) * 0.51 = 232. The floor of 44 takes over from an
        // overshoot of about 414.
        const float f = (kFadeReach - d) * kFadeSlope;
        a = uint8_t(f > kAlphaFloor ? f : kAlphaFloor);
    } else {
        y -= kRaise;
    }
    out[0] = x;
    out[1] = y;
    if (alpha) *alpha = a;
    return arrow;
}

void hudNamePlatesInstall() {
    // Clears the visible bits as well, so plates stay off after an install until they are enabled.
    hudPlates = PlateState{};
    for (int n = 0; n < HUD_PLATES; n++) {
        Plate& p = hudPlates.plate[n];
        p.arrow = 255;
        p.mode = 255;
        p.colour = uint8_t(n);
        mmHudSpriteCreateUv(arrowSlot(n), 0, 0, kArrow, kArrow, &kArrows[0], mmHudGroupA(), mmHudTexture(kOverlayTexture));
        mmHudSpriteCreateUv(labelSlot(n), 0, 0, kIconW, kIconH, &kPadIcons[n], mmHudGroupA(), mmHudTexture(kOverlayTexture));
        hide(n);
    }
    mmHudElementRegister(HUD_SLOT_PLATES, hudPlatesMain, hudPlatesEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_PLATES, showCallback, nullptr);
}

// Only these three top modes can ask for an update. In other modes hudPlatesMain returns at once
// and the sprites keep their last state.
void hudNamePlatesRequest() {
    const uint32_t top = sysModeGet(0);
    if (top == SYS_MODE_8_OFFLINE_MATCH || top == SYS_MODE_14_MODE_FIVE || top == SYS_MODE_15_ONLINE) hudPlates.requested = 1;
}

// Switching off hides the sprites at once. Switching on only sets the bits, and the plates appear
// at the next requested update.
void hudNamePlatesEnable(int flag) {
    for (int n = 0; n < HUD_PLATES; n++) {
        Plate& p = hudPlates.plate[n];
        p.visible = flag ? uint8_t(PLATE_SHOWN_A | PLATE_SHOWN_B) : 0;
        if (!flag) hide(n);
    }
}

void hudPlatesMain() {
    if (!hudPlates.requested) return;
    hudPlates.requested = 0;
    fillSources();
    const bool special = specialMode();
    for (int n = 0; n < HUD_PLATES; n++) {
        const PlateSource& s = hudPlates.source[n];
        Plate& p = hudPlates.plate[n];
        if (s.pad == HUD_PLATE_NO_PAD) {
            p.shown = 0;
            hide(n);
            continue;
        }
        // The plate of an inactive person is skipped, not hidden: its sprites stay as the last
        // update left them.
        if (!(s.flags & PLATE_SRC_ACTIVE)) continue;
        if (special && !(s.flags & PLATE_SRC_SPECIAL)) {
            p.shown = 0;
            hide(n);
            continue;
        }
        const uint8_t blink = uint8_t((s.flags >> PLATE_SRC_BLINK_SHIFT) & 3u);
        if (!blink) {
            p.blinking = 0;
        } else if (!p.blinking) {
            // The count is loaded only when a blink starts, so a change of kind during a blink
            // takes effect after the running count ends.
            p.blinking = 1;
            p.blink = kBlinkFrames[blink];
            hudPlates.source[n].labelKind = kLabelBlink;
        }
        // Kind 3 loads 4 and counts 3, 2, 1, 0 from this same update on. applySprites hides the
        // label on the odd counts, and at 0 the blink ends and may be started again by the next
        // source.
        if (p.blinking && p.blink && --p.blink == 0) p.blinking = 0;
        p.colour = s.pad;
        makeLabel(p, n, s);
        placePlate(p, n, s, special);
        applySprites(p, n);
    }
}

void hudPlatesEnd() {
    for (int n = 0; n < HUD_PLATES; n++) {
        mmHudSpriteRemove(arrowSlot(n));
        mmHudSpriteRemove(labelSlot(n));
    }
    // The label pointers are dropped, not freed: the plates only borrow textures from the text
    // lists.
    hudPlates = PlateState{};
}

void hudPadNamesTake() {
    for (int i = 0; i < HUD_PAD_OWNERS; i++) {
        std::memset(gNameCopy[i], 0, HUD_PAD_NAME_COPY);
        // A name may fill its bytes without an end: at most the copy's room less its end.
        const size_t n = strnlen(hudPadOwnerNames[i], HUD_PAD_NAME_COPY - 1);
        std::memcpy(gNameCopy[i], hudPadOwnerNames[i], n);
    }
    gNamesTaken = true;
}

// Compares at most 45 characters, the number hudPadNamesTake can copy. Without a copy taken it
// answers 0.
int hudPadNamesChanged() {
    if (!gNamesTaken) return 0;
    for (int i = 0; i < HUD_PAD_OWNERS; i++)
        if (std::strncmp(gNameCopy[i], hudPadOwnerNames[i], HUD_PAD_NAME_COPY - 1) != 0) return 1;
    return 0;
}

void hudPadNamesApply() {
    if (hudPadNamesChanged()) {
        hudPadNamesListRebuild();
        // Every label is made again from its source at the next update.
        for (Plate& p : hudPlates.plate) {
            p.label = nullptr;
            // 255 matches no label kind, so neither shortcut in makeLabel can keep the old label
            // or icon.
            p.mode = 255;
        }
    }
    // Ends the bracket: another apply does nothing until the names are taken again.
    gNamesTaken = false;
}
