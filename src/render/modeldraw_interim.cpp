// The fresh draw of a mesh instance: forgets the last pose and draws through
// the model draw path; recorded in the renderer trace (render/objcalls.h)
// for the object display's tests until they read the device.
#include "render/modeldraw.h"
#include "render/model/modeldraw.h"
#include "render/objcalls.h"
#include "runtime/objmodel.h"

void grModelDrawFresh(const MdlFile* file, MeshInstance* inst, const float* world) {
    grTraceAdd("fresh", 0, file, world, 16);
    if (!inst || !inst->shared || !inst->shared->drawable) return;
    grModelForgetPose();
    const GrPose p{inst, inst->nodeMatrices, &inst->matricesChanged};
    grModelDrawRecord(inst->shared->drawable, &p, inst->groups, world, inst->texSlots);
}
