// Scene light sets: 168-byte records of ambient colour, up to three lights in
// two states (blended per model by its light factor), fog and shadow values;
// applying one fills a light scene that the per-frame drawing reads.
#pragma once
#include <cstdint>

struct EngineObject;
struct ObjModel;
struct MdlFile;

#pragma pack(push, 1)
struct LightSetLight {
    uint32_t type;  // 0 none, 1 point, 2 spot, 3 directional, 4 point at the model, 5 attenuated point at the model
    int16_t pos[3];
    uint16_t colour[3];  // x 0.01
};
struct LightSet {
    uint32_t kind;  // 0/2 normal, 1 bright, 3 four fixed projectors, 4 unlit
    uint16_t ambient1[3];
    uint16_t reserved1;
    LightSetLight lights1[3];
    uint16_t ambient2[3];
    uint16_t reserved2;
    LightSetLight lights2[3];
    uint8_t entries[2][8];
    uint8_t colours[8];
    float fogDistance;
    float fogBase;
    float nearValue;
    float nearDistance;
    float farDistance;
    float farValue;
    float blobFactor;
};
#pragma pack(pop)
static_assert(sizeof(LightSet) == 168);

// One light of a light scene in one of its two states.
struct LightState {
    uint32_t word;
    uint32_t type;
    float position[4];  // a spot light keeps its direction here
    float colour[4];
};
static_assert(sizeof(LightState) == 40);
struct LightProjector {
    uint32_t flag;
    float position[4];
};
static_assert(sizeof(LightProjector) == 20);

constexpr int LIGHT_SCENES = 4;   // scene 0 is the one the game uses
constexpr int LIGHT_LIGHTS = 3;
constexpr int LIGHT_PROJECTORS = 4;

// What the per-frame drawing reads for every model of a scene.
struct LightScene {
    float ambient[2][4];
    uint32_t lightCount;
    uint32_t projectorCount;
    LightState lights[LIGHT_LIGHTS][2];
    LightProjector projectors[LIGHT_PROJECTORS];
    float projectorMatrix[LIGHT_PROJECTORS][16];
};
extern LightScene lightScenes[LIGHT_SCENES];

// An entry of a projector list: flag and position in model units.
struct LightProjectorEntry {
    uint32_t flag;
    int16_t x, y;
    uint16_t z;
};
static_assert(sizeof(LightProjectorEntry) == 12);

struct LightSceneState {
    float ambientLevel;
    uint8_t lightingOn;
    const LightSet* current;
    const LightProjectorEntry* projectorList;
    uint32_t projectorListCount;
    float fogDistance;  // stored negated
    float fogBase;
    float blobFactor;
    float range;  // of the attenuated point lights
};
extern LightSceneState lightState;

// A loaded light table: the count of its records and the records.
struct LightTable {
    uint32_t count;
    const LightSet* sets;
};

// Where the light tables and the shared shadow meshes and blob sprites come
// from (the body-shape file and the object resources).
void lightSetTables(const void* tables, int count);
void lightSetShadowSources(const MdlFile* const* meshes, int meshCount, void* const* blobs, int blobCount);

// Scene slots.
void lightSlotReset(int scene, int lightCount, int projectorCount);
void lightSlotSet(int scene, int light, int state, const float position[3], const float colour[3],
                  const float direction[3], uint32_t type);
void lightProjectorSet(int scene, int k, const float position[3], uint32_t flag);
void lightAmbientSet(int scene, int state, const float colour[3]);
void lightSlotClear(int scene);
void lightSlotClearAll();
void lightSetFogDistance(float f);
void lightSetFogBase(float value);
void lightSetBlobFactor(float value);

// Device lights by kind.
void lightDevSetPoint(int index, const float position[3], const float colour[4]);
void lightDevSetSpot(int index, const float direction[3], const float position[3], const float colour[4]);
void lightDevSetAttenuated(int index, const float position[3], const float colour[4], float range, float scale);

void lightReset();  // tests: no tables, the default set current, scenes empty

// The light set last applied (the default set before any).
const LightSet* lightCurrentSet();

void objApplyLightSet(int scene, const LightSet* set);
void objSetLights(const LightSet* set);
void objSetDefaultLights();
void objSetLightsFromTable(int table, int index);
const uint8_t* lightSetGetEntry(int i);
const uint8_t* lightSetGetColour(int i);
float lightGetAmbientLevel();

// Lighting step of the prepare pass: the model's light factor and shade.
void objLightFactor(EngineObject* obj);
void objAttachShadows(EngineObject* obj);
void lightApplyFog(ObjModel* model, float value);

// Device light setters (renderer light slots underneath).
void lightDevSetPoint(int index, const float position[3], const float colour[4]);
void lightDevSetSpot(int index, const float direction[3], const float position[3], const float colour[4]);
