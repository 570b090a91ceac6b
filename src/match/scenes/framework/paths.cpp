/*
 * Finds where a motion's stored frame point lies on the pitch and steers a person so that this
 * point meets a recorded place. scrSampleMotionPath writes such places into CelebrationState.work;
 * scrStartMotionToward and scrSetSpeedToward later read them back, so sampling has to come first.
 * Both measure the gap between the sample and where the point would fall, then turn it into a
 * speed. The two offset functions are independent of the samples and only rotate a local offset
 * into pitch coordinates.
 */
#include "match/core/reads.h"
#include "match/scenes/framework/paths.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/random.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/framepoints.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {
constexpr uint8_t kBodyNode = 0;  // the node whose scale is the person's size
}  // namespace

void scrMotionRootPoint(const SceneContext* c, uint16_t motion, int frame, uint16_t facing, uint8_t mirror,
                        int scaled, float out[3]) {
    // The position is read from the person record, but facing and mirror come from the arguments,
    // so a caller can ask about a pose the person has not taken yet.
    const PersonRecord* p = c->person;
    EngineObject stand{};
    stand.position = const_cast<float*>(p->pos);
    MotionPointQuery q{};
    const EngineObject* obj = mtMotionCtrlObject(p->motion);
    if (scaled && obj && obj->position) {
        q.object = obj;
        q.bodyNode = kBodyNode;
    } else {
        // Unit size at the person's own position.
        q.object = &stand;
        // OBJ_BONES stands in for a node index here, so that no node's scale is applied.
        q.bodyNode = OBJ_BONES;
    }
    q.motionId = motion;
    q.mirror = mirror;
    q.frame = float(frame);
    q.facing = facing;
    // One point is stored for two frames. Frame 6 uses point 3 alone; frame 7 uses points 3 and 4.
    // A negative frame starts from point 0.
    const uint32_t half = uint32_t(frame < 0 ? 0 : frame) / 2;
    q.points[0] = &scrMotionFramePoint(motion, half).x;
    q.pointCount = 1;
    if (frame & 1) {
        q.points[1] = &scrMotionFramePoint(motion, half + 1).x;
        q.pointCount = 2;
    }
    sysMotionPointToWorld(out, &q);
}

namespace {
constexpr int kPathSamples = CELEB_SLOTS;
constexpr float kFullScale = 256.0f;  // a metre in pitch units

uint8_t mirrorOf(const PersonRecord* p) { return p->motion && p->motion->mirror ? 1 : 0; }
uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0; }
// An out-of-range sample number takes the nearest end of the path instead of reading outside the
// arrays.
int sampleIndex(int k) { return k < 0 ? 0 : k >= kPathSamples ? kPathSamples - 1 : k; }
}  // namespace

// The samples are world positions for the person's pose at the time of the call and do not follow
// later movement. With joinMax 3, frames 0, 2 and 4 fill samples 0 to 2 and the later samples keep
// their old values.
void scrSampleMotionPath(SceneContext* c) {
    const PersonRecord* p = c->person;
    SceneWorkRecord& w = CelebrationState.work;
    const uint32_t n = w.joinMax < uint32_t(kPathSamples) ? w.joinMax : uint32_t(kPathSamples);
    for (uint32_t k = 0; k < n; k++) {
        float pt[3];
        scrMotionRootPoint(c, motionOf(p), int(2 * k), p->facing, mirrorOf(p), 1, pt);
        w.slotPointX[k] = pt[0];
        w.slotPointY[k] = pt[1];
        w.slotPointZ[k] = pt[2];
    }
}

// Only the ground distance counts; the sample's height is not used. The gap is measured from where
// the point would be at endFrame if the person stayed put, so the motion's travel has to cover
// just that remainder.
void scrStartMotionToward(SceneContext* c, uint16_t facing, int frame, int endFrame, int sample) {
    PersonRecord* p = c->person;
    const SceneWorkRecord& w = CelebrationState.work;
    const int k = sampleIndex(sample);
    p->facing = facing;
    float at[3];
    scrMotionRootPoint(c, motionOf(p), endFrame, facing, mirrorOf(p), 1, at);
    const float dx = w.slotPointX[k] - at[0], dz = w.slotPointZ[k] - at[2];
    const double dist = std::sqrt(double(dx) * dx + double(dz) * dz);
    const uint32_t to = scrMotionTravelUntil(c, motionOf(p), endFrame);
    const uint32_t from = scrMotionTravelUntil(c, motionOf(p), frame);
    // Guards the unsigned subtraction: an end frame with no more travel than the start gives 0
    // rather than a huge wrapped value. For distance 100, travel 200 and a rate factor of 256,
    // motionSpeed becomes 32640.
    const uint32_t travel = to > from ? to - from : 0;
    // Speed bytes of 255 are the full speed; a motion that does not travel cannot reach.
    p->motionSpeed = travel ? int32_t(dist * 255.0 * double(mtRateFactorOr256()) / double(travel)) : 0;
    c->actor->targetFacing = uint16_t(mtAngleTo(at[0], at[2], w.slotPointX[k], w.slotPointZ[k]));
    scrMotionAdvance(c);
}

// Unlike scrStartMotionToward it neither stores the facing nor advances the motion. With steps of
// 0 or less moveDir keeps its old value. Distance 60 over 30 steps at a rate factor of 256 gives
// runSpeed 512.
void scrSetSpeedToward(SceneContext* c, uint16_t facing, int frame, int sample, float lead, int steps) {
    PersonRecord* p = c->person;
    if (steps <= 0) {
        p->runSpeed = 0;
        return;
    }
    const SceneWorkRecord& w = CelebrationState.work;
    const int k = sampleIndex(sample);
    float at[3];
    // The lead is cut to whole frames, so 2.9 looks 2 frames ahead.
    scrMotionRootPoint(c, motionOf(p), frame + int(lead), facing, mirrorOf(p), 1, at);
    const float dx = w.slotPointX[k] - at[0], dz = w.slotPointZ[k] - at[2];
    const double dist = std::sqrt(double(dx) * dx + double(dz) * dz);
    p->runSpeed = int32_t(dist * double(mtRateFactorOr256()) / double(steps));
    p->moveDir = uint16_t(mtAngleTo(at[0], at[2], w.slotPointX[k], w.slotPointZ[k]));
}

void scrOffsetPoint(float x, float z, uint16_t facing, uint8_t mirror, float dx, float dz, float scale, float out[2]) {
    // A quarter turn is added and the sum wrapped to 16 bits: facing 50000 gives 848.
    const uint32_t theta = (uint32_t(facing) + 16384u) & 0xFFFFu;
    const int32_t s = mirror ? -1 : 1;
    // The integer multiply helpers take the offset in ten-thousandths, so 1.5 becomes 15000, and
    // the two factors of 0.01 in k undo that. Finer fractions are dropped.
    const int32_t X = int32_t(dx * 10000.0f), Z = int32_t(dz * 10000.0f);
    const float k = scale * 0.01f * 0.01f;
    const uint32_t back = (65536u - theta) & 0xFFFFu;
    out[0] = x + float(mtCosMul(theta, s * X) + mtNegSinMul(back, Z)) * k;
    out[1] = z + float(mtCosMul(theta, Z) - mtNegSinMul(back, s * X)) * k;
}

void scrPersonOffsetPoint(const SceneContext* c, float dx, float dz, float out[2]) {
    const PersonRecord* p = c->person;
    scrOffsetPoint(p->pos[0], p->pos[2], p->facing, mirrorOf(p), dx, dz, kFullScale, out);
}
