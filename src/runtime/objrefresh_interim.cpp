// Least body until the engine-object code lands: the object redraws its
// model on the next update.
#include "runtime/object.h"

void objRequestRefresh(EngineObject* obj) {
    if (obj) obj->refresh = 1;
}
