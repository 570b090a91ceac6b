// Least bodies until engine objects are built.
#include "runtime/object.h"

void objLoadResources() {}
void objCreateTextures() {}
void objCreateCacheBuffers() {}
