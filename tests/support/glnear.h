// The same picture drawn on the software device, then on OpenGL: at most one
// pixel in a hundred may be off by more than 8 in a channel. Without an OpenGL
// context the test is skipped.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/host/gfx/device.h"
#include "support/golden.h"

template <class Draw>
void c9ExpectOpenGlNearSoftware(Draw draw) {
    std::vector<uint32_t> soft, gl;
    std::string why;
    ASSERT_TRUE(draw(soft, why)) << why;
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const bool drawn = draw(gl, why);
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_TRUE(drawn) << why;
    c9ExpectNearSoftware(soft, gl, C9_GL_OFF_PER_MILLE, "OpenGL's picture");
}
