/*
 * Shows each screen side's flag bits as a packed column of icons in eight overlay sprites. Every
 * update maps the two screen sides to match sides, reduces each to a four-bit mask and redraws a
 * column only when its mask differs from the last one drawn. A sprite is seen only when the
 * display option, the show callback's mask and the drawn mask all agree. Creation must come first,
 * since it sets the first sprite slot and registers the update, show, fade and end callbacks.
 */
#include "matchui/overlay/sideicons.h"

#include "match/core/match.h"
#include "match/core/teamblock.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/modes/playerpanels.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/readouts.h"
#include "runtime/modestack.h"
#include "ui/sprite.h"

SideIconState hudSideIcons;

namespace {

constexpr int kPerSide = 4;
constexpr float kIconX[2] = {-246, 225};
constexpr float kIconY[kPerSide] = {183, 167, 151, 135};
constexpr int kOverlayTexture = 1;  ///< the overlay picture that holds the icon cells
struct IconSet {
    float w, h;
    SprUvRect uv[kPerSide];
};
// Set 0 is a column of four 17 x 18 cells; set 1 takes four wider cells in
// another order.
constexpr IconSet kSets[2] = {
    {17, 18, {{89, 33, 17, 18}, {89, 51, 17, 18}, {89, 69, 17, 18}, {89, 87, 17, 18}}},
    {21, 18, {{107, 87, 21, 18}, {107, 33, 21, 18}, {107, 51, 21, 18}, {107, 69, 21, 18}}},
};

bool demo() { return sysModeGet(0) == SYS_MODE_12_DEMO; }
int spriteOf(int slot, int k) { return hudSideIcons.firstSlot + slot * kPerSide + k; }

// The draw returns early while a mask is unchanged, so a switched display option takes effect only
// through hudSideIconsShow or a new mask.
void applyVisible(int n) {
    const uint8_t bit = uint8_t(1u << n);
    const int on = (DisplayOptionsWord & DISPLAY_SIDE_ICONS) && (hudSideIcons.allowed & bit) && (hudSideIcons.wanted & bit);
    mmHudSpriteSetVisible(hudSideIcons.firstSlot + n, on);
}

int sideMask(int side) {
    if (mmHudIsRefreshing() || !mmPanelGetOption(side) || hudSideIsCpu(side)) return 0;
    return mtSideIconFlags(side) & 0xF;
}

int showCallback(int shown) {
    hudSideIconsShow(shown);
    return HUD_SLOT_SIDE_ICONS;
}

}  // namespace

void hudSideIconsCreate() {
    if (demo()) return;
    hudSideIcons = SideIconState{HUD_SIDE_ICON_SPRITE, HUD_SIDE_ICONS, 0xFF, 0, {-1, -1}};
    for (int n = 0; n < HUD_SIDE_ICONS; n++) {
        const IconSet& set = kSets[0];
        mmHudSpriteCreateUv(hudSideIcons.firstSlot + n, 0, 0, set.w, set.h, &set.uv[0], mmHudGroupA(),
                            mmHudTexture(kOverlayTexture));
        mmHudSpriteSetVisible(hudSideIcons.firstSlot + n, 0);
    }
    mmHudElementRegister(HUD_SLOT_SIDE_ICONS, hudSideIconsUpdate, hudSideIconsEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_SIDE_ICONS, showCallback, hudSideIconsFade);
}

void hudSideIconsUpdate() {
    const int kickOff = mtFirstKickOffSide() & 1;
    // With kick-off side 1 the exclusive or swaps the columns: slot 0 draws side 1 and slot 1
    // draws side 0.
    for (int slot = 0; slot < 2; slot++) hudSideIconsDraw(slot, slot ^ kickOff);
}

void hudSideIconsDraw(int slot, int side) {
    if (demo() || !(hudWork.flags & HUD_FLAG_ACTIVE) || slot < 0 || slot > 1) return;
    const int mask = sideMask(side & 1);
    if (mask == hudSideIcons.shown[slot]) return;
    hudSideIcons.shown[slot] = mask;
    const IconSet& set = kSets[mtSideIconSet(side & 1) ? 1 : 0];
    // Set bits are packed from the top: mask 1010 in binary puts icon 1 at y 183 and icon 3 at y
    // 167, and the column's last two sprites become unwanted.
    int k = 0;
    for (int bit = 0; bit < kPerSide; bit++) {
        if (!(mask & (1 << bit))) continue;
        const int s = spriteOf(slot, k);
        mmHudSpriteSetCorners(s, set.w, set.h);
        mmHudSpriteSetUvRect(s, &set.uv[bit]);
        mmHudSpriteSetPosition(s, kIconX[slot], kIconY[k]);
        hudSideIcons.wanted |= uint8_t(1u << (slot * kPerSide + k));
        k++;
    }
    for (; k < kPerSide; k++) hudSideIcons.wanted &= uint8_t(~(1u << (slot * kPerSide + k)));
    for (int n = slot * kPerSide; n < (slot + 1) * kPerSide; n++) applyVisible(n);
}

void hudSideIconsShow(int flag) {
    hudSideIcons.allowed = flag ? 0xFF : 0;
    // count is 0 before creation and after the end, so no sprite is touched then.
    for (int n = 0; n < hudSideIcons.count && n < HUD_SIDE_ICONS; n++) applyVisible(n);
    // Forgetting both masks makes the next draw place the icons again even if the flags are the
    // same.
    hudSideIcons.shown[0] = hudSideIcons.shown[1] = -1;
}

int hudSideIconsFade(int alpha) {
    const uint8_t a = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    for (int n = 0; n < HUD_SIDE_ICONS; n++) mmHudSpriteSetAlpha(hudSideIcons.firstSlot + n, a);
    return HUD_SLOT_SIDE_ICONS;
}

void hudSideIconsEnd() {
    for (int n = 0; n < HUD_SIDE_ICONS; n++) mmHudSpriteRemove(HUD_SIDE_ICON_SPRITE + n);
    hudSideIcons = SideIconState{};
}
