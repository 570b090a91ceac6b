// The working set of one run of the turn-with-ball chooser and the small
// measures its candidates share: prediction entries, reach heights, contact
// points and the run speed a turn needs.
#pragma once
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace bt {

// A prediction step clamped to the path.
inline int pk(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
// Speed units per pitch unit and frame (256 at 60 frames a second).
inline float speedScale() { return plSpeedScale(); }

// param[k] of the person's squad record: words 10..19 are the base copies.
inline uint32_t prm(const PersonRecord* p, int k) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return 0;
    return k < 10 ? sq->ability[k] : sq->abilityBase[(k - 10) % 10];
}
inline uint32_t bits(const PersonRecord* p, int k, int lo, int hi) {
    return (prm(p, k) >> lo) & ((1u << (hi - lo + 1)) - 1u);
}
inline int32_t resc(const PersonRecord* p, int k, int lo, int hi, int floor) {
    return int32_t(plRescalePercent(bits(p, k, lo, hi), uint32_t(floor)));
}
// The reach height h(n): negative upward, the ball low enough at or above it.
inline int32_t hgt(const PersonRecord* p, int32_t n) { return (-148 - int32_t(bits(p, 9, 14, 19))) * n / 183; }
inline float predY(int k) { return mtBall->predY[pk(k)]; }
inline bool higher(const PersonRecord* p, int k, int32_t n) { return predY(k) < float(hgt(p, n)); }
inline uint32_t dirToPred(const PersonRecord* p, int k) {
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[pk(k)], mtBall->predZ[pk(k)]);
}
inline double dist2ToPred(const PersonRecord* p, int k) {
    const double dx = double(p->pos[0]) - mtBall->predX[pk(k)], dz = double(p->pos[2]) - mtBall->predZ[pk(k)];
    return dx * dx + dz * dz;
}
inline bool preferredFoot(const PersonRecord* p) { return (prm(p, 0) & 1u) != 0; }

// The contact point of a motion aimed at w (BodyPoint) against the ball's
// predicted point at step k.
struct Contact {
    uint32_t pdir = 0;
    float dist = 0.0f;
};
inline Contact contactAt(const PersonRecord* p, int m, int frame, uint32_t w, int mirror, int k) {
    mtMotionContactPoint(p, m, frame, uint16_t(w), uint8_t(mirror & 1));
    const float bx = mtBall->predX[pk(k)], bz = mtBall->predZ[pk(k)];
    Contact c;
    c.pdir = mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz);
    const float dx = bx - BodyPoint[0], dz = bz - BodyPoint[2];
    c.dist = std::sqrt(dx * dx + dz * dz);
    return c;
}
// A need no run can give: a turn measured against it never fits, and the
// limits added to it stay far inside 32 bits.
constexpr int32_t kNeedNone = 1 << 24;
// The step need: the speed that covers dist in k + 1 steps.
inline int32_t needStep(float dist, int k) {
    const float num = dist * speedScale();
    if (!(num < float(kNeedNone))) return kNeedNone;
    const int32_t n = plDivByCount(int32_t(num), k + 1, kNeedNone);
    return n < kNeedNone ? n : kNeedNone;
}
// The event need: the speed that covers dist by the motion's event frame; a
// motion that never gets there (no time left) needs kNeedNone.
inline int32_t needEvent(int person, float dist, int m, int f, int n, float pace) {
    const int32_t t = actFramesToMotionEvent(person, m, f, n, pace);
    const double num = double(dist) * speedScale() * 256.0;  // can pass 32 bits
    if (t <= 0) return kNeedNone;
    const double v = num / double(t);
    if (!(v < double(kNeedNone))) return kNeedNone;
    return plDivByCount(int32_t(num < 2147483647.0 ? num : 2147483647.0), t, kNeedNone);
}
inline void groupA(int person, int m) {
    if (taiIsMotionInGroupA(uint32_t(m))) actApplyMotionMovement(person);
}

// What every started turn does: the resume state kept, the motion at its
// frame played so that its event falls k steps ahead, state 2 at the step.
inline void startTurn(int person, int m, int f, int k, int mirror, int step, int blendFrames, bool save = true) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (save) plSaveResumeState(person);
    sysMotionStart(p->motion, m, uint8_t(f & 255));
    p->motion->speed = actFramesToEventPer(person, k);
    p->motion->mirror = uint8_t(mirror & 1);
    p->flickPower = uint32_t(k < 0 ? 0 : k);
    p->touchMode = 0;
    p->stateAux = 0;
    p->actionState = ACT_2_FIRST_TOUCH;
    p->actionStep = uint16_t(step);
    sysMotionBlendFromPose(p->motion, blendFrames);
}

}  // namespace bt

// One run of the chooser: the commanded turn and the values its candidates
// overwrite as they measure (read by the later candidates as left).
struct TurnCtx {
    int person = 0;
    PersonRecord* p = nullptr;
    MotionCtrl* c = nullptr;
    uint32_t dir = 0;        // the commanded direction
    uint32_t d = 0;          // its difference from the facing, 1/256 turn
    float s = 1.0f;          // the turn pace
    int M = 0;               // 1 when dir lies clockwise of the facing
    bool foot = false;       // the preferred foot
    bool forced = false;     // a pad direction is commanded
    bool turnBack = false;   // command bit 0x200 without a pad direction
    uint32_t fb = 0;         // facing against the ball's direction (0 for a slow ball)
    bool P = false;          // pressed by the opposing active person
    bool G = true;           // the close turns may follow the sharp ones
    bool S = false;          // a sharp turn
    int32_t L4 = 0;          // the speed limit left by the drag-back family
    uint32_t a = 0;          // the working ball direction
    int32_t need = 0;        // the need last measured
    int k = 0;               // the prediction step last used
};
