// Render-state requests of the scene code: the depth and alpha test words
// (console TEST-register layout) and the fog wanted, applied when a normal
// pass begins; the culling override; the texture-stage presets and the
// sampler modes of the model draw.
#pragma once
#include <cstdint>

struct GrRequests {
    uint32_t alpha, depth;
    uint8_t alphaPending, depthPending, fog;
    uint32_t cullOverride, cullMode;
};
extern GrRequests grRequests;

void grRequestAlphaTestDefault();
void grApplyRequests();
void grApplyFog();
void grCullOverrideClear();
void grSetCull(int8_t flag);
// Bit 0 linear filtering (else point), bit 1 U wraps, bit 2 V wraps (else
// clamp); modes above 7 change nothing.
void grSetSamplerMode(uint32_t stage, uint32_t mode);
void grStagesTextured();
void grStagesUntextured();
