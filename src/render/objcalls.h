// Renderer calls of the engine-object display: draw passes, render-state
// requests, the view test of a model, the model draws, the view-times-
// projection matrix, the ambient colour and the light slot colour.
#pragma once
#include <cstdint>

#include "render/model.h"

struct MeshInstance;

// Model draw pass word: 0 normal, 1 flat colour, 2 planar shadow.
void grModelPassNormal();
void grModelPassOne();
void grModelPassShadow();
// Render-state requests (console TEST-register words) applied at the next pass-0 draw.
void grRequestAlphaTest(uint32_t word);
void grRequestDepthTest(uint32_t word);
void grRequestDepthTestDefault();
void grRequestFogOn();
void grRequestFogOff();
// Nonzero when the instance's bounds, placed by the world matrix, lie outside the view.
int grModelOutside(const MdlFile* file, MeshInstance* pose, const float world[16]);
// Draws the draw instance posed by the pose instance's nodes.
void grModelDraw(MeshInstance* pose, const MdlFile* file, MeshInstance* inst, const float world[16]);
void grModelDrawEnd();
// For each i: world = base x matrices[i]; draws inst posed by pose.
void grModelDrawMany(const MdlFile* file, MeshInstance* inst, const float base[16], uint32_t, uint32_t,
                     MeshInstance* pose, int count, const float* matrices);
const float* grViewGetViewProjMatrix();
// A shadow projector's projection matrix from its position (relative to the model).
void grLookAtProjection(float out[16], const float position[3], const float up[3], float farPlane, int, int);
void grViewSetAmbient(float r, float g, float b);
void grLightSetColour(int slot, const float colour[4]);

// What the least bodies above (and the model-draw ones) were asked, in order,
// so that tests can check the draw order. Kept until the renderer is built.
struct GrTraceEntry {
    const char* name;
    int32_t a;
    const void* p;
    float m[16];  // a matrix or vector argument, when the call has one
};
constexpr int GR_TRACE_MAX = 256;
void grTraceReset();
int grTraceCount();
const GrTraceEntry* grTraceAt(int i);
void grTraceAdd(const char* name, int32_t a, const void* p, const float* m, int floats);
// Answer of grModelOutside from now on.
void grTraceSetOutside(int outside);
