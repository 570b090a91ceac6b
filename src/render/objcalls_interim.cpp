// The renderer calls the object display makes, on the mesh instance: files of
// the command-stream layout are tested against the view and drawn through the
// model draw path; every call is also recorded (see grTrace*) for the object
// display's draw-order tests, and a view answer a test sets wins. Goes once
// those tests read the device.
#include "render/objcalls.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/renderer.h"
#include "render/view/view.h"
#include "runtime/objmodel.h"

#include <cstring>

namespace {
GrTraceEntry gTrace[GR_TRACE_MAX];
int gTraceCount;
int gOutside;
}  // namespace

void grTraceReset() {
    gTraceCount = 0;
    gOutside = 0;
}
int grTraceCount() { return gTraceCount; }
const GrTraceEntry* grTraceAt(int i) { return i >= 0 && i < gTraceCount ? &gTrace[i] : nullptr; }
void grTraceAdd(const char* name, int32_t a, const void* p, const float* m, int floats) {
    if (gTraceCount >= GR_TRACE_MAX) return;
    GrTraceEntry& e = gTrace[gTraceCount++];
    e = GrTraceEntry{name, a, p, {}};
    if (m && floats > 0) std::memcpy(e.m, m, sizeof(float) * size_t(floats > 16 ? 16 : floats));
}
void grTraceSetOutside(int outside) { gOutside = outside; }

int grModelOutside(const MdlFile* file, MeshInstance* pose, const float world[16]) {
    grTraceAdd("outside", gOutside, file, world, 16);
    if (gOutside) return gOutside;
    if (!pose || !pose->shared || !pose->shared->drawable) return 0;
    return grBoundOutside(pose->shared->file, world, pose->nodeMatrices);
}
void grModelDraw(MeshInstance* pose, const MdlFile* file, MeshInstance* inst, const float world[16]) {
    if (grDrawSuspended()) return;
    grTraceAdd("draw", 0, file, world, 16);
    if (!inst || !inst->shared || !inst->shared->drawable) return;
    if (!pose) pose = inst;
    const GrPose p{pose, pose->nodeMatrices, &pose->matricesChanged};
    grModelDrawRecord(inst->shared->drawable, &p, inst->groups, world, inst->texSlots);
}
void grModelDrawEnd() {
    grTraceAdd("end", 0, nullptr, nullptr, 0);
    grModelDrawEndState();
}
void grModelDrawMany(const MdlFile* file, MeshInstance* inst, const float base[16], uint32_t, uint32_t,
                     MeshInstance* pose, int count, const float* matrices) {
    if (grDrawSuspended()) return;
    grTraceAdd("many", count, file, base, 16);
    for (int i = 0; i < count; i++) {
        grTraceAdd("projector", i, file, matrices + 16 * i, 16);
        if (!inst || !inst->shared || !inst->shared->drawable) continue;
        float world[16];
        grMatrixMultiply(world, base, matrices + 16 * i);
        if (inst->shared->drawable->nodeCount == 0) grModelForgetPose();
        MeshInstance* by = pose ? pose : inst;
        const GrPose p{by, by->nodeMatrices, &by->matricesChanged};
        grModelDrawRecord(inst->shared->drawable, &p, inst->groups, world, inst->texSlots);
    }
}
