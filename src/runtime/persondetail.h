// Person model details: the five levels of detail of the person objects, the
// face expression player, the face and decal textures and the node masks.
#pragma once
#include <cstdint>

#include "runtime/object.h"

constexpr int PERSON_LEVELS = 5;
extern const float objPersonLodTable[PERSON_LEVELS];  // 0.056, 0.6, 2, 2.4, 4
extern const ObjMethod objPersonMethods[PERSON_LEVELS];   // types 0 and 1
extern const ObjMethod objPerson2Methods[PERSON_LEVELS];  // type 2: three bodies
// Installs the level table and the method table of the object's person type.
void objInstallPersonLevels(EngineObject* obj);

int objLodLevel0(EngineObject* obj);
int objLodLevel1(EngineObject* obj);
int objLodLevel2(EngineObject* obj);
int objLodLevel3(EngineObject* obj);
int objLodLevel4(EngineObject* obj);

// Expression modes.
enum : uint32_t { EXPR_IDLE = 0, EXPR_DRIVEN = 1, EXPR_SLOT = 2, EXPR_INDEXED = 3, EXPR_RANDOM = 4 };
constexpr uint8_t EXPR_NONE = 255;
// An expression as a scene asks for it: its own three face tracks (curve
// sets, any may be null) or two indexes into the track sets.
struct ObjExprRecord {
    const void* tracks[3];
    uint8_t index[2];
};
// A table of face tracks by index. Sets 0 to 2 feed the three face parts (the
// first by the first index, the others by the second); set 3 holds the idle
// expressions picked at random.
struct ObjExprTrackSet {
    uint32_t count;
    const void* const* tracks;
};
constexpr int EXPR_SETS = 4;
void objSetExprTrackSets(const ObjExprTrackSet* sets);  // EXPR_SETS entries, or null
void objSetExprSlots(const ObjExprRecord* slots, int count);
void objSetExprSide(int side);

void objExprUpdate(EngineObject* obj, const ObjExprRecord* rec, int frame, int variant);
int objExprStep(EngineObject* obj, const ObjExprRecord* rec, int frame, int variant);
// The track of a set by index: below 2 the first, beyond the set the last.
const void* objExprTrack(int set, int index);

void objApplyFaceTextures(EngineObject* obj);
void objSetMouthStep(EngineObject* obj, uint32_t value);
// The player's tired look: on for a condition value above 2.
void objSetConditionLook(EngineObject* obj, uint32_t value);
void objApplyDecals(EngineObject* obj);
void objSetDecalOffset(float u, float v, int variant);
void objSetPartMasks(EngineObject* obj, int level);

// The object's texture-A record (head and its large and small face
// textures), from the texture caches.
int objTexARecordIndex(const EngineObject* obj);
// The same of the texture-B record (the body textures 2100 and 2150 + it).
int objTexBRecordIndex(const EngineObject* obj);

void personDetailReset();  // tests: scene state back to a fresh start
