// The save step's choices: the save kind by the ball's lateral and height
// class, the motion of each kind, and when the diving variant is taken.
#include <gtest/gtest.h>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savestep.h"
#include "match/actions/shared.h"
#include "match/core/random.h"
#include "support/keepers.h"

namespace {

class KeeperSaveStep : public KeepersTest {};

// Corners and edges of the table: a low ball straight at him is kind 20, the
// same ball far out kind 0; the highest class reads the first row.
TEST_F(KeeperSaveStep, SaveKindByLateralAndHeightClass) {
    struct Case {
        int w, h, kind;
    };
    const Case cases[] = {
        {0, 0, 20}, {4, 3, 20}, {5, 0, 10}, {8, 0, 10}, {9, 0, 0}, {14, 0, 0},   // rows 19-22
        {0, 22, 27}, {3, 22, 27}, {4, 22, 16}, {7, 22, 16}, {8, 22, 9}, {12, 22, 9}, {13, 22, 8}, {14, 22, 8},
        {14, 7, 28}, {10, 7, 28}, {9, 7, 12}, {5, 7, 22},                          // row 15
        {5, 18, 14}, {4, 18, 25}, {14, 18, 4}, {13, 18, 5},                        // row 4
        {4, 12, 23}, {3, 12, 24},                                                  // row 10
        {6, 8, 12}, {5, 8, 22},                                                    // row 14
        {20, 30, 8}, {-1, -1, 20},                                                 // held to the table
    };
    for (const Case& c : cases) EXPECT_EQ(gkSaveKindOf(c.w, c.h), c.kind) << c.w << "," << c.h;
}

// Each kind's motion, with and without the dive and the special flag.
TEST_F(KeeperSaveStep, MotionOfEachKind) {
    struct Case {
        int kind;
        int plain, dive, special;
    };
    const Case cases[] = {
        {0, 328, 336, 328},  {1, 331, 337, 331},  {2, 333, 333, 333},  {3, 323, 323, 323},  {5, 325, 335, 325},
        {6, 326, 334, 326},  {7, 327, 334, 327},  {8, 329, 329, 329},  {9, 330, 330, 330},  {10, 320, 320, 320},
        {11, 321, 321, 321}, {12, 322, 337, 357}, {13, 316, 316, 363}, {14, 317, 317, 363}, {15, 318, 318, 318},
        {16, 319, 319, 319}, {17, 328, 336, 328}, {19, 328, 336, 328}, {20, 310, 310, 310}, {21, 314, 314, 314},
        {22, 315, 315, 315}, {23, 308, 308, 308}, {24, 309, 309, 309}, {25, 311, 311, 311}, {26, 312, 312, 312},
        {27, 313, 313, 313}, {28, 332, 332, 332}, {29, 328, 336, 328}, {-3, 328, 336, 328},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gkSaveMotionOf(1, c.kind, false, false, 0.0f), c.plain) << c.kind;
        EXPECT_EQ(gkSaveMotionOf(1, c.kind, true, false, 0.0f), c.dive) << c.kind;
        EXPECT_EQ(gkSaveMotionOf(1, c.kind, false, true, 0.0f), c.special) << c.kind;
    }
    // Kind 4: the plain 324; diving, 338 for a ball at or below his -336 reach, else 335.
    ability(1, 9, 14, 32);
    const float r = float(actScaleByAbility36(1, -336));
    EXPECT_EQ(gkSaveMotionOf(1, 4, false, false, r), 324);
    EXPECT_EQ(gkSaveMotionOf(1, 4, true, false, r), 338);
    EXPECT_EQ(gkSaveMotionOf(1, 4, true, false, r - 1.0f), 335);
}

// The diving variant: never at speed or for the very agile, always for the
// clumsy; early and close in it dives, late it does not; else a chance.
TEST_F(KeeperSaveStep, DiveChanceByAgilitySpeedAndClock) {
    constexpr uint32_t kSeed = 0x0BADC0DEu;
    struct Case {
        const char* name;
        uint32_t agility;  // raw 7 bits; rescaled with 20
        int32_t speed;
        int w;
        float clock;
        int result;  // -1: the chance decides
    };
    const Case cases[] = {
        {"running at 4352", 50, 4352, 0, 0, 0},
        {"just slower", 20, 4351, 0, 0, 1},
        {"agility 80", 84, 0, 0, 0, 0},
        {"agility 78 early close", 83, 0, 8, 0, 1},
        {"agility 38", 51, 0, 14, 99, 1},
        {"agility 40 wide early", 52, 0, 9, 0, -1},
        {"agility 40 close early", 52, 0, 8, 0, 1},
        {"agility 40 late", 52, 0, 8, 99, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, c.speed);
        ability(1, 6, 21, c.agility);
        BallTouchTimer = c.clock;
        mtSetRandomSeed(kSeed);
        const bool got = gkSaveDiveChance(1, c.w);
        if (c.result >= 0) {
            EXPECT_EQ(got, c.result == 1) << c.name;
            EXPECT_EQ(drawsSince(kSeed), 0) << c.name;
        } else {
            EXPECT_EQ(drawsSince(kSeed), 1) << c.name;
            mtSetRandomSeed(kSeed);
            EXPECT_EQ(got, !mtChance(int16_t(gkkit::agility(&k)))) << c.name;
            EXPECT_EQ(gkkit::agility(&k), 40) << c.name;
        }
    }
}

}  // namespace
