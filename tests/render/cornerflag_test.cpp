// The corner flags: the wind's strengths and their blends, the joint bends
// and wave period a strength gives, a cloth whose turns keep every vertex's
// distance from the pole, the posts, the shade's darkening and the corner the
// cloth is drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/teamai/environment.h"
#include "render/cornerflag.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "support/lookat.h"
#include "support/reset.h"
#include "support/scenesettings.h"

namespace {

constexpr float kDeg = 0.017453292f;

class CornerFlag : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        sysSetVideoMode(0, 0);
        sysRandomSeedAll(5);
        // High above and far behind one goal: all four corners in view.
        view(0.0f, 0.0f);
    }
    void TearDown() override {
        fxCornerFlagDestroy();
        fxSceneDataReset();
        sysSetVideoMode(0, 0);
    }
    // The eye (game units) 6000 up and 12000 behind the pitch's end, in layer
    // space, looking at the centre or past it.
    static void view(float eyeX, float targetZ) {
        sysViewSetEye(eyeX, -30000.0f, 60000.0f);
        lookAt(-0.2f * eyeX, -6000.0f, 12000.0f, 0.0f, targetZ ? -6000.0f : 0.0f, 0.2f * targetZ);
    }
    static void create(uint8_t waving) {
        fxTestSettings({{4, waving}});
        fxSceneSetLights();
        fxCornerFlagDestroy();
        fxCornerFlagCreate();
        ASSERT_NE(fxCornerFlag, nullptr);
    }
};

