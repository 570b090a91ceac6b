// The goal nets' shared mesh as the match's net physics reaches it: the quad
// table, the vertex and frame-vertex accessors, the detail override and the
// stadium's net kind.
#pragma once
#include <cstdint>

constexpr int FX_NET_VERTICES = 235;
constexpr int FX_NET_QUADS = 208;
constexpr int FX_NET_FRAME_VERTICES = 28;  // seven frame ribbons of four vertices
constexpr int FX_NET_COARSE_VERTICES = 17;
// The net's images: the mesh and the frame, each drawn under a goal's palette.
constexpr uint32_t FX_NET_TEXTURE = 10063, FX_NET_FRAME_TEXTURE = 10062;
constexpr uint32_t FX_NET_PALETTE_FIRST = 10900;  // goal 0: 10900 and 10901, goal 1: 10902 and 10903

// A goal's net as the scene draws it.
struct GoalNetRecord {
    uint32_t created;
    uint32_t culled;     // its box was off screen this frame
    uint32_t full;       // the full mesh was drawn (else the coarse one)
    uint32_t paletteA;   // the net's palette
    uint32_t paletteB;   // the frame's
    float scale[3];      // placement: layer space, goal 0 turned a half about the vertical
};

// Builds a mesh in its resting shape: kind 0 the full one (235 vertices),
// 1 the coarse one (17).
void fxNetMeshCreate(int kind);
// Both meshes and both goals' records (scene set-up); the records cleared
// again (tear-down).
void fxGoalNetsCreate();
void fxGoalNetsDestroy();
// Draws the goals whose boxes are on screen: bit 0 goal 0, bit 1 goal 1.
int fxGoalNetsDraw();
GoalNetRecord* fxGoalNet(int goal);
// The meshes as built, for the tests: vertices, strips ({65535, 0} ends
// them) and strip entries.
uint32_t fxNetMeshVertexCount(int kind);
const float* fxNetMeshVertex(int kind, uint32_t i);
int fxNetMeshStrip(int kind, uint32_t s, uint16_t* first, uint16_t* count);
int fxNetMeshEntry(int kind, uint32_t e, uint16_t* vertex, uint8_t* u, uint8_t* v);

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

void fxGoalNetsReset();  // the full mesh back to its resting shape, no override
