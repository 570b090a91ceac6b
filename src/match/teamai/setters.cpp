// The plan and command setters keep the held command, the side's changed
// flag and the plan age consistent, as the plans and the reaction delay rely on.
#include "match/teamai/setters.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/teamai/runangle.h"
#include "match/teamai/teamai.h"

namespace {
// Plans 9..15 restart the side's plan age.
bool agedPlan(uint32_t plan) { return plan >= PLAN_9_SWITCH_PLAY && plan <= PLAN_15_KEEP_BALL; }
// Either value makes aiSetStickCommand clear the command, so a real heading of 65534 or 65535
// cannot be asked for.
constexpr uint32_t kNoAngle = 65535u, kNoRun = 65534u;
constexpr uint32_t kDashBit = 0x800u;

// Someone holds the ball, or it is low and slow enough to be played.
bool playable(float maxHeight, float maxVertSpeed) {
    if (BallHolder != 0) return true;
    // Heights are negative upwards: with a limit of -256, a predY[0] of -200 passes and -300
    // fails. Rising and falling speeds count alike.
    return mtBall->predY[0] > maxHeight && std::trunc(std::fabs(mtBall->vertSpeed)) < maxVertSpeed;
}
}  // namespace

void aiReapplyCommand(int person) {
    PersonRecord* p = mtPersonAt(person);
    p->heldWord = p->aiHeldCmd;
}

// The changed flag goes up only when heldWord was empty; a new step under a running command leaves
// it alone.
uint32_t aiSetPlanStep(int person, uint32_t step) {
    PersonRecord* p = mtPersonAt(person);
    if (p->heldWord == 0) {
        aiReapplyCommand(person);
        aiPlanChanged[mtSideOf(p)] = 1;
    }
    p->aiPlanStep = step & 0xFFu;
    return p->aiPlanStep;
}

void aiSetPlan(int person, uint32_t plan) {
    PersonRecord* p = mtPersonAt(person);
    plan &= 0xFFu;
    if (agedPlan(plan)) aiPlanAge[mtSideOf(p)] = 0;
    // Comes before the heldWord test below: outside behaviour 12 the stick command fills heldWord
    // but not aiHeldCmd, and a nonzero heldWord then keeps aiReapplyCommand from wiping it with 0.
    if (p->aiHeldCmd == 0) aiSetStickCommand(person, taiChooseRunAngle(person, 0), 0);
    p->plan = uint16_t(plan);
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->aiPlanStep = 0;
    aiPlanChanged[mtSideOf(p)] = 1;
}

uint32_t aiSetPlanWithStep(int person, uint32_t plan, uint32_t step) {
    PersonRecord* p = mtPersonAt(person);
    plan &= 0xFFu;
    if (agedPlan(plan)) aiPlanAge[mtSideOf(p)] = 0;
    // With both command words empty the person stays without a run, since no angle is chosen here.
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->plan = uint16_t(plan);
    p->aiPlanStep = step & 0xFFu;
    aiPlanChanged[mtSideOf(p)] = 1;
    return p->aiPlanStep;
}

void aiSetPassPlan(int person, uint32_t target, uint32_t step, uint8_t flag) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    aiPassPlanFlag[s] = flag;
    aiPlanAge[s] = 0;
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->plan = PLAN_10_TARGET_PASS;
    p->aiPlanStep = step & 0xFFu;
    p->aiTargetPerson = target;
    // The holder keeps moving while the pass is prepared.
    if (p->aiHeldCmd == 0) aiSetStickCommand(person, taiChooseRunAngle(person, 0), 0);
    // Unconditional, unlike the copy above: a command still standing in heldWord gives way to the
    // held one.
    aiReapplyCommand(person);
    aiPlanChanged[s] = 1;
}

uint32_t aiSetStickCommand(int person, uint32_t angle, int flag) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const bool holderAi = p->behaviour == BEH_12_BALL_PLANS;
    p->stickByte = 0;
    angle &= 0xFFFFu;
    // Returns before the loose-ball turn below, so asking for no run never becomes a run at the
    // ball. The side's dash flag falls whatever the person's behaviour.
    if (angle == kNoAngle || angle == kNoRun) {
        p->heldWord = 0;
        if (holderAi) p->aiHeldCmd = 0;
        aiDashFlag[s] = 0;
        return 0;
    }
    // A loose ball draws a standing person toward it.
    if (BallHolder == 0 && p->actionState == ACT_1_RUN) angle = p->angleToBall;
    // Rounds to the nearest of eight headings 8192 apart: 5000 + 4096 = 9096 gives 8192, while
    // 62000 + 4096 passes 65536 and wraps to 0.
    const uint32_t octant = (angle + 4096u) & 0xE000u;
    const uint32_t bits = taiAngleToPadDir(octant) | (flag ? kDashBit : 0u);
    p->heldWord = bits;
    // Outside behaviour 12 the command stays in the person's own heldWord and leaves the side's
    // run octant alone.
    if (holderAi) {
        p->aiHeldCmd = bits;
        aiRunOctantDir[s] = uint16_t(octant);
        aiDashFlag[s] = flag ? 1 : 0;
    }
    return bits;
}

int aiIsDribbling(int person) { return mtPersonAt(person)->actionState == ACT_2_FIRST_TOUCH ? 1 : 0; }

int aiBallHighInReach(int person) {
    const uint8_t st = mtPersonAt(person)->actionState;
    return (st == ACT_1_RUN || st == ACT_14_RECEIVE) && mtBall->pos[1] < -256.0f ? 1 : 0;
}

int aiNeedsRunAngleRefresh(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->actionState != ACT_2_FIRST_TOUCH) return 0;
    // At speed 512 or less no run angle is chosen, and only the step and the loose ball decide.
    // 5120 is about 28 degrees.
    if (p->runSpeed > 512 && mtAngleDiff(p->facing, taiChooseRunAngle(person, 0)) > 5120) return 1;
    return p->actionStep == 88 || BallHolder == 0 ? 1 : 0;
}

int aiBallIsPlayable() { return playable(-256.0f, 3008.0f) ? 1 : 0; }

// A loose ball at predY[0] -300 with vertical speed 4000 fails aiBallIsPlayable but passes here.
int aiBallIsPlayableHigh() { return playable(-384.0f, 6016.0f) ? 1 : 0; }

// Only reads aiTurnedFlag, so repeated calls keep answering 1 until the flag, the position or the
// angle changes.
int aiTurnBackCheck(int person, uint32_t angle) {
    const PersonRecord* p = mtPersonAt(person);
    return plFocusOwnBeyond3008(person) && !aiTurnedFlag[mtSideOf(p)] && mtAngleDiff(p->refDir, angle) > 18432 ? 1
                                                                                                          : 0;
}
