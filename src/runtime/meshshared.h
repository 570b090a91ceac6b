// The shared drawable data of a model file (node matrices, materials, index
// buffer, part objects), and the small geometry routines of the view and
// object code.
#pragma once
#include <cstdint>

#include "render/model.h"

// Builds the shared data of a file; null when the file does not check or the
// block cannot be had. A device failure stops the build part-way: the record
// comes back with flags bit 0 clear.
ModelShared* meshSharedBuild(const void* file, uint32_t size);
void meshSharedFree(ModelShared* s);

// Adds the indices the part converts to (count x 3 for every kind).
void meshIndexCount(const MdlPartRec* part, uint32_t* count);
// Converts a part's indices from src (the part's first index) to dst,
// advancing both cursors: kind 8 copies, kind 9 reads overlapping triples,
// kind 7 (strip) skips degenerate triangles and flips every odd one.
// dstEnd bounds the destination.
void meshConvertIndices(const MdlPartRec* part, const uint16_t** src, uint16_t** dst, const uint16_t* dstEnd);

void geoCopy4(void* dst, const void* src);
// Inverse of a rotation-and-translation matrix (row vectors); in may be out.
void geoInvertRigid(float out[16], const float in[16]);
// Ray-triangle test: 1 when the ray meets the triangle at t >= 0. u, v and t
// (each optional) are written once the hit lies inside the triangle, also
// when it is behind the origin.
int geoRayTriangle(const float orig[3], const float dir[3], const float v0[3], const float v1[3], const float v2[3],
                   float* u, float* v, float* t);
