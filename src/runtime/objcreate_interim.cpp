// Least body until the engine objects land: one fixed object per slot,
// set up as a fresh object is; not yet linked into the object list.
#include <cstring>

#include "runtime/object.h"

namespace {
EngineObject gObjects[OBJ_SLOTS];
}

EngineObject* objCreate(int index) {
    if (index < 0 || index >= OBJ_SLOTS) return nullptr;
    EngineObject* o = &gObjects[index];
    std::memset(static_cast<void*>(o), 0, sizeof *o);
    o->index = static_cast<uint8_t>(index);
    o->visible = 1;
    o->position = o->inlinePos;
    std::memset(o->partBytes, 7, sizeof o->partBytes);
    o->linked = 1;
    return o;
}
