// Set-piece services the throw-in and the corner call whose owners have not
// built them yet, and where the built ones live.
#pragma once

#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/pending_freekick.h"  // taiStopRestartIdleMotions, taiShowMatchScene
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/restart.h"         // taiCheckPendingSwapNotice, taiUpdateSwapNotice
