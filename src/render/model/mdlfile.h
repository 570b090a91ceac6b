// Model files (magic 0x20040520): one block used in place, every reference a
// byte offset from its header. The accessors trust a file mdlCheck passed;
// only mdlIsValid and mdlInstanceSize look at the magic themselves.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t MDL_FILE_MAGIC = 0x20040520u;
constexpr int MDL_MAX_NODES = 128;
constexpr int MDL_MAX_PALETTE = 19;  // c57 onwards holds 19 bone matrices
constexpr int MDL_LAST_OPCODE = 18;  // the stream also ends at any opcode above
constexpr int MDL_LINEAR_TEXTURES = 6;  // tables this long are searched binarily

struct ModelFileHeader {
    uint32_t magic;
    uint32_t nodeTableOffset;
    uint32_t materialTableOffset;
    uint32_t textureTableOffset;
    uint32_t clusterTableOffset;
    uint32_t indexDataOffset;
    uint32_t commandOffset;
    uint32_t morphTableOffset;
    uint32_t boundOffset;
    uint32_t groupTableOffset;
};
static_assert(sizeof(ModelFileHeader) == 40);

struct ModelNodeRecord {
    float rotX, rotY, rotZ;  // radians, X applied first
    float posX, posY, posZ;
};
static_assert(sizeof(ModelNodeRecord) == 24);

struct ModelMaterialRecord {
    uint8_t kind;        // lighting kind
    uint8_t unused1;
    uint8_t reflection;  // reflection amount + 1 (1: none)
    uint8_t unused3;
    uint8_t colourA[4];
    uint8_t colourB[4];
    uint8_t colourC[3];
    uint8_t unused15;
    float exponent;  // kinds 2 and 3 only
    uint8_t unused20[4];
};
static_assert(sizeof(ModelMaterialRecord) == 24);

// Bytes of every command by opcode (opcode 3 adds its palette).
extern const uint8_t mdlCommandLength[MDL_LAST_OPCODE + 1];

// Unaligned little-endian reads of a model file's words, and its header.
uint16_t mdlRead16(const uint8_t* p);
uint32_t mdlRead32(const uint8_t* p);
ModelFileHeader mdlHeader(const void* file);

int mdlIsValid(const void* file);
uint32_t mdlInstanceSize(const void* file);
uint32_t mdlSharedSize(const void* file);
uint16_t mdlGetNodeCount(const void* file);
uint16_t mdlGetMorphCount(const void* file);
uint16_t mdlGetGroupCount(const void* file);
// The N parents after the node records; a single 0xFFFF for a model of no nodes.
uint16_t mdlGetTextureCount(const void* file);
const uint16_t* mdlGetNodeParents(const void* file);
// Index of a texture number in the table, or the table's count when absent.
uint16_t mdlFindTexture(const void* file, uint16_t number);
// The rest matrix of node i (row vectors), or the identity for a model of no nodes.
void mdlNodeMatrix(const void* file, uint32_t i, float out[16]);

// 1 when size bytes hold a model file every reader can walk without leaving
// them: tables, clusters, morph lists, the command stream and its material,
// texture, cluster, node, group, index and vertex references, and the bound.
// Else 0 with "name: reason" in error.
int mdlCheck(const void* bytes, uint32_t size, const char* name, char* error, size_t errorSize);
