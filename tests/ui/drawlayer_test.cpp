// Draw layers: queueing, the stable depth sort, the sort array's life, the
// packet buffers, the update pass, the screen context's presets and depth
// mapping, and draw-state nodes.
#include <gtest/gtest.h>

#include <vector>

#include "render/regwords.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/picture.h"
#include "ui/sprite.h"

namespace {

// Ids in the order their routines ran. A draw routine receives nothing but its owner pointer, so
// the results go to globals, which SetUp clears for each test.
std::vector<int> gDrawn;
std::vector<uint32_t> gRoom;  // the walk's room when each routine ran

// The owner handed to a node as an opaque pointer. It has to stay at the same address for as long
// as its node may be drawn.
struct Obj {
    int id;
    DrawNode* node;
};
// Reads the node's packet context, so it has to run inside a walk, while the owner's node is still
// alive.
void drawObj(void* o) {
    gDrawn.push_back(static_cast<Obj*>(o)->id);
    gRoom.push_back(static_cast<Obj*>(o)->node->packetContext->room);
}

class DrawLayers : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        gDrawn.clear();
        gRoom.clear();
    }
    // Returns a pointer into objs. It holds while a test makes no more than 64 objects; one more
    // would reallocate the vector and leave both this pointer and the node's owner dangling.
    Obj* obj(int id) {
        objs.push_back(Obj{id, sprDrawNodeCreate()});
        Obj* o = &objs.back();
        EXPECT_EQ(sprDrawNodeSetRoutine(o->node, o, drawObj), 1);
        return o;
    }
    DrawLayers() { objs.reserve(64); }  // the nodes point into it
    std::vector<Obj> objs;
};

