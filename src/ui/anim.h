// Skeleton bind pose and mirror-pair set-up of node chains (the engine objects
// run these when they build a skeleton from a model file).
#pragma once
#include <cstdint>

#include "render/track.h"

// Copies matrix i (16 floats each, chain order) into node i's matrix and rest pose.
void animLoadMatrices(TrackPlayer* t, const float* matrices);
// Copies the matrices into the chain, then each node's local pose relative to its parent.
void animSetBindPose(SklNode* first, const float* matrices);
// Pairs the nodes by a partner map: one byte per node, 255 none, own index unpaired.
void animSetupMirrorPairs(TrackPlayer* t, const uint8_t* partners);
