// Least bodies until the match core keeps its own stadium assets and ball
// buffers: the stadium is the one the match entry loaded (nothing of its own
// is reset or requested here), a ball request finishes in the loader's own
// file callbacks and the ball keeps no extra buffers; the period bytes are
// the period and the ends-changed byte.
#include "match/core/presentcalls.h"

#include "match/core/match.h"

void mtStadiumReset() {}
void mtStadiumLoad() {}
void mtResetMatchBytes() { mtSetPeriod(0); }
void ballModelLoadedStep() {}
void ballFreeBuffers() {}
