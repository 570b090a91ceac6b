// Skeleton tracks: the track player of a skeleton and the evaluation of a
// motion track into the skeleton's node records.
#include "render/track.h"

#include <cmath>
#include <cstring>

#include "runtime/trackclip.h"
#include "runtime/motionfile.h"

namespace {

const MotionTrack* head(const void* track) { return static_cast<const MotionTrack*>(track); }

const MotionNodeKeys* nodeKeys(const void* track) {
    return reinterpret_cast<const MotionNodeKeys*>(static_cast<const uint8_t*>(track) + sizeof(MotionTrack));
}

const MotionKey* keys(const void* track) {
    const uint8_t* p = static_cast<const uint8_t*>(track) + sizeof(MotionTrack) +
                       size_t(head(track)->nodeCount) * sizeof(MotionNodeKeys);
    return reinterpret_cast<const MotionKey*>(p);
}

void keyQuat(const MotionKey& k, float q[4]) {
    for (int i = 0; i < 4; i++) q[i] = float(k.rot[i]) / MOTION_QUAT_ONE;
}

void normalise(float q[4]) {
    float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (n < 1e-6f) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; i++) q[i] /= n;
}

// a + (b' - a) t, normalised, with b' the one of b and -b nearer to a.
void quatNlerp(float out[4], const float a[4], const float b[4], float t) {
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float s = dot < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 4; i++) out[i] = a[i] + (s * b[i] - a[i]) * t;
    normalise(out);
}

