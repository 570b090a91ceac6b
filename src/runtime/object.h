// Engine objects: the 3D display objects of matches, scenes, menus and edit
// screens (persons 0..22, the ball and other posed objects), their type
// descriptors, start-up resources and the per-frame draw-list entries.
#pragma once
#include <cstdint>

#include "runtime/objmodel.h"

constexpr int OBJ_SLOTS = 35;     // object indexes 0..34; every per-object cache is indexed by it
constexpr int OBJ_PERSONS = 23;   // 0..22: the persons of a match (PersonRecord numbering)
constexpr int OBJ_TYPES = 10;
constexpr int OBJ_BONES = 19;
// The bone scales pose a body's nodes at this share of its model file's size
// (the person files are stored 8 times the size they stand in the scene).
constexpr float OBJ_BODY_NODE_SCALE = 0.125f;
constexpr int OBJ_PARAM_BYTES = 44;

enum : uint8_t { OBJ_IDLE = 0, OBJ_CREATED = 1, OBJ_SETUP = 2 };

// The person look bytes, in the order the object keeps them (EngineObject::look);
// bytes 3, 8 and 14 are not read. Which garment or accessory each picks belongs
// to the appearance data; the type routines only read them.
enum : int {
    OBJL_A = 0,              ///< 0..2: one of three heads
    OBJL_B = 1,              ///< set for every keeper (type 0)
    OBJL_LONG_SLEEVES = 2,
    OBJL_C = 4,
    OBJL_D = 5,
    OBJL_E = 6,
    OBJL_F = 7,
    OBJL_G = 9,
    OBJL_H = 10,
    OBJL_I = 11,             ///< bits 0 and 1
    OBJL_J = 12,             ///< bits 0 and 1
    OBJL_K = 13,             ///< bit 0
    OBJL_L = 15,             ///< signed, 0..3: the accessory mesh
    OBJ_LOOK_BYTES = 16,
};
constexpr int OBJ_APP_VALUES = 12;

struct EngineObject;
using ObjMethod = int (*)(EngineObject* obj);
using ObjLightRoutine = float (*)(float x, float z);

// Byte positions inside the 44-byte parameter record that the engine reads.
enum : int {
    OBJP_MODEL_ID = 0,
    OBJP_SIDE = 1,
    OBJP_DRESS_KIND = 3,
    OBJP_HEAD = 4,  // u16
    OBJP_HEIGHT = 9,
    OBJP_WEIGHT = 10,
    OBJP_BUILD = 11,
    OBJP_WIDTH_ROW = 12,
    OBJP_HEIGHT_ROW = 13,
    OBJP_DRESS_NUMBER = 16,  // u16
    OBJP_PARTS = 20,         // six part numbers, 20..25
    OBJP_DRESS = 26,         // fifteen dress bytes, 26..40
};

struct EngineObject {
    uint8_t index;
    uint8_t state;
    uint8_t visible;
    uint8_t culled;
    uint8_t cullExempt;
    uint8_t refresh;
    uint8_t linked;
    uint32_t keep;
    uint32_t type;
    ObjModel* model;
    uint8_t* appearance;  // the person's 100-byte appearance record, or null
    const char* name;     // the person's printed name, or null
    uint32_t exprMode;
    uint8_t exprIndex[2];
    uint8_t exprFrame;
    EngineObject* next;
    uint32_t cleared;
    uint32_t variant;
    union {
        uint32_t paramWords[11];
        uint8_t params[OBJ_PARAM_BYTES];
    };
    float widthScale, heightScale, depthScale;
    float axisScales[4];
    float boneScales[OBJ_BONES][4];
    uint8_t partBytes[10];
    uint8_t level;
    uint8_t levelFixed;
    uint8_t levelCount;
    const float* levelTable;
    const ObjMethod* methods;
    ObjLightRoutine lightFactor;
    float screenX, screenY, depth;
    float* position;  // pitch units; points at inlinePos unless an owner re-points it
    float inlinePos[3];
    uint16_t facing;
    uint8_t shirtNumber;  // 100 and above: no number
    uint8_t skipFirstLevel;
    uint8_t altHead;
    // Flags the type routines keep in the object's tail.
    uint8_t maskLock;
    uint8_t extraMesh;
    uint8_t look[OBJ_LOOK_BYTES];  // the person look bytes (OBJL_*) the type routines read
    // Appearance values s0..s11 the person's owner sets for the menu and
    // overlay looks (s4: the body palette range, s6: the second face set).
    uint8_t appValues[OBJ_APP_VALUES];
    uint32_t side;  // the scene person's side, 0 or 1: whose team colours tint him
    uint8_t appColour[3];  // the colour word c: r, g, b in 0..63, taken off the grey hair and skin
    uint8_t poseBuffer;  // bit 0: which of the model's two poses a pose blend keeps
    // Written by the match's person-model hooks.
    uint8_t specialDraw;  // drawn by the special path (scene and close-up motions)
    float yawOffset;      // the upper body's turn against the facing, angle units
    float sway[2];        // the body's two sway values
    // The player's look the kit dressing unpacks for the person model: T1..T9,
    // the sleeve flag, D0..D7, T10, T11, E0..E6 (names in match/core/dressing.h).
    uint8_t dressTail[27];
    uint8_t conditionLook;  // 1: the player's tired look is shown
};

