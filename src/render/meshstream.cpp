// Static and morph mesh vertex streams and the command-stream walker.
#include "render/meshstream.h"

#include <cstring>

#include "render/model/shading.h"
#include "runtime/memory.h"

// Turns mesh blocks into vertex buffers, binds them as device streams for a draw, and steps
// through command records. A static mesh needs one stream; a morph mesh adds one stream of
// position deltas for each active target, with a weight for each handed to the shading. When the
// active targets reach the morph limit, the surplus is blended on the processor into a buffer that
// clones own. This shared state holds the limits, which creation and drawing both read, and the
// bindings, so that a draw can unbind what its predecessor left. Block readers here do no bounds
// checks of their own, so meshBlockCheck has to come first.
MeshStreamState meshStreams;

namespace {

constexpr uint32_t POSITION_BYTES = 12;
constexpr uint8_t LAST_COMMAND = 18;
// More active targets than any person model carries; beyond it a draw ignores the rest.
constexpr uint32_t MORPH_PAIRS_MAX = 4096;
// Fixed record sizes by type; type 3 is sized by its byte 2, 0 ends the stream.
constexpr uint8_t kCommandBytes[LAST_COMMAND + 1] = {4, 4, 4, 0, 4, 28, 20, 12, 8, 8, 4, 4, 4, 4, 8, 4, 4, 4, 4};

// Copied bytewise because block and command data carry no alignment promise; the value is taken in
// the host's byte order.
uint16_t rd16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// One morph table entry. The list and deltas offsets count from the start of the table, not of the
// block, and the entries begin four bytes into the table, after its target count.
struct Target { uint16_t slot, count; uint32_t list, deltas; };
Target targetOf(const uint8_t* table, uint32_t i) {
    const uint8_t* e = table + 4 + i * MESH_MORPH_ENTRY;
    return {rd16(e), rd16(e + 2), rd32(e + 4), rd32(e + 8)};
}

struct CopySource { const uint8_t* from; };
int copyFiller(void* out, uint32_t size, const void* ctx) {
    std::memcpy(out, static_cast<const CopySource*>(ctx)->from, size);
    return 1;
}
struct ScatterSource { const uint8_t* list; const uint8_t* deltas; uint16_t count; };
// Expands a sparse target to one delta per vertex, since a stream is indexed by vertex and can't
// skip any. Unlisted vertices get zero and so don't move; with a list of {2, 5}, delta 0 lands at
// vertex 2 and delta 1 at vertex 5.
int scatterFiller(void* out, uint32_t size, const void* ctx) {
    const ScatterSource* s = static_cast<const ScatterSource*>(ctx);
    std::memset(out, 0, size);
    for (uint32_t k = 0; k < s->count; k++) {
        const uint32_t at = uint32_t(rd16(s->list + 2 * k)) * MESH_DELTA_BYTES;
        if (at + MESH_DELTA_BYTES <= size) std::memcpy(static_cast<uint8_t*>(out) + at, s->deltas + k * MESH_DELTA_BYTES, MESH_DELTA_BYTES);
    }
    return 1;
}

// Recording the binding next to the device call keeps the two in step; streams past the arrays are
// dropped before either is touched.
void bind(uint32_t stream, HgBuffer vb, uint32_t stride) {
    if (stream >= MESH_MAX_STREAMS) return;
    hostGfxSetStream(stream, vb, stride);
    meshStreams.buffer[stream] = vb;
    meshStreams.stride[stream] = stride;
}
// Unbinds what the draw before bound beyond this one's streams.
void finishStreams(uint32_t previous, uint32_t now) {
    // With five streams bound before and two now, streams 2, 3 and 4 are unbound. Callers read the
    // old count first, because the next line replaces it.
    for (uint32_t s = now; s < previous; s++) bind(s, 0, 0);
    meshStreams.bound = now;
}

void drawStatic(MeshObject* m, const MeshModel* model) { staticMeshDraw(reinterpret_cast<StaticMesh*>(m), model); }
// A static mesh has no state that differs per instance, so its clone is the object itself, and
// releasing that clone must free nothing.
MeshObject* cloneSelf(MeshObject* m) { return m; }
void releaseNone(MeshObject*) {}
void destroyStatic(MeshObject* m) { staticMeshDestroy(reinterpret_cast<StaticMesh*>(m)); }
void drawMorph(MeshObject* m, const MeshModel* model) { morphMeshDraw(reinterpret_cast<MorphMesh*>(m), model); }
MeshObject* cloneMorph(MeshObject* m) { return reinterpret_cast<MeshObject*>(morphMeshClone(reinterpret_cast<MorphMesh*>(m))); }
void releaseMorph(MeshObject* m) { morphMeshRelease(reinterpret_cast<MorphMesh*>(m)); }
void destroyMorph(MeshObject* m) { morphMeshDestroy(reinterpret_cast<MorphMesh*>(m)); }

// The casts in these operations rely on the object header being the first member of both mesh
// types.
const MeshObjectOps kStaticOps = {drawStatic, cloneSelf, releaseNone, destroyStatic};
const MeshObjectOps kMorphOps = {drawMorph, cloneMorph, releaseMorph, destroyMorph};

}  // namespace

