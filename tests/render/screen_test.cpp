// The screen fade, console coordinates, the register words with the scissor,
// the device callback lists and the dynamic buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/fade.h"
#include "render/model/dynbuf.h"
#include "render/renderer.h"
#include "render/texture/gsregs.h"
#include "render/view/gscoords.h"
#include "render/view/view.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

// A device with a back buffer the renderer knows the size of.
class Screen : public ::testing::Test {
protected:
    // The 640 x 480 target matters to the numbers below: console sizes of 512 x 448 are expected
    // scaled to it, so column 256 lands on pixel 320.
    void SetUp() override {
        c9Reset();
        open(640, 480);
    }
    // A failed ASSERT returns from this helper alone, but gtest skips the test body once SetUp has
    // recorded a fatal failure, so the tests don't run on a half-opened device.
    void open(uint32_t w, uint32_t h) {
        ASSERT_EQ(c9OpenDevice(w, h, false), HG_OK);
        pcSetRenderSize(w, h);
        hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    }
    // Masks off the top byte, the alpha, so results compare as 0xRRGGBB. It reads whichever render
    // target is current.
    uint32_t pixel(uint32_t x, uint32_t y) { return hostGfxReadPixel(hostGfxGetRenderTarget(), x, y) & 0xffffffu; }
};

TEST_F(Screen, FadeLevelsAndTheirStates) {
    grFadeInit();
    EXPECT_EQ(grFadeIsClear(), 0) << "visible, yet not clear until a level is set";
    EXPECT_EQ(grFadeIsAtRest(), 1);
    struct Case {
        float level, stored;
        uint32_t state;
        int clear, rest;
    };
    // Levels are clamped to 0 to 128: -3 is stored as 0 and 200 as 128. The covered and clear
    // states need the exact ends, so 0.4 is still partway and not at rest, although the opacity
    // test below expects it at full alpha.
    const Case cases[] = {
        {-3.0f, 0.0f, GR_FADE_COVERED, 0, 1}, {0.0f, 0.0f, GR_FADE_COVERED, 0, 1},
        {200.0f, 128.0f, GR_FADE_CLEAR, 1, 1}, {128.0f, 128.0f, GR_FADE_CLEAR, 1, 1},
        {64.0f, 64.0f, GR_FADE_PARTWAY, 0, 0}, {0.4f, 0.4f, GR_FADE_PARTWAY, 0, 0},
    };
    for (const Case& c : cases) {
        grFadeSetLevel(c.level);
        EXPECT_EQ(grFade.level, c.stored) << c.level;
        EXPECT_EQ(grFade.state, c.state) << c.level;
        EXPECT_EQ(grFadeIsClear(), c.clear) << c.level;
        EXPECT_EQ(grFadeIsAtRest(), c.rest) << c.level;
    }
    // The colour call and the ready call each overwrite the state the last level left, so the
    // state tells which step came last and can't be worked out from the level.
    grFadeSetColour(9, 9, 1, 2, 3);
    EXPECT_EQ(grFade.state, GR_FADE_COLOUR_SET);
    EXPECT_EQ(grFadeIsAtRest(), 0);
    grFadeMarkReady(0);
    EXPECT_EQ(grFade.state, GR_FADE_READY);
}

