// The renderer's fixed render-state presets, its capability flags and probes,
// the model draw pass word and the per-frame set-up of model drawing.
#pragma once
#include <cstdint>

constexpr int32_t GR_PRESET_COUNT = 7;
// Set by the probe: the device takes the texture factor as a stage's colour.
extern uint8_t grTexFactorOk;

// Model draw pass word: 0 normal, 1 flat colour, 2 planar shadow.
enum : uint32_t { GR_PASS_NORMAL = 0, GR_PASS_FLAT = 1, GR_PASS_SHADOW = 2 };
extern uint32_t grModelPassWord;

// What the model draw path counts per frame, cleared at frame begin.
struct GrFrameCounters {
    uint32_t triangles, models, drawCalls;
    uint32_t boundStreams;     // vertex streams bound by the cluster classes
    const void* modelIndexBuffer;
};
extern GrFrameCounters grFrameCounters;

struct GrCaps {
    uint8_t hwVertexShaders, sseMath, twoStages, threeStages, multiplyAdd, blendFactorAlpha, paletteTextures;
    uint32_t maxStreams, morphStreams;
};
extern GrCaps grCaps;

// What the capability rules read of the device and the processor.
struct GrDeviceFacts {
    uint32_t deviceType;         // 1 hardware
    uint32_t behaviourFlags;     // 0x20 software vertex processing
    uint32_t vertexShaderVersion;  // major << 8 | minor
    uint32_t maxStreams;
    uint32_t maxSimultaneousTextures;
    uint32_t textureOpCaps;
    bool hasCpuid;
    char vendor[13];
    bool sse;
};
enum : uint32_t { GR_TOPCAPS_BLENDFACTORALPHA = 0x2000, GR_TOPCAPS_MULTIPLYADD = 0x1000000 };
GrCaps grCapsDecide(const GrDeviceFacts& facts);
void grProbeCaps();

void grModelFrameBegin();
void grFrameStreamsReset();
void grFrameIndexReset();

// Tests: forget the probe's answers, the pass word, the counters and the
// dynamic buffers (the device layer was reset under them).
void grRenderBaseReset();
