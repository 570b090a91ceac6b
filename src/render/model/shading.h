// The model shading state the draw path changes per material, per vertex
// format and per object: the material constants (c68-c70), the object's
// transforms, fog plane and lights (c58-c67, c95 down), the morph weights
// (c81..), the ramp and coordinate transform, the program key and the
// program cache.
#pragma once
#include <cstdint>

struct TexObject;

// A material as the shared record holds it (96 bytes).
struct GrMaterial {
    float ambient[4];         // written at every application
    float diffuse[4];
    float specular[4];        // written at every application
    float specularSource[4];  // w: the exponent clamped to -128..128
    float ambientSource[4];
    float exponent;
    float exponentCopy;
    uint8_t reflectionAmount;
    uint8_t kind;
    uint8_t pad[6];
};
static_assert(sizeof(GrMaterial) == 96);

enum : uint32_t {
    GR_VC_PALETTE = 0,
    GR_VC_CONSTS = 57,
    GR_VC_WVP = 58,
    GR_VC_EYE = 62,
    GR_VC_HIGHLIGHT = 63,
    GR_VC_WORLD = 64,
    GR_VC_FOG = 67,
    GR_VC_MATERIAL = 68,
    GR_VC_PASS = 72,
    GR_VC_NORMALROWS = 73,
    GR_VC_TEXTRANSFORM = 75,
    GR_VC_PROJECTION = 77,
    GR_VC_MORPH = 81,
    GR_VC_LIGHTS_TOP = 95,
};
constexpr int GR_MORPH_MAX = 8;
constexpr int GR_VS_CACHE = 512;

struct GrShading {
    float ambientScale[4];   // the view's ambient colour, from pass begin
    float specularScale[4];  // the highlight colour, w 1, from pass begin
    float ramp[4];
    float exponent;           // the material's, the highlight scale
    float loadedExponent;     // the scale c73/c74 were last loaded with
    uint8_t exponentStale;
    uint8_t reflectionAmount;
    uint8_t reflectionAlpha;  // the stage-1 factor alpha last set
    uint8_t stageModeSet;
    uint8_t deviceSpecular;
    uint32_t textureFactor;
    float highlightRows[16];  // world x highlight matrix, for c73/c74
    TexObject* slotA;  // highlight, null when empty
    TexObject* slotB;  // reflection
    TexObject* slotC;  // detail: kept, sampled by no model draw
    uint32_t currentShader;   // 0: none
    uint32_t cacheUsed;
    uint32_t cacheKey[GR_VS_CACHE];
    uint32_t cacheHandle[GR_VS_CACHE];
};
extern GrShading grShading;

void grShadingReset();  // empty state, empty cache (device reset, tests)
void grShadingInit();      // the three texture slots, empty
void grShadingShutdown();  // empties the slots, clears the stage mode, deletes the cached programs
// Each slot changes only when the number differs from the one it holds.
void grSetHighlightTexture(uint32_t number);
void grSetReflectionTexture(uint32_t number);
void grSetDetailTexture(uint32_t number);
void grClearDetailTexture();
int grShadingSlotLoaded(const TexObject* slot);
void grSetRamp(float a, float b, float c, float d);
void grSetClusterWeights(uint32_t bonesPerVertex);
void grSetMorphWeights(uint8_t count, const float* weights);
void grApplyMaterial(GrMaterial& material);
void grSetObjectConstants(const float world[16]);
void grSetTextureTransform(const float m[16]);
// Once after each stage-mode clear: the reflection on stage 1, the highlight
// layer on the next stage, the stage after them disabled.
void grSetupTextureStages();
// The cache key of grShaderKey's effective mode and fields.
uint32_t grShaderCacheKey();
void grSelectVertexShader();
