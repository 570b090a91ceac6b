// The game's own frame drawn on the device and read back, as the stadium,
// tour, celebration and rainy night pictures take it: the renderer as a fresh
// start has it, the generated stadium's scene started as the match entry
// starts it, and each frame the draw list draws.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/core/scene.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/light.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/model/shading.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/view/frame.h"
#include "runtime/drawlist.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "support/reset.h"
#include "support/stadiumarchive.h"

constexpr uint32_t C9_FRAME_W = 640, C9_FRAME_H = 480;  // the device's back buffer

// A fresh start, the renderer's own state too, whatever earlier pictures left;
// the frame is read, so drawn in full.
inline void c9FreshRenderer() {
    c9Reset();
    pcPictureSeen = true;
    grRenderStateReset();
    grModelDrawReset();
    grFrustumReset();
    grShadingReset();
    grShadingInit();
    grLightTableReset();
}

// After the scene's start, as the boot does: the renderer takes the frame's
// copy of the view, and the plain frustum forms give the same picture on
// every processor.
inline void c9RendererAsBooted() {
    sysViewInitCopies();
    grProbeCaps();
    grCaps.sseMath = 0;
}

// The generated stadium mounted, the device (software, or OpenGL) and the
// screen started, the match set up by `setUp` (the set-up bytes and its
// options applied, whatever the scene needs beyond them), then the stadium
// loaded and its scene started. Asserts inside: a caller goes on only without
// a fatal failure.
inline void c9StartStadiumScene(void (*setUp)(), bool openGl = false) {
    c9MountGeneratedStadium();
    if (testing::Test::HasFatalFailure()) return;
    hostGfxSelectBackend(openGl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE);
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcScreenStart(), 0);
    ASSERT_EQ(hostGfxBackendInUse(), openGl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE);
    sysDrawListInit();
    setUp();
    texRegistryInit();
    mtSceneLoadAll();
    mtSceneStartMatch();
}

// One frame as the game draws it; the back buffer's C9_FRAME_W x C9_FRAME_H
// pixels, or none.
inline std::vector<uint32_t> c9DrawnFrame() {
    sysFrameCount();  // the frame's screen size, which the draw list's scissor takes
    pcPresent(0);
    pcClearScreen();
    sysDrawListRun();
    pcEffectsFinish();
    std::vector<uint32_t> px(size_t(C9_FRAME_W) * C9_FRAME_H, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), px.data(), px.size())) return {};
    for (uint32_t& p : px) p |= 0xff000000u;  // the back buffer keeps no alpha of its own
    return px;
}
