// Least body until model files carry vertex groups: no position is moved.
#include "runtime/objcache.h"

void meshReplaceVertices(const MdlFile*, const uint16_t*, const uint16_t*, int) {}
