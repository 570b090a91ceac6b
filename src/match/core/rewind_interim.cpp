// Least bodies until match snapshots and the rewind ring are built.
#include "match/core/rewind.h"

int rwIsRestoring() { return 0; }
int rwStepLogic() { return 0; }
void rwDoBrowse() {}
void rwFrameStep() {}
void rwPlaybackStep() {}
void rwPlaybackEnd() {}
int rwIsActive() { return 0; }
