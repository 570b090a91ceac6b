#include "match/actions/runon/meetaccept.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/receive/meetkit.h"
#include "match/control/motion/opponents.h"

namespace {


}  // namespace

int actAcceptNewMeet(int person, uint32_t A, uint32_t q, float oldX, float oldZ, float newX, float newZ) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const uint32_t bdir = mtBall->dir;
    const int64_t dOld = mtDistSqWhole(bx, bz, oldX, oldZ), dNew = mtDistSqWhole(bx, bz, newX, newZ);

    // A pad that shifts the receive run's meet point takes every moved point.
    if (p->actionState == ACT_27_RECEIVE_RUN && (p->meetOffset[0] != 0 || p->meetOffset[1] != 0) && q > 256) return 1;
    // A settling lofted ball: keep the point nearer the ball.
    if (BallLandingPoint[0] != BALL_POINT_NONE && q < 2048 && dOld < dNew && BallTouchTimer > float(rcv::st(50)))
        return 0;
    if (oldX == float(BALL_POINT_NONE)) return 1;
    const uint32_t aOld = mtAngleTo(p->pos[0], p->pos[2], oldX, oldZ);
    const uint32_t aNew = mtAngleTo(p->pos[0], p->pos[2], newX, newZ);
    // Facing a ball on its own line: a fast runner keeps the point nearer that line.
    if (mtAngleDiffAbs(A, bdir) <= 32 && mtAngleDiffAbs(p->facing, A) <= 64)
        return (p->runSpeed > mtTiredSpeed(p, 3328) && mtAngleDiffAbs(aOld, bdir) < mtAngleDiffAbs(aNew, bdir)) ? 0 : 1;
    if (p->actionState == ACT_4_SHOT && mtAngleDiffAbs(A, p->refDir) <= 32 && mtAngleDiffAbs(p->facing, A) <= 8) return 1;
    if (q >= 16384) {
        if (q > 65536 && mtAngleDiffAbs(aNew, p->moveDir) <= 32 && mtBall->speed < mtTiredSpeed(p, 6400)) return 1;
        if (dOld < dNew) return 1;
        if (q > 1048576 && mtDistSqWhole(p->pos[0], p->pos[2], newX, newZ) > 512 * 512 &&
            plOppNearestDistSqTo(person, newX, newZ) < 2048u * 2048u && mtAngleDiffAbs(aNew, p->facing) <= 32 && mtAngleDiffAbs(bdir, A) >= 120)
            return 1;
    }
    return 0;
}
