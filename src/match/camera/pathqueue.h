// What the foul stoppage asks of the match camera.
#pragma once

// The number of camera paths still queued.
int camGetPendingCount();

#include "match/camera/records/pendingstops.h"  // recIsReservedFoulScene
