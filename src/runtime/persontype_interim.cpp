// Least body of the person mesh table until the person data carries it: head
// kind 0 takes accessory meshes from 0, kind 1 from 3, and every other kind
// keeps kind 0's.
#include "runtime/persontype.h"

namespace {
constexpr int kMeshBaseKind1 = 3;
}

int objPersonMeshBase(const EngineObject* obj) {
    if (!obj) return 0;
    return obj->params[OBJP_DRESS_KIND] == 1 ? kMeshBaseKind1 : 0;
}
