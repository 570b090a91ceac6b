// Scene light sets: 168-byte records of ambient colour, up to three lights in
// two states (blended per model by its light factor), fog and shadow values;
// applying one fills a light scene that the per-frame drawing reads.
#pragma once
#include <cstdint>

struct EngineObject;
struct ObjModel;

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
