/*
 * Packs camera keys and node poses into clip bytes by appending 32-bit words to a growing buffer.
 * Both builders first check the counts and the order of the times, and return an empty buffer on a
 * mismatch. The camera builder splits the channels by mask into one static record and a record per
 * key, then patches the key table's offset in. The node builder works out its pose offsets
 * beforehand, so its write order must match that arithmetic. The look-at helper makes the
 * quaternion a camera key holds.
 */
#include "clipwrite.h"

#include <cmath>
#include <cstring>

namespace {
void push32(PackBytes& b, uint32_t v) {
    const size_t at = b.size();
    b.resize(at + 4);
    std::memcpy(b.data() + at, &v, 4);
}
void pushF(PackBytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    push32(b, v);
}
// Indexed by channel bit number. These counts must agree with what clipwChannelValues copies, as
// both the record bytes and the stored record size come from them.
constexpr int kFloats[CLIPW_CHANNELS] = {4, 3, 3, 1, 1, 1, 1, 1, 1};
void record(PackBytes& b, const ClipwKey& k, uint32_t mask) {
    for (int c = 0; c < CLIPW_CHANNELS; c++) {
        if (!(mask & (1u << c))) continue;
        float v[4];
        clipwChannelValues(k, c, v);
        for (int i = 0; i < kFloats[c]; i++) pushF(b, v[i]);
    }
}
// Orientation, position and field of view together give 16 + 12 + 4 = 32 bytes.
int recordBytes(uint32_t mask) {
    int n = 0;
    for (int c = 0; c < CLIPW_CHANNELS; c++)
        if (mask & (1u << c)) n += 4 * kFloats[c];
    return n;
}
}  // namespace

int clipwChannelFloats(int channel) { return channel >= 0 && channel < CLIPW_CHANNELS ? kFloats[channel] : 0; }

void clipwChannelValues(const ClipwKey& k, int channel, float* out) {
    switch (channel) {
    case 0: std::memcpy(out, k.orient, 16); break;
    case 1: std::memcpy(out, k.pos, 12); break;
    case 2: std::memcpy(out, k.second, 12); break;
    case 3: *out = k.nearClip; break;
    case 4: *out = k.farClip; break;
    case 5: *out = k.fov; break;
    case 6: *out = k.v6; break;
    case 7: *out = k.v7; break;
    default: *out = k.v8; break;
    }
}

// The eye and the target must differ and the view must not be vertical, as both lengths are
// divisors. From the origin to (0, 0, 5), forward is (0, 0, 1), right (-1, 0, 0) and up (0, -1,
// 0), which ends in the last branch as q = (0, 0, 1, 0).
void clipwLookAt(const float eye[3], const float at[3], float q[4]) {
    float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float& c : f) c /= fl;
    // right = up x forward with up (0, -1, 0); camera up = forward x right
    float r[3] = {-f[2], 0.0f, f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    r[0] /= rl;
    r[2] /= rl;
    const float u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    // Row-vector matrix with the camera axes as columns: m[i][j].
    const float m[3][3] = {{r[0], u[0], f[0]}, {r[1], u[1], f[1]}, {r[2], u[2], f[2]}};
    const float tr = m[0][0] + m[1][1] + m[2][2];
    // Each branch takes the square root for a component that is at least 0.5 in size, so s is
    // never below 2 and the divisions stay stable.
    if (tr > 0) {
        const float s = std::sqrt(tr + 1.0f) * 2.0f;
        q[3] = 0.25f * s;
        q[0] = (m[1][2] - m[2][1]) / s;
        q[1] = (m[2][0] - m[0][2]) / s;
        q[2] = (m[0][1] - m[1][0]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q[3] = (m[1][2] - m[2][1]) / s;
        q[0] = 0.25f * s;
        q[1] = (m[0][1] + m[1][0]) / s;
        q[2] = (m[2][0] + m[0][2]) / s;
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q[3] = (m[2][0] - m[0][2]) / s;
        q[0] = (m[0][1] + m[1][0]) / s;
        q[1] = 0.25f * s;
        q[2] = (m[1][2] + m[2][1]) / s;
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q[3] = (m[0][1] - m[1][0]) / s;
        q[0] = (m[2][0] + m[0][2]) / s;
        q[1] = (m[1][2] + m[2][1]) / s;
        q[2] = 0.25f * s;
    }
}

PackBytes clipwBuild(const ClipwClip& c) {
    if (c.endTimes.empty() || c.keys.size() != c.endTimes.size() + 1) return {};
    // The negated test refuses equal times, and NaN as well.
    for (size_t i = 1; i < c.endTimes.size(); i++)
        if (!(c.endTimes[i] > c.endTimes[i - 1])) return {};
    const uint32_t mask = c.mask & 0x1FF;
    PackBytes b;
    push32(b, CLIPW_MAGIC);
    push32(b, c.loop ? 1u : 0u);
    pushF(b, c.endTimes.back());
    push32(b, uint32_t(recordBytes(mask)) << 16);  // u16 unread, u16 record size
    push32(b, 0);                                  // key table, below
    push32(b, mask);
    // Only key 0 supplies the channels outside the mask; later keys' values for them are not
    // written.
    record(b, c.keys[0], ~mask & 0x1FF);
    const uint32_t table = uint32_t(b.size());
    // Fills the placeholder at byte 16, after four words. With the default mask the table starts
    // at 24 + 32 = 56.
    std::memcpy(b.data() + 16, &table, 4);
    push32(b, uint32_t(c.endTimes.size()));
    for (float t : c.endTimes) pushF(b, t);
    for (const ClipwKey& k : c.keys) record(b, k, mask);
    return b;
}

PackBytes clipwNodeBuild(const ClipwNodeClip& c) {
    if (c.nodes <= 0 || c.endTimes.empty() || c.keys.size() != c.endTimes.size() + 1) return {};
    if (!(c.endTimes[0] > 0.0f)) return {};
    for (size_t i = 1; i < c.endTimes.size(); i++)
        if (!(c.endTimes[i] > c.endTimes[i - 1])) return {};
    // The offsets below assume equal pose sizes, so one short pose would shift all that follow.
    for (const std::vector<ClipwNodePose>& pose : c.keys)
        if (pose.size() != size_t(c.nodes)) return {};
    PackBytes b;
    push32(b, 0);
    push32(b, CLIPW_NODE_TYPE << 28);
    pushF(b, c.endTimes.back());
    push32(b, 0);
    push32(b, CLIPW_NODE_HEAD);  // the key table follows the head
    push32(b, 0);                // no per-node stream tables in this kind
    push32(b, 0);
    // Entry k opens segment k with pose k; the segment ends on pose k + 1,
    // the next entry's. One entry more, at the last end time again, holds
    // the final pose (a segment of length 0 ends on itself).
    const size_t entries = c.keys.size();
    push32(b, uint32_t(entries));
    const uint32_t poseBytes = uint32_t(c.nodes) * 7 * 4;
    // Three poses of two nodes start at 28 + 4 + 24 = 56, then 112 and 168.
    const uint32_t first = CLIPW_NODE_HEAD + 4 + uint32_t(entries) * 8;
    for (size_t k = 0; k < entries; k++) {
        pushF(b, k < c.endTimes.size() ? c.endTimes[k] : c.endTimes.back());
        push32(b, first + uint32_t(k) * poseBytes);
    }
    for (const std::vector<ClipwNodePose>& pose : c.keys)
        for (const ClipwNodePose& n : pose) {
            for (float q : n.rot) pushF(b, q);
            for (float p : n.pos) pushF(b, p);
        }
    return b;
}
