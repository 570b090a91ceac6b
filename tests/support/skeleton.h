// Small skeletons and tracks for the motion and track tests.
#pragma once
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "motiongen.h"
#include "render/track.h"

// A chain of nodes; parents[k] is node k's parent (-1 none), rest[k] its rest
// translation relative to the parent (no rest rotation).
struct TestSkeleton {
    std::vector<SklNode> nodes;
    TestSkeleton(const std::vector<int>& parents, const std::vector<std::array<float, 3>>& rest)
        : nodes(parents.size()) {
        std::memset(static_cast<void*>(nodes.data()), 0, nodes.size() * sizeof(SklNode));
        for (size_t k = 0; k < nodes.size(); k++) {
            SklNode& n = nodes[k];
            for (int i = 0; i < 4; i++) n.local[i * 5] = 1.0f;
            n.local[12] = rest[k][0];
            n.local[13] = rest[k][1];
            n.local[14] = rest[k][2];
            n.parent = parents[k] < 0 ? nullptr : &nodes[size_t(parents[k])];
            n.next = k + 1 < nodes.size() ? &nodes[k + 1] : nullptr;
            n.payload = n.matrix;
        }
    }
    SklNode* chain() { return nodes.data(); }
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
