// Least bodies: no lead pass or pass menu takes over.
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
    // The mask keeps the index inside the two-entry array, one wait per side; the step count for
    // 255 frames is cut to its low byte to fit the element.
    aiLongBallWait[mtPerson(uint32_t(person))->side & 1] = uint8_t(taiFramesToSteps(255));
}

