// Highlight scenes back in the ring: a ring recorded by the recorder, cut
// into a scene and restored comes back field for field (every second step),
// its positions within the coding's truncation; the scene's end, its seam and
// the marks its showings are chosen by.
#include "match/camera/highlights/hlscenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

namespace {

struct HlScenesTest : ::testing::Test {
    MotionCtrl ctrl[MT_PERSONS]{};
    MotionCtrl* saved[MT_PERSONS]{};
    void SetUp() override {
        rpDisplayInterimReset();
        mtFreeLoadedBuffers();
        hlStoreReset();
        memInit();
        mtGameModeWord = 0;
        mtPeriod = 0;  // a shoot-out played before leaves its period, in which nothing is captured
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        hlAllocBuffers();
        for (int i = 0; i < MT_PERSONS; i++) {
            saved[i] = mtPersons[i].motion;
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].active = 1;
            ctrl[i].blendWeight = 1.0f;
        }
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = saved[i];
        mtFreeLoadedBuffers();
        hlStoreReset();
        rpDisplayInterimReset();
        mtReplayRecording = 0;
        mtClearSeqState();
    }
    // Steps recorded by the recorder: persons and ball between whole units,
    // motions, mirrors, blends and touch kinds that change from step to step.
    void record(int steps) {
        rpResetRing();
        mtReplayRecording = 1;
        for (int k = 0; k < steps; k++) {
            for (int i = 0; i < MT_PERSONS; i++) {
                PersonRecord& p = mtPersons[i];
                p.pos[0] = 120.25f * float(i) + 17.5f * float(k);
                p.pos[1] = -3.0f * float(k % 4);
                p.pos[2] = 40.75f - 9.25f * float(k);
                p.facing = uint16_t(900 * i + 31 * k);
                ctrl[i].motionId = MotionId(100 + (k / 3 + i) % 9);
                ctrl[i].frame = float(k % 20) + 0.5f;
                ctrl[i].mirror = uint8_t((k + i) & 1);
                ctrl[i].blendSrcId = MotionId(200 + i);
                ctrl[i].blendSrcFrame = float(k) * 0.25f;
            }
            mtBall->pos[0] = 3000.0f + 44.4f * float(k);
            mtBall->pos[1] = -100.0f + float(k);
            mtBall->pos[2] = -700.0f + 13.3f * float(k);
            mtBall->touchKind = uint16_t(k < 30 ? 2 : 4);
            rpRecordFrame();
        }
        mtReplayRecording = 0;
    }
};

TEST_F(HlScenesTest, ARingCutIntoASceneAndRestoredComesBackEverySecondStep) {
    record(41);
    // The ring as the recorder left it, made absolute for the comparison.
    static ReplayRing coded, absolute;
    const ReplayCursor cursor = rpCursor;
    coded = rpRing;
    rpConvertPositions(0);
    absolute = rpRing;
    rpRing = coded;
    rpCursor = cursor;
    ASSERT_EQ(hlCapture(&rpRing, 255, 50, 8), 0);
    ASSERT_EQ(hlCountFrames(0), 21);

    hlRestoreScene(0);
    EXPECT_EQ(rpCursor.oldest, 0);
    EXPECT_EQ(rpCursor.newest, 20);
    EXPECT_EQ(rpCursor.lastWritten, 20) << "the head holds the absolute positions";
    rpConvertPositions(0);
    for (int j = 0; j <= 20; j++) {
        const ReplayFrame& got = rpRing.frames[j];
        const ReplayFrame& want = absolute.frames[2 * j];
        EXPECT_EQ(got.ballTouch, want.ballTouch) << j;
        EXPECT_EQ(got.bankA, want.bankA) << j;
        EXPECT_EQ(std::memcmp(got.ballQuat, want.ballQuat, sizeof got.ballQuat), 0) << j;
        for (int a = 0; a < 3; a++) EXPECT_LE(std::abs((&got.ballX)[a] - (&want.ballX)[a]), 2) << j << " ball axis " << a;
        for (int i = 0; i < MT_PERSONS; i++) {
            const ReplayPersonEntry& g = got.persons[i];
            const ReplayPersonEntry& w = want.persons[i];
            ASSERT_EQ(g.motionWord & 0xffffffu, w.motionWord & 0xffffffu) << j << " person " << i;
            EXPECT_EQ(g.flags & 0x1f, w.flags & 0x1f) << j << " person " << i;
            EXPECT_EQ(g.frame, w.frame) << j << " person " << i;
            EXPECT_EQ(g.srcFrame, w.srcFrame) << j << " person " << i;
            EXPECT_EQ(g.facing, w.facing) << j << " person " << i;
            EXPECT_EQ(g.aux, w.aux) << j << " person " << i;
            EXPECT_EQ(g.blendW, w.blendW) << j << " person " << i;
            EXPECT_EQ(g.attByte, w.attByte) << j << " person " << i;
            EXPECT_EQ(g.attPacked, w.attPacked) << j << " person " << i;
            for (int a = 0; a < 3; a++)
                EXPECT_LE(std::abs((&g.x)[a] - (&w.x)[a]), 2) << j << " person " << i << " axis " << a;
        }
    }
    EXPECT_EQ(rpRing.frames[21].ballX, RP_EMPTY_X) << "the frames after the scene stay empty";
}

