/*
 * Wraps one vertex block in a single object and routes its draw and destroy through the mesh's own
 * operations table, so callers need not know whether it is static or morphing. Binding and
 * destroying both rely on the table creation filled in.
 */
#include "render/model/cluster.h"

#include "render/model/shading.h"
#include "runtime/memory.h"

GrCluster* grClusterCreate(const uint8_t* record, uint32_t room) {
    if (!record || room < MESH_BLOCK_HEAD || record[2] == 0 || (record[0] | record[1]) == 0) return nullptr;
    if (!meshBlockCheck(record, room)) return nullptr;
    auto* c = static_cast<GrCluster*>(memCalloc(1, sizeof(GrCluster)));
    if (!c) return nullptr;
    c->bones = record[3] & 15;
    int made;
    if (meshBlockIsStatic(record)) {
        made = staticMeshCreate(&c->mesh.base, record);
    } else {
        // Targets bind straight from the weights, one per target.
        made = morphMeshCreate(&c->mesh, record, 0);
    }
    if (!made || !c->mesh.base.vertexBuffer) {
        // The object starts zeroed, so null ops means creation stopped before setting the table
        // and there is nothing to destroy through it.
        if (c->mesh.base.base.ops) c->mesh.base.base.ops->destroy(&c->mesh.base.base);
        memFree(c);
        return nullptr;
    }
    return c;
}

void grClusterDestroy(GrCluster* c) {
    if (!c) return;
    c->mesh.base.base.ops->destroy(&c->mesh.base.base);
    memFree(c);
}

void grClusterBind(GrCluster* c, const MeshModel* weights) {
    if (!c) return;
    static const MeshModel kNone{0, nullptr};
    c->mesh.base.base.ops->draw(&c->mesh.base.base, weights ? weights : &kNone);
    grSetClusterWeights(c->bones);
}

uint32_t fxBoundStreamCount() { return meshStreams.bound; }
