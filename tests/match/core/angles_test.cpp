/*
 * Checks the angle helpers against worked values: a full turn is 65536 units, 0 points along +x
 * and 16384 along -z, so steps below 0 continue from the top.
 */
#include <gtest/gtest.h>

#include "match/core/angles.h"

namespace {

TEST(MatchAngles, AngleToByDirection) {
    struct Case { float x1, z1; uint32_t angle; };
    const Case cases[] = {{100, 0, 0}, {0, -100, 16384}, {-100, 0, 32768}, {0, 100, 49152}, {100, -100, 8192}};
    for (const Case& c : cases) EXPECT_EQ(mtAngleTo(0, 0, c.x1, c.z1), c.angle) << c.x1 << "," << c.z1;
    // Differences are truncated first: under one unit is no direction at all.
    EXPECT_EQ(mtAngleTo(0, 0, 0.9f, -0.9f), 0u);
}

TEST(MatchAngles, ApproachTakesTheShorterWay) {
    EXPECT_EQ(mtAngleApproach(100, 65500, 200), 100u);
    EXPECT_EQ(mtAngleApproach(30000, 0, 1000), 1000u);
    // Going up would take 40000, going down only 25536, so the step runs backwards through 0:
    // 65536 - 1000.
    EXPECT_EQ(mtAngleApproach(40000, 0, 1000), 64536u);
    EXPECT_EQ(mtAngleApproach(500, 0, 1000), 500u);

    mtRateByte = 50;
    EXPECT_EQ(mtAngleApproachScaled(10000, 0, 100), 120u);
    mtRateByte = 0;
    EXPECT_EQ(mtAngleApproachScaled(10000, 0, 100), 100u);

    // The fixed form stops short of the target and never snaps onto it.
    EXPECT_EQ(mtAngleApproachFixed(1000, 0, 300, 200), 300u);
    // 150 lies within the 200 margin, so the angle stays put.
    EXPECT_EQ(mtAngleApproachFixed(150, 0, 300, 200), 0u);
    EXPECT_EQ(mtAngleApproachFixed(65000, 0, 300, 200), 65236u);

    EXPECT_EQ(mtAngleApproachCoarse(10000, 0, 2), 512u);
    // The step counts in 256s: 100 - 512 = -412, which is 65124 in the low 16 bits compared here.
    EXPECT_EQ(mtAngleApproachCoarse(65000, 100, 2) & 0xffffu, 65124u);

    EXPECT_EQ(mtAngleStepDir(1000, 0, 100, 0), 100u);
    EXPECT_EQ(mtAngleStepDir(1000, 0, 100, 1), 65436u);
    // A target nearer than one step is reached whatever the direction flag.
    EXPECT_EQ(mtAngleStepDir(50, 0, 100, 1), 50u);
}

TEST(MatchAngles, DiffIsTheShortestSize) {
    EXPECT_EQ(mtAngleDiff(0, 40000), 25536u);
    EXPECT_EQ(mtAngleDiff(40000, 0), 25536u);
    EXPECT_EQ(mtAngleDiff(0, 32768), 32768u);
    EXPECT_EQ(mtAngleDiff(65535, 1), 2u);
    // Counts in whole 256s: 32768 / 256 = 128, and 255 drops to 0.
    EXPECT_EQ(mtAngleDiffAbs(0, 32768), 128u);
    EXPECT_EQ(mtAngleDiffAbs(0, 255), 0u);
}

}  // namespace
