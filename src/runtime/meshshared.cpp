#include "runtime/meshshared.h"

#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/model/mdlfile.h"
#include "render/model/modeldraw.h"
#include "runtime/memory.h"

namespace {

void nodeMatrix(const MdlNodeRec& n, float m[16]) {
    float cx = std::cos(n.rx), sx = std::sin(n.rx);
    float cy = std::cos(n.ry), sy = std::sin(n.ry);
    float cz = std::cos(n.rz), sz = std::sin(n.rz);
    // RotX x RotY x RotZ for row vectors: X is applied first.
    const float rx[9] = {1, 0, 0, 0, cx, sx, 0, -sx, cx};
    const float ry[9] = {cy, 0, -sy, 0, 1, 0, sy, 0, cy};
    const float rz[9] = {cz, sz, 0, -sz, cz, 0, 0, 0, 1};
    float xy[9], r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            xy[i * 3 + j] = rx[i * 3 + 0] * ry[0 * 3 + j] + rx[i * 3 + 1] * ry[1 * 3 + j] + rx[i * 3 + 2] * ry[2 * 3 + j];
        }
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            r[i * 3 + j] = xy[i * 3 + 0] * rz[0 * 3 + j] + xy[i * 3 + 1] * rz[1 * 3 + j] + xy[i * 3 + 2] * rz[2 * 3 + j];
        }
    std::memset(m, 0, 64);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) m[i * 4 + j] = r[i * 3 + j];
    m[12] = n.tx;
    m[13] = n.ty;
    m[14] = n.tz;
    m[15] = 1.0f;
}

void convertMaterial(const MdlMaterialRec& f, MeshMaterial* m) {
    m->kind = (f.kind == 3) ? 2 : f.kind;
    m->index = uint8_t(f.indexPlusOne - 1);
    for (int i = 0; i < 4; i++) {
        m->colourA[i] = f.colourA[i] / 255.0f;
        m->colourB[i] = f.colourB[i] / 255.0f;
    }
    for (int i = 0; i < 3; i++) m->colourC[i] = f.colourC[i] / 255.0f;
    if (f.kind == 2 || f.kind == 3) {
        m->param[0] = f.param;
        m->param[1] = f.param;
    }
    float p = f.param;
    m->paramClamped = p < -128.0f ? -128.0f : (p > 128.0f ? 128.0f : p);
}

void cross(const float a[3], const float b[3], float o[3]) {
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
}
float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void meshIndexCount(const MdlPartRec* part, uint32_t* count) {
    if (part->kind == MDL_STRIP || part->kind == MDL_LIST || part->kind == MDL_STRIP_TRIPLES) *count += part->count * 3;
}

void meshConvertIndices(const MdlPartRec* part, const uint16_t** src, uint16_t** dst, const uint16_t* dstEnd) {
    const uint16_t* s = *src;
    uint16_t* d = *dst;
    auto put = [&](uint16_t a, uint16_t b, uint16_t c) {
        if (dstEnd - d < 3) return;
        d[0] = a;
        d[1] = b;
        d[2] = c;
        d += 3;
    };
    switch (part->kind) {
    case MDL_LIST:
        for (uint32_t i = 0; i < part->count; i++, s += 3) put(s[0], s[1], s[2]);
        break;
    case MDL_STRIP_TRIPLES:
        for (uint32_t i = 0; i < part->count; i++, s++) put(s[0], s[1], s[2]);
        break;
    case MDL_STRIP:
        for (uint32_t i = 0; i < part->count; i++, s++) {
            uint16_t a = s[0], b = s[1], c = s[2];
            if (a == b || b == c || a == c) continue;  // degenerate: joins two strips
            if (i & 1)
                put(a, c, b);
            else
                put(a, b, c);
        }
        break;
    default:
        break;
    }
    *src = s;
    *dst = d;
}

