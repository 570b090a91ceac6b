// Billboards and the 3D primitive state: the angle wrapped into one turn, the
// centre by world mode through the view, and which quads are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/regwords.h"
#include "render/view/view.h"
#include "runtime/primitive.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/billboard.h"
#include "ui/sprite.h"

namespace {

TEST(Billboard, ResetStateAndScreenBounds) {
    // Starts from values the reset has to replace, so a field it forgot would show.
    sprPrim3D = Prim3DState{1, 2, 1, 2, 0};
    sprDevResetState();
    EXPECT_EQ(sprPrim3D.blendWord, 0x44u);
    EXPECT_EQ(sprPrim3D.testWord, 0x50003u);
    EXPECT_EQ(sprPrim3D.cullOn, 0);
    EXPECT_EQ(sprPrim3D.worldMode, 0);
    EXPECT_EQ(sprPrim3D.fogOn, 1);
    // A draw that turned the kit's culling on leaves none for the next user.
    grSetDrawCull(1);
    EXPECT_EQ(sprDevLayer.cull, 1);
    sprDevResetState();
    EXPECT_EQ(sprDevLayer.cull, 0);
    // The begin puts the draw space's world transform on the device.
    for (uint8_t mode : {uint8_t(1), uint8_t(2), uint8_t(0)}) {
        // The reset puts the draw space back to 0, so it has to come before the setter. Mode 0 is
        // last, so the begin must also undo the scaling of mode 2.
        sprDevResetState();
        grSetDrawSpace(mode);
        sprDevBeginDraw();
        float want[16];
        sprWorldMatrix(mode, want);
        EXPECT_EQ(std::memcmp(hostGfxGetTransform(HG_TS_WORLD), want, sizeof want), 0) << "space " << int(mode);
    }
    sprSetScreenBounds(512, 448);
    // Bounds are in sixteenths of a pixel around a centre of 2048: a width of 512 gives 1792 * 16
    // = 28672 on the left and 2304 * 16 = 36864 on the right.
    EXPECT_EQ(sprScreenBounds.left, (2048 - 256) * 16);
    EXPECT_EQ(sprScreenBounds.right, (2048 + 256) * 16);
    EXPECT_EQ(sprScreenBounds.top, (2048 - 224) * 16);
    EXPECT_EQ(sprScreenBounds.bottom, (2048 + 224) * 16);
}

TEST(Billboard, TheAngleWrapsIntoOneTurn) {
    constexpr float kTwoPi = 6.28318530717958647692f;
    // The result lies between minus and plus half a turn: 7 becomes about 0.717 and 4, being past
    // pi, becomes about -2.283, while 1 and -1 are left alone.
    struct Case {
        float in, want;
    } cases[] = {{7.0f, 7.0f - kTwoPi}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {4.0f, 4.0f - kTwoPi}, {0.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(sprBillboardAngle(c.in), c.want, 1e-5f) << c.in;
}

TEST(Billboard, WorldModesMoveTheCentreBeforeTheView) {
    grViewReset();
    // Row vectors: the last row is the move (5, 6, 7), and the rows above take y to z and z to -y,
    // a quarter turn about x.
    const float view[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 6, 7, 1};  // a quarter turn and a move
    grViewSetViewMatrix(view);
    const float* proj = grViewGetScreenProjMatrix();
    // Mode 1 scales the centre by (-20, -20, 20) and mode 2 by (-0.2, 0.2, 0.2), so (1, 2, 3)
    // becomes (-20, -40, 60) or (-0.2, 0.4, 0.6). The billboard's own axes take only the size of
    // the scale, without its signs, which is the diagonal given here.
    struct Case {
        uint8_t mode;
        float image[3];  // what the view is handed for the centre (1, 2, 3)
        float diagonal;  // the rotation's diagonal (angle 0)
    } cases[] = {{0, {1, 2, 3}, 1.0f}, {1, {-20, -40, 60}, 20.0f}, {2, {-0.2f, 0.4f, 0.6f}, 0.2f}};
    for (const Case& c : cases) {
        sprDevResetState();
        // Set after the reset, which would otherwise put the mode back to 0.
        sprPrim3D.worldMode = c.mode;
        const float quad[2][2] = {};
        const uint8_t colour[1][4] = {};
        SprBillboard b{{1, 2, 3}, 10, 10, 0, quad, 0, colour};
        sprBillboardMatrix(&b, 0.0f);
        // The expected matrix has no part of the view's rotation in its upper 3x3, as a billboard
        // keeps facing the eye; the view acts only on the centre. In mode 0 the centre (1, 2, 3)
        // lands at (1 + 5, -3 + 6, 2 + 7) = (6, 3, 9).
        float r[16] = {c.diagonal, 0, 0, 0, 0, c.diagonal, 0, 0, 0, 0, c.diagonal, 0, 0, 0, 0, 1};
        for (int a = 0; a < 3; a++)
            r[12 + a] = c.image[0] * view[a] + c.image[1] * view[4 + a] + c.image[2] * view[8 + a] + view[12 + a];
        float want[16];
        // Projection comes last, after the centre has been through the view, so the matrix under
        // test goes straight from the quad's corners to the screen.
        grMatrixMultiply(want, r, proj);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(sprBillboardM[i], want[i], 1e-3f) << "mode " << int(c.mode) << " " << i;
    }
    float w[16];
    sprWorldMatrix(1, w);
    EXPECT_EQ(w[0], -20.0f);
    EXPECT_EQ(w[5], -20.0f);
    EXPECT_EQ(w[10], 20.0f);
    sprWorldMatrix(9, w);
    EXPECT_EQ(w[0], 1.0f) << "an unknown mode is the identity";
}

// A quad is dropped when all its corners lie beyond the same edge, when any word is out of range,
// or when its corners have rhw of both signs. One that only straddles an edge is kept.
TEST(Billboard, QuadsOffScreenOrFoldingThroughTheEyeAreSkipped) {
    sprSetScreenBounds(512, 448);
    // For 512 by 448 both M and C come to 32768, so the words 65537 and -1 are far outside the
    // screen. The other three corners stay at the centre in those cases, so the edge tests cannot
    // be what drops the quad.
    const int32_t L = sprScreenBounds.left, R = sprScreenBounds.right, T = sprScreenBounds.top;
    const int32_t B = sprScreenBounds.bottom, M = (L + R) / 2, C = (T + B) / 2;
    // The last two cases differ only in rhw: mixed signs mean the quad folds through the eye and
    // is dropped, while four negative values agree with each other and pass.
    struct Case {
        const char* what;
        int32_t x[4], y[4], depth;
        float rhw[4];
        int want;
    } cases[] = {
        {"inside", {M - 10, M + 10, M + 10, M - 10}, {C - 10, C - 10, C + 10, C + 10}, 5, {1, 1, 1, 1}, 1},
        {"all left of the screen", {L - 40, L - 1, L - 1, L - 40}, {C, C, C, C}, 5, {1, 1, 1, 1}, 0},
        {"straddling the left edge", {L - 40, L + 40, L + 40, L - 40}, {C, C, C, C}, 5, {1, 1, 1, 1}, 1},
        {"all right", {R + 1, R + 9, R + 9, R + 1}, {C, C, C, C}, 5, {1, 1, 1, 1}, 0},
        {"all above", {M, M, M, M}, {T - 9, T - 1, T - 1, T - 9}, 5, {1, 1, 1, 1}, 0},
        {"all below", {M, M, M, M}, {B + 1, B + 1, B + 9, B + 9}, 5, {1, 1, 1, 1}, 0},
        {"a word past 65536", {M, 65537, M, M}, {C, C, C, C}, 5, {1, 1, 1, 1}, 0},
        {"a negative word", {M, M, M, M}, {C, -1, C, C}, 5, {1, 1, 1, 1}, 0},
        {"a negative depth", {M, M, M, M}, {C, C, C, C}, -1, {1, 1, 1, 1}, 0},
        {"partly behind the eye", {M, M, M, M}, {C, C, C, C}, 5, {1, -1, 1, 1}, 0},
        {"wholly behind the eye", {M, M, M, M}, {C, C, C, C}, 5, {-1, -1, -1, -1}, 1},
    };
    for (const Case& c : cases) {
        int32_t words[4][4];
        // Each corner is four words: x, y, depth, and a last one left at 0. All four corners share
        // the case's depth.
        for (int i = 0; i < 4; i++) {
            words[i][0] = c.x[i];
            words[i][1] = c.y[i];
            words[i][2] = c.depth;
            words[i][3] = 0;
        }
        EXPECT_EQ(sprBillboardVisible(c.rhw, words, 4), c.want) << c.what;
    }
}

// Render states hold floats as their raw bits, so the word is copied and not converted: 0x44BB8000
// reads back as 1500.0f.
float asFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The begin of a series of 3D primitives: fog by the state's switch with the
// view's distances, the state's blend and test words through the register
// emulation, stage 0 clamped and filtered, stage 1 off.
TEST(Billboard, BeginDrawSetsTheDeviceFromTheState) {
    ASSERT_EQ(c9OpenDevice(64, 64, false), HG_OK);
    grViewReset();
    grView.fogStart = 1500.0f;
    grView.fogEnd = 9000.0f;
    for (int fog = 1; fog >= 0; fog--) {
        // Before each round the device gets the opposite of what is expected, here and in the
        // states below, so that a state the begin leaves alone cannot pass by chance.
        hostGfxSetRenderState(HG_RS_FOGENABLE, uint32_t(!fog));
        hostGfxSetRenderState(HG_RS_FOGSTART, 0);
        hostGfxSetRenderState(HG_RS_FOGTABLEMODE, HG_FOG_NONE);
        hostGfxSetRenderState(HG_RS_SPECULARENABLE, 1);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_WRAP);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, HG_TADDRESS_WRAP);
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_POINT);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_POINT);
        hostGfxSetTextureStageState(0, HG_TSS_TEXCOORDINDEX, 1);
        hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_MODULATE);
        hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
        // A real texture is bound to stage 1, since the later check for none would mean nothing on
        // a stage that was already empty.
        HgTexture second = 0;
        ASSERT_EQ(hostGfxCreateTexture(8, 8, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &second), HG_OK);
        hostGfxSetTexture(1, second);
        ASSERT_EQ(hostGfxGetTexture(1), second);
        sprDevResetState();
        // Fields are changed between the reset and the begin: earlier the reset would overwrite
        // them, later the begin would not see them.
        sprPrim3D.fogOn = uint8_t(fog);
        sprPrim3D.blendWord = 0x0000000700000048ull;  // additive, a high half the call passes on
        // Cleared right before the begin, so the count of two covers only its own writes: the
        // blend word first, then the test word.
        grRegTraceReset();
        sprDevBeginDraw();
        SCOPED_TRACE(fog ? "fog on" : "fog off");
        EXPECT_EQ(hostGfxGetVertexShader(), uint32_t(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1));
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_SPECULARENABLE), 0u);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGENABLE), uint32_t(fog));
        if (fog) {
            EXPECT_EQ(asFloat(hostGfxGetRenderState(HG_RS_FOGSTART)), 1500.0f);
            EXPECT_EQ(asFloat(hostGfxGetRenderState(HG_RS_FOGEND)), 9000.0f);
            EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGTABLEMODE), uint32_t(HG_FOG_LINEAR));
        } else {
            EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGSTART), 0u) << "fog off leaves the distances";
            EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGTABLEMODE), uint32_t(HG_FOG_NONE));
        }
        ASSERT_EQ(grRegTraceCount(), 2);
        EXPECT_EQ(grRegTraceAt(0).which, GR_REG_BLEND);
        // All 64 bits have to arrive; a begin that passed on only the low half would lose the 7.
        EXPECT_EQ(grRegTraceAt(0).word, 0x0000000700000048ull);
        EXPECT_EQ(grRegTraceAt(1).which, GR_REG_TEST);
        EXPECT_EQ(grRegTraceAt(1).word, 0x50003ull);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_DESTBLEND), uint32_t(HG_BLEND_ONE)) << "the additive blend word";
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_ADDRESSU), uint32_t(HG_TADDRESS_CLAMP));
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_ADDRESSV), uint32_t(HG_TADDRESS_CLAMP));
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_MAGFILTER), uint32_t(HG_TEXF_LINEAR));
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_MINFILTER), uint32_t(HG_TEXF_LINEAR));
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_TEXCOORDINDEX), 0u);
        EXPECT_EQ(hostGfxGetTextureStageState(1, HG_TSS_COLOROP), uint32_t(HG_TOP_DISABLE));
        EXPECT_EQ(hostGfxGetTextureStageState(1, HG_TSS_ALPHAOP), uint32_t(HG_TOP_DISABLE));
        EXPECT_EQ(hostGfxGetTexture(1), 0u) << "no texture on stage 1";
        // By now the begin has unbound the texture from stage 1, and each round makes its own.
        hostGfxReleaseTexture(second);
    }
}

