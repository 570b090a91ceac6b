// The motion track's own pose, read from its keys as the game read them
// before its persons were posed on the clip player: a normalised lerp
// between keys, parents before children, the mirror across the body's x by
// each node's link partner. The clip-player tests measure against it.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#include <array>

#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

// One node of the reference chain; local is the rest pose relative to the parent.
struct RefNode {
    float matrix[16];
    float local[16];
    RefNode* parent;
    RefNode* next;
    uint32_t link;  // mirror partner's index, 65535 none
};

namespace trackref {

inline int refTrackNodePose(const void* track, uint32_t k, float t, float q[4], float p[3]);

inline const MotionTrack* head(const void* track) { return static_cast<const MotionTrack*>(track); }

inline const MotionNodeKeys* nodeKeys(const void* track) {
    return reinterpret_cast<const MotionNodeKeys*>(static_cast<const uint8_t*>(track) + sizeof(MotionTrack));
}

inline const MotionKey* keys(const void* track) {
    const uint8_t* p = static_cast<const uint8_t*>(track) + sizeof(MotionTrack) +
                       size_t(head(track)->nodeCount) * sizeof(MotionNodeKeys);
    return reinterpret_cast<const MotionKey*>(p);
}

inline void keyQuat(const MotionKey& k, float q[4]) {
    for (int i = 0; i < 4; i++) q[i] = float(k.rot[i]) / MOTION_QUAT_ONE;
}

inline void normalise(float q[4]) {
    float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (n < 1e-6f) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; i++) q[i] /= n;
}

// a + (b' - a) t, normalised, with b' the one of b and -b nearer to a.
inline void quatNlerp(float out[4], const float a[4], const float b[4], float t) {
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float s = dot < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 4; i++) out[i] = a[i] + (s * b[i] - a[i]) * t;
    normalise(out);
}

// Rotation and translation of a row-vector rigid matrix.
inline void poseFromMatrix(const float m[16], float q[4], float p[3]) {
    const float m00 = m[0], m01 = m[1], m02 = m[2];
    const float m10 = m[4], m11 = m[5], m12 = m[6];
    const float m20 = m[8], m21 = m[9], m22 = m[10];
    float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q[3] = 0.25f * s;
        q[0] = (m12 - m21) / s;
        q[1] = (m20 - m02) / s;
        q[2] = (m01 - m10) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q[0] = 0.25f * s;
        q[3] = (m12 - m21) / s;
        q[1] = (m01 + m10) / s;
        q[2] = (m20 + m02) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q[1] = 0.25f * s;
        q[3] = (m20 - m02) / s;
        q[0] = (m01 + m10) / s;
        q[2] = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q[2] = 0.25f * s;
        q[3] = (m01 - m10) / s;
        q[0] = (m20 + m02) / s;
        q[1] = (m12 + m21) / s;
    }
    normalise(q);
    p[0] = m[12];
    p[1] = m[13];
    p[2] = m[14];
}

inline void mul(float out[16], const float a[16], const float b[16]) {
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++) s += a[i * 4 + k] * b[k * 4 + j];
            r[i * 4 + j] = s;
        }
    std::memcpy(out, r, sizeof r);
}

// Local pose of node k: from the track when it drives the node, else the
// rest; a rotation-only node keeps the rest translation.
inline void localPose(const void* track, uint32_t k, float t, const RefNode* n, float q[4], float p[3]) {
    if (!track || !refTrackNodePose(track, k, t, q, p)) {
        poseFromMatrix(n->local, q, p);
        return;
    }
    if (nodeKeys(track)[k].flags & MOTION_KEYS_ROTATION) {
        p[0] = n->local[12];
        p[1] = n->local[13];
        p[2] = n->local[14];
    }
}

inline void place(RefNode* n, const float q[4], const float p[3]) {
    float local[16];
    grMatrixFromPose(local, q, p);
    if (n->parent)
        mul(n->matrix, local, n->parent->matrix);
    else
        std::memcpy(n->matrix, local, sizeof local);
}

inline void grMatrixFromPose(float m[16], const float q[4], const float p[3]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[16] = {
        1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
        2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
        2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
        p[0],                    p[1],                    p[2],                    1,
    };
    std::memcpy(m, r, sizeof r);
}

