// Least bodies until the camera-shot player is built: every new shot is
// accepted, a request films nothing, and no person is in a shot.
#include "ui/camshot.h"

uint32_t ovlShotPersonMask;

int ovlShotAllowed() { return 1; }
void ovlShotRequest(int, int, int) {}
