// Least bodies of the camera-shot player's answers to the scene programs
// until the director ticks in a played match: its cut test (camDirTryCut)
// gates the period-end scenes' routines, so its answer would change how
// those scenes play; every new shot is accepted and no person is in a shot.
#include "ui/camshot.h"

uint32_t ovlShotPersonMask;

int ovlShotAllowed() { return 1; }