TEST_F(Screen, FadeQuadOpacity) {
    // The alphas fit 256 less twice the level rounded half up, capped at 255: 127.5 rounds to 128
    // and gives 0, 127.4 to 127 and gives 2, 0.6 to 1 and gives 254, 0.4 to 0 and gives 255.
    const struct {
        float level;
        uint32_t alpha;
    } cases[] = {{128.0f, 0}, {127.5f, 0}, {127.4f, 2}, {64.0f, 128}, {0.6f, 254}, {0.4f, 255}, {0.0f, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(grFadeOpacity(c.level), c.alpha) << c.level;
        grFadeSetColour(0, 0, 0x1ff, 0x100, 0x180);  // the low byte of each
        grFadeSetLevel(c.level);
        hostGfxClear(HG_CLEAR_TARGET, 0xff204060u, 1.0f, 0);
        // Empties the trace after the clear, so the count below covers the fade's own draw calls.
        hostGfxTraceClear();
        grFadeDraw();
        // At alpha 0 the quad must be skipped altogether, not drawn transparent; otherwise it is
        // one draw call.
        EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), c.alpha ? 1 : 0) << c.level;
        // Over (0x20, 0x40, 0x60): src x a + dst x (1 - a) per channel.
        const float a = float(c.alpha) / 255.0f;
        // Both arrays run red, green, blue, matching the shifts of 16, 8 and 0 below. The colour
        // words 0x1ff, 0x100 and 0x180 keep their low bytes ff, 00 and 80.
        const uint32_t want[3] = {0xff, 0x00, 0x80}, under[3] = {0x20, 0x40, 0x60};
        // Corners, edge middles and the centre are sampled, so a quad that falls short of a border
        // shows up.
        for (uint32_t y : {0u, 239u, 479u})
            for (uint32_t x : {0u, 320u, 639u}) {
                const uint32_t p = pixel(x, y);
                for (int ch = 0; ch < 3; ch++) {
                    // At level 64 the alpha is 128 and a is about 0.502, so red is 255 x 0.502 +
                    // 32 x 0.498, about 144. The tolerance of 2 leaves room for rounding to eight
                    // bits.
                    const float e = float(want[ch]) * a + float(under[ch]) * (1.0f - a);
                    EXPECT_NEAR(float((p >> (16 - 8 * ch)) & 255), e, 2.0f) << c.level << " at " << x << "," << y;
                }
            }
    }
}

TEST_F(Screen, FadeLeavesStencilAloneWithoutStencilBits) {
    grFadeSetLevel(10.0f);
    // 7 is a marker that neither on (1) nor off (0) would leave, so finding it after the draw
    // shows the state was not written.
    hostGfxSetRenderState(HG_RS_STENCILENABLE, 7);
    grFadeDraw();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILENABLE), 7u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZENABLE), 0u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_DESTBLEND), HG_BLEND_INVSRCALPHA);
}

TEST_F(Screen, ConsoleCoordinates) {
    // Positions count sixteenths, and the visible columns start at 1792: 32768 / 16 = 2048, less
    // 1792 is 256 of 512 columns, or 320 of 640 pixels.
    EXPECT_EQ(grGsToScreenX(32768), 320.0f);
    EXPECT_EQ(grGsToScreenX(28672), 0.0f);
    EXPECT_EQ(grGsToScreenX(0x10000 + 32768), 320.0f) << "low 16 bits only";
    EXPECT_EQ(grGsToScreenX(36864), 640.0f) << "the right edge, 2304";
    // The visible rows run from 1824 to 2272, 448 of them stretched over 480 pixels.
    EXPECT_EQ(grGsToScreenY(16 * 1824), 0.0f);
    EXPECT_EQ(grGsToScreenY(16 * 2272), 480.0f);
    // A fraction below one half, measured up from the floor, is dropped; from one half up the
    // value stays as it is. So -0.75, a quarter above -1, becomes -1, while -0.25 is three
    // quarters above it and stays.
    const struct {
        float p, snapped;
    } snaps[] = {{100.4f, 100.0f}, {100.6f, 100.6f}, {100.5f, 100.5f}, {-0.75f, -1.0f}, {-0.25f, -0.25f}};
    for (const auto& s : snaps) EXPECT_FLOAT_EQ(grGsSnap(s.p), s.snapped) << s.p;
    // Depth runs the other way round from z: 0 is far at 1.0 and 65535 is near at 0.0, with values
    // beyond either end clamped. The tolerance just covers one depth step, 1 / 65535 or about
    // 1.5e-5.
    const struct {
        int32_t depth;
        float z;
    } depths[] = {{0, 1.0f}, {-5, 1.0f}, {1, 1.0f}, {65535, 0.0f}, {70000, 0.0f}, {32768, 0.5f}};
    for (const auto& d : depths) EXPECT_NEAR(grGsDepthToZ(d.depth), d.z, 2e-5f) << d.depth;
    // The quotient is rounded to five decimals: 511 / 512 = 0.998047 must give 0.99805, and
    // EXPECT_FLOAT_EQ is tight enough to tell the two apart. The same texel is packed from bit 4
    // for u and from bit 20 for v.
    const struct {
        uint32_t texel, size;
        float u;
    } uvs[] = {{511, 512, 0.99805f}, {256, 512, 0.5f}, {1, 3, 0.33333f}, {2, 3, 0.66667f}, {1023, 1024, 0.99902f}};
    for (const auto& t : uvs) {
        EXPECT_FLOAT_EQ(grGsUvToU(uint64_t(t.texel) << 4, t.size), t.u) << t.texel;
        EXPECT_FLOAT_EQ(grGsUvToV(uint64_t(t.texel) << 20, t.size), t.u) << t.texel;
    }
    EXPECT_EQ(grGsUvToU(0x10F, 64), grGsUvToU(0x100, 64)) << "the fraction bits never count";
    EXPECT_EQ(grGsUvToU(uint64_t(5) << 20, 64), 0.0f) << "u reads bits 4 to 13 only";
    EXPECT_EQ(grFixedRatio(5, 7, 0), 0.0f) << "over 0 gives 0";
    // The arguments are decimals, numerator and denominator, so this is 5 / 2 = 2.5, which becomes
    // 3.
    EXPECT_FLOAT_EQ(grFixedRatio(0, 5, 2), 3.0f) << "no decimals: rounded half up";
}

