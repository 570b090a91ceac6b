// Full-screen passes and the final picture.
#include "render/screenpass.h"

#include <cmath>
#include <initializer_list>

#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/renderer.h"

// Draws screen-sized quads in pre-transformed coordinates: each routine sets its render and stage
// states, issues a two-triangle strip and hands the device back through preset 2. The quads take
// their extent from the render size, so that has to match the target before a draw; the final pass
// sees to this itself. The blur copy sums four weighted, shifted samples in one, two or four
// passes, by the stages it is given. The final pass reads its offset from the record here and
// applies the brightness step to the picture.
FinalPassRecord grFinalPass;

namespace {

constexpr uint32_t kQuadFvf = HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1;
// 64 of 255 in each channel, about a quarter: a white texel taken four times gives 4 x 64 = 256,
// which saturates at 255, so the blur keeps the picture's brightness.
constexpr uint32_t kBlurWeight = 0x40404040u;

struct Vertex1 {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex1) == 28);
// The device reads these as raw bytes, so the fields must lie without gaps: 20 bytes of position
// and colour plus 8 per tap make 36 for two taps and 52 for four.
template <int N>
struct VertexN {
    float x, y, z, rhw;
    uint32_t colour;
    float uv[N][2];
};
static_assert(sizeof(VertexN<2>) == 36 && sizeof(VertexN<4>) == 52);

// The quad's corners at the pixel corners of the render size, moved by (dx, dy).
void corners(float dx, float dy, float x[4], float y[4]) {
    // Pixel centres of pre-transformed vertices lie at whole coordinates, so the half-pixel shift
    // lines texels up with pixels: a width of 640 spans -0.5 to 639.5. The order, top left, top
    // right, bottom left, bottom right, is the one a triangle strip needs.
    const float w = float(pcGetRenderWidth()), h = float(pcGetRenderHeight());
    const float xs[4] = {-0.5f, w - 0.5f, -0.5f, w - 0.5f}, ys[4] = {-0.5f, -0.5f, h - 0.5f, h - 0.5f};
    for (int i = 0; i < 4; i++) x[i] = xs[i] + dx, y[i] = ys[i] + dy;
}

void quad1(float z, uint32_t colour, float uMax, float vMax, float dx = 0.0f, float dy = 0.0f) {
    float x[4], y[4];
    corners(dx, dy, x, y);
    const float u[4] = {0, uMax, 0, uMax}, v[4] = {0, 0, vMax, vMax};
    Vertex1 q[4];
    for (int i = 0; i < 4; i++) q[i] = Vertex1{x[i], y[i], z, 1.0f, colour, u[i], v[i]};
    hostGfxSetVertexShader(kQuadFvf);
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
}

