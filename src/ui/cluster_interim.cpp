// Least bodies of the cluster weight curves until the 2D library builds
// them: binding, frame jumps and steps; no curve is evaluated.
#include <cstring>

#include "ui/cluster.h"

uint32_t clusterSetFrameCount(const void* set) {
    if (!set) return 0;
    uint16_t n;
    std::memcpy(&n, static_cast<const uint8_t*>(set) + 6, 2);
    return n;
}

ClusterWork* clusterWorkBind(ClusterWork* slot, const void* set) {
    if (!slot) return nullptr;
    slot->set = set;
    slot->frame = 0;
    slot->pending = 1;
    return set ? slot : nullptr;
}

uint32_t clusterWorkFrameCount(const ClusterWork* slot) { return slot ? clusterSetFrameCount(slot->set) : 0; }

void clusterWorkSetFrame(ClusterWork* slot, int32_t frame) {
    if (!slot) return;
    slot->frame = frame;
    slot->pending = 1;
}

int clusterWorkStep(ClusterWork* slot, int loop) {
    if (!slot || !slot->set) return 1;
    const int32_t n = int32_t(clusterWorkFrameCount(slot));
    if (slot->pending)
        slot->pending = 0;
    else
        slot->frame++;
    if (slot->frame > n - 1) slot->frame = n - 1;
    if (slot->frame < 0) slot->frame = 0;
    if (slot->frame < n - 1) return 0;
    if (!loop) return 1;
    slot->frame = 0;
    slot->pending = 1;
    return 0;
}
