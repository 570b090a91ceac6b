// Screen render targets and effect slots: the frame is drawn into a target
// texture; slot passes read it; the last step puts it on the back buffer.
#include "platform/win32/effects.h"

#include <cmath>
#include <cstring>

#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "render/fade.h"
#include "render/light.h"
#include "render/renderer.h"
#include "render/screenpass.h"

// Draws each frame into one of two alternating textures, lets the slots' callbacks work on it and
// puts the outcome on the back buffer. A frame runs through pcEffectsBegin, pcEffectPass and
// pcEffectsFinish, and T.state follows it from 3 to 1, 2 and 3 again; in state 0 there are no
// targets and the scene goes straight to the back buffer. A third texture carries a copy of the
// frame over to the next one. Device loss and a changed target size share one path that drops and
// rebuilds the targets and the slots' resources.
ScreenTargets pcTargets;
EffectSlot pcEffectSlots[kEffectSlots];
BrightnessState pcBrightness;

namespace {

ScreenTargets& T = pcTargets;
constexpr uint32_t kMinSide = 256;  // targets are never halved below this

struct QuadVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

// Draws a texture over the whole current render target.
void drawScreenQuad(HgTexture texture, uint32_t colour, uint32_t filter, bool blend) {
    // The quad takes its size from the target bound at the time of the call, so the destination
    // must be bound first. If the size cannot be read, nothing is drawn.
    uint32_t w = 0, h = 0;
    if (!hostGfxSurfaceSize(hostGfxGetRenderTarget(), &w, &h)) return;
    const uint32_t saved[] = {HG_RS_ZENABLE, HG_RS_ALPHABLENDENABLE, HG_RS_ALPHATESTENABLE, HG_RS_CULLMODE,
                              HG_RS_FOGENABLE, HG_RS_LIGHTING, HG_RS_SRCBLEND, HG_RS_DESTBLEND};
    // These states are put back after the draw. The two filters are not among them, which is why
    // callers go on to set linear filtering again.
    uint32_t keep[8];
    for (int i = 0; i < 8; i++) keep[i] = hostGfxGetRenderState(saved[i]);
    uint32_t keepStage[5] = {hostGfxGetTextureStageState(0, HG_TSS_COLOROP), hostGfxGetTextureStageState(0, HG_TSS_COLORARG1),
                             hostGfxGetTextureStageState(0, HG_TSS_COLORARG2), hostGfxGetTextureStageState(0, HG_TSS_ALPHAOP),
                             hostGfxGetTextureStageState(0, HG_TSS_ALPHAARG1)};
    HgTexture keepTex = hostGfxGetTexture(0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, blend ? 1 : 0);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    // Alpha comes from the vertex colour alone, while the colour is texture times vertex colour.
    // White therefore copies the texture unchanged, and with blending on the colour's top byte
    // sets the strength.
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG2);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, filter);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, filter);
    hostGfxSetTexture(0, texture);
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    // Pixel centres sit on whole coordinates: the quad's edges lie half a pixel out.
    float x0 = -0.5f, y0 = -0.5f, x1 = float(w) - 0.5f, y1 = float(h) - 0.5f;
    const QuadVertex q[4] = {{x0, y0, 0, 1, colour, 0, 0}, {x1, y0, 0, 1, colour, 1, 0},
                             {x1, y1, 0, 1, colour, 1, 1}, {x0, y1, 0, 1, colour, 0, 1}};
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, q, sizeof(QuadVertex));
    for (int i = 0; i < 8; i++) hostGfxSetRenderState(saved[i], keep[i]);
    const uint32_t stageStates[5] = {HG_TSS_COLOROP, HG_TSS_COLORARG1, HG_TSS_COLORARG2, HG_TSS_ALPHAOP, HG_TSS_ALPHAARG1};
    for (int i = 0; i < 5; i++) hostGfxSetTextureStageState(0, stageStates[i], keepStage[i]);
    hostGfxSetTexture(0, keepTex);
}

void stageFilter(uint32_t f) {
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, f);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, f);
}

