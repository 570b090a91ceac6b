// Least bodies of the pose buffers the replay's pose rebuilding reads,
// until the persons' animation clips and skeleton set-up are built: the
// buffer is a plain table of rotations and positions per node.
#include <cmath>
#include <cstring>

#include "render/pose.h"
#include "render/track.h"

namespace {

void normalise4(float q[4]) {
    const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(n > 0.0f)) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; i++) q[i] /= n;
}

// Hamilton product a x b, applied as b after a (row vectors: a then b).
void multiply(const float a[4], const float b[4], float out[4]) {
    const float r[4] = {b[3] * a[0] + b[0] * a[3] + b[1] * a[2] - b[2] * a[1],
                        b[3] * a[1] - b[0] * a[2] + b[1] * a[3] + b[2] * a[0],
                        b[3] * a[2] + b[0] * a[1] - b[1] * a[0] + b[2] * a[3],
                        b[3] * a[3] - b[0] * a[0] - b[1] * a[1] - b[2] * a[2]};
    std::memcpy(out, r, sizeof r);
}

// The unit quaternion of a row-vector rotation matrix's upper 3 x 3.
void fromMatrix(const float m[16], float q[4]) {
    // The row-vector matrix is the transpose of the column form.
    const float r00 = m[0], r01 = m[4], r02 = m[8], r10 = m[1], r11 = m[5], r12 = m[9], r20 = m[2], r21 = m[6], r22 = m[10];
    const float trace = r00 + r11 + r22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q[3] = 0.25f * s;
        q[0] = (r21 - r12) / s;
        q[1] = (r02 - r20) / s;
        q[2] = (r10 - r01) / s;
    } else if (r00 > r11 && r00 > r22) {
        const float s = std::sqrt(1.0f + r00 - r11 - r22) * 2.0f;
        q[3] = (r21 - r12) / s;
        q[0] = 0.25f * s;
        q[1] = (r01 + r10) / s;
        q[2] = (r02 + r20) / s;
    } else if (r11 > r22) {
        const float s = std::sqrt(1.0f + r11 - r00 - r22) * 2.0f;
        q[3] = (r02 - r20) / s;
        q[0] = (r01 + r10) / s;
        q[1] = 0.25f * s;
        q[2] = (r12 + r21) / s;
    } else {
        const float s = std::sqrt(1.0f + r22 - r00 - r11) * 2.0f;
        q[3] = (r10 - r01) / s;
        q[0] = (r02 + r20) / s;
        q[1] = (r12 + r21) / s;
        q[2] = 0.25f * s;
    }
    normalise4(q);
}

}  // namespace

void grPoseEvaluate(GrPoseBuffer* pose, int) {
    if (!pose || !pose->player || !pose->player->data) return;
    const uint16_t n = pose->count <= GR_POSE_NODES ? pose->count : uint16_t(GR_POSE_NODES);
    for (uint32_t k = 0; k < n; k++) {
        float q[4], p[3];
        if (!grTrackNodePose(pose->player->data, k, pose->player->frame, q, p)) continue;
        std::memcpy(pose->rot[k], q, sizeof q);
        std::memcpy(pose->pos[k], p, sizeof p);
    }
}

void grPoseApplyRoot(GrPoseBuffer* pose, const float matrix[16]) {
    if (!pose || pose->count == 0) return;
    float turn[4];
    fromMatrix(matrix, turn);
    multiply(pose->rot[0], turn, pose->rot[0]);
    normalise4(pose->rot[0]);
    const float* p = pose->pos[0];
    const float moved[3] = {p[0] * matrix[0] + p[1] * matrix[4] + p[2] * matrix[8] + matrix[12],
                            p[0] * matrix[1] + p[1] * matrix[5] + p[2] * matrix[9] + matrix[13],
                            p[0] * matrix[2] + p[1] * matrix[6] + p[2] * matrix[10] + matrix[14]};
    std::memcpy(pose->pos[0], moved, sizeof moved);
}

void grPoseBlend(GrPoseBuffer* dst, const GrPoseBuffer* a, const GrPoseBuffer* b, float t) {
    if (!dst || !a || !b) return;
    uint16_t n = a->count < b->count ? a->count : b->count;
    if (n > GR_POSE_NODES) n = GR_POSE_NODES;
    for (uint16_t k = 0; k < n; k++) {
        const float* qa = a->rot[k];
        float qb[4] = {b->rot[k][0], b->rot[k][1], b->rot[k][2], b->rot[k][3]};
        float d = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
        if (d < 0.0f) {  // the shorter arc
            for (float& c : qb) c = -c;
            d = -d;
        }
        float wa = 1.0f - t, wb = t;
        // Nearly the same rotation: the arc is straight enough to lerp (and its sine would divide by nothing).
        if (d < 0.9995f) {
            const float angle = std::acos(d > 1.0f ? 1.0f : d), s = std::sin(angle);
            wa = std::sin((1.0f - t) * angle) / s;
            wb = std::sin(t * angle) / s;
        }
        float q[4];
        for (int i = 0; i < 4; i++) q[i] = wa * qa[i] + wb * qb[i];
        normalise4(q);
        float p[3];
        for (int i = 0; i < 3; i++) p[i] = a->pos[k][i] * (1.0f - t) + b->pos[k][i] * t;
        std::memcpy(dst->rot[k], q, sizeof q);
        std::memcpy(dst->pos[k], p, sizeof p);
    }
    dst->count = n;
}
