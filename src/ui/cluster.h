// Cluster weight curves: a work slot of one weight per morph target of a
// mesh, driven frame by frame by a bound curve set (face expressions).
#pragma once
#include <cstdint>

constexpr int CLUSTER_WORK_SLOTS = 105;
constexpr uint8_t CLUSTER_CURVE_LINEAR = 4;  // piecewise linear; other types weigh 0
constexpr uint32_t CLUSTER_SET_HEAD = 8;     // the curve offsets follow

struct ClusterWork {
    const void* set;  // bound curve set, null = none
    uint8_t used;
    uint8_t count;
    uint8_t spare;
    uint8_t pending;  // the next step evaluates the frame as it is
    int32_t frame;
    float* weights;
};
extern ClusterWork clusterWorkPool[CLUSTER_WORK_SLOTS];

// 1 when size bytes hold the set: its head, every curve offset, every curve's
// keys, with frames strictly rising. Sets are checked once when loaded.
int clusterSetCheck(const void* set, uint32_t size);
// The first free slot with count zeroed weights; null when all are in use.
ClusterWork* clusterWorkAlloc(uint8_t count);
void clusterWorkFree(ClusterWork* slot);
void clusterWorkPoolReset();
// Null unbinds (weights to 0, returns null); a set with the slot's weight
// count is bound at frame 0; any other set is ignored.
ClusterWork* clusterWorkBind(ClusterWork* slot, const void* set);
int clusterWorkStep(ClusterWork* slot, int loop);  // 1 at the end of a non-looping set or when unusable
uint32_t clusterWorkFrameCount(const ClusterWork* slot);
void clusterWorkSetFrame(ClusterWork* slot, int32_t frame);
void clusterWorkCopyWeights(const ClusterWork* slot, float* out);
// A piecewise-linear curve at frame f, given the weight's current value.
float clusterCurveEval(const void* curve, int32_t f, float previous);
// Frame count of a curve set (u16 at 6), 0 for none.
uint32_t clusterSetFrameCount(const void* set);
