// Scene props: the meshes a presentation scene's prop placement block puts at
// fixed places, each turned and scaled, as models on model draw list 1, and
// the point list the same block carries for the scene effects.
#pragma once
#include <cstdint>

#include "runtime/objmodel.h"

// The block's head (little-endian, offsets from the block's start).
struct PropPlacementHead {
    uint32_t count;        ///< placements in the array
    uint32_t placements;   ///< offset of the placement array
    uint32_t pointList;    ///< offset of the point list handed to the scene effects
};
static_assert(sizeof(PropPlacementHead) == 12);

struct PropPlacement {
    int32_t mesh;       ///< index into the scene's mesh table
    float pos[3];       ///< five scene units to one, x mirrored
    float angles[3];    ///< radians about x, y and z
    float scale[3];
};
static_assert(sizeof(PropPlacement) == 40);

// The match flow keeps one array of this many model pointers; a block holds
// at most as many placements, and any beyond them are not built.
constexpr uint32_t PROP_MAX_MODELS = 50;

// The scene's meshes: count pointers, a null one a missing mesh.
struct PropMeshTable {
    int32_t count;
    const MdlFile* const* meshes;
};

// Placements the block holds, capped at PROP_MAX_MODELS; 0 for a block whose
// head or placement array does not lie inside its size.
uint32_t propBlockCount(const uint8_t* block, uint32_t size);
// Builds one model per placement whose mesh the table has, slot i from
// placement count - 1 - i. A null array is replaced by a new zero-filled one
// of count pointers (null when the block has no placements or memory runs
// out); the array is returned.
ObjModel** propModelsBuild(ObjModel** array, const uint8_t* block, uint32_t size, const PropMeshTable* table);
// Unlinks and frees every model of the block's slots; the array and its
// pointers are the caller's to clear.
void propModelsFree(ObjModel** array, const uint8_t* block, uint32_t size);
// Props built after this get a secondary entry on the same mesh.
void propSetSecondaryInstances(uint8_t flag);
// The block's point list, or null when its offset lies outside the block.
const uint8_t* propBlockPointList(const uint8_t* block, uint32_t size);
// The rotation of the three angles (x first, then y, then z) as a quaternion (x, y, z, w).
void mathQuatFromEuler(float out[4], float rx, float ry, float rz);

void propReset();  // tests: the secondary flag back to off
