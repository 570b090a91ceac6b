// Least bodies: no lead pass or pass menu takes over; behaviour 12 does what
// the plans need of it (its entry with the lane rating, and the per-frame dispatch).
#include "match/ai/passtries.h"

#include "match/ai/behaviour.h"
#include "match/ai/passlane.h"
#include "match/ai/plan.h"
#include "match/control/queries/escape.h"
#include "match/core/person.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"

uint8_t aiLongBallWait[2];

int aiTryLeadPass(int) { return 0; }
int aiTryPassMenu(int, int) { return 0; }

void aiStartWingRun(int person) {
    aiSetPlanWithStep(person, 14, 16);
    aiLongBallWait[mtPerson(uint32_t(person))->side & 1] = uint8_t(taiFramesToSteps(255));
}

void aiBehBallPlans(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->behaviourSub == 0) {
        p->plan = 0;
        p->aiTargetPerson = p->aiHeldCmd = p->aiReactTimer = 0;
        aiMoveMemory[p->side & 1] = 0;
        plSetEscapeLists(255);
        p->behaviourSub = 1;
        aiRatePassLanes(person);
    }
    if (!aiMayGoForBall(person)) {
        aiResetBehaviour(person);
        return;
    }
    aiStepBallHolderPlan(person);
}
