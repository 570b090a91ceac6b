// A replayed person's pose, rebuilt from the recorded steps around the
// cursor: the window's shape picks the two steps and how far between them,
// a blend that ran over several steps is run again from its first step, and
// the drawn pose eases towards the new one.
#include "match/camera/replay/replaypose.h"

#include "match/core/person.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kMotionIdMask = 0x7ff;
constexpr uint8_t kFlagBlending = 8, kBlendModeMask = 3;
constexpr float kEaseToNew = 0.4f;  // the drawn pose moves this share of the way a frame

uint32_t motionOf(const ReplayPersonEntry* e) { return e->motionWord & kMotionIdMask; }
uint8_t blendMode(const ReplayPersonEntry* e) { return e->flags & kBlendModeMask; }
bool blending(const ReplayPersonEntry* e) { return (e->flags & kFlagBlending) != 0; }
// The same step of the same motion: exact frames, as recorded bit for bit.
bool same(const ReplayPersonEntry* a, const ReplayPersonEntry* b) {
    return motionOf(a) == motionOf(b) && a->frame == b->frame;
}

}  // namespace

void rpBuildFrameNodes(int person, RpFrameNode* nodes) {
    for (int f = 0; f < RP_RING_FRAMES; f++) {
        RpFrameNode& n = nodes[f];
        n.entry = &rpRing.frames[f].persons[person];
        n.prev = &nodes[f == 0 ? RP_RING_FRAMES - 1 : f - 1];
        n.next = &nodes[f == RP_RING_FRAMES - 1 ? 0 : f + 1];
    }
    RpFrameNode& oldest = nodes[rpCursor.oldest % RP_RING_FRAMES];
    RpFrameNode& newest = nodes[rpCursor.newest % RP_RING_FRAMES];
    oldest.prev = &oldest;
    newest.next = &newest;
}

uint8_t rpClassifyWindow(const RpFrameNode* cur) {
    const ReplayPersonEntry* c = cur->entry;
    const ReplayPersonEntry* p = cur->prev->entry;
    const ReplayPersonEntry* pp = cur->prev->prev->entry;
    const ReplayPersonEntry* x1 = cur->next->entry;
    const ReplayPersonEntry* x2 = cur->next->next->entry;
    if (same(x1, x2) && !same(c, x1)) return RP_WINDOW_2_STOPS;
    if (same(c, x1) && !same(p, c)) return RP_WINDOW_3_STOPPED;
    const uint32_t ip = motionOf(p), ipp = motionOf(pp), ic = motionOf(c), i1 = motionOf(x1), i2 = motionOf(x2);
    if (blendMode(x2) == 0 && ((ic != i1 && i1 != i2) || (ip == ic && ic != i1 && i1 == i2))) return RP_WINDOW_4_STARTS;
    if (blendMode(p) == 0 && ((ip != ic && ic != i1) || (ipp == ip && ip != ic && ic == i1))) return RP_WINDOW_5_STARTED;
    return RP_WINDOW_0_PLAIN;
}

RpPoseSpan rpPoseSpan(const RpFrameNode* cur, float t) {
    switch (rpClassifyWindow(cur)) {
    // The last step before a stop spread over two.
    case RP_WINDOW_2_STOPS: return {cur, cur->next, t / 2.0f};
    case RP_WINDOW_3_STOPPED:
    case RP_WINDOW_5_STARTED: return {cur->prev, cur->next, 0.5f + t / 2.0f};
    case RP_WINDOW_4_STARTS: return {cur, cur->next->next, t / 2.0f};
    default: return {cur, cur->next, t};
    }
}

void rpBlendChain(int person, const RpFrameNode* cur) {
    // Back to the step the running blend started at (or the oldest frame).
    const RpFrameNode* s = cur;
    while (blending(s->entry) && s->prev != s) s = s->prev;
    rpPoseOps.fromEntry(person, RP_POSE_A, s->entry);
    while (s != cur) {
        s = s->next;
        // Steps without a blend mode are passed over up to the last of them.
        if (blendMode(s->entry) == 0)
            while (s != cur && blendMode(s->next->entry) == 0) s = s->next;
        const ReplayPersonEntry* e = s->entry;
        rpPoseOps.fromEntry(person, RP_POSE_B, e);
        rpPoseOps.blend(person, RP_POSE_A, RP_POSE_A, RP_POSE_B, float(e->blendW) / 256.0f);
    }
    const ReplayPersonEntry* n = cur->next->entry;
    rpPoseOps.fromEntry(person, RP_POSE_B, n);
    if (blending(n)) {
        const float w = blendMode(n) != 0 ? float(n->blendW) / 256.0f
                                          : float(int(n->blendW) - int(cur->entry->blendW)) / 256.0f;
        rpPoseOps.blend(person, RP_POSE_B, RP_POSE_A, RP_POSE_B, w);
    }
}

void rpPosePerson(int person) {
    if (person < 0 || person >= MT_PERSONS || !rpPoseOps.fromEntry || !rpPoseOps.blend || !rpPoseOps.eases) return;
    RpFrameNode nodes[RP_RING_FRAMES];
    rpBuildFrameNodes(person, nodes);
    const RpFrameNode* cur = &nodes[rpCursor.window[2] % RP_RING_FRAMES];
    if (cur->entry->x == RP_EMPTY_X) return;  // absent then: nothing recorded to pose
    const float t = float(rpCursor.subFrame) / 8.0f;
    float factor = t;
    const MotionCtrl* c = mtPersons[person].motion;
    if (c && c->blendWeight < 1.0f) {
        rpBlendChain(person, cur);
    } else {
        const RpPoseSpan span = rpPoseSpan(cur, t);
        rpPoseOps.fromEntry(person, RP_POSE_A, span.from->entry);
        rpPoseOps.fromEntry(person, RP_POSE_B, span.to->entry);
        factor = span.factor;
    }
    if (rpPoseOps.eases(person)) {
        rpPoseOps.blend(person, RP_POSE_A, RP_POSE_A, RP_POSE_B, factor);
        rpPoseOps.blend(person, RP_POSE_OUT, RP_POSE_OUT, RP_POSE_A, kEaseToNew);
    } else {
        rpPoseOps.blend(person, RP_POSE_OUT, RP_POSE_A, RP_POSE_B, factor);
    }
}
