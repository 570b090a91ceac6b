// Vertex programs: the person's program (two bones, a normal, one light) over
// 23 persons of 400 vertices, drawn as a frame on a 512 x 448 target, against
// the 16.7 ms frame ("budget%") and the 2 ms wanted ("goal%"); the
// fixed-function path over the same vertices is the baseline, and each runs on
// the OpenGL back end too when a context can be made. Persons drawn at full
// size mostly measure filling pixels; drawn a few pixels tall ("far") the
// frame is the vertex work through the whole draw path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"
#include "support/drawing.h"
#include "support/skinmesh.h"
#include "support/vprograms.h"

namespace {

constexpr int kPersons = 23;

struct Scene {
    TestSkinMesh mesh;
    HgBuffer skinVb = 0, plainVb = 0, ib = 0;
    uint32_t program = 0;
};

template <typename V>
HgBuffer upload(const std::vector<V>& v) {
    HgBuffer b = 0;
    hostGfxCreateVertexBuffer(uint32_t(v.size() * sizeof(V)), &b);
    void* p;
    hostGfxLockBuffer(b, 0, 0, &p);
    std::memcpy(p, v.data(), v.size() * sizeof(V));
    hostGfxUnlockBuffer(b);
    return b;
}

bool open(Scene& s, HostGfxBackendKind kind) {
    hostGfxReset();
    if (hostGfxSelectBackend(kind) != kind) return false;
    c9OpenDevice(512, 448, true);
    s.mesh = c9SkinMesh(20, 20, 0.3f);
    s.skinVb = upload(s.mesh.vertices);
    s.plainVb = upload(s.mesh.plain);
    hostGfxCreateIndexBuffer(uint32_t(s.mesh.indices.size() * 2), &s.ib);
    void* p;
    hostGfxLockBuffer(s.ib, 0, 0, &p);
    std::memcpy(p, s.mesh.indices.data(), s.mesh.indices.size() * 2);
    hostGfxUnlockBuffer(s.ib);
    hostGfxSetIndices(s.ib, 0);
    HgVpProgram code;
    hostGfxVpAssemble(kTestTwoBones.text, std::strlen(kTestTwoBones.text), &code, nullptr, 0);
    hostGfxCreateVertexShader(kTestTwoBones.decl, &code, &s.program, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    return true;
}

// A person's height on screen at full size is about 180 pixels; far, about 4.
constexpr float kFarZoom = 0.02f;

// Per-frame time as a share of a limit, in percent.
void shares(benchmark::State& state, double seconds) {
    const double perFrame = state.iterations() ? seconds / double(state.iterations()) : 0;
    state.counters["budget%"] = 100.0 * perFrame / 16.7e-3;
    state.counters["goal%"] = 100.0 * perFrame / 2e-3;
}

void frame(const Scene& s, bool program, float zoom) {
    hostGfxBeginScene();
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff203040u, 1.0f, 0);
    const uint32_t verts = uint32_t(s.mesh.vertices.size()), tris = uint32_t(s.mesh.indices.size() / 3);
    static float c[96][4];
    for (int i = 0; i < kPersons; i++) {
        float x = -2.2f + 0.2f * float(i);
        if (program) {
            c9SkinConstants(c, 0.6f, x, zoom);
            hostGfxSetVertexShaderConstant(0, c, 96);
            hostGfxSetVertexShader(s.program);
            hostGfxSetStream(0, s.skinVb, sizeof(TestSkinVertex));
        } else {
            const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x / (1.2f * zoom), 0, 0, 1};
            hostGfxSetTransform(HG_TS_WORLD, world);
            hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_TEX1);
            hostGfxSetStream(0, s.plainVb, sizeof(TestPlainVertex));
        }
        hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, 0, verts, 0, tris);
    }
    hostGfxEndScene();
    benchmark::DoNotOptimize(hostGfxReadPixel(hostGfxBackBuffer(), 256, 224));
}

void fixedFunctionStates(float zoom) {
    const float proj[16] = {1.2f * zoom, 0, 0, 0, 0, 1.6f * zoom, 0, 0, 0, 0, 1.0f / 3.0f, 1, 0, 0, 1.0f, 4};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
    HostGfxLight l{};
    l.type = 3;
    l.diffuse[0] = l.diffuse[1] = l.diffuse[2] = 0.8f;
    l.direction[0] = 0.48f, l.direction[1] = -0.6f, l.direction[2] = 0.64f;
    hostGfxSetLight(0, &l);
    hostGfxLightEnable(0, true);
    hostGfxSetRenderState(HG_RS_AMBIENT, 0xff333340u);
}

// Argument 0: program (1) or fixed function (0); 1: software (0) or OpenGL (1);
// 2: persons at full size (0) or far (1).
void BM_PersonsFrame(benchmark::State& state) {
    const bool program = state.range(0) != 0;
    const HostGfxBackendKind kind = state.range(1) ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE;
    const float zoom = state.range(2) ? kFarZoom : 1.0f;
    Scene s;
    if (!open(s, kind)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    if (!program) fixedFunctionStates(zoom);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) frame(s, program, zoom);
    shares(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.counters["vertices"] = double(kPersons) * double(s.mesh.vertices.size());
    hostGfxReset();
}
BENCHMARK(BM_PersonsFrame)
    ->ArgNames({"program", "gl", "far"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The interpreter alone over the same vertices: what the frame's vertex work costs.
void BM_PersonsProgramVerticesOnly(benchmark::State& state) {
    TestSkinMesh mesh = c9SkinMesh(20, 20, 0.3f);
    HgVpProgram code;
    hostGfxVpAssemble(kTestTwoBones.text, std::strlen(kTestTwoBones.text), &code, nullptr, 0);
    HgVpDecl decl;
    hostGfxVpParseDecl(kTestTwoBones.decl, &decl);
    static float c[96][4];
    c9SkinConstants(c, 0.6f, 0);
    static HgVpMachine m;
    HgVpOut out;
    float sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int p = 0; p < kPersons; p++) {
            hostGfxVpMachineBegin(m, c);
            for (const TestSkinVertex& v : mesh.vertices) {
                const uint8_t* streams[kHgStreams] = {reinterpret_cast<const uint8_t*>(&v)};
                hostGfxVpMachineFetch(m, decl, streams);
                hostGfxVpMachineRun(m, code, out);
                sum += out.pos[0];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    shares(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
}
BENCHMARK(BM_PersonsProgramVerticesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
