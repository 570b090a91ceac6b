// Least body until the renderer's preset table is built: the states the
// caller sets itself are all a preset changes for now.
#include "render/renderer.h"

void grApplyPreset(int32_t) {}
