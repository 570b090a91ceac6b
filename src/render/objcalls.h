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
