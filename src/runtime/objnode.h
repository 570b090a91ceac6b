// Per-node settings of a model's mesh instances: the two texture value slots
// (A and B) of a render node, its flag bit, its two parameter words, its
// texture scale and the per-part mask bytes. The model-wide forms go over
// every attached instance (parts, skinned parts, meshes, then shadows with a
// file); the single-entry forms take an array index.
#pragma once
#include <cstdint>

struct MdlFile;
struct MeshInstance;
struct ObjModel;

void meshSetNodeValueAB(const MdlFile* file, MeshInstance* inst, int node, uint32_t value);
void meshSetNodeValueA(const MdlFile* file, MeshInstance* inst, int node, uint32_t value);
void meshSetNodeValueB(const MdlFile* file, MeshInstance* inst, int node, uint32_t value);
void meshSetNodeFlag(const MdlFile* file, MeshInstance* inst, int node, int on);

void objModelSetNodeValueAB(ObjModel* m, int node, uint32_t value);
void objModelSetNodeValueA(ObjModel* m, int node, uint32_t value);
void objModelSetNodeValueB(ObjModel* m, int node, uint32_t value);
void objModelSetNodeFlag(ObjModel* m, int node, int on);
void objModelSetNodeParams(ObjModel* m, int node, uint32_t a, uint32_t b);
void objModelSetNodeUvScale(ObjModel* m, int node, float u, float v);
// Part k takes bit 4k of the mask for the node (when its file has that node).
void objModelSetPartMask(ObjModel* m, int node, uint32_t mask);
void objModelPartSetValueAB(ObjModel* m, int part, int node, uint32_t value);
void objModelPartSetValueA(ObjModel* m, int part, int node, uint32_t value);
void objModelMeshSetValueA(ObjModel* m, int mesh, int node, uint32_t value);
void objModelSkinnedSetValueA(ObjModel* m, int skinned, int node, uint32_t value);

// What an instance's node holds (tests and the draw code read it).
struct MeshNodeState {
    const MeshInstance* inst;
    int node;
    uint32_t valueA, valueB;
    uint8_t flag;
    uint8_t maskByte;  // 255 until a mask is written
    uint32_t params[2];
    float uvScale[2];
};
// Null when nothing was ever set on that node of the instance.
const MeshNodeState* meshNodeState(const MeshInstance* inst, int node);
void meshNodeStateReset();