HgSurface targetSurface(int i) { return hostGfxTextureSurface(T.targets[i], 0); }
// The ring flips between 0 and 1, which gives index 1 or 2. Index 0 never comes up, so the
// intermediate is not overwritten by the scene.
int frameIndex() { return int((T.ring + 1) % 3); }

// Also clears away a half-built set for createTargets. State 0 then keeps the frame functions off
// the targets until a creation succeeds.
void releaseTargets() {
    for (HgTexture& t : T.targets) {
        hostGfxReleaseTexture(t);
        t = 0;
    }
    hostGfxReleaseSurface(T.depthSurface);
    T.depthSurface = 0;
    T.state = 0;
}

bool outOfMemory(int32_t r) { return r == HG_ERR_OUTOFVIDEOMEMORY || r == HG_E_OUTOFMEMORY; }

void createTargets() {
    T.state = 0;
    uint32_t w = T.wantedWidth, h = T.wantedHeight;
    // Recorded before the early returns: after a failed creation the size still equals the wanted
    // one, so pcEffectsBegin does not try again on every frame.
    T.width = w;
    T.height = h;
    if (!w || !h) return;
    uint32_t display = pcGetDisplayFormat();
    uint32_t type = pcGetDeviceType();
    if (hostGfxCheckDeviceFormat(type, display, HG_USAGE_DEPTHSTENCIL, HG_FMT_D24S8) != HG_OK ||
        hostGfxCheckDepthStencilMatch(type, display, HG_FMT_A8R8G8B8, HG_FMT_D24S8) != HG_OK)
        return;  // the game then draws straight to the back buffer
    // Out of memory, the larger side is halved and the whole set tried again: 1024x512 goes to
    // 512x512, 512x256 and 256x256, and then the attempts end. Any other error ends them at once,
    // in state 0.
    for (;;) {
        int32_t r = hostGfxCreateDepthStencil(w, h, HG_FMT_D24S8, &T.depthSurface);
        for (int i = 0; i < 3 && r == HG_OK; i++)
            r = hostGfxCreateTexture(w, h, 1, HG_USAGE_RENDERTARGET, HG_FMT_A8R8G8B8, HG_POOL_DEFAULT, &T.targets[i]);
        if (r == HG_OK) break;
        releaseTargets();
        if (!outOfMemory(r) || (w <= kMinSide && h <= kMinSide)) return;
        bool halveWidth = (w / 2 >= h && w > kMinSide) || h <= kMinSide;
        if (halveWidth) w /= 2;
        else h /= 2;
        // A side that is not a power of two can drop under the minimum, as 300 does to 150; no
        // smaller size is tried then.
        if (w < kMinSide || h < kMinSide) return;
    }
    T.width = w;
    T.height = h;
    // flashPass reads the intermediate before the first frame has been copied into it, so it is
    // cleared here. The caller's target and depth surface are bound again afterwards.
    HgSurface back = hostGfxGetRenderTarget(), backDepth = hostGfxGetDepthSurface();
    if (hostGfxSetRenderTarget(targetSurface(0), T.depthSurface) == HG_OK) hostGfxClear(HG_CLEAR_TARGET, 0, 1.0f, 0);
    hostGfxSetRenderTarget(back, backDepth);
    uint32_t bw = 0, bh = 0;
    hostGfxSurfaceSize(back, &bw, &bh);
    pcSetRenderSize(bw, bh);
    T.state = 3;
}

// Must run while the back buffer is bound, because whatever is bound now is what restoreBackBuffer
// returns to. The flip of the ring leaves the previous frame's picture in the other target.
void bindFrameTarget() {
    T.savedBackBuffer = hostGfxGetRenderTarget();
    T.savedDepth = hostGfxGetDepthSurface();
    hostGfxSurfaceSize(T.savedBackBuffer, &T.backWidth, &T.backHeight);
    T.ring ^= 1;
    hostGfxSetRenderTarget(targetSurface(frameIndex()), T.depthSurface);
    pcSetRenderSize(T.width, T.height);
}

