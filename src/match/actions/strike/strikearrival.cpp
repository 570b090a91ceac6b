// The action states' first-time strike test: the ball comes at a loose-ball
// receiver low enough for a strike and meets him within the holder's shot
// range of the goal he faces.
#include "match/actions/strike/strikearrival.h"

#include <cstdint>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {
constexpr uint32_t kShotRange2 = 4608u * 4608u;  // the range the holder's shot chain opens at
constexpr uint32_t kStrikeTurn = 64;             // the goal at most a quarter turn off his facing (n/256)
constexpr uint32_t kComingAt = 48;               // the ball comes to him within this (n/256)
constexpr int32_t kHipHeight = 96;               // the hip line, n/183 of his stature
uint32_t sq(float v) { return uint32_t(double(v) * v); }
}  // namespace

int actTryStrikeOnArrival(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallHolder != 0 || b.speed <= 0) return 0;
    if (mtAngleDiffAbs(b.dir, (p->angleToBall + 32768u) & 0xFFFFu) > kComingAt) return 0;
    const float gx = (p->side & 1) ? -MT_HALF_LENGTH : MT_HALF_LENGTH;
    const float dx = gx - b.meetX, dz = -b.meetZ;
    if (sq(dx) + sq(dz) >= kShotRange2) return 0;
    if (mtAngleDiffAbs(p->facing, mtAngleTo(b.meetX, b.meetZ, gx, 0.0f)) > kStrikeTurn) return 0;
    return b.predY[ballPathIndex(b.meetSteps)] >= float(mtReachHeight(p->index, kHipHeight)) ? 1 : 0;
}
