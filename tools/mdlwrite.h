// The one writer of model files (magic 0x20040520): a header of nine table
// offsets, then the node, material, texture-number, cluster, index, command,
// morph, bound and group tables. Every offset is non-zero (an empty table is
// a count of 0), indices are u16, triangles are written as lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"

constexpr uint32_t MDLW_MAGIC = 0x20040520u;
constexpr int MDLW_MAX_NODES = 128;
constexpr int MDLW_MAX_PALETTE = 19;  // bones one palette load names

// Vertex-format bits of the draw commands.
enum : uint8_t {
    MDLW_F_NORMAL = 0x01,
    MDLW_F_COLOUR = 0x02,
    MDLW_F_UV1 = 0x04,      // one texture-coordinate set (bits 2-3 count them)
    MDLW_F_BONES = 0x40,    // bits 5-7 non-zero: packed bone indices
};
constexpr uint8_t MDLW_SKINNED_LIT = MDLW_F_BONES | MDLW_F_UV1 | MDLW_F_NORMAL;  // 0x45
constexpr uint8_t MDLW_RIGID_LIT = MDLW_F_UV1 | MDLW_F_NORMAL;                  // 0x05
constexpr uint8_t MDLW_UNLIT = MDLW_F_UV1 | MDLW_F_COLOUR;                      // 0x06

// Command opcodes.
enum : uint8_t {
    MDLW_OP_END = 0,
    MDLW_OP_MATERIAL = 1,
    MDLW_OP_TEXTURE = 2,
    MDLW_OP_PALETTE = 3,
    MDLW_OP_CLUSTER = 4,
    MDLW_OP_CULLBOX = 5,
    MDLW_OP_LIST = 8,
    MDLW_OP_CULLING = 17,
};
// Material lighting kinds.
enum : uint8_t { MDLW_UNLIT_KIND = 0, MDLW_LIT = 1, MDLW_SPECULAR = 2 };
// Bound kinds.
enum : uint8_t { MDLW_BOX = 0, MDLW_SPHERE = 1 };

struct MdlwNode {
    float rot[3];  // radians about x, y, z (x applied first)
    float pos[3];
};
static_assert(sizeof(MdlwNode) == 24);

struct MdlwMaterial {
    uint8_t kind;
    uint8_t colourA[4], colourB[4], colourC[3];  // ambient, diffuse, specular sources
    float exponent;                              // specular kinds only
};

struct MdlwVertex {
    float pos[3];
    uint8_t bone[2];    // palette indices (skinned clusters)
    uint8_t weight[2];  // summing to 255 (skinned clusters)
    float normal[3];
    uint32_t colour;    // D3DCOLOR (unlit clusters)
    float uv[2];
};

// One run of triangles: the states it is drawn with and its own vertices.
struct MdlwPart {
    uint16_t material = 0;
    uint16_t texture = 0;          // index in the texture-number table
    std::vector<uint8_t> palette;  // nodes of the bone palette (skinned only)
    bool alpha = false;            // blended while drawn
    bool cullBox = false;          // a box test of its vertices before the draw
    std::vector<MdlwVertex> vertices;
    std::vector<uint16_t> triangles;  // 3 per triangle, indices into vertices
};

struct MdlwModel {
    std::vector<MdlwNode> nodes;
    std::vector<uint16_t> parents;  // per node, 0xFFFF for a root
    std::vector<MdlwMaterial> materials;
    std::vector<uint16_t> textures;  // strictly ascending texture numbers
    uint8_t format = MDLW_RIGID_LIT;  // every part's vertex format
    uint8_t bonesPerVertex = 1;       // 2 for skinned clusters
    int8_t culling = -1;              // the culling command at the start, -1 none
    std::vector<MdlwPart> parts;      // one cluster each
    uint8_t boundKind = MDLW_BOX;     // box from the vertices, or sphere
    float sphere[4] = {0, 0, 0, 0};   // centre, radius (sphere bound)
    uint16_t groups = 0;
};

// The stride of one vertex for a vertex format and bones per vertex.
int mdlwStride(uint8_t format, int bonesPerVertex);
// The bytes of the model, or empty with a line in error when it does not fit
// the format (too many nodes or palette bones, textures not ascending, an
// index past its part, more than 65535 vertices or indices).
PackBytes mdlwBuild(const MdlwModel& model, std::string* error = nullptr);

// A stand-in model: one lit material and one triangle on node 0, no nodes
// yet; mdlwAddRoot gives it nodes.
MdlwModel mdlwTriangleModel();
// Adds a root node (no turn) at (x, y, z).
void mdlwAddRoot(MdlwModel& m, float x, float y, float z);
