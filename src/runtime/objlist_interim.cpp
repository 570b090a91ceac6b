// Least bodies of the object list and the object heap the caches read,
// until engine objects are built.
#include "runtime/object.h"

EngineObject* objListHead() { return nullptr; }
uint8_t objGetHeap() { return 1; }
