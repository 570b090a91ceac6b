// Least bodies of the instance-state operations the effect layers call, over
// the mesh-instance layer; the material slots live in a fixed pool until the
// instance state holds them itself.
#include <cstring>

#include "render/model/mdlfile.h"
#include "render/model/mdlinst.h"
#include "render/model/modeldraw.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/texobj.h"
#include "runtime/objmodel.h"

namespace {

constexpr int kSlots = 256;
MdlMaterialSlot slots[kSlots];

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool checked(const MdlFile* m) { return m && m->data && mdlCheck(m->data, m->size, nullptr, nullptr, 0); }

// The texture-table count of a bound state's model.
uint16_t materialCount(const MeshInstance* state) {
    return state->shared && state->shared->drawable ? state->shared->drawable->textureCount : 0;
}

MdlMaterialSlot* slotFor(const MdlFile* model, MeshInstance* state, uint16_t id) {
    if (!state) return nullptr;
    const uint16_t index = mdlFindMaterial(model, id);
    if (state->file != model || index >= materialCount(state)) return nullptr;
    MdlMaterialSlot* free = nullptr;
    for (MdlMaterialSlot& s : slots) {
        if (s.state == state && s.material == index) return &s;
        if (!s.state && !free) free = &s;
    }
    if (!free) return nullptr;
    *free = MdlMaterialSlot{state, index, 0, 0, 0, {}};
    std::memcpy(free->uv, kIdentity, sizeof kIdentity);
    return free;
}

}  // namespace

uint16_t mdlFindMaterial(const MdlFile* model, uint16_t id) {
    if (!checked(model)) return 0;
    return mdlFindTexture(model->data, id);
}
uint16_t mdlGetPartCount(const MdlFile* model) { return checked(model) ? mdlGetGroupCount(model->data) : 0; }
int mdlBindInstance(const MdlFile* model, MeshInstance* state) { return meshInstanceInit(model, state); }
void mdlReleaseInstance(const MdlFile*, MeshInstance* state) {
    if (!state) return;
    for (MdlMaterialSlot& s : slots)
        if (s.state == state) s = MdlMaterialSlot{};
    meshInstanceRelease(state);
}
namespace {
// The draw reads the state's own texture slots: each set material's texture
// A as its texels, texture B as its palette (0: the model's own), and its
// texture transform while switched on.
void applySlots(MeshInstance* state) {
    GrTexSlots* t = state ? state->texSlots : nullptr;
    if (!t) return;
    const uint16_t count = materialCount(state);
    auto** textures = const_cast<TexObject**>(t->textures);
    auto** palettes = const_cast<TexObject**>(t->palettes);
    auto* matrices = const_cast<float*>(t->matrices);
    for (const MdlMaterialSlot& s : slots) {
        if (s.state != state || s.material >= count) continue;
        if (s.textureA) texHandleSetNumber(&textures[s.material], s.textureA);
        if (s.textureB) texHandleSetNumber(&palettes[s.material], s.textureB);
        if (s.material >= 32) continue;  // the mask has a bit for the first 32 only
        std::memcpy(matrices + 16 * s.material, s.uv, sizeof s.uv);
        if (s.uvOn)
            t->matrixMask |= 1u << s.material;
        else
            t->matrixMask &= ~(1u << s.material);
    }
}
}  // namespace

void mdlDrawInstance(const MdlFile* model, MeshInstance* state, const float matrix[16], const float*) {
    if (grModelOutside(model, state, matrix)) return;  // it and the draw pass over a null state
    applySlots(state);
    grModelDrawFresh(model, state, matrix);
}
void mdlSetPartVisible(MeshInstance* state, int part, uint8_t on) {
    if (!state || !state->groups || !state->file || part < 0) return;
    if (part > mdlGetGroupCount(state->file->data)) return;
    state->groups[part] = on ? 0xFF : 0;
}
void mdlSetMaterialTextureA(const MdlFile* model, MeshInstance* state, uint16_t id, uint32_t texture) {
    if (MdlMaterialSlot* s = slotFor(model, state, id)) s->textureA = texture;
}
void mdlSetMaterialTextureB(const MdlFile* model, MeshInstance* state, uint16_t id, uint32_t texture) {
    if (MdlMaterialSlot* s = slotFor(model, state, id)) s->textureB = texture;
}
void mdlSetMaterialUvTransformOn(const MdlFile* model, MeshInstance* state, uint16_t id, uint8_t on) {
    if (MdlMaterialSlot* s = slotFor(model, state, id)) s->uvOn = on ? 1 : 0;
}
float* mdlMaterialUvTransform(const MdlFile* model, MeshInstance* state, uint16_t id) {
    MdlMaterialSlot* s = slotFor(model, state, id);
    return s ? s->uv : nullptr;
}
const MdlMaterialSlot* mdlMaterialSlotOf(const MeshInstance* state, uint16_t material) {
    for (const MdlMaterialSlot& s : slots)
        if (state && s.state == state && s.material == material) return &s;
    return nullptr;
}
void mdlMaterialSlotsReset() {
    for (MdlMaterialSlot& s : slots) s = MdlMaterialSlot{};
}
