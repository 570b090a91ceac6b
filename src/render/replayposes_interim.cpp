// Least bodies of the pose services (evaluate, mirror, blend) a replayed
// person's pose is rebuilt with, until the renderer's node-track poses serve
// the person models: a recorded step's pose is posed on the person's skeleton
// chain and kept per node as a rotation and a position, blends run node by
// node, and the drawn pose is the skeleton's own. Installed for the life of the
// program.
#include "match/camera/replay/replaypose.h"

#include <cstring>

#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "platform/host/gfx/helpers.h"
#include "render/animtrack.h"
#include "render/track.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

namespace {

constexpr int kMaxNodes = 64;  // a chain longer than this gets no rebuilt pose
constexpr uint32_t kMotionIdMask = 0x7ffu;
constexpr uint8_t kFlagMirrored = 1u << 2;

struct PoseSlot {
    uint8_t valid;
    uint16_t count;
    float q[kMaxNodes][4];
    float p[kMaxNodes][3];
};
PoseSlot gPoses[MT_PERSONS][3];

// The person's first skeleton, null without one short enough to keep.
const ObjSkeletonPair* skeletonOf(int person) {
    EngineObject* obj = mtMotionCtrlObject(mtMotionCtrl(person));
    if (!obj || !obj->model || obj->model->skeletonCount == 0 || !obj->model->skeletons) return nullptr;
    const ObjSkeletonPair* pair = obj->model->curSkeleton[0];
    const TrackClipRest* rest = objSkeletonRest(pair);
    const AnimTrack* t = objSkeletonTrack(pair);
    if (!t || !t->first || rest->nodeCount > uint32_t(kMaxNodes)) return nullptr;
    return pair;
}

// The posed nodes' local rotations and positions, mirrored as shown.
void capture(AnimTrack* t, PoseSlot& s) {
    animEnsureLocal(t);
    int k = 0;
    for (const AnimNode* n = t->first; n && k < kMaxNodes; n = n->next, k++) {
        std::memcpy(s.q[k], n->localRot, sizeof s.q[k]);
        std::memcpy(s.p[k], n->localPos, sizeof s.p[k]);
    }
    s.count = uint16_t(k);
    s.valid = 1;
}

// The kept pose drawn as it is: already mirrored, so the track asks no mirror.
void apply(const PoseSlot& s, AnimTrack* t) {
    int k = 0;
    for (AnimNode* n = t->first; n && k < s.count; n = n->next, k++) {
        std::memcpy(n->localRot, s.q[k], sizeof s.q[k]);
        std::memcpy(n->localPos, s.p[k], sizeof s.p[k]);
        n->localPos[3] = 1.0f;
    }
    t->mirrorRequest = 0;
    t->state = ANIM_LOCAL_VALID | ANIM_EVALUATED;
    animBuildWorld(t);
}

bool usable(int person, uint8_t slot) { return person >= 0 && person < MT_PERSONS && slot <= RP_POSE_B; }

// The entry's motion at its frame, mirrored by its flag. The facing stays the
// object's own: the drawn person turns with the restored facing, so turning
// the root as well would turn him twice.
void fromEntry(int person, uint8_t slot, const ReplayPersonEntry* e) {
    if (!usable(person, slot) || !e) return;
    const ObjSkeletonPair* pair = skeletonOf(person);
    if (!pair) return;
    AnimTrack* track = objSkeletonTrack(pair);
    MotionCtrl c{};
    c.motionId = MotionId(e->motionWord & kMotionIdMask);
    c.frame = e->frame;
    c.mirror = (e->flags & kFlagMirrored) ? 1 : 0;
    c.blendWeight = 1.0f;
    sysMotionPoseTrack(&c, track, objSkeletonRest(pair));
    capture(track, gPoses[person][slot]);
    if (slot != RP_POSE_OUT && gPoses[person][RP_POSE_OUT].valid) apply(gPoses[person][RP_POSE_OUT], track);
}

void blend(int person, uint8_t dst, uint8_t a, uint8_t b, float t) {
    if (!usable(person, dst) || !usable(person, a) || !usable(person, b)) return;
    const PoseSlot& pa = gPoses[person][a];
    const PoseSlot& pb = gPoses[person][b];
    if (!pa.valid || !pb.valid) return;
    PoseSlot out{};
    out.count = pa.count < pb.count ? pa.count : pb.count;
    for (int k = 0; k < out.count; k++) {
        hostGfxQuaternionSlerp(out.q[k], pa.q[k], pb.q[k], t);
        for (int i = 0; i < 3; i++) out.p[k][i] = pa.p[k][i] * (1.0f - t) + pb.p[k][i] * t;
    }
    out.valid = 1;
    gPoses[person][dst] = out;
    if (dst == RP_POSE_OUT)
        if (const ObjSkeletonPair* pair = skeletonOf(person)) apply(out, objSkeletonTrack(pair));
}

int eases(int person) { return person >= 0 && person < MT_PERSONS && gPoses[person][RP_POSE_OUT].valid; }

}  // namespace

RpPoseOps rpPoseOps = {fromEntry, blend, eases};

void rpPoseOpsReset() {
    for (auto& person : gPoses)
        for (PoseSlot& s : person) s.valid = 0;
}
