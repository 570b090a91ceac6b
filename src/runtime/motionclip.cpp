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

// A track and rest pose whose clip was refused.
struct Refusal {
    const void* track;  // null: empty
    uint64_t rest;
};
Refusal gRefused[MOTION_CLIP_REFUSALS];
uint32_t gNextRefusal;

const uint8_t* refuse(const void* track, uint64_t digest) {
    gRefused[gNextRefusal] = Refusal{track, digest};
    gNextRefusal = (gNextRefusal + 1) % MOTION_CLIP_REFUSALS;
    return nullptr;
}

bool inside(const void* p, uintptr_t lo, uintptr_t hi) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return p && a >= lo && a < hi;
}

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
    for (const Refusal& r : gRefused)
        if (r.track == track && r.rest == digest) return nullptr;
    // Checked when its file entered the bank: the track's own counts bound it.
    const uint32_t size = trackClipSize(track, UINT32_MAX, rest->nodeCount);
    if (!size || size > MOTION_CLIP_ROOM) return refuse(track, digest);
    ClipSlot& s = gSlots[gNextSlot];
    gNextSlot = (gNextSlot + 1) % MOTION_CLIP_SLOTS;
    s.size = 0;
    if (!trackClipBuild(track, UINT32_MAX, rest, s.bytes, MOTION_CLIP_ROOM)) return refuse(track, digest);
    s.track = track;
    s.rest = digest;
    s.size = size;
    return s.bytes;
}

void sysMotionClipsClear() {
    for (ClipSlot& s : gSlots) s.size = 0;
    for (Refusal& r : gRefused) r = Refusal{};
    gNextSlot = gNextRefusal = 0;
}

void sysMotionClipsForget(const void* block, uint32_t size) {
    if (!block) return;
    const uintptr_t lo = reinterpret_cast<uintptr_t>(block), hi = lo + size;
    for (ClipSlot& s : gSlots)
        if (s.size && inside(s.track, lo, hi)) s.size = 0;
    for (Refusal& r : gRefused)
        if (inside(r.track, lo, hi)) r = Refusal{};
}

