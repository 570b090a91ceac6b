// The ball holder's plan dispatcher: what runs around the plan handlers each
// frame (attack code, level, on-ball moves, buffered actions, the reaction
// delay, the action-state gate, calls and forced plans), and the plan classes.
#include "match/ai/plans/plan.h"
#include "match/core/actionstates.h"
#include "match/ai/shotrun.h"

#include <array>
#include <cstddef>

#include "match/ai/attackcode.h"
#include "match/ai/passopt.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/planhandlers.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/abilities.h"
#include "match/control/padinput.h"
#include "match/control/padcommand.h"
#include "match/control/queries/escape.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/plandispatch.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/release.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "match/core/reads.h"

uint8_t aiPlanChanged[2], aiMoveCountdown[2], aiMoveCode[2], aiSideCode[2];
uint8_t aiHolderLevel;
uint8_t aiDashFlag[2];
uint16_t aiRunOctantDir[2];
uint32_t aiPlanAge[2];
uint8_t aiMoveMemory[2], aiPlanFlagB[2], aiPassPlanFlag[2];
uint32_t aiPlanRuns[AI_PLANS];

namespace {

constexpr uint32_t kTurnAwayBit = 0x4000u;   // the turn button given with a buffered shot's run-off
constexpr uint32_t kShieldBit = 0x200u;      // the on-ball move button: shield or hold
constexpr uint32_t kDashBit = 0x800u;
constexpr uint32_t kShotPress = 0x8000u;     // the shot button the plans press
constexpr uint32_t kNoRun = 65534u;          // a run command with no direction
constexpr uint32_t kFar3072Sq = 3072u * 3072u;


// The plan handlers by plan word; 0 and 16 have none.
constexpr std::array<AiPlanHandler, AI_PLANS> buildPlans() {
    std::array<AiPlanHandler, AI_PLANS> t{};
    auto at = [&t](uint8_t plan, AiPlanHandler h) { t[plan] = h; };
    at(PLAN_1_DRIBBLE, aiPlanDribble);
    at(PLAN_2_CARRY, aiPlan2);
    at(PLAN_3_WING_PLAY, aiPlan3);
    at(PLAN_4_DIRECT_RUN, aiPlan4);
    at(PLAN_5_DRIBBLE_AT_MARKER, aiPlan5);
    at(PLAN_6_PASS_TO_FREE_MATE, aiPlan6);
    at(PLAN_7_FEINT, aiPlan7);
    at(PLAN_8_STEP_FROM_CODE, aiPlanStepFromCode);
    at(PLAN_9_SWITCH_PLAY, aiPlan9);
    at(PLAN_10_TARGET_PASS, aiPlan10);
    at(PLAN_11_TURN_AND_PASS, aiPlanTurnAndPass);
    at(PLAN_12_ESCAPE, aiPlanEscape);
    at(PLAN_13_SHOOTING_APPROACH, aiPlan13);
    at(PLAN_14_FORWARD_BALL, aiPlan14);
    at(PLAN_15_KEEP_BALL, aiPlan15);
    at(PLAN_17_KICK_OUT_WIDE, aiPlanKickOutWide);
    at(PLAN_18_KICK_OUT_DEEP, aiPlanKickOutDeep);
    return t;
}
const std::array<AiPlanHandler, AI_PLANS> kPlanTable = buildPlans();

bool forcedPlan(uint32_t plan) { return plan == PLAN_17_KICK_OUT_WIDE || plan == PLAN_18_KICK_OUT_DEEP; }

// Plans that start with a free first step: the reaction delay never holds step 0.
bool quickStart(uint32_t plan) { return (plan >= PLAN_1_DRIBBLE && plan <= PLAN_7_FEINT) || plan == PLAN_9_SWITCH_PLAY; }

uint32_t ability(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}

// Frames the holder waits before re-deciding, by level; A the dribble and B
// the passing ability, rescaled.
int32_t reactFrames(int level, int32_t a, int32_t b) {
    switch (level) {
    case 0: return 100 - a / 5 - b / 10;
    case 1: return 48 - a / 10 - b / 20;
    case 3: return 20 - a / 10 - b / 20;
    case 4: return 3;
    case 5: return 2;
    default: return 34 - a / 10 - b / 20;
    }
}

// The action-state gate: true when the state's step ends the frame.
bool stateGateStops(int person, PersonRecord* p) {
    switch (p->actionState) {
    case ACT_0_STAND: case ACT_1_RUN: return false;
    case ACT_2_FIRST_TOUCH: return plBreakAway(person) != 0;
    case ACT_3_DRIBBLE: return plTurnToGoal(person) != 0;
    case ACT_4_SHOT:
        // The shot state has taken the request: its press is spent.
        p->commandWord &= ~kShotPress;
        plSideStepCheck(person);
        return true;
    case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: aiChaseMarkedCommand(person); return true;
    case ACT_9_CROSS:
        if (p->aiHeldCmd & kShieldBit) aiReapplyCommand(person);
        return true;
    case ACT_10_CLEAR: case ACT_65_CLEAR_OTHER_KIND: aiHoldOrShieldCommand(person); return true;
    case ACT_11_PASS_RECEIVER: case ACT_27_RECEIVE_RUN: return aiReceivePlanGate(person) == 1;
    case ACT_14_RECEIVE:
        if (!aiBallIsPlayable() || p->actionStep == 144) {
            aiReapplyCommand(person);
            return true;
        }
        return false;
    case ACT_64_DRIBBLE_MOVE: return plDodgeChance(person) != 0;
    default:
        aiSetStickCommand(person, plChooseEscapeDir(person), 0);
        return true;
    }
}

}  // namespace