void restoreBackBuffer() {
    hostGfxSetRenderTarget(T.savedBackBuffer, T.savedDepth);
    pcSetRenderSize(T.backWidth, T.backHeight);
}

// Slots let go of their resources in reverse order, before the shared targets go. Default-pool
// textures have to be released before a device can be reset.
void onDeviceLost(void*) {
    for (int i = kEffectSlots - 1; i >= 0; i--) {
        EffectSlot& s = pcEffectSlots[i];
        s.active = s.enabled;
        if (s.onLost) s.onLost();
    }
    releaseTargets();
}

void onDeviceReset(void*) {
    createTargets();
    if (T.state != 3) return;
    // The slots' handlers run with a frame target bound and the render size set to the targets'
    // size, as their init callbacks do in pcEffectsInit. Without targets they are not called.
    bindFrameTarget();
    for (EffectSlot& s : pcEffectSlots) {
        s.active = s.enabled;
        if (s.onReset) s.onReset();
    }
    restoreBackBuffer();
}

// Slot 1: the full-screen flash.
uint32_t gFlashColour;
// Runs before pcEffectPass refreshes the intermediate, so what is blended over the new frame is
// the picture kept from the one before, tinted by the flash colour.
void flashPass() {
    stageFilter(HG_TEXF_POINT);
    drawScreenQuad(T.targets[0], gFlashColour, HG_TEXF_POINT, true);
    stageFilter(HG_TEXF_LINEAR);
}

// Slot 3: the final picture, wanted from its set-up on and every frame after.
void finalPassInit() {
    grFinalPassInit();
    pcEffectSlots[3].enabled = grFinalPass.requested;
}

void installSlots() {
    // Slot 0 is left with null callbacks; the loops over the slots test each pointer before
    // calling it.
    for (EffectSlot& s : pcEffectSlots) s = EffectSlot{};
    pcEffectSlots[1].pass = flashPass;
    // Slot 2: the depth of field's targets; the view's draw step runs the pass.
    pcEffectSlots[2].init = grDofInit;
    pcEffectSlots[2].release = grDofReleaseTargets;
    pcEffectSlots[2].onLost = grDofReleaseTargets;
    pcEffectSlots[2].onReset = grDofRestore;
    pcEffectSlots[3].init = finalPassInit;
    pcEffectSlots[3].frameEnd = grFinalPassDraw;
}

// Fills the slot table during static initialisation, so pcEffectsInit finds the callbacks without
// a prior pcEffectsReset.
struct EffectsBoot {
    EffectsBoot() { installSlots(); }
} gEffectsBoot;

}  // namespace

// Forgets the handles without releasing them and leaves the device callbacks registered. Where
// targets exist, pcEffectsRelease has to come first.
void pcEffectsReset() {
    T = ScreenTargets{};
    pcBrightness = BrightnessState{};
    gFlashColour = 0;
    installSlots();
}

// Only notes the wish. The targets change at the next pcEffectsInit or pcEffectsBegin, so a call
// in mid-frame does not disturb the picture being drawn.
void pcSetTargetSize(uint32_t width, uint32_t height) {
    T.wantedWidth = width;
    T.wantedHeight = height;
    T.sizeRequested = 1;
}

void pcEffectsInit() {
    if (T.sizeRequested) {
        T.width = T.wantedWidth + 1;  // differs: the next frame start recreates them
    } else {
        T.width = T.wantedWidth = 1024;
        T.height = T.wantedHeight = 512;
    }
    // Guards against adding the handlers twice. They are added before the targets are built, so a
    // device reset can still build them after a failure here.
    if (!T.registered) {
        grOnDeviceLostAdd(onDeviceLost, nullptr);
        grOnDeviceResetAdd(onDeviceReset, nullptr);
        T.registered = true;
    }
    createTargets();
    if (T.state != 3) return;
    bindFrameTarget();
    for (EffectSlot& s : pcEffectSlots)
        if (s.init) s.init();
    restoreBackBuffer();
}

