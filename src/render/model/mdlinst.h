// What an instance state holds beyond the mesh instance: per material its
// texture slots A and B, the switch of its texture transform and that
// transform (4 x 4, row vectors).
#pragma once
#include <cstdint>

struct MdlFile;
struct MeshInstance;

// The material index of a texture id in the model, or the material count.
uint16_t mdlFindMaterial(const MdlFile* model, uint16_t id);
uint16_t mdlGetPartCount(const MdlFile* model);
// 0 on success.
int mdlBindInstance(const MdlFile* model, MeshInstance* state);
void mdlReleaseInstance(const MdlFile* model, MeshInstance* state);
void mdlSetPartVisible(MeshInstance* state, int part, uint8_t on);
void mdlSetMaterialTextureA(const MdlFile* model, MeshInstance* state, uint16_t id, uint32_t texture);
void mdlSetMaterialTextureB(const MdlFile* model, MeshInstance* state, uint16_t id, uint32_t texture);
void mdlSetMaterialUvTransformOn(const MdlFile* model, MeshInstance* state, uint16_t id, uint8_t on);
// Draws the instance placed by matrix in the current pass. Its own bound test
// comes first: a model wholly outside the view draws nothing, and the test
// leaves the clip matrix its parts' boxes are tested against (another
// model's would cull them by where that one stood). The view-projection
// matrix is the view's own for now.
void mdlDrawInstance(const MdlFile* model, MeshInstance* state, const float matrix[16], const float* viewProj);
// The texture transform of the material, or null for an id the model lacks.
float* mdlMaterialUvTransform(const MdlFile* model, MeshInstance* state, uint16_t id);

struct MdlMaterialSlot {
    const MeshInstance* state;
    uint16_t material;
    uint8_t uvOn;
    uint32_t textureA, textureB;
    float uv[16];
};
// The slot of a material of a state, or null when nothing was set on it.
const MdlMaterialSlot* mdlMaterialSlotOf(const MeshInstance* state, uint16_t material);
// Forgets every slot (tests: the state of a fresh start).
void mdlMaterialSlotsReset();
