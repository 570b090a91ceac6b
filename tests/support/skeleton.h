// Small skeletons and tracks for the motion and track tests.
#pragma once
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "motiongen.h"
#include "render/animtrack.h"
#include "render/track.h"
#include "runtime/motion.h"
#include "runtime/trackclip.h"

// A skeleton on the clip player; parents[k] is node k's parent (-1 none),
// rest[k] its rest translation relative to the parent (no rest rotation).
struct TestSkeleton {
    std::vector<AnimNode> nodes;
    std::vector<std::array<float, 4>> rot;
    std::vector<std::array<float, 3>> pos;
    std::vector<uint8_t> clip[2];  // the last tracks posed, built for the rest pose
    AnimTrack track{};
    TestSkeleton(const std::vector<int>& parents, const std::vector<std::array<float, 3>>& rest)
        : nodes(parents.size()), rot(parents.size()), pos(rest) {
        for (size_t k = 0; k < nodes.size(); k++) {
            AnimNode& n = nodes[k];
            n = AnimNode{};
            rot[k] = {0.0f, 0.0f, 0.0f, 1.0f};
            n.parent = parents[k] < 0 ? nullptr : &nodes[size_t(parents[k])];
            n.flags = n.parent ? 0 : ANIM_NODE_ROOT;
            n.next = k + 1 < nodes.size() ? &nodes[k + 1] : nullptr;
        }
        track.first = nodes.data();
    }
    TestSkeleton(const TestSkeleton&) = delete;
    TestSkeleton& operator=(const TestSkeleton&) = delete;
    TrackClipRest restPose() const {
        return TrackClipRest{uint32_t(nodes.size()), reinterpret_cast<const float(*)[4]>(rot.data()),
                             reinterpret_cast<const float(*)[3]>(pos.data())};
    }
    // The clip of a checked motion track for this skeleton, built into
    // buffer i; null for a null track.
    const uint8_t* clipOf(const void* motionTrack, int i = 0) {
        if (!motionTrack) return nullptr;
        const TrackClipRest r = restPose();
        std::vector<uint8_t>& c = clip[i];
        c.assign(trackClipSize(motionTrack, UINT32_MAX, r.nodeCount), 0);
        if (c.empty() || !trackClipBuild(motionTrack, UINT32_MAX, &r, c.data(), uint32_t(c.size()))) return nullptr;
        return c.data();
    }
    // The motion track at t seconds, world data and matrices built.
    void pose(const void* motionTrack, float t) {
        const TrackClipRest r = restPose();
        grTrackClipPose(&track, clipOf(motionTrack), t, &r);
        animBuildWorld(&track);
    }
    // Track a at ta blended towards track b at tb by w, world data and matrices built.
    void blend(const void* a, float ta, const void* b, float tb, float w) {
        const TrackClipRest r = restPose();
        const uint8_t* ca = clipOf(a, 0);
        const uint8_t* cb = b == a ? ca : clipOf(b, 1);
        grTrackClipBlend(&track, ca, ta, cb, tb, w, &r);
        animBuildWorld(&track);
    }
    // What the controller shows, as the display poses it.
    void show(MotionCtrl& c) {
        const TrackClipRest r = restPose();
        sysMotionPoseNodes(&c, &track, &r);
    }
    // Where the node's origin lands (the matrix's translation row).
    std::array<float, 3> origin(size_t k) const {
        const float* m = nodes[k].matrix;
        return {m[12], m[13], m[14]};
    }
};

// A key turning by angle (radians) about the vertical axis.
inline MotionGenKey yawKey(float time, float angle, float x, float y, float z) {
    return MotionGenKey{time, {0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2)}, {x, y, z}};
}

// A point through a row-vector matrix.
inline std::array<float, 3> transformPoint(const float m[16], std::array<float, 3> v) {
    return {v[0] * m[0] + v[1] * m[4] + v[2] * m[8] + m[12], v[0] * m[1] + v[1] * m[5] + v[2] * m[9] + m[13],
            v[0] * m[2] + v[1] * m[6] + v[2] * m[10] + m[14]};
}
