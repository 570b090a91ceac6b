// Model files: the reading of their header and tables, in one place. Every
// table offset, count and index of a file is checked against its size before
// anything is taken from it (model files are outside bytes).
//
// Layout (little-endian; offsets from the file's start, 0 = table absent):
//   header (32 bytes): magic 0x20040520, then the offsets of the node table,
//   the material table, a u16 word, the part table, the index data, the
//   index-format word and the part-extra table.
//   node table: u16 count, count x MdlNodeRec, then count x u16 parent
//   indices (0xFFFF: a root; the skeleton of a body follows them).
//   material table: u16 count, count x MdlMaterialRec.
//   part table: u16 count, count x MdlPartRec.
//   index data: u32 index count, that many u16 indices.
//   index-format word: u32 (the skinning word handed to skinned parts).
//   part-extra table: one u32 per part, the offset of its extra data (0 =
//   none); extra data starts with a u32 word (0 = a plain part).
#pragma once
#include <cstdint>

constexpr uint32_t MDL_MAGIC = 0x20040520u;

struct MdlHeader {
    uint32_t magic;
    uint32_t nodeOffset;
    uint32_t materialOffset;
    uint32_t wordOffset;
    uint32_t partOffset;
    uint32_t indexOffset;
    uint32_t indexFormatOffset;
    uint32_t partExtraOffset;
};
static_assert(sizeof(MdlHeader) == 32);

struct MdlNodeRec {
    float rx, ry, rz;  // rotation about X, Y, Z in radians
    float tx, ty, tz;
};
static_assert(sizeof(MdlNodeRec) == 24);

struct MdlMaterialRec {
    uint8_t unused0[4];
    uint8_t kind;
    uint8_t unused5;
    uint8_t indexPlusOne;
    uint8_t unused7;
    uint8_t colourA[4];
    uint8_t colourB[4];
    uint8_t colourC[3];
    uint8_t unused19;
    float param;  // kinds 2 and 3
};
static_assert(sizeof(MdlMaterialRec) == 24);

// Index kinds of a part.
enum : uint8_t { MDL_STRIP = 7, MDL_LIST = 8, MDL_STRIP_TRIPLES = 9 };

struct MdlPartRec {
    uint8_t kind;
    uint8_t unused1;
    uint16_t vertexCount;
    uint32_t count;       // triangles
    uint32_t firstIndex;  // into the index data
    uint32_t unused12;
};
static_assert(sizeof(MdlPartRec) == 16);

// A checked file: tables as addresses into the caller's bytes (records may
// be unaligned; read them through mdlNode / mdlMaterial / mdlPart).
struct MdlView {
    const uint8_t* file;
    uint32_t size;
    uint32_t nodeCount, materialCount, partCount, indexCount;
    const uint8_t* nodes;
    const uint8_t* parents;     // u16 per node
    const uint8_t* materials;
    const uint8_t* parts;
    const uint8_t* indices;     // u16 each
    const uint8_t* partExtra;   // u32 per part, or null
    uint16_t word;
    uint32_t indexFormat;
};

// 1 when the block is at least a header long and starts with the magic.
int mdlIsModel(const void* file, uint32_t size);
// Checks the whole file; 1 with the view filled, 0 (view zeroed) when any
// table, record or part's index range lies outside the file or a part has an
// unknown kind.
int mdlOpen(const void* file, uint32_t size, MdlView* out);
MdlNodeRec mdlNode(const MdlView* v, uint32_t i);
MdlMaterialRec mdlMaterial(const MdlView* v, uint32_t i);
MdlPartRec mdlPart(const MdlView* v, uint32_t i);
uint16_t mdlIndex(const MdlView* v, uint32_t i);
// First word of part i's extra data; 0 when it has none.
uint32_t mdlPartExtraWord(const MdlView* v, uint32_t i);
uint32_t mdlGetNodeCount(const MdlView* v);
// Node i's parent index; MDL_NO_PARENT for a root and for an index past the nodes.
constexpr uint16_t MDL_NO_PARENT = 0xFFFF;
uint16_t mdlGetParent(const MdlView* v, uint32_t i);

// Whether the index data are stored as a plain triangle list already (a
// renderer-wide setting; 0 at start).
void mdlSetIndicesPlain(int on);
int mdlIndicesPlain();

// Drawable objects of a model part (plain or skinned).
struct MeshObject {
    uint8_t skinned;
    uint8_t kind;
    uint16_t vertexCount;
    uint32_t count;
    uint32_t skinWord;
};
MeshObject* staticMeshCreate(const MdlPartRec* part);
MeshObject* morphMeshCreate(const MdlPartRec* part, uint32_t skinWord);
void meshObjectDestroy(MeshObject* m);

// A material as the renderer uses it.
struct MeshMaterial {
    uint8_t kind;  // kinds 2 and 3 are both 2
    uint8_t index;
    uint8_t unused[2];
    float colourA[4], colourB[4], colourC[3];
    float param[2];     // kinds 2 and 3, else 0
    float paramClamped;  // -128..128
};
static_assert(sizeof(MeshMaterial) == 60);

// The shared drawable data of one model file, built once per file: one
// zero-filled block holding this header and its arrays.
struct ModelShared {
    const uint8_t* file;
    uint32_t fileSize;
    uint32_t flags;  // bit 0: built to its end
    float* matrices;  // nodeCount (at least 1) x 16, 16-byte aligned
    uint32_t nodeCount;
    MeshMaterial* materials;
    uint32_t materialCount;
    uint32_t indexBuffer;  // device index buffer, 0 when none
    MeshObject** parts;
    uint32_t partCount;
    uint16_t word;
    struct GrModel* drawable;  // files of the command-stream layout: what the draw path walks
};
// Bytes of the shared-data block of a checked file.
uint32_t mdlSharedSize(const MdlView* v);

// A model file as the object code holds it: its bytes and their length.
struct MdlFile {
    const void* data;
    uint32_t size;
};
