// Least bodies until the resident-file preloader is built: nothing is left to load.
#include "runtime/preload.h"

void sysPreloadStart() {}
int sysPreloadStep() { return 0; }
