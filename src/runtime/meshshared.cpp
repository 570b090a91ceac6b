/*
 * Turns a checked model file into one block that holds its draw record pointer and an aligned copy
 * of its node matrices, and supplies small matrix and ray routines. meshSharedBuild refuses a file
 * that fails the check before anything is allocated. The block keeps a pointer to the file instead
 * of a copy, so the file's memory must outlive it. meshSharedFree releases the draw record and the
 * block, but not the file.
 */
#include "runtime/meshshared.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "render/model/mdlfile.h"
#include "render/model/modeldraw.h"
#include "runtime/memory.h"

namespace {

// o must not be a or b: o[0] is written before a[0] and b[0] are read.
void cross(const float a[3], const float b[3], float o[3]) {
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
}
float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

namespace {

// The draw path's record of a checked file, and the node matrices the
// object code reads.
ModelShared* buildDrawable(const void* file, uint32_t size) {
    // The file carries no name: its size tells the models apart in a report.
    char name[40];
    std::snprintf(name, sizeof name, "of %u bytes", unsigned(size));
    GrModel* g = grModelBuild(file, size, name);
    if (!g) return nullptr;
    // A model with no nodes still gets room for one matrix, while nodeCount below keeps the zero.
    const uint32_t nodes = g->nodeCount ? g->nodeCount : 1;
    // The 15 spare bytes leave room to round the matrix address up to 16, and one memFree releases
    // it all.
    auto* block = static_cast<uint8_t*>(memCalloc(1, sizeof(ModelShared) + 15 + nodes * 64));
    if (!block) {
        grModelFree(g);
        return nullptr;
    }
    auto* s = reinterpret_cast<ModelShared*>(block);
    s->file = static_cast<const uint8_t*>(file);
    s->fileSize = size;
    s->matrices = reinterpret_cast<float*>((reinterpret_cast<uintptr_t>(block + sizeof(ModelShared)) + 15) & ~uintptr_t(15));
    std::memcpy(s->matrices, g->base, size_t(nodes) * 64);
    s->nodeCount = g->nodeCount;
    s->drawable = g;
    s->flags = g->flags & 1u;
    return s;
}

}  // namespace

ModelShared* meshSharedBuild(const void* file, uint32_t size) {
    if (!mdlCheck(file, size, nullptr, nullptr, 0)) return nullptr;
    return buildDrawable(file, size);
}

void meshSharedFree(ModelShared* s) {
    if (!s) return;
    // The draw record goes first, since its pointer is stored in the block freed next.
    grModelFree(s->drawable);
    memFree(s);
}

void geoCopy4(void* dst, const void* src) { std::memmove(dst, src, 16); }

void geoInvertRigid(float out[16], const float in[16]) {
    // Rotation and translation are both copied out before the first write, which is what lets in
    // and out be the same matrix.
    float r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r[i * 3 + j] = in[j * 4 + i];  // transposed
    const float t[3] = {in[12], in[13], in[14]};
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) out[i * 4 + j] = r[i * 3 + j];
        out[i * 4 + 3] = 0.0f;
    }
    // The new translation is the old one turned by the transposed rotation and negated: with no
    // rotation, (3, 0, 0) becomes (-3, 0, 0).
    for (int j = 0; j < 3; j++) out[12 + j] = -(t[0] * r[0 * 3 + j] + t[1] * r[1 * 3 + j] + t[2] * r[2 * 3 + j]);
    out[15] = 1.0f;
}

int geoRayTriangle(const float orig[3], const float dir[3], const float v0[3], const float v1[3], const float v2[3],
                   float* u, float* v, float* t) {
    const float e1[3] = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
    const float e2[3] = {v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]};
    float p[3];
    cross(dir, e2, p);
    float det = dot(e1, p);
    // The absolute value lets triangles be hit from either side.
    if (std::fabs(det) < 0.00001f) return 0;  // ray parallel to the triangle's plane
    const float s[3] = {orig[0] - v0[0], orig[1] - v0[1], orig[2] - v0[2]};
    // uu and vv weigh e1 and e2, so the hit point is v0 + uu * e1 + vv * e2.
    float uu = dot(s, p) / det;
    if (uu < 0.0f || uu > 1.0f) return 0;
    float q[3];
    cross(s, e1, q);
    float vv = dot(dir, q) / det;
    if (vv < 0.0f || uu + vv > 1.0f) return 0;
    if (u) *u = uu;
    if (v) *v = vv;
    // The distance is counted in lengths of dir, which need not be a unit vector.
    float tt = dot(e2, q) / det;
    if (t) *t = tt;
    return tt >= 0.0f;
}
