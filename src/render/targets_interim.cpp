// Least bodies of the render-target binding until it is built: its device-lost
// entry, registered last at device creation, has nothing to release yet.
#include "render/renderer.h"

namespace {
void targetsLost(void*) {}
}  // namespace

void grTargetsInit() { grOnDeviceLostAdd(targetsLost, nullptr); }
void grTargetsShutdown() { grOnDeviceLostRemove(targetsLost, nullptr); }
