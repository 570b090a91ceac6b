// Least bodies of the per-node settings until the mesh-instance layer keeps
// its node sections: the settings live in a side table keyed by instance and
// node, which is what the tests read back; the texture values of a
// command-stream file's instance also re-point its slots, which the draw binds.
#include <cstring>

#include "runtime/objmodel.h"
#include "runtime/objnode.h"

namespace {

// Setters write the per-node settings of a mesh instance into one fixed table searched by instance
// and node; the texture value setters first re-point the instance's own slots. The model-wide
// forms pack their arguments into a Setting and have objModelForEachPart call a small function
// with each instance, except the part mask, which walks the parts itself. Single-entry forms check
// the array index and pass on to the instance setter. A record is made by the first write to a
// node, while meshNodeState only looks, so reading takes no room in the table.
constexpr int kStates = 4096;
MeshNodeState gStates[kStates];
int gUsed;

// Finds the record of this pair or appends one. Null comes back for a null instance, a negative
// node, or a new pair once all 4096 records are taken; callers then drop the setting silently. A
// pair already recorded is still found in a full table.
MeshNodeState* stateFor(const MeshInstance* inst, int node) {
    if (!inst || node < 0) return nullptr;
    for (int i = 0; i < gUsed; i++)
        if (gStates[i].inst == inst && gStates[i].node == node) return &gStates[i];
    if (gUsed == kStates) return nullptr;
    MeshNodeState& s = gStates[gUsed++];
    // meshNodeStateReset only zeroes the count, so this slot may hold an old record and is wiped
    // before the defaults go in.
    s = MeshNodeState{};
    s.inst = inst;
    s.node = node;
    s.maskByte = 255;
    s.uvScale[0] = s.uvScale[1] = 1.0f;
    return &s;
}

// A part has a render node past its model nodes when its texture table
// holds an entry of that number (the node the setters above re-point).
bool meshHasRenderNode(const MeshInstance* inst, int node) {
    // With nodeCount 10, nodes 0 to 9 pass by the count and node 9150 only through the texture
    // table. The casts need a node that is not negative, which the caller checks.
    return inst->nodeCount > uint32_t(node) || meshHasTextureEntry(inst, uint32_t(node));
}

using Visit = void (*)(const MdlFile* file, MeshInstance* inst, void* arg);
// Carries a setter's arguments through the void pointer, since the visit functions capture
// nothing. It lives on the setter's stack, so a visit must not keep the pointer.
struct Setting {
    int node;
    uint32_t a, b;
    float u, v;
};

void forEach(ObjModel* m, Visit visit, Setting* s) {
    if (m) objModelForEachPart(m, visit, s);
}

}  // namespace

// Gives the live record, not a copy: later setters change it in place, and after a reset its slot
// can go to another pair.
const MeshNodeState* meshNodeState(const MeshInstance* inst, int node) {
    for (int i = 0; i < gUsed; i++)
        if (gStates[i].inst == inst && gStates[i].node == node) return &gStates[i];
    return nullptr;
}
void meshNodeStateReset() { gUsed = 0; }

// A command-stream file's render node is its texture-table entry of that
// number: value A its texture slot, value B its palette slot.
void meshSetNodeValueAB(const MdlFile*, MeshInstance* inst, int node, uint32_t value) {
    // Tested before the cast, as node -1 would become texture number 4294967295. The slots are
    // re-pointed even if the table is full and the next line records nothing.
    if (node >= 0) meshSetTextureSlots(inst, uint32_t(node), value, MESH_SLOT_BOTH);
    if (MeshNodeState* s = stateFor(inst, node)) s->valueA = s->valueB = value;
}
void meshSetNodeValueA(const MdlFile*, MeshInstance* inst, int node, uint32_t value) {
    if (node >= 0) meshSetTextureSlots(inst, uint32_t(node), value, MESH_SLOT_TEXTURE);
    if (MeshNodeState* s = stateFor(inst, node)) s->valueA = value;
}
void meshSetNodeValueB(const MdlFile*, MeshInstance* inst, int node, uint32_t value) {
    if (node >= 0) meshSetTextureSlots(inst, uint32_t(node), value, MESH_SLOT_PALETTE);
    // When this is the node's first setting, valueA reads 0 in the new record although no one set
    // it.
    if (MeshNodeState* s = stateFor(inst, node)) s->valueB = value;
}
void meshSetNodeFlag(const MdlFile*, MeshInstance* inst, int node, int on) {
    if (MeshNodeState* s = stateFor(inst, node)) s->flag = on ? 1 : 0;
}