TEST_F(DrawLayers, EqualDepthsKeepTheirQueueingOrder) {
    Obj* a = obj(1);
    Obj* b = obj(2);
    Obj* c = obj(3);
    sprDrawNodeQueue(a->node, 0, 16, 5.0f);
    sprDrawNodeQueue(b->node, 0, 16, 10.0f);
    sprDrawNodeQueue(c->node, 0, 16, 5.0f);
    sprDrawLayerDraw(0);
    // Depth 10 comes first, being the farthest; the two at depth 5 follow in the order they were
    // queued.
    EXPECT_EQ(gDrawn, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(sprDrawLayers[0].count, 0) << "empty after its walk";
    EXPECT_EQ(sprDrawLayers[0].first, nullptr);
    // Many keys, many ties: descending and stable.
    gDrawn.clear();
    // The 40 nodes share five depths, eight nodes to a depth: i = 0 to 4 gives 0, 2, 4, 1, 3, and
    // then the pattern repeats. Ids 102, 107, 112 and so on, at depth 4, must therefore lead.
    for (int i = 0; i < 40; i++) sprDrawNodeQueue(obj(100 + i)->node, 1, 8, float((i * 7) % 5));
    sprDrawLayerDraw(1);
    ASSERT_EQ(gDrawn.size(), 40u);
    // Checking neighbours is enough: if each pair either falls in depth or keeps its depth with a
    // rising id, the whole order is right and no id occurs twice.
    for (size_t i = 1; i < gDrawn.size(); i++) {
        const int p = gDrawn[i - 1] - 100, q = gDrawn[i] - 100;
        const int kp = (p * 7) % 5, kq = (q * 7) % 5;
        EXPECT_TRUE(kp > kq || (kp == kq && p < q)) << "at " << i;
    }
}

TEST_F(DrawLayers, Queueing) {
    Obj* a = obj(1);
    EXPECT_EQ(sprDrawNodeQueue(a->node, 7, 16, 1.0f), 1);
    EXPECT_EQ(a->node->layer, 3) << "layers above 3 mean 3";
    EXPECT_EQ(sprDrawLayers[3].count, 1);
    EXPECT_EQ(sprDrawLayers[3].packetTotal, 16u);
    EXPECT_EQ(sprDrawNodeQueue(a->node, 3, 16, 1.0f), 0) << "twice in a frame";
    EXPECT_EQ(sprDrawLayers[3].count, 1);
    sprDrawLayerDraw(3);
    EXPECT_EQ(sprDrawNodeQueue(a->node, 3, 16, 1.0f), 1) << "afresh the next frame";
    Obj* b = obj(2);
    EXPECT_EQ(sprDrawNodeQueue(b->node, 0, 0, 1.0f), 0) << "zero size";
    EXPECT_EQ(sprDrawNodeQueue(nullptr, 0, 16, 1.0f), 0);
    // This form takes the size stored in the node instead of an argument, so it refuses b until a
    // size is set.
    EXPECT_EQ(sprDrawNodeQueueLayer0(b->node, 1.0f), 0) << "its size is still 0";
    sprDrawNodeSetSize(b->node, 32);
    EXPECT_EQ(sprDrawNodeQueueLayer0(b->node, 2.0f), 1);
    EXPECT_EQ(sprDrawLayers[0].packetTotal, 32u);
    EXPECT_EQ(sprDrawNodeQueueLayer0(nullptr, 1.0f), 0);
    EXPECT_EQ(sprDrawNodeSetRoutine(nullptr, b, drawObj), 0);
    EXPECT_EQ(sprDrawNodeSetRoutine(b->node, nullptr, drawObj), 0);
    EXPECT_EQ(sprDrawNodeSetRoutine(b->node, b, nullptr), 0);
}

TEST_F(DrawLayers, SortArrayKeptBetweenFramesAndFreedWhenEmpty) {
    std::vector<Obj*> o;
    for (int i = 0; i < 30; i++) o.push_back(obj(i));
    // The room wanted for n nodes is n + n / 2 + 1. For 17 that is 26; the next frame's 16 want 25
    // and fit the same array; 18 want 28 and force a larger one, whose 50 entries also hold the 46
    // wanted for 30.
    for (int i = 0; i < 17; i++) sprDrawNodeQueue(o[i]->node, 2, 8, 1.0f);
    sprDrawLayerDraw(2);
    EXPECT_EQ(sprDrawLayers[2].capacity, 26) << "17 + 8 + 1 fits 26";
    DrawNode** held = sprDrawLayers[2].sortArray;
    ASSERT_NE(held, nullptr);
    for (int i = 0; i < 16; i++) sprDrawNodeQueue(o[i]->node, 2, 8, 1.0f);
    sprDrawLayerDraw(2);
    EXPECT_EQ(sprDrawLayers[2].sortArray, held) << "same capacity, same array";
    // sizedCount follows the latest count even when the array is not replaced.
    EXPECT_EQ(sprDrawLayers[2].sizedCount, 16);
    for (int i = 0; i < 18; i++) sprDrawNodeQueue(o[i]->node, 2, 8, 1.0f);
    sprDrawLayerDraw(2);
    EXPECT_EQ(sprDrawLayers[2].capacity, 50) << "18 needs 28";
    for (int i = 0; i < 30; i++) sprDrawNodeQueue(o[i]->node, 2, 8, 1.0f);
    sprDrawLayerDraw(2);
    EXPECT_EQ(sprDrawLayers[2].capacity, 50) << "30 needs 46";
    sprDrawLayerDraw(2);
    EXPECT_EQ(sprDrawLayers[2].sortArray, nullptr) << "an empty frame frees it";
    EXPECT_EQ(sprDrawLayers[2].capacity, 0);
    EXPECT_EQ(sprDrawLayers[2].sizedCount, 0);
    sprDrawNodeQueue(o[0]->node, 2, 8, 1.0f);
    gDrawn.clear();
    sprDrawLayerDraw(2);
    EXPECT_EQ(gDrawn, std::vector<int>{0}) << "allocated again";
}

TEST_F(DrawLayers, PacketBuffers) {
    // Sizes start at 8192 and double until the request fits: 20000 is above 16384, so it gets
    // 32768.
    EXPECT_EQ(sprPacketBufferSize(20000), 32768u);
    EXPECT_EQ(sprPacketBufferSize(100), 8192u);
    EXPECT_EQ(sprPacketBufferSize(8191), 8192u);
    EXPECT_EQ(sprPacketBufferSize(8192), 8192u);
    EXPECT_EQ(sprPacketBufferSize(8193), 16384u);
    Obj* a = obj(1);
    Obj* b = obj(2);
    Obj* c = obj(3);
    // Falling depths make the nodes draw in queueing order. The first takes 5000 of a fresh 8192
    // buffer, the second finds 3192 left and uses 3000, and the 192 remaining can't hold the
    // third.
    sprDrawNodeQueue(a->node, 0, 5000, 3.0f);
    sprDrawNodeQueue(b->node, 0, 3000, 2.0f);
    sprDrawNodeQueue(c->node, 0, 20000, 1.0f);
    // The counters are compared as differences from this copy, so their starting values don't
    // matter.
    const SprPacketState before = sprPacket;
    sprDrawLayerDraw(0);
    EXPECT_EQ(gRoom, (std::vector<uint32_t>{8192, 3192, 32768})) << "the third needs a buffer of its own";
    EXPECT_EQ(sprPacket.taken - before.taken, 2u);
    EXPECT_EQ(sprPacket.submitted - before.submitted, 2u) << "the last one submitted at the end";
}

TEST_F(DrawLayers, WalkStartsFromThePresets) {
    sprDrawNodeQueue(obj(1)->node, 0, 16, 1.0f);
    // Cleared after queueing, so the trace holds what the walk writes. drawObj writes no
    // registers, which leaves the five presets alone in it.
    grRegTraceReset();
    sprDrawLayerDraw(0);
    ASSERT_EQ(grRegTraceCount(), 5);
    const uint8_t order[5] = {GR_REG_BLEND, GR_REG_CLAMP, GR_REG_TEST, GR_REG_DEPTH_OFF, GR_REG_SCISSOR};
    // The last word packs the scissor as left, right, top and bottom, 16 bits apart from bit 0 up:
    // 0, 511, 0 and 447.
    const uint64_t words[5] = {0x44, 5, 0x5000d, 0, 511ull << 16 | 447ull << 48};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(grRegTraceAt(i).which, order[i]) << i;
        EXPECT_EQ(grRegTraceAt(i).word, words[i]) << i;
    }
    grRegTraceReset();
    sprDrawLayerDraw(0);
    EXPECT_EQ(grRegTraceCount(), 0) << "an empty layer applies nothing";
}

