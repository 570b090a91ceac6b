/*
 * Turns a light set, a record of percent colours and whole-number positions, into scene lights,
 * projectors, ambient colours and fog values, and passes the lights on to the renderer.
 * objApplyLightSet does the main work: it remembers the set as current, resets the scene, fills it
 * through the setters and hands the lights to numbered renderer slots. The current set and the
 * values in lightState then steer the shading, shadow and fog calls for objects, so apply a set
 * before those run. Sets, tables, meshes and blobs are held by pointer and must outlive their use
 * here.
 */
#include "runtime/light.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/effects.h"
#include "render/light.h"
#include "runtime/object.h"

LightScene lightScenes[LIGHT_SCENES];
LightSceneState lightState;

namespace {

// Stands in when a null set is passed or none has been applied. Colours are percentages: the
// ambient 8, 15, 20 becomes 0.08, 0.15, 0.20.
constexpr LightSet kDefaultLights = {
    0,
    {8, 15, 20},
    0,
    {{1, {140, 720, -150}, {80, 85, 90}}, {2, {85, 76, 86}, {25, 30, 21}}, {3, {210, 230, -120}, {80, 80, 80}}},
    {8, 15, 20},
    0,
    {{1, {140, 720, -150}, {80, 85, 90}}, {2, {85, 76, 86}, {25, 30, 21}}, {3, {210, 230, -150}, {80, 80, 80}}},
    {},
    {},
    100.0f,
    0.0f,
    0.25f,
    0.2f,
    2.5f,
    0.35f,
    0.7f,
};

// Kind 3: four projectors high over the corners of the scene.
constexpr LightProjectorEntry kFixedProjectors[4] = {
    {4, 5120, -5120, static_cast<uint16_t>(-5120)},
    {4, -5120, -5120, static_cast<uint16_t>(-5120)},
    {4, 5120, -5120, 5120},
    {4, -5120, -5120, 5120},
};
// Shadow projectors flag the shadow pass draws with.
constexpr uint32_t kProjectorFlag = 4;

// Chosen by the set's kind in objApplyLightSet. The ambient level is also the floor below which
// objLightFactor does not let a model's shade fall.
struct KindRow {
    float ambientLevel;
    uint8_t lightingOn;
    uint8_t projectors;  // 0 none, 1 one per point light, 2 the fixed four
};
constexpr KindRow kKinds[5] = {
    {0.3f, 1, 1},  // normal
    {0.9f, 1, 0},  // bright
    {0.3f, 1, 1},  // normal
    {0.3f, 1, 2},  // four fixed projectors
    {0.0f, 0, 0},  // unlit
};

// Shadow meshes and blobs by kind: which shared mesh (-1: the entry's own
// index), which blob kind and its size.
struct ShadowRow {
    int mesh;
    int blob;
    float size;
};
// Kind 0 gives each shadow of a model the mesh with its own index; the other kinds share mesh 0 or
// 1 among all of them.
constexpr ShadowRow kShadows[5] = {
    {-1, 0, 70.0f}, {0, 1, 40.0f}, {0, 1, 40.0f}, {1, 3, 60.0f}, {0, 1, 40.0f},
};

// Arrays borrowed from the caller. The setters force a count to 0 when its pointer is null, so the
// shadow lookups need to test only the index against the count.
const LightTable* gTables;
int gTableCount;
const MdlFile* const* gShadowMeshes;
int gShadowMeshCount;
void* const* gBlobs;
int gBlobCount;

// Backing store of lightState.projectorList for kinds with one projector per point light. The next
// such set overwrites it, so the list must not be kept across a change of set.
LightProjectorEntry gLightProjectors[LIGHT_LIGHTS];

bool sceneOk(int scene) { return scene >= 0 && scene < LIGHT_SCENES; }

void copy4(float out[4], const float in[3], float w) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = w;
}

// Hands one state of a scene light to the renderer's slot by its type.
void passToRenderer(int k, const LightState& st, const float direction[3]) {
    // Types 0 and 3 use the direction, the others the stored position. For type 2 that position is
    // the scaled vector lightSlotSet put there.
    switch (st.type) {
        case 0:
        case 3:
            pcSetEffectLight(k, direction, st.colour);
            break;
        case 1:
        case 4:
            lightDevSetPoint(k, st.position, st.colour);
            break;
        case 2: {
            static constexpr float kAxis[3] = {0.0f, 1.0f, 0.0f};
            lightDevSetSpot(k, kAxis, st.position, st.colour);
            break;
        }
        case 5:
            lightDevSetAttenuated(k, st.position, st.colour, lightState.range, 1.0f);
            break;
        default:
            break;
    }
}