void objModelSetNodeValueAB(ObjModel* m, int node, uint32_t value) {
    Setting s{node, value, 0, 0, 0};
    forEach(m, [](const MdlFile* f, MeshInstance* i, void* a) {
        auto* s = static_cast<Setting*>(a);
        meshSetNodeValueAB(f, i, s->node, s->a);
    }, &s);
}
void objModelSetNodeValueA(ObjModel* m, int node, uint32_t value) {
    Setting s{node, value, 0, 0, 0};
    forEach(m, [](const MdlFile* f, MeshInstance* i, void* a) {
        auto* s = static_cast<Setting*>(a);
        meshSetNodeValueA(f, i, s->node, s->a);
    }, &s);
}
void objModelSetNodeValueB(ObjModel* m, int node, uint32_t value) {
    Setting s{node, value, 0, 0, 0};
    forEach(m, [](const MdlFile* f, MeshInstance* i, void* a) {
        auto* s = static_cast<Setting*>(a);
        meshSetNodeValueB(f, i, s->node, s->a);
    }, &s);
}
void objModelSetNodeFlag(ObjModel* m, int node, int on) {
    // The flag travels as unsigned and is cast back in the visit; any nonzero value, -1 included,
    // ends as 1.
    Setting s{node, uint32_t(on), 0, 0, 0};
    forEach(m, [](const MdlFile* f, MeshInstance* i, void* a) {
        auto* s = static_cast<Setting*>(a);
        meshSetNodeFlag(f, i, s->node, int(s->a));
    }, &s);
}
void objModelSetNodeParams(ObjModel* m, int node, uint32_t pa, uint32_t pb) {
    Setting s{node, pa, pb, 0, 0};
    forEach(m, [](const MdlFile*, MeshInstance* i, void* a) {
        auto* s = static_cast<Setting*>(a);
        if (MeshNodeState* st = stateFor(i, s->node)) {
            st->params[0] = s->a;
            st->params[1] = s->b;
        }
    }, &s);
}
void objModelSetNodeUvScale(ObjModel* m, int node, float u, float v) {
    Setting s{node, 0, 0, u, v};
    forEach(m, [](const MdlFile*, MeshInstance* i, void* a) {
        auto* s = static_cast<Setting*>(a);
        if (MeshNodeState* st = stateFor(i, s->node)) {
            st->uvScale[0] = s->u;
            st->uvScale[1] = s->v;
        }
    }, &s);
}
void objModelSetPartMask(ObjModel* m, int node, uint32_t mask) {
    if (!m || node < 0) return;
    // Four bits per part exhaust the 32-bit mask after eight parts, and a ninth would shift by 32,
    // which is undefined.
    for (int k = 0; k < m->partCount && k < 8; k++) {
        MeshInstance* inst = m->parts[k].inst;
        // Unlike the other model-wide setters, this one makes no record for a part that lacks the
        // node, so its mask byte is not stored.
        if (!m->parts[k].file || !inst || !meshHasRenderNode(inst, node)) continue;
        // Only the lowest bit of each group of four counts: mask 0x101 gives part 0 a 1, part 1 a
        // 0 and part 2 a 1.
        if (MeshNodeState* st = stateFor(inst, node)) st->maskByte = uint8_t((mask >> (4 * k)) & 1);
    }
}
void objModelPartSetValueAB(ObjModel* m, int part, int node, uint32_t value) {
    if (m && part >= 0 && part < m->partCount && m->parts[part].file)
        meshSetNodeValueAB(m->parts[part].file, m->parts[part].inst, node, value);
}
void objModelPartSetValueA(ObjModel* m, int part, int node, uint32_t value) {
    if (m && part >= 0 && part < m->partCount && m->parts[part].file)
        meshSetNodeValueA(m->parts[part].file, m->parts[part].inst, node, value);
}
void objModelMeshSetValueA(ObjModel* m, int mesh, int node, uint32_t value) {
    if (m && mesh >= 0 && mesh < m->meshCount && m->meshes[mesh].file)
        meshSetNodeValueA(m->meshes[mesh].file, m->meshes[mesh].inst, node, value);
}
void objModelSkinnedSetValueA(ObjModel* m, int skinned, int node, uint32_t value) {
    if (m && skinned >= 0 && skinned < m->skinnedCount && m->skinned[skinned].file)
        meshSetNodeValueA(m->skinned[skinned].file, m->skinned[skinned].inst, node, value);
}
