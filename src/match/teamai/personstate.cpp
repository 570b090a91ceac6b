// Where a body part of a person is in the pose of the present frame.
#include "match/teamai/personstate.h"

#include <cstring>

#include "match/actions/common/joints.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

namespace {

constexpr uint8_t kNoJoint = 255;
enum : uint8_t { OFFSET_NONE, OFFSET_CROWN, OFFSET_FINGERS };
// Points fixed to a joint, in its own axes (stored / 160): the top of the
// head above its centre, the fingers down from the palm.
constexpr float kOffsets[3][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, -0.3f, 0.0f}, {0.3f, 0.0f, 0.0f}};

// A part is one joint (or a point fixed to it), or the midpoint of that and
// a second joint: thigh, shin, upper and lower arm.
struct BodyPart {
    uint8_t joint;
    uint8_t second;
    uint8_t offset;
};
constexpr int kParts = 23;
constexpr BodyPart kBodyParts[kParts] = {
    {0, kNoJoint, OFFSET_NONE},     // 0 pelvis
    {2, kNoJoint, OFFSET_NONE},     // 1 left hip
    {4, kNoJoint, OFFSET_NONE},     // 2 left knee
    {4, 2, OFFSET_NONE},            // 3 left thigh
    {12, kNoJoint, OFFSET_NONE},    // 4 left foot
    {12, 4, OFFSET_NONE},           // 5 left shin
    {3, kNoJoint, OFFSET_NONE},     // 6 right hip
    {5, kNoJoint, OFFSET_NONE},     // 7 right knee
    {5, 3, OFFSET_NONE},            // 8 right thigh
    {13, kNoJoint, OFFSET_NONE},    // 9 right foot
    {13, 5, OFFSET_NONE},           // 10 right shin
    {6, kNoJoint, OFFSET_NONE},     // 11 chest
    {16, kNoJoint, OFFSET_CROWN},   // 12 head
    {10, kNoJoint, OFFSET_NONE},    // 13 right shoulder
    {15, kNoJoint, OFFSET_NONE},    // 14 right elbow
    {15, 10, OFFSET_NONE},          // 15 right upper arm
    {18, kNoJoint, OFFSET_FINGERS}, // 16 right hand
    {18, 15, OFFSET_FINGERS},       // 17 right forearm
    {9, kNoJoint, OFFSET_NONE},     // 18 left shoulder
    {14, kNoJoint, OFFSET_NONE},    // 19 left elbow
    {9, 14, OFFSET_NONE},           // 20 left upper arm
    {17, kNoJoint, OFFSET_FINGERS}, // 21 left hand
    {17, 14, OFFSET_FINGERS},       // 22 left forearm
};

void jointPoint(int person, uint8_t joint, uint8_t offset) {
    if (offset == OFFSET_NONE)
        actBoneWorldPos(person, joint);
    else
        actJointLocalPointWorldPos(person, joint, kOffsets[offset]);
}

// The second joint of the last midpoint asked. Keyed by what places it as
// well as by person and part: a pose of an earlier frame is not this one's,
// nor that of a blend from another motion, nor that of another body (the
// next match's player, a substitute) sized by another stature.
struct JointCacheKey {
    uint32_t motionId, blendSrcId;
    float frame, blendFrame, blendWeight;
    float pos[3];
    float boneScale[4], nodeScale[4];
    uint16_t facing;
    uint8_t mirror, blendFrames, yawZero;
    uint8_t person, part;
};
struct JointCache {
    uint8_t valid;
    JointCacheKey key;
    float point[3];
};
JointCache gJointCache;

JointCacheKey keyOf(int person, int part, uint8_t joint) {
    JointCacheKey k;
    std::memset(&k, 0, sizeof k);  // padding too: keys are compared whole
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (const MotionCtrl* c = p->motion) {
        k.motionId = c->motionId;
        k.blendSrcId = c->blendSrcId;
        k.frame = c->frame;
        k.blendFrame = c->blendSrcFrame;
        k.blendWeight = c->blendWeight;
        k.blendFrames = c->blendFrames;
        k.mirror = c->mirror;
        if (const EngineObject* o = c->object) {
            if (joint < OBJ_BONES) std::memcpy(k.boneScale, o->boneScales[joint], sizeof k.boneScale);
            if (o->model && o->model->nodeScales && joint < OBJ_MODEL_SCALED_NODES)
                std::memcpy(k.nodeScale, o->model->nodeScales + 4 * joint, sizeof k.nodeScale);
        }
    }
    std::memcpy(k.pos, p->pos, sizeof k.pos);
    k.facing = p->facing;
    k.yawZero = JointYawZeroFlag;
    k.person = uint8_t(person);
    k.part = uint8_t(part);
    return k;
}

float truncated(float v) { return float(int32_t(v)); }

}  // namespace

void taiGetBodyPartPoint(int person, int part, float out[3]) {
    // A part past the table is the body's own point.
    const BodyPart& bp = kBodyParts[part >= 0 && part < kParts ? part : 0];
    jointPoint(person, bp.joint, bp.offset);
    float at[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
    if (bp.second != kNoJoint) {
        const JointCacheKey key = keyOf(person, part, bp.second);
        if (gJointCache.valid && std::memcmp(&gJointCache.key, &key, sizeof key) == 0) {
            std::memcpy(BodyPoint, gJointCache.point, sizeof BodyPoint);
        } else {
            actBoneWorldPos(person, bp.second);
            gJointCache.valid = 1;
            gJointCache.key = key;
            std::memcpy(gJointCache.point, BodyPoint, sizeof BodyPoint);
        }
        for (int i = 0; i < 3; i++) at[i] = (at[i] + BodyPoint[i]) * 0.5f;
    }
    for (int i = 0; i < 3; i++) out[i] = truncated(at[i]);
}
