// Static and morph mesh vertex streams: a model's vertex block as a device
// buffer on stream 0, morph targets (clusters) as further streams with their
// weights, the surplus blended on the processor; and the walker of a mesh's
// command stream.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"

constexpr uint32_t MESH_BLOCK_HEAD = 8;    // vertices follow
constexpr uint32_t MESH_MORPH_ENTRY = 12;  // {u16 slot, u16 count, u32 list, u32 deltas}
constexpr uint32_t MESH_DELTA_BYTES = 12;  // 3 f32 per listed vertex
constexpr uint32_t MESH_MAX_STREAMS = 16;
constexpr uint32_t MESH_MAX_MORPHS = 8;
constexpr uint16_t MESH_NO_TARGET = 0xFFFF;

struct MeshObject;
struct MeshModel {  // what a draw takes from the model
    uint32_t weightSlots;
    const float* weights;
};
struct MeshObjectOps {
    void (*draw)(MeshObject* mesh, const MeshModel* model);
    MeshObject* (*clone)(MeshObject* mesh);
    void (*release)(MeshObject* mesh);
    void (*destroy)(MeshObject* mesh);
};
struct MeshObject {
    const MeshObjectOps* ops;
};
struct StaticMesh {
    MeshObject base;
    HgBuffer vertexBuffer;
    uint8_t vertexSize;
    uint16_t vertexCount;
    uint8_t vertexKind;
    uint8_t sharesBuffer;  // a clone: the original owns the vertex buffer
};
struct MorphMesh {
    StaticMesh base;
    uint16_t* map;         // weight slot -> target, null when targets bind directly
    uint32_t mapSlots;
    HgBuffer* deltas;      // one per target
    HgBuffer dynamic[2];   // processor blends, clones with a map only
    const uint8_t* block;
    const uint8_t* table;
    uint16_t targetCount;
    uint8_t current;
};

// What the last draws bound: the renderer's stream bookkeeping.
struct MeshStreamState {
    uint32_t streamLimit;  // the device's vertex streams, at least 1
    uint32_t morphLimit;   // stream limit - 2, at most 8
    uint32_t bound;        // streams the last draw bound
    HgBuffer buffer[MESH_MAX_STREAMS];
    uint32_t stride[MESH_MAX_STREAMS];
    uint8_t vertexKindFlag;
};
extern MeshStreamState meshStreams;
void meshSetLimits(uint32_t deviceStreams);
void meshStreamsReset();

// 1 when size bytes hold the block: head, vertices, and a morph table whose
// entries, index lists (indexes below the vertex count) and deltas all fit.
// Blocks are checked once when their model file is loaded.
int meshBlockCheck(const uint8_t* block, uint32_t size);
int meshBlockIsStatic(const uint8_t* block);  // no morph table or no targets

typedef int (*VbFiller)(void* out, uint32_t size, const void* context);
HgBuffer vbCreateFilled(VbFiller filler, const void* context, uint32_t size);

int staticMeshCreate(StaticMesh* mesh, const uint8_t* block);
int morphMeshCreate(MorphMesh* mesh, const uint8_t* block, uint32_t weightSlots);
MorphMesh* morphMeshClone(MorphMesh* mesh);
void morphMeshRelease(MorphMesh* mesh);
void morphMeshDestroy(MorphMesh* mesh);
void staticMeshDestroy(StaticMesh* mesh);
void staticMeshDraw(StaticMesh* mesh, const MeshModel* model);
void morphMeshDraw(MorphMesh* mesh, const MeshModel* model);

// The processor blend: positions copied from src, then w x delta added per pair.
struct MorphPair { float weight; uint16_t target; };
void morphBlendCpu(const MorphMesh* mesh, uint8_t* dst, const MorphPair* pairs, uint32_t count);

typedef int (*MeshCommandFn)(const uint8_t* record, void* context);
// Calls fn on every record; 0 at the end record, 1 when fn returns nonzero, a
// type is above 18 or a record runs past size bytes.
int meshWalkCommands(const uint8_t* stream, uint32_t size, MeshCommandFn fn, void* context);
// Bytes of the record at p (type 3 reads its byte 2); 0 for an unknown type.
uint32_t meshCommandSize(const uint8_t* p);
