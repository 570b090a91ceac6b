// What the device front end hands its back ends: the resource records, the
// state block and one draw call. A back end owns no state of its own.
#pragma once
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"

constexpr int kHgStages = 4;
constexpr int kHgLights = 8;
constexpr int kHgMaxLevels = 12;

// Pixels of a new surface come zeroed from the system's fresh pages (calloc)
// rather than written once by the vector and again by the first clear: an
// element added without a value is left as the pages hold it.
template <typename T>
struct HgZeroPages {
    using value_type = T;
    HgZeroPages() = default;
    template <typename U>
    HgZeroPages(const HgZeroPages<U>&) {}
    T* allocate(size_t n) {
        void* p = std::calloc(n ? n : 1, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <typename U>
    bool operator==(const HgZeroPages<U>&) const { return true; }
    template <typename U>
    bool operator!=(const HgZeroPages<U>&) const { return false; }
};
template <typename T>
using HgPixels = std::vector<T, HgZeroPages<T>>;

struct HgSurfaceRec {
    bool live;
    uint32_t width, height, format;
    bool isDepth, defaultPool, locked;
    bool lockable;  // a render target made lockable
    HgTexture owner;  // 0 for stand-alone surfaces
    HgPixels<uint32_t> argb;   // colour surfaces: the picture as A8R8G8B8
    HgPixels<uint8_t> raw;     // textures in 16-bit, paletted or block formats: the bytes as written
    std::vector<float> depth;  // depth surfaces: 0..1
    HgPixels<uint8_t> stencil;
    // Residency: the pixels above change generation at every change made on
    // the processor; a back end that draws elsewhere sets backEndNewer until
    // it hands the pixels back (pull).
    uint32_t cpuGeneration;
    bool backEndNewer;
};

struct HgTextureRec {
    bool live;
    uint32_t width, height, format, levels, usage, pool;
    HgSurface level[kHgMaxLevels];
    uint32_t palette[256];
    // The device palette the levels were last expanded with (P8 only).
    uint32_t shownPalette, shownGeneration;
    bool dirty;  // changed since the last UpdateTexture from it
};

struct HgBufferRec {
    bool live, isIndex, locked;
    uint32_t usage, fvf, pool;
    std::vector<uint8_t> data;
};

struct HgProgramRec {
    bool live;
    uint32_t serial;  // changes with every creation, so a back end's translation knows its program
    HgVpDecl decl;
    HgVpProgram code;
};

struct HgState {
    uint32_t rs[HG_RS_COUNT];
    uint32_t tss[kHgStages][HG_TSS_COUNT];
    HgTexture texture[kHgStages];
    float world[16], view[16], proj[16];
    HostGfxViewport viewport;
    HostGfxMaterial material;
    HostGfxLight light[kHgLights];
    bool lightOn[kHgLights];
    uint32_t fvf, pixelShader;  // fvf: a vertex format, or a program handle (odd)
    HgBuffer vb, ib;             // vb, stride: stream 0
    uint32_t stride, baseVertex;
    HgBuffer stream[kHgStreams];
    uint32_t streamStride[kHgStreams];
    float vsConst[kHgVpConsts][4];
    HgSurface rt, ds;
};

struct HgDraw {
    const HgState* state;
    uint32_t type, primCount;
    const uint8_t* vertices;  // already offset to the first vertex used
    uint32_t vertexCount, stride, fvf;
    const uint16_t* indices;  // null: sequential; indices are relative to vertices
    // With a vertex program: its record and each declared stream's bytes from
    // the same first vertex as vertices (stream 0 is vertices itself).
    const HgProgramRec* program;
    const uint8_t* streams[kHgStreams];
    uint32_t streamStride[kHgStreams];
    HgSurfaceRec* target;
    HgSurfaceRec* depth;
    const HgTextureRec* texture[kHgStages];
    const HgSurfaceRec* textureLevel0[kHgStages];
    // Every level of each stage's texture, level 0 the largest.
    const HgSurfaceRec* textureLevels[kHgStages][kHgMaxLevels];
    uint32_t textureLevelCount[kHgStages];
};

struct HostGfxBackendOps {
    const char* name;
    void (*clear)(HgSurfaceRec* target, HgSurfaceRec* depth, const HostGfxViewport& vp, uint32_t flags,
                  uint32_t colour, float z, uint32_t stencil);
    void (*draw)(const HgDraw& draw);
    void (*present)(HgSurfaceRec* backBuffer, HostWindow* window);
    // Brings a surface's pixels above up to date (null: they always are).
    void (*pull)(HgSurfaceRec* s);
    // The surface is gone or made anew: whatever the back end holds for it goes.
    void (*drop)(const HgSurfaceRec* s);
};

// Runs a program over count vertices on the GPU through its GLSL translation
// and reads the outputs back (inputs: each vertex's 16 registers of 4 floats).
// 0 on success; below 0 without a context (-1), when the text did not compile
// (-2) or link (-3).
int hostGfxGlRunVertexProgram(const HgVpProgram& p, const float (*c)[4], const float* inputs, int count, HgVpOut* out);

// Draws the OpenGL back end made with a program's translation (the rest went to the software one).
extern int gHostGfxGlProgramDraws;
extern int gHostGfxGlDraws;  // every draw the OpenGL back end made itself

extern const HostGfxBackendOps hostGfxSoftOps;
extern const HostGfxBackendOps hostGfxGlOps;

// The processor's view of a surface: pulled back first when the back end has newer pixels.
inline HgSurfaceRec* hostGfxCpuView(HgSurfaceRec* s, const HostGfxBackendOps* ops) {
    if (s && s->backEndNewer && ops->pull) ops->pull(s);
    return s;
}

// The software back end's span loops and per-triangle filter choice; off, every
// pixel takes the general path (the tests compare the two pictures).
extern bool gHostGfxSoftFastPaths;
// Pixels the span loops have drawn since start-up: the tests see which path a draw took.
extern uint64_t gHostGfxSoftSpanPixels;
