// Least bodies until the resource slots are built: no slot is ever loaded.
#include "runtime/resslot.h"

int resIsLoaded(int) { return 0; }
void resRelease(int) {}
