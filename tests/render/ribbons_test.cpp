// The supporters' ribbons: placed from the stands' crowd places by the
// supporter level, held edges swung or twirled under the half's base turn,
// every lower vertex hanging 10 below its upper one, periods by video mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/ribbons.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

constexpr float kPi = 3.14159265f;

void put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A points block whose stand tables (word 3: side 0, word 0: side 1) hold
// quads of the given kind bits, each 100 by 50 at x = 100 k, 3000 either side of the halfway line.
struct CrowdPlaces {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4 * FX_POINTS_WORDS, 0);
    void list(int word, uint16_t kind, int n) {
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 4 + uint32_t(n) * sizeof(FxSpawnEntry));
        put32(bytes, at, uint32_t(n));
        for (int k = 0; k < n; k++) {
            FxSpawnEntry e{};
            const float x = 100.0f * float(k), z = word == 3 ? -3000.0f : 3000.0f;
            const float c[4][3] = {{x, -2000, z}, {x + 100, -2000, z}, {x, -2000, z + 50}, {x + 100, -2000, z + 50}};
            std::memcpy(e.corner, c, sizeof c);
            e.value = 0.25f;
            e.kind = kind;
            std::memcpy(bytes.data() + at + 4 + uint32_t(k) * sizeof e, &e, sizeof e);
        }
        put32(bytes, 4 * uint32_t(word), at);
    }
    CrowdPlaces(uint16_t kind, int n) {
        const uint32_t empty = uint32_t(bytes.size());
        bytes.resize(empty + 4, 0);
        for (int w = 0; w < FX_POINTS_WORDS; w++) put32(bytes, 4 * uint32_t(w), empty);
        list(0, kind, n);
        list(3, kind, n);
    }
    int install() { return fxSetScenePoints(bytes.data(), uint32_t(bytes.size())); }
};

void supporters(uint8_t side1, uint8_t side0) {
    fxSceneOptions.supporters[0] = side1;
    fxSceneOptions.supporters[1] = side0;
    fxSceneSetLights();
}

float dist(const GameVertex& a, const GameVertex& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class Ribbons : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        sysSetVideoMode(0, 0);
        sysViewSetEye(0.0f, -1500.0f, 20000.0f);
        sysViewSetTarget(0.0f, -1500.0f, 0.0f);
    }
    void TearDown() override {
        fxRibbonsDestroy();
        sysSetVideoMode(0, 0);
    }
};

// Counts follow each side's level (half 0 is side 1's stand), the anchors
// come from the crowd places lifted into layer space, and the strips hang.
TEST_F(Ribbons, StartPlacesEachHalfByItsLevelAndHangsTheStrips) {
    CrowdPlaces places(FX_SPAWN_CROWD_A, 20);
    ASSERT_EQ(places.install(), 1);
    supporters(1, 3);
    fxRibbonsCreate();
    ASSERT_NE(fxRibbons, nullptr);
    EXPECT_EQ(fxRibbons->variant, -1);
    fxRibbonsStart(0);
    EXPECT_EQ(fxRibbons->active, 1u);
    EXPECT_EQ(fxRibbons->halves[0].count, 6u) << "side 1 at level 1";
    EXPECT_EQ(fxRibbons->halves[1].count, 12u) << "side 0 at level 3";
    for (int k = 0; k < 2; k++) {
        const RibbonsHalf& h = fxRibbons->halves[k];
        for (uint32_t j = 0; j < h.count; j++) {
            const Ribbon& rb = h.ribbons[j];
            SCOPED_TRACE(testing::Message() << "half " << k << " ribbon " << j);
            EXPECT_FLOAT_EQ(rb.anchor[1], 0.2f * -2000.0f + 100.0f);
            EXPECT_FLOAT_EQ(rb.anchor[2] / 0.2f > 0 ? 1.0f : -1.0f, k == 0 ? 1.0f : -1.0f) << "half 0 from side 1's stand";
            EXPECT_FLOAT_EQ(rb.brightness, 0.75f);
            EXPECT_LE(rb.kind, FX_RIBBON_TWIRL);
            if (rb.kind == FX_RIBBON_SWING) {
                EXPECT_GE(rb.period, 80);
                EXPECT_LE(rb.period, 84);
            } else {
                EXPECT_GE(rb.period, 100);
                EXPECT_LE(rb.period, 109);
            }
            EXPECT_NEAR(dist(rb.verts[0], rb.verts[1]), 30.0f, 1e-3f) << "the held edge";
            for (int i = 2; i < FX_RIBBON_FACE; i++) EXPECT_NEAR(dist(rb.verts[i], rb.verts[i - 2]), 10.0f, 1e-3f) << i;
            for (int i = 0; i < FX_RIBBON_FACE; i++) {
                EXPECT_EQ(rb.verts[FX_RIBBON_FACE + i].y, rb.verts[i].y) << "the back face follows";
                EXPECT_FLOAT_EQ(rb.verts[i].u, 0.2f * float(i / 2));
                EXPECT_FLOAT_EQ(rb.verts[i].v, i % 2 ? 0.74f : 0.0f);
            }
        }
        EXPECT_EQ(h.batch.count, 20u * h.count);
        // The box holds the anchors 120 out, and no more.
        for (int a = 0; a < 3; a++) {
            float lo = h.ribbons[0].anchor[a], hi = lo;
            for (uint32_t j = 1; j < h.count; j++) {
                lo = std::min(lo, h.ribbons[j].anchor[a]);
                hi = std::max(hi, h.ribbons[j].anchor[a]);
            }
            EXPECT_FLOAT_EQ(h.box[a], lo - 120.0f) << "axis " << a;
            EXPECT_FLOAT_EQ(h.box[3 + a], hi + 120.0f) << "axis " << a;
        }
    }
    // Each ribbon's 20 triangles use its own 24 vertices, every one of them.
    for (int j = 0; j < FX_RIBBONS_PER_HALF; j++) {
        bool used[2 * FX_RIBBON_FACE] = {};
        for (int t = 0; t < 3 * FX_RIBBON_TRIANGLES; t++) {
            const int v = fxRibbons->indices[3 * FX_RIBBON_TRIANGLES * j + t] - 2 * FX_RIBBON_FACE * j;
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 2 * FX_RIBBON_FACE);
            used[v] = true;
        }
        for (bool u : used) EXPECT_TRUE(u) << "ribbon " << j;
    }
    const Ribbon before = fxRibbons->halves[1].ribbons[3];
    fxRibbonsStart(0);
    EXPECT_EQ(std::memcmp(&before, &fxRibbons->halves[1].ribbons[3], sizeof before), 0) << "the same variant: nothing";
    fxRibbonsStart(1);
    EXPECT_EQ(fxRibbons->halves[0].count, 0u) << "no kind-1 places: the query fails and empties the half";
    EXPECT_EQ(fxRibbons->halves[1].count, 0u);
}

