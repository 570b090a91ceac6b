// The reach a kick state checks before it plans the kick: how far the
// person's run carries him over the frames, around his foot's contact point.
#include "match/teamai/wintouch.h"
#include "match/core/actionstates.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/teamai.h"

namespace {
constexpr int kStandingKick = 274;  // its contact point stands for the foot
constexpr float kFootReach = 224.0f;

int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}

// The ball went to someone else: the kick is off.
int cancelKick(PersonRecord* p) {
    p->ballActionPending = 0;
    p->actionState = ACT_24_MOVING;
    p->actionStep = 0;
    return 0;
}
}  // namespace

int taiCanReachBallWithin(int person, int frames) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == SIT_3_THROW_IN || situation == SIT_7_SCRIPTED_STOPPAGE) return cancelKick(p);
    const bool lastTouch = LastToucherHistory[0] == p->index;
    if ((!lastTouch && BallTouchTimer <= float(FrameStepTable[2])) || (BallHolder != 0 && BallHolder != p->index))
        return cancelKick(p);
    if (BallOwner == p->index) {
        taiCarryBall(p->index);
        return 0;
    }
    const int n = taiFramesToSteps(frames);
    const int32_t walk = 6400 - 12 * int32_t(p->tiredness);
    const int32_t speed = p->runSpeed > walk ? p->runSpeed : walk;
    const float factor = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
    const int64_t r = int64_t(float(int64_t(n + 1) * speed) / factor + kFootReach);
    const int64_t r2 = r * r;
    mtMotionContactPoint(p, kStandingKick, 0, p->facing, 0);
    const int step = FrameStepTable[2] > 0 ? FrameStepTable[2] : 1;
    for (int i = 0; i < n; i += step) {
        const int k = pathIndex(i);
        const int64_t dx = int64_t(BodyPoint[0] - mtBall->predX[k]);
        const int64_t dz = int64_t(BodyPoint[2] - mtBall->predZ[k]);
        if (dx * dx + dz * dz <= r2) return 1;
    }
    return 0;
}
