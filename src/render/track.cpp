// Skeleton tracks: a skeleton's track on the clip player, posed from motion clips.
#include "render/track.h"

#include <cmath>
#include <cstring>

#include "runtime/trackclip.h"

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

void sysInitTrackRecord(AnimTrack* t) {
    if (t) *t = AnimTrack{};
}

void sysTrackInit(AnimTrack* t, const uint8_t* clip, float speed) {
    if (!t) return;
    t->clip = clip;
    t->speed = speed;
    t->duration = 0.0f;
    if (clip) std::memcpy(&t->duration, clip + 8, 4);
    t->started = 0;
    t->transition = 0;
    // The new clip's pose is not yet loaded.
    t->state &= uint8_t(~ANIM_EVALUATED);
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

namespace {

// The clip player's mirror turns the body a half turn about y and then
// reflects each node across z: every position lands where a reflection
// across x puts it, but every frame keeps the half turn on its own side. The
// persons' bind frames are unturned (their pairs' mirror bases are the
// identity), so turning each frame back gives the reflection itself: the
// mirrored body is drawn, and its joints measured, facing the way it runs.
const float kHalfTurnY[4] = {0.0f, 1.0f, 0.0f, 0.0f};

void unturnMirrored(AnimTrack* t) {
    for (AnimNode* n = t->first; n; n = n->next) animQuatMul(kHalfTurnY, n->worldRot, n->worldRot);
    animBuildMatrices(t);
}

}  // namespace

void grTrackPoseClips(AnimTrack* t, const GrTrackMotion* m, const TrackClipRest* rest) {
    if (!t || !m) return;
    t->mirrorRequest = m->mirror ? 1 : 0;
    if (m->blending) grTrackClipBlend(t, m->from, m->fromTime, m->clip, m->time, m->weight, rest);
    else grTrackClipPose(t, m->clip, m->time, rest);
    // A fresh local pose is unmirrored; the update mirrors it when asked.
    t->state = uint8_t((t->state & ~(ANIM_MIRROR_APPLIED | ANIM_MIRROR_REQUESTED)) |
                       (t->mirrorRequest ? ANIM_MIRROR_REQUESTED : 0));
    animUpdate(t);
    if (t->state & ANIM_MIRROR_APPLIED) unturnMirrored(t);
}
