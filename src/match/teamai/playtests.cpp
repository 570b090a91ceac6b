#include "match/teamai/playtests.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/common/routines.h"
#include "match/control/motion/support.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"
#include "match/teamai/teamai.h"

namespace {

int32_t root(int64_t d2) { return d2 > 0 ? int32_t(std::sqrt(double(d2))) : 0; }
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFF, b & 0xFFFF); }
int motionId(const PersonRecord* p) { return p->motion ? int(p->motion->motionId) : -1; }
bool in(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

}  // namespace

int taiShouldHandOver(int32_t limit, int person, int mate, int opponent, float meetX, int64_t dP, int64_t dM,
                      int64_t dO, int32_t rP, int32_t rM) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const PersonRecord* M = mtPerson(uint32_t(mate));
    const PersonRecord* O = mtPerson(uint32_t(opponent));
    const BallRecord* b = mtBall;
    const float d = (P->side & 1) ? -1.0f : 1.0f;
    // A mate off the pitch, on the ball or in a throw or keeper's kick motion keeps out.
    if (std::fabs(M->pos[0]) > 13593.0f || std::fabs(M->pos[2]) > 8793.0f) return 0;
    if (BallHolder == M->index || in(motionId(M), {112, 670})) return 0;
    const int kM = actKickKind(M->index);
    if ((kM == 5 || kM == 6) && M->actionStep < 128) return 0;
    if (in(kM, {17, 20, 26})) return 0;
    if (kM >= 36 && kM <= 40 && LastToucherHistory[0] == M->index) return 0;
    if (plGetOppGoalDist2(P->index) <= 26214400u && rP > rM) return 1;
    if (rP > limit && limit > rM) return 1;
    if (diff(P->facing, P->angleToBall) <= 65 && P->distSqToBall < 102400u) return 0;
    if (!in(actKickKind(P->index), {4, 5, 6, 8, 9, 10, 65}) && dP >= 147457 && M->distSqToBall < 102400u) return 1;
    const int kind = b->touchKind;
    if (BallHolder != 0 || kind == 1) {
        // P before the opponents' chaser at the ball's point ten frames on keeps it.
        const int n = taiFramesToSteps(10) < BALL_PREDICT_STEPS ? taiFramesToSteps(10) : BALL_PREDICT_STEPS - 1;
        const int64_t pb = mtDistSqInt(P->pos[0], P->pos[2], b->predX[n], b->predZ[n]);
        const int64_t ob = mtDistSqInt(O->pos[0], O->pos[2], b->predX[n], b->predZ[n]);
        if (pb < ob && dM + 256 > dP) return 0;
    }
    const int32_t sP = root(dP), sM = root(dM), sO = root(dO);
    if (M->formationPos == 0 && sM + 1536 > sO) return 0;
    if (sM > sO && P->distTo[O->index] < M->distTo[O->index] && d * b->pos[0] + 256.0f > d * P->pos[0]) return 0;
    if (in(M->actionState, {16, 20, 24, 67})) return 0;
    if (sM + 256 > sP) return 0;
    const uint32_t E = P->angleToBall;
    const uint32_t F = mtAngleTo(P->pos[0], P->pos[2], b->meetX, b->meetZ);
    if (BallLandingPoint[0] != BALL_POINT_NONE && diff(b->dir, E) >= 96 && diff(b->dir, F) >= 96 && kind != 8 &&
        kind != 11)
        return 0;
    if (KickLandingPoint[0] != BALL_POINT_NONE && sM + 384 > sP) return 0;
    if (BallHolder == 0 && kind == 1 && sM >= 512) {
        if (sM + 1536 < sP && P->distTo[M->index] >= 768u * 768u) return 1;
        if (sM + 256 < sP && P->distSqToBall > M->distSqToBall) return 1;
    }
    if (sP > sO && rP < rM && diff(b->dir, E) >= 112) return 0;
    if (BallHolder == 0 && std::fabs(M->pos[0]) > 9241.0f && std::fabs(M->pos[2]) < 5160.0f) return 1;
    if (LastToucherHistory[0] == P->index && d * meetX > d * P->pos[0] && sP < sO) return 0;
    if (BallHolder != 0) return 0;
    if (sP <= sO && !(d * meetX > d * M->pos[0])) {
        if (sP < 1536 && diff(b->dir, P->refDir) >= 80 && d * P->pos[0] > d * meetX) return 1;
        if (sM >= 512 || sP < 1025) return 0;
    }
    return 1;
}
