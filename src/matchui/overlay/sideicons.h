// The overlay's side icons (element 10): for each side a pad plays, up to
// four small icons for the side's four flag bits, in sprite slots 33..40
// (screen side 0 the first four).
#pragma once
#include <cstdint>

constexpr int HUD_SLOT_SIDE_ICONS = 10;
constexpr int HUD_SIDE_ICON_SPRITE = 33;
constexpr int HUD_SIDE_ICONS = 8;
constexpr uint16_t DISPLAY_SIDE_ICONS = 1u << 5;

struct SideIconState {
    int32_t firstSlot;   ///< 33
    int32_t count;       ///< 8
    uint8_t allowed;     ///< per slot: the show callback lets it be seen
    uint8_t wanted;      ///< per slot: an icon is placed in it
    int32_t shown[2];    ///< per screen side the last mask drawn, -1 not drawn yet
};
extern SideIconState hudSideIcons;

void hudSideIconsCreate();
void hudSideIconsUpdate();
void hudSideIconsDraw(int slot, int side);
void hudSideIconsShow(int flag);  // also the display options' icon switch
int hudSideIconsFade(int alpha);
void hudSideIconsEnd();
