/*
 * Builds, fills and frees the display models of engine objects. A model is one zeroed block
 * holding its record and its part, skinned, mesh and shadow entries; mesh instances are attached
 * to these by index. Instances of the same file share one counted cache entry, so each successful
 * meshInstanceInit needs its meshInstanceRelease. Skeletons are built after the parts are
 * attached, since the part with the most nodes gives the chain; then tracks are started, and
 * posing copies the chain's matrices into an instance. Linked models sit on one of three draw
 * lists. Vector and quaternion helpers and the scene flags stand beside this.
 */
#include "runtime/objmodel.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "render/model/mdlfile.h"
#include "render/model/modeldraw.h"
#include "render/texobj.h"
#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/meshshared.h"
#include "runtime/motionclip.h"
#include "ui/animsetup.h"

namespace {

// Shared data of the model files in use, one entry per file.
constexpr int kCacheSize = 256;
// A null file marks a free entry. The entry owns the shared data, and refs counts the instances
// using it, not the models.
struct CacheEntry {
    const MdlFile* file;
    ModelShared* shared;
    int refs;
};
CacheEntry meshCache[kCacheSize];

ObjModel* listHead[3];
uint8_t sceneDraw, sceneUpdate;

// Called with null, it finds a free entry; null then means that the cache is full.
CacheEntry* cacheFind(const MdlFile* file) {
    for (CacheEntry& e : meshCache)
        if (e.file == file) return &e;
    return nullptr;
}

// Rounds up to a multiple of 16: 1 gives 16, 16 stays 16 and 17 gives 32.
uint32_t align16(uint32_t n) { return (n + 15u) & ~15u; }

// The instance and its arrays are one block, freed with a single call. A null file fails in
// meshInstanceInit and so gives null here.
MeshInstance* newInstance(const MdlFile* file) {
    auto* inst = static_cast<MeshInstance*>(memCalloc(1, mdlInstanceSize(file)));
    if (!inst) return nullptr;
    if (meshInstanceInit(file, inst) != 0) {
        memFree(inst);
        return nullptr;
    }
    return inst;
}

// Takes the pointer by reference to clear the owner's copy, so dropping twice does nothing. The
// release comes before the free because it still reads the texture slots inside the block.
void dropInstance(MeshInstance*& inst) {
    if (!inst) return;
    meshInstanceRelease(inst);
    memFree(inst);
    inst = nullptr;
}

bool inRange(int i, int8_t count) { return i >= 0 && i < count; }

}  // namespace

// Must agree with the layout that meshInstanceInit carves out: the record, 64 bytes per node
// matrix, the group bytes, then the texture slots. A file that fails the check is sized for a
// single node and no textures.
uint32_t mdlInstanceSize(const MdlFile* file) {
    uint32_t nodes = 1, groups = 0, textures = 0;
    if (file && mdlCheck(file->data, file->size, nullptr, nullptr, 0)) {
        nodes = mdlGetNodeCount(file->data) ? mdlGetNodeCount(file->data) : 1;
        groups = mdlGetGroupCount(file->data) + 1u;
        textures = mdlGetTextureCount(file->data);
    }
    // Each texture needs a 64-byte matrix and two pointers, so two textures take 160 bytes with
    // 8-byte pointers, besides the slot record. The 15 extra bytes leave room to align the start.
    const uint32_t slots = textures ? 15 + align16(sizeof(GrTexSlots)) + textures * (64 + 2 * sizeof(void*)) : 0;
    return align16(sizeof(MeshInstance)) + 15 + nodes * 64 + groups + slots;
}

