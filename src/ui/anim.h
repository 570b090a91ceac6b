// Mirror-pair set-up of the engine skeletons' node chains (the engine
// objects run it when they build a skeleton from a model file).
#pragma once
#include <cstdint>

#include "render/track.h"

// Pairs the nodes by a partner map: one byte per node, 255 none, own index unpaired.
void animSetupMirrorPairs(TrackPlayer* t, const uint8_t* partners);
