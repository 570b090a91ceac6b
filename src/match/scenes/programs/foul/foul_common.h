// Small pieces the foul scene's person states share.
#pragma once
#include <cstdint>

#include "match/control/motion/walk.h"
#include "match/core/reads.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/waitreaction.h"  // scrFacingNearWant
#include "runtime/motion.h"

namespace foul {

inline PersonRecord* offender() { return &mtPersons[scrScenePersonIndex(SetPieceKicker)]; }
inline PersonRecord* victim() { return &mtPersons[scrScenePersonIndex(SetPiecePartner)]; }
inline PersonRecord* referee() { return &mtPersons[0]; }
inline int motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : -1; }
inline int frameOf(const PersonRecord* p) { return p->motion && p->motion->frame > 0.0f ? int(p->motion->frame) : 0; }
inline int32_t sceneOf(const PersonRecord* p) { return p->motion ? scrSceneMotionOfAlias(p->motion->motionId) : -1; }
inline bool atFrame(const PersonRecord* p, int f) { return p->motion && sysMotionIsAtFrame(p->motion, float(f)); }
inline uint32_t dirTo(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z) & 0xffff; }
inline uint32_t dirTo(const PersonRecord* p, const PersonRecord* q) { return dirTo(p, q->pos[0], q->pos[2]); }
// The one-sided tests: b a positive turn from a of at most l, or below l.
inline bool turnAtMost(uint32_t a, uint32_t b, uint32_t l) { return ((b - a) & 0xffff) <= l; }
inline bool turnBelow(uint32_t a, uint32_t b, uint32_t l) { return ((b - a) & 0xffff) < l; }
inline uint32_t distSq(const PersonRecord* p, float x, float z) {
    const double d = mtDistSqExact(p->pos[0], p->pos[2], x, z);
    return d > 4294967295.0 ? 4294967295u : uint32_t(d);
}
inline uint32_t distSq(const PersonRecord* p, const PersonRecord* q) { return distSq(p, q->pos[0], q->pos[2]); }

// The turn side of the next motion from the facing and the wanted direction.
inline void turnSideFromWant(PersonRecord* p) {
    if (!p->motion || p->facing == p->wantDir) return;
    p->motion->mirror = ((p->facing - p->wantDir) & 0xffff) <= 32768 ? 1 : 0;
}

// The standing turn of roles 50 and 51 (near the wanted direction or
// past it), then on to the given step.
inline void standingTurn(SceneContext* c, uint16_t next) {
    PersonRecord* p = c->person;
    const bool near = scrFacingNearWant(c) != 0;
    turnSideFromWant(p);
    if (p->motion) {
        if (c->actor->role == 50) sysMotionBlendTo(p->motion, near ? 1118 : 1120, 0.0f, 8);
        else if (c->actor->role == 51) sysMotionBlendTo(p->motion, near ? 1119 : 1121, 0.0f, 8);
    }
    c->person->actionStep = next;
}

// One playback step with the speed changing by at most 512.
inline void playKeepingSpeed(SceneContext* c) {
    PersonRecord* p = c->person;
    const int32_t before = p->runSpeed;
    scrMotionAdvance(c);
    if (p->runSpeed > before + 512) p->runSpeed = before + 512;
    if (p->runSpeed < before - 512) p->runSpeed = before - 512;
}

// A countdown between 1 and 254 repeats the loop section (255 for ever).
inline void loopCountdown(PersonRecord* p) {
    MotionCtrl* m = p->motion;
    if (!m || p->waitCount == 0) return;
    const int start = sysMotionSectionStart(m->motionId), end = sysMotionSectionEnd(m->motionId);
    if (end <= start || frameOf(p) < end) return;
    m->frame = float(start);
    if (p->waitCount != 255) p->waitCount--;
}

// One playback step, the loop repeated while the countdown lasts when asked;
// at the motion's end he stands and `after` takes him on.
inline void playToEnd(SceneContext* c, bool loops, void (*after)(SceneContext*)) {
    PersonRecord* p = c->person;
    playKeepingSpeed(c);
    if (loops) loopCountdown(p);
    if (!mtMotionEnded(p)) return;
    scrMotionFinishToStand(c);
    after(c);
}

inline void aheadTarget(PersonRecord* p, uint32_t dir, int32_t d) {
    p->targetX = p->pos[0] + float(mtCosMul(dir, d));
    p->targetZ = p->pos[2] + float(mtNegSinMul(dir, d));
}

// Starts scene motion n of the loaded file; a number it lacks starts nothing.
inline void startScene(PersonRecord* p, uint32_t n, float frame = 0.0f) {
    const uint32_t id = scrAliasOfSceneMotion(n);
    if (p->motion && id != MOTION_NONE) sysMotionStartAtFrame(p->motion, int(id), frame);
}
inline void blendScene(PersonRecord* p, uint32_t n) {
    const uint32_t id = scrAliasOfSceneMotion(n);
    if (p->motion && id != MOTION_NONE) sysMotionBlendTo(p->motion, int(id), 0.0f, 8);
}
// The walk up to the referee: true once within 2048 units of him at the
// cue for role 49, facing as he walks.
inline bool walkToRefereeCue(SceneContext* c) {
    PersonRecord* p = c->person;
    plStepMotion908Dir(p->index, dirTo(p, referee()));
    if (distSq(p, referee()) > 2048u * 2048u || !scrRunCueReached(c, 49)) return false;
    p->wantDir = p->facing;
    return true;
}

}  // namespace foul

namespace foul {

// The distance of K frames: K over the motion's play speed, times the
// per-step velocity; a motion that does not advance covers none.
inline float distanceOf(const PersonRecord* p, float k) {
    const float speed = p->motion ? p->motion->speed : 0.0f;
    if (!(speed > 0.0f)) return 0.0f;
    const float scale = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
    return k / speed * (float(p->runSpeed) / scale);
}
// Back along the movement direction by d, so that walking on he arrives.
inline void moveBack(PersonRecord* p, float d) {
    p->pos[0] -= float(mtCosMul(p->moveDir, 4096)) / 4096.0f * d;
    p->pos[2] -= float(mtNegSinMul(p->moveDir, 4096)) / 4096.0f * d;
}
inline void walkInLead(PersonRecord* p, float k) { moveBack(p, distanceOf(p, k)); }

}  // namespace foul
