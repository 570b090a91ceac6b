// Least bodies until the scene effects' cluster classes are built: a model
// file's cluster is one static vertex buffer on stream 0.
#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/model/cluster.h"
#include "render/model/shading.h"
#include "runtime/memory.h"

namespace {
uint32_t boundStreams;
}

GrCluster* grClusterCreate(const uint8_t* record) {
    uint16_t count;
    std::memcpy(&count, record, 2);
    const uint8_t stride = record[2];
    if (stride == 0 || count == 0) return nullptr;
    auto* c = static_cast<GrCluster*>(memCalloc(1, sizeof(GrCluster)));
    if (!c) return nullptr;
    const uint32_t bytes = uint32_t(count) * stride;
    HgBuffer vb = 0;
    void* out = nullptr;
    if (hostGfxCreateVertexBuffer(bytes, &vb) != HG_OK || hostGfxLockBuffer(vb, 0, bytes, &out) != HG_OK || !out) {
        if (vb) hostGfxReleaseBuffer(vb);
        memFree(c);
        return nullptr;
    }
    std::memcpy(out, record + 8, bytes);
    hostGfxUnlockBuffer(vb);
    c->buffer = vb;
    c->vertexCount = count;
    c->stride = stride;
    c->bones = record[3] & 15;
    return c;
}

void grClusterDestroy(GrCluster* c) {
    if (!c) return;
    if (c->buffer) hostGfxReleaseBuffer(c->buffer);
    memFree(c);
}

void grClusterBind(const GrCluster* c, const void*) {
    hostGfxSetStream(0, c->buffer, c->stride);
    boundStreams = 1;
    grSetClusterWeights(c->bones);
    grSetMorphWeights(0, nullptr);
}

uint32_t fxBoundStreamCount() { return boundStreams; }

const float* fxGetTextureProjection() {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return identity;
}
