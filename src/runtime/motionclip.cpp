// Kept motion clips.
#include "runtime/motionclip.h"

#include <cstring>

namespace {

// A kept clip is named by its track and a digest of the rest pose it was
// built for (skeletons of one model share their clips).
struct ClipSlot {
    const void* track;
    uint64_t rest;
    uint32_t size;  // 0: empty
    alignas(4) uint8_t bytes[MOTION_CLIP_ROOM];
};

ClipSlot gSlots[MOTION_CLIP_SLOTS];
uint32_t gNextSlot;  // the slot the next new clip takes, round the pool

uint64_t restDigest(const TrackClipRest* r) {
    uint64_t h = 1469598103934665603ull ^ r->nodeCount;  // FNV-1a over the pose's bytes
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(r->rot, size_t(r->nodeCount) * sizeof r->rot[0]);
    mix(r->pos, size_t(r->nodeCount) * sizeof r->pos[0]);
    return h;
}

}  // namespace

const uint8_t* sysMotionClip(const void* track, const TrackClipRest* rest) {
    if (!track || !rest || !rest->rot || !rest->pos) return nullptr;
    const uint64_t digest = restDigest(rest);
    for (ClipSlot& s : gSlots)
        if (s.size && s.track == track && s.rest == digest) return s.bytes;
    // Checked when its file entered the bank: the track's own counts bound it.
    const uint32_t size = trackClipSize(track, UINT32_MAX, rest->nodeCount);
    if (!size || size > MOTION_CLIP_ROOM) return nullptr;
    ClipSlot& s = gSlots[gNextSlot];
    gNextSlot = (gNextSlot + 1) % MOTION_CLIP_SLOTS;
    s.size = 0;
    if (!trackClipBuild(track, UINT32_MAX, rest, s.bytes, MOTION_CLIP_ROOM)) return nullptr;
    s.track = track;
    s.rest = digest;
    s.size = size;
    return s.bytes;
}

void sysMotionClipsClear() {
    for (ClipSlot& s : gSlots) s.size = 0;
    gNextSlot = 0;
}

