// Least bodies until the movie player is built: the opening movie ends at once.
#include "platform/win32/movie.h"

int mvInit() { return 1; }
void mvShutdown() {}
void mvSetupOpening() {}
void mvPlayOpening() {}
