// Least bodies of the group routines: no routine ever starts, and a person
// who finds himself in a routine's steps goes back to walking.
#include "match/scenes/programs/routines.h"

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/periodend.h"

namespace {
void backToWalking(SceneContext* c) {
    c->actor->work84 = 0;
    c->actor->stepArg1 = 0;
    c->person->actionStep = 16;
}
}  // namespace

void scrPeriodEndRoutineManager() {}

void scrPeriodEndTryRoutine(SceneContext* c) {
    if (c->actor->work84 != 0) c->person->actionStep = 0x50;
}

void scrPeriodEndPairRun(SceneContext* c) { backToWalking(c); }
void scrPeriodEndTrioRun(SceneContext* c) { backToWalking(c); }

int scrRoutineFreeSlot() {
    for (int n = 0; n < PERIOD_END_ROUTINE_SLOTS; n++) {
        const PeriodEndRoutineSlot& s = PeriodEndWork.slot[n];
        if (s.part[0] == s.part[1] && s.part[1] == s.part[2]) return n + 1;
    }
    return 0;
}