// Run this before creating morph meshes, which decide from morphLimit whether they need a slot
// map. The limit is two below the stream count: eight streams allow at most six morph streams, and
// two or fewer allow none.
void meshSetLimits(uint32_t deviceStreams) {
    meshStreams.streamLimit = deviceStreams < 1 ? 1 : deviceStreams > MESH_MAX_STREAMS ? MESH_MAX_STREAMS : deviceStreams;
    const uint32_t m = meshStreams.streamLimit > 2 ? meshStreams.streamLimit - 2 : 0;
    meshStreams.morphLimit = m > MESH_MAX_MORPHS ? MESH_MAX_MORPHS : m;
}

void meshStreamsReset() {
    meshStreams = MeshStreamState{};
    meshSetLimits(MESH_MAX_STREAMS);
}

// Gives 0 for an unknown type. Type 3 has three leading bytes plus n more, rounded up to a
// multiple of four: n = 1 gives 4, n = 5 gives 8, n = 6 gives 12.
uint32_t meshCommandSize(const uint8_t* p) {
    const uint8_t type = p[0];
    if (type > LAST_COMMAND) return 0;
    if (type != 3) return kCommandBytes[type];
    const uint32_t n = p[2];
    return n == 0 ? 4 : ((n + 2) & ~3u) + 4;
}

// Returns 0 only when the end record is reached, and the callback sees that record too. A null or
// truncated stream, an unknown type or a non-zero callback result gives 1.
int meshWalkCommands(const uint8_t* stream, uint32_t size, MeshCommandFn fn, void* context) {
    if (!stream) return 1;
    uint32_t at = 0;
    while (true) {
        if (at + 4 > size) return 1;  // even the end record is four bytes
        const uint8_t* p = stream + at;
        const uint32_t bytes = meshCommandSize(p);
        // An unknown type has size 0, which would otherwise hold the walk at the same record for
        // ever.
        if (bytes == 0 || at + bytes > size) return 1;
        if (fn && fn(p, context)) return 1;
        if (p[0] == 0) return 0;
        at += bytes;
    }
}

int meshBlockIsStatic(const uint8_t* block) {
    const uint32_t t = rd32(block + 4);
    return t == 0 || rd16(block + t) == 0;
}