// The memory at inst must have at least mdlInstanceSize(file) bytes. Returns 0 when ready; -1
// means that inst was not touched and no reference was taken.
int meshInstanceInit(const MdlFile* file, MeshInstance* inst) {
    if (!file || !inst) return -1;
    CacheEntry* e = cacheFind(file);
    if (!e) {
        // The free entry is looked for before the shared data is built, so a full cache leaves
        // nothing to undo.
        CacheEntry* free = cacheFind(nullptr);
        if (!free) return -1;
        ModelShared* s = meshSharedBuild(file->data, file->size);
        if (!s) return -1;
        *free = CacheEntry{file, s, 0};
        e = free;
    }
    // Counted after the last failing return, so a failed start leaves no stray reference.
    e->refs++;
    std::memset(inst, 0, sizeof *inst);
    inst->file = file;
    inst->shared = e->shared;
    inst->flags = e->shared->flags & 1u;
    inst->nodeCount = e->shared->nodeCount;
    // Rounds the address up to 16 bytes, using the spare bytes in the block size: an address
    // ending in 8 moves on by 8.
    uintptr_t at = (reinterpret_cast<uintptr_t>(inst) + sizeof(MeshInstance) + 15) & ~uintptr_t(15);
    inst->nodeMatrices = reinterpret_cast<float*>(at);
    uint32_t n = inst->nodeCount ? inst->nodeCount : 1;
    if (const GrModel* g = e->shared->drawable) {
        // Unposed, the palette (rest x pose) is the identity: the vertices draw as stored.
        grModelRestPose(g, inst->nodeMatrices);
        inst->groups = reinterpret_cast<uint8_t*>(inst->nodeMatrices + n * 16);
        std::memset(inst->groups, 0xFF, mdlGetGroupCount(file->data) + 1u);
        if (g->textureCount) {
            uintptr_t to = (reinterpret_cast<uintptr_t>(inst->groups) + mdlGetGroupCount(file->data) + 1u + 15) & ~uintptr_t(15);
            auto* slots = reinterpret_cast<GrTexSlots*>(to);
            auto* matrices = reinterpret_cast<float*>(to + align16(sizeof(GrTexSlots)));
            auto** textures = reinterpret_cast<TexObject**>(matrices + 16 * g->textureCount);
            TexObject** palettes = textures + g->textureCount;
            for (uint32_t i = 0; i < g->textureCount; i++) {
                std::memcpy(matrices + 16 * i, sysIdentityMatrix, 64);
                const uint32_t number = g->textures[i] ? g->textures[i]->number : 0;
                textures[i] = texObjFind(number);
                // A second lookup on purpose: the texture slot and the palette slot each hold
                // their own reference, and meshInstanceRelease gives back both.
                palettes[i] = texObjFind(number);
            }
            *slots = GrTexSlots{textures, palettes, matrices, 0};
            inst->texSlots = slots;
        }
        return 0;
    }
    // Without a drawable the nodes stand at the identity, and the group and slot pointers stay
    // null from the clearing above.
    for (uint32_t k = 0; k < n; k++) std::memcpy(inst->nodeMatrices + k * 16, sysIdentityMatrix, 64);
    return 0;
}

// Gives back what meshInstanceInit took but does not free the block, which belongs to the caller.
// Clearing the file pointer makes a second call do nothing.
void meshInstanceRelease(MeshInstance* inst) {
    if (!inst || !inst->file) return;
    if (GrTexSlots* s = inst->texSlots) {
        // The number of slots comes from the shared data, so the textures must be released before
        // the cache entry is let go.
        const uint32_t count = inst->shared && inst->shared->drawable ? inst->shared->drawable->textureCount : 0;
        for (uint32_t i = 0; i < count; i++) {
            texObjRelease(s->textures[i]);
            texObjRelease(s->palettes[i]);
        }
        inst->texSlots = nullptr;
    }
    CacheEntry* e = cacheFind(inst->file);
    // The last instance frees the shared data and empties the entry, which another file can then
    // take.
    if (e && --e->refs <= 0) {
        meshSharedFree(e->shared);
        *e = CacheEntry{};
    }
    inst->file = nullptr;
    inst->shared = nullptr;
}

// Frees the shared data whatever the counts say. Call it when no instance is in use, since an
// instance keeps its own pointer to that data.
void meshCacheClear() {
    for (CacheEntry& e : meshCache) {
        if (e.shared) meshSharedFree(e.shared);
        e = CacheEntry{};
    }
}

// Forgets the entries and lists without freeing anything, unlike meshCacheClear.
void objModelStateReset() {
    for (CacheEntry& e : meshCache) e = CacheEntry{};
    listHead[0] = listHead[1] = listHead[2] = nullptr;
    sceneDraw = sceneUpdate = 0;
}

