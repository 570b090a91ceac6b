// The dribbler's and the turning holder's steps of the plan dispatch.
#include "match/teamai/plandispatch.h"

#include "match/ai/plans/plan.h"
#include "match/control/abilities.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"

namespace {
constexpr uint32_t kNoRun = 65534u;

// The shooter's side-step: far from goal (3072 units) and turned more than a
// quarter away, or 3/16 away with the restart direction off by 1/8 too, he
// holds the side-step button; turned 5/16 away, 2304 out, with nobody within
// 1024, he keeps the dribble command.
constexpr uint32_t kSideStepBit = 0x200;
constexpr uint32_t kSideStepFar2 = 0x900000u;
constexpr uint32_t kSideStepTurn = 16384, kSideStepTurnWithRef = 12288, kSideStepRefOff = 8192;
constexpr uint32_t kDribbleTurn = 20480, kDribbleFar2 = 0x510000u;
constexpr int32_t kDribbleFreeRadius = 1024;
constexpr uint32_t kDribbleCommand = 0x4000;

// The dribble move's first step goes on only with nobody within 256 and the
// way ahead (3/16 of a turn either side, 1024 out) clear.
constexpr int32_t kDodgeFreeRadius = 256;
constexpr uint16_t kDodgeSectorHalfWidth = 48;
constexpr uint32_t kDodgeSectorRange2 = 1048576u;
constexpr uint8_t kDodgeSideStep = 3;  // the dribble move that side-steps

// The dribble ability: ability word 2, bits 14..20, rescaled from 40.
int32_t dribbleAbility(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_C14), 40)) : 0;
}
}  // namespace

// A dribbler off his run line takes the run angle when he has no command of
// his own, and keeps it this frame.
int plBreakAway(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (!aiNeedsRunAngleRefresh(person)) return 0;
    if (p->aiHeldCmd == 0) aiSetStickCommand(person, taiChooseRunAngle(person, 0), 0);
    aiReapplyCommand(person);
    aiPlanChanged[p->side & 1] = 1;
    return 1;
}

// A holder still turning far from the side's run direction lets go of the stick.
int plTurnToGoal(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    if (BallHolder != p->index || p->stateTimer == 0 || mtAngleDiff(p->facing, aiRunOctantDir[s]) < 24576) return 0;
    aiSetStickCommand(person, kNoRun, 0);
    aiPlanChanged[s] = 1;
    return 1;
}

void plSideStepCheck(int person) {
    PersonRecord* p = mtPersonAt(person);
    const uint32_t d = mtAngleDiff(p->facing, p->oppGoalDir);
    if (p->kickAlter == 0 && p->actionStep <= 2 && p->oppGoalDist2 > kSideStepFar2 &&
        (d > kSideStepTurn || (d > kSideStepTurnWithRef && mtAngleDiff(p->refDir, p->oppGoalDir) > kSideStepRefOff)))
        p->heldWord |= kSideStepBit;
    if (d > kDribbleTurn && p->oppGoalDist2 > kDribbleFar2 && !mtPersonOpponentWithin(person, kDribbleFreeRadius))
        p->aiHeldCmd = kDribbleCommand;
}

// A dribbler in a dribble move keeps it (1) unless his first step is crowded;
// the side-step move turns to the freer side. Otherwise a draw lets the plan
// in, the better dribbler the more often.
int plDodgeChance(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->actionStep == 1 && (mtPersonOpponentWithin(person, kDodgeFreeRadius) ||
                               !plSectorClear(person, p->facing, kDodgeSectorHalfWidth, kDodgeSectorRange2)))
        return 0;
    if (p->kickAlter == kDodgeSideStep) {
        plSideStep(person);
        return 1;
    }
    return mtRandom(32 - dribbleAbility(p) / 5) != 0 ? 1 : 0;
}
