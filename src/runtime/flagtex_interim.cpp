// Least body until the composite flag textures are built.
#include "runtime/flagtex.h"

void flagTexInit() {}