// A renderer slot filler: clears the slot, then gives it its kind.
void fillSlot(int index, uint32_t kind) {
    if (index < 0 || index >= GR_LIGHT_SLOTS) return;
    grLightSlotClear(index);
    grLightSlots.slots[index].kind = kind;
    // The kind is used as an index here, so it has to be one of the renderer's own light kinds.
    grLightSlots.counts[kind]++;
}

}  // namespace

void lightSetTables(const void* tables, int count) {
    gTables = static_cast<const LightTable*>(tables);
    gTableCount = tables && count > 0 ? count : 0;
}

void lightSetShadowSources(const MdlFile* const* meshes, int meshCount, void* const* blobs, int blobCount) {
    gShadowMeshes = meshes;
    gShadowMeshCount = meshes && meshCount > 0 ? meshCount : 0;
    gBlobs = blobs;
    gBlobCount = blobs && blobCount > 0 ? blobCount : 0;
}

void lightSlotReset(int scene, int lightCount, int projectorCount) {
    if (!sceneOk(scene)) return;
    LightScene& s = lightScenes[scene];
    // Runs on the old count before it is replaced; otherwise slots from a longer earlier list
    // would stay filled. Slot numbers are plain light indexes with no offset per scene, so scenes
    // share the renderer's slots.
    for (uint32_t i = 0; i < s.lightCount && i < LIGHT_LIGHTS; i++) grLightSlotClear(static_cast<int>(i));
    s.lightCount = static_cast<uint32_t>(lightCount < 0 ? 0 : lightCount > LIGHT_LIGHTS ? LIGHT_LIGHTS : lightCount);
    s.projectorCount = static_cast<uint32_t>(projectorCount < 0                  ? 0
                                             : projectorCount > LIGHT_PROJECTORS ? LIGHT_PROJECTORS
                                                                                 : projectorCount);
}

void lightSlotSet(int scene, int light, int state, const float position[3], const float colour[3],
                  const float direction[3], uint32_t type) {
    if (!sceneOk(scene) || light < 0 || light >= LIGHT_LIGHTS || state < 0 || state > 1) return;
    LightState& st = lightScenes[scene].lights[light][state];
    st.type = type;
    // Type 2 keeps the vector scaled by 0.01 in place of a position: the default set's 85, 76, 86
    // is stored as 0.85, 0.76, 0.86.
    copy4(st.position, type == 2 ? direction : position, 1.0f);
    copy4(st.colour, colour, 1.0f);
}

// Indexes from LIGHT_PROJECTORS up are ignored, in line with the clamp in lightSlotReset, so a
// longer list is cut short.
void lightProjectorSet(int scene, int k, const float position[3], uint32_t flag) {
    if (!sceneOk(scene) || k < 0 || k >= LIGHT_PROJECTORS) return;
    LightScene& s = lightScenes[scene];
    s.projectors[k].flag = flag;
    copy4(s.projectors[k].position, position, 1.0f);
    static constexpr float kUp[3] = {0.0f, 1.0f, 0.0f};
    grLookAtProjection(s.projectorMatrix[k], position, kUp, 999.9f, 0, 0);
}

void lightAmbientSet(int scene, int state, const float colour[3]) {
    if (!sceneOk(scene) || state < 0 || state > 1) return;
    copy4(lightScenes[scene].ambient[state], colour, 1.0f);
}

void lightSlotClear(int scene) {
    if (!sceneOk(scene)) return;
    // Must come before the memset, because it reads the light count to know which renderer slots
    // to clear.
    lightSlotReset(scene, 0, 0);
    std::memset(&lightScenes[scene], 0, sizeof(LightScene));
}

void lightSlotClearAll() {
    for (int i = 0; i < LIGHT_SCENES; i++) lightSlotClear(i);
}

// Stored negated because height runs towards negative y; lightApplyFog depends on the sign.
void lightSetFogDistance(float f) { lightState.fogDistance = -f; }
void lightSetFogBase(float value) { lightState.fogBase = value; }
void lightSetBlobFactor(float value) { lightState.blobFactor = value; }

// Constant strength with no fall-off, the same attenuation lightDevSetAttenuated gives for scale 1
// and no range.
void lightDevSetPoint(int index, const float position[3], const float colour[4]) {
    fillSlot(index, GR_LIGHT_POINT);
    grLightSetPosition(index, position);
    grLightSetColour(index, colour);
    grLightSetAttenuation(index, 1.0f, 0.0f);
    grMarkLightsChanged();
}

