// Least bodies of the team AI's holder tests: the release moment is the
// described distance test, and the other tests never act.
#include "match/teamai/pending_plan13.h"

#include <cmath>

#include "match/ai/attackcode.h"
#include "match/ai/plan.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/teamai/runangle.h"
#include "match/teamai/plansetters.h"

namespace {
PersonRecord* per(int person) { return mtPerson(uint32_t(person)); }
}  // namespace

int taiPassMoment(int person) {
    const PersonRecord* p = per(person);
    const int first = p->side ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = per(i);
        if (mtPersonIsActive(q) && q->ballDist < p->ballDist + 2048u) return 1;
    }
    return std::fabs(mtBall->pos[0]) > 13209.0f || p->aiPlanTimer == 0 || mtPersonOpponentWithin(person, 1024);
}

// The cross is asked by the check and kicked by the cross release; the
// release has no kick kind to set yet, so no cross is kicked.
int taiCrossRelease(int) { return 0; }
int taiLobChance(int) { return 0; }
int taiTurnStep(int) { return 0; }
int taiTurnTest(int) { return 0; }
int taiDribbleRun(int) { return 0; }
int taiAttackThirdPass(int) { return 0; }
