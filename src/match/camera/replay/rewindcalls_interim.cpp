// Least body of the replay-ring call the rewind ring makes: the ring has no
// last frame.
#include "match/camera/camera.h"

int rpHasLastFrame() { return 0; }
