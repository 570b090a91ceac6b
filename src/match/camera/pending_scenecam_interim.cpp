// Least body: no camera path is ever queued.
#include "match/camera/pending_scenecam.h"

int camGetPendingCount() { return 0; }
