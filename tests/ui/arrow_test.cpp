// Arrow layouts and scroll-arrow pairs: kinds, and pairs made at different
// frames blinking in step.
#include "ui/arrow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pack.h"
#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "uilayout.h"
#include "ui/drawlayer.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// Fixture for the arrow tests: each test starts from a reset host with font 23 stored and the
// arrow definition registered, and TearDown resets the layout system whatever the test left
// standing.
class Arrows : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        spr2DEnableAll();
        const std::vector<uint8_t> f = fixture::latinFont();
        for (int font : {23}) ASSERT_EQ(sprTextFontStore(font, fixture::heapCopy(f), uint32_t(f.size())), 1);
        for (const UiLayout& l : uiLayouts())
            if (l.fileId == MN_ARROW_DEF) {
                // Registration is handed a block from the runtime heap, not the generator's bytes,
                // so memInit has to come before this.
                const PackBytes b = uiLayoutFile(l);
                auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
                std::memcpy(p, b.data(), b.size());
                ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
            }
        // The loop above passes silently if no generated layout carries the arrow's id. A fatal
        // failure in SetUp keeps the test body from running without its definition.
        ASSERT_NE(mnArrowDefFind(), nullptr);
    }
    void TearDown() override { sprLayoutReset(); }
    static void frames(int n) {
        // One frame is the task list followed by the sprite update; neither call alone stands for
        // a frame here.
        for (int i = 0; i < n; i++) {
            taskRunUpdateList();
            sprUpdateAll();
        }
    }
};

TEST_F(Arrows, KindsPickTheirSequenceAndStartPlaying) {
    Layout2D* up = mnArrowCreate(1);
    Layout2D* odd = mnArrowCreate(7);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(up->sequence, sprLayoutDefGetSequence(mnArrowDefFind(), 1));
    EXPECT_EQ(odd->sequence, sprLayoutDefGetSequence(mnArrowDefFind(), 0)) << "kind 7 plays sequence 0";
    EXPECT_EQ(sprLayoutGetPlayState(up), 2);
    EXPECT_EQ(sprLayoutIsVisible(up), 1);
    EXPECT_EQ(sprLayoutGetStepCount(up), MN_ARROW_BLINK);
    const float at[2] = {30.0f, -40.0f};
    Layout2D* placed = mnArrowCreateAt(2, at);
    float p[4];
    sprLayoutGetPosition(placed, p);
    EXPECT_EQ(p[0], 30.0f);
    EXPECT_EQ(p[1], -40.0f);
    // Takes all three layouts made above with it, the placed one included, so none is freed by
    // hand.
    mnArrowDefDestroyInstances();
    EXPECT_EQ(sprLayoutLiveCount(), 0);
}

TEST_F(Arrows, PairsMadeTwentyFramesApartBlinkTogether) {
    const float r[4] = {-50.0f, 0.0f, 100.0f, 16.0f};
    // The first pair is made at frame 7 and the second at frame 27. A blink counted from each
    // pair's own creation would put them 20 frames apart.
    frames(7);
    MnArrowPair* a = mnArrowPairCreate(0, r);
    ASSERT_NE(a, nullptr);
    frames(20);
    MnArrowPair* b = mnArrowPairCreate(3, r);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, 3u);
    // Kinds 1 and 3 begin with sequence 2, kinds 0 and 2 with sequence 0, as the table further
    // down checks.
    EXPECT_EQ(b->arrowA->layout->sequence, sprLayoutDefGetSequence(mnArrowDefFind(), 2)) << "a horizontal pair";
    // Compares on each of fifty frames, and both arrows of the pair, so a match on a single frame
    // is not enough.
    for (int f = 0; f < 50; f++) {
        frames(1);
        ASSERT_EQ(sprLayoutGetStep(a->arrowA->layout), sprLayoutGetStep(b->arrowA->layout)) << "frame " << f;
        ASSERT_EQ(sprLayoutGetStep(a->arrowB->layout), sprLayoutGetStep(b->arrowB->layout)) << "frame " << f;
    }
    // Hidden and shown again: back in step at once.
    mnArrowPairShow(a, 0);
    // Pair b runs on while a is hidden, so a resumed where it stopped would be nine frames behind.
    frames(9);
    mnArrowPairShow(a, 1);
    frames(1);
    EXPECT_EQ(sprLayoutGetStep(a->arrowA->layout), sprLayoutGetStep(b->arrowA->layout));
    // Stopping rewinds to step 0 at once; no frame runs between this call and the check.
    mnArrowPairSetPlay(b, 0);
    EXPECT_EQ(sprLayoutGetStep(b->arrowA->layout), 0);
    // Three floats go in, but the buffer read back into holds four.
    const float pos[3] = {5.0f, 6.0f, 70.0f};
    mnArrowPairSetPos(b, pos);
    float out[4];
    mnArrowPairGetPos(b, out);
    EXPECT_EQ(out[0], 5.0f);
    EXPECT_EQ(out[2], 70.0f);
    // A pair without a rectangle is refused, so there is nothing to free for this call.
    EXPECT_EQ(mnArrowPairCreate(0, nullptr), nullptr);
    // Kind 1 is the horizontal pair too; kinds past 3 are 3; the pair stands at its rectangle.
    struct Kind { int asked; uint32_t kind; int firstArrow; };
    // Kinds are clamped at both ends: 4 becomes 3 and so begins with sequence 2, -2 becomes 0 and
    // begins with sequence 0.
    for (const Kind k : {Kind{1, 1, 2}, Kind{2, 2, 0}, Kind{4, 3, 2}, Kind{-2, 0, 0}}) {
        const float at[4] = {-20.0f, 33.0f, 80.0f, 16.0f};
        MnArrowPair* q = mnArrowPairCreate(k.asked, at);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->kind, k.kind) << k.asked;
        EXPECT_EQ(q->arrowA->layout->sequence, sprLayoutDefGetSequence(mnArrowDefFind(), k.firstArrow)) << k.asked;
        float where[4];
        mnArrowPairGetPos(q, where);
        EXPECT_EQ(where[0], -20.0f);
        EXPECT_EQ(where[1], 33.0f);
        // Freed in every round, so the live count of 0 at the end also covers the four pairs made
        // here.
        mnArrowPairFree(q);
    }
    mnArrowPairFree(a);
    mnArrowPairFree(b);
    EXPECT_EQ(sprWidgetLiveCount(), 0);
}

}  // namespace
