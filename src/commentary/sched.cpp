// The commentary's node scheduler. Nodes are stepped in priority order once
// a tick and removed at its end; the pool is fixed and never grows.
#include "commentary/sched.h"

#include <cstring>

// Live nodes sit in one doubly linked list between two sentinels, head and tail, sorted by
// priority; spare ones form a singly linked stack inside the pool. Creation moves a node from the
// stack into the list, the setters fill it in, and the tick steps it, swaps in a pending step and
// afterwards returns finished nodes to the stack. Killing by id or priority only sets flags; the
// unlinking waits for the tick's second pass. Init has to run first, and again after a clear.
CmtScheduler cmtSched;

namespace {

uint32_t idleStep(CmtNode*) { return 1; }

// The pool's first element is never handed out: its next field is the top of the free stack, so a
// pool of 48 gives 47 usable nodes.
CmtNode*& freeHead() { return cmtSched.pool->next; }

void pushFree(CmtNode* n) {
    n->next = freeHead();
    freeHead() = n;
    n->prev = nullptr;
}

// Needs no null tests, since a listed node has a sentinel or another node on both sides.
void unlink(CmtNode* n) {
    n->prev->next = n->next;
    n->next->prev = n->prev;
}

bool isBlocked(int32_t priority) {
    for (int i = 0; i < cmtSched.blockedCount; i++)
        if (cmtSched.blocked[i].priority == priority) return true;
    return false;
}

CmtNode* findId(uint32_t id) {
    if (!cmtSched.ready) return nullptr;
    // The sentinels are skipped because their id is 0 and would answer a search for id 0. With
    // duplicate ids the first in priority order is found.
    for (CmtNode* n = &cmtSched.head; n; n = n->next)
        if (n != &cmtSched.head && n != &cmtSched.tail && n->id == id) return n;
    return nullptr;
}

}  // namespace

int cmtSchedInit(CmtNode* pool, int count) {
    if (cmtSched.ready || !pool || count < 1) return 0;
    std::memset(&cmtSched, 0, sizeof cmtSched);
    cmtSched.ready = 1;
    CmtNode& h = cmtSched.head;
    CmtNode& t = cmtSched.tail;
    h.step = t.step = idleStep;
    h.period = t.period = 1;
    h.priority = 0;
    // The tail's 33 lies above every priority a node may have, so the insertion walk stops there
    // at the latest.
    t.priority = CMT_PRIORITY_TAIL;
    h.next = &t;
    t.prev = &h;
    cmtSched.pool = pool;
    for (int k = 0; k < count; k++) {
        pool[k] = CmtNode{};
        pool[k].next = k + 1 < count ? &pool[k + 1] : nullptr;
    }
    return 1;
}

int cmtSchedClear() {
    if (cmtSched.ready) {
        for (CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail;) {
            CmtNode* next = n->next;
            unlink(n);
            pushFree(n);
            n = next;
        }
    }
    cmtSched.ready = 0;
    return 1;
}

CmtNode* cmtNodeCreate(uint32_t id, CmtStepFn step, int32_t priority) {
    // Outside 1..32 the walk below would pass the tail or land before the head.
    if (!cmtSched.ready || priority < 1 || priority >= CMT_PRIORITY_TAIL) return nullptr;
    if (isBlocked(priority)) return nullptr;
    CmtNode* n = freeHead();
    if (!n) return nullptr;
    // The node is popped before it is wiped, because wiping clears the next field this reads.
    freeHead() = n->next;
    cmtSched.activeCount++;
    *n = CmtNode{};
    n->step = step, n->id = id, n->priority = priority, n->period = 1;
    // Equal priorities are passed over, so a new node goes behind its equals. One created during a
    // step still runs in the same tick if its priority number is not below its creator's.
    CmtNode* at = cmtSched.head.next;
    while (at->priority <= priority) at = at->next;
    n->prev = at->prev;
    n->next = at;
    at->prev->next = n;
    at->prev = n;
    return n;
}

// Like the other setters this takes a null node and answers 0, so a caller can apply them to a
// refused creation without testing it.
int cmtNodeSetArgs(CmtNode* node, void* const links[CMT_NODE_ARGS]) {
    if (!node) return 0;
    for (int k = 0; k < CMT_NODE_ARGS; k++) node->args[k] = links ? links[k] : nullptr;
    return 1;
}
int cmtNodeCopyArgs(CmtNode* dst, const CmtNode* src) {
    if (!dst || !src) return 0;
    std::memcpy(dst->args, src->args, sizeof dst->args);
    return 1;
}
int cmtNodeSetArg(CmtNode* node, void* link, int k) {
    if (!node || k < 0 || k >= CMT_NODE_ARGS) return 0;
    node->args[k] = link;
    return 1;
}
int cmtNodeSetLocal(CmtNode* node, int k, uint32_t value) {
    if (!node || k < 0 || k >= CMT_NODE_LOCALS) return 0;
    node->locals[k] = value;
    return 1;
}
uint32_t cmtNodeGetLocal(const CmtNode* node, int k) {
    return node && k >= 0 && k < CMT_NODE_LOCALS ? node->locals[k] : 0;
}
int cmtNodeCopyLocals(CmtNode* dst, const CmtNode* src) {
    if (!dst || !src) return 0;
    std::memcpy(dst->locals, src->locals, sizeof dst->locals);
    return 1;
}
int cmtNodeSetNext(CmtNode* node, CmtStepFn step) {
    if (!node) return 0;
    node->nextStep = step;
    return 1;
}
int cmtNodeSetPeriod(CmtNode* node, int32_t period) {
    if (!node) return 0;
    node->period = period;
    return 1;
}
int cmtNodeDelay(CmtNode* node, int32_t n) {
    if (!node) return 0;
    node->delayed = 1;
    // The tick decrements before it tests, hence the extra one: a delay of 2 stores 3, skips at 2
    // and at 1, and runs at 0.
    node->delayCount = n + 1;
    return 1;
}
int cmtNodeFinish(CmtNode* node) {
    if (!node) return 0;
    node->finished = 1;
    return 1;
}

