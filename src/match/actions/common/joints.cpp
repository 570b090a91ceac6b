#include "match/actions/common/joints.h"

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/refcalls.h"
#include "render/track.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

uint8_t JointYawZeroFlag;

namespace {

constexpr float kPitchPerModel = 5.0f;       // model space is 1/5 of pitch units
constexpr float kLocalPointScale = 160.0f;   // joint-local points are stored / 160
constexpr uint32_t kMaxPoseNodes = 64;

// The pose is taken on demand into nodes of our own, so asking never
// changes what the display shows.
AnimNode gPose[kMaxPoseNodes];
AnimTrack gPoseTrack;

void mul(const float a[16], const float b[16], float out[16]) {
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++) s += a[4 * i + k] * b[4 * k + j];
            r[4 * i + j] = s;
        }
    std::memcpy(out, r, sizeof r);
}

// The set-up display object of a person, null otherwise.
EngineObject* shownObject(const PersonRecord* p) {
    EngineObject* obj = p->motion ? p->motion->object : nullptr;
    return obj && obj->state == OBJ_SETUP && obj->model ? obj : nullptr;
}

MeshInstance* bodyOf(const ObjModel* m) {
    if (m->curBody[0] && m->curBody[0]->inst) return m->curBody[0]->inst;
    return m->partCount > 0 && m->parts ? m->parts[0].inst : nullptr;
}

// The person's facing about the vertical axis and its position, model space.
void modelMatrix(const PersonRecord* p, float out[16]) {
    const uint16_t facing = JointYawZeroFlag ? 0 : p->facing;
    const float a = -float(int16_t(uint16_t(facing + 16384))) * 2.0f * 3.14159265358979f / 65536.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, -p->pos[0] / kPitchPerModel, p->pos[1] / kPitchPerModel,
                         p->pos[2] / kPitchPerModel, 1.0f};
    std::memcpy(out, r, sizeof r);
}

// The joint's bind matrix scaled by the object's scale vector; false when
// the model has no such joint.
bool bindMatrix(const EngineObject* obj, const MeshInstance* inst, uint32_t joint, float out[16]) {
    const ModelShared* sh = inst->shared;
    if (!sh || !sh->matrices || joint >= sh->nodeCount) return false;
    static const float kOnes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    grMatrixScaleRows(out, sh->matrices + 16 * joint, joint < uint32_t(OBJ_BONES) ? obj->boneScales[joint] : kOnes);
    return true;
}

// The joint as the renderer would pose it for the controller's present frame.
bool posedMatrix(const PersonRecord* p, const ObjModel* m, const MeshInstance* inst, uint32_t joint, float out[16]) {
    const ObjSkeletonPair* sk = m->curSkeleton[0] ? m->curSkeleton[0] : (m->skeletons ? &m->skeletons[0] : nullptr);
    const AnimTrack* t = objSkeletonTrack(sk);
    const TrackClipRest* rest = objSkeletonRest(sk);
    const auto* base = sk ? static_cast<const AnimNode*>(sk->nodes) : nullptr;
    if (!t || !base || t->first != base) return false;
    const uint32_t n = rest->nodeCount < inst->nodeCount ? rest->nodeCount : inst->nodeCount;
    if (joint >= n || n > kMaxPoseNodes) return false;
    // Parents and mirror partners point into the copy.
    auto inCopy = [&](const AnimNode* at) { return at && at >= base && at < base + n ? &gPose[at - base] : nullptr; };
    for (uint32_t k = 0; k < n; k++) {
        gPose[k] = base[k];
        gPose[k].parent = inCopy(base[k].parent);
        gPose[k].partner = inCopy(base[k].partner);
        gPose[k].next = k + 1 < n ? &gPose[k + 1] : nullptr;
    }
    gPoseTrack = *t;
    gPoseTrack.first = gPose;
    sysMotionPoseTrack(p->motion, &gPoseTrack, rest);
    if (m->nodeScales && joint < OBJ_MODEL_SCALED_NODES)
        grMatrixScaleRows(out, gPose[joint].matrix, m->nodeScales + 4 * joint);
    else
        std::memcpy(out, gPose[joint].matrix, 64);
    return true;
}

void storeWorld(const float w[16]) {
    BodyPoint[0] = -kPitchPerModel * w[12];
    BodyPoint[1] = kPitchPerModel * w[13];
    BodyPoint[2] = kPitchPerModel * w[14];
}

}  // namespace

namespace {

// The joint's matrix in the world: a joint the posed body carries is taken in
// the present pose (the top of the head of a player lying on the grass is low,
// and that is what the upright and lying tests read of it), any other from
// the bind pose. The display places the model where the person stands, turned
// to his facing: that placement is built here, so a match without a display
// (whose models are never placed) measures the same points. False when the
// person shows no body or the joint is not in it.
bool jointWorldMatrix(int person, int joint, float w[16]) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const EngineObject* obj = shownObject(p);
    if (!obj || joint < 0) return false;
    const MeshInstance* inst = bodyOf(obj->model);
    if (!inst) return false;
    uint32_t n = inst->nodeCount;
    // The last node of the 13- and 8-node bodies is not posed with the rest.
    if (n == 13 || n == 8) n--;
    float j[16];
    const uint32_t k = uint32_t(joint);
    const bool ok = k < n ? posedMatrix(p, obj->model, inst, k, j) : bindMatrix(obj, inst, k, j);
    if (!ok) return false;
    float model[16];
    modelMatrix(p, model);
    mul(j, model, w);
    return true;
}

}  // namespace

int actPosedJointMatrix(int person, int joint, float out[16]) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const EngineObject* obj = shownObject(p);
    const MeshInstance* inst = obj && joint >= 0 ? bodyOf(obj->model) : nullptr;
    if (!inst) return 0;
    uint32_t n = inst->nodeCount;
    if (n == 13 || n == 8) n--;
    return uint32_t(joint) < n && posedMatrix(p, obj->model, inst, uint32_t(joint), out) ? 1 : 0;
}

void actBoneWorldPos(int person, int joint) {
    float w[16];
    if (jointWorldMatrix(person, joint, w)) storeWorld(w);
}

void actJointLocalPointWorldPos(int person, int joint, const float point[3]) {
    float w[16];
    if (!jointWorldMatrix(person, joint, w)) return;
    const float v[3] = {point[0] * kLocalPointScale, point[1] * kLocalPointScale, point[2] * kLocalPointScale};
    float r[16] = {};
    for (int c = 0; c < 3; c++) r[12 + c] = v[0] * w[c] + v[1] * w[4 + c] + v[2] * w[8 + c] + w[12 + c];
    storeWorld(r);
}

int actLowBallReachable(int person, uint32_t distSq) {
    if (distSq > 4194304u) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
    const int last = ballPathLength() - 1;
    const int i = FrameStepTable[16] > last ? last : FrameStepTable[16];
    if (!(mtBall->predY[i] > float((-148 - a) * 144 / 183))) return 0;
    if (BallHolder && taiTeamLacksBall(person) != 1) return 0;
    const uint16_t k = mtBall->touchKind;
    if (k < 10 || (k > 11 && k != 15)) return 1;
    return distSq <= 1048576u ? 1 : 0;
}
