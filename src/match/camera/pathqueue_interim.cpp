// Least body: no camera path is ever queued.
#include "match/camera/pathqueue.h"

int camGetPendingCount() { return 0; }
