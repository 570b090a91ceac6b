// Render-state presets, the texture-factor probe, the capability flags, the
// renderer's frame begin (draw list 3) and end (24) and the per-frame device
// state all model drawing starts from.
#include "render/view/frame.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "platform/win32/device.h"
#include "render/light.h"
#include "render/meshstream.h"
#include "render/model/dynbuf.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/objcalls.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/texture/gsregs.h"
#include "render/view/view.h"

// Keeps the device state that drawing starts from: presets are tables of device calls replayed by
// one loop, and a few globals record what the device can do and how the current frame stands. The
// two probes fill grTexFactorOk and grCaps; the first picks which variant of a preset runs, the
// second the vertex processing mode at frame begin. Both are zero until probed and again after
// grRenderBaseReset, so the probes have to follow a reset and come before the first frame. Frame
// begin then clears the per-frame records and sets the states and shader constants for models.
uint8_t grTexFactorOk;
uint32_t grModelPassWord;
GrFrameCounters grFrameCounters;
GrCaps grCaps;

namespace {

// One device call of a preset: a render state, a stage state, or a stage's texture.
enum CallKind : uint8_t { RS, TSS, TEX };
// A render state ignores stage; a texture call uses only stage, since run always unbinds and never
// binds a texture.
struct PresetCall {
    CallKind kind;
    uint8_t stage;
    uint32_t state, value;
};
struct PresetList {
    const PresetCall* calls;
    int count;
};

// Takes the count from the array's type, so a table can gain or lose calls without a number to
// update.
template <int N>
constexpr PresetList list(const PresetCall (&c)[N]) {
    return {c, N};
}

// The alpha test drops pixels whose alpha is 0. Blending, depth and stage 0's colour and alpha
// operations are not set here and stay as the previous drawing left them.
constexpr PresetCall k2dBase[] = {
    {RS, 0, HG_RS_LIGHTING, 0},
    {RS, 0, HG_RS_SPECULARENABLE, 0},
    {RS, 0, HG_RS_ALPHATESTENABLE, 1},
    {RS, 0, HG_RS_ALPHAFUNC, HG_CMP_NOTEQUAL},
    {RS, 0, HG_RS_ALPHAREF, 0},
    {RS, 0, HG_RS_FOGENABLE, 0},
    {RS, 0, HG_RS_CULLMODE, HG_CULL_NONE},
    {TSS, 0, HG_TSS_TEXCOORDINDEX, 0},
    {TSS, 0, HG_TSS_TEXTURETRANSFORMFLAGS, 0},
    {TSS, 0, HG_TSS_ADDRESSU, HG_TADDRESS_CLAMP},
    {TSS, 0, HG_TSS_ADDRESSV, HG_TADDRESS_CLAMP},
    {TSS, 0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR},
    {TSS, 0, HG_TSS_MINFILTER, HG_TEXF_LINEAR},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},
    {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
    {TEX, 1, 0, 0},
};
constexpr PresetCall kPassBase[] = {
    {RS, 0, HG_RS_ALPHATESTENABLE, 1},           {RS, 0, HG_RS_ALPHAFUNC, HG_CMP_NOTEQUAL},
    {RS, 0, HG_RS_ALPHAREF, 0},                  {RS, 0, HG_RS_ALPHABLENDENABLE, 0},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},    {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
    {TEX, 1, 0, 0},
};
// Undoes only the alpha test; the blending and stage 1 settings of kPassBase stay in force.
constexpr PresetCall kPassEnd[] = {{RS, 0, HG_RS_ALPHATESTENABLE, 0}};
// Colour and alpha both come from the texture factor, so vertex colours have no effect.
constexpr PresetCall kFlatFactor[] = {
    {TSS, 0, HG_TSS_COLOROP, HG_TOP_SELECTARG1}, {TSS, 0, HG_TSS_COLORARG1, HG_TA_TFACTOR},
    {TSS, 0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1}, {TSS, 0, HG_TSS_ALPHAARG1, HG_TA_TFACTOR},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},    {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
    {TEX, 0, 0, 0},
};
// Stands in for kFlatFactor when the factor cannot be used: with stage 0 disabled the vertex
// colour passes through unchanged.
constexpr PresetCall kFlatPlain[] = {
    {TSS, 0, HG_TSS_COLOROP, HG_TOP_DISABLE}, {TSS, 0, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE}, {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
    {TEX, 0, 0, 0},
};
// Multiplies the texture by the factor. No call touches stage 0's texture, so the one the caller
// bound stays bound.
constexpr PresetCall kTexFactor[] = {
    {TSS, 0, HG_TSS_COLOROP, HG_TOP_MODULATE}, {TSS, 0, HG_TSS_COLORARG1, HG_TA_TEXTURE},
    {TSS, 0, HG_TSS_COLORARG2, HG_TA_TFACTOR}, {TSS, 0, HG_TSS_ALPHAOP, HG_TOP_MODULATE},
    {TSS, 0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE}, {TSS, 0, HG_TSS_ALPHAARG2, HG_TA_TFACTOR},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},  {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
};
// Without the factor the texture shows unmodified: a tint or a fade carried by the factor is lost.
constexpr PresetCall kTexPlain[] = {
    {TSS, 0, HG_TSS_COLOROP, HG_TOP_SELECTARG1}, {TSS, 0, HG_TSS_COLORARG1, HG_TA_TEXTURE},
    {TSS, 0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1}, {TSS, 0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},    {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
};
constexpr PresetCall kVertexColour[] = {
    {TSS, 0, HG_TSS_COLOROP, HG_TOP_SELECTARG1}, {TSS, 0, HG_TSS_COLORARG1, HG_TA_CURRENT},
    {TSS, 0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1}, {TSS, 0, HG_TSS_ALPHAARG1, HG_TA_CURRENT},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},    {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
    {TEX, 0, 0, 0},
};
// The same product as kTexFactor with the vertex colour in the factor's place, so it needs no
// second variant.
constexpr PresetCall kTexVertex[] = {
    {TSS, 0, HG_TSS_COLOROP, HG_TOP_MODULATE}, {TSS, 0, HG_TSS_COLORARG1, HG_TA_TEXTURE},
    {TSS, 0, HG_TSS_COLORARG2, HG_TA_CURRENT}, {TSS, 0, HG_TSS_ALPHAOP, HG_TOP_MODULATE},
    {TSS, 0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE}, {TSS, 0, HG_TSS_ALPHAARG2, HG_TA_CURRENT},
    {TSS, 1, HG_TSS_COLOROP, HG_TOP_DISABLE},  {TSS, 1, HG_TSS_ALPHAOP, HG_TOP_DISABLE},
};

// Per preset: the calls with the texture factor, and without it.
struct Preset {
    PresetList withFactor, without;
};
// The position in this array is the index grApplyPreset receives, so the order must follow the
// preset numbering. Entries that do not use the texture factor name the same table twice.
const Preset kPresets[GR_PRESET_COUNT] = {
    {list(k2dBase), list(k2dBase)},         {list(kPassBase), list(kPassBase)},
    {list(kPassEnd), list(kPassEnd)},       {list(kFlatFactor), list(kFlatPlain)},
    {list(kTexFactor), list(kTexPlain)},    {list(kVertexColour), list(kVertexColour)},
    {list(kTexVertex), list(kTexVertex)},
};

void run(const PresetList& l) {
    for (int i = 0; i < l.count; i++) {
        const PresetCall& c = l.calls[i];
        if (c.kind == RS)
            hostGfxSetRenderState(c.state, c.value);
        else if (c.kind == TSS)
            hostGfxSetTextureStageState(c.stage, c.state, c.value);
        else
            hostGfxSetTexture(c.stage, 0);
    }
}

constexpr uint32_t kSoftwareVertexProcessing = HG_CREATE_SOFTWARE_VERTEXPROCESSING;
constexpr uint32_t kVertexShader11 = 0x0101;
constexpr uint32_t kStreamsSoftware = 16;
constexpr uint32_t kMorphStreamsMost = 8;

// Registers in the vertex shader constant file; they have to agree with the ones the shading
// programs read.
constexpr uint32_t kFixedConstants = 57;
constexpr uint32_t kEyeConstant = 62;

}  // namespace

// An index out of range changes nothing on the device. The variant is chosen at each call, so a
// later probe takes effect at once.
void grApplyPreset(int32_t index) {
    if (index < 0 || index >= GR_PRESET_COUNT) return;
    run(grTexFactorOk ? kPresets[index].withFactor : kPresets[index].without);
}

// Sets up a stage that reads the texture factor, then asks the device whether it can draw that.
// The states must be in place before the question, and they stay set afterwards. The dynamic
// buffers are also set up here, whatever the answer.
void grProbeTexFactor() {
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TFACTOR);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_CURRENT);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL);
    uint32_t passes = 0;
    // A negative result is a failure; the number of passes reported is not used.
    grTexFactorOk = hostGfxValidateDevice(&passes) >= 0 ? 1 : 0;
    grDynBuffersInit();
}

