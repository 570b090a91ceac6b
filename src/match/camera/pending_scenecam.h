// What the foul stoppage asks of the match camera.
#pragma once

// The number of camera paths still queued.
int camGetPendingCount();

struct StoppageEntry;
// 1 when the entry's incident was recorded for a replay.
int recIsReservedFoulScene(const StoppageEntry* entry);
