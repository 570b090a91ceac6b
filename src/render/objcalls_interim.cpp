// Least bodies of the renderer calls the object display makes: they record
// what they are given (see grTrace*), the view test answers as told.
#include "render/objcalls.h"
#include "render/renderer.h"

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

void grRequestAlphaTest(uint32_t word) { grTraceAdd("alpha", int32_t(word), nullptr, nullptr, 0); }
void grRequestDepthTest(uint32_t word) { grTraceAdd("depth", int32_t(word), nullptr, nullptr, 0); }
void grRequestDepthTestDefault() { grTraceAdd("scene", 0, nullptr, nullptr, 0); }
void grRequestFogOn() { grTraceAdd("fog", 1, nullptr, nullptr, 0); }
void grRequestFogOff() { grTraceAdd("fog", 0, nullptr, nullptr, 0); }
int grModelOutside(const MdlFile* file, MeshInstance*, const float world[16]) {
    grTraceAdd("outside", gOutside, file, world, 16);
    return gOutside;
}
void grModelDraw(MeshInstance* pose, const MdlFile* file, MeshInstance*, const float world[16]) {
    if (grDrawSuspended()) return;
    grTraceAdd("draw", 0, file, world, 16);
    (void)pose;
}
void grModelDrawEnd() { grTraceAdd("end", 0, nullptr, nullptr, 0); }
void grModelDrawMany(const MdlFile* file, MeshInstance*, const float base[16], uint32_t, uint32_t, MeshInstance*,
                     int count, const float* matrices) {
    if (grDrawSuspended()) return;
    grTraceAdd("many", count, file, base, 16);
    for (int i = 0; i < count; i++) grTraceAdd("projector", i, file, matrices + 16 * i, 16);
}