void lightDevSetSpot(int index, const float direction[3], const float position[3], const float colour[4]) {
    fillSlot(index, GR_LIGHT_HEMISPHERE);
    grLightSetDirection(index, direction);
    grLightSetPosition(index, position);
    grLightSetColour(index, colour);
    grMarkLightsChanged();
}

void lightDevSetAttenuated(int index, const float position[3], const float colour[4], float range, float scale) {
    fillSlot(index, GR_LIGHT_POINT);
    grLightSetPosition(index, position);
    grLightSetColour(index, colour);
    // No range means no fall-off rather than a division by zero.
    grLightSetAttenuation(index, scale, range > 0.0f ? 1.0f / range : 0.0f);
    grMarkLightsChanged();
}

// Does not return null, so callers read the set's fields without a test.
const LightSet* lightCurrentSet() { return lightState.current ? lightState.current : &kDefaultLights; }

// The order matters: the projector list is built first because lightSlotReset needs its length,
// and the reset precedes the filling because it clears the renderer slots. A null set means the
// default one.
void objApplyLightSet(int scene, const LightSet* set) {
    if (!sceneOk(scene)) return;
    if (!set) set = &kDefaultLights;
    lightState.current = set;

    int lightCount = 0;
    for (const LightSetLight& l : set->lights1)
        if (l.type != 0) lightCount++;

    // A kind outside the table is lit as kind 0, though objAttachShadows does nothing for it.
    const KindRow* row = set->kind < 5 ? &kKinds[set->kind] : &kKinds[0];
    lightState.ambientLevel = row->ambientLevel;
    lightState.lightingOn = row->lightingOn;
    int projectorCount = 0;
    // Only entries of type 1 in the first state count. The default set has one, which gives a
    // single projector at 140, 720, -150.
    if (row->projectors == 1) {
        for (const LightSetLight& l : set->lights1)
            if (l.type == 1)
                gLightProjectors[projectorCount++] = {kProjectorFlag, l.pos[0], l.pos[1], static_cast<uint16_t>(l.pos[2])};
        lightState.projectorList = projectorCount ? gLightProjectors : nullptr;
    } else if (row->projectors == 2) {
        projectorCount = 4;
        lightState.projectorList = kFixedProjectors;
    } else {
        lightState.projectorList = nullptr;
    }
    lightState.projectorListCount = static_cast<uint32_t>(projectorCount);

    lightSlotReset(scene, lightCount, projectorCount);

    float c[3];
    for (int st = 0; st < 2; st++) {
        const uint16_t* a = st == 0 ? set->ambient1 : set->ambient2;
        for (int i = 0; i < 3; i++) c[i] = a[i] * 0.01f;
        lightAmbientSet(scene, st, c);
    }

    // i walks the set's entries and k the used ones, so gaps are closed up: with entry 1 empty,
    // entry 2 goes to slot 1. This agrees with lightCount, which skips the same entries.
    int k = 0;
    for (int i = 0; i < LIGHT_LIGHTS; i++) {
        const uint32_t type = set->lights1[i].type;
        if (type == 0) continue;
        // The second state is paired by index and takes its type from lights1. Both states go to
        // the same renderer slot k, the second one last.
        for (int st = 0; st < 2; st++) {
            const LightSetLight& l = st == 0 ? set->lights1[i] : set->lights2[i];
            float pos[3], dir[3];
            for (int j = 0; j < 3; j++) {
                pos[j] = l.pos[j];
                dir[j] = l.pos[j] * 0.01f;
                c[j] = l.colour[j] * 0.01f;
            }
            lightSlotSet(scene, k, st, pos, c, dir, type);
            passToRenderer(k, lightScenes[scene].lights[k][st], dir);
        }
        k++;
    }

    for (int p = 0; p < projectorCount; p++) {
        const LightProjectorEntry& e = lightState.projectorList[p];
        // z is held as an unsigned 16-bit value, so -5120 is stored as 60416; the cast through
        // int16_t brings the sign back.
        const float pos[3] = {static_cast<float>(e.x), static_cast<float>(e.y),
                              static_cast<float>(static_cast<int16_t>(e.z))};
        lightProjectorSet(scene, p, pos, e.flag);
    }

    lightSetFogDistance(set->fogDistance);
    lightSetFogBase(set->fogBase);
    lightSetBlobFactor(set->blobFactor);
}

