// The stadium's model layers and the placed-model record they share with the
// goal nets.
#include "render/fxlayer.h"

#include <cstring>

#include "render/fxgeom.h"
#include "render/model/mdlinst.h"
#include "render/modeldraw.h"
#include "render/view/view.h"
#include "render/track.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"

// While this is null fxLayerGet returns null, which turns the layer calls below into no-ops.
FxLayerTable* fxLayerTable = nullptr;
uint16_t fxModelHeapId = 5;

// Layer 0 is the roof moved with the camera; the stands come in passes 1 to 8.
const uint8_t fxLayerPass[FX_LAYERS] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4,
                                        5, 5, 5, 5, 5, 5, 5, 6, 7, 8, 8, 8, 8};
// Bits of FX_INST_MARK and FX_INST_CULL: 3 is marked and culled, 2 culled only, 1 marked only, 0
// neither.
const uint8_t fxLayerDefaultFlags[FX_LAYERS] = {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 0,
                                                2, 2, 2, 2, 0, 0, 0, 3, 1, 2, 2, 0, 0};

namespace {

constexpr float kPi = 3.14159265358979f;
// Game units to layer space.
constexpr float kLayerScaleX = -0.2f, kLayerScale = 0.2f;

// The gate for calls that need a model or its state. A set model implies a valid state, a rule
// that binding and releasing must keep.
FxModelInstance* bound(int layer) {
    FxModelInstance* inst = fxLayerGet(layer);
    return inst && inst->model ? inst : nullptr;
}

// The texture transform of a material of a bound layer, or null.
float* uvOf(int layer, uint16_t material) {
    FxModelInstance* inst = bound(layer);
    return inst ? mdlMaterialUvTransform(inst->model, inst->state, material) : nullptr;
}

}  // namespace

FxModelInstance* fxLayerGet(int layer) {
    // Callers pass 0..26; anything else is refused rather than run past the table.
    if (!fxLayerTable || layer < 0 || layer >= FX_LAYERS) return nullptr;
    return &fxLayerTable->layers[layer];
}

// A table still in place is destroyed first, so its instance states are not lost with the pointer.
// If the allocation fails the pointer stays null.
void fxLayerTableCreate() {
    if (fxLayerTable) fxLayerTableDestroy();
    fxLayerTable = static_cast<FxLayerTable*>(memCallocInHeap(fxModelHeapId, 1, sizeof(FxLayerTable)));
    if (!fxLayerTable) return;
    for (FxModelInstance& l : fxLayerTable->layers) l.model = nullptr;
}

// Drops the pointer only: neither the table nor its instance states are released, unlike
// fxLayerTableDestroy.
void fxLayerTableForget() { fxLayerTable = nullptr; }

// The states are reachable only through the table, so they are released before it is freed.
void fxLayerTableDestroy() {
    if (!fxLayerTable) return;
    for (FxModelInstance& l : fxLayerTable->layers) {
        if (l.model) fxInstRelease(&l);
        l.model = nullptr;
    }
    memFreeIfSet(fxLayerTable);
    fxLayerTable = nullptr;
}

// Pairs run in step: firstModel 2, firstLayer 8 and count 3 put models 2, 3, 4 on layers 8, 9, 10.
// A layer whose model is missing ends up unbound but still flagged as shown.
void fxLayerBindGroup(const FxModelGroup* group, int firstModel, int firstLayer, int count) {
    for (int i = 0; i < count; i++) {
        FxModelInstance* inst = fxLayerGet(firstLayer + i);
        if (!inst) continue;
        // A layer bound before is released, not dropped with its state.
        if (inst->model) fxInstRelease(inst);
        inst->shown = 1;
        // Releasing clears only the state, so the model must be cleared as well; otherwise a skip
        // below would leave a layer that looks bound with no state.
        inst->model = nullptr;
        const int m = firstModel + i;
        if (!group || !group->models || m < 0 || uint32_t(m) >= group->count) continue;
        if (const MdlFile* model = group->models[m]) fxInstBind(inst, model, fxLayerDefaultFlags[firstLayer + i]);
    }
}

