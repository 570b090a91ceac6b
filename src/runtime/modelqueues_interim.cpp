// Least body until the scene keeps per-frame model queues: the queues are
// rebuilt every frame, so there is nothing left to empty.
#include "runtime/modelqueues.h"

void objClearModelQueues() {}
