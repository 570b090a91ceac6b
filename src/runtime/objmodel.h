// Object models: the drawable instance behind an engine object or a scene's
// own model (placement, attached parts, skinned parts, meshes and shadows,
// each a model file with a mesh instance), the mesh-instance layer with its
// shared-data cache, the model draw lists and the scene flags, and the small
// vector and quaternion routines of the object code.
#pragma once
#include <cstdint>

#include "render/model.h"

struct AnimTrack;
struct TrackClipRest;

// Per-instance state of one model file: one block, the node matrices after
// the header.
struct MeshInstance {
    const MdlFile* file;
    uint32_t flags;  // bit 0 copied from the shared data
    ModelShared* shared;
    uint32_t nodeCount;
    float* nodeMatrices;  // max(1, nodeCount) x 16, 16-byte aligned
    uint8_t matricesChanged;  // set by grObjLockMatrices: the bone palette is rebuilt at the next draw
    uint8_t* groups;  // command-stream files: a visibility byte per part group and one for index 0, all shown at start
    // Command-stream files: a texture slot and a palette slot per entry of the
    // file's texture table (both that entry's texture at start; re-pointing the
    // palette slot draws the texture in another's palette), a texture matrix
    // each (the identity at start) and the mask of the matrices in use.
    struct GrTexSlots* texSlots;
};
uint32_t mdlInstanceSize(const MdlFile* file);

struct ObjModel;
struct ObjPart {
    const MdlFile* file;
    MeshInstance* inst;
};
struct ObjSkinned {
    uint32_t shown;
    const MdlFile* file;
    MeshInstance* inst;
    uint8_t layer;
    uint32_t word;
    const float* attach;
    void* track;
};
struct ObjMesh {
    uint32_t shown;
    const MdlFile* file;
    MeshInstance* inst;
    uint8_t layer;
    uint8_t nodeKind;  // 0 none, 1 or 2
    const float* parent;
};
struct ObjShadow {
    MeshInstance* inst;
    MeshInstance* body;
    const MdlFile* file;
    void* blob;
    float blobSize;
};
// A skeleton: its nodes (AnimNode, list order) and its track
// (ObjSkeletonTrack of render/track.h: the clip player's track and the rest
// pose its clips are built for).
struct ObjSkeletonPair {
    void* nodes;
    void* track;
};
// The pair's track and its rest pose; null without a track.
AnimTrack* objSkeletonTrack(const ObjSkeletonPair* pair);
const TrackClipRest* objSkeletonRest(const ObjSkeletonPair* pair);
// Static skeleton tables of an object kind: the partner map of its nodes (one
// byte per node: 255 none, its own index unpaired, else the partner's index).
struct ObjSkeletonData {
    uint32_t count;
    const uint8_t* partners;
};
// Nodes a model's node-scale table covers (an object's 19 bone scales);
// nodes beyond it are posed unscaled.
constexpr uint32_t OBJ_MODEL_SCALED_NODES = 19;

using ObjHook = void (*)(void* arg);

struct ObjModel {
    uint8_t drawn, linked, list;
    uint8_t skeletonCount;  // skeletons + 2 when nonzero
    int8_t partCount, skinnedCount, meshCount, shadowCount;
    uint8_t fogClass, cleared, rotationMode;
    ObjSkeletonPair* skeletons;
    ObjSkeletonPair* extraSkeleton;
    ObjPart* parts;
    ObjSkinned* skinned;
    ObjMesh* meshes;
    ObjShadow* shadows;
    ObjSkeletonPair* curSkeleton[2];
    ObjPart* curBody[2];
    ObjShadow* curShadow;
    float quat[4];
    float world[16];
    float base[16];
    float pos[4];
    float rot[4];
    float* nodeScales;
    float ones[4];
    float lightFactor, fade, fogFactor;
    uint32_t lightScene;
    ObjHook preDraw, postDraw;
    void* preArg;
    void* postArg;
    ObjModel* next;
    float lightRamp[3];  // the ball's light ramp, set by the match each frame
};

// Bytes a model of these counts takes: the header and its five arrays.
uint32_t objModelSize(int skeletons, int parts, int skinned, int meshes, int shadows);
ObjModel* objModelCreate(int skeletons, int parts, int skinned, int meshes, int shadows);
void objModelFree(ObjModel* m);
void objModelUnbindParts(ObjModel* m);

