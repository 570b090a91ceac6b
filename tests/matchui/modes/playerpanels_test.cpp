// The controlled-player panels' indicator rows and gauge bar.
#include "matchui/modes/playerpanels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlayerPanels, IndicatorRows) {
    uint8_t cond[PANEL_GROUPS][2] = {};
    PanelIndicatorState s = mmPanelIndicators(cond, 1);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.layoutStep, 7);
    EXPECT_EQ(s.layoutShown, 0) << "all off hides the panel";
    // Only the icon pair: the same row, but the layout stays shown with it.
    cond[PANEL_GROUP_ICONS][0] = cond[PANEL_GROUP_ICONS][1] = 1;
    s = mmPanelIndicators(cond, 1);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.layoutStep, 7);
    EXPECT_EQ(s.layoutShown, 1);
    EXPECT_EQ(s.iconPairShown, 1);
    // Each group's weight in the row, and A and B both needed.
    struct Case {
        int group, row, step;
    } const kCases[] = {{PANEL_GROUP_NAME, 1, 2}, {PANEL_GROUP_CONTROLLER, 2, 4}, {PANEL_GROUP_GAUGE, 4, 6}};
    for (const Case& c : kCases) {
        uint8_t one[PANEL_GROUPS][2] = {};
        one[c.group][0] = 1;
        EXPECT_EQ(mmPanelIndicators(one, 1).row, 0) << "A alone, group " << c.group;
        one[c.group][1] = 1;
        s = mmPanelIndicators(one, 1);
        EXPECT_EQ(s.row, c.row) << "group " << c.group;
        EXPECT_EQ(s.layoutStep, c.step) << "group " << c.group;
        EXPECT_EQ(s.layoutShown, 1);
    }
    uint8_t all[PANEL_GROUPS][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    s = mmPanelIndicators(all, 1);
    EXPECT_EQ(s.row, 7);
    EXPECT_EQ(s.layoutStep, 1);
    EXPECT_EQ(s.nameShown, 1);
    EXPECT_EQ(s.iconCShown, 1);
    s = mmPanelIndicators(all, 0);
    EXPECT_EQ(s.row, 0) << "while the overlay refreshes every group counts as off";
    EXPECT_EQ(s.layoutShown, 0);
}

TEST(PlayerPanels, GaugeLengthAndLowMark) {
    struct Case {
        float value;
        int length, low;
    } const kCases[] = {{0.19f, 23, 1}, {0.2f, 24, 0}, {0.0f, 0, 1}, {1.0f, 124, 0}, {0.5f, 62, 0},
                        {1.5f, 124, 0}, {-0.5f, 0, 1}};
    for (const Case& c : kCases) {
        const PanelGauge g = mmPanelGaugeFor(c.value);
        EXPECT_EQ(g.length, c.length) << c.value;
        EXPECT_EQ(g.low, c.low) << c.value;
    }
    EXPECT_EQ(mmPanelGaugeFor(std::nanf("")).length, 0);
}

}  // namespace
