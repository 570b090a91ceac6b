// The keeper's reaction to a ball near an opponent and his save decision,
// which the getting-up states try every frame (their owners' code lands later).
#pragma once

// 1 when the keeper went for a ball an opponent plays in his area; k is the
// look-ahead in frames.
int gkTryReactToShot(int person, int k);
// 1 when the ball needed a save and the save state was started.
int gkStartSave(int person);
