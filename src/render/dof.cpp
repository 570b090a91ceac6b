// The depth-of-field pass: the camera sets each band's strength, the view's
// draw step the band distances, and the composite blends softened copies of
// the scene behind and in front of the focus.
#include "render/dof.h"

#include <algorithm>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "render/renderer.h"
#include "render/screenpass.h"
#include "render/targets.h"
#include "render/view/view.h"

DofState grDof;

namespace {
constexpr int kFocusIndex = 4;
constexpr int32_t kNoLowest = 13, kNoHighest = 0;
// Two thresholds closer than this are one band: the farther is not drawn.
constexpr float kBandGap = 0.00001f;
// Strength 40 is one texel of the half-size copy; 2 texels at most.
constexpr float kOffsetPerStrength = 0.025f, kOffsetMax = 2.0f;

int indexOf(int32_t level) { return level + kFocusIndex; }
bool levelOk(int32_t level) { return level >= GR_DOF_LEVEL_MIN && level <= GR_DOF_LEVEL_MAX; }

HgTexture targetTexture(int i) { return grDof.targets[i] ? grDof.targets[i]->texture : 0; }
}  // namespace

void grDofInit() {
    const HostGfxCaps* caps = pcGetCaps();
    if (!caps || !(caps->textureOpCaps & HG_TOPCAPS_MULTIPLYADD)) return;
    if (caps->zCmpCaps & HG_PCMPCAPS_GREATEREQUAL) grDof.frontCompare = HG_CMP_GREATEREQUAL;
    else if (caps->zCmpCaps & HG_PCMPCAPS_GREATER) grDof.frontCompare = HG_CMP_GREATER;
    else return;
    grDofCreateTargets();
}

void grDofCreateTargets() {
    grDof.ready = 0;
    grDofBeginFrame();
    uint32_t w = pcGetRenderWidth(), h = pcGetRenderHeight();
    for (int i = 0; i < GR_DOF_TARGETS; i++) {
        if (i % 2 == 0) w /= 2, h /= 2;
        RenderTargetTex* rt = nullptr;
        if (w && h) {
            if (grRtCreate(w, h, 1, 0, HG_FMT_A8R8G8B8, &rt) != HG_OK) return;
        }
        grDof.targets[i] = rt;
    }
    grDof.ready = 1;
}

void grDofRestore() { grDofCreateTargets(); }

void grDofReleaseTargets() {
    grDof.ready = 0;
    for (RenderTargetTex*& rt : grDof.targets) {
        if (rt) grRtRelease(rt);
        rt = nullptr;
    }
}

void grDofReset() {
    grDofReleaseTargets();
    grDof = DofState{};
    grDofBeginFrame();
}

void grDofBeginFrame() {
    grDof.lowest = kNoLowest;
    grDof.highest = kNoHighest;
}

void grDofSetLevelDepth(int32_t level, float distance) {
    if (!levelOk(level)) return;
    // The point straight ahead at that distance, through the device projection.
    const float* m = grViewGetDeviceProjMatrix();
    const float z = distance * m[10] + m[14], w = distance * m[11] + m[15];
    const int i = indexOf(level);
    grDof.depth[i] = w != 0.0f ? z / w : 0.0f;
    grDof.lowest = std::min(grDof.lowest, i);
    grDof.highest = std::max(grDof.highest, i);
}

void grSetBlurBand(int32_t level, float strength) {
    if (!levelOk(level)) return;
    float* s = grDof.strength;
    s[indexOf(level)] = strength;
    // The blur never lessens away from the focus.
    if (level >= 0) {
        for (int32_t k = 1; k < level; k++) s[indexOf(k)] = std::min(s[indexOf(k)], strength);
        for (int32_t k = level + 1; k <= GR_DOF_LEVEL_MAX; k++) s[indexOf(k)] = std::max(s[indexOf(k)], strength);
    } else {
        for (int32_t k = level + 1; k <= -1; k++) s[indexOf(k)] = std::min(s[indexOf(k)], strength);
        for (int32_t k = GR_DOF_LEVEL_MIN; k < level; k++) s[indexOf(k)] = std::max(s[indexOf(k)], strength);
    }
}

void grDofDraw() {
    // The scene's own depth, which the bands are tested against afterwards.
    grDofDrawOver(pcGetFrameTarget(), pcGetFrameTexture(), hostGfxGetDepthSurface());
}

void grDofDrawOver(HgSurface scene, HgTexture picture, HgSurface sceneDepth) {
    if (!grDof.ready || grDof.lowest >= grDof.highest || !scene) return;
    const bool stencil = pcHasStencil() != 0;
    const uint32_t sceneW = pcGetRenderWidth(), sceneH = pcGetRenderHeight();
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
    if (stencil) {
        hostGfxSetRenderState(HG_RS_STENCILENABLE, 0);
        hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, 0);
    }
    // As many copies as the busier side of the focus has bands.
    const int n = std::min(std::max(kFocusIndex - grDof.lowest, grDof.highest - kFocusIndex), GR_DOF_TARGETS);
    for (int i = 0; i < n && picture; i++) {
        if (!grDof.targets[i]) break;
        grBindRt(0, grDof.targets[i], 0);
        const float offset = std::min(kOffsetPerStrength * grDof.strength[indexOf(-(i + 1))], kOffsetMax);
        if (i == 0 || offset < 0.0f) grDrawScreenQuadZ(picture, 1.0f, 1.0f, 0.0f);
        else grBlurCopy(picture, 1.0f, 1.0f, 0.0f, offset);
    }
    // Back onto the scene, tested against its own depth.
    grSetTargets(scene, sceneDepth);
    pcSetRenderSize(sceneW, sceneH);
    hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    if (stencil) hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
    // Behind the focus: each farther band overdraws with the next copy.
    for (int i = kFocusIndex - 1; i >= grDof.lowest; i--) {
        const int t = kFocusIndex - 1 - i;
        if (grDof.depth[i] - grDof.depth[i + 1] > kBandGap && targetTexture(t))
            grDrawScreenQuadZ(targetTexture(t), 1.0f, 1.0f, grDof.depth[i]);
    }
    hostGfxSetRenderState(HG_RS_ZFUNC, grDof.frontCompare);
    // In front of it: the outermost band is drawn without the gap test.
    for (int i = kFocusIndex + 1; i <= grDof.highest; i++) {
        const int t = i - kFocusIndex - 1;
        if ((i == grDof.highest || grDof.depth[i] - grDof.depth[i + 1] > kBandGap) && targetTexture(t))
            grDrawScreenQuadZ(targetTexture(t), 1.0f, 1.0f, grDof.depth[i]);
    }
    hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    if (stencil) hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, 0xFFFFFFFFu);
}

void grDofFinish() {
    grDofDraw();
    grDofBeginFrame();
}