int meshCacheRefs(const MdlFile* file) {
    CacheEntry* e = file ? cacheFind(file) : nullptr;
    return e ? e->refs : 0;
}

float* meshGetNodeRecord(const MdlFile*, MeshInstance* inst, uint32_t node) {
    if (!inst || !inst->nodeMatrices) return nullptr;
    // A file with no nodes still has one matrix, so node 0 is valid for it.
    uint32_t n = inst->nodeCount ? inst->nodeCount : 1;
    return node < n ? inst->nodeMatrices + node * 16 : nullptr;
}

// Puts a texture into the texture slot, the palette slot or both, as the bits of which say.
// Returns 1 if the file has an entry with that number, even when no bit is set, and 0 otherwise.
int meshSetTextureSlots(MeshInstance* inst, uint32_t number, uint32_t texture, int which) {
    // The range test comes before the cast to 16 bits; without it 0x10005 would be looked up as 5.
    if (!inst || !inst->texSlots || !inst->file || number > 0xFFFF) return 0;
    const uint16_t i = mdlFindTexture(inst->file->data, uint16_t(number));
    if (i >= mdlGetTextureCount(inst->file->data)) return 0;
    // The slot arrays live in the instance's own block (meshInstanceInit).
    auto** textures = const_cast<TexObject**>(inst->texSlots->textures);
    auto** palettes = const_cast<TexObject**>(inst->texSlots->palettes);
    for (TexObject** slot : {which & MESH_SLOT_TEXTURE ? &textures[i] : nullptr, which & MESH_SLOT_PALETTE ? &palettes[i] : nullptr}) {
        if (!slot) continue;
        // The new reference is taken before the old one is released, so setting the same texture
        // again cannot drop its last reference in between.
        TexObject* now = texObjFind(texture);  // the lookup's reference is the slot's
        texObjRelease(*slot);
        *slot = now;
    }
    return 1;
}

int meshHasTextureEntry(const MeshInstance* inst, uint32_t number) {
    if (!inst || !inst->file || number > 0xFFFF) return 0;
    return mdlFindTexture(inst->file->data, uint16_t(number)) < mdlGetTextureCount(inst->file->data);
}

// Must add up to what objModelCreate hands out. Two extra skeleton pairs are counted only when
// skeletons are asked for: 1 gives 3 pairs, 0 gives none.
uint32_t objModelSize(int skeletons, int parts, int skinned, int meshes, int shadows) {
    uint32_t n = align16(sizeof(ObjModel));
    if (skeletons) n += uint32_t(skeletons + 2) * sizeof(ObjSkeletonPair);
    n += uint32_t(parts) * sizeof(ObjPart) + uint32_t(skinned) * sizeof(ObjSkinned) +
         uint32_t(meshes) * sizeof(ObjMesh) + uint32_t(shadows) * sizeof(ObjShadow);
    return n;
}