AiPlanHandler aiPlanHandler(int plan) {
    if (plan < 0 || plan >= AI_PLANS) return nullptr;
    return kPlanTable[std::size_t(plan)];
}

void aiPlanTick(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (int32_t(p->aiPlanTimer) > 0) p->aiPlanTimer--;
    aiPlanAge[mtSideOf(p)]++;
}

void plSideStep(int person) {
    const PersonRecord* p = mtPersonAt(person);
    plThreatMapFor(person);
    const uint16_t left = uint16_t(p->facing - 16384), right = uint16_t(p->facing + 16384);
    aiSetStickCommand(person, plDirThreat(right) < plDirThreat(left) ? right : left, 0);
}

void aiChaseMarkedCommand(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->markTarget == 0 || p->markTarget == 255) {
        aiSetStickCommand(person, plChooseEscapeDir(person), 0);
        return;
    }
    const int t = p->markTarget % MT_PERSONS;
    const PersonRecord* q = mtPersonAt(t);
    aiSetStickCommand(person, mtAngleTo(p->pos[0], p->pos[2], q->pos[0] + 10.0f * q->vel[0], q->pos[2] + 10.0f * q->vel[1]),
                      0);
    if (mtPlayCase->sideFlag[mtSideOf(p)] && mtAngleDiff(p->angleTo[t], p->oppGoalDir) > 16384)
        p->heldWord |= kDashBit | kShieldBit;
}

void aiHoldOrShieldCommand(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (mtAngleDiff(p->facing, p->refDir) < 8192 && !mtPersonOpponentWithin(person, 4096)) p->aiHeldCmd = kShieldBit;
    p->heldWord = p->aiHeldCmd;
}

int aiPlanPaceGate(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if ((quickStart(p->plan) && p->aiPlanStep == 0) || forcedPlan(p->plan)) return 0;
    if (p->actionState == ACT_0_STAND) return 0;
    if (aiPlanChanged[s]) {
        aiPlanChanged[s] = 0;
        return 0;
    }
    if (p->aiReactTimer != 0) {
        plThreatMapFor(person);  // the delay reads his own crowding
        // Still turning onto the command he gave last frame (the word the
        // control step keeps after his decision): the plan waits and the
        // delay stands.
        if (p->actionState == ACT_1_RUN && p->plan != PLAN_0_NONE) {
            const uint16_t a = taiPadDirToAngle(p->heldCopy & PAD_DIR_BITS);
            if (a != PAD_NO_ANGLE && mtAngleDiff(a, p->facing) > 6144) {
                p->heldWord = p->aiHeldCmd;
                if (!plDirThreatOk(a, 75)) p->aiReactTimer = 0;
                return 1;
            }
        }
        // The delay does not run down while the holder moves away from the ball.
        // Both distances cut the differences to whole units: against the
        // whole distSqToBall an unrounded one is larger for a holder standing
        // still by a ball lying still, and the delay would never end.
        if (p->distSqToBall > 262144u &&
            mtDistSqInt(p->pos[0] + p->vel[0], p->pos[2] + p->vel[1], mtBall->predX[1], mtBall->predZ[1]) >
                int64_t(p->distSqToBall))
            p->aiReactTimer++;
        p->aiReactTimer--;
        p->heldWord = p->aiHeldCmd;
        if (p->aiReactTimer > uint32_t(taiFramesToSteps(128)) || plDirThreat(aiRunOctantDir[s]) >= 99)
            p->aiReactTimer = 0;
        return 1;
    }
    const int32_t a = int32_t(plRescalePercent(ability(p, ABIL_C14), 40));
    const int32_t b = int32_t(plRescalePercent(ability(p, ABIL_D0), 30));
    p->aiReactTimer = uint32_t(taiFramesToSteps(reactFrames(aiHolderLevel, a, b) & 0xFF));
    return 0;
}

void aiCheckDownedPlayerPlan(int person) {
    if (taiMaskPlayersInState70() != 0 && mtPersonAt(person)->plan != PLAN_17_KICK_OUT_WIDE) aiSetPlan(person, PLAN_17_KICK_OUT_WIDE);
}

