// Ball-trail ribbon: how the ring of points grows, follows and shrinks with
// the ball, the strip's widths and colours, the ramp, and when the passes run.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/ball.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/trail.h"
#include "runtime/view.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

class Trail : public ::testing::Test {
protected:
    ObjModel* ball = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        fxTrailRecord = nullptr;
        fxTrailBoot();
        ball = objModelCreate(0, 0, 0, 0, 0);
        ASSERT_NE(ball, nullptr);
        mtBall->model = ball;
        objSetSceneActive(1);
        sysViewInitCopies();
        sysViewReset();
        sysViewSetEye(0.0f, 0.0f, -4000.0f);
        sysViewSetTarget(0.0f, 0.0f, 0.0f);
        sysViewFrame();
    }
    void TearDown() override {
        mtBall->model = nullptr;
        fxTrailRecord = nullptr;
    }
    // The ball model at x (model units); game space is -5 x.
    void ballAt(float x) {
        ball->pos[0] = x;
        ball->pos[1] = 0.0f;
        ball->pos[2] = 0.0f;
        ball->pos[3] = 1.0f;
    }
    BallTrail* start() {
        fxTrailStart(1);
        return fxTrailRecord;
    }
};

float dist(const GameVertex& a, const GameVertex& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(Trail, BootStartStopAndFailedAllocation) {
    EXPECT_EQ(fxTrailFlags, 0u);
    EXPECT_EQ(fxTrailBuildEnable, 0xffffffffu);
    EXPECT_EQ(fxTrailDrawEnable, 0xffffffffu);

    fxTrailStart(2);  // no bit 0: flags kept, no record
    EXPECT_EQ(fxTrailFlags, 2u);
    EXPECT_EQ(fxTrailRecord, nullptr);
    fxTrailStart(1);  // ignored while the flag word is set
    EXPECT_EQ(fxTrailRecord, nullptr);
    fxTrailStop();
    EXPECT_EQ(fxTrailFlags, 0u);

    BallTrail* t = start();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 0u);
    EXPECT_EQ(t->emitting, 0u);
    EXPECT_EQ(t->prim.flags, 0x53);
    EXPECT_EQ(t->prim.vertices, t->vertices);
    EXPECT_EQ(t->prim.indices, nullptr);
    EXPECT_EQ(fxTrailCreate(), t);
    const int heap = memFindHeap(t);
    const uint32_t live = memGetHeapLiveCount(heap);
    fxTrailStop();
    EXPECT_EQ(fxTrailRecord, nullptr);
    EXPECT_EQ(fxTrailFlags, 0u);
    EXPECT_EQ(memGetHeapLiveCount(heap), live - 1);

    // No memory: no record, and every operation keeps doing nothing.
    memReset();
    fxTrailStart(1);
    EXPECT_EQ(fxTrailRecord, nullptr);
    fxTrailEmitOn();
    fxTrailSetSpacing(3);
    fxTrailBuildEntry();
    fxTrailDrawEntry();
    EXPECT_EQ(fxTrailRecord, nullptr);
}

TEST_F(Trail, StaysEmptyUntilEmittingThenGrowsToTwenty) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    for (int i = 0; i < 5; i++) {
        ballAt(float(i));
        fxTrailBuildEntry();
    }
    EXPECT_EQ(t->count, 0u);
    fxTrailEmitOn();
    for (int i = 0; i < 25; i++) {
        ballAt(float(10 + i));
        fxTrailBuildEntry();
        EXPECT_EQ(t->count, uint32_t(i + 1 > 20 ? 20 : i + 1)) << "frame " << i;
    }
    // The newest point is the ball in game space; older points walk upwards.
    EXPECT_FLOAT_EQ(t->ring[t->head][0], -5.0f * 34.0f);
    EXPECT_FLOAT_EQ(t->ring[(t->head + 1) % 20][0], -5.0f * 33.0f);
}

