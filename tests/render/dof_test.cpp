// Depth of field: the band strengths kept growing outward from the focus, the
// band depths through the projection, and the composite laying the softened
// copies over the scene by its own depth.
#include "render/dof.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/renderer.h"
#include "render/screenpass.h"
#include "render/targets.h"
#include "render/view/view.h"
#include "support/reset.h"

namespace {

float strength(int32_t level) { return grDof.strength[level + 4]; }

class DepthOfField : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
    void TearDown() override { grDofReset(); }
    // The screen started: a frame target with its depth, the pass's targets.
    void startScreen(uint32_t w = 64, uint32_t h = 64) {
        pcSetTargetSize(w, h);
        ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
        ASSERT_EQ(pcScreenStart(), 0);
        pcPresent(0);
        ASSERT_EQ(hostGfxGetRenderTarget(), pcGetFrameTarget());
    }
};

// Each row sets one level's strength over a table where every level held
// `before`, and names the levels it must have moved.
TEST_F(DepthOfField, StrengthsGrowOutwardFromTheFocus) {
    struct Case {
        int32_t held;  // the level that held 30 (others 0, or `fill`)
        int32_t level;
        float value;
        int32_t watched;
        float expect;
    };
    const Case cases[] = {
        {1, 2, 10.0f, 1, 10.0f},    // an outer band lowered: the inner one no stronger
        {2, 1, 50.0f, 2, 50.0f},    // an inner band raised: the outer one at least as strong
        {2, 1, 10.0f, 2, 30.0f},    // an inner band weaker than the outer: the outer stays
        {-1, -2, 10.0f, -1, 10.0f}, // the same behind the focus
        {-2, -1, 50.0f, -2, 50.0f},
        {-4, -1, 50.0f, -4, 50.0f}, // every farther band behind
        {-3, -2, 10.0f, -3, 30.0f}, // a farther band stronger than the one set stays
        {-1, 2, 10.0f, -1, 30.0f},  // the other side of the focus is left alone
        {1, 3, 10.0f, 1, 30.0f},    // levels past either end change nothing
        {-4, -5, 10.0f, -4, 30.0f},
    };
    for (const Case& c : cases) {
        grDof = DofState{};
        grSetBlurBand(c.held, 30.0f);
        grSetBlurBand(c.level, c.value);
        EXPECT_FLOAT_EQ(strength(c.watched), c.expect) << "level " << c.level << " = " << c.value;
        if (c.level >= -4 && c.level <= 2) {
            EXPECT_FLOAT_EQ(strength(c.level), c.value) << "the level set keeps its value";
        }
    }
}

TEST_F(DepthOfField, LevelDepthsGoThroughTheProjectionAndWidenTheRange) {
    grViewSetNearClip(50.0f);
    grViewSetFarClip(16000.0f);
    grDofBeginFrame();
    EXPECT_EQ(grDof.lowest, 13);
    EXPECT_EQ(grDof.highest, 0);
    const float* m = grViewGetDeviceProjMatrix();
    for (float d : {50.0f, 1000.0f, 16000.0f}) {
        grDofSetLevelDepth(-1, d);
        EXPECT_FLOAT_EQ(grDof.depth[3], (d * m[10] + m[14]) / (d * m[11] + m[15])) << d;
    }
    grDofSetLevelDepth(-1, 50.0f);
    EXPECT_NEAR(grDof.depth[3], 0.0f, 1e-4f) << "the near plane is depth 0";
    grDofSetLevelDepth(-1, 16000.0f);
    EXPECT_NEAR(grDof.depth[3], 1.0f, 1e-4f) << "the far plane depth 1";
    EXPECT_EQ(grDof.lowest, 3);
    EXPECT_EQ(grDof.highest, 3);
    grDofSetLevelDepth(2, 100.0f);
    grDofSetLevelDepth(3, 100.0f);
    grDofSetLevelDepth(-5, 100.0f);
    EXPECT_EQ(grDof.lowest, 3);
    EXPECT_EQ(grDof.highest, 6) << "levels past the ends are ignored";
    grDofFinish();
    EXPECT_EQ(grDof.lowest, 13) << "the finish starts the next frame's range";
}

