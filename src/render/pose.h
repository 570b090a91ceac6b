// Pose buffers: a person's pose as rotations and positions per node, the
// way the replay rebuilds and blends the poses it shows. Evaluated from a
// track player, mirrored, turned by a root matrix and blended.
#pragma once
#include <cstdint>

struct TrackPlayer;

constexpr int GR_POSE_NODES = 128;

struct GrPoseBuffer {
    const TrackPlayer* player;  // its track at its frame is what evaluate reads; null none
    uint16_t count;
    float rot[GR_POSE_NODES][4];      // unit quaternions, x y z w
    float pos[GR_POSE_NODES][3];
};

// The pose at the player's frame: each node the track drives takes its key
// pose; the others keep theirs.
void grPoseEvaluate(GrPoseBuffer* pose, int);
// The root node (node 0) placed by the matrix (row vectors; its rotation
// part a pure rotation): rotation root x matrix, position moved by it.
void grPoseApplyRoot(GrPoseBuffer* pose, const float matrix[16]);
// Per node: rotation the spherical interpolation of a's and b's at t (along
// the shorter arc), position a x (1 - t) + b x t. dst may be a or b; the
// counts of a and b bound it.
void grPoseBlend(GrPoseBuffer* dst, const GrPoseBuffer* a, const GrPoseBuffer* b, float t);
