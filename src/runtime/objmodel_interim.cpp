// Least bodies of the model-wide node value setters until the instances carry
// their value arrays: nothing is written.
#include "runtime/objmodel.h"

void objModelSetNodeValueAB(ObjModel*, int, uint32_t) {}
void objModelSetNodeValueB(ObjModel*, int, uint32_t) {}
