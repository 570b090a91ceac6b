// Vertex clusters of a model file as the draw binds them: each non-empty
// cluster record (a mesh vertex block) becomes a static mesh on stream 0 or,
// with morph targets, a morph mesh binding its active targets as further
// streams with their weights.
#pragma once
#include <cstdint>

#include "render/meshstream.h"

struct GrCluster {
    MorphMesh mesh;  // a static block's mesh is mesh.base, with the static operations
    uint8_t bones;   // bones per vertex, low four bits of the record
};

// A cluster object for the record (u16 count, u8 stride, u8 bones, u32 morph
// table, then the vertices) with room bytes from it to the end of its file;
// null for an empty record (stride 0), a record that does not fit its room
// and when the device refuses a buffer.
GrCluster* grClusterCreate(const uint8_t* record, uint32_t room);
void grClusterDestroy(GrCluster* c);
// Binds the cluster's streams and the blend-weight field of the program key;
// the weights (null: none) are its morph targets'.
void grClusterBind(GrCluster* c, const MeshModel* weights);

// Streams the bound cluster set (its morph streams included).
uint32_t fxBoundStreamCount();
// The scene effects' texture projection (rows for c77-c79); the identity
// until projected textures are drawn.
const float* fxGetTextureProjection();
