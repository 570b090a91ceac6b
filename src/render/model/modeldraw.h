// Drawing a posed model file: its drawable record (node rest matrices,
// 96-byte materials, cluster objects, texture objects, index data on the
// device), the bone palette and the walk of the command stream with its
// passes and counters.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/model/shading.h"

struct GrCluster;
struct TexObject;

// The drawable record of one checked model file, built once per file.
struct GrModel {
    const uint8_t* file;
    uint32_t size;
    uint32_t flags;  // bit 0: built to its end
    uint16_t nodeCount, materialCount, clusterCount, textureCount;
    float* base;  // max(1, nodeCount) x 16: the rest matrices (each node's place at rest)
    float* restInverse;  // their rigid inverses: a vertex's way from the model into its node
    GrMaterial* materials;
    GrCluster** clusters;  // null for an empty cluster entry
    TexObject** textures;  // one reference per texture-table entry
    uint32_t indexBuffer;  // the index data as stored (drawn with vertex programs)
    uint32_t listBuffer;   // every draw as list triangles (drawn without)
    void* block;           // the allocation holding the record and its arrays
};

// Checks the file and builds its record; null with one line naming the file
// on standard error when the check refuses it. A device failure leaves the
// record with flags bit 0 clear (it then draws nothing).
GrModel* grModelBuild(const void* file, uint32_t size, const char* name);
void grModelFree(GrModel* m);
// The material of a file's record, as the shared record expands it.
void grMaterialFromFile(const uint8_t record[24], GrMaterial* out);
// A node's palette matrix for its pose matrix: the inverse rest matrix x
// the pose, so that a pose holding the node's place (the skeleton's posed
// node matrix, as the object code's posing writes it) takes the node's
// vertices from their rest place to that one.
void grModelPalette(const GrModel* m, uint32_t node, const float pose[16], float out[16]);
// Pose matrices an unposed instance starts with: the rest matrices, so that
// every palette is the identity.
void grModelRestPose(const GrModel* m, float* pose);
// The list triangles a file's draws convert to: strips without their joining
// triangles, every odd one turned, lists as they are, fans as (first, i + 1,
// i + 2). Returns the count of indices written (at most outMax).
uint32_t grModelListIndices(const void* file, uint16_t* out, uint32_t outMax);

struct AnimNode;
// The model's nodes as the list the clip player poses (nodeCount entries, at
// least one, cleared first): each node's matrix the rest matrix, parents
// linked and the nodes without one marked roots. The bind pose and mirror
// pairs are the skeleton set-up's (ui/animsetup.h).
void grModelNodeChain(const GrModel* m, AnimNode* nodes);

// A pose: the matrices of its nodes, the byte posing code sets when it wrote
// them, and what tells one posed instance from another.
struct GrPose {
    const void* key;
    const float* matrices;
    uint8_t* changed;
};
// An instance's texture state: one texture slot and one palette slot per
// entry of the model's texture table (re-pointing a palette slot draws that
// slot's texture in another texture's palette), the texture matrices (16
// floats per entry) and the mask of the entries whose matrix is used.
struct GrTexSlots {
    TexObject* const* textures;
    TexObject* const* palettes;
    const float* matrices;
    uint32_t matrixMask;
};
// Draws the model once in the current pass, posed by pose (grModelPalette per
// node), placed by world; groups: the instance's visibility bytes (null: all
// shown); slots: the instance's texture state (null: the file's own textures,
// each in its own palette, no texture matrices).
void grModelDrawRecord(const GrModel* m, const GrPose* pose, const uint8_t* groups, const float world[16],
                       const GrTexSlots* slots = nullptr);
void grModelDrawSetDisabled(uint8_t disabled);
// Forgets the last pose (its palette is built again at the next draw).
void grModelForgetPose();

void grModelPassBegin(uint32_t pass);
void grLoadBonePalette(uint32_t count, const uint8_t* nodes);
void grSetVertexFormat(uint8_t format);
void grSetModelIndexBuffer(uint32_t buffer);
void grModelDrawEndState();

// Module state of the draw path (tests read it).
struct GrDrawState {
    uint8_t disabled;
    uint8_t textureAlpha, clusterBlend, alphaBlend;
    int32_t samplerMode, detailSamplerMode;
    const void* lastPose;
    const uint8_t* lastPalette;
    uint32_t currentIndices;
    float palette[128 * 16];
};
extern GrDrawState grDraw;
void grModelDrawReset();  // tests: the state of a fresh start
