// The meet point front ends: the search's speed and reach from the person's
// situation, and the reuse of a meet point already found in this step.
#include <cstdint>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include "match/control/motion/meetpoint.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kCloseBall = 288;      // nearer than this the cache is not trusted
constexpr int64_t kNearOwnGoal2 = 16777217;  // 16 metres from the own goal, squared
constexpr int32_t kGoalLineX = 13465;

int64_t ownGoalDist2(const PersonRecord* p) {
    // The own goal lies at positive x for a nonzero side and at negative x for side 0.
    const double gx = p->side ? kGoalLineX : -kGoalLineX;
    const double dx = double(p->pos[0]) - gx, dz = double(p->pos[2]);
    return int64_t(dx * dx + dz * dz);
}

bool freshFar(int person) {
    // The restore runs before the distance is looked at, so a close ball leads to a new search
    // even when a record was restored.
    return taiRestoreReachPrediction(person, person) && mtPerson(uint32_t(person))->ballDist > kCloseBall;
}

}  // namespace

void plBallMeetPointFor(int person, int32_t heightLimit, bool save) {
    PersonRecord* p = mtPerson(uint32_t(person));
    int32_t s, r;
    // A BallHolder of 0 means nobody, so it is ruled out before the index is compared.
    if (BallHolder != 0 && BallHolder == p->index) {
        s = p->topSpeed;
        r = 256;
    } else {
        const uint32_t gapMove = mtAngleDiffAbs(p->moveDir, mtBall->dir);
        const uint32_t gapFace = mtAngleDiffAbs(p->facing, p->angleToBall);
        // Someone else's ball gets a fixed reach of 32; a loose one gets a reach by the angle
        // between the two movements.
        r = BallHolder != 0 ? 32 : plReachByAngle(person, gapMove);
        if (taiSideActivePair[p->side & 1][0] == p->index) taiReachRecordOf(person)->state = 2;
        const uint16_t m = p->motion ? p->motion->motionId : MOTION_NONE;
        if (m == 916) {
            r = 0;
            s = 1024;
        } else if (m == 924) {
            r = 0;
            s = int32_t(256 - gapFace) * 8;
        } else if (p->actionState == ACT_7_MOVE_TO_POSITION) {
            // Tiredness 50 and a movement gap of 20 give 526 x 12 - 80 = 6232.
            s = (576 - int32_t(p->tiredness)) * 12 - 4 * int32_t(gapMove);
        } else if (!taiIsReadyToAct(person)) {
            r = 16;
            s = 4352 - 8 * int32_t(gapFace) - 12 * int32_t(p->tiredness);
        } else {
            s = p->topSpeed * 97 / 100;
        }
    }
    // s is a request: the search lifts it to its own floor, 2048 in action states 7 and 16 and
    // (448 - tiredness) x 12 otherwise.
    plFindBallMeetPoint(person, person, s, 0, r, heightLimit);
    // Action state 7 saves its result even when the caller asked for none.
    if (save || p->actionState == ACT_7_MOVE_TO_POSITION) taiSaveReachRecord(person);
}

void plBallMeetPointCached(int person) {
    if (freshFar(person)) return;
    // Up is negative y, so the height is negated to become a limit.
    plBallMeetPointFor(person, -plHeightLimit(person, 420), true);
}

void plBallMeetPointEnsure(int person) {
    if (taiRestoreReachPrediction(person, person)) return;
    plBallMeetPointFor(person, -plHeightLimit(person, 420), true);
}

void plBallMeetPointNoSave(int person) {
    if (freshFar(person)) return;
    // With a height ability of 35 the factor is 183 / 183, so the limits are -544 near the own
    // goal and -420 elsewhere.
    const int32_t k = ownGoalDist2(mtPerson(uint32_t(person))) < kNearOwnGoal2 ? 544 : 420;
    plBallMeetPointFor(person, -plHeightLimit(person, k), false);
}

void plBallMeetPointWith(int person, int32_t heightLimit) {
    // The caller's limit goes through unchanged and must already be a negative y; a reused record
    // ignores it.
    if (freshFar(person)) return;
    plBallMeetPointFor(person, heightLimit, true);
}