TEST_F(Screen, RegisterWords) {
    struct Case {
        uint32_t word;
        uint32_t blend, src, dst;
    };
    // 0xdead marks a state that was not written. Word 0x2a turns blending off and leaves both
    // factors alone; the other words turn it on and set both.
    const Case alphas[] = {
        {0x2a, 0, 0xdead, 0xdead},
        {0x44, 1, HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA},
        {0x48, 1, HG_BLEND_SRCALPHA, HG_BLEND_ONE},
        {0x148, 1, HG_BLEND_SRCALPHA, HG_BLEND_ONE},  // the low byte decides
        {0x00, 1, HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA},
    };
    for (const Case& c : alphas) {
        hostGfxSetRenderState(HG_RS_SRCBLEND, 0xdead);
        hostGfxSetRenderState(HG_RS_DESTBLEND, 0xdead);
        grSetGsAlpha(c.word);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHABLENDENABLE), c.blend) << std::hex << c.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_SRCBLEND), c.src) << std::hex << c.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_DESTBLEND), c.dst) << std::hex << c.word;
    }
    // Bit 0 enables the alpha test, bits 1 to 3 choose the comparison, bits 4 to 11 hold the
    // reference and bits 12 and 13 say what a failed pixel may still write. References are scaled
    // so that 128 becomes 255: 0x805 holds 0x80 and gives 255, 0x40f holds 0x40 and gives 128.
    struct Test {
        uint32_t word;
        uint32_t alphaTest, func, ref, zwrite, zenable, zfunc;
    };
    // Bit 16 enables the depth test and bits 17 and 18 choose it. As z runs opposite to console
    // depth, the console's greater-or-equal (0x50000) becomes LESSEQUAL and its greater (0x70000)
    // becomes LESS.
    const Test tests[] = {
        {0x5, 1, HG_CMP_LESS, 0, 1, 0, 0xdead},
        {0x805, 1, HG_CMP_LESS, 255, 1, 0, 0xdead},
        {0x40f, 1, HG_CMP_NOTEQUAL, 128, 1, 0, 0xdead},
        {0x1001, 0, 0xdead, 0xdead, 0, 0, 0xdead},   // never, frame buffer only: nothing written
        {0x3001, 0, 0xdead, 0xdead, 0, 0, 0xdead},   // never, colour only
        {0x2001, 1, HG_CMP_NEVER, 0, 1, 0, 0xdead},  // never, depth only: a plain test
        {0x0, 0, 0xdead, 0xdead, 1, 0, 0xdead},
        {0x50000, 0, 0xdead, 0xdead, 1, 1, HG_CMP_LESSEQUAL},
        {0x70000, 0, 0xdead, 0xdead, 1, 1, HG_CMP_LESS},
        {0x30000, 0, 0xdead, 0xdead, 1, 1, HG_CMP_ALWAYS},
    };
    for (const Test& t : tests) {
        // Render states persist between rows, so the marker is put back each time. These three may
        // be left untouched by a word; the other three are expected at 0 or 1 in every row.
        for (uint32_t s : {HG_RS_ALPHAFUNC, HG_RS_ALPHAREF, HG_RS_ZFUNC}) hostGfxSetRenderState(s, 0xdead);
        grSetGsTest(t.word);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHATESTENABLE), t.alphaTest) << std::hex << t.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHAFUNC), t.func) << std::hex << t.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHAREF), t.ref) << std::hex << t.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), t.zwrite) << std::hex << t.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZENABLE), t.zenable) << std::hex << t.word;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZFUNC), t.zfunc) << std::hex << t.word;
    }
    // Two bits per axis, u in bits 0 and 1, v in bits 2 and 3; zero wraps and the nonzero values
    // tried clamp. 0xe is 2 for u and 3 for v, so both clamp.
    const struct {
        uint32_t word, u, v;
    } clamps[] = {{0x0, HG_TADDRESS_WRAP, HG_TADDRESS_WRAP}, {0x1, HG_TADDRESS_CLAMP, HG_TADDRESS_WRAP},
                  {0x4, HG_TADDRESS_WRAP, HG_TADDRESS_CLAMP}, {0xe, HG_TADDRESS_CLAMP, HG_TADDRESS_CLAMP}};
    for (const auto& c : clamps) {
        grSetGsClamp(c.word);
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_ADDRESSU), c.u) << c.word;
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_ADDRESSV), c.v) << c.word;
    }
    hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, 0xdead);
    grDepthWriteOff();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 0u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILWRITEMASK), 0xdeadu) << "no stencil on this device";
}