// The held edge at the start of a swing: the base turn (-35 degrees about
// z, half 1 also a half turn about y) of the edge moved 10 along x.
TEST_F(Ribbons, TheHeldEdgeIsTurnedByTheKindThenTheBase) {
    CrowdPlaces places(FX_SPAWN_CROWD_A, 20);
    ASSERT_EQ(places.install(), 1);
    supporters(1, 1);
    fxRibbonsCreate();
    fxRibbonsStart(0);
    ASSERT_GT(fxRibbons->halves[1].count, 0u);
    const float c = std::cos(-35.0f * kPi / 180.0f), s = std::sin(-35.0f * kPi / 180.0f);
    // The start's step is each cycle's frame 0.
    for (int k = 0; k < 2; k++) {
        const RibbonsHalf& h = fxRibbons->halves[k];
        for (uint32_t j = 0; j < h.count; j++) {
            const Ribbon& rb = h.ribbons[j];
            SCOPED_TRACE(testing::Message() << "half " << k << " ribbon " << j << " kind " << int(rb.kind));
            ASSERT_EQ(rb.counter, 0);
            for (int e = 0; e < 2; e++) {
                const float sway = rb.kind == FX_RIBBON_SWING ? 10.0f : 0.0f, y = e ? -120.0f : -150.0f;
                // p Rz, then half 1's half turn about y negates x and z.
                float x = sway * c - y * s, yy = sway * s + y * c;
                if (k == 1) x = -x;
                EXPECT_NEAR(rb.verts[e].x, rb.anchor[0] + x, 1e-3f);
                EXPECT_NEAR(rb.verts[e].y, rb.anchor[1] + yy, 1e-3f);
                EXPECT_NEAR(rb.verts[e].z, rb.anchor[2], 1e-3f);
            }
        }
    }
}

// A ribbon's counter comes back to 0 at its period; at 50 Hz the periods
// are five sixths of the 60 Hz ones, truncated, and gravity is stronger.
TEST_F(Ribbons, PeriodsWrapAndShrinkAtFiftyHertz) {
    CrowdPlaces places(FX_SPAWN_CROWD_A, 20);
    ASSERT_EQ(places.install(), 1);
    supporters(3, 3);
    sysSetVideoMode(1, 0);
    fxRibbonsCreate();
    fxRibbonsStart(0);
    int kinds[2] = {0, 0};
    for (const RibbonsHalf& h : fxRibbons->halves)
        for (uint32_t j = 0; j < h.count; j++) {
            const Ribbon& rb = h.ribbons[j];
            kinds[rb.kind]++;
            if (rb.kind == FX_RIBBON_SWING) {
                EXPECT_GE(rb.period, 66);
                EXPECT_LE(rb.period, 69) << "84 gives 69";
            } else {
                EXPECT_GE(rb.period, 83) << "100 gives 83";
                EXPECT_LE(rb.period, 90);
            }
        }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    Ribbon& rb = fxRibbons->halves[0].ribbons[0];
    const int period = rb.period;
    for (int f = 1; f < period; f++) {
        fxRibbonsStep();
        ASSERT_EQ(rb.counter, f);
    }
    fxRibbonsStep();
    EXPECT_EQ(rb.counter, 0);
    for (int i = 2; i < FX_RIBBON_FACE; i++) EXPECT_NEAR(dist(rb.verts[i], rb.verts[i - 2]), 10.0f, 1e-3f);
}

// No stand props, no record; a half without supporters stays empty.
TEST_F(Ribbons, NeedStandPropsAndSupporters) {
    CrowdPlaces places(FX_SPAWN_CROWD_A, 20);
    ASSERT_EQ(places.install(), 1);
    supporters(0, 0);
    fxRibbonsCreate();
    EXPECT_EQ(fxRibbons, nullptr);
    fxRibbonsStart(0);
    fxRibbonsStep();
    fxRibbonsDraw();
    supporters(0, 2);
    fxRibbonsCreate();
    ASSERT_NE(fxRibbons, nullptr);
    fxRibbonsStart(0);
    EXPECT_EQ(fxRibbons->halves[0].count, 0u);
    EXPECT_EQ(fxRibbons->halves[1].count, 8u);
}

}  // namespace
