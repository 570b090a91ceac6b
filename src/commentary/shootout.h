// The penalty shoot-out's commentary (node 43): before each kick, the
// run-up, the result and the score, one phrase group each (63..67).
#pragma once
#include <cstdint>

#include "commentary/sched.h"

enum : uint32_t {
    CMT_NODE_SHOOTOUT = 43,
    CMT_SHOOTOUT_PRIORITY = 3,
    CMT_GROUP_SHOOTOUT_OPEN = 63,
    CMT_GROUP_SHOOTOUT_BEFORE = 64,
    CMT_GROUP_SHOOTOUT_RUN_UP = 65,
    CMT_GROUP_SHOOTOUT_RESULT = 66,
    CMT_GROUP_SHOOTOUT_SCORE = 67,
};
// Node 43's locals.
enum : int {
    CMT_SO_LOCAL_GOAL_DECIDES = 0,  ///< a goal now decides (from the run-up)
    CMT_SO_LOCAL_DECIDED = 1,       ///< already decided
    CMT_SO_LOCAL_CLASS0 = 2,        ///< outcome class of side 0's, side 1's latest kick: 1 saved, 2 missed, 3 scored
};

// The outcome and the last toucher at the outcome, from the result to the score step (255 none).
extern uint8_t cmtShootoutLastOutcome, cmtShootoutLastToucher;

CmtNode* cmtShootoutStart(void* context);
int cmtKickZone(uint8_t direction);  // 0..5
int cmtKickZoneMatch(uint8_t result, int zone);
uint32_t cmtShootoutWaitStart(CmtNode* node);
uint32_t cmtShootoutWaitKick(CmtNode* node);
uint32_t cmtShootoutBeforeKick(CmtNode* node);
uint32_t cmtShootoutRunUp(CmtNode* node);
uint32_t cmtShootoutResult(CmtNode* node);
uint32_t cmtShootoutScore(CmtNode* node);
uint32_t cmtShootoutNextKick(CmtNode* node);
// The condition sets of groups 65, 66 and 67 (the run-up's also sets the
// node's locals 0 and 1); the outcome class of the kick just judged.
struct CmtVariantSet;
void cmtShootoutRunUpBits(CmtNode* node, CmtVariantSet* set);
void cmtShootoutResultBits(const CmtNode* node, CmtVariantSet* set);
void cmtShootoutScoreBits(const CmtNode* node, CmtVariantSet* set);
uint32_t cmtShootoutClass();
