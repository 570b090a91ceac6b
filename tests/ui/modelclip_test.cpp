// Model clip rectangles: the whole screen at creation (applied once), the
// corners in either order, the clamp to the screen's size and a one-pixel rect.
#include "ui/modelclip.h"

#include <gtest/gtest.h>

#include "render/regwords.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

// Bounds in pixels, both ends included. The order is x0, x1, y0, y1, so an initialiser puts the
// two x values first, unlike MnClipRect.
struct Range {
    int x0, x1, y0, y1;
};
// Each range word packs the first pixel in its low 16 bits and the last in its high 16 bits: 100 |
// 119 << 16 reads back as 100 to 119.
Range rangeOf(const ModelClip* c) {
    return {int(c->xRange & 0xFFFF), int(c->xRange >> 16), int(c->yRange & 0xFFFF), int(c->yRange >> 16)};
}

class ModelClipRect : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        // The trace is emptied before the clip is created, so the apply done by the creation is
        // entry 0.
        grRegTraceReset();
        clip = modelClipCreate();
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override { memFree(clip); }
    ModelClip* clip = nullptr;
};

TEST_F(ModelClipRect, AFreshClipHoldsTheWholeScreenAndWasAppliedOnce) {
    const Range r = rangeOf(clip);
    EXPECT_EQ(r.x0, 0);
    EXPECT_EQ(r.x1, 511);
    EXPECT_EQ(r.y0, 0);
    EXPECT_EQ(r.y1, 447);
    ASSERT_EQ(grRegTraceCount(), 1);
    EXPECT_EQ(grRegTraceAt(0).which, GR_REG_SCISSOR);
    // The register word has the x range in its lower 32 bits and the y range in its upper 32.
    EXPECT_EQ(grRegTraceAt(0).word, uint64_t(clip->xRange) | uint64_t(clip->yRange) << 32);
    EXPECT_EQ(clip->apply, modelClipApply);
}

TEST_F(ModelClipRect, CornersAndRectangles) {
    // The last pixel is start + size - 1: x 100 with width 20 ends at 119. In the first case x
    // would run from -10 to 689 and is cut to 0 and 512.
    struct Case {
        MnClipRect rect;
        Range want;
    } const kCases[] = {
        {{-10, 400, 700, 100}, {0, 512, 400, 448}},  // clamped to the screen's size
        {{5, 6, 1, 1}, {5, 5, 6, 6}},                // one pixel
        {{100, 50, 20, 30}, {100, 119, 50, 79}},
    };
    for (const Case& c : kCases) {
        modelClipSetRect(clip, &c.rect);
        const Range r = rangeOf(clip);
        EXPECT_EQ(r.x0, c.want.x0) << c.rect.x;
        EXPECT_EQ(r.x1, c.want.x1) << c.rect.x;
        EXPECT_EQ(r.y0, c.want.y0) << c.rect.x;
        EXPECT_EQ(r.y1, c.want.y1) << c.rect.x;
    }
    // Corners are pixels that belong to the clip, so 100 stays 100 with nothing taken off.
    const MnCorner a{100, 50}, b{20, 10};
    modelClipSetCorners(clip, &a, &b);
    const Range r1 = rangeOf(clip);
    modelClipSetCorners(clip, &b, &a);
    const Range r2 = rangeOf(clip);
    EXPECT_EQ(r1.x0, 20);
    EXPECT_EQ(r1.x1, 100);
    EXPECT_EQ(r1.y0, 10);
    EXPECT_EQ(r1.y1, 50);
    EXPECT_EQ(r2.x0, r1.x0);
    EXPECT_EQ(r2.y1, r1.y1);
    EXPECT_EQ(grRegTraceCount(), 1) << "setting does not apply";
    clip->apply(clip);
    EXPECT_EQ(grRegTraceCount(), 2);
    // A null corner still returns the clip, and a null clip with a null rectangle is accepted.
    EXPECT_EQ(modelClipSetCorners(clip, nullptr, &a), clip);
    modelClipSetRect(nullptr, nullptr);
}

}  // namespace
