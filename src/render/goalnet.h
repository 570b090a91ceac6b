// The goal nets' shared mesh as the match's net physics reaches it: the quad
// table, the vertex and frame-vertex accessors, the detail override and the
// stadium's net kind.
#pragma once
#include <cstdint>

constexpr int FX_NET_VERTICES = 235;
constexpr int FX_NET_QUADS = 208;
constexpr int FX_NET_FRAME_VERTICES = 28;  // seven frame ribbons of four vertices

// The four vertex indices (a, b, c, d) of net quad q; q above 207 leaves out alone.
void fxNetQuadVertices(uint32_t q, uint16_t* out4);
// The resting position of net vertex i (a shared three-float result).
const float* fxNetVertexRest(uint32_t i);
// x, y, z of vertex i of the full mesh (written by the net physics); null past the last.
float* fxGoalNetVertex(uint32_t i);
// x, y, z of frame vertex i of the full mesh; null past the last.
float* fxGoalNetFrameElement(uint32_t i);
// Non-zero: both goals draw the full mesh whatever their distance.
void fxGoalNetsSetOverride(uint32_t on);
uint32_t fxGoalNetsGetOverride();
// Byte 15 of the stadium scene record: the goal net kind 0..4.
uint8_t fxSceneGetByte15();

void fxGoalNetsInterimReset();  // the mesh back to its resting shape (tests)
