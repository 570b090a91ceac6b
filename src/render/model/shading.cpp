// Model shading state: material and object constants, the program key's
// per-draw fields and the program cache (one handle per effective mode and
// per distinct set of the fields that mode's program text reads).
#include "render/model/shading.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/light.h"
#include "render/texobj.h"
#include "render/model/vsbuild.h"
#include "render/view/frame.h"
#include "render/view/view.h"

// Besides the scene's settings this holds copies of what the device was last given
// (deviceSpecular, reflectionAlpha, textureFactor, loadedExponent, currentShader), which let the
// functions below skip calls that would change nothing.
GrShading grShading;

namespace {

void load(uint32_t reg, const float* v, uint32_t count) { hostGfxSetVertexShaderConstant(reg, v, count); }

// Row-vector matrices: v' = v x M, the fourth row the translation.
float at(const float* m, int row, int col) { return m[row * 4 + col]; }

// A world direction into model space: through the transposed rotation.
void toModelDir(const float* world, const float* d, float out[4]) {
    // Each component is the dot product of d with one row of the world matrix. If row 0 is (0, 1,
    // 0), the world direction (0, 1, 0) becomes (1, 0, 0) in the model. Lengths are kept only
    // while the rows are unit length.
    for (int i = 0; i < 3; i++) out[i] = d[0] * at(world, i, 0) + d[1] * at(world, i, 1) + d[2] * at(world, i, 2);
    out[3] = 1.0f;
}

// Undoes the translation first and the rotation second, the reverse of what the world matrix does;
// this is its exact inverse only for a world matrix without scale.
void toModelPoint(const float* world, const float* p, float out[4]) {
    const float q[3] = {p[0] - at(world, 3, 0), p[1] - at(world, 3, 1), p[2] - at(world, 3, 2)};
    toModelDir(world, q, out);
}

void setSpecular(uint8_t on) {
    // deviceSpecular must mirror the device, or a needed change is skipped here.
    if (grShading.deviceSpecular == on) return;
    grShading.deviceSpecular = on;
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, on);
}

// Lights from c95 down, each light's first register highest. At most nine.
void loadLights(const float* world) {
    // Runs ahead of the early return below, so that grSetObjectConstants fetches the highlight
    // matrix after its update even when no light is loaded.
    grUpdateHighlightMatrix();
    float regs[9][4];
    int n = 0;
    auto put = [&](const float* v) {
        if (n < 9) std::memcpy(regs[n++], v, 4 * sizeof(float));
    };
    // Three passes fix the order by kind whatever slots the lights sit in: directional lights take
    // two registers, then point lights three, then hemisphere lights three. Registers past the
    // ninth are dropped.
    for (const LightSlot& s : grLightSlots.slots) {
        if (s.kind != GR_LIGHT_DIRECTIONAL) continue;
        float d[4];
        toModelDir(world, s.direction, d);
        put(d), put(s.colour);
    }
    for (const LightSlot& s : grLightSlots.slots) {
        if (s.kind != GR_LIGHT_POINT) continue;
        float p[4];
        toModelPoint(world, s.position, p);
        const float att[4] = {s.extra[1], s.extra[2], 0.0f, 0.0f};
        put(p), put(att), put(s.colour);
    }
    for (const LightSlot& s : grLightSlots.slots) {
        if (s.kind != GR_LIGHT_HEMISPHERE) continue;
        float d[4];
        toModelDir(world, s.direction, d);
        // The second colour rides in the slot's extra words.
        const float diff[4] = {s.colour[0] - s.extra[0], s.colour[1] - s.extra[1], s.colour[2] - s.extra[2],
                               s.colour[3] - s.extra[3]};
        // Sending the difference lets a blend be one multiply-add: second colour + t x difference.
        // With 0.8 and 0.2 the difference is 0.6, and t = 0.5 gives 0.5.
        put(d), put(diff), put(s.extra);
    }
    if (n == 0) return;
    // Registers run downward from 95: write them reversed in one upload.
    float up[9][4];
    // One directional and one point light fill n = 5 registers. The upload then starts at 95 + 1 -
    // 5 = 91 and, being reversed, puts the directional light's direction in c95, its colour in c94
    // and the point light's colour in c91.
    for (int i = 0; i < n; i++) std::memcpy(up[i], regs[n - 1 - i], sizeof up[i]);
    load(GR_VC_LIGHTS_TOP + 1 - n, &up[0][0], n);
}

