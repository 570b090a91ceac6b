/*
 * Keeps doubly linked lists consistent while nodes move between them, and hands out list headers
 * from a pool of blocks. Prepend and append reduce to an insert beside an end node, or to the
 * first insert when the list is empty. The inserts unlink the node first, so it sits on one list
 * at most. The pool chains its own blocks with these same list functions, each block's link node
 * naming the block as its owner.
 */
#include "runtime/list.h"

#include <cstring>

#include "runtime/memory.h"

HeaderPool listHeaderPool;
uint32_t listHeaderFreeCalls;

namespace {
constexpr uint32_t kSweepEvery = 32;  // empty blocks go back every 32 frees
}

// Has to run before a node's first insert: the inserts call unlink, which would follow a stray
// list pointer.
void listNodeInit(ListNode* node, void* owner) {
    if (!node) return;
    node->next = node->prev = nullptr;
    node->list = nullptr;
    node->owner = owner;
}

void* listNodeOwner(const ListNode* node) { return node ? node->owner : nullptr; }
ListNode* listNodeNext(const ListNode* node) { return node && node->list ? node->next : nullptr; }
ListHeader* listNodeGetList(const ListNode* node) { return node ? node->list : nullptr; }

// Does nothing to a node on no list. The owner survives, so the node can be inserted again without
// another init.
void listNodeUnlink(ListNode* node) {
    if (!node || !node->list) return;
    ListHeader* h = node->list;
    if (node->prev) node->prev->next = node->next;
    else h->first = node->next;
    if (node->next) node->next->prev = node->prev;
    else h->last = node->prev;
    if (h->count) h->count--;
    node->next = node->prev = nullptr;
    node->list = nullptr;
}

void listInsertAfter(ListNode* existing, ListNode* node) {
    if (!existing || !node) return;
    // Unlinking comes before the neighbours are read. With A, B and B inserted after A, A's next
    // would otherwise still be B, and B would end up linked to itself.
    listNodeUnlink(node);
    ListHeader* h = existing->list;
    if (!h) return;  // also when the node was the existing one
    node->prev = existing;
    node->next = existing->next;
    if (existing->next) existing->next->prev = node;
    else h->last = node;
    existing->next = node;
    node->list = h;
    h->count++;
}

void listInsertBefore(ListNode* existing, ListNode* node) {
    if (!existing || !node) return;
    listNodeUnlink(node);
    ListHeader* h = existing->list;
    if (!h) return;  // also when the node was the existing one
    node->next = existing;
    node->prev = existing->prev;
    if (existing->prev) existing->prev->next = node;
    else h->first = node;
    existing->prev = node;
    node->list = h;
    h->count++;
}

// Works only on an empty header; with nodes present the call is ignored and the node stays where
// it was.
void listFirstInsert(ListHeader* header, ListNode* node) {
    if (!header || !node || header->count != 0) return;
    listNodeUnlink(node);
    header->first = header->last = node;
    node->next = node->prev = nullptr;
    node->list = header;
    header->count = 1;
}

void listPrepend(ListHeader* header, ListNode* node) {
    if (!header) return;
    if (header->count) listInsertBefore(header->first, node);
    else listFirstInsert(header, node);
}

void listAppend(ListHeader* header, ListNode* node) {
    if (!header) return;
    if (header->count) listInsertAfter(header->last, node);
    else listFirstInsert(header, node);
}

ListNode* listFirst(const ListHeader* header) { return header ? header->first : nullptr; }

// Takes the first unused slot of the first block with room. If a new block cannot be allocated,
// the search finds nothing and the result is null.
ListHeader* listHeaderAlloc() {
    HeaderPool& pool = listHeaderPool;
    if (pool.free < 1) {
        if (auto* b = static_cast<HeaderBlock*>(memCalloc(1, sizeof(HeaderBlock)))) {
            b->freeSlots = kHeaderBlockSlots;
            listNodeInit(&b->link, b);
            listAppend(&pool.blocks, &b->link);
            pool.capacity += kHeaderBlockSlots;
            pool.free += kHeaderBlockSlots;
        }
    }
    for (ListNode* n = listFirst(&pool.blocks); n; n = listNodeNext(n)) {
        auto* b = static_cast<HeaderBlock*>(listNodeOwner(n));
        if (!b->freeSlots) continue;
        for (int s = 0; s < kHeaderBlockSlots; s++) {
            // Slot 10 is bit 2 (value 4) of byte 1.
            uint8_t bit = static_cast<uint8_t>(1u << (s & 7));
            if (b->inUse[s >> 3] & bit) continue;
            b->inUse[s >> 3] |= bit;
            b->freeSlots--;
            pool.free--;
            ListHeader* h = &b->slots[s];
            *h = ListHeader{};
            return h;
        }
    }
    return nullptr;
}

// Finds the owning block by address range. Nodes still linked to the header are not touched. A
// null header returns early and does not count towards the sweep.
void listHeaderFree(ListHeader* header) {
    HeaderPool& pool = listHeaderPool;
    if (header) {
        for (ListNode* n = listFirst(&pool.blocks); n; n = listNodeNext(n)) {
            auto* b = static_cast<HeaderBlock*>(listNodeOwner(n));
            if (header < b->slots || header >= b->slots + kHeaderBlockSlots) continue;
            long s = header - b->slots;
            uint8_t bit = static_cast<uint8_t>(1u << (s & 7));
            // A header freed twice must not count twice: the block would be
            // released with live headers in it.
            if (b->inUse[s >> 3] & bit) {
                b->inUse[s >> 3] &= static_cast<uint8_t>(~bit);
                b->freeSlots++;
                pool.free++;
            }
            break;
        }
    } else {
        return;
    }
    // Empty blocks stay available for reuse until the 32nd, 64th and so on call releases them.
    if (++listHeaderFreeCalls % kSweepEvery) return;
    ListNode* n = listFirst(&pool.blocks);
    while (n) {
        // The next block is fetched first because unlinking clears the link and the node itself
        // lies in the memory being freed.
        ListNode* next = listNodeNext(n);
        auto* b = static_cast<HeaderBlock*>(listNodeOwner(n));
        if (b->freeSlots >= kHeaderBlockSlots) {
            listNodeUnlink(n);
            memFree(b);
            // An empty block contributes all its slots to both totals, so both drop by the same
            // amount.
            pool.capacity -= kHeaderBlockSlots;
            pool.free -= kHeaderBlockSlots;
        }
        n = next;
    }
}

void listPoolReset() {
    listHeaderPool = HeaderPool{};
    listHeaderFreeCalls = 0;
}