TEST_F(HlScenesTest, ASceneLeavingThePitchEndsBeforeTheBallIsFarFromHalfwayAndSlotsOutsideAreIgnored) {
    record(61);
    ASSERT_EQ(hlCapture(&rpRing, 255, 50, 8), 0);
    // Stored frame 12 (ring step 24) sends the ball far out.
    hlSlots[0]->frames[12].ball[0] = 15940;
    hlDesc[0].sceneClass = 7;
    hlRestoreScene(0);
    EXPECT_EQ(rpCursor.newest, 11);
    hlDesc[0].sceneClass = 4;  // other kinds play to the last valid frame
    hlRestoreScene(0);
    EXPECT_EQ(rpCursor.newest, 30);
    hlSlots[0]->frames[12].ball[0] = -15939;
    hlDesc[0].sceneClass = 6;
    hlRestoreScene(0);
    EXPECT_EQ(rpCursor.newest, 30) << "15939 is still near enough";

    hlSlots[0]->frames[0].ball[0] = 16000;  // out from the first frame: only that one
    hlDesc[0].sceneClass = 8;
    hlRestoreScene(0);
    EXPECT_EQ(rpCursor.newest, 0);

    rpCursor.newest = 77;
    for (int slot : {-1, 6, 1}) hlRestoreScene(slot);  // no such slot, or an empty one
    EXPECT_EQ(rpCursor.newest, 77);
}

TEST_F(HlScenesTest, ALongSceneEndsAtFrame146) {
    record(300);
    ASSERT_EQ(hlCapture(&rpRing, 255, 50, 8), 0);
    ASSERT_EQ(hlCountFrames(0), 150);
    hlRestoreScene(0);
    EXPECT_EQ(rpCursor.newest, 146);
    EXPECT_EQ(rpCursor.lastWritten, 149);
}

TEST_F(HlScenesTest, ASeamIsResolvedFromItsOwnAbsoluteFrame) {
    record(21);
    ASSERT_EQ(hlCapture(&rpRing, 255, 50, 8), 0);
    // Stored frames 0..10: make frame 4 a seam holding absolute values.
    HighlightBuffer& b = *hlSlots[0];
    for (int j = 0; j <= 10; j++) {
        b.frames[j].ball[0] = int16_t(j == 10 ? 1000 : j == 4 ? 500 : -160);  // 10 a step apart
        b.frames[j].persons[3].pos[0] = int16_t(j == 10 ? 200 : j == 4 ? -300 : 32);
    }
    hlDesc[0].seam = 4;
    hlRestoreScene(0);
    hlResolveSeam(0);
    // Each difference is -10 to the next frame; frame 4 holds its own value.
    const int ball[11] = {460, 470, 480, 490, 500, 950, 960, 970, 980, 990, 1000};
    for (int j = 0; j <= 10; j++) EXPECT_EQ(rpRing.frames[j].ballX, ball[j]) << j;
    EXPECT_EQ(rpRing.frames[3].persons[3].x, -298);
    EXPECT_EQ(rpRing.frames[5].persons[3].x, 210);
    EXPECT_EQ(rpCursor.newest, 10);
}