// The texture must not be null. Clamping keeps coordinates beyond the edge on the border texels
// instead of repeating the image.
void bindStage(uint32_t stage, TexObject* texture) {
    hostGfxSetTexture(stage, pcDeviceTextureOf(texture->texture));
    hostGfxSetTextureStageState(stage, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(stage, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(stage, HG_TSS_ADDRESSU, HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(stage, HG_TSS_ADDRESSV, HG_TADDRESS_CLAMP);
}

void stageColour(uint32_t stage, uint32_t op, uint32_t arg1, uint32_t arg2) {
    hostGfxSetTextureStageState(stage, HG_TSS_COLOROP, op);
    hostGfxSetTextureStageState(stage, HG_TSS_COLORARG1, arg1);
    hostGfxSetTextureStageState(stage, HG_TSS_COLORARG2, arg2);
}

}  // namespace

// Sets the stages above the base texture, once until stageModeSet is cleared again. It needs the
// key and amounts left by grApplyMaterial, and it changes grShaderKey.reflection itself, so it has
// to come before grSelectVertexShader.
void grSetupTextureStages() {
    GrShading& s = grShading;
    if (s.stageModeSet) return;
    s.stageModeSet = 1;
    // Without a loaded reflection texture the amount counts as 0, whatever the material asks for.
    const uint8_t wanted = grShadingSlotLoaded(s.slotB) ? s.reflectionAmount : 0;
    if (wanted != s.reflectionAlpha) {
        s.reflectionAlpha = wanted;
        if (wanted == 0) {
            // Stage 1 need not be cleared here: with the key bit off, the code below either reuses
            // it for the highlight or disables it.
            grShaderKey.reflection = 0;
        } else {
            // Blending by factor alpha gives texture x a + current x (1 - a), with a the
            // reflection amount. The modulate fallback multiplies the two and ignores the amount.
            stageColour(1, grCaps.blendFactorAlpha ? HG_TOP_BLENDFACTORALPHA : HG_TOP_MODULATE, HG_TA_TEXTURE,
                        HG_TA_CURRENT);
            // The factor is shared: reflection amount in the top byte, highlight colour in the
            // other three. Amount 0x80 over colour 0x102030 gives 0x80102030.
            s.textureFactor = (s.textureFactor & 0xFFFFFFu) | static_cast<uint32_t>(wanted) << 24;
            hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, s.textureFactor);
            if (!grShaderKey.reflection) {
                bindStage(1, s.slotB);
                grShaderKey.reflection = 1;
            }
        }
    }
    // The first free stage: 1 after the base texture alone, 2 when the reflection holds stage 1.
    uint32_t next = grShaderKey.reflection ? 2 : 1;
    if (grShaderKey.normalCoords) {
        const float e = s.exponent;
        // A new object makes the rows stale even when the exponent stays the same, because they
        // contain its world matrix.
        if (s.exponentStale || std::fabs(e - s.loadedExponent) > 0.001f) {
            const float* r = s.highlightRows;
            const float* m = grGetHighlightMatrix();
            // Two columns of the world-to-highlight product, scaled by the exponent; the offset
            // comes unscaled from the highlight matrix. A coordinate 0.1 from an offset of 0.5
            // moves from 0.6 to 0.7 when the exponent goes from 1 to 2, so a higher exponent makes
            // a tighter highlight.
            const float rows[2][4] = {{e * r[0], e * r[4], e * r[8], m[12]}, {e * r[1], e * r[5], e * r[9], m[13]}};
            load(GR_VC_NORMALROWS, &rows[0][0], 2);
            s.loadedExponent = e;
            s.exponentStale = 0;
        }
        if (grCaps.multiplyAdd) {
            // current + texture x factor
            stageColour(next, HG_TOP_MULTIPLYADD, HG_TA_CURRENT, HG_TA_TEXTURE);
            hostGfxSetTextureStageState(next, HG_TSS_COLORARG0, HG_TA_TFACTOR);
        } else {
            // Without multiply-add the texture is added as it is, and the material's specular
            // colour in the factor plays no part.
            stageColour(next, HG_TOP_ADD, HG_TA_TEXTURE, HG_TA_CURRENT);
        }
        bindStage(next, s.slotA);
        next++;
    }
    if (next < 4) {
        // A disabled stage ends the chain, which keeps stages set for an earlier material from
        // showing in this one.
        hostGfxSetTextureStageState(next, HG_TSS_COLOROP, HG_TOP_DISABLE);
        hostGfxSetTextureStageState(next, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
        hostGfxSetTexture(next, 0);
    }
}

void grShadingReset() {
    // Forgets texture references and program handles without releasing them, so whatever is held
    // must go through grShadingShutdown first.
    std::memset(&grShading, 0, sizeof grShading);
    // A zeroed loadedExponent could pass for a real exponent near 0; the stale flag forces the
    // first load.
    grShading.exponentStale = 1;
}

int grShadingSlotLoaded(const TexObject* slot) { return slot && slot->loaded; }

void grShadingInit() {
    grShading.slotA = grShading.slotB = grShading.slotC = nullptr;
    grShading.stageModeSet = 0;
}

void grShadingShutdown() {
    for (TexObject** slot : {&grShading.slotA, &grShading.slotB, &grShading.slotC}) {
        texObjRelease(*slot);
        *slot = nullptr;
    }
    grShading.stageModeSet = 0;
    // The programs go with the device: a cache kept past it would hand the
    // next start's draws handles no device knows, and its models would not draw.
    for (uint32_t i = 0; i < grShading.cacheUsed; i++) hostGfxDeleteVertexShader(grShading.cacheHandle[i]);
    grShading.cacheUsed = 0;
    // A later device may give out the same handle number again; with 0 here it is still set on the
    // device.
    grShading.currentShader = 0;
}

void grSetHighlightTexture(uint32_t number) { texHandleSetNumber(&grShading.slotA, number); }
void grSetReflectionTexture(uint32_t number) { texHandleSetNumber(&grShading.slotB, number); }
void grSetDetailTexture(uint32_t number) {
    texHandleSetNumber(&grShading.slotC, number);
    grShading.stageModeSet = 0;
}
void grClearDetailTexture() {
    texObjRelease(grShading.slotC);
    grShading.slotC = nullptr;
    grShading.stageModeSet = 0;
}

void grSetRamp(float a, float b, float c, float d) {
    // y in [a, a + b] onto [c, d]; a zero span leaves a flat ramp at c.
    const float slope = b != 0.0f ? (d - c) / b : 0.0f;
    // Stored as slope on y plus a constant. For a = 2, b = 4, c = 0, d = 1 the slope is 0.25 and
    // the constant 1 - 6 x 0.25 = -0.5, so y = 2 gives 0 and y = 6 gives 1. Heights outside the
    // range are not clamped.
    const float r[4] = {0.0f, slope, 0.0f, b != 0.0f ? d - (a + b) * slope : c};
    std::memcpy(grShading.ramp, r, sizeof r);
}

void grSetClusterWeights(uint32_t bonesPerVertex) { grShaderKey.hasWeights = bonesPerVertex > 1; }

void grSetMorphWeights(uint8_t count, const float* weights) {
    if (count > GR_MORPH_MAX) count = GR_MORPH_MAX;
    grShaderKey.morphCount = count;
    // With null weights the count still enters the key, and the registers keep the weights loaded
    // before.
    if (count == 0 || !weights) return;
    float w[GR_MORPH_MAX] = {};
    std::memcpy(w, weights, count * sizeof(float));
    // Whole registers are sent, rounded up: 3 weights take one, its fourth value a zero from the
    // cleared array.
    load(GR_VC_MORPH, w, (count + 3u) / 4u);
}

// Loads the material's colours and settles the key's lighting fields. Stage setup is only marked
// as due, and grSetupTextureStages does it later.
void grApplyMaterial(GrMaterial& m) {
    GrShading& s = grShading;
    s.stageModeSet = 0;
    grShaderKey.lightMode = m.kind;
    s.exponent = m.exponent;
    s.reflectionAmount = m.reflectionAmount;
    for (int i = 0; i < 4; i++) {
        // The results are written back into the material but always start from the source colours,
        // so applying it repeatedly does not compound the scales.
        m.ambient[i] = s.ambientScale[i] * m.ambientSource[i];
        m.specular[i] = s.specularScale[i] * m.specularSource[i];
    }
    m.ambient[3] = m.diffuse[3];
    float regs[3][4];
    std::memcpy(regs[0], m.ambient, sizeof regs[0]);
    std::memcpy(regs[1], m.diffuse, sizeof regs[1]);
    std::memcpy(regs[2], m.specular, sizeof regs[2]);
    load(GR_VC_MATERIAL, &regs[0][0], 3);

    grShaderKey.specular = 0;
    // Kind 2 needs a light with a highlight; without one this draw uses mode 1. The material keeps
    // its kind, so the next apply decides afresh.
    if (m.kind == 2) {
        if (grLightHasHighlight())
            grShaderKey.specular = 1;
        else
            grShaderKey.lightMode = 1;
    }
    grShaderKey.normalCoords = 0;
    // The highlight comes from a texture only if the device has the stages: base and highlight
    // need two, a reflection between them needs a third.
    if (grShaderKey.specular && grShadingSlotLoaded(s.slotA))
        grShaderKey.normalCoords =
            (s.reflectionAmount != 0 && grShadingSlotLoaded(s.slotB)) ? grCaps.threeStages : grCaps.twoStages;
    // Device specular is for the per-vertex highlight; leaving it on beside the highlight texture
    // would allow two highlights.
    setSpecular(grShaderKey.specular && !grShaderKey.normalCoords);
    if (grShaderKey.normalCoords) {
        // Expects 0 to 1 and truncates: 0.5 gives 127, 1.0 gives 255. The mask keeps a value from
        // spilling into its neighbour's byte.
        auto byte = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v * 255.0f)) & 0xFFu; };
        // The top byte carries the reflection amount already in force; grSetupTextureStages
        // replaces it if the new material's differs.
        s.textureFactor = static_cast<uint32_t>(s.reflectionAlpha) << 24 | byte(m.specular[0]) << 16 |
                          byte(m.specular[1]) << 8 | byte(m.specular[2]);
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, s.textureFactor);
    }
}

