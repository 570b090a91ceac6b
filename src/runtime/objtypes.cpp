// The type descriptors of the ten object kinds: the model counts, the init and
// update routines and the skeleton tables. The dressing of each kind belongs
// to its owner; the engine's own init gives the persons their levels of
// detail, each level drawing the part of its number, and their own
// appearance record's face and kit textures.
#include <initializer_list>

#include "runtime/object.h"
#include "runtime/persondetail.h"
#include "runtime/persontype.h"
#include "render/stadiumbounds.h"

namespace {

// Distances (depth units) at which a person steps to its next coarser level.
const float kPersonLevels[5] = {0.056f, 0.6f, 2.0f, 2.4f, 4.0f};

int showLevel(EngineObject* obj, int level) {
    ObjModel* m = obj->model;
    if (!m || m->partCount <= 0) return 0;
    ObjPart* part = &m->parts[level < m->partCount ? level : m->partCount - 1];
    m->curBody[0] = m->curBody[1] = part;
    return 1;
}
int level0(EngineObject* o) { return showLevel(o, 0); }
int level1(EngineObject* o) { return showLevel(o, 1); }
int level2(EngineObject* o) { return showLevel(o, 2); }
int level3(EngineObject* o) { return showLevel(o, 3); }
int level4(EngineObject* o) { return showLevel(o, 4); }
const ObjMethod kPersonMethods[5] = {level0, level1, level2, level3, level4};

constexpr uint8_t kMeshTag = 16;

int personInit(EngineObject* obj) {
    personObjBindSlots(obj);
    personObjSelectParts(obj);
    objSetLodTable(obj, kPersonLevels, 5);
    objSetMethods(obj, kPersonMethods);
    objApplyFaceTextures(obj);
    // The players stand in the stadium's light and shade.
    obj->lightFactor = fxShadeInverseAt;
    return 1;
}
// The referee: his parts, then his own level routines, entered at level 0.
int refereeObjInit(EngineObject* obj) {
    objBindSharedPersonTracks(obj, 0);
    for (int slot : {1, 0}) objModelSetMeshLayer(obj->model, slot, kMeshTag);
    refereeObjSelectParts(obj);
    objSetLodTable(obj, kPersonLevels, 5);
    objSetMethods(obj, refereeLodRoutines);
    objSetLodFixed(obj, 0);
    objCallMethod(obj, 0);
    objApplyFaceTextures(obj);
    obj->lightFactor = fxShadeInverseAt;
    return 1;
}
int objType3Init(EngineObject* obj) {
    objType3SelectParts(obj);
    return 1;
}
int objType8Init(EngineObject* obj) {
    objType8SelectParts(obj);
    return 1;
}
// The single-level scene persons: follower record 0 takes the level-0
// body, then the type's parts, in the stadium's light and shade.
void followLevel0(EngineObject* obj) {
    ObjModel* m = obj->model;
    if (!m || m->shadowCount < 1 || m->partCount < 1) return;
    m->curShadow = &m->shadows[0];
    m->curShadow->body = m->parts[0].inst;
}
int sceneInit(EngineObject* obj, void (*selectParts)(EngineObject*)) {
    followLevel0(obj);
    selectParts(obj);
    obj->lightFactor = fxShadeInverseAt;
    return 1;
}
// The scene persons with a body track: the first shared track pair and mesh slot 0's tag.
int bodyInit(EngineObject* obj, void (*selectParts)(EngineObject*)) {
    if (obj && obj->model) {
        objBindSharedPersonTracks(obj, 0);
        objModelSetMeshLayer(obj->model, 0, kMeshTag);
    }
    return sceneInit(obj, selectParts);
}
int objType4Init(EngineObject* obj) { return bodyInit(obj, objType4SelectParts); }
int objType5Init(EngineObject* obj) { return bodyInit(obj, objType5SelectParts); }
int objType6Init(EngineObject* obj) { return sceneInit(obj, objType6SelectParts); }
int objType9Init(EngineObject* obj) { return bodyInit(obj, objType9SelectParts); }
int emptyInit(EngineObject*) { return 0; }

// A person's mirror partners: hips, knees, collar bones, shoulders, feet,
// elbows and hands pair up; the pelvis, spine, chest, neck and head have none
// (255), so a mirror reflects them where they are.
const uint8_t kPersonPartners[19] = {255, 255, 3, 2, 5, 4, 255, 8, 7, 10, 9, 255, 13, 12, 15, 14, 255, 18, 17};
// The other kinds' maps come with their model data; an empty map leaves
// every node unpaired.
const ObjSkeletonData kPersonSkeleton = {19, kPersonPartners};
const ObjSkeletonData kSkinnedSkeleton = {0, nullptr};
const ObjSkeletonData kPosedSkeleton = {0, nullptr};

const ObjTypeDesc kPerson = {2, 5, 3, 3, 2, personInit, personObjUpdate, &kPersonSkeleton};
const ObjTypeDesc kReferee = {2, 3, 3, 2, 2, refereeObjInit, refereeObjUpdate, &kPersonSkeleton};
const ObjTypeDesc kTwoPart = {1, 1, 0, 0, 2, objType3Init, objType3Update, nullptr};
const ObjTypeDesc kSkinnedA = {1, 1, 3, 1, 2, objType4Init, objType4Update, &kSkinnedSkeleton};
const ObjTypeDesc kSkinnedB = {1, 1, 3, 1, 2, objType5Init, objType5Update, nullptr};
const ObjTypeDesc kTwoMesh = {1, 1, 0, 2, 2, objType6Init, objType6Update, nullptr};
const ObjTypeDesc kPosed = {2, 1, 0, 0, 0, emptyInit, objType7Update, &kPosedSkeleton};
const ObjTypeDesc kSingle = {0, 1, 0, 0, 0, objType8Init, objType8Update, nullptr};
const ObjTypeDesc kSkinnedC = {1, 1, 3, 2, 2, objType9Init, objType9Update, nullptr};

}  // namespace

// Rows 0 and 1 are the same record.
const ObjTypeDesc* const objTypeTable[OBJ_TYPES] = {
    &kPerson, &kPerson, &kReferee, &kTwoPart, &kSkinnedA, &kSkinnedB, &kTwoMesh, &kPosed, &kSingle, &kSkinnedC,
};
