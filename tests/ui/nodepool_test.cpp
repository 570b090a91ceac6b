// The two-list node pool: last given back is first taken, an empty pool
// answers null and changes nothing, and its own record goes with it.
#include "ui/nodepool.h"

#include <gtest/gtest.h>

#include "runtime/list.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

// The nodes belong to the fixture and a pool merely links them, so they outlive every pool a test
// makes and can be looked at after the pool is freed.
class NodePools : public ::testing::Test {
protected:
    ListNode nodes[3];
    void SetUp() override {
        c9Reset();
        memInit();
        for (ListNode& n : nodes) listNodeInit(&n, &n);
    }
};

TEST_F(NodePools, TakeGiveBackAndTakeAgainReturnsTheSameNode) {
    NodePool pool{};
    ASSERT_EQ(mnPoolInit(&pool), &pool);
    EXPECT_EQ(pool.flags, 0u) << "a caller's record is not the pool's to free";
    // Adding puts a node at the back of the free list and giving back puts it at the front. That
    // is why nodes[1], once returned, comes out again before nodes[2], which was never taken.
    for (ListNode& n : nodes) mnPoolAdd(&pool, &n);
    EXPECT_EQ(pool.count, 3);
    EXPECT_EQ(mnPoolTake(&pool), &nodes[0]) << "registered order first";
    ListNode* b = mnPoolTake(&pool);
    EXPECT_EQ(b, &nodes[1]);
    EXPECT_EQ(mnPoolUsedCount(&pool), 2);
    EXPECT_EQ(pool.used->first, b) << "a taken node goes to the front of the used list";
    mnPoolGive(&pool, b);
    EXPECT_EQ(mnPoolUsedCount(&pool), 1);
    EXPECT_EQ(mnPoolTake(&pool), b) << "the last given back is taken first";
    mnPoolGive(&pool, nullptr);
    mnPoolAdd(&pool, nullptr);
    EXPECT_EQ(pool.count, 3) << "a null node is not counted";
    // nodes[0] was never given back, so this also covers a node still on the used list.
    mnPoolFree(&pool);
    EXPECT_EQ(pool.used, nullptr);
    EXPECT_EQ(nodes[0].list, nullptr) << "the nodes leave the lists that go";
}

TEST_F(NodePools, AnEmptyFreeListGivesNullAndChangesNothing) {
    // With no record passed in, the pool allocates its own and marks it as owned. mnPoolFree then
    // frees the record too, so the pointer is dead after that call.
    NodePool* pool = mnPoolInit(nullptr);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->flags & MN_POOL_OWNED, MN_POOL_OWNED);
    EXPECT_EQ(mnPoolTake(pool), nullptr);
    mnPoolAdd(pool, &nodes[0]);
    EXPECT_EQ(mnPoolTake(pool), &nodes[0]);
    EXPECT_EQ(mnPoolTake(pool), nullptr);
    EXPECT_EQ(mnPoolUsedCount(pool), 1);
    EXPECT_EQ(mnPoolFreeCount(pool), 0);
    // A pool holds two list headers, one for free and one for used nodes, taken from a shared
    // header pool.
    const uint32_t before = listHeaderPool.free;
    mnPoolFree(pool);
    EXPECT_EQ(listHeaderPool.free, before + 2) << "both headers go back";
    EXPECT_EQ(mnPoolUsedCount(nullptr), 0);
    mnPoolFree(nullptr);
}

}  // namespace
