// Intrusive doubly linked lists: a node lives inside the record it links.
// List headers come from a pool that grows in blocks of 62 headers.
#pragma once
#include <cstdint>

struct ListHeader;

struct ListNode {
    ListNode* next;  // null for the last node
    ListNode* prev;  // null for the first node
    void* owner;     // the record this node links
    ListHeader* list;  // null while unlinked
};

struct ListHeader {
    uint32_t count;
    ListNode* first;
    ListNode* last;
};

constexpr int kHeaderBlockSlots = 62;

struct HeaderBlock {
    ListHeader slots[kHeaderBlockSlots];
    uint8_t inUse[8];  // bit b of byte i: slot 8 * i + b
    uint8_t freeSlots;
    ListNode link;
};

struct HeaderPool {
    uint32_t capacity;  // headers in all blocks
    uint32_t free;
    ListHeader blocks;
};
extern HeaderPool listHeaderPool;
extern uint32_t listHeaderFreeCalls;

void listNodeInit(ListNode* node, void* owner);
void* listNodeOwner(const ListNode* node);
ListNode* listNodeNext(const ListNode* node);
ListHeader* listNodeGetList(const ListNode* node);
void listNodeUnlink(ListNode* node);
void listInsertAfter(ListNode* existing, ListNode* node);
void listInsertBefore(ListNode* existing, ListNode* node);

void listFirstInsert(ListHeader* header, ListNode* node);
void listPrepend(ListHeader* header, ListNode* node);
void listAppend(ListHeader* header, ListNode* node);
ListNode* listFirst(const ListHeader* header);

ListHeader* listHeaderAlloc();
void listHeaderFree(ListHeader* header);

// Forgets every block (tests; the blocks' memory goes with the heaps).
void listPoolReset();