// The stoppage for a downed player asks for the kick out while it is armed
// in one of its first three phases (which sides have a player lying).
void aiCheckStoppagePlan(int person) {
    if (!taiStoppageHolds() || mtPersonAt(person)->plan == PLAN_18_KICK_OUT_DEEP) return;
    aiSetPlan(person, PLAN_18_KICK_OUT_DEEP);
}

void aiStepBallHolderPlan(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    aiSideCode[s] = aiChooseSideCode(person);
    aiPlanTick(person);
    if (p->controlByte == 2 || mtGetMatchVariant() == 4) {
        aiHolderLevel = 3;
    } else {
        aiHolderLevel = LevelSetting;
        if (LevelSetting == 0 && p->actionState == ACT_11_PASS_RECEIVER) {
            aiSetStickCommand(person, kNoRun, 0);
            return;
        }
    }
    // An on-ball move in progress runs to its end before anything else.
    if (aiMoveCountdown[s]) {
        aiForcedMove(person, aiMoveCode[s]);
        if (aiMoveCountdown[s]) aiMoveCountdown[s]--;
        aiPlanChanged[s] = 1;
        if (aiMoveCountdown[s] == 0) p->aiHeldCmd = 0;
        return;
    }
    if (p->resumeState != MT_RESUME_NONE && !forcedPlan(p->plan)) {
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) aiReapplyCommand(person);
        if (p->resumeState != ACT_4_SHOT) return;
        if (mtPlayCase->sideFlag[s] || BallHolder != 0 || p->oppGoalDist2 <= kFar3072Sq) return;
        if (mtAngleDiff(p->facing, p->oppGoalDir) > 24576) {
            plSideStep(person);
            p->heldWord |= kTurnAwayBit;
            p->aiHeldCmd = p->heldWord;
        }
        return;
    }
    if (aiPlanPaceGate(person)) return;
    if (aiMoveMemory[s] && (aiMoveMemory[s] & 15) != 15) aiMoveMemory[s]++;
    // The holder looks around before he decides: the threats around him and
    // his side's escape lists, read by the state gate and the plans below.
    plThreatMapFor(person);
    plPickEscapeLists(person, 0);
    aiPlanFlagB[s] = 0;
    if (!forcedPlan(p->plan) && stateGateStops(person, p)) return;
    aiCheckCalls(person);
    aiCheckDownedPlayerPlan(person);
    aiCheckStoppagePlan(person);
    if (p->plan == PLAN_0_NONE) aiChoosePlan(person);
    if (const AiPlanHandler h = aiPlanHandler(p->plan)) {
        aiPlanRuns[p->plan]++;
        h(person);
    } else if (p->plan != PLAN_0_NONE) {
        aiSetPlan(person, PLAN_0_NONE);
    }
}

int aiPlanClass1(int person) {
    switch (mtPersonAt(person)->plan) {
    case PLAN_0_NONE: case PLAN_1_DRIBBLE: case PLAN_2_CARRY: case PLAN_5_DRIBBLE_AT_MARKER: case PLAN_10_TARGET_PASS: case PLAN_11_TURN_AND_PASS: case PLAN_14_FORWARD_BALL: return 1;
    default: return 0;
    }
}

int aiPlanClass2(int person) {
    const uint32_t plan = mtPersonAt(person)->plan;
    return (plan <= PLAN_11_TURN_AND_PASS && plan != PLAN_3_WING_PLAY) || plan == PLAN_14_FORWARD_BALL ? 1 : 0;
}

int aiPlanClass3(int person) { return mtPersonAt(person)->plan <= PLAN_15_KEEP_BALL ? 1 : 0; }

const AiPlanClassTest PlanClassTests[3] = {aiPlanClass1, aiPlanClass2, aiPlanClass3};

void aiRecordCallDone(int person) {
    PersonRecord* p = mtPersonAt(person);
    p->lastCallLevel = p->callLevel;
    p->lastCallPerson = p->callPerson;
    p->lastCallDone = 1;
    p->callLevel = p->callPerson = p->callCounter = 0;
}

void aiPlanGlobalsReset() {
    for (int s = 0; s < 2; s++) {
        aiPlanChanged[s] = aiMoveCountdown[s] = aiMoveCode[s] = aiSideCode[s] = 0;
        aiDashFlag[s] = 0;
        aiRunOctantDir[s] = 0;
        aiPlanAge[s] = 0;
        aiMoveMemory[s] = aiPlanFlagB[s] = aiPassPlanFlag[s] = 0;
    }
    aiHolderLevel = 0;
    aiHoldTime = 0;  // nobody is in possession at the start
    HoldTimeTeam = kHoldTimeNoTeam;
    defenderPassFlag = 0;
    PassLockTimer[0] = PassLockTimer[1] = 0;  // a match ends with the pick lock running
    PassLockWord[0] = PassLockWord[1] = 0;
    aiAttackCodeReset();
    aiWallPassReset();
    aiShotRunReset();
}
