// Least body until the presentation's own streams are kept: the presentation
// starts none, so they are always idle.
#include "sound/presentstreams.h"

int sndStreamsIdle() { return 1; }
