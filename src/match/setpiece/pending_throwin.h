// Set-piece services the throw-in and the corner call whose owners have not
// built them yet.
#pragma once

// The side's two persons nearest (x, z) into SideNearestPair (flags bit 0:
// the keeper counts; kind 0..3 the skip rules).
void spPickNearestPairCore(int side, float x, float z, int flags, int kind);
// Shares out the set-piece roles (takers, runners) of the restart.
void spAssignFreeKickRoles(int a, int b);
// Restart-chain steps: 0 once no player is still in an idle set-piece motion;
// the restart's scene overlay on or off; the pending side-swap notice.
int taiStopRestartIdleMotions();
void taiShowMatchScene(int on);
void taiCheckPendingSwapNotice();
void taiUpdateSwapNotice(int person);