// The overrides follow the preset so that they win over whatever it sets. screenStatesEnd needs
// the same depthOff, or depth and stencil stay off after the pass.
void screenStates(bool depthOff) {
    grApplyPreset(1);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    if (depthOff) {
        hostGfxSetRenderState(HG_RS_ZENABLE, 0);
        if (pcHasStencil()) hostGfxSetRenderState(HG_RS_STENCILENABLE, 0);
    }
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
}
void screenStatesEnd(bool depthOff) {
    if (depthOff) {
        hostGfxSetRenderState(HG_RS_ZENABLE, 1);
        if (pcHasStencil()) hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
    }
    grApplyPreset(2);
}
// Without clamping, filtering and shifted taps at a texture's border would wrap round to the
// opposite edge.
void clampStage(uint32_t s) {
    hostGfxSetTextureStageState(s, HG_TSS_ADDRESSU, HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(s, HG_TSS_ADDRESSV, HG_TADDRESS_CLAMP);
}
void disableStage(uint32_t s) {
    hostGfxSetTextureStageState(s, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(s, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
}

// A blur tap's stage: the first weighs its sample by the diffuse colour,
// the others add theirs, weighed the same, to what came before.
void tapStage(uint32_t s, HgTexture source, bool first) {
    hostGfxSetTexture(s, source);
    hostGfxSetTextureStageState(s, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(s, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    clampStage(s);
    hostGfxSetTextureStageState(s, HG_TSS_TEXCOORDINDEX, s);
    for (uint32_t which : {0u, 1u}) {
        const uint32_t op = which ? HG_TSS_ALPHAOP : HG_TSS_COLOROP;
        const uint32_t a0 = which ? HG_TSS_ALPHAARG0 : HG_TSS_COLORARG0;
        const uint32_t a1 = which ? HG_TSS_ALPHAARG1 : HG_TSS_COLORARG1;
        const uint32_t a2 = which ? HG_TSS_ALPHAARG2 : HG_TSS_COLORARG2;
        if (first) {
            hostGfxSetTextureStageState(s, op, HG_TOP_MODULATE);
            hostGfxSetTextureStageState(s, a1, HG_TA_TEXTURE);
            hostGfxSetTextureStageState(s, a2, HG_TA_DIFFUSE);
        } else {
            // The device's multiply-add is arg1 + arg2 x arg0: what came
            // before plus this tap times the weight.
            hostGfxSetTextureStageState(s, op, HG_TOP_MULTIPLYADD);
            hostGfxSetTextureStageState(s, a1, HG_TA_CURRENT);
            hostGfxSetTextureStageState(s, a2, HG_TA_TEXTURE);
            hostGfxSetTextureStageState(s, a0, HG_TA_DIFFUSE);
        }
    }
}

// Each corner carries N coordinate pairs, one per tap. The vertex format holds the pair count as a
// number whose unit is HG_FVF_TEX1, hence the multiplication by N.
template <int N>
void blurPass(const float (*taps)[2], float z, float uMax, float vMax) {
    float x[4], y[4];
    corners(0.0f, 0.0f, x, y);
    const float u[4] = {0, uMax, 0, uMax}, v[4] = {0, 0, vMax, vMax};
    VertexN<N> q[4];
    for (int i = 0; i < 4; i++) {
        q[i] = VertexN<N>{x[i], y[i], z, 1.0f, kBlurWeight, {}};
        for (int t = 0; t < N; t++) q[i].uv[t][0] = u[i] + taps[t][0], q[i].uv[t][1] = v[i] + taps[t][1];
    }
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | uint32_t(N) * HG_FVF_TEX1);
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
}

}  // namespace

void grDrawScreenTex(HgTexture texture, float uMax, float vMax, uint32_t colour, uint32_t blend) {
    screenStates(true);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, blend ? 1 : 0);
    if (blend) {
        hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
        hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    }
    clampStage(0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    // On stage 0 the current value is the vertex colour, so it tints the texture, and it alone
    // supplies the alpha for blending; the texture's own alpha plays no part.
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_CURRENT);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_CURRENT);
    hostGfxSetTexture(0, texture);
    disableStage(1);
    quad1(0.0f, colour, uMax, vMax);
    screenStatesEnd(true);
}

void grDrawScreenQuadZ(HgTexture texture, float uMax, float vMax, float z) {
    // Depth isn't switched off here, so z takes part in the depth test whenever that is on. The
    // white vertex colour has no effect, as both operations select the texture.
    screenStates(false);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    clampStage(0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
    hostGfxSetTexture(0, texture);
    disableStage(1);
    quad1(z, 0xffffffffu, uMax, vMax);
    screenStatesEnd(false);
}

void grBlurCopy(HgTexture source, float uMax, float vMax, float z, float offset) {
    grBlurCopyStages(pcGetCaps()->maxSimultaneousTextures, source, uMax, vMax, z, offset);
}

void grBlurCopyStages(uint32_t stages, HgTexture source, float uMax, float vMax, float z, float offset) {
    HostGfxLevelDesc d{};
    float du = 0.0f, dv = 0.0f;
    // The offset is in texels: 0.5 on a 512 wide texture becomes 0.5 / 512, about 0.00098. If the
    // size can't be read, all four taps fall on one point and the result is an unblurred copy.
    if (hostGfxGetLevelDesc(source, 0, &d) == HG_OK && d.width && d.height)
        du = offset / float(d.width), dv = offset / float(d.height);
    const float taps[4][2] = {{-du, -dv}, {du, -dv}, {-du, dv}, {du, dv}};
    screenStates(false);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    disableStage(4);
    hostGfxSetTexture(4, 0);
    if (stages >= 4) {
        for (uint32_t s = 0; s < 4; s++) tapStage(s, source, s == 0);
        blurPass<4>(taps, z, uMax, vMax);
    } else {
        // Three stages are used as two, and zero as one. Two stages need two passes, over taps 0-1
        // and 2-3; one stage needs four.
        const int perPass = stages >= 2 ? 2 : 1;
        for (int s = 0; s < perPass; s++) tapStage(uint32_t(s), source, s == 0);
        disableStage(uint32_t(perPass));
        for (int first = 0; first < 4; first += perPass) {
            if (first == perPass) {
                // The later passes are added to the first.
                hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
                hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_ONE);
                hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_ONE);
            }
            if (perPass == 2) blurPass<2>(taps + first, z, uMax, vMax);
            else blurPass<1>(taps + first, z, uMax, vMax);
        }
    }
    // The taps leave their own operands and the source bound on these stages. Unbinding matters
    // because a texture still bound can't properly serve as a render target.
    for (uint32_t s = 0; s < 4; s++) {
        disableStage(s);
        hostGfxSetTextureStageState(s, HG_TSS_COLORARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(s, HG_TSS_COLORARG2, HG_TA_CURRENT);
        hostGfxSetTextureStageState(s, HG_TSS_TEXCOORDINDEX, s);
        hostGfxSetTexture(s, 0);
    }
    grApplyPreset(2);
}

void grFinalPassInit() {
    grFinalPass.requested = 1;
    grFinalPass.offsetX = grFinalPass.offsetY = 0.0f;
    pcBrightnessInit();
}

void grSetScreenOffset(int32_t x, int32_t y) {
    grFinalPass.offsetX = float(x);
    grFinalPass.offsetY = float(y);
}

void grFinalPassDraw() {
    const HgTexture picture = pcGetFrameTexture();
    pcSwitchBack();
    grFinalPassDrawTexture(picture);
}

void grFinalPassDrawTexture(HgTexture picture) {
    uint32_t w = 0, h = 0;
    if (!hostGfxSurfaceSize(hostGfxGetRenderTarget(), &w, &h)) return;
    // A run nobody watches leaves its picture in the target: the back buffer is never read.
    if (!pcPictureSeen && hostGfxGetRenderTarget() == hostGfxBackBuffer()) return;
    // corners() reads the render size, so it must become the target's before quad1 runs. With a
    // virtual width of 512 and a target 1024 wide, an offset of 8 moves the picture 8 / 512 x 1024
    // = 16 pixels.
    pcSetRenderSize(w, h);
    const float x0 = grFinalPass.offsetX / float(pcGetVirtualWidth()) * float(w);
    const float y0 = grFinalPass.offsetY / float(pcGetVirtualHeight()) * float(h);
    HostGfxLevelDesc d{};
    // At one texel per pixel, point sampling keeps the picture sharp; any other size, or one that
    // can't be read, gets linear filtering.
    const bool exact = hostGfxGetLevelDesc(picture, 0, &d) == HG_OK && std::fabs(float(d.width) - float(w)) < 0.0001f &&
                       std::fabs(float(d.height) - float(h)) < 0.0001f;
    const uint32_t filter = exact ? HG_TEXF_POINT : HG_TEXF_LINEAR;
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, filter);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, filter);
    screenStates(true);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    clampStage(0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_CURRENT);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_CURRENT);
    hostGfxSetTexture(0, picture);
    disableStage(1);
    // Called once the plain copy is set up, so that its changes come on top, and before quad1,
    // because a draw uses the states as they stand.
    pcBrightnessApply();
    quad1(0.0f, 0xffffffffu, 1.0f, 1.0f, x0, y0);
    pcUnbindPassTextures();
    // The stage goes back to the plain copy for the passes that follow.
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_CURRENT);
    screenStatesEnd(true);
}