// Works from the facts alone, without touching the device or any global, so the same facts give
// the same decision.
GrCaps grCapsDecide(const GrDeviceFacts& f) {
    GrCaps c{};
    // Both conditions matter: a HAL device created with software vertex processing still counts as
    // software here, and so gets no hardware shaders and the fixed stream count.
    const bool hardwareProcessing = f.deviceType == HG_DEVTYPE_HAL && !(f.behaviourFlags & kSoftwareVertexProcessing);
    c.hwVertexShaders = hardwareProcessing && f.vertexShaderVersion >= kVertexShader11;
    // The vendor is compared as a C string, so it must be terminated; grProbeCaps sees to that.
    c.sseMath = f.hasCpuid && std::strcmp(f.vendor, "GenuineIntel") == 0 && f.sse;
    c.twoStages = f.maxSimultaneousTextures >= 2;
    c.threeStages = f.maxSimultaneousTextures >= 3;
    c.multiplyAdd = (f.textureOpCaps & GR_TOPCAPS_MULTIPLYADD) != 0;
    c.blendFactorAlpha = (f.textureOpCaps & GR_TOPCAPS_BLENDFACTORALPHA) != 0;
    c.paletteTextures = 0;  // palettes always go through the palette-combined cache
    // A hardware device that reports no streams is taken to have one; software processing ignores
    // the reported number.
    c.maxStreams = hardwareProcessing ? (f.maxStreams ? f.maxStreams : 1) : kStreamsSoftware;
    c.morphStreams = c.maxStreams - 2;
    if (c.morphStreams > kMorphStreamsMost) c.morphStreams = kMorphStreamsMost;
    return c;
}

