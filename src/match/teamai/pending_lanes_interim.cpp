// Least body of the kick request: the command bits of the kind held and
// pressed, the receiver as the kick's target, the plan and calls ended.
#include "match/teamai/pending_lanes.h"

#include "match/core/person.h"
#include "match/teamai/plansetters.h"

uint8_t PreferredReceiver[2];

void aiSetKickToward(int person, int target, int, uint32_t heldCommand) {
    PersonRecord* p = mtPerson(uint32_t(person));
    aiSetPlan(person, 0);
    p->callLevel = p->callPerson = p->callCounter = 0;
    if (target >= 0 && target < MT_PERSONS) p->targetPerson = uint8_t(target);
    p->kickRequest = heldCommand;
    p->aiHeldCmd = p->heldWord = p->heldWord | heldCommand;
    p->commandWord |= heldCommand;
}
