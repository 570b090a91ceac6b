// The ball holder's plans: the plan word's companions kept per side, the
// per-frame plan dispatcher that behaviour 12 runs, its table of plan
// handlers and the plan classes the team-mates' calls are checked against.
#pragma once
#include <cstdint>

using AiPlanHandler = void (*)(int person);

constexpr int AI_PLANS = 19;  // plan words 0..18; 0 and 16 have no handler

// Per side (indexed by the person's side byte) unless a single value.
extern uint8_t aiPlanChanged[2];    // a plan or step was just set: the next reaction test lets the plans run
extern uint8_t aiMoveCountdown[2];  // frames left of the on-ball move in progress
extern uint8_t aiMoveCode[2];       // code 1..16 of the last on-ball move asked for
extern uint8_t aiSideCode[2];       // the side's attack code of this frame
extern uint8_t aiHolderLevel;       // computer level the plans play at this frame
extern uint8_t aiDashFlag[2];       // 1 when the last run command carried the dash bit
extern uint16_t aiRunOctantDir[2];  // octant angle of the last run command
extern uint32_t aiPlanAge[2];       // dispatcher calls since one of plans 9..15 was set
extern uint8_t aiMoveMemory[2];     // high nibble a move kind, low nibble its age
extern uint8_t aiPlanFlagB[2];      // cleared on every frame that runs the plans
extern uint8_t aiPassPlanFlag[2];   // the flag the last pass plan was set with
extern uint32_t aiPlanRuns[AI_PLANS];  // per plan word: handler calls by the dispatcher

// Run once per frame for a computer person in behaviour 12.
void aiStepBallHolderPlan(int person);
// 1 while the holder is still reacting: the held command is repeated and no plan runs.
int aiPlanPaceGate(int person);
// Lowers the plan timer while positive and ages the side's plan.
void aiPlanTick(int person);
// The dispatcher's steps for kick states 5/6 and shield states 10/65.
void aiChaseMarkedCommand(int person);
void aiHoldOrShieldCommand(int person);
// A run command a quarter turn off the facing, toward the freer octant.
void plSideStep(int person);
// The forced plans: 17 while a player lies in state 70 step 12, 18 while an
// injury stoppage of class 1..3 is pending.
void aiCheckDownedPlayerPlan(int person);
void aiCheckStoppagePlan(int person);

// Plan classes 1..3 of the team-mates' calls; PlanClassTests[k - 1] is class k.
int aiPlanClass1(int person);
int aiPlanClass2(int person);
int aiPlanClass3(int person);
using AiPlanClassTest = int (*)(int person);
extern const AiPlanClassTest PlanClassTests[3];
// The accepted call becomes the last call done.
void aiRecordCallDone(int person);

// The handler table; null for 0, 16 and numbers past 18.
AiPlanHandler aiPlanHandler(int plan);
void aiPlanGlobalsReset();  // the per-side words back to the match start