void grProbeCaps() {
    GrDeviceFacts f{};
    f.deviceType = pcGetDeviceType();
    f.behaviourFlags = pcGetBehaviourFlags();
    // Without device caps these facts stay 0, which rules out hardware shaders, second and third
    // texture stages and the optional texture operations.
    if (const HostGfxCaps* caps = pcGetCaps()) {
        f.vertexShaderVersion = caps->vertexShaderVersion;
        f.maxStreams = caps->maxStreams;
        f.maxSimultaneousTextures = caps->maxSimultaneousTextures;
        f.textureOpCaps = caps->textureOpCaps;
    }
    const HostCpuInfo cpu = hostCpuIdentify();
    f.hasCpuid = cpu.hasCpuid;
    std::memcpy(f.vendor, cpu.vendor, sizeof f.vendor);
    // The copy above fills the whole array, so the last byte is overwritten to end the string.
    f.vendor[sizeof f.vendor - 1] = 0;
    f.sse = cpu.sse;
    grCaps = grCapsDecide(f);
    meshSetLimits(grCaps.maxStreams);  // the morph meshes' streams and targets
    // Leaves stage 0 giving the factor's colour, with the factor's alpha multiplied by the vertex
    // alpha.
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TFACTOR);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TFACTOR);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_CURRENT);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
}