void pcEffectsBegin() {
    // A new size takes the path of a lost device: slots drop what they hold, the targets go, and
    // onDeviceReset builds both again.
    if (T.wantedWidth != T.width || T.wantedHeight != T.height) {
        for (EffectSlot& s : pcEffectSlots)
            if (s.onLost) s.onLost();
        releaseTargets();
        onDeviceReset(nullptr);
    }
    if (T.state != 3) {
        pcClearScreen();
        return;
    }
    T.state = 1;
    bindFrameTarget();
    pcClearScreen();
    for (EffectSlot& s : pcEffectSlots) {
        if (!s.enabled) continue;
        // The later steps test active, not enabled, so a slot enabled in mid-frame joins at the
        // next frame unless its active flag is set too.
        s.active = 1;
        if (s.frameBegin) s.frameBegin();
    }
}

void pcEffectPass() {
    if (T.state != 1) {
        if (T.state == 0) grFadeDraw();  // no scene picture: the fade goes straight onto the back buffer
        return;
    }
    // Set before the passes run, so pcEffectsFinish can tell that they are done and does not run
    // them twice.
    T.state = 2;
    if (T.skip) {
        // A frame drawn without presenting runs no passes and keeps no copy.
        T.passCount = 0;
        // The flag holds for one frame. The zero count sends pcEffectsFinish to its plain copy.
        T.skip = 0;
        return;
    }
    for (EffectSlot& s : pcEffectSlots)
        if (s.active && s.pass) s.pass();
    // Counted before the first passPost runs, because pcSwitchBack reads the count to decide where
    // the next pass draws.
    T.passCount = 0;
    for (EffectSlot& s : pcEffectSlots) {
        if (!s.active) continue;
        T.passCount += (s.passPost != nullptr) + (s.frameEnd != nullptr);
    }
    for (EffectSlot& s : pcEffectSlots)
        if (s.active && s.passPost) s.passPost();
    // Keep a copy of this frame in the intermediate for the passes of the next.
    hostGfxSetRenderTarget(targetSurface(0), T.depthSurface);
    drawScreenQuad(pcGetFrameTexture(), 0xffffffffu, HG_TEXF_POINT, false);
    // The frame target is bound again before the fade, which keeps the fade out of the copy the
    // next frame reads.
    hostGfxSetRenderTarget(targetSurface(frameIndex()), T.depthSurface);
    stageFilter(HG_TEXF_LINEAR);
    grFadeDraw();
}

void pcEffectsFinish() {
    // Covers a frame whose draw list never reached pcEffectPass.
    if (T.state == 1) pcEffectPass();
    if (T.state != 2) return;
    T.state = 3;
    // With nothing counted, the frame is copied to the back buffer here, texel for pixel when the
    // sizes agree and smoothed when they differ. Otherwise this function binds no back buffer
    // itself; the frameEnd callbacks reach it through pcSwitchBack.
    if (T.passCount == 0) {
        restoreBackBuffer();
        bool sameSize = T.backWidth == T.width && T.backHeight == T.height;
        if (pcPictureSeen)
            drawScreenQuad(pcGetFrameTexture(), 0xffffffffu, sameSize ? HG_TEXF_POINT : HG_TEXF_LINEAR, false);
    } else {
        for (EffectSlot& s : pcEffectSlots)
            if (s.active && s.frameEnd) s.frameEnd();
    }
    stageFilter(HG_TEXF_LINEAR);
}

// With a count of 2 the first call flips to the other frame target and leaves 1, and the second
// call binds the back buffer. A flip also changes what pcGetFrameTexture returns, so a pass must
// fetch its source texture before calling this.
void pcSwitchBack() {
    if (T.passCount >= 2) {
        T.ring ^= 1;
        hostGfxSetRenderTarget(targetSurface(frameIndex()), T.depthSurface);
        T.passCount--;
        return;
    }
    restoreBackBuffer();
}

void pcEffectsRelease() {
    pcEffectsFinish();
    releaseTargets();
    // Slots are released in the reverse of the order in which they were initialised.
    for (int i = kEffectSlots - 1; i >= 0; i--)
        if (pcEffectSlots[i].release) pcEffectSlots[i].release();
    if (T.registered) {
        grOnDeviceLostRemove(onDeviceLost, nullptr);
        grOnDeviceResetRemove(onDeviceReset, nullptr);
        T.registered = false;
    }
}

