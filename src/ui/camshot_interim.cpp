// Least bodies until the scene programs' shots may go through the camera
// director (ui/camdir.h, camDirTryCut and camDirRunHighlight): its answer
// and its highlight script's draws of the match random number would change
// how the period-end scenes play, so every new shot is accepted, a request
// films nothing, and no person is in a shot.
#include "ui/camshot.h"

uint32_t ovlShotPersonMask;

int ovlShotAllowed() { return 1; }
void ovlShotRequest(int, int, int) {}
