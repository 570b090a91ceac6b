// Least body: no camera path is ever queued.
#include "match/camera/pending_scenecam.h"

int camGetPendingCount() { return 0; }

// No incident is kept for a replay yet: the advantage resumes as held.
int recIsReservedFoulScene(const StoppageEntry*) { return 0; }