// Rotation and translation of a row-vector rigid matrix.
void poseFromMatrix(const float m[16], float q[4], float p[3]) {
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

void mul(float out[16], const float a[16], const float b[16]) {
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
void localPose(const void* track, uint32_t k, float t, const SklNode* n, float q[4], float p[3]) {
    if (!track || !grTrackNodePose(track, k, t, q, p)) {
        poseFromMatrix(n->local, q, p);
        return;
    }
    if (nodeKeys(track)[k].flags & MOTION_KEYS_ROTATION) {
        p[0] = n->local[12];
        p[1] = n->local[13];
        p[2] = n->local[14];
    }
}

void place(SklNode* n, const float q[4], const float p[3]) {
    float local[16];
    grMatrixFromPose(local, q, p);
    if (n->parent)
        mul(n->matrix, local, n->parent->matrix);
    else
        std::memcpy(n->matrix, local, sizeof local);
}

}  // namespace

void grMatrixScaleRows(float out[16], const float in[16], const float scale[4]) {
    float r[16];
    for (int row = 0; row < 4; row++)
        for (int c = 0; c < 4; c++) r[row * 4 + c] = in[row * 4 + c] * scale[row];
    r[15] = 1.0f;
    std::memcpy(out, r, sizeof r);
}

void grMatrixFromPose(float m[16], const float q[4], const float p[3]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[16] = {
        1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
        2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
        2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
        p[0],                    p[1],                    p[2],                    1,
    };
    std::memcpy(m, r, sizeof r);
}

void sysInitTrackRecord(TrackPlayer* t) {
    if (!t) return;
    *t = TrackPlayer{};
    t->one = 1.0f;
}

void sysSetNodeListVisibility(SklNode** head, SklNode* first) {
    if (head) *head = first;
    for (SklNode* n = first; n; n = n->next) n->alpha = n->hidden ? 0 : 128;
}

void sysTrackInit(TrackPlayer* t, const void* data, float arg) {
    if (!t) return;
    t->data = data;
    t->arg = arg;
    t->length = trackClipLength(data);
    t->play[0] = t->play[1] = t->play[2] = 0;
}

void grTrackAdvance(TrackPlayer* t) {
    if (!t || !t->data) return;
    if (t->play[TRACK_STARTED]) {
        switch (t->mode) {
        case TRACK_LOOP:
            t->frame += t->arg;
            if (t->length > 0.0f) {
                t->frame = std::fmod(t->frame, t->length);
                if (t->frame < 0.0f) t->frame += t->length;
            } else {
                t->frame = 0.0f;
            }
            break;
        case TRACK_ONCE:
            t->frame += t->arg;
            if (t->frame >= t->length) {
                t->frame = t->length;
                t->play[TRACK_ENDED] = 1;
            }
            break;
        default:  // hold: the pose stays where it is
            break;
        }
    }
    t->play[TRACK_STARTED] = 1;
    grTrackPose(t->data, t->frame, t->nodes);
}

int grTrackNodePose(const void* track, uint32_t k, float t, float q[4], float p[3]) {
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

void grTrackPose(const void* track, float t, SklNode* chain) {
    uint32_t k = 0;
    for (SklNode* n = chain; n; n = n->next, k++) {
        float q[4], p[3];
        localPose(track, k, t, n, q, p);
        place(n, q, p);
    }
}

void grPoseMirror(SklNode* chain) {
    constexpr uint32_t kMax = 64;
    float before[kMax][16];
    SklNode* at[kMax];
    uint32_t n = 0;
    for (SklNode* k = chain; k && n < kMax; k = k->next) {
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

void grTrackPoseBlend(const void* a, float ta, const void* b, float tb, float w, SklNode* chain) {
    if (w < 0.0f) w = 0.0f;
    if (w > 1.0f) w = 1.0f;
    uint32_t k = 0;
    for (SklNode* n = chain; n; n = n->next, k++) {
        float qa[4], pa[3], qb[4], pb[3], q[4], p[3];
        localPose(a, k, ta, n, qa, pa);
        localPose(b, k, tb, n, qb, pb);
        quatNlerp(q, qa, qb, w);
        for (int c = 0; c < 3; c++) p[c] = pa[c] + (pb[c] - pa[c]) * w;
        place(n, q, p);
    }
}

namespace {

void restPose(AnimTrack* t, const TrackClipRest* rest) {
    uint32_t k = 0;
    for (AnimNode* n = t->first; n; n = n->next, k++) {
        if (rest && rest->rot && rest->pos && k < rest->nodeCount) {
            std::memcpy(n->localRot, rest->rot[k], 16);
            std::memcpy(n->localPos, rest->pos[k], 12);
        }
        n->localPos[3] = 1.0f;
    }
}

// Two scratch tracks with the destination's shape for a blend's sources.
AnimNode gScratch[2][TRACKCLIP_MAX_NODES];
AnimTrack gScratchTrack[2];

AnimTrack* scratchLike(int i, const AnimTrack* t) {
    AnimNode* s = gScratch[i];
    const AnimNode* at[TRACKCLIP_MAX_NODES];
    uint32_t n = 0;
    for (const AnimNode* d = t->first; d && n < TRACKCLIP_MAX_NODES; d = d->next) at[n++] = d;
    for (uint32_t k = 0; k < n; k++) {
        s[k] = *at[k];
        s[k].next = k + 1 < n ? &s[k + 1] : nullptr;
        s[k].parent = s[k].partner = nullptr;
        for (uint32_t j = 0; j < k; j++)
            if (at[k]->parent == at[j]) s[k].parent = &s[j];
    }
    AnimTrack& st = gScratchTrack[i];
    st = AnimTrack{};
    st.first = n ? s : nullptr;
    return &st;
}

}  // namespace

void grTrackClipPose(AnimTrack* t, const uint8_t* clip, float time, const TrackClipRest* rest) {
    if (!t) return;
    t->clip = clip;
    t->time = time;
    t->state &= uint8_t(~ANIM_EVALUATED);
    if (!clip) {
        t->duration = 0.0f;
        restPose(t, rest);
        t->state = uint8_t((t->state & ANIM_MIRROR_REQUESTED) | ANIM_LOCAL_VALID | ANIM_EVALUATED);
        return;
    }
    std::memcpy(&t->duration, clip + 8, 4);
    animLoadKeys(t, clip, time);
    animEvaluatePose(t);
}

void grTrackClipBlend(AnimTrack* t, const uint8_t* a, float ta, const uint8_t* b, float tb, float w,
                        const TrackClipRest* rest) {
    if (!t) return;
    if (!(w > 0.0f)) w = 0.0f;
    if (w > 1.0f) w = 1.0f;
    AnimTrack* sa = scratchLike(0, t);
    AnimTrack* sb = scratchLike(1, t);
    grTrackClipPose(sa, a, ta, rest);
    grTrackClipPose(sb, b, tb, rest);
    animBlendPoses(t, sa, sb, w);
    t->clip = b;
    t->time = tb;
}

void grTrackPoseClips(AnimTrack* t, const GrTrackMotion* m, const TrackClipRest* rest) {
    if (!t || !m) return;
    t->mirrorRequest = m->mirror ? 1 : 0;
    if (m->blending) grTrackClipBlend(t, m->from, m->fromTime, m->clip, m->time, m->weight, rest);
    else grTrackClipPose(t, m->clip, m->time, rest);
    // A fresh local pose is unmirrored; the update mirrors it when asked.
    t->state = uint8_t((t->state & ~(ANIM_MIRROR_APPLIED | ANIM_MIRROR_REQUESTED)) |
                       (t->mirrorRequest ? ANIM_MIRROR_REQUESTED : 0));
    animUpdate(t);
}