TEST_F(Screen, StencilWritesFollowTheTestWithStencilPresent) {
    // Raises the renderer's flag without reopening the device, so the checks are on the mask it
    // writes and not on stencil contents.
    pcDisplay.hasStencil = true;
    grSetGsAlphaTest(0x1001);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILWRITEMASK), 0u);
    // A word that lets pixels through must restore the full mask, or the zero from the word before
    // would go on blocking stencil writes.
    grSetGsAlphaTest(0x5);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILWRITEMASK), 0xffffffffu);
    grDepthWriteOff();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILWRITEMASK), 0u);
    grSetGsAlphaTest(0);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_STENCILWRITEMASK), 0xffffffffu);
}

// Pixel position of a view-space point through the device projection and viewport.
void toPixel(const float p[3], float out[2]) {
    const float* m = grViewGetDeviceProjMatrix();
    float c[4];
    // Row vector times matrix, with the translation in elements 12 to 14; c[3] is the w divided by
    // below, so the point must not give w = 0.
    for (int i = 0; i < 4; i++) c[i] = p[0] * m[i] + p[1] * m[4 + i] + p[2] * m[8 + i] + m[12 + i];
    const HostGfxViewport vp = hostGfxGetViewport();
    out[0] = float(vp.x) + (c[0] / c[3] + 1.0f) * 0.5f * float(vp.width);
    // Clip y points up and pixel y down, hence 1 minus the quotient here but plus 1 for x.
    out[1] = float(vp.y) + (1.0f - c[1] / c[3]) * 0.5f * float(vp.height);
}

