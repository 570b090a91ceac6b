// The stumble, loose-ball and fast-ball answers, as the callers state them.
#include "match/teamai/pending_clear.h"

#include "match/actions/shotcommon.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/strikeseams.h"
#include "match/teamai/teamai.h"

int taiDribbleMishap(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t t12 = 12 * int32_t(p->tiredness);
    const int16_t balance = int16_t(shot::rescaled(p, 1, 0, 50));
    if (p->contactFlag) {
        if (p->runSpeed > 6400 - t12) return 1;
        return mtChance(balance) ? 0 : 1;
    }
    if (p->runSpeed <= 7424 - t12) return 0;
    if (mtRandom(3) != 0) return 0;
    return mtChance(balance) ? 0 : 1;
}

int taiMayTakeLooseBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float t = BallTouchTimer;
    if (BallOwner != 0 && BallOwner != p->index) return 0;
    if (t >= float(FrameStepTable[16]) && taiIsBallIntoOwnGoalArea(person)) return 1;
    if (mtBall->touchKind == 13 && t < float(FrameStepTable[24])) return 0;
    if (BallOwner != 0 || ReceptionGuard || t < float(FrameStepTable[16])) return 0;
    const bool lacks = SideOutOfPossession[p->team & 1] != 0;
    if (lacks && t < float(FrameStepTable[24])) return 0;
    if (!lacks && mtBall->touchKind == 4 && t < float(taiFramesToSteps(48)) && mtBall->speed > 20480) return 0;
    return 1;
}

int taiIsBallComingFast(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 47 && mtBall->speed >= 8192 ? 1 : 0;
}
