// The commentary's node scheduler: every live comment runs as a small
// cooperative step (a node) in one list ordered by priority, stepped once a
// commentary tick, from a fixed pool.
#pragma once
#include <cstdint>

struct CmtNode;
typedef uint32_t (*CmtStepFn)(CmtNode* node);
typedef uint32_t (*CmtGateFn)();

enum : int {
    CMT_NODES = 48,          // the pool; its first node heads the free list
    CMT_PRIORITY_TAIL = 33,  // real nodes use 1..32
    CMT_BLOCKS = 16,
    CMT_NODE_LOCALS = 4,
    CMT_NODE_ARGS = 8,
};

struct CmtNode {
    CmtStepFn step, nextStep;
    int32_t priority;
    uint32_t id;
    CmtNode *prev, *next;
    uint8_t suspended, finished, paused, delayed;
    int32_t delayCount;
    int32_t period;
    int32_t tickCount;
    uint32_t locals[CMT_NODE_LOCALS];
    void* args[CMT_NODE_ARGS];
};

struct CmtBlock {
    int32_t ticks, priority;
};

struct CmtScheduler {
    uint8_t ready, hold;
    int32_t activeCount;
    CmtGateFn gate;
    int32_t blockedCount;
    CmtBlock blocked[CMT_BLOCKS];
    CmtNode head, tail;
    CmtNode* pool;
};
extern CmtScheduler cmtSched;

int cmtSchedInit(CmtNode* pool, int count);
int cmtSchedClear();
int cmtSchedTick();
CmtNode* cmtNodeCreate(uint32_t id, CmtStepFn step, int32_t priority);
int cmtNodeSetArgs(CmtNode* node, void* const links[CMT_NODE_ARGS]);
int cmtNodeCopyArgs(CmtNode* dst, const CmtNode* src);
int cmtNodeSetArg(CmtNode* node, void* link, int k);
int cmtNodeSetLocal(CmtNode* node, int k, uint32_t value);
uint32_t cmtNodeGetLocal(const CmtNode* node, int k);
int cmtNodeCopyLocals(CmtNode* dst, const CmtNode* src);
int cmtNodeSetNext(CmtNode* node, CmtStepFn step);
int cmtNodeSetPeriod(CmtNode* node, int32_t period);
int cmtNodeDelay(CmtNode* node, int32_t n);
int cmtNodeFinish(CmtNode* node);
int cmtNodeKillId(uint32_t id);
int cmtNodePauseId(uint32_t id);
int cmtNodeResumeId(uint32_t id);
int cmtNodeDelayId(uint32_t id, int32_t n);
int cmtNodeIdAtStep(uint32_t id, CmtStepFn step);
int cmtNodeKillPriority(int32_t priority);
int cmtSchedSetGate(CmtGateFn gate);
int cmtSchedSetHold(int flag);
int cmtBlockPriority(int32_t priority, int32_t ticks);
int cmtBlockClear();