int meshBlockCheck(const uint8_t* block, uint32_t size) {
    if (!block || size < MESH_BLOCK_HEAD) return 0;
    // The sums are done in 64 bits so that large offsets from the block can't wrap round and pass
    // the size tests.
    const uint64_t count = rd16(block), vsize = block[2];
    if (vsize == 0) return 1;  // no mesh here
    if (vsize < POSITION_BYTES || MESH_BLOCK_HEAD + count * vsize > size) return 0;
    const uint64_t t = rd32(block + 4);
    if (t == 0) return 1;
    if (t + 4 > size) return 0;
    const uint64_t targets = rd16(block + t);
    if (t + 4 + targets * MESH_MORPH_ENTRY > size) return 0;
    for (uint32_t i = 0; i < targets; i++) {
        const Target g = targetOf(block + t, i);
        if (t + g.deltas + uint64_t(g.count) * MESH_DELTA_BYTES > size) return 0;
        if (g.count == count) continue;  // dense: no list
        if (g.count > count || t + g.list + uint64_t(g.count) * 2 > size) return 0;
        // Each listed index is checked here because morphBlendCpu writes through it without a
        // test.
        for (uint32_t k = 0; k < g.count; k++)
            if (rd16(block + t + g.list + 2 * k) >= count) return 0;
    }
    return 1;
}

// Returns 0 for a zero size or any device failure, releasing the buffer if it was created but
// couldn't be locked.
HgBuffer vbCreateFilled(VbFiller filler, const void* context, uint32_t size) {
    HgBuffer vb = 0;
    if (size == 0 || hostGfxCreateVertexBuffer(size, &vb) != HG_OK || !vb) return 0;
    void* out = nullptr;
    if (hostGfxLockBuffer(vb, 0, size, &out) != HG_OK || !out) {
        hostGfxReleaseBuffer(vb);
        return 0;
    }
    filler(out, size, context);
    hostGfxUnlockBuffer(vb);
    return vb;
}

int staticMeshCreate(StaticMesh* m, const uint8_t* block) {
    if (!m || !block) return 0;
    std::memset(m, 0, sizeof *m);
    m->base.ops = &kStaticOps;
    m->vertexCount = rd16(block);
    m->vertexSize = block[2];
    m->vertexKind = block[3] & 15;
    // An empty mesh counts as created, with buffer 0.
    if (m->vertexSize == 0 || m->vertexCount == 0) return 1;
    const CopySource src{block + MESH_BLOCK_HEAD};
    m->vertexBuffer = vbCreateFilled(copyFiller, &src, uint32_t(m->vertexCount) * m->vertexSize);
    return m->vertexBuffer ? 1 : 0;
}

int morphMeshCreate(MorphMesh* m, const uint8_t* block, uint32_t weightSlots) {
    if (!m || !block) return 0;
    std::memset(m, 0, sizeof *m);
    if (!staticMeshCreate(&m->base, block)) return 0;
    // Replaces the static operations that staticMeshCreate has just set.
    m->base.base.ops = &kMorphOps;
    // The block is kept by pointer, not copied: cloning and processor blending read it later, so
    // it must outlive the mesh and its clones.
    m->block = block;
    const uint32_t t = rd32(block + 4);
    if (t == 0 || m->base.vertexSize == 0) return 1;
    m->table = block + t;
    m->targetCount = rd16(m->table);
    if (m->targetCount == 0) return 1;
    // The map goes from weight slot to target and is built only when the targets could reach the
    // morph limit. Without it the draw pairs target i with weight i.
    if (m->targetCount >= meshStreams.morphLimit && weightSlots) {
        m->map = static_cast<uint16_t*>(memCalloc(weightSlots, sizeof(uint16_t)));
        if (!m->map) return 0;
        m->mapSlots = weightSlots;
        for (uint32_t j = 0; j < weightSlots; j++) m->map[j] = MESH_NO_TARGET;
        for (uint16_t i = 0; i < m->targetCount; i++) {
            const uint16_t slot = targetOf(m->table, i).slot;
            if (slot < weightSlots) m->map[slot] = i;  // slots past the model's have no weight
        }
    }
    m->deltas = static_cast<HgBuffer*>(memCalloc(m->targetCount, sizeof(HgBuffer)));
    if (!m->deltas) return 0;
    const uint32_t bytes = uint32_t(m->base.vertexCount) * MESH_DELTA_BYTES;
    for (uint16_t i = 0; i < m->targetCount; i++) {
        const Target g = targetOf(m->table, i);
        if (g.count == m->base.vertexCount) {
            const CopySource src{m->table + g.deltas};
            m->deltas[i] = vbCreateFilled(copyFiller, &src, bytes);
        } else {
            const ScatterSource src{m->table + g.list, m->table + g.deltas, g.count};
            m->deltas[i] = vbCreateFilled(scatterFiller, &src, bytes);
        }
    }
    return 1;
}

