// Small helpers the celebration step handlers of the pair, duo, line-up,
// scene-motion, ball-back, corner-flag, walkabout and crowd celebrations
// share: distances, angles, the scorer and motion starts.
#pragma once
#include <cmath>
#include <cstdint>

#include "match/core/angles.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "runtime/motion.h"

namespace celeb2 {

// The helpers both celebration families use.
using celeb::along;
using celeb::isScorer;
using celeb::scorer;
using celeb::targetHome;
inline float dist(float x0, float z0, float x1, float z1) { return celeb::fdist(x0, z0, x1, z1); }

constexpr uint8_t kTouchBlocked = 255;  // performing: no ball contact, no bumping

inline CelebrationStateRecord& cs() { return CelebrationState; }
inline SceneWorkRecord& fw() { return CelebrationState.work; }
inline float toTarget(const PersonRecord* p) { return dist(p->pos[0], p->pos[2], p->targetX, p->targetZ); }
inline float toTargetSq(const PersonRecord* p) { return mtDistSqF(p->pos[0], p->pos[2], p->targetX, p->targetZ); }
inline float toPerson(const PersonRecord* p, const PersonRecord* q) { return dist(p->pos[0], p->pos[2], q->pos[0], q->pos[2]); }
inline uint16_t dirTo(const PersonRecord* p, float x, float z) { return uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z)); }
inline uint16_t dirToPerson(const PersonRecord* p, const PersonRecord* q) { return dirTo(p, q->pos[0], q->pos[2]); }
inline uint16_t dirToTarget(const PersonRecord* p) { return dirTo(p, p->targetX, p->targetZ); }
inline uint32_t angleDiff(uint32_t a, uint32_t b) { return mtAngleDiff(a & 0xffffu, b & 0xffffu); }
// (a - b) as an unsigned 16-bit angle, for the side tests.
inline uint16_t turn(uint32_t a, uint32_t b) { return uint16_t(a - b); }
inline float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// The sign used where 0 counts as the negative side.
inline float signNonPositive(float v) { return v <= 0.0f ? -1.0f : 1.0f; }

inline int motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : MOTION_NONE; }
inline uint8_t mirrorOf(const PersonRecord* p) { return p->motion && p->motion->mirror ? 1 : 0; }
inline void setMirror(PersonRecord* p, int m) {
    if (p->motion) p->motion->mirror = m ? 1 : 0;
}
inline bool plays(const PersonRecord* p, int motion) { return motionOf(p) == motion; }
inline bool atFrame(const PersonRecord* p, float f) { return p->motion && sysMotionIsAtFrame(p->motion, f); }
inline bool atPos(const PersonRecord* p, int pos) { return p->motion && sysMotionIsAtPos(p->motion, pos); }
// The frame advance of the person's motion; 0 without one.
inline float frameStepOf(const PersonRecord* p) { return p->motion ? p->motion->speed : 0.0f; }
// The loop section of the playing motion's header, in frames.
inline int loopStartOf(const PersonRecord* p) { return p->motion ? sysMotionSectionStart(p->motion->motionId) : 0; }
inline int loopEndOf(const PersonRecord* p) { return p->motion ? sysMotionSectionEnd(p->motion->motionId) : 0; }

// Starts a motion at a frame, blending from the pose over `blend` frames (0 none).
inline void startMotion(PersonRecord* p, int motion, float frame, int blend) {
    if (!p->motion) return;
    sysMotionStartAtFrame(p->motion, motion, frame);
    if (blend > 0) sysMotionBlendFromPose(p->motion, blend);
}
inline void jumpTo(PersonRecord* p, float frame, int blend) {
    if (!p->motion) return;
    p->motion->frame = frame;
    if (blend > 0) sysMotionBlendFromPose(p->motion, blend);
}
inline void followOn(PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
}
inline void blendFromPose(PersonRecord* p, int frames) {
    if (p->motion) sysMotionBlendFromPose(p->motion, frames);
}

inline uint8_t& touchBlock(PersonRecord* p) { return p->touchMode; }
inline int runToTarget(SceneContext* c) { return scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }
inline void setTarget(PersonRecord* p, float x, float z) {
    p->targetX = x;
    p->targetZ = z;
}
// Target = home, and the wanted direction toward it.
inline void faceHome(SceneContext* c) {
    targetHome(c);
    c->person->wantDir = dirToTarget(c->person);
}
inline bool moveFlag(const SceneContext* c, int bit) { return (c->actor->moveFlags >> bit) & 1u; }
inline void flag(SceneContext* c, int bit, int on) { scrActorMoveSetFlag(c, bit, on); }
inline void setStep(PersonRecord* p, int code) { p->actionStep = uint16_t(code); }

// The join count one lower; an empty queue stays empty.
inline void dropJoinCount() {
    if (fw().joinCount > 0) fw().joinCount--;
}
// Leaves the celebration's group: out of the count, rank 255, step 129.
inline void leaveGroup(SceneContext* c) {
    dropJoinCount();
    c->actor->stepArg1 = 255;
    setStep(c->person, 129);
}

// Runs on to the target; true on the frame the partner's arrival (group
// phase 1) starts the routine of the pair.
inline bool arriveAndBegin(SceneContext* c) {
    runToTarget(c);
    if (fw().groupPhase != 1) return false;
    fw().groupPhase = 2;
    scrSetSceneSubKind(2);
    scrRoutineBegin(c);
    return true;
}

// Frames at the frame step: n / step, none for a step of 0 or less.
inline int framesAtStep(float n, float step) { return step > 0.0f ? int(n / step) : 0; }
inline float rateFactor() { return mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f; }

}  // namespace celeb2
