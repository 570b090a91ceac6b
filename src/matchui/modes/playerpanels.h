// The controlled-player panels of the overlay, one per side: which of their
// indicator groups are on decides the panel layout's step and what is shown;
// the gauge bar's length and its low mark follow the controlled player's
// gauge value.
#pragma once
#include <cstdint>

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