TEST_F(HlScenesTest, TheMarksByKindTheGoalRunAndTheResumeFrame) {
    auto states = [](int last, std::initializer_list<std::pair<int, int>> runs) {
        for (ReplayFrame& f : rpRing.frames) f.ballTouch = 2;
        for (auto [from, to] : runs)
            for (int k = from; k <= to; k++) rpRing.frames[k].ballTouch = 4;
        rpCursor.oldest = 0;
        rpCursor.newest = uint16_t(last);
    };
    hlSlots[0] = hlBuffers[0];
    hlDesc[0].sceneClass = 0;
    // The goal run 60..70 at the end: the frame before it is 59, the second showing from 39.
    states(70, {{60, 70}});
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].markFrame, 59);
    EXPECT_EQ(hlMarks[0].secondStart, 39);
    EXPECT_EQ(hlMarks[0].resumeFrame, HL_NO_FRAME) << "a scene under 80 frames";
    // The run reaching frame 0, and one 15 frames in.
    states(90, {{0, 5}});
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].markFrame, 0);
    EXPECT_EQ(hlMarks[0].secondStart, 0);
    states(90, {{16, 20}});
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].markFrame, 15);
    EXPECT_EQ(hlMarks[0].secondStart, 0) << "under 20: from the start";
    // No goal frame: no mark, no second showing.
    states(90, {});
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].markFrame, HL_NO_FRAME);
    EXPECT_EQ(hlMarks[0].secondStart, HL_NO_FRAME);
    // The resume frame: the first frame of 10..70 in a resuming state after one that is not.
    states(100, {{10, 24}});
    rpRing.frames[25].ballTouch = 8;
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].resumeFrame, 25);
    // Frame 70 is the last one looked at.
    states(100, {{10, 69}});
    rpRing.frames[70].ballTouch = 1;
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].resumeFrame, 70);
    states(100, {{10, 70}});
    rpRing.frames[71].ballTouch = 1;
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].resumeFrame, HL_NO_FRAME);
    // Kind 21: the frame after the latest goal frame before the last.
    hlDesc[0].sceneClass = 21;
    states(100, {{30, 40}, {50, 60}});
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].markFrame, 61);
    EXPECT_EQ(hlMarks[0].secondStart, 41);
    states(100, {{90, 100}});
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].markFrame, HL_NO_FRAME) << "the last frame a goal frame";
    // Kinds 9..13 and 19, 20 show again from the start.
    for (uint8_t kind : {9, 13, 19, 20}) {
        hlDesc[0].sceneClass = kind;
        states(100, {});
        hlComputeMarks(0);
        EXPECT_EQ(hlMarks[0].secondStart, 0) << int(kind);
    }
    rpRing.frames[100].ballX = 5;
    hlComputeMarks(0);
    EXPECT_EQ(hlMarks[0].attackEnd, 1u);
    hlSlots[0] = nullptr;
}

TEST_F(HlScenesTest, HighlightsAreKeptOnlyOutsideModeFiveInVariants0And2AndNotInTheTeamAISituation) {
    struct Case {
        uint32_t mode, variant;
        uint8_t situation;
        int unavailable;
    };
    const Case cases[] = {
        {0, 0, SIT_1_OPEN_PLAY, 0}, {0, 2, SIT_1_OPEN_PLAY, 0}, {5, 0, SIT_1_OPEN_PLAY, 1},
        {0, 1, SIT_1_OPEN_PLAY, 1}, {0, 0, SIT_13_TEAM_AI, 1},  {0, 2, SIT_13_TEAM_AI, 0},
    };
    const uint32_t variant = mtGetMatchVariant();
    for (const Case& c : cases) {
        mtGameModeWord = c.mode;
        mtSetMatchVariant(c.variant);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        EXPECT_EQ(hlIsUnavailable(), c.unavailable) << c.mode << " " << c.variant << " " << int(c.situation);
    }
    mtSetMatchVariant(variant);
    mtGameModeWord = 0;
}

}  // namespace
