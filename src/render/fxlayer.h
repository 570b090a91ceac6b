// The stadium's model layers: 27 placed instances of the scene's models,
// bound when a stadium scene is set up and drawn by the effects draw passes
// in a fixed order, with the per-material texture settings that animate them.
#pragma once
#include <cstdint>

struct MdlFile;
struct MeshInstance;

enum : int { FX_LAYERS = 27, FX_LAYER_PASSES = 9 };
// Flag bits of a placed model.
enum : uint8_t {
    FX_INST_MARK = 1,  // set and cleared by the scene code; drawing ignores it
    FX_INST_CULL = 2,  // clockwise faces culled
};

// One placed model (layer space); owned by whoever embeds it.
struct FxModelInstance {
    const MdlFile* model;  // null: unbound
    MeshInstance* state;   // from the effects model heap, sized by the model layer
    float matrix[16];
    uint8_t flags;
    uint8_t shown;
};
struct FxLayerTable {
    FxModelInstance layers[FX_LAYERS];
};
// Null while no scene is set up.
extern FxLayerTable* fxLayerTable;
// The heap the table and the instance states come from (5 from boot).
extern uint16_t fxModelHeapId;
extern const uint8_t fxLayerPass[FX_LAYERS];
extern const uint8_t fxLayerDefaultFlags[FX_LAYERS];

// A loaded model group of the stadium scene: its second word is the array of
// its model files.
struct FxModelGroup {
    uint32_t count;
    const MdlFile* const* models;
};

void fxLayerTableCreate();
void fxLayerTableForget();
void fxLayerTableDestroy();
void fxLayerBindGroup(const FxModelGroup* group, int firstModel, int firstLayer, int count);
void fxLayerRelease(int firstLayer, int count);
void fxLayerSetPosition(int layer, float x, float y, float z);
int fxLayerIsBound(int layer);
int fxLayerIsShown(int layer);
void fxLayerShow(int layer, uint8_t on);
void fxLayerShowRange(int first, int count, uint8_t on);
void fxLayerCopyShown(int dst, int src);
void fxLayerShowPart(int layer, int part, uint8_t on);
void fxLayerShowAll();
void fxLayerResetFlags();
void fxLayerSetMark(int layer);
void fxLayerClearMark(int layer);
void fxLayerDrawPass(int pass);
void fxLayerDraw(int layer);
void fxLayerSetMaterialTextures(int layer, uint16_t material, uint32_t textureA, uint32_t textureB);
void fxLayerSetMaterialTexture(int layer, uint16_t material, uint32_t textureA);
void fxLayerEnableUvTransform(int layer, uint16_t material);
void fxLayerSetUvScrollV(int layer, uint16_t firstMaterial, int count, float v);
void fxLayerSetUvTransform(int layer, uint16_t firstMaterial, int count, float uOffset, float vOffset, float uScale,
                           float vScale);
void fxLayerSetMaterialScroll(int layer, uint16_t material, uint32_t texture, float vOffset, float vScale);
// The layer's record, or null when the table is absent or the layer outside 0..26.
FxModelInstance* fxLayerGet(int layer);

// Instances. Bind leaves the instance unbound when its state cannot be had.
void fxInstBind(FxModelInstance* inst, const MdlFile* model, uint8_t flags);
void fxInstRelease(FxModelInstance* inst);
void fxInstSetPosition(FxModelInstance* inst, float x, float y, float z);
void fxInstSetFlags(FxModelInstance* inst, uint8_t flags);
void fxInstSetMark(FxModelInstance* inst);
void fxInstClearMark(FxModelInstance* inst);
int fxInstIsShown(const FxModelInstance* inst);
void fxInstDraw(const FxModelInstance* inst);
