// What the steps of the pass receiver share: the frame's view of the
// receiver (ball angle, the target's angle and distance, the ball's
// distance), the pass target as a point and the small measures of the runs.
#pragma once
#include <cmath>
#include <cstdint>

#include "match/actions/common/ballmeet.h"
#include "match/core/reads.h"
#include "match/actions/receive/meetkit.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/setpiece/setpiece.h"

struct PrcFrame {
    int person = 0;
    PersonRecord* p = nullptr;
    uint32_t B = 0;   // angle to the ball
    uint32_t AT = 0;  // angle to the pass target
    int32_t DT = 0;   // distance to the pass target
    int32_t DB = 0;   // distance to the ball now (path entry 0)
};

namespace prc {
using rcv::in;
using rcv::pk;
using rcv::predX;
using rcv::predY;
using rcv::predZ;

inline int32_t st(int n) { return plSteps(n); }
// dist: the truncated root of the float squared distance.
inline int32_t dist(float x0, float z0, float x1, float z1) {
    const float dx = x0 - x1, dz = z0 - z1;
    return int32_t(std::sqrt(dx * dx + dz * dz));
}
inline int32_t distToMeet(const PersonRecord* p) { return dist(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ); }
inline uint32_t angleToMeet(const PersonRecord* p) {
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ);
}
inline int64_t distSqPred(const PersonRecord* p, int k) {
    return mtDistSqInt(p->pos[0], p->pos[2], predX(k), predZ(k));
}
inline float tx() { return float(PassTarget[0]); }
inline float tz() { return float(PassTarget[1]); }
inline void setTarget(float x, float z) {
    PassTarget[0] = int32_t(x);
    PassTarget[1] = int32_t(z);
}
inline void targetFromMeet() { setTarget(mtBall->meetX, mtBall->meetZ); }
inline void meetFromTarget() {
    mtBall->meetX = tx();
    mtBall->meetZ = tz();
}
inline float ballVy() { return mtBall->vertSpeed; }
inline int32_t absVy() { return std::abs(int32_t(mtBall->vertSpeed)); }
inline int32_t capped() { return actBallPredFramesCapped(); }
// The person's distance from the ball's line (seen along direction a).
inline int32_t lineDist(uint32_t a, int32_t d) {
    return std::abs(mtNegSinMul(mtAngleDiff(a, mtAngleWrap(int32_t(mtBall->predDir[pk(capped() / 2)]) + 32768)), d));
}
// The side step off the ball's line, a quarter turn off its travel.
inline uint32_t sideStepDir(uint32_t b) {
    const uint32_t bd = mtBall->dir;
    return ((bd - b) & 0xFFFFu) > 32768u ? mtAngleWrap(int32_t(bd) - 16384) : mtAngleWrap(int32_t(bd) + 16384);
}
inline void nudge(PersonRecord* p, uint32_t dir, int32_t amount) {
    p->pos[0] += float(mtCosMul(dir, amount));
    p->pos[2] += float(mtNegSinMul(dir, amount));
}
inline uint8_t lastToucher() { return LastToucherHistory[0] == 255 ? 1 : LastToucherHistory[0]; }
inline uint8_t personOf(uint8_t n) { return n == 255 ? 1 : uint8_t(n % MT_PERSONS); }

}  // namespace prc

// The steps by number; the state's epilogue runs after each, also after a
// step that changed the state.
void prcStep0(PrcFrame& f);
void prcStep1(PrcFrame& f);
void prcStep2(PrcFrame& f);
void prcStep3(PrcFrame& f);
void prcStep4(PrcFrame& f);
void prcStep16(PrcFrame& f);
void prcStep17(PrcFrame& f);
void prcStep18(PrcFrame& f);
void prcStep20(PrcFrame& f);
void prcStep21(PrcFrame& f);
void prcStep22(PrcFrame& f);
void prcStep24(PrcFrame& f);
void prcStep32(PrcFrame& f);
void prcStep128(PrcFrame& f);