namespace {

// A file of the command-stream layout: the draw path's record, and the node
// matrices the object code reads.
ModelShared* buildDrawable(const void* file, uint32_t size) {
    GrModel* g = grModelBuild(file, size, "model");
    if (!g) return nullptr;
    const uint32_t nodes = g->nodeCount ? g->nodeCount : 1;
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
    if (mdlCheck(file, size, nullptr, nullptr, 0)) return buildDrawable(file, size);
    MdlView v;
    if (!mdlOpen(file, size, &v)) return nullptr;
    uint32_t bytes = mdlSharedSize(&v);
    auto* block = static_cast<uint8_t*>(memCalloc(1, bytes));
    if (!block) return nullptr;
    auto* s = reinterpret_cast<ModelShared*>(block);
    uintptr_t at = reinterpret_cast<uintptr_t>(block + sizeof(ModelShared));
    at = (at + 15) & ~uintptr_t(15);
    uint32_t nodes = v.nodeCount ? v.nodeCount : 1;
    s->file = v.file;
    s->fileSize = size;
    s->matrices = reinterpret_cast<float*>(at);
    s->nodeCount = v.nodeCount;
    s->materials = reinterpret_cast<MeshMaterial*>(at + nodes * 64);
    s->materialCount = v.materialCount;
    s->parts = reinterpret_cast<MeshObject**>(at + nodes * 64 + v.materialCount * sizeof(MeshMaterial));
    s->partCount = v.partCount;
    s->word = v.word;

    if (v.nodeCount == 0) {
        for (int i = 0; i < 4; i++) s->matrices[i * 5] = 1.0f;
    }
    for (uint32_t i = 0; i < v.nodeCount; i++) nodeMatrix(mdlNode(&v, i), s->matrices + i * 16);

    uint32_t count = 0;
    if (mdlIndicesPlain()) {
        count = v.indexCount;
    } else {
        uint64_t total = 0;  // widened: counts x 3 per part
        for (uint32_t i = 0; i < v.partCount; i++) {
            MdlPartRec p = mdlPart(&v, i);
            if (p.kind == MDL_STRIP || p.kind == MDL_LIST || p.kind == MDL_STRIP_TRIPLES) total += uint64_t(p.count) * 3;
        }
        if (total > 0x7fffffffu) return s;  // more than a 32-bit buffer size can hold
        count = uint32_t(total);
    }
    if (count) {
        HgBuffer ib = 0;
        if (hostGfxCreateIndexBuffer(count * 2, &ib) != HG_OK) return s;
        s->indexBuffer = ib;
        void* out = nullptr;
        if (hostGfxLockBuffer(ib, 0, count * 2, &out) != HG_OK || !out) return s;
        auto* d = static_cast<uint16_t*>(out);
        if (mdlIndicesPlain()) {
            std::memcpy(d, v.indices, size_t(count) * 2);
        } else {
            uint16_t* end = d + count;
            for (uint32_t i = 0; i < v.partCount; i++) {
                MdlPartRec p = mdlPart(&v, i);
                // The file's indices may be unaligned: convert from an aligned copy.
                uint32_t span = p.count == 0 ? 0 : (p.kind == MDL_LIST ? p.count * 3 : p.count + 2);
                uint16_t tmp[256];
                uint16_t* src = span <= 256 ? tmp : static_cast<uint16_t*>(memAlloc(size_t(span) * 2));
                if (!src) {
                    hostGfxUnlockBuffer(ib);
                    return s;
                }
                std::memcpy(src, v.indices + size_t(p.firstIndex) * 2, size_t(span) * 2);
                const uint16_t* cur = src;
                meshConvertIndices(&p, &cur, &d, end);
                if (src != tmp) memFree(src);
            }
        }
        hostGfxUnlockBuffer(ib);
    }

    for (uint32_t i = 0; i < v.partCount; i++) {
        MdlPartRec p = mdlPart(&v, i);
        if (p.vertexCount == 0) continue;
        MeshObject* m = mdlPartExtraWord(&v, i) == 0 ? staticMeshCreate(&p) : morphMeshCreate(&p, v.indexFormat);
        if (!m) return s;
        s->parts[i] = m;
    }
    for (uint32_t i = 0; i < v.materialCount; i++) convertMaterial(mdlMaterial(&v, i), &s->materials[i]);
    s->flags |= 1;
    return s;
}

void meshSharedFree(ModelShared* s) {
    if (!s) return;
    grModelFree(s->drawable);
    if (s->indexBuffer) hostGfxReleaseBuffer(s->indexBuffer);
    for (uint32_t i = 0; i < s->partCount; i++) meshObjectDestroy(s->parts[i]);
    memFree(s);
}

void geoCopy4(void* dst, const void* src) { std::memmove(dst, src, 16); }

void geoInvertRigid(float out[16], const float in[16]) {
    float r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r[i * 3 + j] = in[j * 4 + i];  // transposed
    const float t[3] = {in[12], in[13], in[14]};
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) out[i * 4 + j] = r[i * 3 + j];
        out[i * 4 + 3] = 0.0f;
    }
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
    if (std::fabs(det) < 0.00001f) return 0;  // ray parallel to the triangle's plane
    const float s[3] = {orig[0] - v0[0], orig[1] - v0[1], orig[2] - v0[2]};
    float uu = dot(s, p) / det;
    if (uu < 0.0f || uu > 1.0f) return 0;
    float q[3];
    cross(s, e1, q);
    float vv = dot(dir, q) / det;
    if (vv < 0.0f || uu + vv > 1.0f) return 0;
    if (u) *u = uu;
    if (v) *v = vv;
    float tt = dot(e2, q) / det;
    if (t) *t = tt;
    return tt >= 0.0f;
}
