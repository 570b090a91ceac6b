// What both back ends compute the same way for a vertex: the transform's
// matrix product and the fixed-function lighting (the material's emissive and
// ambient, then each directional light on the world-space normal).
#pragma once
#include <cstdint>

#include "platform/host/gfx/backend.h"

struct HgColour {
    float r, g, b, a;
};

// The lit diffuse colour of a vertex. vertexDiffuse is the vertex's own colour
// (null: it has none), taken for the material's where the state says so;
// normal points at the vertex's three floats (null: no normal, no lights).
HgColour hostGfxLightVertex(const HgState& s, const HgColour* vertexDiffuse, const uint8_t* normal);

// out = a x b for row-major 4 x 4 matrices (vectors multiply on the left).
void hostGfxMatMul(const float a[16], const float b[16], float out[16]);
