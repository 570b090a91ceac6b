// A pool of caller-owned list nodes on two lists, free and used; nodes are
// registered once, taken and given back, the last given back taken first.
#pragma once
#include <cstdint>

struct ListHeader;
struct ListNode;

enum : uint32_t { MN_POOL_OWNED = 1u << 0 };  ///< the record was allocated by mnPoolInit
struct NodePool {
    ListHeader* used;
    ListHeader* free;
    int32_t count;
    uint32_t flags;
};

NodePool* mnPoolInit(NodePool* pool);  // null: a new record; null only when that fails
void mnPoolAdd(NodePool* pool, ListNode* node);
ListNode* mnPoolTake(NodePool* pool);  // null when none is free
void mnPoolGive(NodePool* pool, ListNode* node);
int mnPoolUsedCount(const NodePool* pool);
int mnPoolFreeCount(const NodePool* pool);
void mnPoolFree(NodePool* pool);
