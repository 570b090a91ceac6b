// The scene programs' shot requests: the director's highlight script films
// the persons asked for. Its choices draw from the camera's own generator,
// so a filmed request never changes how the scene plays.
#include "ui/camshot.h"

#include "ui/camdir.h"

void ovlShotRequest(int first, int second, int shot) { camDirRunHighlight(first, second, shot); }
