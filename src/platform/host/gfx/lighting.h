// The fixed-function lighting of one vertex, as both back ends compute it:
// the material's emissive and ambient, then each directional light on the
// world-space normal.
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
