#include "matchui/modes/playerpanels.h"

// Rows by a + 2 x d + 4 x c: {layout step, panel shown, icon C shown, name
// sprites shown, unused}.
const PanelStepRow PanelStepTable[8] = {
    {7, 0, 0, 0, 0}, {2, 1, 0, 1, 0}, {4, 1, 1, 0, 0}, {0, 1, 1, 1, 0},
    {6, 1, 0, 0, 0}, {3, 1, 0, 1, 0}, {5, 1, 1, 0, 0}, {1, 1, 1, 1, 0},
};

PanelIndicatorState mmPanelIndicators(const uint8_t cond[PANEL_GROUPS][2], int enabled) {
    PanelIndicatorState s{};
    for (int g = 0; g < PANEL_GROUPS; g++) s.on[g] = cond[g][0] && cond[g][1] && enabled ? 1 : 0;
    const int a = s.on[PANEL_GROUP_NAME], b = s.on[PANEL_GROUP_ICONS];
    const int c = s.on[PANEL_GROUP_GAUGE], d = s.on[PANEL_GROUP_CONTROLLER];
    s.row = uint8_t(a + 2 * d + 4 * c);
    const PanelStepRow& r = PanelStepTable[s.row];
    s.layoutStep = r.layoutStep;
    s.layoutShown = r.panelShown == 1 || b ? 1 : 0;
    s.iconPairShown = uint8_t(b);
    s.nameShown = r.nameShown;
    s.iconCShown = r.iconCShown;
    return s;
}

PanelGauge mmPanelGaugeFor(float value) {
    if (!(value >= 0)) value = 0;  // a NaN reads as empty
    if (value > 1) value = 1;
    return PanelGauge{int32_t(value * PANEL_GAUGE_FULL), uint8_t(value < PANEL_GAUGE_LOW ? 1 : 0)};
}
