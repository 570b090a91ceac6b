// Least bodies until the engine objects load model looks ahead of their
// dressing: a request is only queued, and flushing empties the queue.
#include "runtime/looks.h"

namespace {
ObjLookRequest gLooks[OBJ_LOOK_QUEUE];
int gLookCount;
}  // namespace

void objRequestLook(const ObjLookRequest& request) {
    if (gLookCount < OBJ_LOOK_QUEUE) gLooks[gLookCount++] = request;
}
void objFlushPendingLoads() { gLookCount = 0; }
int objPendingLookCount() { return gLookCount; }
const ObjLookRequest* objPendingLook(int i) { return i >= 0 && i < gLookCount ? &gLooks[i] : nullptr; }
