// The shared drawable data of a model file (node matrices and the draw
// record), and the small geometry routines of the view and object code.
#pragma once
#include <cstdint>

#include "render/model.h"

// Builds the shared data of a file; null when the file does not check or the
// block or the draw record cannot be had.
ModelShared* meshSharedBuild(const void* file, uint32_t size);
void meshSharedFree(ModelShared* s);

void geoCopy4(void* dst, const void* src);
// Inverse of a rotation-and-translation matrix (row vectors); in may be out.
void geoInvertRigid(float out[16], const float in[16]);
// Ray-triangle test: 1 when the ray meets the triangle at t >= 0. u, v and t
// (each optional) are written once the hit lies inside the triangle, also
// when it is behind the origin.
int geoRayTriangle(const float orig[3], const float dir[3], const float v0[3], const float v1[3], const float v2[3],
                   float* u, float* v, float* t);
