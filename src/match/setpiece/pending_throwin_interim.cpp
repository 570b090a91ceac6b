// Least bodies: the nearest pair is the plain distance sort; no roles are
// shared out.
#include "match/setpiece/pending_throwin.h"

#include "match/setpiece/nearest.h"

void spPickNearestPairCore(int side, float x, float z, int flags, int) { spSortSideByDistTo(side, x, z, flags & 1); }
void spAssignFreeKickRoles(int, int) {}
// Nobody waits in an idle motion, no overlay and no side-swap notice.
int taiStopRestartIdleMotions() { return 0; }
void taiShowMatchScene(int) {}
void taiCheckPendingSwapNotice() {}
void taiUpdateSwapNotice(int) {}
