// Least bodies of the team AI's plan setters and holder tests until the
// team AI builds them. The setters keep the held command, the side's flags
// and the plan age consistent exactly as the plans rely on.
#include "match/teamai/plansetters.h"

#include <cmath>

#include "match/ai/plan.h"
#include "match/control/padcommand.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/casecalls.h"

uint8_t TeamStepCounter;

namespace {
PersonRecord* per(int person) { return mtPerson(uint32_t(person)); }
int sideOf(const PersonRecord* p) { return p->side & 1; }
bool agedPlan(uint32_t plan) { return plan >= 9 && plan <= 15; }
}  // namespace

void aiReapplyCommand(int person) {
    PersonRecord* p = per(person);
    p->heldWord = p->aiHeldCmd;
}

uint32_t aiSetPlanStep(int person, uint32_t step) {
    PersonRecord* p = per(person);
    if (p->heldWord == 0) {
        aiReapplyCommand(person);
        aiPlanChanged[sideOf(p)] = 1;
    }
    p->aiPlanStep = step & 0xFFu;
    return p->aiPlanStep;
}

void aiSetPlan(int person, uint32_t plan) {
    PersonRecord* p = per(person);
    plan &= 0xFFu;
    if (agedPlan(plan)) aiPlanAge[sideOf(p)] = 0;
    if (p->aiHeldCmd == 0) aiSetStickCommand(person, taiChooseRunAngle(person, 0), 0);
    p->plan = uint16_t(plan);
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->aiPlanStep = 0;
    aiPlanChanged[sideOf(p)] = 1;
}

uint32_t aiSetPlanWithStep(int person, uint32_t plan, uint32_t step) {
    PersonRecord* p = per(person);
    plan &= 0xFFu;
    if (agedPlan(plan)) aiPlanAge[sideOf(p)] = 0;
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->plan = uint16_t(plan);
    p->aiPlanStep = step & 0xFFu;
    aiPlanChanged[sideOf(p)] = 1;
    return p->aiPlanStep;
}

void aiSetPassPlan(int person, uint32_t target, uint32_t step, uint8_t flag) {
    PersonRecord* p = per(person);
    aiPassPlanFlag[sideOf(p)] = flag;
    aiPlanAge[sideOf(p)] = 0;
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->plan = 10;
    p->aiPlanStep = step & 0xFFu;
    p->aiTargetPerson = target;
    if (p->aiHeldCmd == 0) aiSetStickCommand(person, taiChooseRunAngle(person, 0), 0);
    aiReapplyCommand(person);
    aiPlanChanged[sideOf(p)] = 1;
}

uint32_t aiSetStickCommand(int person, uint32_t angle, int flag) {
    PersonRecord* p = per(person);
    const int s = sideOf(p);
    const bool holderAi = p->behaviour == 12;
    p->stickByte = 0;
    angle &= 0xFFFFu;
    if (angle == 65535u || angle == 65534u) {
        p->heldWord = 0;
        if (holderAi) p->aiHeldCmd = 0;
        aiDashFlag[s] = 0;
        return 0;
    }
    if (BallHolder == 0 && p->actionState == 1) angle = p->angleToBall;
    const uint32_t octant = (angle + 4096u) & 0xE000u;
    const uint32_t bits = taiAngleToPadDir(octant) | (flag ? 0x800u : 0u);
    p->heldWord = bits;
    if (holderAi) {
        p->aiHeldCmd = bits;
        aiRunOctantDir[s] = uint16_t(octant);
        aiDashFlag[s] = flag ? 1 : 0;
    }
    return bits;
}

void aiForcedMove(int person, int code) { aiMoveCode[sideOf(per(person))] = uint8_t(code); }

int aiReceivePlanGate(int) { return 0; }

int aiTurnChanceCheck(int) { return 0; }

// Uniform slowing: the steps t solving d = v t - a t^2 / 2 (in 1/256 units
// per step); a ball that stops short answers the steps to its stop.
int32_t taiRootTime(int32_t distance, int32_t speed, int32_t deceleration) {
    if (speed <= 0) return 0;
    const double v = speed / 256.0, a = deceleration / 256.0, d = distance;
    if (a <= 0.0) return int32_t(d / v);
    const double disc = v * v - 2.0 * a * d;
    if (disc <= 0.0) return int32_t(v / a);
    return int32_t((v - std::sqrt(disc)) / a);
}
