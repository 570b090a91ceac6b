#include <gtest/gtest.h>

#include <vector>

#include "runtime/list.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
    }
};

struct Item {
    int id;
    ListNode node;
};

std::vector<int> ids(const ListHeader* h) {
    std::vector<int> out;
    for (ListNode* n = listFirst(h); n; n = listNodeNext(n)) out.push_back(static_cast<Item*>(listNodeOwner(n))->id);
    // Walking back must give the same order reversed.
    std::vector<int> back;
    for (ListNode* n = h->last; n; n = n->prev) back.insert(back.begin(), static_cast<Item*>(listNodeOwner(n))->id);
    EXPECT_EQ(out, back);
    EXPECT_EQ(out.size(), h->count);
    return out;
}

int slotOf(const ListHeader* h) {
    for (ListNode* n = listFirst(&listHeaderPool.blocks); n; n = listNodeNext(n)) {
        auto* b = static_cast<HeaderBlock*>(listNodeOwner(n));
        if (h >= b->slots && h < b->slots + kHeaderBlockSlots) return static_cast<int>(h - b->slots);
    }
    return -1;
}

TEST_F(Lists, InsertsAndUnlinksKeepBothDirections) {
    Item it[5];
    for (int i = 0; i < 5; i++) {
        it[i].id = i;
        listNodeInit(&it[i].node, &it[i]);
    }
    ListHeader a{}, b{};
    listAppend(&a, &it[1].node);
    listAppend(&a, &it[3].node);
    listPrepend(&a, &it[0].node);
    listInsertAfter(&it[1].node, &it[2].node);
    listInsertBefore(&it[0].node, &it[4].node);
    EXPECT_EQ(ids(&a), (std::vector<int>{4, 0, 1, 2, 3}));
    listNodeUnlink(&it[4].node);
    listNodeUnlink(&it[3].node);
    listNodeUnlink(&it[1].node);
    EXPECT_EQ(ids(&a), (std::vector<int>{0, 2}));
    // Appending a node of another list moves it.
    listAppend(&b, &it[0].node);
    EXPECT_EQ(ids(&a), (std::vector<int>{2}));
    EXPECT_EQ(ids(&b), (std::vector<int>{0}));
    EXPECT_EQ(listNodeGetList(&it[0].node), &b);
    listNodeUnlink(&it[2].node);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(a.first, nullptr);
    EXPECT_EQ(a.last, nullptr);
    EXPECT_EQ(listNodeNext(&it[2].node), nullptr);
    EXPECT_EQ(listNodeGetList(&it[2].node), nullptr);
    // Inserting next to an unlinked node only unlinks.
    listInsertAfter(&it[2].node, &it[0].node);
    EXPECT_EQ(b.count, 0u);
    EXPECT_EQ(listNodeGetList(&it[0].node), nullptr);
    // First insert only into an empty list.
    listAppend(&a, &it[1].node);
    listFirstInsert(&a, &it[3].node);
    EXPECT_EQ(ids(&a), (std::vector<int>{1}));
    // Nulls are harmless.
    listNodeUnlink(nullptr);
    listAppend(nullptr, &it[3].node);
    listAppend(&a, nullptr);
    EXPECT_EQ(listNodeOwner(nullptr), nullptr);
    EXPECT_EQ(listFirst(nullptr), nullptr);
}

TEST_F(Lists, HeaderPoolGrowsPast62InBlocks) {
    std::vector<ListHeader*> h;
    for (int i = 0; i < 63; i++) {
        h.push_back(listHeaderAlloc());
        ASSERT_NE(h.back(), nullptr);
    }
    EXPECT_EQ(slotOf(h[0]), 0);
    EXPECT_EQ(slotOf(h[61]), 61);
    EXPECT_EQ(slotOf(h[62]), 0) << "first slot of the second block";
    EXPECT_EQ(listHeaderPool.blocks.count, 2u);
    EXPECT_EQ(listHeaderPool.capacity, 124u);
    EXPECT_EQ(listHeaderPool.free, 61u);
    // A freed slot is the next one handed out.
    listHeaderFree(h[5]);
    ListHeader* again = listHeaderAlloc();
    EXPECT_EQ(again, h[5]);
    EXPECT_EQ(again->count, 0u);
    EXPECT_EQ(again->first, nullptr);
}

TEST_F(Lists, EmptyBlocksGoBackOnEvery32ndFree) {
    std::vector<ListHeader*> h;
    for (int i = 0; i < 62; i++) h.push_back(listHeaderAlloc());
    ListHeader* extra = listHeaderAlloc();  // opens block 2
    uint32_t liveBefore = memGetHeapLiveCount(1);
    for (int i = 0; i < 62; i++) listHeaderFree(h[i]);
    // 62 frees: the sweep at the 32nd found block 1 still in use.
    EXPECT_EQ(listHeaderPool.blocks.count, 2u);
    EXPECT_EQ(listHeaderFreeCalls, 62u);
    ListHeader* keep = listHeaderAlloc();  // back into block 1, slot 0
    ASSERT_NE(keep, nullptr);
    listHeaderFree(extra);  // the 63rd free: block 2 falls empty
    EXPECT_EQ(listHeaderPool.free, 123u);
    listHeaderFree(extra);  // freed twice: counted as a call, not as a slot; the 64th sweeps
    EXPECT_EQ(listHeaderPool.blocks.count, 1u);
    EXPECT_EQ(listHeaderPool.capacity, 62u);
    EXPECT_EQ(listHeaderPool.free, 61u);
    EXPECT_EQ(memGetHeapLiveCount(1), liveBefore - 1);
    EXPECT_EQ(slotOf(keep), 0);
    listHeaderFree(nullptr);
}

TEST_F(Lists, NoBlockMeansNoHeader) {
    memSelectHeap(3);
    memSetHeapAllowance(3, 0);
    // Fill heap 3 so that no block fits in it.
    while (memFindHeap(memAllocInHeap(3, 512)) == 3) {
    }
    while (memFindHeap(memAllocInHeap(3, 16)) == 3) {
    }
    EXPECT_EQ(listHeaderAlloc(), nullptr);
    EXPECT_EQ(listHeaderPool.capacity, 0u);
}

}  // namespace
