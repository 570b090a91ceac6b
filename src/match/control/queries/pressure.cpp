/*
 * Judges the pressure on a person and where the ball is bound from values already worked out
 * elsewhere: the nearest-opponent lists, squared distances, the play case and the predicted ball
 * path. Nothing is written here, so the tests can be called in any order, but their answers are no
 * fresher than the last update of that state.
 */
#include "match/core/reads.h"
#include "match/control/queries/pressure.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {


// The person's n-th nearest opponent, 0 none.
uint8_t nearestOpp(const PersonRecord* p, int n) {
    const uint8_t o = p->nearest[(p->side ^ 1) & 1][n];
    return mtIsPlayerIndex(o) ? o : 0;
}

bool playsTackleMotion(const PersonRecord* o) {
    if (!o->motion) return false;
    const MotionId m = o->motion->motionId;
    return m == 40 || m == 42 || m == 760;
}

// Keeps the step count between 0 and BALL_PREDICT_STEPS, since callers use it to index the
// prediction arrays.
int predSteps() {
    const int n = taiFramesToSteps(224);
    return n > BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS : n < 0 ? 0 : n;
}

}  // namespace

int plMarkerTackling(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t o = nearestOpp(p, 0);
    if (!o) return 0;
    const PersonRecord* q = mtPerson(o);
    const uint32_t d2 = p->distTo[o];
    // A tackle motion counts within 256, the tackle state already within 512.
    return (playsTackleMotion(q) && d2 <= 65536u) || (q->actionState == ACT_12_TACKLE && d2 <= 262144u);
}

int plMarkerInState33(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t o = nearestOpp(p, 0);
    if (!o) return 0;
    const PersonRecord* q = mtPerson(o);
    return (q->actionState == ACT_33_VOLLEY || q->actionState == ACT_34_HEADER) && p->distTo[o] <= 262144u;
}

int plTacklesOnHolder() {
    if (!mtIsPlayerIndex(BallHolder)) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    int count = 0;
    bool faced = false;
    for (int n = 0; n < 2; n++) {
        const uint8_t o = nearestOpp(h, n);
        if (!o) continue;
        const PersonRecord* q = mtPerson(o);
        if (!playsTackleMotion(q) || h->distTo[o] > 65536u) continue;
        count++;
        if (mtAngleDiff(h->facing, q->angleTo[h->index]) <= 12288) faced = true;
    }
    if (count == 0) return 0;
    // With two tacklers the facing no longer matters.
    if (count == 2) return 2;
    return faced ? 3 : 1;
}

int plHasRunningRoom(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // The opponent nearest to the ball.
    const int first = plOtherSideFirstPerson(p->index);
    const PersonRecord* near = nullptr;
    for (int j = first; j < first + 11; j++) {
        const PersonRecord* o = mtPerson(uint32_t(j));
        if (mtPersonIsActive(o) && (!near || o->distSqToBall < near->distSqToBall)) near = o;
    }
    // Widening to 64 bits keeps the sum from wrapping. For a person 300 from the ball the sum is
    // 155536, so an opponent 390 away (152100) leaves no room, while one 400 away (160000) passes
    // this test.
    if (near && uint64_t(p->distSqToBall) + 65536u > near->distSqToBall) return 0;
    const PlayCaseBlock* h = mtPlayCase->history;
    // Three entries in a row by him shrink the demands: the clear circle from 768 to 512 and the
    // cone from 1280 to 1024.
    const int s = (h[0].person == p->index && h[1].person == p->index && h[2].person == p->index) ? 1 : 0;
    if (mtPersonOpponentWithin(person, (3 - s) * 256)) return 0;
    return mtCountPlayersInCone(person, p->facing, 48, s ? 1048576u : 1638400u, 1) == 0;
}

int plFewOppsAhead(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!mtPlayCase->sideFlag[p->side & 1]) return 0;
    const uint8_t o1 = nearestOpp(p, 0), o2 = nearestOpp(p, 1);
    // Must precede the next test, which would turn away a nearest opponent within 512 whatever his
    // formationPos.
    if (o1 && mtPerson(o1)->formationPos == 0 && (!o2 || p->distTo[o2] > 65536u)) return 1;
    if (o1 && p->distTo[o1] < 262144u) return 0;
    return mtCountPlayersInCone(person, p->oppGoalDir, 40, p->oppGoalDist2, 1) < 2;
}

int plBallFlyingAtGoal(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const uint8_t spin = mtPlayCase->current.spinCode;
    return b.vertSpeed >= -4700.0f && b.vertSpeed <= 3384.0f && b.speed >= 16384 &&
           mtAngleDiff(b.dir, p->oppGoalDir) <= 4096 && (spin == 12 || spin == 13);
}

int plBallOverGoalLineAhead(uint8_t index, int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (index >= 1 && index <= 22) return 0;
    if (SideOutOfPossession[p->team & 1] == 1) return 0;
    const float s = p->side ? -1.0f : 1.0f;
    if (s * p->pos[0] < 6732.5f) return 0;
    // 32767 marks no landing point; a landing that fails the test still goes on to the predicted
    // path.
    if (BallLandingPoint[0] != 32767) {
        if (s * float(BallLandingPoint[0]) > 13465.0f && std::abs(BallLandingPoint[1]) < 1963) return 1;
    }
    if (!mtPlayCase->sideFlag[p->side & 1]) return 0;
    if (mtCountPlayersInCone(person, p->oppGoalDir, 16, p->oppGoalDist2, 2) != 0) return 0;
    const int steps = predSteps();
    for (int i = 0; i < steps; i++) {
        // The first step past the line gives the answer, so later steps cannot overturn a ball
        // that crosses wide.
        if (s * mtBall->predX[i] > 13465.0f) return std::fabs(mtBall->predZ[i]) < 1963.0f;
    }
    return 0;
}

int ballHeadsIntoGoal() {
    const int steps = predSteps();
    // Only every fourth step is read, and the first one past either goal line decides.
    for (int i = 0; i < steps; i += 4) {
        if (std::fabs(mtBall->predX[i]) > 13521.0f)
            return std::fabs(mtBall->predZ[i]) < 911.0f && mtBall->predY[i] > -596.0f;
    }
    return 0;
}
