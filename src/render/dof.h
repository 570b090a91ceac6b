// Depth of field: reduced copies of the scene picture laid back over it as
// full-screen quads at threshold depths, so that the scene's own depth
// decides which pixels each softened copy covers. Levels -4..2: 0 the focus,
// negative behind it, positive in front.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"
#include "render/renderer.h"

struct RenderTargetTex;

constexpr int GR_DOF_TARGETS = 4;
constexpr int GR_DOF_LEVELS = 7;  // index = level + 4
constexpr int32_t GR_DOF_LEVEL_MIN = -4, GR_DOF_LEVEL_MAX = 2;

struct DofState {
    RenderTargetTex* targets[GR_DOF_TARGETS];  // 0 and 1 half size, 2 and 3 quarter size
    uint8_t ready;
    float depth[GR_DOF_LEVELS];     // device depth of each level's threshold, this frame
    int32_t lowest, highest;        // indices given depths this frame; (13, 0) none
    float strength[GR_DOF_LEVELS];  // blur strength by level, kept across frames
    uint32_t frontCompare;          // greater-equal, or greater where the device lacks it
};
extern DofState grDof;

void grDofCreateTargets();
void grDofDraw();  // over this frame's scene picture
// The composite over a given picture: its surface, its texture and the depth
// it was drawn with.
void grDofDrawOver(HgSurface scene, HgTexture picture, HgSurface sceneDepth);
void grDofReset();            // every target dropped and the tables cleared (tests, shutdown)
