/*
 * Gathers the alpha test, depth test, fog and culling the scene wants in grRequests and sends them
 * to the device together in grApplyRequests. A test request only stores its word and raises a
 * pending flag, so of several in a row the last one wins and the device changes once.
 * grRenderStateReset belongs before the first apply, since a zeroed record has neither test
 * pending. The sampler and stage presets keep no record and write straight to the device.
 */
#include "render/model/requests.h"

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/renderer.h"
#include "render/texture/gsregs.h"

GrRequests grRequests;

namespace {
constexpr uint32_t kAlphaDefault = 15;        // test on, not equal to reference 0
constexpr uint32_t kDepthDefault = 0x50000;   // test on, less or equal
constexpr uint32_t kCullClockwise = HG_CULL_CW, kCullNone = HG_CULL_NONE;

void depthWritesAndStencil() {
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    hostGfxSetRenderState(HG_RS_STENCILENABLE, pcHasStencil() ? 1 : 0);
}

void stage0(uint32_t colour, uint32_t alpha, uint32_t arg1) {
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, colour);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, arg1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_CURRENT);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, alpha);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, arg1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_CURRENT);
}
}  // namespace

void grRenderStateReset() {
    // Both pending flags start raised, so the next grApplyRequests sends the two defaults whatever
    // the device held before.
    grRequests = GrRequests{kAlphaDefault, kDepthDefault, 1, 1, 0, 0, kCullClockwise};
    depthWritesAndStencil();
}

void grRequestAlphaTest(uint32_t word) {
    grRequests.alpha = word;
    grRequests.alphaPending = 1;
}
void grRequestDepthTest(uint32_t word) {
    grRequests.depth = word;
    grRequests.depthPending = 1;
}
void grRequestAlphaTestDefault() {
    grRequests.alpha = kAlphaDefault;
    grRequests.alphaPending = 1;
}
void grRequestDepthTestDefault() {
    grRequests.depth = kDepthDefault;
    grRequests.depthPending = 1;
    // Depth writes and stencil are not part of the stored word, so they change at once while the
    // test itself waits for grApplyRequests.
    depthWritesAndStencil();
}
void grRequestFogOn() {
    grRequests.fog = 1;
}
void grRequestFogOff() {
    grRequests.fog = 0;
}

void grApplyFog() { hostGfxSetRenderState(HG_RS_FOGENABLE, grRequests.fog); }

void grApplyRequests() {
    hostGfxSetRenderState(HG_RS_CULLMODE, grRequests.cullMode);
    if (grRequests.alphaPending) {
        grRequests.alphaPending = 0;
        // Only the low half of the word is the alpha test: 0x5000F would pass on 0xF.
        grSetGsAlphaTest(grRequests.alpha & 0xFFFFu);
    }
    if (grRequests.depthPending) {
        grRequests.depthPending = 0;
        grSetGsDepthTest(grRequests.depth);
    }
    // Fog has no pending flag, so it is sent on each apply, changed or not.
    grApplyFog();
}

void grCullOverrideSet(int active, int cull) {
    // Nothing reaches the device here: cullMode goes out with the next grApplyRequests, and until
    // the override is cleared grSetCull returns without effect.
    grRequests.cullOverride = uint32_t(active);
    grRequests.cullMode = cull ? kCullClockwise : kCullNone;
}
// Only the flag drops; cullMode keeps its value and is what later applies send.
void grCullOverrideClear() { grRequests.cullOverride = 0; }

void grSetCull(int8_t flag) {
    if (grRequests.cullOverride) return;
    hostGfxSetRenderState(HG_RS_CULLMODE, flag ? kCullClockwise : kCullNone);
}

void grSetSamplerMode(uint32_t stage, uint32_t mode) {
    if (mode > 7) return;
    // Mode 5 (binary 101) gives linear filtering, U clamped and V wrapped.
    const uint32_t filter = (mode & 1) ? HG_TEXF_LINEAR : HG_TEXF_POINT;
    hostGfxSetTextureStageState(stage, HG_TSS_MAGFILTER, filter);
    hostGfxSetTextureStageState(stage, HG_TSS_MINFILTER, filter);
    hostGfxSetTextureStageState(stage, HG_TSS_ADDRESSU, (mode & 2) ? HG_TADDRESS_WRAP : HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(stage, HG_TSS_ADDRESSV, (mode & 4) ? HG_TADDRESS_WRAP : HG_TADDRESS_CLAMP);
}

void grStagesTextured() {
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    stage0(HG_TOP_MODULATE, HG_TOP_MODULATE, HG_TA_TEXTURE);
}

void grStagesUntextured() {
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_AMBIENT, 0);
    // At stage 0 the current colour is the vertex diffuse, so selecting argument 2 draws plain
    // vertex colour and ignores the texture argument.
    stage0(HG_TOP_SELECTARG2, HG_TOP_SELECTARG2, HG_TA_TEXTURE);
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
}
