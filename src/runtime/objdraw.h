// Per-frame display of the engine objects and the model draw lists.
#pragma once
#include "runtime/objmodel.h"
#include "runtime/primitive.h"

// out = a x b for row-vector 4 x 4 matrices (out may be a or b).
void objMatrixMul(const float a[16], const float b[16], float out[16]);
// Rebuilds a model's world matrix from its rotation and position.
void objModelUpdateWorld(ObjModel* m);
// Draws every drawn model of one list, in list order.
void objModelDrawList(int list);

// The current object matrix: the view-times-projection matrix copied by the
// prepare step (the kit lettering reads its first rows as its letter matrix).
const float* objCurrentMatrix();
// Texture detail value k (0 or 1, 12 bits) for the renderer's projection value.
uint32_t objDetailValue(int k);

// The ground blob last drawn by the shadow entry: a strip of two triangles
// around the blob's centre in model units, its alpha in every vertex.
struct ObjBlobQuad {
    PrimRecord prim;
    GameVertex v[4];
    const void* sprite;
};
extern ObjBlobQuad objBlob;

// Tests: forget the cull focus, the detail values and the last blob.
void objDrawStateReset();
