// The move driver's motion choices: a variety stretch started in step with
// the gait, its play-out on arrival, and the end routine that turns a person
// to face its target (stop-and-turn, or slow to a walk and turn).
#pragma once
#include <cstdint>

#include "runtime/motion.h"

struct SceneContext;


// 1 when the variety motion started (chooses it first when none is chosen).
int scrMoveStartCheck(SceneContext* c, float x, float z);
// 1 while the chosen variety motion can still start in step (a gait stride
// under way, the target far and ahead); else drops the choice, and the
// person sets off without one.
int scrMoveStartMayWait(SceneContext* c, float x, float z);
// Plays the variety or follow-on motion out, steering at the target; 1 when done.
int scrMoveArrival(SceneContext* c, float x, float z);
// Turns the person to face the target; sub-step in movePhaseTimer; 1 when done.
int scrMoveEndRoutine(SceneContext* c, float x, float z);

// Gait position the variety motion may begin at; 65535 never.
int scrVarietyStartPos(const SceneContext* c);
uint8_t scrVarietyMirror(const SceneContext* c);
// A variety motion from the pool of the gait and kind; 0 none.
uint16_t scrVarietyChoose(SceneContext* c);
int scrMoveMayLoop(const SceneContext* c, float x, float z);
// 0 below 50 degrees between facing and wantDir, 1 below 110, else 2.
int scrTurnClass(const SceneContext* c);
uint16_t scrStopMotionFor(const SceneContext* c, int turnClass);
uint16_t scrTurnWalkKind1(int turnClass, const SceneContext* c);
uint16_t scrTurnWalkKind2(int turnClass, const SceneContext* c);
uint16_t scrTurnPool(SceneContext* c, int kind, int turnClass);
uint16_t scrTurnMotionFacing(const SceneContext* c, uint16_t motion, float x, float z);
int scrMoveStopStart(SceneContext* c, float x, float z);
int scrMoveTurnStart(SceneContext* c, float x, float z);
void scrMoveTurnEnd(SceneContext* c);
void scrMoveSlowDown(SceneContext* c);
int scrMoveSettleStep(SceneContext* c);
// Both knee joints more than 128 above the ground (a jump or a fall).
int scrPersonJointsRaised(int person);

// A pool draw repeats while it meets its refusal; a pool the refusal covers
// whole would never end, so the draws are capped.
constexpr int SCR_POOL_DRAW_LIMIT = 64;
