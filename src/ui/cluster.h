// Cluster weight curves: a work slot of one weight per morph target of a
// mesh, driven frame by frame by a bound curve set (face expressions).
#pragma once
#include <cstdint>

struct ClusterWork {
    const void* set;  // bound curve set, null = none
    uint8_t used;
    uint8_t count;
    uint8_t spare;
    uint8_t pending;  // the next step evaluates the frame as it is
    int32_t frame;
    float* weights;
};

ClusterWork* clusterWorkBind(ClusterWork* slot, const void* set);
int clusterWorkStep(ClusterWork* slot, int loop);  // 1 at the end of a non-looping set or when unusable
uint32_t clusterWorkFrameCount(const ClusterWork* slot);
void clusterWorkSetFrame(ClusterWork* slot, int32_t frame);
// Frame count of a curve set (u16 at 6), 0 for none.
uint32_t clusterSetFrameCount(const void* set);
