// The flare smoke: flares placed by each end's supporter level, the slots'
// life from filling to dying, prewarming, the ends switched by the match,
// the thrown flare's bounce and the particles' colours by height.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/smoke.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "support/lookat.h"
#include "support/reset.h"
#include "support/scenesettings.h"

namespace {

void put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The end stands' spawn tables (word 3: table 0, word 0: table 1), each with
// six smoke places and one large-flare place, in front of the goals.
struct SmokePlaces {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4 * FX_POINTS_WORDS, 0);
    void list(int word, float x) {
        const uint32_t at = uint32_t(bytes.size());
        constexpr int n = 7;
        bytes.resize(at + 4 + n * sizeof(FxSpawnEntry));
        put32(bytes, at, n);
        for (int k = 0; k < n; k++) {
            FxSpawnEntry e{};
            const float z = 500.0f * float(k) - 1500.0f;
            const float c[4][3] = {{x, -500, z}, {x + 100, -500, z}, {x, -500, z + 50}, {x + 100, -500, z + 50}};
            std::memcpy(e.corner, c, sizeof c);
            e.kind = k < 6 ? FX_SPAWN_SMOKE : FX_SPAWN_LARGE_SMOKE;
            std::memcpy(bytes.data() + at + 4 + uint32_t(k) * sizeof e, &e, sizeof e);
        }
        put32(bytes, 4 * uint32_t(word), at);
    }
    SmokePlaces() {
        const uint32_t empty = uint32_t(bytes.size());
        bytes.resize(empty + 4, 0);
        for (int w = 0; w < FX_POINTS_WORDS; w++) put32(bytes, 4 * uint32_t(w), empty);
        list(3, 14500.0f);   // table 0: far from the centre (145 in particle space)
        list(0, -12000.0f);  // table 1: near
    }
    int install() { return fxSetScenePoints(bytes.data(), uint32_t(bytes.size())); }
};

class Smoke : public ::testing::Test {
protected:
    SmokePlaces places;
    void SetUp() override {
        c9Reset();
        sysSetVideoMode(0, 0);
        sysRandomSeedAll(3);
        ASSERT_EQ(places.install(), 1);
        fxTestSettings({{11, 100}});  // full strength
        lookAt(0.0f, -400.0f, 6000.0f, 0.0f, 0.0f, 0.0f);
    }
    void TearDown() override {
        fxSmokeDestroy();
        fxSceneOptions = FxSceneOptions{};
        fxSceneDataReset();
        sysSetVideoMode(0, 0);
    }
    // Supporter levels by side (the options keep side 1's first).
    static void levels(int side0, int side1, uint8_t option = 1) {
        fxSceneOptions.supporters[0] = uint8_t(side1);
        fxSceneOptions.supporters[1] = uint8_t(side0);
        fxSceneOptions.smoke = option;
    }
    static int activeAt(int end) {
        int n = 0;
        for (int j = 0; j < FX_SMOKE_PER_END; j++) n += fxSmoke->slots[end * FX_SMOKE_PER_END + j].active;
        return n;
    }
};

// Slots 0-5 are side 1's end, 6-11 side 0's; a level-0 end has no flares,
// the others 2, 4 or 6; each placed flare is a small one in particle space.
TEST_F(Smoke, FlaresFollowEachEndsSupporterLevel) {
    const int byLevel[4] = {0, 2, 4, 6};
    for (int level = 0; level < 4; level++) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        levels(level, 3 - level);
        fxSmokeDestroy();
        fxSmokeCreate();
        ASSERT_NE(fxSmoke, nullptr);
        EXPECT_EQ(fxSmoke->mode, FX_SMOKE_AUTO);
        fxSmokeStep();
        EXPECT_EQ(activeAt(1), byLevel[level]) << "side 0";
        EXPECT_EQ(activeAt(0), byLevel[3 - level]) << "side 1";
    }
    const SmokeEmitter& e = fxSmoke->slots[FX_SMOKE_PER_END];
    ASSERT_TRUE(e.active);
    EXPECT_EQ(e.kind, FX_SMOKE_SMALL);
    EXPECT_FLOAT_EQ(e.pos[1], 5.0f) << "500 up, y up in particle space";
    EXPECT_GE(e.pos[0], 145.0f) << "side 0's stand at 14500";
    EXPECT_LE(e.pos[0], 146.0f);
    EXPECT_FLOAT_EQ(e.sourceSize, 1.4f);
    EXPECT_FLOAT_EQ(e.rise, 0.84f * 0.055f);
    EXPECT_EQ(e.state, FX_SMOKE_FILLING) << "started at once";
    EXPECT_GE(e.framesLeft, 2400 - 1);
    EXPECT_LT(e.framesLeft, 3200);
}

