// Dynamic buffers for geometry rebuilt every frame (the 2D layer's quads).
// They live in the default pool: released when the device is lost, made
// again after its reset.
#include "render/model/dynbuf.h"

#include "render/renderer.h"

GrDynBuffers grDyn;

namespace {

constexpr uint32_t kVertexBytes = GR_DYN_ELEMENTS * GR_DYN_VERTEX_STRIDE;
constexpr uint32_t kIndexBytes = GR_DYN_ELEMENTS * 2;
constexpr uint32_t kUsage = HG_USAGE_DYNAMIC | HG_USAGE_WRITEONLY;

void release() {
    for (int i = 0; i < 2; i++) {
        hostGfxReleaseBuffer(grDyn.vertex[i]);
        hostGfxReleaseBuffer(grDyn.index[i]);
        grDyn.vertex[i] = grDyn.index[i] = 0;
    }
    grDyn.ready = 0;
}

void create() {
    release();  // a partial set from a failed creation, or a second set-up
    bool ok = true;
    for (int i = 0; i < 2 && ok; i++) {
        ok = hostGfxCreateVertexBufferEx(kVertexBytes, kUsage, 0, HG_POOL_DEFAULT, &grDyn.vertex[i]) == HG_OK;
        if (ok) ok = hostGfxCreateIndexBufferEx(kIndexBytes, kUsage, HG_POOL_DEFAULT, &grDyn.index[i]) == HG_OK;
    }
    if (!ok) return;
    grDyn.vertexCurrent = grDyn.indexCurrent = 0;
    grDyn.vertexUsed = grDyn.vertexStart = grDyn.indexUsed = grDyn.indexStart = 0;
    grDyn.ready = 1;
}

void onLost(void*) { release(); }
void onReset(void*) { create(); }

// A request no buffer can hold, or none at all, is refused before any lock.
bool servable(int32_t count) { return grDyn.ready && count > 0 && count <= GR_DYN_ELEMENTS; }

}  // namespace

void grDynBuffersInit() {
    create();
    if (!grDyn.registered) {
        grOnDeviceLostAdd(onLost, nullptr);
        grOnDeviceResetAdd(onReset, nullptr);
        grDyn.registered = 1;
    }
}

void grDynBuffersShutdown() {
    if (grDyn.registered) {
        grOnDeviceLostRemove(onLost, nullptr);
        grOnDeviceResetRemove(onReset, nullptr);
        grDyn.registered = 0;
    }
    release();
}

void* grDynVbLock(int32_t count) {
    if (!servable(count)) return nullptr;
    int32_t used = grDyn.vertexUsed;
    // Appending may not disturb what the device still reads; a swap starts the other buffer afresh.
    uint32_t flags = HG_LOCK_NOOVERWRITE;
    if (GR_DYN_ELEMENTS - used < count) {
        grDyn.vertexCurrent = int8_t(1 - grDyn.vertexCurrent);
        used = 0;
        flags = 0;
    }
    const HgBuffer vb = grDyn.vertex[grDyn.vertexCurrent];
    hostGfxSetStreamSource(vb, GR_DYN_VERTEX_STRIDE);
    void* p = nullptr;
    if (hostGfxLockBufferEx(vb, uint32_t(used) * GR_DYN_VERTEX_STRIDE, uint32_t(count) * GR_DYN_VERTEX_STRIDE, flags,
                            &p) != HG_OK) {
        // A swap that could not lock still starts the new buffer from its beginning.
        grDyn.vertexUsed = used;
        return nullptr;
    }
    grDyn.vertexStart = used;
    grDyn.vertexUsed = used + count;
    return p;
}

int32_t grDynVbUnlock() {
    if (grDyn.ready) hostGfxUnlockBuffer(grDyn.vertex[grDyn.vertexCurrent]);
    return grDyn.vertexStart;
}

void* grDynIbLock(int32_t count) {
    if (!servable(count)) return nullptr;
    int32_t used = grDyn.indexUsed;
    uint32_t flags = HG_LOCK_NOOVERWRITE;
    if (GR_DYN_ELEMENTS - used < count) {
        grDyn.indexCurrent = int8_t(1 - grDyn.indexCurrent);
        used = 0;
        flags = HG_LOCK_DISCARD;
    }
    void* p = nullptr;
    if (hostGfxLockBufferEx(grDyn.index[grDyn.indexCurrent], uint32_t(used) * 2, uint32_t(count) * 2, flags, &p) !=
        HG_OK) {
        grDyn.indexUsed = used;
        return nullptr;
    }
    grDyn.indexStart = used;
    grDyn.indexUsed = used + count;
    return p;
}

int32_t grDynIbUnlock() {
    if (grDyn.ready) hostGfxUnlockBuffer(grDyn.index[grDyn.indexCurrent]);
    return grDyn.indexStart;
}

void grDynIbBind(uint32_t baseVertex) {
    if (grDyn.ready) hostGfxSetIndices(grDyn.index[grDyn.indexCurrent], baseVertex);
}
