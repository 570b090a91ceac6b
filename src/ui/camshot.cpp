// The scene programs' shots are the camera director's: a scene asks its cut
// test before it starts a routine, its highlight script films the persons
// asked for, and the persons it features are kept out of the next routine.
// Its choices draw from the camera's own generator, so a filmed request
// never changes how the scene plays.
#include "ui/camshot.h"

#include "ui/camdir.h"

int ovlShotAllowed() { return camDirTryCut(); }

void ovlShotRequest(int first, int second, int shot) { camDirRunHighlight(first, second, shot); }

uint32_t ovlShotPersonMask() {
    uint32_t mask = 0;
    if (CamDirState.featuredA < CAM_DIR_NOBODY) mask |= 1u << CamDirState.featuredA;
    if (CamDirState.featuredB < CAM_DIR_NOBODY) mask |= 1u << CamDirState.featuredB;
    return mask;
}