void grModelPassNormal() { grModelPassWord = GR_PASS_NORMAL; }
void grModelPassOne() { grModelPassWord = GR_PASS_FLAT; }
void grModelPassShadow() { grModelPassWord = GR_PASS_SHADOW; }

// Clears only the renderer's own record of what is bound; no device call is made here.
void grFrameStreamsReset() {
    grFrameCounters.boundStreams = 0;
    grFrameCounters.modelIndexBuffer = nullptr;
}
void grFrameIndexReset() { grFrameCounters.modelIndexBuffer = nullptr; }

void grModelFrameBegin() {
    grRequestFogOn();
    // The shading programs' fixed constants, and the eye in world space.
    const float fixed[4] = {0.0f, 0.25f, 765.03f, 0.5f};
    hostGfxSetVertexShaderConstant(kFixedConstants, fixed, 1);
    float camera[16];
    // The inverse of the view matrix places the camera in the world. With row vectors its last
    // row, from element 12, is the translation and so the eye position. This inverse holds only
    // for a rotation plus a translation, so the view matrix must carry no scale.
    grMatrixInverseRigid(grViewGetViewMatrix(), camera);
    hostGfxSetVertexShaderConstant(kEyeConstant, camera + 12, 1);
    uint32_t rgb[3];
    // Keeps the low byte and does not clamp: 255 stays 255, but 256 becomes 0 and 300 becomes 44.
    for (int i = 0; i < 3; i++) rgb[i] = uint32_t(int64_t(grView.fogColour[i])) & 0xffu;
    hostGfxSetRenderState(HG_RS_FOGCOLOR, 0xff000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 1);
    hostGfxSetRenderState(HG_RS_ALPHAFUNC, HG_CMP_NOTEQUAL);
    hostGfxSetRenderState(HG_RS_ALPHAREF, 0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    for (uint32_t stage = 0; stage < 4; stage++) {
        // Each stage reads the texture coordinate set of its own number, untransformed, whatever
        // earlier drawing chose.
        hostGfxSetTextureStageState(stage, HG_TSS_TEXCOORDINDEX, stage);
        hostGfxSetTextureStageState(stage, HG_TSS_TEXTURETRANSFORMFLAGS, 0);
    }
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(1, HG_TSS_ADDRESSU, HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(1, HG_TSS_ADDRESSV, HG_TADDRESS_CLAMP);
}

// Needs the view matrix and fog colour of the new frame already in place, since grModelFrameBegin
// sends both to the device.
void grFrameBegin() {
    grModelPassWord = GR_PASS_NORMAL;
    grFrameCounters.triangles = grFrameCounters.models = grFrameCounters.drawCalls = 0;
    grModelForgetPose();  // a new frame's poses are new: every palette is built again
    // Without hardware vertex shaders the setup below runs in software mode; the mode is switched
    // off again at the end, so it covers this function only. Unprobed caps are zero and so also
    // choose software.
    hostGfxSetRenderState(HG_RS_SOFTWAREVERTEXPROCESSING, grCaps.hwVertexShaders ? 0 : 1);
    texFlushPending();
    grMarkLightsChanged();
    grBuildFrustumPlanes();
    grFrameStreamsReset();
    grModelFrameBegin();
    hostGfxSetRenderState(HG_RS_SOFTWAREVERTEXPROCESSING, 0);
}

// Forgets the index buffer only; the count of bound streams stays until the next frame begins.
void grFrameEnd() { grFrameIndexReset(); }

// With grTexFactorOk at 0, presets use their variants without the factor until grProbeTexFactor
// runs again.
void grRenderBaseReset() {
    grTexFactorOk = 0;
    grCaps = GrCaps{};
    grModelPassWord = GR_PASS_NORMAL;
    grFrameCounters = GrFrameCounters{};
    grDyn = GrDynBuffers{};
    grScissor = GrScissor{};
    grFrustumReset();
}