// The clone borrows the vertex buffer, map and delta buffers, so the source must outlive it. Only
// the two dynamic buffers are its own, and they exist only if there is a map.
MorphMesh* morphMeshClone(MorphMesh* m) {
    if (!m) return nullptr;
    auto* c = static_cast<MorphMesh*>(memCalloc(1, sizeof(MorphMesh)));
    if (!c) return nullptr;
    *c = *m;
    c->base.sharesBuffer = 1;
    // The struct copy brought over the source's handles; kept, they would be released twice when
    // the source is itself a clone.
    c->dynamic[0] = c->dynamic[1] = 0;
    c->current = 0;
    if (c->map) {
        const CopySource src{m->block + MESH_BLOCK_HEAD};
        const uint32_t bytes = uint32_t(m->base.vertexCount) * m->base.vertexSize;
        // Filled with whole vertices because later blends rewrite only the positions and leave the
        // remaining bytes as they are here.
        for (HgBuffer& d : c->dynamic) d = vbCreateFilled(copyFiller, &src, bytes);
    }
    return c;
}

void morphMeshRelease(MorphMesh* c) {
    if (!c) return;
    // The borrowed pointers are dropped first, or the destroy below would free what the source
    // still uses.
    c->map = nullptr;
    c->deltas = nullptr;
    c->targetCount = 0;
    morphMeshDestroy(c);
    memFree(c);
}

void morphMeshDestroy(MorphMesh* m) {
    if (!m) return;
    if (m->deltas) {
        for (uint16_t i = 0; i < m->targetCount; i++)
            if (m->deltas[i]) hostGfxReleaseBuffer(m->deltas[i]);
        memFree(m->deltas);
        m->deltas = nullptr;
    }
    for (HgBuffer& d : m->dynamic)
        if (d) {
            hostGfxReleaseBuffer(d);
            d = 0;
        }
    if (m->map) memFree(m->map);
    m->map = nullptr;
    staticMeshDestroy(&m->base);
}

void staticMeshDestroy(StaticMesh* m) {
    if (!m) return;
    // A clone only forgets the shared buffer; the mesh that created it releases it.
    if (m->vertexBuffer && !m->sharesBuffer) hostGfxReleaseBuffer(m->vertexBuffer);
    m->vertexBuffer = 0;
}

void staticMeshDraw(StaticMesh* m, const MeshModel*) {
    if (!m) return;
    meshStreams.vertexKindFlag = m->vertexKind > 1;
    grSetMorphWeights(0, nullptr);
    const uint32_t previous = meshStreams.bound;
    bind(0, m->vertexBuffer, m->vertexSize);
    finishStreams(previous, 1);
}

// Restarts from the block's base positions each time, so weights don't build up from draw to draw.
// A target's contribution is weight times delta, and several targets on one vertex add up.
void morphBlendCpu(const MorphMesh* m, uint8_t* dst, const MorphPair* pairs, uint32_t count) {
    const uint32_t vs = m->base.vertexSize, n = m->base.vertexCount;
    const uint8_t* src = m->block + MESH_BLOCK_HEAD;
    for (uint32_t v = 0; v < n; v++) std::memcpy(dst + v * vs, src + v * vs, POSITION_BYTES);
    for (uint32_t p = 0; p < count; p++) {
        const Target g = targetOf(m->table, pairs[p].target);
        const float w = pairs[p].weight;
        const uint8_t* deltas = m->table + g.deltas;
        const bool dense = g.count == n;
        for (uint32_t k = 0; k < g.count; k++) {
            const uint32_t v = dense ? k : rd16(m->table + g.list + 2 * k);
            float pos[3], d[3];
            std::memcpy(pos, dst + v * vs, POSITION_BYTES);
            std::memcpy(d, deltas + k * MESH_DELTA_BYTES, MESH_DELTA_BYTES);
            for (int i = 0; i < 3; i++) pos[i] += w * d[i];
            std::memcpy(dst + v * vs, pos, POSITION_BYTES);
        }
    }
}