// The flags, the shown byte and the matrix keep their values; only the model and its state go.
void fxLayerRelease(int firstLayer, int count) {
    for (int i = 0; i < count; i++)
        if (FxModelInstance* inst = bound(firstLayer + i)) {
            fxInstRelease(inst);
            inst->model = nullptr;
        }
}

void fxLayerSetPosition(int layer, float x, float y, float z) { fxInstSetPosition(bound(layer), x, y, z); }
int fxLayerIsBound(int layer) { return bound(layer) ? 1 : 0; }
int fxLayerIsShown(int layer) { return fxInstIsShown(fxLayerGet(layer)); }

// Works on an unbound layer too, but fxLayerBindGroup sets the byte back to 1, so hide a layer
// after binding it.
void fxLayerShow(int layer, uint8_t on) {
    if (FxModelInstance* inst = fxLayerGet(layer)) inst->shown = on;
}
void fxLayerShowRange(int first, int count, uint8_t on) {
    for (int i = 0; i < count; i++) fxLayerShow(first + i, on);
}
void fxLayerCopyShown(int dst, int src) {
    FxModelInstance* d = fxLayerGet(dst);
    const FxModelInstance* s = fxLayerGet(src);
    if (d && s) d->shown = s->shown;
}
void fxLayerShowPart(int layer, int part, uint8_t on) {
    if (FxModelInstance* inst = bound(layer)) mdlSetPartVisible(inst->state, part, on);
}
// The shown byte is set on unbound layers as well; part visibility lives in the instance state, so
// only bound ones have it reset.
void fxLayerShowAll() {
    if (!fxLayerTable) return;
    for (FxModelInstance& l : fxLayerTable->layers) l.shown = 1;
    for (FxModelInstance& l : fxLayerTable->layers) {
        if (!l.model) continue;
        const int parts = mdlGetPartCount(l.model);
        for (int p = 0; p < parts; p++) mdlSetPartVisible(l.state, p, 1);
    }
}
// Overwrites both bits, so a mark set or cleared since binding is lost.
void fxLayerResetFlags() {
    for (int l = 0; l < FX_LAYERS; l++)
        if (FxModelInstance* inst = bound(l)) inst->flags = fxLayerDefaultFlags[l];
}
void fxLayerSetMark(int layer) { fxInstSetMark(bound(layer)); }
void fxLayerClearMark(int layer) { fxInstClearMark(bound(layer)); }

// Within a pass layers are drawn in rising index: pass 2 draws 4, 5, 6, 7. Hidden and unbound
// layers are skipped.
void fxLayerDrawPass(int pass) {
    for (int l = 0; l < FX_LAYERS; l++)
        if (fxLayerPass[l] == pass && fxLayerIsShown(l)) fxInstDraw(bound(l));
}
void fxLayerDraw(int layer) {
    if (fxLayerIsShown(layer)) fxInstDraw(bound(layer));
}

void fxLayerSetMaterialTextures(int layer, uint16_t material, uint32_t textureA, uint32_t textureB) {
    FxModelInstance* inst = bound(layer);
    if (!inst) return;
    mdlSetMaterialTextureA(inst->model, inst->state, material, textureA);
    mdlSetMaterialTextureB(inst->model, inst->state, material, textureB);
}
void fxLayerSetMaterialTexture(int layer, uint16_t material, uint32_t textureA) {
    if (FxModelInstance* inst = bound(layer)) mdlSetMaterialTextureA(inst->model, inst->state, material, textureA);
}
void fxLayerEnableUvTransform(int layer, uint16_t material) {
    if (FxModelInstance* inst = bound(layer)) mdlSetMaterialUvTransformOn(inst->model, inst->state, material, 1);
}
// Element 13 is the V translation in the row-vector matrix. This writes the value without
// switching the transform on, which fxLayerEnableUvTransform does.
void fxLayerSetUvScrollV(int layer, uint16_t firstMaterial, int count, float v) {
    for (int i = 0; i < count; i++)
        if (float* m = uvOf(layer, uint16_t(firstMaterial + i))) m[13] = v;
}
// Offsets go in the translation row (12, 13) and scales on the diagonal (0, 5); other elements
// stay as they were. A material without a transform is skipped.
void fxLayerSetUvTransform(int layer, uint16_t firstMaterial, int count, float uOffset, float vOffset, float uScale,
                           float vScale) {
    for (int i = 0; i < count; i++)
        if (float* m = uvOf(layer, uint16_t(firstMaterial + i))) {
            m[12] = uOffset;
            m[13] = vOffset;
            m[0] = uScale;
            m[5] = vScale;
        }
}
// Puts one texture in both slots and switches the transform on before writing it. Only V is set;
// the U scale and offset are left alone.
void fxLayerSetMaterialScroll(int layer, uint16_t material, uint32_t texture, float vOffset, float vScale) {
    FxModelInstance* inst = bound(layer);
    if (!inst) return;
    fxLayerSetMaterialTextures(layer, material, texture, texture);
    fxLayerEnableUvTransform(layer, material);
    if (float* m = uvOf(layer, material)) {
        m[5] = vScale;
        m[13] = vOffset;
    }
}

