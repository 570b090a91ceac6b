// The goal net: a mass-spring cloth over the vertices of the stadium's net
// model, pushed by the ball and by bodies and relaxing back to its rest shape.
// One net serves both goals: it is kept for the goal at +x, and whatever
// touches the goal at -x is mirrored onto it.
#pragma once
#include <cstdint>

constexpr int NET_MESH_POINTS = 235;   // vertices of the net model
constexpr int NET_POINTS = 239;        // and the four rim corners
constexpr int NET_SPRINGS = 413;
constexpr int NET_RIM_VERTICES = 28;

struct NetPoint {
    float* v;          // the model vertex: its x, y, z are the point's position
    float rest[3];
    float vel[3];
    uint8_t movable;
    uint8_t free;      // 0: held still for the rest of this frame
};

struct NetSpring {
    uint16_t a, b;
    float rest;
    float rest2;       // squared, so only stretched springs need a root
};

struct NetState {
    float* rim[NET_RIM_VERTICES];  // frame vertices that follow the rim corners
    NetPoint points[NET_POINTS];
    NetSpring springs[NET_SPRINGS];
    uint8_t built;
};
extern NetState mtNet;

// Per-kind constants of the goal's net (soft and hard depth, elasticity,
// response, roof pull, roof factor, damping, rim damping, stiffness).
struct NetKindParams {
    float softDepth, hardDepth, elasticity, response, roofPull, roofFactor, damping, rimDamping, stiffness;
};
extern const NetKindParams mtNetKinds[5];

struct GoalState;

int mtNetBuild(NetState* net);          // 0 when the model lacks a vertex
int mtNetBuildSprings(NetState* net);   // the number of springs built (413)
void mtNetReset(GoalState* goal, NetState* net);
// Pushes the faces named in the mask (1 back, 2 roof, 4 and 8 sides) with the
// ball; returns how many faces moved.
int mtNetBallPush(uint32_t partMask);
// The same push for a person's body point (goal-local), from inside the goal
// (inside != 0) or from behind it.
int mtNetPointPush(const float* local, uint32_t partMask, int inside);
// One relaxation step (mode 1: the ball has left); returns the stretched springs.
int mtNetRelax(int mode, float factor);
void mtNetUpdateMesh();
int mtNetPinNear(const float* point);  // the points held, 0 when none
float mtNetRoofHeight(float x, float z);
float mtNetRoofSlopeZ(float x, float z);
float mtNetSagAt(int i);

// A compact image of the net for match snapshots: each movable point's
// offset from its rest place and its velocity in 16-bit steps, then the free
// flags. The whole float state does not fit beside the rest of a snapshot;
// packing also rounds the live net to its image, so the match that goes on
// and one restored from the image run alike. Points held by the frame never
// leave their rest place, and their velocity moves nothing: they keep none.
constexpr int NET_MOVABLE_POINTS = 185;
constexpr uint32_t NET_PACK_BYTES = NET_MOVABLE_POINTS * 12 + (NET_POINTS + 7) / 8;
void mtNetPack(uint8_t* out);          // NET_PACK_BYTES; all zero while the net is not built
// Puts the live net on its image's steps. Every move of the net ends with it,
// so a snapshot taken while the net swings loses nothing and changes nothing:
// the match goes on as it would have without the snapshot.
void mtNetRoundToImage();
void mtNetUnpack(const uint8_t* in);
