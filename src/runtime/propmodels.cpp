// Scene props: placements read from the scene's block, checked against its
// size, each built as a model of one mesh entry on draw list 1.
#include "runtime/propmodels.h"

#include <cmath>
#include <cstring>

#include "runtime/memory.h"

namespace {

// Read when a model is built, so a change affects only later builds.
uint8_t gSecondary;

// The placements' units are five times the scene's, and x is mirrored.
constexpr float kPlacementToScene[3] = {-0.2f, 0.2f, 0.2f};
constexpr int kPropList = 1;

bool readHead(const uint8_t* block, uint32_t size, PropPlacementHead* head) {
    if (!block || size < sizeof(PropPlacementHead)) return false;
    std::memcpy(head, block, sizeof *head);
    return true;
}

// The placement array's reach in bytes (64 bits: a count near 2^32 must not wrap).
bool placementsFit(const PropPlacementHead& h, uint32_t count, uint32_t size) {
    return uint64_t(h.placements) + uint64_t(count) * sizeof(PropPlacement) <= size;
}

// Does no bounds check: p must be below a count that placementsFit has accepted.
void readPlacement(const uint8_t* block, const PropPlacementHead& h, uint32_t p, PropPlacement* out) {
    std::memcpy(out, block + h.placements + p * sizeof(PropPlacement), sizeof *out);
}

// Builds one model into its slot. Without a usable mesh, or if creation fails, the slot is left
// untouched.
void buildOne(ObjModel** slot, const PropPlacement& p, const PropMeshTable* table) {
    // The index is signed: a negative one names no mesh.
    if (!table || p.mesh < 0 || p.mesh >= table->count || !table->meshes || !table->meshes[p.mesh]) return;
    const MdlFile* mesh = table->meshes[p.mesh];
    ObjModel* m = objModelCreate(0, 0, 0, 1, gSecondary ? 1 : 0);
    if (!m) return;
    *slot = m;
    objModelAttachMesh(m, 0, mesh);
    m->meshes[0].shown = 1;
    if (gSecondary) {
        objModelAttachShadow(m, 0, mesh);
        m->curShadow = &m->shadows[0];
        // The shadow refers to the mesh's instance, so the mesh has to be attached before this.
        m->shadows[0].body = m->meshes[0].inst;
    }
    objModelLinkList(m, kPropList);
    // A placement at (50, 10, 5) lands at (-10, 2, 1).
    for (int i = 0; i < 3; i++) m->pos[i] = p.pos[i] * kPlacementToScene[i];
    m->rotationMode = 1;
    mathQuatFromEuler(m->quat, p.angles[0], p.angles[1], p.angles[2]);
    std::memset(m->base, 0, sizeof m->base);
    // Elements 0, 5 and 10 are the diagonal, so base is a pure scale matrix.
    for (int i = 0; i < 3; i++) m->base[5 * i] = p.scale[i];
    m->base[15] = 1.0f;
    m->drawn = 1;
}

}  // namespace

// Takes radians and writes x, y, z, w. The turns apply about x first, then y, then z; rz = pi/2
// alone gives about (0, 0, 0.707, 0.707).
void mathQuatFromEuler(float out[4], float rx, float ry, float rz) {
    const float sa = std::sin(rx / 2), ca = std::cos(rx / 2);
    const float sb = std::sin(ry / 2), cb = std::cos(ry / 2);
    const float sc = std::sin(rz / 2), cc = std::cos(rz / 2);
    out[0] = cc * cb * sa - ca * sc * sb;
    out[1] = ca * cc * sb + cb * sc * sa;
    out[2] = cb * ca * sc - cc * sb * sa;
    out[3] = sc * sb * sa + cc * cb * ca;
}

// The count is capped before the fit check, so placements beyond the cap need not fit. If the
// capped array overruns the block, the result is 0, not a shorter count.
uint32_t propBlockCount(const uint8_t* block, uint32_t size) {
    PropPlacementHead h;
    if (!readHead(block, size, &h)) return 0;
    const uint32_t n = h.count < PROP_MAX_MODELS ? h.count : PROP_MAX_MODELS;
    return placementsFit(h, n, size) ? n : 0;
}

// A caller's own array needs propBlockCount slots, set to null beforehand, since slots whose model
// can't be built are not written. With no placements the array comes back as passed.
ObjModel** propModelsBuild(ObjModel** array, const uint8_t* block, uint32_t size, const PropMeshTable* table) {
    const uint32_t n = propBlockCount(block, size);
    if (n == 0) return array;
    if (!array) array = static_cast<ObjModel**>(memCalloc(n, sizeof(ObjModel*)));
    if (!array) return nullptr;
    PropPlacementHead h;
    readHead(block, size, &h);
    for (uint32_t i = 0; i < n; i++) {
        PropPlacement p;
        // Slots run backwards over the placements: with n = 3, slot 0 takes placement 2 and slot 2
        // takes placement 0.
        readPlacement(block, h, n - 1 - i, &p);
        buildOne(&array[i], p, table);
    }
    return array;
}

// Counts the slots from the block again, so it needs the same block and size as the build. The
// array is not freed and its slots keep their old pointers.
void propModelsFree(ObjModel** array, const uint8_t* block, uint32_t size) {
    if (!array) return;
    const uint32_t n = propBlockCount(block, size);
    for (uint32_t i = 0; i < n; i++) {
        if (!array[i]) continue;
        // Off the draw list first, so the list never holds a freed model.
        objModelUnlinkList(array[i]);
        objModelFree(array[i]);
    }
}

void propSetSecondaryInstances(uint8_t flag) { gSecondary = flag; }

// Only the list's start is checked to lie inside the block; its length is up to the reader.
const uint8_t* propBlockPointList(const uint8_t* block, uint32_t size) {
    PropPlacementHead h;
    if (!readHead(block, size, &h) || h.pointList >= size) return nullptr;
    return block + h.pointList;
}

void propReset() { gSecondary = 0; }