ObjModel* objModelCreate(int skeletons, int parts, int skinned, int meshes, int shadows) {
    // Counts are stored in signed bytes; skeletons + 2 in an unsigned one.
    if (skeletons < 0 || skeletons > 253 || parts < 0 || parts > 127 || skinned < 0 || skinned > 127 || meshes < 0 ||
        meshes > 127 || shadows < 0 || shadows > 127)
        return nullptr;
    // The block is zeroed, so every entry starts empty and only the values that are not zero are
    // set below.
    auto* block = static_cast<uint8_t*>(memCalloc(1, objModelSize(skeletons, parts, skinned, meshes, shadows)));
    if (!block) return nullptr;
    auto* m = reinterpret_cast<ObjModel*>(block);
    uint8_t* at = block + align16(sizeof(ObjModel));
    if (skeletons) {
        m->skeletonCount = uint8_t(skeletons + 2);
        m->skeletons = reinterpret_cast<ObjSkeletonPair*>(at);
        // Points at the first of the two added pairs: for one skeleton that is index 1 of 3. The
        // stored count includes both, so building, starting and freeing cover them too.
        m->extraSkeleton = m->skeletons + skeletons;
        at += (skeletons + 2) * sizeof(ObjSkeletonPair);
    }
    // Hands out the next stretch of the block. A count of zero gives null, so a missing array has
    // a null pointer instead of one into its neighbour.
    auto take = [&at](int count, size_t each) -> uint8_t* {
        if (!count) return nullptr;
        uint8_t* p = at;
        at += count * each;
        return p;
    };
    m->parts = reinterpret_cast<ObjPart*>(take(parts, sizeof(ObjPart)));
    m->skinned = reinterpret_cast<ObjSkinned*>(take(skinned, sizeof(ObjSkinned)));
    m->meshes = reinterpret_cast<ObjMesh*>(take(meshes, sizeof(ObjMesh)));
    m->shadows = reinterpret_cast<ObjShadow*>(take(shadows, sizeof(ObjShadow)));
    m->partCount = int8_t(parts);
    m->skinnedCount = int8_t(skinned);
    m->meshCount = int8_t(meshes);
    m->shadowCount = int8_t(shadows);
    // These are null when the model has no skeletons or parts, which objModelAttachShadow allows
    // for.
    m->curSkeleton[0] = m->curSkeleton[1] = m->skeletons;
    m->curBody[0] = m->curBody[1] = m->parts;
    m->curShadow = m->shadows;
    m->quat[3] = 1.0f;
    std::memcpy(m->base, sysIdentityMatrix, sizeof m->base);
    m->pos[3] = 1.0f;
    m->rot[3] = 1.0f;
    for (float& f : m->ones) f = 1.0f;
    m->lightFactor = m->fade = m->fogFactor = 1.0f;
    return m;
}

// Empties all entries but keeps the model, its skeletons and its list link, so objSetup can fill
// the same model again.
void objModelUnbindParts(ObjModel* m) {
    if (!m) return;
    for (int i = 0; i < m->partCount; i++) objModelDetachPart(m, i);
    for (int i = 0; i < m->shadowCount; i++) {
        objModelDetachShadow(m, i);
        objModelClearShadowBlob(m, i);
    }
    for (int i = 0; i < m->skinnedCount; i++) objModelDetachSkinned(m, i);
    for (int i = 0; i < m->meshCount; i++) objModelDetachMesh(m, i);
}

void objModelFree(ObjModel* m) {
    if (!m) return;
    // Unlinked first, so no draw list is left pointing at freed memory.
    if (m->linked) objModelUnlinkList(m);
    for (int i = 0; i < m->partCount; i++) objModelDetachPart(m, i);
    objModelFreeSkeletons(m);
    for (int i = 0; i < m->meshCount; i++) objModelDetachMesh(m, i);
    for (int i = 0; i < m->skinnedCount; i++) objModelDetachSkinned(m, i);
    for (int i = 0; i < m->shadowCount; i++) {
        objModelDetachShadow(m, i);
        objModelClearShadowBlob(m, i);
    }
    memFree(m);
}

// The old instance is dropped before the new one is made, so a failure leaves the part empty and
// does not bring back the earlier mesh. A null file counts as a failure.
int objModelAttachPart(ObjModel* m, int i, const MdlFile* file) {
    if (!m || !inRange(i, m->partCount)) return -1;
    objModelDetachPart(m, i);
    MeshInstance* inst = newInstance(file);
    if (!inst) return -1;
    m->parts[i] = ObjPart{file, inst};
    return 0;
}

void objModelDetachPart(ObjModel* m, int i) {
    if (!m || !inRange(i, m->partCount)) return;
    dropInstance(m->parts[i].inst);
    m->parts[i].file = nullptr;
}

int objModelAttachSkinned(ObjModel* m, int i, const MdlFile* file) {
    if (!m || !inRange(i, m->skinnedCount)) return -1;
    objModelDetachSkinned(m, i);
    MeshInstance* inst = newInstance(file);
    if (!inst) return -1;
    ObjSkinned& s = m->skinned[i];
    s.file = file;
    s.inst = inst;
    // Each attach goes back to the model's base matrix, so objModelSetSkinnedMatrix has to be
    // called after it.
    s.attach = m->base;
    return 0;
}

void objModelDetachSkinned(ObjModel* m, int i) {
    if (!m || !inRange(i, m->skinnedCount)) return;
    ObjSkinned& s = m->skinned[i];
    dropInstance(s.inst);
    s.file = nullptr;
    // The track is only forgotten here, not freed.
    s.track = nullptr;
}