TEST_F(Screen, ScissorIsAViewportWithGeometryKeptInPlace) {
    grViewSetScreenSize(512, 448);
    grViewSetViewport(0, 0, 512, 384);
    grViewSetProjDistance(700.0f);
    // Right and bottom are inclusive, so the size is scaled and one taken off again: (511 + 1) x
    // 640 / 512 - 1 = 639 and (447 + 1) x 480 / 448 - 1 = 479.
    grSetScissor(0, 0, 511, 447);
    EXPECT_EQ(grScissor.right, 639);
    EXPECT_EQ(grScissor.bottom, 479);
    EXPECT_EQ(grView.suppliedProj, 0) << "full screen: no projection adjustment";
    // The points differ in depth, so the comparison also covers the perspective divide. Their
    // pixels under the full-screen scissor are the reference for the smaller rectangles.
    const float points[][3] = {{100, 80, 1000}, {-300, -50, 2000}, {0, 0, 500}};
    float before[3][2];
    for (int i = 0; i < 3; i++) toPixel(points[i], before[i]);
    grSetScissor(256, 224, 511, 447);
    EXPECT_EQ(grScissor.left, 320);
    EXPECT_EQ(grScissor.top, 240);
    EXPECT_EQ(grScissor.right, 639);
    EXPECT_EQ(grScissor.bottom, 479);
    const HostGfxViewport vp = hostGfxGetViewport();
    EXPECT_EQ(vp.x, 320u);
    EXPECT_EQ(vp.y, 240u);
    EXPECT_EQ(vp.width, 320u);
    EXPECT_EQ(vp.height, 240u);
    // A smaller viewport alone would squeeze the picture into the rectangle. The supplied
    // projection cancels that, which is why the points below must land on the same pixels as
    // before.
    EXPECT_EQ(grView.suppliedProj, 1);
    for (int i = 0; i < 3; i++) {
        float after[2];
        toPixel(points[i], after);
        EXPECT_NEAR(after[0], before[i][0], 1e-2f) << i;
        EXPECT_NEAR(after[1], before[i][1], 1e-2f) << i;
    }
    const uint32_t rebuilds = grViewRebuildCount();
    grSetScissor(256, 224, 511, 447);
    EXPECT_EQ(grViewRebuildCount(), rebuilds) << "the same rectangle twice applies once";
    grSetScissor(300, 0, 200, 447);
    EXPECT_EQ(grScissor.left, 320) << "right of left: nothing changes";
    // Each word packs an inclusive pair, the start in the low 16 bits and the end in the high 16:
    // 0 to 255 becomes 0 to 319 across, 0 to 223 becomes 0 to 239 down.
    grSetGsScissor(0 | 255u << 16, 0 | 223u << 16);
    EXPECT_EQ(grScissor.left, 0);
    EXPECT_EQ(grScissor.right, 319);
    EXPECT_EQ(grScissor.bottom, 239);
    EXPECT_EQ(grView.suppliedProj, 1) << "a corner at the origin is still not the full screen";
    for (int i = 0; i < 3; i++) {
        float after[2];
        toPixel(points[i], after);
        EXPECT_NEAR(after[0], before[i][0], 1e-2f) << "upper left quarter, point " << i;
        EXPECT_NEAR(after[1], before[i][1], 1e-2f) << "upper left quarter, point " << i;
    }
    grSetScissor(0, 100, 511, 447);
    EXPECT_EQ(grView.suppliedProj, 1) << "full width, not full height";
    // Whether the rectangle is the full screen is judged after clamping, so this oversized one
    // drops the supplied projection.
    grSetScissor(-50, -50, 900, 900);
    EXPECT_EQ(grScissor.left, 0) << "clamped to the target";
    EXPECT_EQ(grScissor.right, 639);
    EXPECT_EQ(grView.suppliedProj, 0);
}

// --- device callback lists ---

std::vector<int> gCalls;
// Each callback logs its own base plus its context, so one number shows who ran and with what: 6
// is noteA with 5, 107 is noteMode with 1 and context 7. The context is an integer carried in a
// pointer and is not dereferenced.
void noteA(void* c) { gCalls.push_back(1 + int(reinterpret_cast<intptr_t>(c))); }
void noteB(void* c) { gCalls.push_back(10 + int(reinterpret_cast<intptr_t>(c))); }
void noteMode(void* c, int windowed) { gCalls.push_back(100 * windowed + int(reinterpret_cast<intptr_t>(c))); }
void* ctx(intptr_t v) { return reinterpret_cast<void*>(v); }

TEST(DeviceLists, OrderRemovalAndRuns) {
    grResetListsCreate();
    gCalls.clear();
    grOnDeviceLostAdd(noteA, ctx(0));
    grOnDeviceLostAdd(noteB, ctx(0));
    // The same pair registered twice is kept twice and runs twice.
    grOnDeviceLostAdd(noteA, ctx(0));
    grOnDeviceLostAdd(noteA, ctx(5));
    // Removal matches function and context together, so noteB with context 0 stays registered.
    grOnDeviceLostRemove(noteB, ctx(3));  // never registered
    grOnDeviceLostRun();
    EXPECT_EQ(gCalls, (std::vector<int>{1, 10, 1, 6}));
    gCalls.clear();
    // Taking out the first match leaves 10, 1, 6; taking out the later one would have left 1, 10,
    // 6.
    grOnDeviceLostRemove(noteA, ctx(0));  // the earlier of the two
    grOnDeviceLostRun();
    EXPECT_EQ(gCalls, (std::vector<int>{10, 1, 6}));
    gCalls.clear();
    grOnDeviceResetAdd(noteB, ctx(2));
    grOnDisplayModeAdd(noteMode, ctx(7));
    grOnDeviceResetRun();
    grOnDisplayModeRun(1);
    grOnDisplayModeRun(0);
    EXPECT_EQ(gCalls, (std::vector<int>{12, 107, 7}));
    // Creating the lists again empties them, so the two callbacks still registered for a loss no
    // longer run.
    grResetListsCreate();
    gCalls.clear();
    grOnDeviceLostRun();
    EXPECT_TRUE(gCalls.empty());
}

