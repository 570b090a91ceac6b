/*
 * Keeps caller-owned nodes on a free and a used list, both made by mnPoolInit. Nodes enter through
 * mnPoolAdd; mnPoolTake and mnPoolGive then move them between the fronts of the two lists. A pool
 * lacking either list ignores these calls and counts zero.
 */
#include "ui/nodepool.h"

#include <initializer_list>

#include "runtime/list.h"
#include "runtime/memory.h"

namespace {
bool ready(const NodePool* p) { return p && p->used && p->free; }
}  // namespace

NodePool* mnPoolInit(NodePool* pool) {
    uint32_t owned = 0;
    if (!pool) {
        pool = static_cast<NodePool*>(memCalloc(1, sizeof(NodePool)));
        if (!pool) return nullptr;
        owned = MN_POOL_OWNED;
    }
    *pool = NodePool{nullptr, nullptr, 0, owned};
    ListHeader* a = listHeaderAlloc();
    ListHeader* b = listHeaderAlloc();
    if (a && b) {
        pool->used = a;
        pool->free = b;
        return pool;
    }
    // Half a pool is no pool: what was taken goes back.
    if (a) listHeaderFree(a);
    if (b) listHeaderFree(b);
    // Both lists are null here, so the other calls do nothing with this pool; an allocated record
    // still has to go to mnPoolFree.
    return pool;
}

void mnPoolAdd(NodePool* pool, ListNode* node) {
    if (!ready(pool) || !node) return;
    // Appended, so nodes not yet taken come out in the order they were added, after those given
    // back.
    listAppend(pool->free, node);
    pool->count++;
}

ListNode* mnPoolTake(NodePool* pool) {
    if (!ready(pool)) return nullptr;
    ListNode* n = listFirst(pool->free);
    if (!n) return nullptr;
    listNodeUnlink(n);
    listPrepend(pool->used, n);
    return n;
}

void mnPoolGive(NodePool* pool, ListNode* node) {
    if (!ready(pool) || !node) return;
    // Leaves its present list first, as a node is linked into one list at a time.
    listNodeUnlink(node);
    listPrepend(pool->free, node);
}

int mnPoolUsedCount(const NodePool* pool) { return ready(pool) ? int(pool->used->count) : 0; }
int mnPoolFreeCount(const NodePool* pool) { return ready(pool) ? int(pool->free->count) : 0; }

void mnPoolFree(NodePool* pool) {
    if (!pool) return;
    // The nodes are the callers': they leave the lists before the lists go.
    for (ListHeader* h : {pool->used, pool->free})
        while (ListNode* n = h ? listFirst(h) : nullptr) listNodeUnlink(n);
    if (pool->used) listHeaderFree(pool->used);
    if (pool->free) listHeaderFree(pool->free);
    if (pool->flags & MN_POOL_OWNED) {
        memFree(pool);
        return;
    }
    *pool = NodePool{};
}
