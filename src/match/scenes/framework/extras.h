// Extra scene actors: display objects beyond the 23 persons (officials,
// stretcher bearers, menu figures) that play scene motions and move by them
// with no match logic; and the set-up, update and tear-down of such figures'
// objects, with the node switch that shows or hides parts of their models.
#pragma once
#include <cstdint>

#include "runtime/object.h"

constexpr int SCENE_EXTRA_OBJECT_FIRST = 24;  // actor n plays on display object 24 + n
constexpr int SCENE_EXTRA_ACTORS = OBJ_SLOTS - SCENE_EXTRA_OBJECT_FIRST;

struct ExtraSceneActor {
    EngineObject* object;  // display object 24 + n, null when it does not exist
    uint8_t active;
    int32_t speed;       // pitch units per step
    int32_t speedScale;  // speed at a full speed byte
    uint16_t motion;     // an alias id of the loaded scene-motion file
    uint8_t mirror;
    uint16_t facing;
    uint16_t moveDirection;
    float frameStep;  // frames per step
    float x, z;
    float velX, velZ;
    float frame;
};

// Clears record n, marks it active and binds display object 24 + n; returns
// the object (null when there is no such object, or n lies outside the pool,
// in which case nothing is marked).
EngineObject* scrExtraActorBegin(int n);
void scrExtraActorEnd(int n);
ExtraSceneActor* scrExtraActor(int n);  // null outside the pool
void scrExtraActorSetMotion(ExtraSceneActor* a, uint16_t motion, float startFrame);
void scrExtraActorStep(ExtraSceneActor* a);
void scrExtraActorsReset();  // every record cleared

// Figures' display objects.
void scrFigureSetup(EngineObject* obj, uint32_t kind, const uint8_t record[OBJ_PARAM_BYTES]);
void scrFigureRequestSceneFile(uint32_t number);
void scrFigureRequestKit(uint32_t kind, const uint8_t* record, uint32_t recordSize);
void scrFigureUpdate(EngineObject* obj);
void scrFigureDestroy(EngineObject* obj, int flag);
// The figures' shared data: the last scene file and kit delivered (null none).
const void* scrFigureSceneData();
const void* scrFigureKitData();
void scrFigureDataReset();  // forgets them (a new heap)

// Shows (1) or hides (0) a node of the object's model (its node flag).
void scrModelNodeShow(EngineObject* obj, int node, int on);
