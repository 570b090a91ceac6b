// The short reads every room of the match repeats, in one place: a person's
// tiredness-capped speed, side signs and angles, his motion's id, frame and
// event, the last toucher, the play situation, distances and indexes into
// the prediction path. Each is the exact expression its callers used.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

// A speed less the person's tiredness (12 units a point).
inline int32_t mtTiredSpeed(const PersonRecord* p, int32_t speed) { return speed - 12 * int32_t(p->tiredness); }

inline void mtSetActionState(PersonRecord* p, uint8_t state, uint16_t step) {
    p->actionState = state;
    p->actionStep = step;
}

// +1 or -1 along the person's attack direction (x).
inline float mtSideSign(const PersonRecord* p) { return p->side ? -1.0f : 1.0f; }
// The same by the side bit alone.
inline float mtSideBitSign(const PersonRecord* p) { return (p->side & 1) ? -1.0f : 1.0f; }
inline int32_t mtSideDir(const PersonRecord* p) { return (p->side & 1) ? -1 : 1; }
inline float mtSideSign(const PersonRecord& p) { return mtSideSign(&p); }
inline float mtSideBitSign(const PersonRecord& p) { return mtSideBitSign(&p); }
inline int32_t mtSideDir(const PersonRecord& p) { return mtSideDir(&p); }

inline uint32_t mtAngleToPoint(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z); }
// a lies at most half a turn ahead of b.
inline bool mtAngleAhead(uint32_t a, uint32_t b) { return ((a - b) & 0xFFFFu) <= 32768u; }
inline uint32_t mtAngleReverse(uint32_t a) { return (a + 32768u) & 0xFFFFu; }
inline uint32_t mtAngleWrap(int64_t a) { return uint32_t(a) & 0xFFFFu; }
// One turn step of cur toward target, both taken as u16 angles.
inline uint32_t mtAngleStepToward(uint32_t target, uint32_t cur, uint32_t step) {
    return mtAngleApproach(target & 0xFFFFu, cur & 0xFFFFu, step) & 0xFFFFu;
}

inline uint32_t mtMotionIdOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : MOTION_NONE; }
// The motion id as a signed number, -1 with no motion.
inline int mtMotionIdOrNone(const PersonRecord* p) { return p->motion ? int(p->motion->motionId) : -1; }
// The motion id, 0 with no motion.
inline int mtMotionIdOrZero(const PersonRecord* p) { return p->motion ? int(p->motion->motionId) : 0; }
inline bool mtMotionActive(const PersonRecord* p) { return p->motion && p->motion->active; }
// The whole frame of the motion, 0 with none.
inline int mtMotionFrameInt(const PersonRecord* p) { return p->motion ? int(p->motion->frame) : 0; }
inline bool mtMotionAtFrame(const PersonRecord* p, float f) { return p->motion && sysMotionIsAtFrame(p->motion, f); }
inline bool mtMotionMirrored(const PersonRecord* p) { return p->motion && p->motion->mirror; }
inline uint8_t mtMotionMirrorOf(const PersonRecord* p) { return p->motion ? p->motion->mirror : 0; }
inline float mtMotionFrameOf(const PersonRecord* p) { return p->motion ? p->motion->frame : 0.0f; }
inline bool mtMotionAtEvent(const PersonRecord* p) { return p->motion && sysMotionAtEventFrame(p->motion); }
// The motion has ended; a person without one has not.
inline bool mtMotionEnded(const PersonRecord* p) { return p->motion && sysMotionEnded(p->motion); }
// The motion has ended, or there is none.
inline bool mtMotionOver(const PersonRecord* p) { return !p->motion || sysMotionEnded(p->motion); }
// A motion id in one of the id groups a state tests.
inline bool mtMotionIn(uint32_t m, std::initializer_list<uint32_t> ids) {
    for (uint32_t id : ids)
        if (m == id) return true;
    return false;
}
// The same for a named group's table.
template <std::size_t N>
inline bool mtMotionIn(uint32_t m, const uint32_t (&ids)[N]) {
    for (uint32_t id : ids)
        if (m == id) return true;
    return false;
}

// The player's height in cm: 148 plus his body size.
inline int32_t mtStature(const PersonRecord* p) { return 148 + mtBodySizeAbility(mtPersonSquad(p)); }

// A person index from data or a peer: 255 means person 1, otherwise mod 23.
inline int mtPersonIndexOf(uint8_t b) { return b == 255 ? 1 : b % MT_PERSONS; }
inline uint8_t mtLastToucher() { return LastToucherHistory[0]; }
inline bool mtIsLastToucher(const PersonRecord* p) { return mtLastToucher() == p->index; }
// A person byte that names someone: 0 and 255 are nobody.
inline bool mtNamesPerson(uint8_t t) { return t != 0 && t != 255; }
// Persons 1..22 are the players (0 the referee).
inline bool mtIsPlayerIndex(uint32_t p) { return p >= 1 && p <= 22; }
// The keepers are persons 1 and 12.
inline bool mtIsKeeperIndex(int n) { return n == 1 || n == 12; }
// Two persons of the same group (1..11 and 12..22).
inline bool mtSameGroup(int a, int b) { return (a > 11) == (b > 11); }
inline bool mtPersonActiveAt(int i) { return mtPersonIsActive(&mtPersonRef(i)) != 0; }
inline uint8_t mtSituationNow() { return mtGetSeqState(SEQ_1_SITUATION); }
inline uint8_t mtSituationStepNow() { return mtGetSeqState(SEQ_2_STEP); }
inline bool mtInOpenPlay() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; }
// The AI level, levels past 5 playing as 5.
inline int mtLevelTo5() { return LevelSetting > 5 ? 5 : LevelSetting; }
inline int mtFpsOr60() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
// The per-frame velocity divisor, 256 until it is set.
inline float mtRateFactorOr256() { return mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f; }

inline int32_t mtClampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
inline int32_t mtMinInt(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t mtMaxInt(int32_t a, int32_t b) { return a > b ? a : b; }
// -1 or +1 by the sign of v; 0 counts as positive.
inline float mtSignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// A step of the ball's prediction path, clamped to the path.
inline int mtPredictStep(int n) { return n < 0 ? 0 : n >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : n; }

// Squared distance of two points taken at whole units (each coordinate
// truncated first); far points pass 32 bits.
inline int64_t mtDistSqWhole(float x0, float z0, float x1, float z1) {
    const int64_t dx = int64_t(x1) - int64_t(x0), dz = int64_t(z1) - int64_t(z0);
    return dx * dx + dz * dz;
}
inline int32_t mtDistWhole(float x0, float z0, float x1, float z1) {
    return int32_t(std::sqrt(double(mtDistSqWhole(x0, z0, x1, z1))));
}
// Squared distance of two points after truncating the coordinate differences
// to integers (64 bits: far points pass 32).
inline int64_t mtDistSqInt(float x0, float z0, float x1, float z1) {
    const int64_t dx = int64_t(x0 - x1), dz = int64_t(z0 - z1);
    return dx * dx + dz * dz;
}
// Squared distance and distance of two points in double precision, the
// distance truncated to whole units.
inline double mtDistSqExact(float ax, float az, float bx, float bz) {
    const double dx = double(ax) - bx, dz = double(az) - bz;
    return dx * dx + dz * dz;
}
inline int32_t mtDistExact(float ax, float az, float bx, float bz) {
    return int32_t(std::sqrt(mtDistSqExact(ax, az, bx, bz)));
}
