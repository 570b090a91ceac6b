// The sprite test scene on the software device: the picture is exactly the
// golden one, and the back end's calls are the same on every run.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/golden.h"
#include "support/reset.h"
#include "support/spritescene.h"

namespace {

// At this size one logical pixel is one back buffer pixel, so a logical coordinate can be turned
// into a picture index by moving the origin alone.
constexpr uint32_t kW = 512, kH = 448;

struct SceneRun {
    std::vector<uint32_t> picture;
    std::vector<SprDrawCall> calls;
};

// Resets memory, 2D state and device before drawing, so each run starts alike. It returns false at
// the first step that fails, and `out` is complete only when it returns true.
bool drawScene(SceneRun& out) {
    c9Reset();
    memInit();
    sprReset2D();
    if (c9OpenDevice(kW, kH, true) != HG_OK) return false;
    pcSetRenderSize(kW, kH);
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    if (hostGfxBeginScene() != HG_OK) return false;
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
    C9SpriteScene scene;
    if (!c9SpriteSceneBuild(&scene)) return false;
    // Cleared after the build, so the recorded calls are those of the frame alone.
    sprDrawTraceReset();
    c9SpriteSceneFrame();
    // Copied out because the next run clears the shared trace.
    for (int i = 0; i < sprDrawTraceCount(); i++) out.calls.push_back(sprDrawTraceAt(i));
    hostGfxEndScene();
    out.picture.assign(size_t(kW) * kH, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), out.picture.data(), out.picture.size())) return false;
    for (uint32_t& p : out.picture) p |= 0xff000000u;  // the back buffer keeps no alpha of its own
    c9SpriteSceneFree(&scene);
    return true;
}

TEST(SpriteScene, MatchesTheGoldenPictureAndDrawsTheSameEveryRun) {
    SceneRun a, b;
    ASSERT_TRUE(drawScene(a));
    ASSERT_TRUE(drawScene(b));
    EXPECT_EQ(a.picture, b.picture);
    // ASSERT, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(a.calls.size(), b.calls.size());
    for (size_t i = 0; i < a.calls.size(); i++) {
        EXPECT_EQ(a.calls[i].op, b.calls[i].op) << i;
        EXPECT_EQ(a.calls[i].a, b.calls[i].a) << i;
        EXPECT_EQ(a.calls[i].b, b.calls[i].b) << i;
    }
    // 2 background quads, 3 + 2 + 1 + 3 sprites and the line frame.
    int strips = 0, lines = 0;
    for (const SprDrawCall& c : a.calls) {
        // Each comparison adds 0 or 1. The quads and sprites come to 2 + 3 + 2 + 1 + 3 = 11
        // strips.
        strips += c.op == SPR_CALL_DRAW && c.a == HG_PT_TRIANGLESTRIP;
        lines += c.op == SPR_CALL_DRAW && c.a == HG_PT_LINESTRIP;
    }
    EXPECT_EQ(strips, 11);
    EXPECT_EQ(lines, 1);
    // What a player would see, spot by spot.
    auto at = [&](int x, int y) { return a.picture[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    EXPECT_EQ(at(-250, -220), 0x182246u) << "the navy background";
    c9ExpectGolden(a.picture, kW, kH, "sprite_scene.png");
}

TEST(SpriteScene, OpenGlIsWithinTheToleranceOfSoftware) {
    SceneRun soft, gl;
    ASSERT_TRUE(drawScene(soft));
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const bool drawn = drawScene(gl);
    // Switched back before the ASSERT. A failed one returns at once and would leave the tests
    // after it on OpenGL.
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_TRUE(drawn);
    c9ExpectNearSoftware(soft.picture, gl.picture, C9_GL_OFF_PER_MILLE, "the sprite scene");
    EXPECT_EQ(soft.calls.size(), gl.calls.size()) << "the same calls on either device";
}

// Allocations made so far in every open heap.
uint64_t allocations() {
    uint64_t n = 0;
    // Slots that are null or not open are passed over before their counter is read.
    for (int h = 0; h < kHeapCount; h++)
        if (memHeaps.heaps[h] && memIsHeapOpen(h)) n += memHeaps.heaps[h]->totalCount;
    return n;
}

TEST(SpriteScene, AStaticSceneAllocatesNothingAfterItsFirstFrame) {
    c9Reset();
    memInit();
    sprReset2D();
    ASSERT_EQ(c9OpenDevice(kW, kH, true), HG_OK);
    pcSetRenderSize(kW, kH);
    C9SpriteScene scene;
    ASSERT_TRUE(c9SpriteSceneBuild(&scene));
    c9SpriteSceneFrame();
    // Taken after one frame, because the first may still allocate what later ones reuse.
    const uint64_t before = allocations();
    // If the counter stayed at 0 the equality below would hold without proving anything.
    ASSERT_GT(before, 0u) << "the count sees the scene's own allocations";
    for (int i = 0; i < 5; i++) c9SpriteSceneFrame();
    EXPECT_EQ(allocations(), before);
    // A sprite added is an allocation the count sees.
    sprGroupAddSprite(scene.groups[1]);
    EXPECT_GT(allocations(), before);
    c9SpriteSceneFree(&scene);
}

}  // namespace