int objModelAttachPart(ObjModel* m, int i, const MdlFile* file);
void objModelDetachPart(ObjModel* m, int i);
int objModelAttachSkinned(ObjModel* m, int i, const MdlFile* file);
void objModelDetachSkinned(ObjModel* m, int i);
void objModelSetSkinnedMatrix(ObjModel* m, int i, const float* matrix);
void objModelSetSkinnedLayer(ObjModel* m, int i, uint8_t layer);
int objModelAttachMesh(ObjModel* m, int i, const MdlFile* file);
void objModelDetachMesh(ObjModel* m, int i);
void objModelSetMeshParent(ObjModel* m, int i, const float* matrix);
void objModelSetMeshLayer(ObjModel* m, int i, uint8_t layer);
int objModelAttachShadow(ObjModel* m, int i, const MdlFile* file);
void objModelDetachShadow(ObjModel* m, int i);
void objModelSetShadowBlob(ObjModel* m, int i, void* sprite, float size);
void objModelClearShadowBlob(ObjModel* m, int i);

// Node value setters over every attached instance of the model.
void objModelSetNodeValueAB(ObjModel* m, int slot, uint32_t value);
void objModelSetNodeValueB(ObjModel* m, int slot, uint32_t value);

using ObjPartRoutine = void (*)(const MdlFile* file, MeshInstance* inst, void* arg);
void objModelForEachPart(ObjModel* m, ObjPartRoutine routine, void* arg);

// Model draw lists 0..2: newest first.
void objModelLinkList(ObjModel* m, int list);
void objModelUnlinkList(ObjModel* m);
ObjModel* objModelListHead(int list);
void objModelSetDrawHook(ObjModel* m, ObjHook routine, void* arg);

void objSetSceneActive(int flag);
void objSetSceneUpdate(int flag);
int objGetSceneActive();
int objGetSceneUpdate();
void objSceneClear();
// Both scene flags cleared and the frame-time scale set to the scene's 60 frames a second.
constexpr float kSceneFrameTimeScale = 60.0f;
void objSceneReset();

// Skeletons: every pair (skeletons + 2 of them) gets a node chain as long as
// the part with the most nodes, posed at rest from that part's node matrices.
void objModelBuildSkeletons(ObjModel* m, const ObjSkeletonData* data);
void objModelFreeSkeletons(ObjModel* m);
// Starts the default track of a motion block (the track at the block's own
// u16 offset 20) on every skeleton.
void objModelStartTracks(ObjModel* m, const void* block, float speed);
// The track takes the clip of the block's default track built for the rest pose.
void sysAnimTrackStart(AnimTrack* t, const void* block, float speed, const TrackClipRest* rest);
void objAnimTrackStartSkeleton(ObjSkeletonPair* pair, const void* block, float speed);
// Writes the instance's node matrices from the skeleton's node matrices; with
// scales, node k's rows are scaled by scales[4k..4k+3] and its last element is 1.
void objModelPoseNodes(const ObjSkeletonPair* skeleton, const MdlFile* file, MeshInstance* inst,
                       const float* scales);

// Mesh-instance layer (0 on success).
int meshInstanceInit(const MdlFile* file, MeshInstance* inst);
void meshInstanceRelease(MeshInstance* inst);
void meshCacheClear();
// Tests: forget the cache, the draw lists and the scene flags (frees nothing).
void objModelStateReset();
// References the cache holds on a file's shared data; 0 when it has none.
int meshCacheRefs(const MdlFile* file);
float* meshGetNodeRecord(const MdlFile* file, MeshInstance* inst, uint32_t node);
// Command-stream files: re-points the texture slot (MESH_SLOT_TEXTURE), the
// palette slot (MESH_SLOT_PALETTE) or both of the instance's entry for
// texture number `number` at the texture `texture` names; 0 when the file
// has no such entry (nothing changes), 1 when done.
enum : int { MESH_SLOT_TEXTURE = 1, MESH_SLOT_PALETTE = 2, MESH_SLOT_BOTH = 3 };
int meshSetTextureSlots(MeshInstance* inst, uint32_t number, uint32_t texture, int which);
// 1 when the instance's file has a texture-table entry for texture number `number`.
int meshHasTextureEntry(const MeshInstance* inst, uint32_t number);

void vecCross(const float a[3], const float b[3], float out[3]);
void quatFromEuler(float out[4], const float angles[3]);
void quatRotateVector(float out[3], const float q[4], const float v[3]);
void quatArc(float out[4], const float a[3], const float b[3]);
void quatBlend(float out[4], const float a[4], const float b[4], float t);
void sysSetWord12(void* record, uint32_t value);