// Keeps the pointer, not a copy: the matrix must stay in place while the entry uses it, and later
// changes to it are seen.
void objModelSetSkinnedMatrix(ObjModel* m, int i, const float* matrix) {
    if (m && inRange(i, m->skinnedCount)) m->skinned[i].attach = matrix;
}
void objModelSetSkinnedLayer(ObjModel* m, int i, uint8_t layer) {
    if (m && inRange(i, m->skinnedCount)) m->skinned[i].layer = layer;
}

int objModelAttachMesh(ObjModel* m, int i, const MdlFile* file) {
    if (!m || !inRange(i, m->meshCount)) return -1;
    objModelDetachMesh(m, i);
    MeshInstance* inst = newInstance(file);
    if (!inst) return -1;
    ObjMesh& e = m->meshes[i];
    e.file = file;
    e.inst = inst;
    // The parent is reset on each attach too, so a parent set with objModelSetMeshParent earlier
    // is lost.
    e.parent = m->base;
    return 0;
}

void objModelDetachMesh(ObjModel* m, int i) {
    if (!m || !inRange(i, m->meshCount)) return;
    dropInstance(m->meshes[i].inst);
    m->meshes[i].file = nullptr;
}

void objModelSetMeshParent(ObjModel* m, int i, const float* matrix) {
    if (m && inRange(i, m->meshCount)) m->meshes[i].parent = matrix;
}
void objModelSetMeshLayer(ObjModel* m, int i, uint8_t layer) {
    if (m && inRange(i, m->meshCount)) m->meshes[i].layer = layer;
}

int objModelAttachShadow(ObjModel* m, int i, const MdlFile* file) {
    if (!m || !inRange(i, m->shadowCount)) return -1;
    objModelDetachShadow(m, i);
    ObjShadow& s = m->shadows[i];
    // The body is read once, at this moment. The first current part must therefore be attached
    // before the shadow, or the shadow has no body.
    s.body = m->curBody[0] ? m->curBody[0]->inst : nullptr;
    if (!file) return 0;  // a blob-only shadow
    MeshInstance* inst = newInstance(file);
    if (!inst) return -1;
    s.file = file;
    s.inst = inst;
    return 0;
}

// Leaves the blob alone; callers that want the entry fully empty also call
// objModelClearShadowBlob.
void objModelDetachShadow(ObjModel* m, int i) {
    if (!m || !inRange(i, m->shadowCount)) return;
    dropInstance(m->shadows[i].inst);
    m->shadows[i].file = nullptr;
    m->shadows[i].body = nullptr;
}

void objModelSetShadowBlob(ObjModel* m, int i, void* sprite, float size) {
    if (!m || !inRange(i, m->shadowCount)) return;
    m->shadows[i].blob = sprite;
    m->shadows[i].blobSize = size;
}
void objModelClearShadowBlob(ObjModel* m, int i) { objModelSetShadowBlob(m, i, nullptr, 0.0f); }

// Visits parts, skinned entries, meshes and shadows in that order, leaving out entries without a
// file. A blob-only shadow has none and is passed over.
void objModelForEachPart(ObjModel* m, ObjPartRoutine routine, void* arg) {
    if (!m || !routine) return;
    for (int i = 0; i < m->partCount; i++)
        if (m->parts[i].file) routine(m->parts[i].file, m->parts[i].inst, arg);
    for (int i = 0; i < m->skinnedCount; i++)
        if (m->skinned[i].file) routine(m->skinned[i].file, m->skinned[i].inst, arg);
    for (int i = 0; i < m->meshCount; i++)
        if (m->meshes[i].file) routine(m->meshes[i].file, m->meshes[i].inst, arg);
    for (int i = 0; i < m->shadowCount; i++)
        if (m->shadows[i].file) routine(m->shadows[i].file, m->shadows[i].inst, arg);
}

// Puts the model at the head, so the latest linked comes first. A linked model is moved, even
// within the same list; a list number outside 0 to 2 changes nothing.
void objModelLinkList(ObjModel* m, int list) {
    if (!m || list < 0 || list > 2) return;
    if (m->linked) objModelUnlinkList(m);
    m->list = uint8_t(list);
    m->linked = 1;
    m->next = listHead[list];
    listHead[list] = m;
}

