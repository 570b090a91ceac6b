// The controlled-player panels of the overlay (element 22), one per side in
// its screen corner: the player that side's pad controls, by shirt number and
// name, the side's emblem, a gauge bar and the mark of a side the computer
// plays. Which of the four indicator groups are on decides the panel
// layout's step and what is shown; each group is on while both its
// conditions are (A: the overlay shows the element; B: the display options,
// mode five or the pause menus ask for it) and the panel is enabled.
#pragma once
#include <cstdint>

struct HudLayoutBox;
struct HudPanelEntry;
struct LayoutPart;
struct SpriteGroup;
struct Sprite2D;

constexpr int PANEL_SLOTS = 2;
constexpr int PANEL_GROUPS = 4;  ///< name plate, icon pair, gauge mark, controller mark
enum : int { PANEL_GROUP_NAME = 0, PANEL_GROUP_ICONS = 1, PANEL_GROUP_GAUGE = 2, PANEL_GROUP_CONTROLLER = 3 };
constexpr float PANEL_GAUGE_FULL = 124.0f;
constexpr float PANEL_GAUGE_LOW = 0.2f;

struct PanelStepRow {
    uint8_t layoutStep, panelShown, iconCShown, nameShown, spare;
};
extern const PanelStepRow PanelStepTable[8];

// What one indicator evaluation decides for a slot.
struct PanelIndicatorState {
    uint8_t on[PANEL_GROUPS];  ///< each group's A and B and the slot's enable
    uint8_t row;               ///< a + 2 x d + 4 x c
    uint8_t layoutStep;
    uint8_t layoutShown;  ///< the row shows the panel, or the icon pair is on
    uint8_t iconPairShown, nameShown, iconCShown;
};

// cond[g][0] is group g's condition A, cond[g][1] its condition B; enabled is
// the slot's option bit 0 while the overlay is not refreshing.
PanelIndicatorState mmPanelIndicators(const uint8_t cond[PANEL_GROUPS][2], int enabled);

struct PanelGauge {
    int32_t length;  ///< units of the bar
    uint8_t low;
};
PanelGauge mmPanelGaugeFor(float value);  // value 0..1
int mmPanelSide(int slot);  // the side a slot shows: slot XOR the ends-changed byte

constexpr int HUD_SLOT_PANELS = 22;
constexpr int PANEL_NAME_BYTES = 48;
enum : uint32_t { PANEL_FLAG_SUPPRESSED = 1u << 0, PANEL_OPTION_ENABLED = 1u << 0 };
enum : int { PANEL_SHOWN = 0, PANEL_COND_A = 1, PANEL_COND_B = 2 };
constexpr uint32_t PANEL_NO_PERSON = 255;
// The values whose label is drawn in the highlight colour.
constexpr int PANEL_HIGHLIGHT_CODES[4] = {5, 6, 13, 15};

struct PlayerPanel {
    HudLayoutBox* box;  ///< the panel's layout with its three texts
    uint32_t alpha;
    uint32_t alphaScale;  ///< 0..255
    HudPanelEntry* entry;
    uint32_t textPack;
    uint32_t flags;                    ///< PANEL_FLAG_*
    uint8_t ind[PANEL_GROUPS][3];      ///< per group {shown value, condition A, condition B}
    uint32_t options;                  ///< PANEL_OPTION_*
    uint32_t person, side, iconCell;   ///< the controlled person, 255 none
    uint32_t lastStep, lastValue, lastValueStep, lastGauge, lastGaugeStep;
    uint8_t low;                       ///< the gauge reads low
    LayoutPart* emblem;                ///< the icon pair's sprite part
    SpriteGroup* gaugeGroup;
    Sprite2D* gauge;
    char number[8], name[PANEL_NAME_BYTES];
};
extern PlayerPanel mmPanels[PANEL_SLOTS];
extern PlayerPanel* PanelSlotPtr[PANEL_SLOTS];  ///< null: the slot is not built
extern uint32_t PanelCurrent;

void mmPanelsCreate();
void mmPanelsFrame();
void mmPanelsDestroy();
int mmPanelsSetShown(int on);
int mmPanelsSetAlphaScale(int value);

void mmPanelsSetNamePlate(int v);
int mmPanelsGetNamePlate();
void mmPanelsSetIconPair(int v);
int mmPanelsGetIconPair();
void mmPanelSetGauge(int slot, int v);
void mmPanelsSetControllerMark(int on);
int mmPanelsGetControllerMark();
void mmPanelSetOption(int slot, int v);
int mmPanelGetOption(int slot);
void mmPanelsApplyDisplayOptions(int on);
void mmPanelsSuppress();
void mmPanelsUnsuppress();

// The per-slot steps of the frame.
void mmPanelAlphaStep(PlayerPanel* p);
void mmPanelIndicatorStep(PlayerPanel* p);
void mmPanelLabelStep(PlayerPanel* p);
void mmPanelNamePlateStep(PlayerPanel* p);
void mmPanelValueStep(PlayerPanel* p);
void mmPanelPositionStep(PlayerPanel* p, int slot);
void mmPanelGaugeStep(PlayerPanel* p);