inline int refTrackNodePose(const void* track, uint32_t k, float t, float q[4], float p[3]) {
    if (!track || k >= head(track)->nodeCount) return 0;
    const MotionNodeKeys& nk = nodeKeys(track)[k];
    if (nk.count == 0) return 0;
    const MotionKey* key = keys(track) + nk.first;
    uint32_t last = nk.count - 1u;
    if (t <= key[0].time || last == 0) {
        keyQuat(key[0], q);
        normalise(q);
        std::memcpy(p, key[0].pos, sizeof key[0].pos);
        return 1;
    }
    if (t >= key[last].time) {
        keyQuat(key[last], q);
        normalise(q);
        std::memcpy(p, key[last].pos, sizeof key[last].pos);
        return 1;
    }
    uint32_t i = 0;
    while (i + 1 < last && key[i + 1].time <= t) i++;
    const MotionKey& a = key[i];
    const MotionKey& b = key[i + 1];
    float u = (t - a.time) / (b.time - a.time);
    float qa[4], qb[4];
    keyQuat(a, qa);
    keyQuat(b, qb);
    quatNlerp(q, qa, qb, u);
    for (int c = 0; c < 3; c++) p[c] = a.pos[c] + (b.pos[c] - a.pos[c]) * u;
    return 1;
}

inline void refTrackPose(const void* track, float t, RefNode* chain) {
    uint32_t k = 0;
    for (RefNode* n = chain; n; n = n->next, k++) {
        float q[4], p[3];
        localPose(track, k, t, n, q, p);
        place(n, q, p);
    }
}

inline void refPoseMirror(RefNode* chain) {
    constexpr uint32_t kMax = 64;
    float before[kMax][16];
    RefNode* at[kMax];
    uint32_t n = 0;
    for (RefNode* k = chain; k && n < kMax; k = k->next) {
        std::memcpy(before[n], k->matrix, 64);
        at[n++] = k;
    }
    for (uint32_t k = 0; k < n; k++) {
        const uint32_t from = at[k]->link < n ? at[k]->link : k;
        // S x M x S with S = diag(-1, 1, 1, 1): row 0 and column 0 change sign, their shared element stays.
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) at[k]->matrix[4 * i + j] = ((i == 0) != (j == 0) ? -1.0f : 1.0f) * before[from][4 * i + j];
    }
}

inline void refTrackPoseBlend(const void* a, float ta, const void* b, float tb, float w, RefNode* chain) {
    if (w < 0.0f) w = 0.0f;
    if (w > 1.0f) w = 1.0f;
    uint32_t k = 0;
    for (RefNode* n = chain; n; n = n->next, k++) {
        float qa[4], pa[3], qb[4], pb[3], q[4], p[3];
        localPose(a, k, ta, n, qa, pa);
        localPose(b, k, tb, n, qb, pb);
        quatNlerp(q, qa, qb, w);
        for (int c = 0; c < 3; c++) p[c] = pa[c] + (pb[c] - pa[c]) * w;
        place(n, q, p);
    }
}


}  // namespace trackref

// The controller's motion (blended while a blend runs, mirrored) on the chain.
inline void refMotionPose(const MotionCtrl* c, RefNode* chain) {
    auto trackOf = [](int id) -> const void* {
        const MotionHeader* h = sysMotionGetHeader(id);
        return h ? reinterpret_cast<const uint8_t*>(h) + h->trackOffset : nullptr;
    };
    const float t = sysFrameTimeDiv(c->frame);
    if (c->blendFrames && c->blendWeight < 1.0f)
        trackref::refTrackPoseBlend(trackOf(c->blendSrcId), sysFrameTimeDiv(c->blendSrcFrame), trackOf(c->motionId), t,
                                    c->blendWeight, chain);
    else
        trackref::refTrackPose(trackOf(c->motionId), t, chain);
    if (c->mirror) trackref::refPoseMirror(chain);
}

// A reference chain; parents[k] is node k's parent (-1 none), rest[k] its rest
// translation relative to the parent (no rest rotation), unpaired.
struct RefChain {
    std::vector<RefNode> nodes;
    RefChain(const std::vector<int>& parents, const std::vector<std::array<float, 3>>& rest) : nodes(parents.size()) {
        for (size_t k = 0; k < nodes.size(); k++) {
            RefNode& n = nodes[k];
            n = RefNode{};
            for (int i = 0; i < 4; i++) n.local[i * 5] = 1.0f;
            for (int i = 0; i < 3; i++) n.local[12 + i] = rest[k][size_t(i)];
            n.parent = parents[k] < 0 ? nullptr : &nodes[size_t(parents[k])];
            n.next = k + 1 < nodes.size() ? &nodes[k + 1] : nullptr;
            n.link = 65535;
        }
    }
    RefChain(const RefChain&) = delete;
    RefChain& operator=(const RefChain&) = delete;
    RefNode* chain() { return nodes.data(); }
};