// A flare fills until its 20 particles live, burns, and at the end of its
// frames dies away: the glow fades and, the last particle gone, the slot
// waits idle to start again.
TEST_F(Smoke, AFlareFillsBurnsAndDiesAway) {
    levels(1, 0);
    fxSmokeCreate();
    fxSmokeStep();
    SmokeEmitter& e = fxSmoke->slots[FX_SMOKE_PER_END];
    ASSERT_TRUE(e.active);
    int f = 0;
    for (; f < 2000 && e.state == FX_SMOKE_FILLING; f++) fxSmokeStep();
    EXPECT_EQ(e.state, FX_SMOKE_BURNING);
    EXPECT_EQ(e.liveCount, FX_SMOKE_PARTICLES);
    EXPECT_EQ(e.glowFade, 1.0f) << "the glow fades only while dying";
    e.framesLeft = 2;
    fxSmokeStep();
    fxSmokeStep();
    EXPECT_EQ(e.state, FX_SMOKE_DYING);
    float lastFade = e.glowFade;
    int steps = 0;
    while (e.state == FX_SMOKE_DYING && steps++ < 5000) {
        EXPECT_LE(e.liveCount, FX_SMOKE_PARTICLES);
        fxSmokeStep();
        EXPECT_LE(e.glowFade, lastFade);
        lastFade = e.glowFade;
    }
    EXPECT_EQ(e.glowFade, 0.0f) << "faded out, never below 0";
    EXPECT_NE(e.state, FX_SMOKE_DYING);
    EXPECT_TRUE(e.active) << "a small flare's slot stays for the next";
}

// Before the draw the started flares are sorted far first into two lists:
// side 0's end past 140 into the far one, side 1's into the near one; idle
// flares into neither.
TEST_F(Smoke, StartedFlaresAreListedFarOrNear) {
    levels(2, 1);
    fxSmokeCreate();
    fxSmokeStep();
    fxSmoke->slots[FX_SMOKE_PER_END + 3].state = FX_SMOKE_IDLE;
    fxSmokeDrawFarGlows();
    const SmokeDrawList& far = fxSmoke->far;
    const SmokeDrawList& near = fxSmoke->near;
    EXPECT_EQ(far.count, 3) << "side 0's four less the idle one";
    EXPECT_EQ(near.count, 2) << "side 1's two";
    for (int k = 0; k < far.count; k++) {
        EXPECT_GE(far.slots[k], FX_SMOKE_PER_END);
        EXPECT_NE(far.slots[k], FX_SMOKE_PER_END + 3);
        if (k) {
            EXPECT_GE(far.keys[k - 1], far.keys[k]) << "far first";
        }
    }
    for (int k = 0; k < near.count; k++) EXPECT_LT(near.slots[k], FX_SMOKE_PER_END);
}

// In mode 1 an end switched off loses its plumes at once; switched on it
// starts them; a prewarm fills a fresh plume in one step.
TEST_F(Smoke, EndsSwitchByTheMatchAndPrewarmFills) {
    levels(2, 2);
    fxSmokeCreate();
    fxSmokeSetMode(FX_SMOKE_BY_END, 1);
    fxSmokeSetEnds(1, 0);
    fxSmokeStep();
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(fxSmoke->slots[j].state, FX_SMOKE_FILLING) << "end 1 on";
        EXPECT_EQ(fxSmoke->slots[FX_SMOKE_PER_END + j].state, FX_SMOKE_IDLE) << "end 0 off";
    }
    // The prewarm runs 240 steps at once of each fresh plume with nothing
    // born yet; one already smoking only takes its own step.
    uint16_t before[4];
    int fresh = 0;
    for (int j = 0; j < 4; j++) fresh += (before[j] = fxSmoke->slots[j].liveCount) == 0;
    EXPECT_GT(fresh, 0);
    fxSmokeRequestPrewarm();
    fxSmokeStep();
    EXPECT_EQ(fxSmoke->prewarm, 0);
    for (int j = 0; j < 4; j++) {
        if (before[j] == 0) {
            EXPECT_GT(fxSmoke->slots[j].liveCount, 3) << "slot " << j;
        } else {
            EXPECT_LE(fxSmoke->slots[j].liveCount, before[j] + 2) << "slot " << j;
        }
    }
    fxSmokeSetEnds(0, 1);
    fxSmokeStep();
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(fxSmoke->slots[j].state, FX_SMOKE_IDLE) << "end 1 off: gone at once";
        EXPECT_EQ(fxSmoke->slots[FX_SMOKE_PER_END + j].state, FX_SMOKE_FILLING);
    }
    fxSmokeSetMode(FX_SMOKE_BY_END, 1);
    for (const SmokeEmitter& e : fxSmoke->slots) EXPECT_EQ(e.active, 0);
}

