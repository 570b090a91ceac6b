// Least bodies of the scene lights until they are built: the current set is
// the one last set (the default set before any), every model is fully lit, device calls are recorded in the
// renderer trace.
#include "render/objcalls.h"
#include "runtime/light.h"
#include "runtime/object.h"

namespace {
// The default light set: kind 0, three lights, the default fog and blob values.
const LightSet kDefault = {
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
const LightSet* gCurrent = &kDefault;
}  // namespace

const LightSet* lightCurrentSet() { return gCurrent; }
void objSetLights(const LightSet* set) { gCurrent = set ? set : &kDefault; }

void objLightFactor(EngineObject* obj) {
    if (!obj || !obj->model) return;
    obj->model->lightFactor = 1.0f;
    obj->model->fade = 1.0f;
}

void lightApplyFog(ObjModel*, float value) {
    const float v[1] = {value};
    grTraceAdd("fog", 0, nullptr, v, 1);
}

void lightDevSetPoint(int index, const float position[3], const float colour[4]) {
    float v[7] = {position[0], position[1], position[2], colour[0], colour[1], colour[2], colour[3]};
    grTraceAdd("point", index, nullptr, v, 7);
}

void lightDevSetSpot(int index, const float direction[3], const float position[3], const float colour[4]) {
    float v[10] = {direction[0], direction[1], direction[2], position[0], position[1],
                   position[2],  colour[0],    colour[1],    colour[2],   colour[3]};
    grTraceAdd("spot", index, nullptr, v, 10);
}