TEST_F(DrawLayers, ScreenContext) {
    EXPECT_EQ(sprScreen.width, 512);
    EXPECT_EQ(sprScreen.height, 448);
    EXPECT_EQ(sprScreen.halfWidthI, 256.0f);
    EXPECT_EQ(sprScreen.halfHeight, 224.0f);
    EXPECT_EQ(sprScreen.scaleY, 1.0f);
    EXPECT_EQ(sprScreen.filterWord, 0x61u);
    // With near cut to 128, the mapping must give 65535 at z = 128 and 1 at z = 200000, so the
    // scale comes to about 8.39 million and the offset to about -41.
    grView.zMin = 1;
    grView.zMax = 65535;
    grView.nearClip = 128.9f;
    grView.farClip = 200000.0f;
    sprScreenUpdateDepth();
    EXPECT_EQ(sprScreen.nearI, 128);
    auto depth = [](float z) { return sprScreen.depthOffset + sprScreen.depthScale / z; };
    EXPECT_NEAR(depth(128.0f), 65535.0f, 0.5f) << "nearest at near";
    EXPECT_NEAR(depth(200000.0f), 1.0f, 0.5f) << "farthest at far";
    const float offset = sprScreen.depthOffset, scale = sprScreen.depthScale;
    // Far now equals the truncated near, 128, not the 128.9 that was set. 1 / near - 1 / far would
    // be zero and the scale could not be worked out.
    grView.farClip = 128.0f;
    sprScreenUpdateDepth();
    EXPECT_EQ(sprScreen.depthOffset, offset) << "near = far keeps the last mapping";
    EXPECT_EQ(sprScreen.depthScale, scale);
}

int gRuns;
DrawNode* gSelfNode;
void countRun(void*) { gRuns++; }
// Ignores its argument and queues the global node, standing in for an owner that queues itself
// during the update pass.
void queueSelf(void*) { sprDrawNodeQueue(gSelfNode, 1, 8, 1.0f); }

