// A small windowed device on the software back end, for tests that draw or build device buffers.
#pragma once
#include <gtest/gtest.h>

#include "platform/host/gfx/device.h"

inline void c9SmallDevice(uint32_t width = 16, uint32_t height = 16) {
    ASSERT_EQ(hostGfxCreate(), HG_OK);
    HostGfxPresentParams pp{};
    pp.backBufferWidth = width;
    pp.backBufferHeight = height;
    pp.windowed = 1;
    ASSERT_EQ(hostGfxCreateDevice(HG_DEVTYPE_HAL, nullptr, HG_CREATE_MIXED_VERTEXPROCESSING, &pp), HG_OK);
}