void objModelUnlinkList(ObjModel* m) {
    if (!m || !m->linked) return;
    // The list is found through the model's own number, which must not change while it is linked.
    ObjModel** at = &listHead[m->list];
    while (*at && *at != m) at = &(*at)->next;
    if (*at) *at = m->next;
    m->next = nullptr;
    m->linked = 0;
}

ObjModel* objModelListHead(int list) { return (list >= 0 && list <= 2) ? listHead[list] : nullptr; }

void objModelSetDrawHook(ObjModel* m, ObjHook routine, void* arg) {
    if (!m) return;
    m->preDraw = routine;
    m->preArg = arg;
}

// Sets both flags, so a separate update setting must be made after this call.
void objSetSceneActive(int flag) { sceneDraw = sceneUpdate = flag ? 1 : 0; }
void objSetSceneUpdate(int flag) { sceneUpdate = flag ? 1 : 0; }
int objGetSceneActive() { return sceneDraw; }
int objGetSceneUpdate() { return sceneUpdate; }
void objSceneClear() { sceneDraw = sceneUpdate = 0; }
void objSceneReset() {
    objSceneClear();
    // Motion lengths are counted in 1/60 s from here on: the resident and the
    // match motion sets take their frame counts from this scale as they load.
    sysSetFrameTimeScale(kSceneFrameTimeScale);
}

