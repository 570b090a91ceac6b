// The lines per pitch group: the rearmost outfield player, his x and whether
// an opponent stands beyond it.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/keeperbytes.h"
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
             mtPersons[2].actionState = ACT_255_INACTIVE;
             mtPersons[22].actionState = ACT_255_INACTIVE;
         }, {3, 21}, {-7600.0f, 6800.0f}, {0, 0}},
        {"an attacker beyond group 0's line", [] { mtPersons[20].pos[0] = -8401.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {1, 0}},
        {"level is not beyond", [] { mtPersons[20].pos[0] = -8400.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {0, 0}},
        {"an attacker beyond group 1's line", [] { mtPersons[4].pos[0] = 7601.0f; }, {2, 22}, {-8400.0f, 7600.0f}, {0, 1}},
        {"an inactive attacker beyond counts not", [] {
             mtPersons[4].pos[0] = 7601.0f;
             mtPersons[4].actionState = ACT_255_INACTIVE;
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
        if (i != 12) mtPersons[i].actionState = ACT_255_INACTIVE;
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

TEST_F(SideLines, LastManWhenNoOutfieldPlayerStandsInTheConeToTheGoal) {
    // The ball at (-6000, 0): group 0's goal 7465 behind it at -x, group 1's
    // 19465 ahead at +x. Everybody else stands on the far touch line.
    struct Case {
        const char* what;
        int who;
        float x, z;
        uint8_t state;
        uint8_t lastMan[2];
    } const cases[] = {
        {"nobody between", 0, 0.0f, 0.0f, 1, {1, 1}},
        {"a defender on the line to his goal", 5, -9000.0f, 0.0f, 1, {0, 1}},
        // The cone's edge: 16 / 256 of a turn, in whole 256ths.
        {"inside the cone's edge (16.9 / 256)", 5, -9000.0f, 1320.0f, 1, {0, 1}},
        {"outside it (17.1 / 256)", 5, -9000.0f, 1340.0f, 1, {1, 1}},
        {"behind the ball is not between", 5, -3000.0f, 0.0f, 1, {1, 1}},
        {"past the goal is not between", 5, -13500.0f, 0.0f, 1, {1, 1}},
        {"the keeper is no outfield player", 1, -12000.0f, 0.0f, 1, {1, 1}},
        {"out of play", 5, -9000.0f, 0.0f, 255, {1, 1}},
        {"an attacker there is none of group 0's", 18, -9000.0f, 0.0f, 1, {1, 1}},
        {"group 1's defender toward its goal", 18, 0.0f, 0.0f, 1, {1, 0}},
    };
    for (const auto& c : cases) {
        SetUp();
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[2] = 8000.0f;
        mtBall->pos[0] = -6000.0f;
        mtBall->pos[2] = 0.0f;
        if (c.who) {
            mtPersons[c.who].pos[0] = c.x;
            mtPersons[c.who].pos[2] = c.z;
            mtPersons[c.who].actionState = c.state;
        }
        taiUpdateDirectionLines();
        for (int d = 0; d < 2; d++) EXPECT_EQ(KeeperLastMan[d], c.lastMan[d]) << c.what << " group " << d;
    }
    taiDirectionLinesReset();
    EXPECT_EQ(KeeperLastMan[0], 0);
    EXPECT_EQ(KeeperLastMan[1], 0);
}

}  // namespace