TEST_F(DepthOfField, TargetsAreMadeAtHalfAndQuarterSizeOnlyOnACapableDevice) {
    startScreen(64, 32);
    ASSERT_EQ(grDof.ready, 1) << "made with the screen's effect slots";
    const uint32_t w[4] = {32, 32, 16, 16}, h[4] = {16, 16, 8, 8};
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(grDof.targets[i], nullptr) << i;
        EXPECT_EQ(grDof.targets[i]->width, w[i]) << i;
        EXPECT_EQ(grDof.targets[i]->height, h[i]) << i;
        EXPECT_EQ(grDof.targets[i]->levels, 1u) << i;
    }
    EXPECT_EQ(grDof.frontCompare, uint32_t(HG_CMP_GREATEREQUAL));
    const int live = grRtLiveRecords();
    grDofReleaseTargets();
    EXPECT_EQ(grRtLiveRecords(), live - 4);
    EXPECT_EQ(grDof.ready, 0);
    // Without the greater-equal compare the greater one serves; without either,
    // or without multiply-add, the pass stays unready.
    struct Case {
        uint32_t ops, cmp;
        uint8_t ready;
        uint32_t front;
    };
    const Case cases[] = {
        {HG_TOPCAPS_MULTIPLYADD, HG_PCMPCAPS_GREATER, 1, HG_CMP_GREATER},
        {HG_TOPCAPS_MULTIPLYADD, 0, 0, 0},
        {0, HG_PCMPCAPS_ALL, 0, 0},
    };
    // A creation that fails leaves the pass unready.
    grDofReset();
    hostGfxFaults.videoMemoryBytes = hostGfxVideoMemoryUsed() + 1024;
    grDofCreateTargets();
    EXPECT_EQ(grDof.ready, 0) << "no memory for the targets";
    hostGfxFaults.videoMemoryBytes = 0;
    HostGfxCaps* caps = const_cast<HostGfxCaps*>(pcGetCaps());
    const HostGfxCaps keep = *caps;
    for (const Case& c : cases) {
        grDofReset();
        caps->textureOpCaps = c.ops;
        caps->zCmpCaps = c.cmp;
        grDofInit();
        EXPECT_EQ(grDof.ready, c.ready) << c.ops << " " << c.cmp;
        EXPECT_EQ(grDof.frontCompare, c.front) << c.ops << " " << c.cmp;
    }
    *caps = keep;
}

// The scene: a striped picture whose left half stands near (depth 0.2) and
// right half far (0.9). Stripes of one pixel do not survive the half-size copy.
class DofComposite : public DepthOfField {
protected:
    void SetUp() override {
        DepthOfField::SetUp();
        startScreen(64, 64);
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0, 1.0f, 0);
        paintScene();
        grViewSetNearClip(50.0f);
        grViewSetFarClip(16000.0f);
    }
    static uint32_t stripe(uint32_t x) { return x % 2 ? 0xffffffffu : 0xff000000u; }
    void paintScene() {
        HgTexture t = 0;
        ASSERT_EQ(hostGfxCreateTexture(64, 64, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &t), HG_OK);
        void* bits = nullptr;
        uint32_t pitch = 0;
        ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
        for (uint32_t y = 0; y < 64; y++)
            for (uint32_t x = 0; x < 64; x++) static_cast<uint32_t*>(bits)[y * (pitch / 4) + x] = stripe(x);
        hostGfxUnlockTexture(t, 0);
        // Each half's depth laid through its own viewport, then the picture
        // over the whole target with the depth left as it is.
        hostGfxSetRenderState(HG_RS_ZENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_ALWAYS);
        const HostGfxViewport whole = hostGfxGetViewport();
        HostGfxViewport half = whole;
        half.width = 32;
        hostGfxSetViewport(&half);
        grDrawScreenQuadZ(t, 1.0f, 1.0f, 0.2f);
        half.x = 32;
        hostGfxSetViewport(&half);
        grDrawScreenQuadZ(t, 1.0f, 1.0f, 0.9f);
        hostGfxSetViewport(&whole);
        picture = t;
        repaint();
    }
    // The stripes again over the whole target, its depth left as it is.
    void repaint() {
        hostGfxSetRenderState(HG_RS_ZENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_ALWAYS);
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
        grDrawScreenQuadZ(picture, 1.0f, 1.0f, 0.0f);
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
    }
    void TearDown() override {
        if (picture) hostGfxReleaseTexture(picture);
        DepthOfField::TearDown();
    }
    HgTexture picture = 0;
    // Pixels of the row that kept the scene's stripes, left half and right half.
    static void striped(int& left, int& right) {
        left = right = 0;
        for (uint32_t x = 0; x < 64; x++) {
            const uint32_t p = hostGfxReadPixel(pcGetFrameTarget(), x, 20) | 0xff000000u;
            if (p == stripe(x)) (x < 32 ? left : right)++;
        }
    }
    // A band's threshold at device depth z, set straight into the table.
    static void band(int32_t level, float z) {
        grDof.depth[level + 4] = z;
        grDof.lowest = std::min(grDof.lowest, level + 4);
        grDof.highest = std::max(grDof.highest, level + 4);
    }
};