void vecCross(const float a[3], const float b[3], float out[3]) {
    // Worked out in a local array, so out may be a or b.
    float o[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    std::memcpy(out, o, sizeof o);
}

namespace {
// Hamilton product; quaternions are (x, y, z, w).
void qmul(const float a[4], const float b[4], float o[4]) {
    float r[4] = {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                  a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                  a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                  a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    // Copied at the end, so the result may replace either factor.
    std::memcpy(o, r, sizeof r);
}
}  // namespace

void quatFromEuler(float out[4], const float angles[3]) {
    // X turns first, then Y, then Z, as the node matrices do.
    const float qx[4] = {std::sin(angles[0] / 2), 0, 0, std::cos(angles[0] / 2)};
    const float qy[4] = {0, std::sin(angles[1] / 2), 0, std::cos(angles[1] / 2)};
    const float qz[4] = {0, 0, std::sin(angles[2] / 2), std::cos(angles[2] / 2)};
    float zy[4];
    qmul(qz, qy, zy);
    // The rightmost factor acts first, which puts the X turn before Y and Z. A half turn about X
    // alone gives (1, 0, 0, 0) within rounding.
    qmul(zy, qx, out);
}

// Computes q v q*, with the vector as a quaternion of zero w. q must have unit length, or the
// result is scaled by its squared length. A quarter turn about Z, (0, 0, 0.7071, 0.7071), takes
// (1, 0, 0) to (0, 1, 0).
void quatRotateVector(float out[3], const float q[4], const float v[3]) {
    const float p[4] = {v[0], v[1], v[2], 0};
    const float c[4] = {-q[0], -q[1], -q[2], q[3]};
    float t[4], r[4];
    qmul(q, p, t);
    qmul(t, c, r);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

// Gives the shortest turn that takes a to b. Both must be unit vectors, because their dot product
// is used as the cosine of the angle.
void quatArc(float out[4], const float a[3], const float b[3]) {
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    // For nearly equal directions the cross product is close to zero and could not be normalised
    // below, so the result is no turn.
    if (d > 0.99999f) {
        out[0] = out[1] = out[2] = 0;
        out[3] = 1;
        return;
    }
    if (d < -0.99999f) {  // opposite: a half turn about any axis square to a
        // This is a crossed with the X axis. It vanishes when a lies along X, and the cross with
        // the Y axis is used then: (1, 0, 0) turns about (0, 0, 1).
        float ax[3] = {0, a[2], -a[1]};
        float l = std::sqrt(ax[1] * ax[1] + ax[2] * ax[2]);
        if (l < 0.00001f) {
            ax[0] = -a[2];
            ax[1] = 0;
            ax[2] = a[0];
            l = std::sqrt(ax[0] * ax[0] + ax[2] * ax[2]);
        }
        out[0] = ax[0] / l;
        out[1] = ax[1] / l;
        out[2] = ax[2] / l;
        out[3] = 0;
        return;
    }
    float ax[3];
    vecCross(a, b, ax);
    float l = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
    // Half-angle formulas give sine and cosine straight from d. For directions at right angles d
    // is 0, and both come to about 0.7071.
    float s = std::sqrt((1 - d) / 2);
    out[0] = ax[0] / l * s;
    out[1] = ax[1] / l * s;
    out[2] = ax[2] / l * s;
    out[3] = std::sqrt((1 + d) / 2);
}

// Blends in a straight line and normalises the result, so the turning speed is not quite even over
// t. At 0 it gives a, at 1 it gives b or its negative, which is the same turn.
void quatBlend(float out[4], const float a[4], const float b[4], float t) {
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // A quaternion and its negative are the same turn; flipping b when the dot product is negative
    // takes the shorter way round.
    float sign = d < 0 ? -1.0f : 1.0f;
    float r[4], l = 0;
    for (int i = 0; i < 4; i++) {
        r[i] = a[i] + (sign * b[i] - a[i]) * t;
        l += r[i] * r[i];
    }
    l = std::sqrt(l);
    for (int i = 0; i < 4; i++) out[i] = l > 0 ? r[i] / l : a[i];
}

void sysSetWord12(void* record, uint32_t value) { std::memcpy(static_cast<uint8_t*>(record) + 12, &value, 4); }

namespace {

// The rest pose arrays lie in the track's own block, so two frees cover everything. The cleared
// pointers allow a second call.
void freePair(ObjSkeletonPair& p) {
    memFreeIfSet(p.track);
    memFreeIfSet(p.nodes);
    p.track = nullptr;
    p.nodes = nullptr;
}

}  // namespace

void objModelFreeSkeletons(ObjModel* m) {
    if (!m || !m->skeletons) return;
    for (int s = 0; s < m->skeletonCount; s++) freePair(m->skeletons[s]);
}

// Gives every pair its own track and node chain, all copied from the same part. Old pairs are
// freed first, so it can be called again on the same model.
void objModelBuildSkeletons(ObjModel* m, const ObjSkeletonData* data) {
    if (!m || !m->skeletons) return;
    // The part with the most nodes gives the chain (the first on a tie).
    const ObjPart* from = nullptr;
    for (int i = 0; i < m->partCount; i++) {
        const ObjPart& p = m->parts[i];
        if (p.file && p.inst && (!from || p.inst->nodeCount > from->inst->nodeCount)) from = &p;
    }
    const uint32_t n = from ? from->inst->nodeCount : 0;
    // The chain is the draw path's: parents, rest and locals from the file,
    // as its pose matrices take them.
    const GrModel* drawable = n && from->inst->shared ? from->inst->shared->drawable : nullptr;
    // A partner map shorter than the chain leaves the nodes past it unpaired.
    uint8_t* partners = nullptr;
    if (data && data->partners && n) {
        partners = static_cast<uint8_t*>(memAlloc(n));
        if (partners)
            for (uint32_t k = 0; k < n; k++) partners[k] = k < data->count ? data->partners[k] : 255;
    }
    for (int s = 0; s < m->skeletonCount; s++) {
        ObjSkeletonPair& pair = m->skeletons[s];
        freePair(pair);
        // The rest pose's rotations and translations follow the record.
        const size_t bytes = sizeof(ObjSkeletonTrack) + size_t(n) * (sizeof(float[4]) + sizeof(float[3]));
        // One block holds the record, then n rotations, then n translations: ten nodes add 160 and
        // 120 bytes.
        auto* st = static_cast<ObjSkeletonTrack*>(memCalloc(1, uint32_t(bytes)));
        auto* nodes = n ? static_cast<AnimNode*>(memCalloc(n, sizeof(AnimNode))) : nullptr;
        // The pair was already emptied above, so a failed allocation leaves it null. The starting
        // and posing routines skip such a pair, and the remaining ones are still built.
        if (!st || (n && !nodes)) {
            memFreeIfSet(st);
            memFreeIfSet(nodes);
            continue;
        }
        pair.track = st;
        pair.nodes = nodes;
        AnimTrack* t = &st->track;
        sysInitTrackRecord(t);
        t->first = nodes;
        auto* rot = reinterpret_cast<float(*)[4]>(st + 1);
        auto* pos = reinterpret_cast<float(*)[3]>(rot + n);
        if (drawable) {
            grModelNodeChain(drawable, nodes);
            animSetBindPose(nodes, drawable->base);
            animLoadMatrices(t, drawable->base);
        } else if (nodes) {
            // No drawable: one root at the identity.
            nodes[0].flags = ANIM_NODE_ROOT;
            // The nodes come zeroed, so only the ones of the identity have to be written.
            nodes[0].localRot[3] = nodes[0].localPos[3] = 1.0f;
            nodes[0].matrix[0] = nodes[0].matrix[5] = nodes[0].matrix[10] = nodes[0].matrix[15] = 1.0f;
        }
        uint32_t k = 0;
        // Copies the local pose before any track is started on it. k ends as the number of nodes
        // really in the chain, and that is the count the rest record gets.
        for (const AnimNode* d = nodes; d && k < n; d = d->next, k++) {
            std::memcpy(rot[k], d->localRot, sizeof rot[k]);
            std::memcpy(pos[k], d->localPos, sizeof pos[k]);
        }
        st->rest = TrackClipRest{k, rot, pos};
        if (partners) animSetupMirrorPairs(t, partners);
    }
    memFreeIfSet(partners);
}

// Null for a missing pair or one that was not built; sysAnimTrackStart and objModelPoseNodes rely
// on this.
AnimTrack* objSkeletonTrack(const ObjSkeletonPair* pair) {
    return pair && pair->track ? &static_cast<ObjSkeletonTrack*>(pair->track)->track : nullptr;
}

const TrackClipRest* objSkeletonRest(const ObjSkeletonPair* pair) {
    return pair && pair->track ? &static_cast<ObjSkeletonTrack*>(pair->track)->rest : nullptr;
}

void sysAnimTrackStart(AnimTrack* t, const void* block, float speed, const TrackClipRest* rest) {
    if (!t) return;
    const void* track = nullptr;
    if (block) {
        uint16_t off;
        // Bytes 20 and 21 of the block hold the track's offset from the block's start, so a value
        // of 64 means block + 64. It is copied out bytewise because the address need not be
        // aligned. A null block leaves the track null.
        std::memcpy(&off, static_cast<const uint8_t*>(block) + 20, 2);
        track = static_cast<const uint8_t*>(block) + off;
    }
    sysTrackInit(t, sysMotionClip(track, rest), sysFrameTimeDiv(speed));
}

void objAnimTrackStartSkeleton(ObjSkeletonPair* pair, const void* block, float speed) {
    if (pair) sysAnimTrackStart(objSkeletonTrack(pair), block, speed, objSkeletonRest(pair));
}

void objModelStartTracks(ObjModel* m, const void* block, float speed) {
    if (!m || !m->skeletons) return;
    for (int s = 0; s < m->skeletonCount; s++) objAnimTrackStartSkeleton(&m->skeletons[s], block, speed);
}

// Writes the k-th node of the chain to the k-th matrix of the instance, so both must number their
// nodes alike. It stops at the shorter of the two: a part with fewer nodes takes the first ones of
// the chain.
void objModelPoseNodes(const ObjSkeletonPair* skeleton, const MdlFile*, MeshInstance* inst, const float* scales) {
    if (!skeleton || !skeleton->track || !inst || !inst->nodeMatrices) return;
    const AnimTrack* t = objSkeletonTrack(skeleton);
    uint32_t k = 0;
    for (const AnimNode* n = t->first; n && k < inst->nodeCount; n = n->next, k++) {
        float* out = inst->nodeMatrices + 16 * k;
        // Scales come four to a node, so node 3 uses floats 12 to 15. Nodes past the scaled range,
        // or all of them when no scales are given, are copied unchanged.
        if (!scales || k >= OBJ_MODEL_SCALED_NODES) {
            std::memcpy(out, n->matrix, 64);
            continue;
        }
        grMatrixScaleRows(out, n->matrix, scales + 4 * k);
    }
}