TEST_F(Trail, LosesOnePointPerFrameWhenStillOrNotEmitting) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    fxTrailEmitOn();
    for (int i = 0; i < 6; i++) {
        ballAt(float(i * 3));
        fxTrailBuildEntry();
    }
    ASSERT_EQ(t->count, 6u);
    // Standing still: one point fewer each frame.
    for (int i = 0; i < 3; i++) fxTrailBuildEntry();
    EXPECT_EQ(t->count, 3u);
    // Moving with emitting off: also one fewer each frame, the head following.
    fxTrailEmitOff();
    ballAt(100.0f);
    fxTrailBuildEntry();
    EXPECT_EQ(t->count, 2u);
    EXPECT_FLOAT_EQ(t->ring[t->head][0], -500.0f);
    ballAt(101.0f);
    fxTrailBuildEntry();
    ballAt(102.0f);
    fxTrailBuildEntry();
    EXPECT_EQ(t->count, 0u);
    fxTrailBuildEntry();
    EXPECT_EQ(t->count, 0u);
}

TEST_F(Trail, SpacingThreeAddsAPointEveryFourthFrame) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    fxTrailEmitOn();
    fxTrailSetSpacing(3);
    ballAt(0.0f);
    fxTrailBuildEntry();
    ballAt(1.0f);
    fxTrailBuildEntry();
    ASSERT_EQ(t->count, 2u);
    const uint32_t counts[8] = {2, 2, 2, 3, 3, 3, 3, 4};
    for (int i = 0; i < 8; i++) {
        ballAt(float(2 + i));
        fxTrailBuildEntry();
        EXPECT_EQ(t->count, counts[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(t->ring[t->head][0], -5.0f * float(2 + i)) << "the newest point follows the ball";
    }
    fxTrailSetSpacing(50);
    EXPECT_EQ(t->spacing, 10);
}

TEST_F(Trail, BallBackOnTheSecondPointDropsTheNewest) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    fxTrailEmitOn();
    fxTrailSetSpacing(5);
    ballAt(0.0f);
    fxTrailBuildEntry();
    ballAt(4.0f);
    fxTrailBuildEntry();
    ballAt(6.0f);
    fxTrailBuildEntry();  // following
    ASSERT_EQ(t->count, 2u);
    ballAt(0.0f);  // exactly where the older point is
    fxTrailBuildEntry();
    EXPECT_EQ(t->count, 1u);
    EXPECT_FLOAT_EQ(t->ring[t->head][0], 0.0f);
}

TEST_F(Trail, HeadAndTailWidthsAndColours) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    fxTrailEmitOn();
    for (int i = 0; i < 5; i++) {
        ballAt(float(i * 20));
        fxTrailBuildEntry();
    }
    ASSERT_EQ(t->count, 5u);
    // Head pair 28 either side of the newest point, tail pair 19.6 of the oldest.
    EXPECT_NEAR(dist(t->vertices[0], t->vertices[1]), 56.0f, 1e-3);
    EXPECT_NEAR(dist(t->vertices[8], t->vertices[9]), 39.2f, 1e-3);
    EXPECT_NEAR(dist(t->vertices[4], t->vertices[5]), 2 * (28.0f * 0.5f + 19.6f * 0.5f), 1e-3);
    EXPECT_NEAR((t->vertices[0].x + t->vertices[1].x) / 2, -400.0f, 1e-3);
    EXPECT_NEAR((t->vertices[8].x + t->vertices[9].x) / 2, 0.0f, 1e-3);
    // The ribbon faces the camera: its sides are across the view and the strip.
    EXPECT_NEAR(t->vertices[0].z, t->vertices[1].z, 1e-2);
    // Alpha fades from 128 at the head to 0 at the tail; colours from the ramp.
    EXPECT_EQ(t->vertices[0].rgba[3], 128);
    EXPECT_EQ(t->vertices[4].rgba[3], 64);
    EXPECT_EQ(t->vertices[9].rgba[3], 0);
    uint8_t expect[4] = {0, 0, 0, 0};
    fxRampColour(0.5f + t->hue * 0.005f, 0, expect);
    for (int k = 0; k < 3; k++) EXPECT_EQ(t->vertices[0].rgba[k], expect[k]) << k;
    fxRampColour(0.0f + t->hue * 0.005f, 0, expect);
    for (int k = 0; k < 3; k++) EXPECT_EQ(t->vertices[9].rgba[k], expect[k]) << k;
}