using ObjInitRoutine = int (*)(EngineObject* obj);
using ObjUpdateRoutine = EngineObject* (*)(EngineObject* obj);

struct ObjTypeDesc {
    uint8_t skeletons, parts, skinned, meshes, shadows;
    ObjInitRoutine init;
    ObjUpdateRoutine update;
    const void* skeletonData;
};
extern const ObjTypeDesc* const objTypeTable[OBJ_TYPES];

// Objects and the list (newest first).
EngineObject* objCreate(int index);
EngineObject* objListHead();
void objSetVisible(EngineObject* obj, int flag);
void objSetParams(EngineObject* obj, const uint8_t record[OBJ_PARAM_BYTES]);
void objApplyParams(EngineObject* obj);
void objApplyParamsAll();
int objSetup(EngineObject* obj);
void objSetupAll();
EngineObject* objCallUpdate(EngineObject* obj);
EngineObject* objSetupAndUpdate(EngineObject* obj);
void objUpdateAll();
void objDestroy(EngineObject* obj);
void objDestroyAll();
void objRequestRefresh(EngineObject* obj);
void objRequestRefreshAll();
void objSetLodTable(EngineObject* obj, const float* table, int count);
void objSetMethods(EngineObject* obj, const ObjMethod* table);
void objSetLodFixed(EngineObject* obj, int flag);
int objCallMethod(EngineObject* obj, int slot);
int objSelectLod(EngineObject* obj);
void objSetNodeValueAB(EngineObject* obj, int node, uint32_t value);
void objSetNodeValueB(EngineObject* obj, int node, uint32_t value);
// The object's visibility byte as its palettes' alpha: 255 shown, 0 hidden.
uint8_t objGetFade(const EngineObject* obj);
void objSetHeap(uint8_t heap);
void objResetHeap();
uint8_t objGetHeap();

// Per-object caches (model file, texture A, texture B, appearance).
void objRebindModelFile(EngineObject* obj);
void objRebindTexA(EngineObject* obj);
void objRebindTexB(EngineObject* obj);
void objRebindAppearance(EngineObject* obj);
void objRebindAll(EngineObject* obj);
void objUnbindAll(EngineObject* obj, int release);
void objRebindAllModelFiles();
void objRebindAllTexA();
void objRebindAllTexB();
void objRebindAllAppearances();
void objFlushCaches();
void mdlCacheReset();

// Start-up.
void objLoadResources();
void objCreateTextures();
void objCreateCacheBuffers();

// Per-frame draw-list entries.
void objDrawPrepare();
void objUpdateModelLists();
void objDrawShadows();
void objDrawScene();
void objCullAll();
void objUpdateMatrices();
void objSetCullFocus(ObjModel* model);
void objModelDrawList(int list);
void objUpdateDetailValues();

// Tests and tools: a body-shape block used in place of the loaded one (null: the loaded one).
struct ObjBodyShape;
void objSetBodyShapeOverride(const ObjBodyShape* shape);
// Forgets the object list and the display scratch (frees nothing).
void objStateReset();
