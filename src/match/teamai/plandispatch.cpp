// The dribbler's and the turning holder's steps of the plan dispatch.
#include "match/teamai/plandispatch.h"

#include "match/ai/plan.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"

namespace {
PersonRecord* per(int person) { return mtPerson(uint32_t(person)); }
constexpr uint32_t kNoRun = 65534u;
}  // namespace

// A dribbler off his run line takes the run angle when he has no command of
// his own, and keeps it this frame.
int aiState2PreCheck(int person) {
    PersonRecord* p = per(person);
    if (!aiNeedsRunAngleRefresh(person)) return 0;
    if (p->aiHeldCmd == 0) aiSetStickCommand(person, taiChooseRunAngle(person, 0), 0);
    aiReapplyCommand(person);
    aiPlanChanged[p->side & 1] = 1;
    return 1;
}

// A holder still turning far from the side's run direction lets go of the stick.
int aiState3PreCheck(int person) {
    PersonRecord* p = per(person);
    const int s = p->side & 1;
    if (BallHolder != p->index || p->stateTimer == 0 || mtAngleDiff(p->facing, aiRunOctantDir[s]) < 24576) return 0;
    aiSetStickCommand(person, kNoRun, 0);
    aiPlanChanged[s] = 1;
    return 1;
}
