// Least bodies: no pass try takes over, nobody has instructions; behaviour
// 12 does what the plans need of it (its entry and the per-frame dispatch).
#include "match/ai/passtries.h"

#include "match/ai/behaviour.h"
#include "match/ai/plan.h"
#include "match/control/queries/escape.h"
#include "match/core/person.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"

uint8_t PassLockTimer[2];
uint8_t aiLongBallWait[2];

int aiTryWallPass(int) { return 0; }
int aiTryPassInRunDirection(int, uint32_t, int, uint32_t) { return 0; }
int aiTryLeadPass(int) { return 0; }
int aiTryPassMenu(int, int) { return 0; }

void aiStartWingRun(int person) {
    aiSetPlanWithStep(person, 14, 16);
    aiLongBallWait[mtPerson(uint32_t(person))->side & 1] = uint8_t(taiFramesToSteps(255));
}

int aiInstructionValue(int, int) { return 0; }

void aiBehBallPlans(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->behaviourSub == 0) {
        p->plan = 0;
        p->aiTargetPerson = p->aiHeldCmd = p->aiReactTimer = 0;
        aiMoveMemory[p->side & 1] = 0;
        plSetEscapeLists(255);
        p->behaviourSub = 1;
    }
    if (!aiMayGoForBall(person)) {
        aiResetBehaviour(person);
        return;
    }
    aiStepBallHolderPlan(person);
}
