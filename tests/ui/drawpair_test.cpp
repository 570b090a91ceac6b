// Draw-state pairs: the depth-test pair, clip regions and filter nodes.
#include "ui/drawpair.h"

#include <gtest/gtest.h>

#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/drawlayer.h"

namespace {

// Tests the paired draw-state nodes by creating a pair, driving it through its on/off, depth and
// position calls, and reading the state words and sort keys left in its nodes. One node of a pair
// changes a state at the first depth and the other restores it at the second. The fixture resets
// the memory and the 2D layer before each test, so no node carries over from an earlier one.
class DrawPairs : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
    }
};

TEST_F(DrawPairs, ModePairSwitchesTheDepthTestToAlwaysAndReportsItsLastState) {
    MnDrawModePair* p = mnDrawModePairCreate(100.0f, 50.0f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->onNode->testWord & 0x20000u, 0x20000u);
    EXPECT_EQ(p->onNode->testWord & 0x40000u, 0u);
    EXPECT_EQ(p->onNode->testWord & ~0x60000ull, SPR_TEST_DEFAULT & ~0x60000ull) << "only the comparison changes";
    EXPECT_EQ(p->offNode->applyMask, 0xff) << "the off node restores every state";
    EXPECT_EQ(p->onNode->sortKey, 100.0f);
    EXPECT_EQ(mnDrawModePairOff(p), 1);
    // Each switch returns the state before the call: 1 the first time, 0 now that the pair is
    // already off.
    EXPECT_EQ(mnDrawModePairOff(p), 0);
    EXPECT_EQ(p->onNode->enabled, 0);
    EXPECT_EQ(mnDrawModePairOn(p), 0);
    // Switched off again, so that the enabling done by the depth call can be seen.
    mnDrawModePairOff(p);
    mnDrawModePairSetDepth(p, 10.0f, 5.0f);
    EXPECT_EQ(p->enabled, 1u) << "a new depth enables the pair";
    EXPECT_EQ(p->offNode->sortKey, 5.0f);
    mnDrawModePairFree(p);
    EXPECT_EQ(mnDrawModePairOff(nullptr), 0);
}

TEST_F(DrawPairs, ClipSetsItsScissorAtTheFirstDepthAndResetsAtTheSecond) {
    const float rect[4] = {-100.0f, -50.0f, 200.0f, 100.0f};
    MnClip* c = mnClipCreate(rect, 300.0f, 200.0f);
    ASSERT_NE(c, nullptr);
    // The origin moves by (256, 224) and the far edge is inclusive: -100 + 256 = 156, and 156 +
    // 200 - 1 = 355.
    EXPECT_EQ(c->setNode->scissorWord, sprScissorWord(156, 174, 355, 273));
    EXPECT_NE(c->setNode->applyMask & SPR_STATE_SCISSOR, 0);
    EXPECT_NE(c->resetNode->applyMask & SPR_STATE_SCISSOR, 0);
    EXPECT_EQ(c->setNode->sortKey, 300.0f);
    EXPECT_EQ(c->resetNode->sortKey, 200.0f);
    mnClipSetPos(c, 0.0f, 0.0f);
    EXPECT_EQ(c->setNode->scissorWord, sprScissorWord(256, 224, 455, 323)) << "the size is kept";
    mnClipEnable(c, 0);
    EXPECT_EQ(c->resetNode->enabled, 0);
    mnClipFree(c);
    EXPECT_EQ(mnClipCreate(nullptr, 0.0f, 0.0f), nullptr);
}

TEST_F(DrawPairs, FilterNodesTakeTheirWordAndDepth) {
    DrawStateNode* n = sprDrawStateCreate();
    // Disabled first, to show that setting a filter also enables the node.
    sprDrawStateSetEnabled(n, 0);
    mnFilterNodeLinear(n, 375.0f);
    EXPECT_EQ(n->filterWord, 97u);
    EXPECT_EQ(n->sortKey, 375.0f);
    EXPECT_EQ(n->enabled, 1);
    mnFilterNodePoint(n, 10.0f);
    EXPECT_EQ(n->filterWord, 1u);
    sprDrawStateDestroy(n);
    mnFilterNodePoint(nullptr, 1.0f);
}

}  // namespace