uint32_t pcGetTargetWidth() { return T.width; }
uint32_t pcGetTargetHeight() { return T.height; }
HgTexture pcGetIntermediateTexture() { return T.targets[0]; }
HgSurface pcGetFrameTarget() { return targetSurface(frameIndex()); }
HgTexture pcGetFrameTexture() { return T.targets[frameIndex()]; }
uint32_t pcGetBackWidth() { return T.backWidth; }
uint32_t pcGetBackHeight() { return T.backHeight; }
void pcSetEffectSkip(uint8_t flag) { T.skip = flag; }

void pcFlashSet(uint32_t colour, bool on) {
    gFlashColour = colour;
    // Setting active as well lets the flash start or stop within the current frame.
    pcEffectSlots[1].enabled = pcEffectSlots[1].active = on ? 1 : 0;
}

void pcSetBrightnessColor(float r, float g, float b) {
    auto channel = [](float v) {
        // 1.0 becomes 128, the neutral value, and 0.5 becomes 64; 2.0 would be 256 and is held at
        // 255, and negative values end at 0.
        int32_t c = int32_t(v * 128.0f);
        return uint32_t(c < 0 ? 0 : c > 255 ? 255 : c);
    };
    pcBrightness.colourPass = true;
    pcBrightness.colour = 255u << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void pcBrightnessOn() { pcBrightness.on = true; }

void pcBrightnessOff() { pcBrightness.on = false; }

void pcBrightnessInit() {
    pcBrightness.colourPass = false;
    pcBrightness.lookupPass = false;
    pcBrightness.colour = 0xff808080u;
    pcBrightness.modulate2x = (pcGetCaps()->textureOpCaps & HG_TOPCAPS_MODULATE2X) != 0;
}

// The brightness stage on stage 0 of the final picture's draw: the picture
// scaled by the brightness colour twice over (0x80 in a channel leaves it as
// it is). Without modulate-2x, or in the lookup form whose shader and tables
// this build has not got, the picture goes as it is.
void pcBrightnessApply() {
    if (!pcBrightness.colourPass || !pcBrightness.modulate2x) return;
    hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, pcBrightness.colour);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE2X);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_TFACTOR);
}

void pcUnbindPassTextures() {
    hostGfxSetPixelShader(0);
    hostGfxSetTexture(1, 0);
    hostGfxSetTexture(2, 0);
}

// The effects' directional light: the highlight slot, grey, marked changed only when it turned.
void pcSetEffectLight(int index, const float direction[3], const float colour[4]) {
    if (!pcTargets.qualityFlag || index < 0 || index >= GR_LIGHT_SLOTS) return;
    grLightSlotClear(index);
    LightSlot& s = grLightSlots.slots[index];
    s.kind = GR_LIGHT_HIGHLIGHT;
    grLightSlots.counts[GR_LIGHT_HIGHLIGHT]++;
    float grey = (colour[0] + colour[1] + colour[2]) / 3.0f;
    grey = grey < 0.0f ? 0.0f : grey > 1.0f ? 1.0f : grey;
    for (int i = 0; i < 3; i++) grLightSlots.highlightColour[i] = grey;
    grLightSlots.highlightColour[3] = 0.0f;
    float d[3] = {direction[0], direction[1], direction[2]};
    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (n > 0.0f)
        for (float& c : d) c /= n;
    // Measured against the direction last stored, so a slow turn adds up over several calls until
    // it passes the threshold.
    bool moved = false;
    for (int i = 0; i < 3; i++)
        if (std::fabs(d[i] - grLightSlots.highlightDir[i]) >= 0.0001f) moved = true;
    if (moved) {
        std::memcpy(grLightSlots.highlightDir, d, sizeof d);
        grLightSlots.highlightDirty = 1;
    }
}

const float* pcGetEffectLightDir() { return grLightSlots.highlightDir; }
const float* pcGetEffectLightColor() { return grLightSlots.highlightColour; }