// --- dynamic buffers ---

TEST_F(Screen, DynamicBuffersFillInTurnAndSurviveALoss) {
    EXPECT_EQ(grDynVbLock(4), nullptr) << "not ready before they exist";
    grDynBuffersInit();
    ASSERT_EQ(grDyn.ready, 1);
    ASSERT_NE(grDynVbLock(4000), nullptr);
    EXPECT_EQ(grDynVbUnlock(), 0);
    // A lock reserves a run of vertices and the unlock returns where it starts. 4000 + 96 fills
    // the 4096 of one buffer, so this run starts at 4000 and no switch is needed.
    ASSERT_NE(grDynVbLock(96), nullptr) << "an exact fit";
    EXPECT_EQ(grDynVbUnlock(), 4000);
    EXPECT_EQ(grDyn.vertexCurrent, 0) << "stays in the first buffer";
    ASSERT_NE(grDynVbLock(1), nullptr) << "one more";
    EXPECT_EQ(grDynVbUnlock(), 0) << "the start within the new buffer";
    EXPECT_EQ(grDyn.vertexCurrent, 1);
    // Index buffers take their own turns: a full 4096 fits the first, and the next 2 move on to
    // the second at start 0.
    ASSERT_NE(grDynIbLock(4096), nullptr);
    EXPECT_EQ(grDynIbUnlock(), 0);
    ASSERT_NE(grDynIbLock(2), nullptr);
    EXPECT_EQ(grDynIbUnlock(), 0);
    EXPECT_EQ(grDyn.indexCurrent, 1);
    EXPECT_EQ(grDynVbLock(4097), nullptr) << "more than a buffer holds";
    EXPECT_EQ(grDynIbLock(0), nullptr);

    // The buffers follow the device through the callback lists: the loss run makes locks return
    // null, and the reset run makes them work again from the start.
    grOnDeviceLostRun();
    EXPECT_EQ(grDynVbLock(4), nullptr);
    EXPECT_EQ(grDynIbLock(4), nullptr);
    grOnDeviceResetRun();
    ASSERT_NE(grDynVbLock(8), nullptr);
    EXPECT_EQ(grDynVbUnlock(), 0);
    EXPECT_EQ(grDyn.vertexCurrent, 0) << "the first buffer again";
    grDynIbBind(5);
    grDynBuffersShutdown();
    EXPECT_EQ(grDyn.ready, 0);
    // Shutdown must take the callbacks off the lists, or this run would bring the buffers back.
    grOnDeviceResetRun();
    EXPECT_EQ(grDyn.ready, 0) << "unregistered";
}

TEST_F(Screen, FailedLocksReturnNull) {
    grDynBuffersInit();
    hostGfxFaults.lockFailures = 1;
    EXPECT_EQ(grDynVbLock(10), nullptr) << "the device refused the lock";
    // The single failure was used up by the vertex lock, so it is armed again for the index lock.
    hostGfxFaults.lockFailures = 1;
    EXPECT_EQ(grDynIbLock(10), nullptr);
    EXPECT_EQ(grDyn.vertexUsed, 0) << "a refused lock hands nothing out";
    ASSERT_NE(grDynVbLock(10), nullptr);
    EXPECT_EQ(grDynVbLock(10), nullptr) << "the buffer is still locked";
    // Ends the first lock; the refused second one needs no unlock of its own.
    grDynVbUnlock();
    EXPECT_NE(grDynVbLock(10), nullptr);
    grDynVbUnlock();
    ASSERT_NE(grDynIbLock(10), nullptr);
    EXPECT_EQ(grDynIbLock(10), nullptr);
    grDynIbUnlock();
    grDynBuffersShutdown();
}

}  // namespace
