// The sun and floodlight flare: the sources the scene's lights give, their
// brightness by the angle off the view, the chain's source and alpha, and the
// haze of a sunny scene when the camera looks up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/flare.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "runtime/view.h"
#include "support/reset.h"
#include "support/scenesettings.h"

namespace {

void put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

struct Light {
    float x, y, z, param;
    uint16_t group, flare;
};

// A points block with only a light list (word 8).
struct LightPoints {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4 * FX_POINTS_WORDS, 0);
    explicit LightPoints(const std::vector<Light>& lights) {
        const uint32_t empty = uint32_t(bytes.size());
        bytes.resize(empty + 4 + 52, 0);  // an empty list, then room for the launch quad
        for (int w = 0; w < FX_POINTS_WORDS; w++) put32(bytes, 4 * uint32_t(w), empty);
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 4 + lights.size() * sizeof(FxSceneLight));
        put32(bytes, at, uint32_t(lights.size()));
        for (size_t i = 0; i < lights.size(); i++) {
            FxSceneLight l{};
            std::memcpy(&l.param, &lights[i].param, 4);
            l.group = lights[i].group;
            l.flare = lights[i].flare;
            l.pos[0] = lights[i].x;
            l.pos[1] = lights[i].y;
            l.pos[2] = lights[i].z;
            std::memcpy(bytes.data() + at + 4 + i * sizeof l, &l, sizeof l);
        }
        put32(bytes, 4 * 8, at);
    }
    int install() { return fxSetScenePoints(bytes.data(), uint32_t(bytes.size())); }
};

class Flare : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        sysViewSetScreenDist(512.0f);  // k = 0.5
        sysViewSetEye(0.0f, 0.0f, 0.0f);
        sysViewSetTarget(0.0f, 0.0f, 1000.0f);
    }
    void TearDown() override {
        fxFlareDestroy();
        fxScenePointsReset();
        fxSceneDataReset();
    }
    // The spread of the brightness over the view cone at k = 0.5.
    static float S() { return 0.5f / (1.0f - 1.0f / std::sqrt(0.25f + 1.0f)); }
    // A light at brightness b, 100 particle units ahead, off the axis to a
    // side or (above) upwards.
    static Light at(float b, uint16_t group, uint16_t flare, float side = 1.0f, bool above = false) {
        const float c = 1.0f - (1.0f - b) / S();
        const float off = 10000.0f * std::sqrt(1.0f - c * c) / c;
        return above ? Light{0.0f, -off, 10000.0f, 1.0f, group, flare} : Light{side * off, 0.0f, 10000.0f, 1.0f, group, flare};
    }
};

// Lights of groups 0 and 1 become sources in their groups after the sun;
// other groups are left out; sizes and flags as the list gives them.
TEST_F(Flare, TheScenesLightsBecomeSourcesByGroup) {
    LightPoints pts({{100, -200, 300, 2.0f, 1, 0x1203}, {0, 0, 0, 1.0f, 2, 1}, {1, 2, 3, 0.5f, 0, 0}});
    ASSERT_EQ(pts.install(), 1);
    fxTestSettings({{10, 1}});  // a sun
    fxFlareCreate();
    ASSERT_NE(fxFlare, nullptr);
    const FxFlareRecord& r = *fxFlare;
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.chain, 1);
    EXPECT_EQ(r.groupCount[0], 1);
    EXPECT_EQ(r.sources[0].flag, 1u);
    EXPECT_FLOAT_EQ(r.sources[0].size, 9000.0f);
    EXPECT_EQ(r.first[1], 1);
    EXPECT_EQ(r.groupCount[1], 1);
    EXPECT_FLOAT_EQ(r.sources[1].size, 0.5f * 3100.0f);
    EXPECT_EQ(r.first[2], 2);
    EXPECT_EQ(r.groupCount[2], 1);
    EXPECT_EQ(r.sources[2].flag, 3u) << "the flare word's low byte";
    EXPECT_FLOAT_EQ(r.sources[2].pos[0], 1.0f);
    EXPECT_FLOAT_EQ(r.sources[2].pos[1], 2.0f) << "y up";
    EXPECT_FLOAT_EQ(r.sources[2].pos[2], 3.0f);
    fxFlareDestroy();
    fxTestSettings({});
    LightPoints none({});
    ASSERT_EQ(none.install(), 1);
    fxFlareCreate();
    EXPECT_EQ(fxFlare, nullptr) << "no sun and no lights: nothing";
}

// The chain: a flagged source that only just outshines another carries a
// faint one; an unflagged source raises the mark without carrying it; a
// source behind the camera is dark and not drawn.
TEST_F(Flare, TheChainGoesToTheBrightestFlaggedSource) {
    struct Case {
        std::vector<Light> lights;
        int source;
        int alpha;
        int drawn;
    };
    const Case cases[] = {
        {{at(0.9f, 0, 1), at(0.95f, 0, 1, -1.0f)}, 1, 87, 2},        // trunc(trunc(0.25 x 700) x 0.5)
        {{at(0.9f, 0, 1)}, 0, 140, 1},                                  // alone: margin 0.9
        {{at(0.9f, 0, 1, 1.0f, true)}, 0, 140, 1},                      // the same above the view's axis
        {{at(0.95f, 0, 0), at(0.9f, 1, 1, -1.0f)}, -1, 255, 2},         // below the unflagged mark
        {{at(0.6f, 0, 1)}, -1, 255, 1},                                 // too dim for a chain
        {{Light{0, 0, -10000, 1.0f, 0, 1}, at(0.1f, 0, 1)}, -1, 255, 0},  // behind; dim
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Case& c = cases[i];
        LightPoints pts(c.lights);
        ASSERT_EQ(pts.install(), 1);
        fxFlareDestroy();
        fxFlareCreate();
        ASSERT_NE(fxFlare, nullptr);
        fxFlareDraw();
        EXPECT_EQ(fxFlare->flareSource, c.source);
        if (c.source >= 0) {
            EXPECT_NEAR(fxFlare->flareAlpha, c.alpha, 1);
        }
        EXPECT_EQ(fxFlare->drawn, c.drawn);
    }
    EXPECT_EQ(fxFlare->sources[0].brightness, 0.0f) << "behind the camera";
}

// The haze only in a scene with a sun: none below 0.07 radians up, 107 at
// 0.1, full (250) from 0.14.
TEST_F(Flare, TheHazeRisesAsTheCameraLooksUp) {
    LightPoints pts({});
    ASSERT_EQ(pts.install(), 1);
    fxTestSettings({{10, 1}});
    fxFlareCreate();
    ASSERT_NE(fxFlare, nullptr);
    struct Case {
        float pitch;
        uint8_t alpha;
    };
    for (const Case& c : {Case{0.05f, 0}, Case{0.1f, 107}, Case{0.14f, 250}, Case{0.5f, 250}}) {
        sysViewSetAngles(c.pitch, 0.0f);
        fxFlareDraw();
        EXPECT_EQ(fxFlare->hazeAlpha, c.alpha) << "pitch " << c.pitch;
    }
    fxFlareEnableChain(0);
    EXPECT_EQ(fxFlare->chain, 0);
    sysViewSetAngles(0.1f, 0.0f);
    fxFlareDraw();
    EXPECT_EQ(fxFlare->hazeAlpha, 107) << "the haze without the chain";
}

}  // namespace
