// Vertex clusters of a model file as the draw binds them: one device vertex
// buffer per non-empty cluster record, bound to stream 0 with the record's
// stride. Morph streams and skinning on the processor come with the scene
// effects' cluster classes; until then every cluster draws as stored.
#pragma once
#include <cstdint>

struct GrCluster {
    uint32_t buffer;  // device vertex buffer
    uint16_t vertexCount;
    uint8_t stride;
    uint8_t bones;  // bones per vertex, low four bits of the record
};

// A cluster object for the record (u16 count, u8 stride, u8 bones, u32 morph
// list, then the vertices); null for an empty record (stride 0) and when the
// device refuses the buffer.
GrCluster* grClusterCreate(const uint8_t* record);
void grClusterDestroy(GrCluster* c);
// Stream 0 and the blend-weight field of the program key; the instance is
// what the morph weights would come from.
void grClusterBind(const GrCluster* c, const void* instance);

// Streams the bound cluster set (its morph streams included).
uint32_t fxBoundStreamCount();
// The scene effects' texture projection (rows for c77-c79); the identity
// until projected textures are drawn.
const float* fxGetTextureProjection();