float length(const GameVertex& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Every change of strength over a long windy spell: its blend length, the
// stiffness, amplitude, period and bends of the new strength, and no change
// before the blend and its 180-frame tail are over. Gust mode 0 only ever
// draws strength 1; the mode toggles every 1200 frames.
TEST_F(CornerFlag, StrengthsBlendOverTheirLengthsAndStiffenTheBends) {
    create(1);
    CornerFlagRecord& r = *fxCornerFlag;
    EXPECT_EQ(r.strength, 1u);
    EXPECT_FLOAT_EQ(r.stiffness, 0.9f);
    EXPECT_EQ(r.period, 35u + 58u);
    int changes = 0, strongest = 0, lastChange = -100000;
    uint32_t lastMode = r.gustMode, lastEnd = 0;
    for (int f = 1; f <= 60000; f++) {
        const uint32_t before = r.strength, wasMode = r.gustMode, wasTimer = r.gustTimer;
        fxCornerFlagStep();
        if (r.gustMode != wasMode) {
            EXPECT_EQ(wasTimer, 1199u) << "frame " << f;
        }
        lastMode = r.gustMode;
        if (r.strength == before) continue;
        SCOPED_TRACE(testing::Message() << "frame " << f << ": " << before << " -> " << r.strength);
        changes++;
        if (wasMode == 0) {
            EXPECT_EQ(r.strength, 1u) << "gust mode 0 draws 1";
        }
        EXPECT_GE(f - lastChange, int(lastEnd) + 180) << "a change waits for the last blend's end";
        const uint32_t s = r.strength;
        EXPECT_EQ(r.transitionLength, s > before ? 10 + 4 * (s - before) : 100 + 10 * (before - s));
        EXPECT_FLOAT_EQ(r.amplitude, 0.1f * float(s));
        EXPECT_NEAR(r.stiffness, 1.0f - 0.1f * float(s), 1e-6f);
        EXPECT_EQ(r.period, 35u + uint32_t(65.0f * r.stiffness));
        for (uint32_t k = 0; k < FX_CORNER_JOINTS; k++) {
            if (k < s) {
                EXPECT_NEAR(r.bend[k], 4.0f * kDeg, 1e-6f) << k;
            } else {
                const float a = r.stiffness * r.stiffness * 80.0f * kDeg;
                EXPECT_NEAR(r.bend[k], a * std::pow(0.6f, float(k - s)), 1e-5f) << k;
            }
        }
        if (int(s) > strongest) strongest = int(s);
        lastChange = f;
        lastEnd = r.transitionLength;
    }
    (void)lastMode;
    EXPECT_GT(changes, 10);
    EXPECT_GE(strongest, 5);
}

// The edge of the table: strength 10 is stiffness 0, period 35 (29 at
// 50 Hz), 4 degrees on joints 0 to 9 and none on joint 10.
TEST_F(CornerFlag, TheStrongestWindHasTheShortestWave) {
    for (uint32_t rate : {0u, 1u}) {
        sysSetVideoMode(rate, 0);
        create(1);
        CornerFlagRecord& r = *fxCornerFlag;
        for (int f = 0; f < 200000 && r.strength != 10; f++) fxCornerFlagStep();
        ASSERT_EQ(r.strength, 10u);
        EXPECT_NEAR(r.stiffness, 0.0f, 1e-6f);
        EXPECT_EQ(r.period, rate ? 29u : 35u);
        for (int k = 0; k < 10; k++) EXPECT_NEAR(r.bend[k], 4.0f * kDeg, 1e-6f);
        EXPECT_NEAR(r.bend[10], 0.0f, 1e-6f);
    }
}

// Turns about the spokes and the wind's placement keep every vertex as far
// from the pole's top as it rests; the two on the pole never move; a still
// flag is not stepped.
TEST_F(CornerFlag, TheClothTurnsKeepItsShape) {
    create(1);
    CornerFlagRecord& r = *fxCornerFlag;
    EXPECT_FLOAT_EQ(r.cloth[1].y, 20.0f);
    EXPECT_FLOAT_EQ(r.rest[7][0], -20.0f);
    EXPECT_FLOAT_EQ(r.rest[13][1], 0.0f);
    EXPECT_FLOAT_EQ(r.cloth[13].u, 1.0f);
    EXPECT_FLOAT_EQ(r.cloth[4].u, 0.5f);
    EXPECT_FLOAT_EQ(r.cloth[8].v, 1.0f - 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(r.cloth[13].v, 0.0f);
    EXPECT_FLOAT_EQ(r.cloth[7].v, 1.0f);
    bool moved = false;
    GameVertex first[FX_CORNER_CLOTH];
    std::memcpy(first, r.cloth, sizeof first);
    for (int f = 0; f < 400; f++) {
        fxCornerFlagStep();
        for (int k = 0; k < FX_CORNER_CLOTH; k++) {
            const float rest = std::sqrt(r.rest[k][0] * r.rest[k][0] + r.rest[k][1] * r.rest[k][1]);
            ASSERT_NEAR(length(r.cloth[k]), rest, 1e-3f) << "vertex " << k << " frame " << f;
            ASSERT_EQ(r.cloth[FX_CORNER_CLOTH + k].x, r.cloth[k].x) << "the back follows";
            if (r.cloth[k].x != first[k].x) moved = true;
        }
        EXPECT_EQ(r.cloth[0].x, 0.0f);
        EXPECT_EQ(r.cloth[1].x, 0.0f);
    }
    EXPECT_TRUE(moved);
    create(0);
    GameVertex still[2 * FX_CORNER_CLOTH];
    std::memcpy(still, fxCornerFlag->cloth, sizeof still);
    for (int f = 0; f < 50; f++) fxCornerFlagStep();
    EXPECT_EQ(std::memcmp(still, fxCornerFlag->cloth, sizeof still), 0) << "a still flag keeps its rest bends";
}

// The wind's direction turns the cloth: a wind along +z turns it a quarter.
TEST_F(CornerFlag, TheClothPointsAwayFromTheWind) {
    MatchEnvironment.windX = 1.0f;
    MatchEnvironment.windZ = 0.0f;
    create(0);
    const float along = fxCornerFlag->cloth[7].x, across = fxCornerFlag->cloth[7].z;
    MatchEnvironment.windX = 0.0f;
    MatchEnvironment.windZ = 1.0f;
    create(0);
    const float angle = taiVectorAngleRadians(taiGetWindVector());
    EXPECT_GT(std::fabs(angle), 0.1f);
    // The same rest vertex turned by the negative of the wind's angle.
    const float c = std::cos(-angle), s = std::sin(-angle);
    const float x0 = along, z0 = across;  // at angle 0 (wind along +x)
    const float base = taiVectorAngleRadians((const float[2]){1.0f, 0.0f});
    EXPECT_NEAR(base, 0.0f, 1e-6f);
    EXPECT_NEAR(fxCornerFlag->cloth[7].x, x0 * c + z0 * s, 1e-3f);
    EXPECT_NEAR(fxCornerFlag->cloth[7].z, -x0 * s + z0 * c, 1e-3f);
}

// The shade darkens by the scene: grey light tints blue, weather and a fine
// day by their own factors; alpha stays.
TEST_F(CornerFlag, ShadeDarkensByTheScenesLight) {
    struct Case {
        uint8_t grey, weather;
        float shade, a0, a2, b0;
    };
    const Case cases[] = {
        {0, 0, 0.0f, 0.97f, 0.97f, 0.95f},
        {0, 0, 1.0f, 0.57f, 0.57f, 0.50f},
        {0, 1, 1.0f, 0.45f, 0.45f, 0.45f},
        {1, 0, 0.5f, 0.62f * 0.95f, 0.62f * 1.06f, 0.48f * 0.95f},
        {1, 1, 0.0f, 0.97f * 0.95f, 0.97f * 1.06f, 0.86f * 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grey " << int(c.grey) << " weather " << int(c.weather) << " shade " << c.shade);
        fxTestSettings({{5, c.grey}});
        fxSceneOptions.weather = c.weather;
        FxColourPair p{{100, 100, 100, 200}, {100, 100, 100, 200}};
        fxShadeColours(c.shade, p);
        EXPECT_NEAR(p.a[0], 100 * c.a0, 1e-3f);
        EXPECT_NEAR(p.a[2], 100 * c.a2, 1e-3f);
        EXPECT_NEAR(p.b[0], 100 * c.b0, 1e-3f);
        EXPECT_EQ(p.a[3], 200.0f);
        EXPECT_EQ(p.b[3], 200.0f);
    }
    fxSceneOptions.weather = 0;
}

// Four posts of eight sides around the corners: the grey upper section from
// 80 to 60 up, the yellow lower one down to the ground, whose ground ring
// takes the colour above it; the index lists keep to each post's vertices.
TEST_F(CornerFlag, PostsStandOnTheCorners) {
    create(0);
    const CornerFlagRecord& r = *fxCornerFlag;
    for (int c = 0; c < FX_CORNERS; c++)
        for (int k = 0; k < FX_CORNER_POLE_SIDES; k++) {
            const GameVertex* up = &r.upper[c * FX_CORNER_POLE_VERTS + 2 * k];
            const GameVertex* lo = &r.lower[c * FX_CORNER_POLE_VERTS + 2 * k];
            EXPECT_FLOAT_EQ(up[0].y, -80.0f);
            EXPECT_FLOAT_EQ(up[1].y, -60.0f);
            EXPECT_FLOAT_EQ(lo[0].y, -60.0f);
            EXPECT_FLOAT_EQ(lo[1].y, 0.0f);
            const float dx = lo[1].x - fxCornerPoints[c][0], dz = lo[1].z - fxCornerPoints[c][2];
            EXPECT_NEAR(dx * dx + dz * dz, 1.0f, 1e-3f);
            EXPECT_EQ(std::memcmp(lo[1].rgba, lo[0].rgba, 4), 0);
        }
    // Lit from straight above with no shade: a side faces across the light
    // (the pair's first colour), a top corner half towards it (clamped).
    const float greyA = 139.2f * 0.97f;
    for (int c = 0; c < FX_CORNERS; c++) {
        SCOPED_TRACE(testing::Message() << "corner " << c);
        const GameVertex* up = &r.upper[c * FX_CORNER_POLE_VERTS];
        EXPECT_EQ(up[0].rgba[0], 255);
        EXPECT_EQ(up[1].rgba[0], uint8_t(greyA));
        EXPECT_EQ(r.lower[c * FX_CORNER_POLE_VERTS].rgba[0], uint8_t(fxSceneLights.ambient[0] * 237.0f * 0.97f));
        EXPECT_EQ(r.lower[c * FX_CORNER_POLE_VERTS].rgba[2], uint8_t(fxSceneLights.ambient[2] * 109.0f * 0.97f));
        EXPECT_FLOAT_EQ(r.clothColours[c].a[0], fxSceneLights.ambient[0] * 232.0f * 0.97f);
        EXPECT_FLOAT_EQ(r.clothColours[c].b[1], fxSceneLights.light[1] * 207.0f * 0.95f);
    }
    // Each side triangle joins a side to the next one round the post, and
    // every vertex of the post is used.
    for (int t = 0; t < FX_CORNER_SIDE_TRIANGLES; t++) {
        int sides[3];
        for (int v = 0; v < 3; v++) sides[v] = (r.poleIndices[3 * t + v] % FX_CORNER_POLE_VERTS) / 2;
        for (int v = 1; v < 3; v++) {
            const int gap = (sides[v] - sides[0] + FX_CORNER_POLE_SIDES) % FX_CORNER_POLE_SIDES;
            EXPECT_TRUE(gap == 0 || gap == 1 || gap == FX_CORNER_POLE_SIDES - 1) << "triangle " << t;
        }
    }
    bool used[FX_CORNERS * FX_CORNER_POLE_VERTS] = {};
    for (int i = 0; i < 3 * FX_CORNER_SIDE_TRIANGLES; i++) used[r.poleIndices[i]] = true;
    for (bool u : used) EXPECT_TRUE(u);
    EXPECT_EQ(r.upperBatch.count, FX_CORNER_UPPER_TRIANGLES);
    EXPECT_EQ(r.lowerBatch.count, FX_CORNER_SIDE_TRIANGLES);
    for (int t = 0; t < FX_CORNER_UPPER_TRIANGLES; t++) {
        const int post = r.poleIndices[3 * t] / FX_CORNER_POLE_VERTS;
        for (int v = 1; v < 3; v++) EXPECT_EQ(r.poleIndices[3 * t + v] / FX_CORNER_POLE_VERTS, post) << "triangle " << t;
    }
    for (int t = 0; t < FX_CORNER_CLOTH_TRIANGLES; t++)
        for (int v = 0; v < 3; v++) {
            const int i = r.clothIndices[3 * t + v];
            EXPECT_EQ(i < FX_CORNER_CLOTH, t < 12) << "front triangles on the front face";
        }
}

}  // namespace

namespace {

// The cloth goes on the nearest corner in view, the first of two equally
// near; none in view, none drawn.
TEST_F(CornerFlag, TheClothGoesOnTheNearestCornerInView) {
    create(1);
    struct Case {
        float eyeX, targetZ;
        int corner;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0},          // corners 0 and 1 equally near
        {-20000.0f, 0.0f, 1},     // layer x grows the other way
        {20000.0f, 0.0f, 0},
        {0.0f, 200000.0f, -1},    // looking away from the pitch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye x " << c.eyeX << " target z " << c.targetZ);
        view(c.eyeX, c.targetZ);
        fxCornerFlagDraw();
        EXPECT_EQ(fxCornerFlag->drawnCorner, c.corner);
    }
    // The cloth's two faces are lit from opposite sides: on every vertex one
    // of them takes the pair's first colour; the pole's top corner faces up,
    // so its front is lit (clamped) and its back not.
    create(0);
    view(0.0f, 0.0f);
    fxCornerFlagDraw();
    const CornerFlagRecord& r = *fxCornerFlag;
    const FxColourPair& p = r.clothColours[0];
    int litFronts = 0;
    for (int k = 1; k < FX_CORNER_CLOTH; k++) {
        const uint8_t front = r.cloth[k].rgba[0], back = r.cloth[FX_CORNER_CLOTH + k].rgba[0];
        EXPECT_TRUE(front == uint8_t(p.a[0]) || back == uint8_t(p.a[0])) << k;
        EXPECT_GE(std::max(front, back), uint8_t(p.a[0])) << k;
        if (front > uint8_t(p.a[0])) litFronts++;
    }
    EXPECT_GT(litFronts, 0);
    const float top = std::min(255.0f, std::trunc(p.a[0] + p.b[0]));
    EXPECT_EQ(r.cloth[0].rgba[0], uint8_t(top));
    EXPECT_EQ(r.cloth[FX_CORNER_CLOTH].rgba[0], uint8_t(p.a[0]));
}

}  // namespace