int cmtNodeKillId(uint32_t id) {
    CmtNode* n = findId(id);
    if (!n) return 0;
    // Suspended also withholds a step still due this tick, which finished alone would not.
    n->suspended = n->finished = 1;
    return 1;
}
int cmtNodePauseId(uint32_t id) {
    CmtNode* n = findId(id);
    if (!n) return 0;
    n->paused = 1;
    return 1;
}
int cmtNodeResumeId(uint32_t id) {
    CmtNode* n = findId(id);
    if (!n) return 0;
    n->paused = 0;
    return 1;
}
int cmtNodeDelayId(uint32_t id, int32_t n) { return cmtNodeDelay(findId(id), n); }
int cmtNodeIdAtStep(uint32_t id, CmtStepFn step) {
    const CmtNode* n = findId(id);
    return n && n->step == step ? 1 : 0;
}

int cmtNodeKillPriority(int32_t priority) {
    // Priorities below 4 are refused, so the shoot-out's node at 3 cannot be ended this way.
    if (priority < 4) return 0;
    if (!cmtSched.ready) return 1;
    for (CmtNode* n = cmtSched.head.next; n != &cmtSched.tail; n = n->next)
        if (n->priority == priority) n->finished = 1;
    return 1;
}

int cmtSchedSetGate(CmtGateFn gate) {
    cmtSched.gate = gate;
    cmtSched.hold = 1;
    return 1;
}
int cmtSchedSetHold(int flag) {
    cmtSched.hold = uint8_t(flag != 0);
    return 1;
}

int cmtBlockPriority(int32_t priority, int32_t ticks) {
    if (cmtSched.blockedCount >= CMT_BLOCKS) return 0;
    cmtSched.blocked[cmtSched.blockedCount++] = CmtBlock{ticks, priority};
    return 1;
}
int cmtBlockClear() {
    // Zeroed entries match no priority a node may ask for, so the blocks lift at once; the next
    // tick frees their slots.
    std::memset(cmtSched.blocked, 0, sizeof cmtSched.blocked);
    return 1;
}

int cmtSchedTick() {
    CmtScheduler& s = cmtSched;
    if (!s.ready) return 0;
    if (s.hold) {
        // A held tick returns before any counting, so delays, periods and blocks stand still too.
        // Without a gate the hold lasts until cmtSchedSetHold(0).
        if (!s.gate || s.gate() == 0) return 0;
        s.hold = 0;
        s.gate = nullptr;
    }
    for (CmtNode* n = &s.head; n != &s.tail; n = n->next) {
        bool turn = !n->paused;
        if (turn && n->delayed) {
            if (--n->delayCount > 0) turn = false;
            else n->delayed = 0;
        }
        if (turn) {
            // A period of 0 or less steps every tick.
            const int32_t period = n->period > 0 ? n->period : 1;
            // The count starts at 0 and runs on through pauses and delays, so a period of 3 steps
            // at counts 0, 3 and 6 if the node has its turn then.
            if (n->tickCount % period == 0 && !n->suspended && n->step) n->step(n);
            // Swapped after the call, so the new step first runs on a later tick.
            if (n->nextStep) n->step = n->nextStep, n->nextStep = nullptr;
        }
        n->tickCount++;
    }
    for (CmtNode* n = s.head.next; n != &s.tail;) {
        // Read before pushFree, which points n->next into the free stack.
        CmtNode* next = n->next;
        if (n->finished) {
            unlink(n);
            pushFree(n);
            n->finished = 0;
            s.activeCount--;
        }
        n = next;
    }
    // Each entry blocks its priority for exactly its own number of ticks (one
    // of 0 or less, as a cleared entry is, leaves at once).
    int kept = 0;
    for (int i = 0; i < s.blockedCount; i++) {
        CmtBlock b = s.blocked[i];
        if (--b.ticks > 0) s.blocked[kept++] = b;
    }
    for (int i = kept; i < s.blockedCount; i++) s.blocked[i] = CmtBlock{};
    s.blockedCount = kept;
    return 1;
}