// The old state is released first, then the model stays null until the new state is allocated and
// bound, so each failure path leaves the instance unbound. The shown byte is not touched.
void fxInstBind(FxModelInstance* inst, const MdlFile* model, uint8_t flags) {
    if (!inst) return;
    if (inst->model) fxInstRelease(inst);
    inst->model = nullptr;
    inst->state = nullptr;
    inst->flags = flags;
    if (!model) return;
    auto* state = static_cast<MeshInstance*>(memCallocInHeap(fxModelHeapId, 1, mdlInstanceSize(model)));
    if (!state) return;
    // Nonzero means the bind failed. The state is not yet stored in the instance, so it has to be
    // freed here.
    if (mdlBindInstance(model, state) != 0) {
        memFreeIfSet(state);
        return;
    }
    inst->model = model;
    inst->state = state;
    // A half turn about the vertical axis: the stadium models face the other way.
    const float angles[3] = {0, kPi, 0};
    const float ones[4] = {1, 1, 1, 1};
    float r[16];
    fxBuildSpinMatrix(r, angles);
    // The half turn sends (1, 2, 3) to (-1, 2, -3), and unit scales keep the size. The matrix is
    // rebuilt on each bind, so a position must be set afterwards.
    grMatrixScaleRows(inst->matrix, r, ones);
}

// Leaves the model pointer set, so the caller must clear it or bound() would still accept the
// instance. The nulled state makes a second release harmless.
void fxInstRelease(FxModelInstance* inst) {
    if (!inst || !inst->state) return;
    mdlReleaseInstance(inst->model, inst->state);
    memFreeIfSet(inst->state);
    inst->state = nullptr;
}

// Takes game units: (100, 50, 10) becomes (-20, 10, 2). Only the translation row changes, so the
// turn made at binding stays.
void fxInstSetPosition(FxModelInstance* inst, float x, float y, float z) {
    if (!inst) return;
    inst->matrix[12] = kLayerScaleX * x;
    inst->matrix[13] = kLayerScale * y;
    inst->matrix[14] = kLayerScale * z;
    inst->matrix[15] = 1.0f;
}
void fxInstSetFlags(FxModelInstance* inst, uint8_t flags) {
    if (inst) inst->flags = flags;
}
void fxInstSetMark(FxModelInstance* inst) {
    if (inst) inst->flags |= FX_INST_MARK;
}
void fxInstClearMark(FxModelInstance* inst) {
    if (inst) inst->flags &= uint8_t(~FX_INST_MARK);
}
int fxInstIsShown(const FxModelInstance* inst) { return inst && inst->model && inst->shown ? 1 : 0; }

// Does not look at the shown byte; the layer draws check it before calling.
void fxInstDraw(const FxModelInstance* inst) {
    if (!inst || !inst->model) return;
    // Set before each draw because culling differs between instances. The masked value passed is 0
    // or 2, not 0 or 1.
    grCullOverrideSet(1, inst->flags & FX_INST_CULL);
    mdlDrawInstance(inst->model, inst->state, inst->matrix, grViewGetViewProjMatrix());
}
