// Least body until the scene light sets are built: the light tables of the
// body-shape file are not taken yet.
#include "runtime/objcache.h"

void lightSetTables(const void*, int) {}