TEST_F(DrawLayers, UpdatePass) {
    gRuns = 0;
    const uint32_t released = sprPictureReleaseCalls();
    grView.zMin = 1;
    grView.zMax = 100;
    grView.nearClip = 10;
    grView.farClip = 20;
    sprUpdateAll();
    EXPECT_EQ(sprScreen.depthMax, 0) << "no callback: no depth mapping";
    EXPECT_EQ(sprPictureReleaseCalls(), released + 1) << "but the release runs";
    // Only a non-null owner for the callbacks; neither of them reads it.
    int x = 0;
    UpdateCallback* a = sprAddUpdateCallback(&x, countRun);
    Obj* o = obj(1);
    gSelfNode = o->node;
    // Registered between the two counters, so removing those later takes away its neighbours on
    // both sides.
    UpdateCallback* b = sprAddUpdateCallback(&x, queueSelf);
    UpdateCallback* c = sprAddUpdateCallback(&x, countRun);
    EXPECT_EQ(sprAddUpdateCallback(nullptr, countRun), nullptr);
    EXPECT_EQ(sprAddUpdateCallback(&x, nullptr), nullptr);
    sprUpdateAll();
    EXPECT_EQ(gRuns, 2);
    EXPECT_EQ(sprScreen.depthMax, 100);
    EXPECT_EQ(sprDrawLayers[1].count, 1);
    // Empties the layer, which also lets the node be queued again. Without this walk, the count of
    // 1 below could be left over from the first pass.
    sprDrawLayerDraw(1);
    sprRemoveUpdateCallback(a);
    sprRemoveUpdateCallback(c);
    sprUpdateAll();
    EXPECT_EQ(gRuns, 2) << "both counters removed";
    EXPECT_EQ(sprDrawLayers[1].count, 1) << "the middle one still runs";
    sprRemoveUpdateCallback(b);
    sprRemoveUpdateCallback(nullptr);
    // Clears what the previous pass queued, so the zero below shows that the removed callback did
    // not run again.
    sprDrawLayerDraw(1);
    sprUpdateAll();
    EXPECT_EQ(sprDrawLayers[1].count, 0);
    // Bit 0 of the mask stops the pass, release included.
    EXPECT_EQ(spr2DGetEnableMask(), ~0u);
}

TEST_F(DrawLayers, DrawStateNodes) {
    DrawStateNode* s = sprDrawStateCreate();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->enabled, 1);
    EXPECT_EQ(s->applyMask, 0);
    EXPECT_EQ(s->drawNode->packetSize, 144u);
    EXPECT_EQ(s->testWord, 0x5000du);
    EXPECT_EQ(s->layer, 0);
    // A rect is x, y, width and height from the screen's centre: left is -256 + 256 = 0, and the
    // inclusive right edge is 0 + 512 - 1 = 511.
    const float whole[4] = {-256, -224, 512, 448};
    sprDrawStateSetScissorRect(s, whole);
    EXPECT_EQ(s->scissorWord, 511ull << 16 | 447ull << 48) << "0..511, 0..447";
    // A box holds edges, not sizes: left, top, right, bottom. Only the centre is added, so x gives
    // 246 and 286, and y gives 204 and 264, with no 1 taken off.
    const int16_t box[4] = {-10, -20, 30, 40};
    sprDrawStateSetScissorBox(s, box);
    EXPECT_EQ(s->scissorWord, 246ull | 286ull << 16 | 204ull << 32 | 264ull << 48);
    sprDrawStateSetTest(s, 0x1234, 2);
    EXPECT_EQ(s->testWord, 0x1234u | 2ull << 32);
    sprDrawStateSetScissorRect(s, nullptr);
    sprDrawStateSetScissorRect(nullptr, whole);
    EXPECT_EQ(s->scissorWord, 246ull | 286ull << 16 | 204ull << 32 | 264ull << 48) << "a null rect changes nothing";
    sprDrawStateSetFilter(s, 0, 0);
    // The mask began at 0 and each setter added its own bit, so applying the node touches just
    // these three states.
    EXPECT_EQ(s->applyMask, SPR_STATE_SCISSOR | SPR_STATE_TEST | SPR_STATE_FILTER);
    sprDrawStateSetZ(s, 3.0f);
    sprDrawStateSetLayer(s, 2);
    sprUpdateAll();
    ASSERT_EQ(sprDrawLayers[2].count, 1);
    grRegTraceReset();
    sprDrawLayerDraw(2);
    // The walk's five presets come first, then the node's test, filter and scissor. That order is
    // fixed and does not follow the order of the setter calls.
    ASSERT_EQ(grRegTraceCount(), 5 + 3);
    EXPECT_EQ(grRegTraceAt(5).which, GR_REG_TEST);
    EXPECT_EQ(grRegTraceAt(5).word, 0x1234u | 2ull << 32);
    EXPECT_EQ(grRegTraceAt(6).which, GR_REG_MAG_FILTER);
    EXPECT_EQ(grRegTraceAt(6).word, 0u) << "bit 5 clear: point magnification";
    EXPECT_EQ(grRegTraceAt(7).which, GR_REG_SCISSOR);
    // Disabled: not queued, nothing applied.
    EXPECT_EQ(sprDrawStateSetEnabled(s, 0), s);
    sprUpdateAll();
    EXPECT_EQ(sprDrawLayers[2].count, 0);
    sprDrawStateReset(s);
    // A reset node applies every state, unlike a new one, whose mask is 0.
    EXPECT_EQ(s->applyMask, 0xff);
    EXPECT_EQ(s->testWord, 0x5000du);
    sprDrawStateApply(s);
    // Applied directly, without a layer walk. The trace was not cleared since the last walk, so
    // the entries are counted back from its end.
    EXPECT_EQ(grRegTraceAt(grRegTraceCount() - 3).word, 1u) << "bilinear preset";
    EXPECT_EQ(grRegTraceAt(grRegTraceCount() - 2).which, GR_REG_DEPTH_OFF) << "after the filter";
    sprDrawStateDestroy(s);
    sprDrawStateDestroy(nullptr);
    DrawStateNode* manual = sprDrawStateCreateManual();
    // With no update node there is nothing to unregister, and destroying the node must cope with
    // that null.
    EXPECT_EQ(manual->updateNode, nullptr);
    sprDrawStateDestroy(manual);
}