void grSetObjectConstants(const float world[16]) {
    loadLights(world);
    grShaderKey.dirLights = static_cast<uint8_t>(grLightCountDir());
    grShaderKey.hemiLights = static_cast<uint8_t>(grLightCountHemi());
    grShaderKey.pointLights = static_cast<uint8_t>(grLightCountPoint());
    const float* h = grGetHighlightMatrix();
    grShading.exponentStale = 1;
    // The rows are refreshed only while a highlight texture is loaded, so it has to be set before
    // this call for grSetupTextureStages to find them right.
    if (grShadingSlotLoaded(grShading.slotA)) grMatrixMultiply(grShading.highlightRows, world, h);

    float regs[10][4];
    float wvp[16];
    grMatrixMultiply(wvp, world, grViewGetViewDeviceProjMatrix());
    // Registers hold columns, so that a program gets each output component as one dot product with
    // a register.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) regs[r][c] = at(wvp, c, r);
    toModelDir(world, grLightSlots.highlightDir, regs[5]);
    // Three columns are enough, as the fourth of a world matrix is constant (0, 0, 0, 1).
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) regs[6 + r][c] = at(world, c, r);
    float v[16];
    grMatrixMultiply(v, world, grViewGetViewMatrix());
    const float span = grView.fogEnd - grView.fogStart;
    // A fog that starts where it ends would divide by nothing: a unit slope.
    const float k = span != 0.0f ? 1.0f / span : 1.0f;
    // One dot product with the position gives k x (fogEnd - view z). For fog from 10 to 50, k is
    // 1/40: depth 10 gives 1, depth 30 gives 0.5 and depth 50 gives 0.
    const float fog[4] = {-k * at(v, 0, 2), -k * at(v, 1, 2), -k * at(v, 2, 2), -k * at(v, 3, 2) + k * grView.fogEnd};
    std::memcpy(regs[9], fog, sizeof fog);
    load(GR_VC_WVP, &regs[0][0], 4);
    load(GR_VC_HIGHLIGHT, regs[5], 1);
    load(GR_VC_WORLD, &regs[6][0], 3);
    load(GR_VC_FOG, regs[9], 1);
}