TEST_F(Trail, HueAdvancesAndWraps) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    fxTrailEmitOn();
    ballAt(0.0f);
    fxTrailBuildEntry();
    EXPECT_LT(t->hue, 200);
    t->hue = 100;
    fxTrailSetSpacing(0);
    ballAt(1.0f);
    fxTrailBuildEntry();
    EXPECT_EQ(t->hue, 111);
    t->hue = 195;
    ballAt(2.0f);
    fxTrailBuildEntry();
    EXPECT_EQ(t->hue, 0);
}

TEST_F(Trail, RampColour) {
    struct Case {
        float t;
        int opaque;
        uint8_t rgba[4];
    };
    const Case cases[] = {
        {0.0f, 1, {255, 0, 255, 255}},
        {0.5f, 0, {0, 255, 127, 7}},         // entries 3 and 4 half and half; alpha untouched
        {1.0f / 7.0f, 1, {255, 127, 0, 255}},  // entry 1
        {1.0f, 0, {255, 0, 255, 7}},           // wraps to entry 0
        {6.5f / 7.0f, 1, {191, 0, 191, 255}},  // between the last entry and the first
    };
    for (const Case& c : cases) {
        uint8_t out[4] = {1, 2, 3, 7};
        fxRampColour(c.t, c.opaque, out);
        for (int k = 0; k < 4; k++) EXPECT_EQ(out[k], c.rgba[k]) << "t " << c.t << " channel " << k;
    }
}

TEST_F(Trail, NoBallEmptiesTheTrail) {
    BallTrail* t = start();
    objSetSceneUpdate(1);
    fxTrailEmitOn();
    ballAt(0.0f);
    fxTrailBuildEntry();
    ballAt(1.0f);
    fxTrailBuildEntry();
    ASSERT_EQ(t->count, 2u);
    mtBall->model = nullptr;
    fxTrailBuildEntry();
    EXPECT_EQ(t->count, 0u);
}

TEST_F(Trail, PassesRunOnlyWhenWantedEnabledAndTheSceneAllows) {
    c9SmallDevice();
    BallTrail* t = start();
    fxTrailEmitOn();
    objSetSceneUpdate(0);
    ballAt(0.0f);
    fxTrailBuildEntry();  // the scene does not update: nothing
    EXPECT_EQ(t->count, 0u);
    objSetSceneUpdate(1);
    fxTrailBuildEnable = 2;  // nonzero without bit 0
    fxTrailBuildEntry();
    EXPECT_EQ(t->count, 0u);
    fxTrailBuildEnable = 1;
    fxTrailBuildEntry();
    ASSERT_EQ(t->count, 1u);

    // One point draws nothing.
    hostGfxTraceClear();
    fxTrailDrawEntry();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 0);

    ballAt(1.0f);
    fxTrailBuildEntry();
    ballAt(2.0f);
    fxTrailBuildEntry();
    ASSERT_EQ(t->count, 3u);
    fxTrailDrawEnable = 0;
    fxTrailDrawEntry();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 0);
    fxTrailDrawEnable = 1;
    objSetSceneActive(0);
    fxTrailDrawEntry();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 0);
    objSetSceneActive(1);
    fxTrailDrawEntry();
    EXPECT_EQ(t->prim.count, 4);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 1);
    EXPECT_EQ(sprDevLayer.coordMode, 2);
}

}  // namespace

// The game boots again in one process (and the match heap is emptied before
// every match): a boot forgets the record, so the next start makes a fresh
// one instead of reusing memory the heap has handed on.
TEST_F(Trail, BootForgetsTheEarlierRunsRecord) {
    fxTrailStart(1);
    ASSERT_NE(fxTrailRecord, nullptr);
    fxTrailRecord->count = 7;
    fxTrailRecord->emitting = 1;
    fxTrailBoot();
    EXPECT_EQ(fxTrailRecord, nullptr);
    fxTrailStart(1);
    ASSERT_NE(fxTrailRecord, nullptr);
    EXPECT_EQ(fxTrailRecord->count, 0u);
    EXPECT_EQ(fxTrailRecord->emitting, 0);
}
