// Least bodies until engine objects are built.
#include "runtime/object.h"

void objDrawPrepare() {}