void grSetTextureTransform(const float m[16]) {
    grShaderKey.texTransform = 1;
    // First register x u + second x v gives the turned and scaled pair in xy, and the first
    // register's zw holds the translation to add.
    const float r[2][4] = {{m[0], m[1], m[12], m[13]}, {m[4], m[5], 0.0f, 0.0f}};
    load(GR_VC_TEXTRANSFORM, &r[0][0], 2);
}

uint32_t grShaderCacheKey() {
    const ShaderKey& k = grShaderKey;
    const uint32_t mode = k.hasNormal ? k.lightMode : 0;
    // Base 9 leaves room for 0 to 8 morph targets, so no two pairs meet: 5 x 9 + 8 = 53.
    const uint32_t shape = 9u * (k.hasWeights + k.boneCount) + k.morphCount;  // at most 53
    uint32_t fields = 0;
    // Appends a field below those already packed. A value too wide for its bits loses its top, and
    // two different programs would then share a key.
    auto add = [&fields](uint32_t v, int bits) { fields = fields << bits | (v & ((1u << bits) - 1)); };
    switch (mode) {
    case 1:
        // Two directional lights, one hemisphere light and vertex colour, the rest 0, pack as 0 10
        // 1 0 0 0 1 = 0x51. A field that the mode's program starts to read must be added here, or
        // the cache returns a program built for another value.
        add(k.hasTangent, 1), add(k.dirLights, 2), add(k.hemiLights, 1), add(k.pointLights, 1), add(k.reflection, 1),
            add(k.texTransform, 1), add(k.hasColour, 1);
        break;
    case 2:
        add(k.dirLights, 2), add(k.hemiLights, 1), add(k.pointLights, 1), add(k.hasTangent, 1), add(k.normalCoords, 1),
            add(k.texTransform, 1), add(k.hasColour, 1), add(k.reflection, 1);
        break;
    case 3:
    case 4:
    case 6:
        break;
    default:
        // The value 2 marks a vertex without normals, apart from one with normals and reflection 0
        // or 1, since both can arrive here as mode 0.
        add(k.hasNormal ? k.reflection : 2, 2), add(k.hasTangent, 1), add(k.texTransform, 1), add(k.hasColour, 1);
        break;
    }
    // Modes 0, 5 and 7 up share one table: their programs differ by the fields only.
    const uint32_t table = (mode == 0 || mode == 5 || mode >= 7) ? 0 : mode;
    // The longest field list, mode 2's, takes 9 bits and the shape stays below 256, so the three
    // parts never overlap.
    return table << 24 | shape << 16 | fields;
}

// Call it after everything that writes grShaderKey, or the program chosen belongs to the previous
// state.
void grSelectVertexShader() {
    GrShading& s = grShading;
    const uint32_t key = grShaderCacheKey();
    uint32_t handle = 0;
    uint32_t i = 0;
    while (i < s.cacheUsed && s.cacheKey[i] != key) i++;
    if (i < s.cacheUsed) {
        handle = s.cacheHandle[i];
    } else if (s.cacheUsed < GR_VS_CACHE) {
        // A failed build keeps no entry: the next draw with this key tries again.
        // A full cache builds nothing more, as a program it could not keep would leak.
        handle = vsBuild();
        if (handle) {
            s.cacheKey[s.cacheUsed] = key;
            s.cacheHandle[s.cacheUsed++] = handle;
        }
    }
    if (!handle) {
        // The device now has a plain position format instead of a program; clearing currentShader
        // makes the next valid handle go out even if it is the one used before.
        hostGfxSetVertexShader(HG_FVF_XYZ);
        s.currentShader = 0;
        return;
    }
    if (handle != s.currentShader) {
        s.currentShader = handle;
        hostGfxSetVertexShader(handle);
    }
}