// The kit's setters between the reset and the begin: each its own field,
// and the depth-writes switch reaches the device at the begin.
TEST(Billboard, TheKitSettersWriteTheirFieldsAndTheBeginAppliesThem) {
    c9Reset();
    ASSERT_EQ(c9OpenDevice(64, 64, false), HG_OK);
    grViewReset();
    sprDevResetState();
    // The fixed value goes in the high 32 bits: 128 is 0x80 there, above the mode's low word.
    grSetDrawBlend(SPR_BLEND_SUBTRACTIVE, 128);
    EXPECT_EQ(sprPrim3D.blendWord, 0x00000080000000A1ull) << "the fixed value in the high word";
    // With a fixed value of 0 the high half is clear again, so nothing of the earlier 128 stays
    // behind.
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    EXPECT_EQ(sprPrim3D.blendWord, 0x48ull);
    // Sets all the low 32 bits, so the next check can tell the replaced bits from the kept ones:
    // bits 0 to 13 become 0x1001 and bits 14 and up survive.
    sprPrim3D.testWord = 0xFFFFC000ull | 0x3FFF;
    grDrawDepthWritesOff();
    EXPECT_EQ(sprPrim3D.testWord, 0xFFFFC000ull | 0x1001) << "only the low 14 bits change";
    sprDevResetState();
    grDrawDepthWritesOff();
    // From the reset word: 0x50003 without its low 14 bits is 0x50000, and 0x1001 added gives
    // 0x51001.
    EXPECT_EQ(sprPrim3D.testWord, 0x51001ull);
    for (uint8_t mode : {0, 1, 2}) {
        grSetDrawSpace(mode);
        EXPECT_EQ(sprPrim3D.worldMode, mode);
    }
    struct Cull {
        uint8_t on, field;
    };
    // Only the value 1 turns culling on; 2 counts as off, not as any non-zero value would.
    for (const Cull& c : {Cull{1, 1}, Cull{0, 0}, Cull{2, 0}}) {
        grSetDrawCull(c.on);
        EXPECT_EQ(sprPrim3D.cullOn, c.field) << int(c.on);
        EXPECT_EQ(sprDevLayer.cull, c.field) << int(c.on) << ": the kit's draws cull by it";
    }
    // The test word is still the 0x51001 from above, as the space and cull setters do not touch
    // it. Depth writing is switched on here so that the begin has something to turn off.
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    hostGfxSetTextureStageState(0, HG_TSS_TEXTURETRANSFORMFLAGS, 2);
    sprDevBeginDraw();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 0u) << "depth tested, not written";
    EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_TEXTURETRANSFORMFLAGS), 0u) << "no coordinate transform";
    EXPECT_NE(hostGfxGetRenderState(HG_RS_ZENABLE), 0u);
    sprDevResetState();
    // The same check the other way round: the device starts with depth writes off and the reset
    // state must bring them back.
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
    sprDevBeginDraw();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 1u) << "the reset state writes depth";
}

}  // namespace