void objSetLights(const LightSet* set) { objApplyLightSet(0, set ? set : &kDefaultLights); }
void objSetDefaultLights() { objSetLights(nullptr); }

void objSetLightsFromTable(int table, int index) {
    // The indexes come from screen and scene data: a table or record that is
    // not loaded leaves the lights as they are.
    if (!gTables || table < 0 || table >= gTableCount) return;
    const LightTable& t = gTables[table];
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (!t.sets || index < 0 || static_cast<uint32_t>(index) >= t.count) return;
    objSetLights(&t.sets[index]);
}

const uint8_t* lightSetGetEntry(int i) {
    if (i < 0 || i >= 2) return nullptr;
    return lightCurrentSet()->entries[i];
}

const uint8_t* lightSetGetColour(int i) {
    if (i < 0 || i >= 2) return nullptr;
    // Three bytes to a colour, so i = 1 starts at byte 3.
    return &lightCurrentSet()->colours[i * 3];
}

float lightGetAmbientLevel() { return lightState.ambientLevel; }

void objLightFactor(EngineObject* obj) {
    if (!obj || !obj->model) return;
    const float* p = obj->position ? obj->position : obj->inlinePos;
    const uint32_t kind = lightCurrentSet()->kind;
    // Kind 4 and objects without a light function count as fully lit.
    const float l = (kind == 4 || !obj->lightFactor) ? 1.0f : obj->lightFactor(p[0], p[2]);
    float g = 1.0f;
    // The fade starts at full light, so there is no jump at the border: y = -200 gives 1.0, -700
    // gives 0.5, and -1200 or beyond gives 0.
    if (p[1] < -200.0f) {
        // Lifted off the ground the model darkens towards the ambient level.
        float depth = (p[1] + 1200.0f) * 0.001f;
        if (depth < 0.0f) depth = 0.0f;
        if (depth < l) g = depth;
    }
    // The model gets two values: the light at its place, capped at 1, and the shade that also
    // includes height. With light 0.8 at y = -700 the shade is 0.5.
    obj->model->lightFactor = l > 1.0f ? 1.0f : l;
    float shade = l > g ? g : l;
    // Applied last so that neither darkness nor height goes below the floor: at y = -1100 the 0.1
    // is raised to 0.3 under kind 0.
    if (shade < lightState.ambientLevel) shade = lightState.ambientLevel;
    obj->model->fade = shade;
}

// The kind is read at the time of the call, so attach again after a set of another kind is
// applied. A mesh or blob that is not loaded is passed on as null.
void objAttachShadows(EngineObject* obj) {
    if (!obj || !obj->model) return;
    const uint32_t kind = lightCurrentSet()->kind;
    if (kind >= 5) return;
    const ShadowRow& row = kShadows[kind];
    ObjModel* m = obj->model;
    for (int i = 0; i < m->shadowCount; i++) {
        const int mesh = row.mesh < 0 ? i : row.mesh;
        const MdlFile* file = mesh < gShadowMeshCount ? gShadowMeshes[mesh] : nullptr;
        objModelAttachShadow(m, i, file);
        objModelSetShadowBlob(m, i, row.blob < gBlobCount ? gBlobs[row.blob] : nullptr, row.size);
    }
}

void lightApplyFog(ObjModel* model, float value) {
    if (!model) return;
    const float f = lightState.fogDistance;
    const float a = model->fogClass == 1 ? 4.0f * f : f;
    const float b = model->fogClass == 1 ? 3.0f * f : 2.0f * f;
    const float base = lightState.fogBase;
    // Blends the value towards the base as the model rises. With a fog distance of 100 and a class
    // other than 1, b is -200: y = 0 keeps the value, y = -50 keeps 0.75 of its difference from
    // the base, and y = -200 or higher up gives the base. The test also rules out a division by
    // zero.
    if (b < 0.0f) {
        const float h = model->pos[1] > b ? model->pos[1] : b;
        value = (value - base) * (1.0f - h / b) + base;
    }
    grSetFogLinear(0.0f, a, value, base);
    // Depth writes stay off after the return, so whatever draws next must turn them on again if it
    // needs them.
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
}

// Wipes the light counts that lightSlotClearAll relies on, so call that first when the renderer's
// slots have to be emptied too.
void lightReset() {
    std::memset(lightScenes, 0, sizeof lightScenes);
    std::memset(&lightState, 0, sizeof lightState);
    gTables = nullptr;
    gTableCount = 0;
    gShadowMeshes = nullptr;
    gShadowMeshCount = 0;
    gBlobs = nullptr;
    gBlobCount = 0;
}