// The large flares need the option's bit 16 and a place; thrown towards the
// centre, they land and smoke there.
TEST_F(Smoke, LargeFlaresAreThrownTowardsTheCentre) {
    levels(1, 1, 1);
    fxSmokeCreate();
    EXPECT_EQ(fxSmoke->mode, FX_SMOKE_AUTO) << "without bit 16";
    levels(1, 1, 17);
    fxSmokeDestroy();
    fxSmokeCreate();
    EXPECT_EQ(fxSmoke->mode, FX_SMOKE_AUTO_LARGE);
    fxSmokeStep();
    for (int end = 0; end < 2; end++) {
        const SmokeEmitter& e = fxSmoke->slots[end * FX_SMOKE_PER_END];
        SCOPED_TRACE(testing::Message() << "end " << end);
        EXPECT_EQ(e.kind, FX_SMOKE_LARGE);
        EXPECT_FLOAT_EQ(e.sourceSize, 1.1f);
        EXPECT_GT(e.pos[0] * e.vel[0], 0.0f - 1e9f);
        EXPECT_LT(e.pos[0] * e.vel[0], 0.0f) << "towards the centre";
        EXPECT_NEAR(std::hypot(e.vel[0], e.vel[2]), 1.9f, 1e-4f);
    }
}

// Bounces: a slow landing stops dead, a fast one keeps a quarter of its
// speed across and a sixth of it upwards; in the air gravity and drag.
TEST_F(Smoke, MoveWithBounce) {
    struct Case {
        float y, vy;
        int result;
        float outVx, outVy;
    };
    const Case cases[] = {
        {1.0f, -0.5f, 0, 0.974f * 1.0f, 0.974f * -0.52f},
        {0.01f, -0.01f, 1, 0.0f, 0.0f},
        {0.5f, -1.0f, -1, 0.25f, 0.16f},
        {10.0f, -3.0f, 0, 0.974f, 0.974f * -3.0f},  // at terminal speed: no more gravity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " vy " << c.vy);
        float pos[3] = {0.0f, c.y, 0.0f}, vel[3] = {1.0f, c.vy, 0.0f};
        EXPECT_EQ(fxMoveWithBounce(pos, vel, 0.974f, 0.0f), c.result);
        EXPECT_NEAR(vel[0], c.outVx, 1e-5f);
        EXPECT_NEAR(vel[1], c.outVy, 1e-5f);
        if (c.result) {
            EXPECT_EQ(pos[1], 0.0f);
        }
    }
}

// Colours by height: deep at the source, paler as it climbs, white from
// one plume unit up (red smoke, or green for variant 1); the second corner
// darker, the lower corners from a little lower; the alpha by the life.
TEST_F(Smoke, ParticlesPaleAsTheyClimb) {
    struct Case {
        float height, size, life;
        uint8_t variant;
        uint8_t c0[4], c3[3];
    };
    // Source size 1: a plume unit is 10.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0, {239, 232, 187, 255}, {239, 232, 187}},
        {8.0f, 0.0f, 0.9f, 0, {239, 180, 180, 255}, {239, 180, 180}},
        {10.0f, 0.0f, 0.3f, 1, {239, 239, 239, 127}, {239, 239, 239}},
        {4.0f, 1.0f, 0.6f, 1, {121, 239, 121, 255}, {158, 239, 143}},
        {-1.0f, 0.0f, 1.0f, 0, {239, 239, 239, 255}, {239, 239, 239}},  // below the source
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " size " << c.size);
        SmokeEmitter e{};
        e.pos[1] = 5.0f;
        e.sourceSize = 1.0f;
        e.variant = c.variant;
        SmokeParticle p{};
        p.pos[1] = e.pos[1] + c.height;
        p.size = c.size;
        p.life = c.life;
        fxSmokeColours(e, p);
        for (int k = 0; k < 4; k++) EXPECT_EQ(p.colours[0][k], c.c0[k]) << "corner 0, " << k;
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(p.colours[3][k], c.c3[k]) << "corner 3, " << k;
            EXPECT_EQ(p.colours[1][k], uint8_t(c.c0[k] * 212 / 256));
            EXPECT_EQ(p.colours[2][k], uint8_t(c.c3[k] * 192 / 256));
        }
    }
}

}  // namespace
