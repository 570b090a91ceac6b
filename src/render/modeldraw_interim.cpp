// Least bodies until the renderer's model drawing is built: they record their
// calls in the renderer trace (render/objcalls.h).
#include "render/modeldraw.h"
#include "render/objcalls.h"

void grModelDrawFresh(const MdlFile* file, MeshInstance*, const float* world) {
    grTraceAdd("fresh", 0, file, world, 16);
}
void grCullOverrideSet(int active, int cull) { grTraceAdd("cull", active * 2 + (cull ? 1 : 0), nullptr, nullptr, 0); }