// A node freed after it was queued and before its layer's walk: the layer
// must forget it, or the next node queued is linked through freed memory and
// the walk draws a dead owner.
TEST_F(DrawLayers, ANodeDestroyedWhileQueuedLeavesItsLayer) {
    // Takes out the first, middle and last of three queued nodes in turn, as each case mends
    // different links.
    for (int gone = 0; gone < 3; gone++) {
        gDrawn.clear();
        Obj* o[3] = {obj(10), obj(11), obj(12)};
        // The sizes 16, 32 and 64 differ, so the total shows whose share was taken off: without
        // the middle node it is 112 - 32 = 80.
        for (int i = 0; i < 3; i++) sprDrawNodeQueue(o[i]->node, 1, 16u << i, float(3 - i));
        sprDrawNodeDestroy(o[gone]->node);
        // Nulled so the cleanup at the end of the round passes null, which is accepted, instead of
        // freeing the node twice.
        o[gone]->node = nullptr;
        ASSERT_EQ(sprDrawLayers[1].count, 2) << "destroyed " << gone;
        EXPECT_EQ(sprDrawLayers[1].packetTotal, 16u + 32u + 64u - (16u << gone));
        // Queued after the removal, it is linked behind the layer's last node, which would be
        // freed memory if the tail had not been moved back. Depth 0 puts it last in the walk.
        Obj* late = obj(13);
        sprDrawNodeQueue(late->node, 1, 8, 0.0f);
        std::vector<int> want;
        for (int i = 0; i < 3; i++)
            if (i != gone) want.push_back(10 + i);
        want.push_back(13);
        sprDrawLayerDraw(1);
        EXPECT_EQ(gDrawn, want) << "destroyed " << gone;
        EXPECT_EQ(sprDrawLayers[1].count, 0);
        for (Obj* x : {o[0], o[1], o[2], late}) sprDrawNodeDestroy(x->node);
    }
    // The only node: the layer is empty again.
    Obj* a = obj(20);
    sprDrawNodeQueue(a->node, 3, 16, 1.0f);
    sprDrawNodeDestroy(a->node);
    EXPECT_EQ(sprDrawLayers[3].count, 0) << "the last layer too";
    EXPECT_EQ(sprDrawLayers[3].first, nullptr);
    EXPECT_EQ(sprDrawLayers[3].last, nullptr);
    sprDrawNodeDestroy(nullptr);
}

