// Least bodies until the overlay's rebuild and the pause tasks' release are
// built: no pause task is open when the demonstration leaves, and the
// overlay is rebuilt at once.
#include "matchui/overlay/matchseq.h"

void hudPauseTasksFree() {}
int hudPauseTasksIdle() { return 1; }
void hudOverlayReset() {}
int hudOverlayRebuildStep() { return 1; }
void hudOverlayPauseClear() {}
