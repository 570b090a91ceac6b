#include "render/model.h"

#include <cstring>

namespace {

int indicesPlain;

template <typename T>
T readAt(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A table of a u16 count and count records of recSize bytes at off; absent
// (offset 0) gives count 0. Returns 0 when it does not fit in the file.
int table(const uint8_t* f, uint32_t size, uint32_t off, uint32_t recSize, uint32_t* count, const uint8_t** recs) {
    *count = 0;
    *recs = nullptr;
    if (off == 0) return 1;
    if (off > size || size - off < 2) return 0;
    uint32_t n = readAt<uint16_t>(f + off);
    uint64_t need = 2 + uint64_t(n) * recSize;  // widened: count x size
    if (need > size - off) return 0;
    *count = n;
    *recs = f + off + 2;
    return 1;
}

// Indices a part reads from the index data.
uint64_t partSpan(const MdlPartRec& p) {
    if (p.count == 0) return 0;
    if (p.kind == MDL_LIST) return uint64_t(p.count) * 3;
    return uint64_t(p.count) + 2;  // strips: each triangle past the first adds one
}

}  // namespace

int mdlIsModel(const void* file, uint32_t size) {
    if (!file || size < sizeof(MdlHeader)) return 0;
    return readAt<uint32_t>(static_cast<const uint8_t*>(file)) == MDL_MAGIC;
}

int mdlOpen(const void* file, uint32_t size, MdlView* out) {
    *out = MdlView{};
    if (!mdlIsModel(file, size)) return 0;
    const uint8_t* f = static_cast<const uint8_t*>(file);
    MdlHeader h = readAt<MdlHeader>(f);
    MdlView v{};
    v.file = f;
    v.size = size;
    if (!table(f, size, h.nodeOffset, sizeof(MdlNodeRec), &v.nodeCount, &v.nodes)) return 0;
    if (v.nodes) {
        // The parent list follows the node records.
        const uint64_t end = uint64_t(v.nodes - f) + uint64_t(v.nodeCount) * sizeof(MdlNodeRec);
        if (uint64_t(v.nodeCount) * 2 > size - end) return 0;
        v.parents = f + end;
    }
    if (!table(f, size, h.materialOffset, sizeof(MdlMaterialRec), &v.materialCount, &v.materials)) return 0;
    if (!table(f, size, h.partOffset, sizeof(MdlPartRec), &v.partCount, &v.parts)) return 0;
    if (h.wordOffset) {
        if (h.wordOffset > size || size - h.wordOffset < 2) return 0;
        v.word = readAt<uint16_t>(f + h.wordOffset);
    }
    if (h.indexFormatOffset) {
        if (h.indexFormatOffset > size || size - h.indexFormatOffset < 4) return 0;
        v.indexFormat = readAt<uint32_t>(f + h.indexFormatOffset);
    }
    if (h.indexOffset) {
        if (h.indexOffset > size || size - h.indexOffset < 4) return 0;
        uint32_t n = readAt<uint32_t>(f + h.indexOffset);
        if (uint64_t(n) * 2 > size - h.indexOffset - 4) return 0;
        v.indexCount = n;
        v.indices = f + h.indexOffset + 4;
    }
    if (h.partExtraOffset) {
        if (h.partExtraOffset > size || uint64_t(v.partCount) * 4 > size - h.partExtraOffset) return 0;
        v.partExtra = f + h.partExtraOffset;
        for (uint32_t i = 0; i < v.partCount; i++) {
            uint32_t off = readAt<uint32_t>(v.partExtra + i * 4);
            if (off && (off > size || size - off < 4)) return 0;
        }
    }
    for (uint32_t i = 0; i < v.partCount; i++) {
        MdlPartRec p = readAt<MdlPartRec>(v.parts + i * sizeof(MdlPartRec));
        if (p.kind != MDL_STRIP && p.kind != MDL_LIST && p.kind != MDL_STRIP_TRIPLES) return 0;
        if (uint64_t(p.firstIndex) + partSpan(p) > v.indexCount) return 0;
    }
    *out = v;
    return 1;
}

MdlNodeRec mdlNode(const MdlView* v, uint32_t i) { return readAt<MdlNodeRec>(v->nodes + i * sizeof(MdlNodeRec)); }
MdlMaterialRec mdlMaterial(const MdlView* v, uint32_t i) {
    return readAt<MdlMaterialRec>(v->materials + i * sizeof(MdlMaterialRec));
}
MdlPartRec mdlPart(const MdlView* v, uint32_t i) { return readAt<MdlPartRec>(v->parts + i * sizeof(MdlPartRec)); }
uint16_t mdlIndex(const MdlView* v, uint32_t i) { return readAt<uint16_t>(v->indices + i * 2); }

uint32_t mdlPartExtraWord(const MdlView* v, uint32_t i) {
    if (!v->partExtra || i >= v->partCount) return 0;
    uint32_t off = readAt<uint32_t>(v->partExtra + i * 4);
    return off ? readAt<uint32_t>(v->file + off) : 0;
}

uint32_t mdlGetNodeCount(const MdlView* v) { return v->nodeCount; }

uint16_t mdlGetParent(const MdlView* v, uint32_t i) {
    if (!v->parents || i >= v->nodeCount) return MDL_NO_PARENT;
    return readAt<uint16_t>(v->parents + i * 2);
}

void mdlSetIndicesPlain(int on) { indicesPlain = on ? 1 : 0; }
int mdlIndicesPlain() { return indicesPlain; }

uint32_t mdlSharedSize(const MdlView* v) {
    uint32_t nodes = v->nodeCount ? v->nodeCount : 1;
    // Counts are u16, so the total stays far below 32 bits.
    return uint32_t(sizeof(ModelShared)) + 15 + nodes * 64 + v->materialCount * uint32_t(sizeof(MeshMaterial)) +
           v->partCount * uint32_t(sizeof(MeshObject*));
}
