// Least body of the texture-A record query until the texture caches answer
// it: every person reads as bound to record 0.
#include "runtime/persondetail.h"

int objTexARecordIndex(const EngineObject*) { return 0; }
