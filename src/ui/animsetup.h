// Skeleton set-up of a node-clip track: the bind matrices, the local bind
// pose and the mirror pairs with their bases; and the rigid inverse.
#pragma once
#include <cstdint>

#include "render/animtrack.h"

// Partner map bytes: no partner; a node's own index means unpaired but kept.
constexpr uint8_t ANIM_NO_PARTNER = 0xFF;

// Matrix i into node i's matrix and world rotation; only the matrices stay valid.
void animLoadMatrices(AnimTrack* track, const float* matrices);
// Node matrices from the bind matrices; key A, local rotation and translation
// from each node's matrix relative to its parent's.
void animSetBindPose(AnimNode* first, const float* matrices);
// Pairs the nodes by the map (one byte per node in list order) and computes
// each pair's mirror bases. Map bytes naming no node of the list leave it unpaired.
void animSetupMirrorPairs(AnimTrack* track, const uint8_t* partners);
// The inverse of a rotation-plus-translation matrix (in may be out).
void mathMatrixRigidInverse(const float in[16], float out[16]);
