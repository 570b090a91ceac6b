// Small helpers the celebration steps share: distances, angles, the scorer,
// motion starts and the kick-off place.
#pragma once
#include <cmath>
#include <cstdint>

#include "match/core/angles.h"
#include "match/core/reads.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"
#include "runtime/motion.h"

namespace celeb {

// Looked up on each call, so the result follows whoever holds the SetPieceKicker place at that
// moment.
inline SceneContext* scorer() { return scrGetContext(SetPieceKicker); }
inline bool isScorer(const SceneContext* c) { return c == scorer(); }

inline float fdist(float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    return std::sqrt(dx * dx + dz * dz);
}
// The distance truncated and taken as unsigned.
inline uint32_t udist(float x0, float z0, float x1, float z1) { return uint32_t(int64_t(fdist(x0, z0, x1, z1))); }
// Squared distance of whole units (64 bits: far points pass 32 bits).
inline uint64_t dist2(float x0, float z0, float x1, float z1) { return uint64_t(mtDistSqInt(x1, z1, x0, z0)); }
// Squared whole units, so limits compared with it must be squared too.
inline uint64_t dist2ToTarget(const PersonRecord* p) { return dist2(p->pos[0], p->pos[2], p->targetX, p->targetZ); }

// Directions are 16-bit with 65536 to a full turn: 16384 is a quarter turn and sums wrap by
// themselves. The result points from the first place to the second.
inline uint16_t dirTo(float x0, float z0, float x1, float z1) { return uint16_t(mtAngleTo(x0, z0, x1, z1)); }
inline uint16_t dirTo(const PersonRecord* a, const PersonRecord* b) { return dirTo(a->pos[0], a->pos[2], b->pos[0], b->pos[2]); }
inline uint16_t dirToTarget(const PersonRecord* p) { return dirTo(p->pos[0], p->pos[2], p->targetX, p->targetZ); }
// Both angles are cut to 16 bits first, so a negative or overflowing sum from integer arithmetic
// can be passed in directly.
inline uint16_t adiff(uint32_t a, uint32_t b) { return uint16_t(mtAngleDiff(a & 0xffffu, b & 0xffffu)); }
// Compared with small limits such as 24 or 40 in the route scan, so it cannot be swapped for
// adiff, whose limits run in thousands.
inline uint32_t adiff256(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xffffu, b & 0xffffu); }

inline void home(const SceneContext* c, float* x, float* z) { scrHomePlace(c, x, z); }
inline void targetHome(SceneContext* c) { scrHomePlace(c, &c->person->targetX, &c->person->targetZ); }
inline uint16_t dirHome(const SceneContext* c) {
    float x, z;
    scrHomePlace(c, &x, &z);
    return dirTo(c->person->pos[0], c->person->pos[2], x, z);
}

// A point r along direction a from (x, z).
inline void along(float x, float z, uint32_t a, int32_t r, float* ox, float* oz) {
    *ox = x + float(mtCosMul(a & 0xffffu, r));
    *oz = z + float(mtNegSinMul(a & 0xffffu, r));
}
inline void targetAlong(PersonRecord* p, float x, float z, uint32_t a, int32_t r) { along(x, z, a, r, &p->targetX, &p->targetZ); }

inline uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : MOTION_NONE; }
inline uint8_t mirrorOf(const PersonRecord* p) { return p->motion ? p->motion->mirror : 0; }
// Stored strictly as 0 or 1, because callers compare mirrorOf directly with a side flag.
inline void setMirror(PersonRecord* p, int m) {
    if (p->motion) p->motion->mirror = uint8_t(m ? 1 : 0);
}
inline int atPos(const PersonRecord* p, int pos) { return p->motion ? sysMotionIsAtPos(p->motion, pos) : 0; }
inline int atFrame(const PersonRecord* p, float f) { return p->motion ? sysMotionIsAtFrame(p->motion, f) : 0; }
// A person without a motion counts as ended, so a step that waits for the end moves on instead of
// waiting forever.
inline int ended(const PersonRecord* p) { return p->motion ? sysMotionEnded(p->motion) : 1; }
// Starts a motion at a frame, with a blend from the pose over n frames (0 none).
inline void play(PersonRecord* p, int id, float frame, int blend) {
    if (!p->motion) return;
    // A frame of 0 or less takes the plain start.
    if (frame > 0.0f) sysMotionStartAtFrame(p->motion, id, frame);
    else sysMotionStart(p->motion, id, 0);
    // The blend is asked for after the start, so it belongs to the new motion.
    if (blend > 0) sysMotionBlendFromPose(p->motion, blend);
}
inline void chainNext(PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
}
inline int loopStart(const PersonRecord* p) { return sysMotionSectionStart(motionOf(p)); }
inline int loopEnd(const PersonRecord* p) { return sysMotionSectionEnd(motionOf(p)); }
// Both limits are strict: a point exactly on 13465 or 8729 counts as outside.
inline bool inPitch(float x, float z) { return std::fabs(x) < 13465.0f && std::fabs(z) < 8729.0f; }
// 0 lets a person start the route, 1 up to CELEB_SLOTS names formation slot rank - 1, and
// CELEB_RANK_EXCLUDED marks one dropped from the formation.
inline uint8_t rank(const SceneContext* c) { return c->actor->stepArg1; }
// The lowest bit alone decides the team.
inline bool sameTeam(const PersonRecord* a, const PersonRecord* b) { return (a->team & 1) == (b->team & 1); }
// The follow-on motion of the current one.
inline uint16_t followOf(const PersonRecord* p) {
    const MotionHeader* h = sysMotionGetHeader(motionOf(p));
    return h ? h->followId : MOTION_NONE;
}

}  // namespace celeb