Obj* gVictim;
// Draws before destroying, because drawObj reads the owner's node and the victim may be that same
// owner. Clearing gVictim makes the destruction happen once.
void drawAndDestroyVictim(void* o) {
    drawObj(o);
    if (gVictim) sprDrawNodeDestroy(gVictim->node), gVictim->node = nullptr, gVictim = nullptr;
}

TEST_F(DrawLayers, ANodeDestroyedDuringTheWalkIsNotDrawn) {
    Obj* a = obj(1);
    Obj* b = obj(2);
    Obj* c = obj(3);
    // Replaces the routine that obj() set; the owner stays the same.
    sprDrawNodeSetRoutine(a->node, a, drawAndDestroyVictim);
    gVictim = b;
    sprDrawNodeQueue(a->node, 0, 16, 9.0f);  // drawn first: the farthest
    sprDrawNodeQueue(b->node, 0, 16, 5.0f);
    sprDrawNodeQueue(c->node, 0, 16, 1.0f);
    sprDrawLayerDraw(0);
    EXPECT_EQ(gDrawn, (std::vector<int>{1, 3}));
    EXPECT_EQ(sprDrawLayers[0].count, 0);
    // The flags must be clear after the walk, or queueing a and c again below would be refused as
    // a second time in the frame.
    EXPECT_EQ(a->node->queued, 0);
    EXPECT_EQ(c->node->queued, 0);
    // A node destroyed by its own routine: the walk goes on to the next.
    gDrawn.clear();
    // The routine of a is still the destroying one, so here it frees the very node the walk is on.
    // The walk must not read that node again to find c.
    gVictim = a;
    sprDrawNodeQueue(a->node, 0, 16, 9.0f);
    sprDrawNodeQueue(c->node, 0, 16, 1.0f);
    sprDrawLayerDraw(0);
    EXPECT_EQ(gDrawn, (std::vector<int>{1, 3}));
    EXPECT_EQ(a->node, nullptr);
    EXPECT_EQ(sprDrawLayers[0].count, 0);
}

TEST_F(DrawLayers, ANodeOfAResetLayerIsFreedWithoutTouchingTheLayer) {
    Obj* a = obj(1);
    Obj* b = obj(2);
    sprDrawNodeQueue(a->node, 0, 16, 1.0f);
    sprLayersReset();  // the lists are emptied, the flag stays on the node
    // The layer now holds b alone while a still carries its queued flag. Trusting that flag when a
    // is destroyed would lower the count to 0 and could lose b, so the layer's own list has to
    // decide.
    sprDrawNodeQueue(b->node, 0, 16, 1.0f);
    sprDrawNodeDestroy(a->node);
    EXPECT_EQ(sprDrawLayers[0].count, 1);
    EXPECT_EQ(sprDrawLayers[0].first, b->node);
    EXPECT_EQ(sprDrawLayers[0].last, b->node);
    sprDrawLayerDraw(0);
    EXPECT_EQ(gDrawn, std::vector<int>{2});
}

// The owners with a draw node of their own take it out of its layer when
// destroyed after the update pass queued them.
TEST_F(DrawLayers, OwnersDestroyedAfterTheUpdatePassLeaveNothingQueued) {
    SpriteGroup* g = sprGroupCreate();
    Sprite2D* sp = sprGroupAddSprite(g);
    const SprRect r{0, 0, 8, 8};
    sprSetCornerPositions(sp, &r);
    DrawStateNode* st = sprDrawStateCreate();
    sprDrawStateSetScissorRect(st, nullptr);
    Obj* keep = obj(7);
    // The pass queues the group and the state node. keep has no update callback, so it is queued
    // by hand, at a depth that draws it last.
    sprUpdateAll();
    sprDrawNodeQueue(keep->node, 0, 16, -1.0f);
    ASSERT_EQ(sprDrawLayers[0].count, 3) << "the group, the state node and the kept node";
    sprGroupDestroy(g);
    EXPECT_EQ(sprDrawLayers[0].count, 2);
    sprDrawStateDestroy(st);
    EXPECT_EQ(sprDrawLayers[0].count, 1);
    EXPECT_EQ(sprDrawLayers[0].first, keep->node);
    sprDrawLayerDraw(0);
    // Only drawObj records ids, so this shows that the kept node survived both removals and was
    // drawn once.
    EXPECT_EQ(gDrawn, std::vector<int>{7});
}

}  // namespace
