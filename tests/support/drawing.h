// Drawing set-ups shared by the device tests and benchmarks: the device on a
// back buffer, textures filled texel by texel, screen quads and the lit-scene
// states. Each returns what the device said (HG_OK or its error), for a test
// to assert and a benchmark to pass over; no test framework here.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/host/gfx/device.h"

// HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1
struct TestScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
// HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1
struct TestSceneVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
// HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_DIFFUSE
struct TestLitVertex {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
};

// The device, windowed, on an X8R8G8B8 back buffer of width x height; with a
// D24S8 depth and stencil surface when depth is set.
inline int32_t c9OpenDevice(uint32_t width, uint32_t height, bool depth) {
    if (int32_t r = hostGfxCreate(); r != HG_OK) return r;
    HostGfxPresentParams pp{};
    pp.backBufferWidth = width;
    pp.backBufferHeight = height;
    pp.backBufferFormat = HG_FMT_X8R8G8B8;
    pp.windowed = 1;
    if (depth) {
        pp.enableAutoDepthStencil = 1;
        pp.autoDepthStencilFormat = HG_FMT_D24S8;
    }
    return hostGfxCreateDevice(HG_DEVTYPE_HAL, nullptr, HG_CREATE_MIXED_VERTEXPROCESSING, &pp);
}

// States for pre-transformed vertices drawn as they come: no culling, depth or lighting.
inline void c9ScreenStates() {
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
}

// A managed A8R8G8B8 texture, side x side (side x height when a height is
// given) with `levels` levels; texel (x, y) of level l is texel(x, y, l). 0
// where the device refused it.
template <typename Texel>
HgTexture c9FilledTexture(uint32_t side, uint32_t levels, Texel texel, uint32_t height = 0) {
    HgTexture t = 0;
    if (height == 0) height = side;
    if (hostGfxCreateTexture(side, height, levels, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &t) != HG_OK) return 0;
    for (uint32_t l = 0; l < levels; l++) {
        void* bits;
        uint32_t pitch;
        if (hostGfxLockTexture(t, l, &bits, &pitch) != HG_OK) {
            hostGfxReleaseTexture(t);
            return 0;
        }
        const uint32_t w = side >> l, h = height >> l;
        for (uint32_t y = 0; y < h; y++) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + size_t(y) * pitch);
            for (uint32_t x = 0; x < w; x++) row[x] = texel(x, y, l);
        }
        if (hostGfxUnlockTexture(t, l) != HG_OK) {
            hostGfxReleaseTexture(t);
            return 0;
        }
    }
    return t;
}

// Texels of scattered colours, every one at least half opaque.
inline HgTexture c9NoiseTexture(uint32_t side, uint32_t levels) {
    return c9FilledTexture(side, levels,
                           [side](uint32_t x, uint32_t y, uint32_t l) { return ((y * (side >> l) + x) * 2654435761u) | 0x80000000u; });
}

// A screen quad from (x0, y0) to (x1, y1) at depth z, its texture running 0..s
// on both axes: the corners in fan order.
inline void c9QuadCorners(TestScreenVertex out[4], float x0, float y0, float x1, float y1, float z, uint32_t colour, float s) {
    out[0] = {x0, y0, z, 1, colour, 0, 0};
    out[1] = {x1, y0, z, 1, colour, s, 0};
    out[2] = {x1, y1, z, 1, colour, s, s};
    out[3] = {x0, y1, z, 1, colour, 0, s};
}

inline int32_t c9DrawQuad(float x0, float y0, float x1, float y1, float z, uint32_t colour, float s) {
    TestScreenVertex q[4];
    c9QuadCorners(q, x0, y0, x1, y1, z, colour, s);
    return hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, q, sizeof(TestScreenVertex));
}

// The same quad at depth 0 as two triangles of a list, appended.
inline void c9AppendQuad(std::vector<TestScreenVertex>& list, float x0, float y0, float x1, float y1, uint32_t colour, float s) {
    TestScreenVertex q[4];
    c9QuadCorners(q, x0, y0, x1, y1, 0, colour, s);
    list.insert(list.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

// The menu screens' workload: layers of 80 x 80 quads over a width x height
// target, the first opaque with one texture repeat a quad, the others half
// transparent with `upperRepeats`.
inline std::vector<TestScreenVertex> c9MenuLayers(uint32_t width, uint32_t height, int layers, float upperRepeats) {
    std::vector<TestScreenVertex> quads;
    for (int layer = 0; layer < layers; layer++)
        for (uint32_t y = 0; y * 80 < height; y++)
            for (uint32_t x = 0; x * 80 < width; x++) {
                float x0 = float(x * 80) - 0.5f, y0 = float(y * 80) - 0.5f;
                c9AppendQuad(quads, x0, y0, x0 + 80, y0 + 80, layer ? 0x80ffffffu : 0xffffffffu, layer ? upperRepeats : 1.0f);
            }
    return quads;
}

// Stage 0 takes the texture times the diffuse colour, alpha too, blended onto the target as asked.
inline void c9ModulateAndBlend(uint32_t src, uint32_t dst) {
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, src);
    hostGfxSetRenderState(HG_RS_DESTBLEND, dst);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
}

// A perspective of 60 degrees up and down, 75 across; near 1, far about 1000.
inline void c9ScenePerspective() {
    float proj[16] = {1.3f, 0, 0, 0, 0, 1.73f, 0, 0, 0, 0, 1.001f, 1, 0, 0, -1.001f, 0};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
}

// Lit vertices in that perspective under one white directional light along +z over a dim grey ambient.
inline void c9LitSceneStates() {
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_DIFFUSE);
    hostGfxSetRenderState(HG_RS_LIGHTING, 1);
    hostGfxSetRenderState(HG_RS_AMBIENT, 0xff202020u);
    HostGfxLight light{};
    light.type = 3;  // directional
    light.diffuse[0] = light.diffuse[1] = light.diffuse[2] = 1.0f;
    light.direction[2] = 1.0f;
    hostGfxSetLight(0, &light);
    hostGfxLightEnable(0, true);
    c9ScenePerspective();
}