TEST_F(DofComposite, TheSceneBeforeAnyBandIsSharp) {
    int l, r;
    striped(l, r);
    EXPECT_EQ(l, 32);
    EXPECT_EQ(r, 32);
}

TEST_F(DofComposite, FocusAloneDrawsNothing) {
    const int draws = hostGfxTraceCountOf(HGOP_DRAW);
    grDofBeginFrame();
    band(0, 0.5f);
    grDofFinish();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), draws);
    int l, r;
    striped(l, r);
    EXPECT_EQ(l + r, 64);
}

TEST_F(DofComposite, ABackBandSoftensOnlyWhatLiesBehindIt) {
    grDofBeginFrame();
    band(0, 0.5f);
    band(-1, 0.6f);
    grDofFinish();
    int l, r;
    striped(l, r);
    EXPECT_EQ(l, 32) << "the near half is in front of the band";
    EXPECT_LT(r, 16) << "the far half is covered by the half-size copy";
    EXPECT_EQ(hostGfxGetRenderTarget(), pcGetFrameTarget()) << "the scene is bound again";
    EXPECT_EQ(pcGetRenderWidth(), 64u) << "at its own size";
}

TEST_F(DofComposite, AFrontBandSoftensOnlyWhatLiesBeforeIt) {
    grDofBeginFrame();
    band(0, 0.5f);
    band(1, 0.4f);
    grDofFinish();
    int l, r;
    striped(l, r);
    EXPECT_LT(l, 16) << "the near half lies in front of the band";
    EXPECT_EQ(r, 32);
}

TEST_F(DofComposite, ABandNoFartherThanTheFocusIsSkipped) {
    grDofBeginFrame();
    band(0, 0.5f);
    band(-1, 0.5f + 0.000005f);
    grDofFinish();
    int l, r;
    striped(l, r);
    EXPECT_EQ(l + r, 64);
}

// Draws of the composite by the bands given: the copies made (as many as the
// busier side has bands) and the bands laid, each skipped band one fewer.
TEST_F(DofComposite, EachBandCopiesAndLaysOncePastTheGapTest) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, float>> bands;
        int draws;
    };
    const Case cases[] = {
        {"one back band", {{0, 0.5f}, {-1, 0.6f}}, 2},
        {"two back bands", {{0, 0.5f}, {-1, 0.6f}, {-2, 0.8f}}, 4},
        {"the second back band no farther", {{0, 0.5f}, {-1, 0.6f}, {-2, 0.6f}}, 3},
        {"two front bands", {{0, 0.5f}, {1, 0.4f}, {2, 0.3f}}, 4},
        {"the inner front band on the outer", {{0, 0.5f}, {1, 0.4f}, {2, 0.4f}}, 3},
        {"both sides, two behind", {{0, 0.5f}, {1, 0.4f}, {-1, 0.6f}, {-2, 0.8f}}, 5},
        {"a back band without the focus", {{-1, 0.6f}}, 0},
    };
    for (const Case& c : cases) {
        grDofBeginFrame();
        for (const auto& b : c.bands) band(b.first, b.second);
        const int before = hostGfxTraceCountOf(HGOP_DRAW);
        grDofFinish();
        EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW) - before, c.draws) << c.name;
    }
}

// The quads are laid without writing depth: a front band after a back one
// still finds the far half at its own depth, and the write states come back.
TEST_F(DofComposite, TheBandsLeaveTheScenesDepthAsItWas) {
    hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, 0x0f);
    grDofBeginFrame();
    band(0, 0.5f);
    band(-1, 0.6f);
    grDofFinish();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 1u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILWRITEMASK), 0xffffffffu);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZFUNC), uint32_t(HG_CMP_LESSEQUAL));
    repaint();
    grDofBeginFrame();
    band(0, 0.8f);
    band(1, 0.7f);
    grDofFinish();
    int l, r;
    striped(l, r);
    EXPECT_EQ(r, 32) << "the far half still lies behind the front band";
    EXPECT_LT(l, 16);
}

TEST_F(DofComposite, WithoutTargetsNothingIsDrawn) {
    grDofReleaseTargets();
    const int draws = hostGfxTraceCountOf(HGOP_DRAW);
    grDofBeginFrame();
    band(0, 0.5f);
    band(-1, 0.6f);
    grDofFinish();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), draws);
}

}  // namespace