void morphMeshDraw(MorphMesh* m, const MeshModel* model) {
    if (!m) return;
    meshStreams.vertexKindFlag = m->base.vertexKind > 1;
    const uint32_t previous = meshStreams.bound;
    uint32_t streams = 0;
    float weights[MESH_MAX_STREAMS];
    const uint32_t slots = model ? model->weightSlots : 0;
    const float* w = model ? model->weights : nullptr;
    if (!m->map) {
        bind(streams++, m->base.vertexBuffer, m->base.vertexSize);
        for (uint32_t i = 0; i < m->targetCount && i < slots && w; i++) {
            // A zero weight takes no stream, so the limited streams go to targets that move
            // something.
            if (w[i] == 0.0f) continue;
            if (streams >= meshStreams.streamLimit) break;  // too many clusters: the rest wait
            // Stream 0 is the base mesh, so the weight at index k belongs to stream k + 1.
            weights[streams - 1] = w[i];
            bind(streams++, m->deltas[i], MESH_DELTA_BYTES);
        }
    } else {
        // Main thread only: one pool of pairs serves every draw.
        static MorphPair pairs[MORPH_PAIRS_MAX];
        uint32_t count = 0;
        const uint32_t n = slots < m->mapSlots ? slots : m->mapSlots;
        // Pairs are gathered in slot order, so the lowest active slots keep their own streams when
        // there are too many.
        for (uint32_t j = 0; j < n && w && count < MORPH_PAIRS_MAX; j++)
            if (m->map[j] != MESH_NO_TARGET && w[j] != 0.0f) pairs[count++] = {w[j], m->map[j]};
        const uint32_t limit = meshStreams.morphLimit;
        if (count < limit) {
            bind(streams++, m->base.vertexBuffer, m->base.vertexSize);
            for (uint32_t p = 0; p < count; p++) {
                weights[streams - 1] = pairs[p].weight;
                bind(streams++, m->deltas[pairs[p].target], MESH_DELTA_BYTES);
            }
        } else {
            // Alternates between the two buffers, so the one written by the previous blend isn't
            // overwritten straight away.
            m->current ^= 1;
            const HgBuffer dyn = m->dynamic[m->current];
            const uint32_t bytes = uint32_t(m->base.vertexCount) * m->base.vertexSize;
            void* out = nullptr;
            // Only clones hold processor buffers: the mesh itself (or one whose
            // buffer will not lock) draws its base vertices, unmorphed, rather
            // than nothing.
            if (!dyn || hostGfxLockBuffer(dyn, 0, bytes, &out) != HG_OK || !out) {
                grSetMorphWeights(0, nullptr);
                bind(0, m->base.vertexBuffer, m->base.vertexSize);
                finishStreams(previous, 1);
                return;
            }
            // With a limit of 6 and 9 active targets, pairs 6 to 8 are blended here and pairs 0 to
            // 5 are bound as streams below.
            morphBlendCpu(m, static_cast<uint8_t*>(out), pairs + limit, count - limit);
            bind(streams++, dyn, m->base.vertexSize);
            hostGfxUnlockBuffer(dyn);
            for (uint32_t p = 0; p < limit; p++) {
                weights[streams - 1] = pairs[p].weight;
                bind(streams++, m->deltas[pairs[p].target], MESH_DELTA_BYTES);
            }
        }
    }
    grSetMorphWeights(uint8_t(streams - 1), streams > 1 ? weights : nullptr);
    finishStreams(previous, streams);
}
