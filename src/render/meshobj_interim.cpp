// Least bodies until the renderer's mesh objects are built: they keep the part
// description they were made from.
#include "render/model.h"
#include "runtime/memory.h"

namespace {
MeshObject* make(const MdlPartRec* part, uint8_t skinned, uint32_t skinWord) {
    auto* m = static_cast<MeshObject*>(memCalloc(1, sizeof(MeshObject)));
    if (!m) return nullptr;
    m->skinned = skinned;
    m->kind = part->kind;
    m->vertexCount = part->vertexCount;
    m->count = part->count;
    m->skinWord = skinWord;
    return m;
}
}  // namespace

MeshObject* staticMeshCreate(const MdlPartRec* part) { return make(part, 0, 0); }
MeshObject* morphMeshCreate(const MdlPartRec* part, uint32_t skinWord) { return make(part, 1, skinWord); }
void meshObjectDestroy(MeshObject* m) { memFreeIfSet(m); }
