// Effect geometry: the sorted insert, the spin matrix's order, the off-screen
// tests of boxes and points, and the projected size.
#include <gtest/gtest.h>

#include <cmath>

#include "render/fxgeom.h"
#include "render/view/view.h"
#include "support/reset.h"

namespace {

// The count goes in by pointer and grows with each insert, so keys and values stay paired over the
// first n slots. The caller provides the room: five entries go into arrays of eight here.
TEST(FxGeometry, SortedInsertKeepsKeysDescendingAndEqualsInArrivalOrder) {
    float keys[8];
    int32_t values[8];
    int32_t n = 0;
    fxSortedInsert(keys, values, &n, 5.0f, 100);
    fxSortedInsert(keys, values, &n, 3.0f, 101);
    // This 5 stops behind the 5 already there and pushes the 3 from slot 1 to slot 2, which leaves
    // the values as 100, 102, 101.
    fxSortedInsert(keys, values, &n, 5.0f, 102);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(keys[0], 5.0f);
    EXPECT_EQ(keys[1], 5.0f);
    EXPECT_EQ(keys[2], 3.0f);
    EXPECT_EQ(values[0], 100) << "the first 5 stays first";
    EXPECT_EQ(values[1], 102);
    EXPECT_EQ(values[2], 101);
    fxSortedInsert(keys, values, &n, 9.0f, 103);
    fxSortedInsert(keys, values, &n, 1.0f, 104);
    EXPECT_EQ(values[0], 103);
    EXPECT_EQ(values[4], 104);
    EXPECT_EQ(n, 5);
}

TEST(FxGeometry, SpinActsAboutXThenYThenZ) {
    // Two quarter turns make the order visible. Were z to act before x, (0, 1, 0) would end at
    // (-1, 0, 0) instead of (0, 0, 1).
    const float angles[3] = {3.14159265f / 2, 0, 3.14159265f / 2};
    float m[16];
    fxBuildSpinMatrix(m, angles);
    // (0, 1, 0): x's quarter turn takes it to (0, 0, 1), z's leaves it there.
    const float p[3] = {0, 1, 0};
    float out[3];
    // The point is a row vector, so the matrix rows start at m[0], m[4] and m[8]. The translation
    // row from m[12] is left out of the sum.
    for (int c = 0; c < 3; c++) out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c];
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[1], 0, 1e-6);
    EXPECT_NEAR(out[2], 1, 1e-6);
    // (1, 0, 0): x leaves it, z takes it to (0, 1, 0).
    const float q[3] = {1, 0, 0};
    for (int c = 0; c < 3; c++) out[c] = q[0] * m[c] + q[1] * m[4 + c] + q[2] * m[8 + c];
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[1], 1, 1e-6);
    EXPECT_NEAR(out[2], 0, 1e-6);
    EXPECT_EQ(m[15], 1.0f);
}

TEST(FxGeometry, BoxesAndPointsOffTheScreen) {
    c9Reset();
    // Layer space, the default view looking down +z.
    const float inFront[4] = {0, 0, 2000, 10};
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, inFront, FX_SPACE_LAYER), 0);
    const float straddles[4] = {0, 0, 2000, 5000};
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, straddles, FX_SPACE_LAYER), 0) << "across a clip plane";
    const float behind[4] = {0, 0, -2000, 10};
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, behind, FX_SPACE_LAYER), 1) << "wholly behind the camera";
    const float aside[4] = {1e6f, 0, 2000, 10};
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, aside, FX_SPACE_LAYER), 1) << "far to one side";
    const struct { float x, y; } sides[] = {{-1e6f, 0}, {0, 1e6f}, {0, -1e6f}};
    for (const auto& side : sides) {
        const float box[4] = {side.x, side.y, 2000, 10};
        EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, box, FX_SPACE_LAYER), 1) << side.x << "," << side.y;
    }
    const float beyond[4] = {0, 0, 1e9f, 10};
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, beyond, FX_SPACE_LAYER), 1) << "past the far plane";
    // Game units: x turns round on the way to layer space.
    const float game[4] = {0, 0, 10000, 50};
    // Five game units make one layer unit, so depth 10000 and size 50 become the 2000 and 10 of
    // the first box.
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, game, FX_SPACE_GAME), 0);
    // An explicit corner list.
    float corners[3 + 24];
    corners[0] = 0, corners[1] = 0, corners[2] = -2000;
    // The three bits of i choose the signs of x, y and z: i = 5 gives the offset (10, -10, 10).
    for (int i = 0; i < 8; i++) {
        corners[3 + 3 * i] = float(i & 1 ? 10 : -10);
        corners[4 + 3 * i] = float(i & 2 ? 10 : -10);
        corners[5 + 3 * i] = float(i & 4 ? 10 : -10);
    }
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CORNERS, corners, FX_SPACE_LAYER), 1);
    // Moving the centre alone brings the whole box in front, because the corners are offsets from
    // it and not positions.
    corners[2] = 2000;
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CORNERS, corners, FX_SPACE_LAYER), 0);
    const float* clip = grViewGetViewClipMatrix();
    const float ahead[3] = {0, 0, 2000}, back[3] = {0, 0, -2000};
    EXPECT_EQ(fxIsPointOffscreen(clip, ahead), 0);
    EXPECT_EQ(fxIsPointOffscreen(clip, back), 1);
    // A missing matrix or box answers 0, so a caller that culls by the result keeps the effect.
    EXPECT_EQ(fxIsPointOffscreen(nullptr, ahead), 0);
    EXPECT_EQ(fxIsBoxOffscreen(FX_BOX_CUBE, nullptr, FX_SPACE_LAYER), 0);
    // Projected size: the projection distance over the view depth.
    const float far[3] = {0, 0, 2560};  // layer z 512
    EXPECT_FLOAT_EQ(fxProjectedScale(far), grView.projDistance / 512.0f);
    // Depth 0 would divide by zero, so the result expected here is a plain 0.
    const float flat[3] = {0, 0, 0};
    EXPECT_EQ(fxProjectedScale(flat), 0.0f) << "in the camera's plane";
}

}  // namespace
