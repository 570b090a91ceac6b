// The lines per pitch group: the rearmost outfield player, his x and whether
// an opponent stands beyond it.
#include <gtest/gtest.h>

#include "match/teamai/refcalls.h"
#include "support/fallpersons.h"

namespace {

// FallsTest places person i at x = -10000 + 800 i: group 0's outfield
// players (2..11) run from -8400 to -1200, group 1's (13..22) from 400 to
// 7600. Group 0 defends the goal at -x, group 1 the one at +x.
class SideLines : public FallsTest {};

TEST_F(SideLines, RearmostOutfieldPlayerHoldsTheLine) {
    struct Case {
        const char* what;
        void (*set)();
        uint8_t marker[2];
        float line[2];
        uint8_t beaten[2];
    } cases[] = {
        {"as placed", [] {}, {2, 22}, {-8400.0f, 7600.0f}, {0, 0}},
        {"a keeper deeper is no line", [] {
             mtPersons[1].pos[0] = -13000.0f;
             mtPersons[12].pos[0] = 13000.0f;
         }, {2, 22}, {-8400.0f, 7600.0f}, {0, 0}},
        {"a deeper defender takes the line", [] { mtPersons[7].pos[0] = -9000.0f; }, {7, 22}, {-9000.0f, 7600.0f}, {0, 0}},
        {"an inactive defender is no line", [] {
             mtPersons[2].actionState = 255;
             mtPersons[22].actionState = 255;
         }, {3, 21}, {-7600.0f, 6800.0f}, {0, 0}},
        {"an attacker beyond group 0's line", [] { mtPersons[20].pos[0] = -8401.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {1, 0}},
        {"level is not beyond", [] { mtPersons[20].pos[0] = -8400.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {0, 0}},
        {"an attacker beyond group 1's line", [] { mtPersons[4].pos[0] = 7601.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {0, 1}},
        {"an inactive attacker beyond counts not", [] {
             mtPersons[4].pos[0] = 7601.0f;
             mtPersons[4].actionState = 255;
         }, {2, 22}, {-8400.0f, 7600.0f}, {0, 0}},
        {"the keeper beyond counts not", [] { mtPersons[1].pos[0] = 8000.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {0, 0}},
    };
    for (const auto& c : cases) {
        SetUp();
        c.set();
        taiUpdateDirectionLines();
        for (int d = 0; d < 2; d++) {
            EXPECT_EQ(DirectionMarker[d], c.marker[d]) << c.what << " group " << d;
            EXPECT_FLOAT_EQ(DirectionLine[d], c.line[d]) << c.what << " group " << d;
            EXPECT_EQ(LineBeatenFlag[d], c.beaten[d]) << c.what << " group " << d;
        }
    }
}

// With nobody back the line is the group's own goal line and no marker.
TEST_F(SideLines, NoOutfieldPlayerLeavesTheGoalLine) {
    for (int i = 2; i <= 22; i++)
        if (i != 12) mtPersons[i].actionState = 255;
    taiUpdateDirectionLines();
    EXPECT_EQ(DirectionMarker[0], 255);
    EXPECT_EQ(DirectionMarker[1], 255);
    EXPECT_FLOAT_EQ(DirectionLine[0], -13465.0f);
    EXPECT_FLOAT_EQ(DirectionLine[1], 13465.0f);
}

// The referee's stoppage takes the lines where the players stand; the reset
// forgets them.
TEST_F(SideLines, StoppageRecomputesAndResetForgets) {
    taiDirectionLinesReset();
    mtPersons[9].pos[0] = -9100.0f;
    taiNotifyStoppage(0, 0);
    EXPECT_EQ(DirectionMarker[0], 9);
    EXPECT_FLOAT_EQ(DirectionLine[0], -9100.0f);
    taiDirectionLinesReset();
    EXPECT_EQ(DirectionMarker[0], 255);
    EXPECT_FLOAT_EQ(DirectionLine[0], 0.0f);
    EXPECT_EQ(LineBeatenFlag[1], 0);
}

}  // namespace
