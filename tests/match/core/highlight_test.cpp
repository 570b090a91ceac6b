// The highlight store: which scenes are kept when slots run out or a newer
// scene follows closely, the scene class of each capture, the slot rotation
// and the buffers behind it, the frame coding, and a goal of a headless match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "match/core/situation.h"
#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/camera/replay/replay.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "runtime/memory.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

uint32_t liveBlocks() {
    uint32_t n = 0;
    for (int h = 0; h < memHeapCount(); h++) n += memGetHeapLiveCount(h);
    return n;
}

// A ring of count frames (count <= 300) with the ball moving along x by dx a
// step; positions coded as the recorder codes them: the newest frame holds
// absolute values, each older one (its position - the next one's) x 16.
void fillRing(int count, float x0, float dx, float z = 0.0f, int goalFrame = -1, uint32_t motion = 447) {
    for (ReplayFrame& f : rpRing.frames) {
        f = ReplayFrame{};
        f.ballX = RP_EMPTY_X;
    }
    auto ballAt = [&](int f) { return x0 + dx * float(f); };
    for (int f = 0; f < count; f++) {
        ReplayFrame& fr = rpRing.frames[f];
        const bool newest = f == count - 1;
        const float x = ballAt(f), nx = newest ? 0.0f : ballAt(f + 1);
        fr.ballX = int16_t(newest ? int32_t(x) : int32_t((x - nx) * 16.0f));
        fr.ballY = newest ? -28 : 0;
        fr.ballZ = int16_t(newest ? int32_t(z) : 0);
        fr.ballTouch = uint8_t(f == goalFrame ? 9 : 2);
        for (int p = 0; p < MT_PERSONS; p++) {
            ReplayPersonEntry& e = fr.persons[p];
            e.x = int16_t(newest ? 100 * p : -16);  // each person walks +1 along x a step
            e.y = 0;
            e.z = int16_t(newest ? 10 * p : 0);
            e.motionWord = motion;
        }
    }
    rpCursor.frame = uint16_t(count % RP_RING_FRAMES);
    rpCursor.lastWritten = uint16_t(count - 1);
}

int storedFrames(int slot) {
    int n = 0;
    while (n < HL_FRAMES && hlSlots[slot]->frames[n].ball[0] != HL_EMPTY_X) n++;
    return n;
}

class Highlight : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].squadSlot = uint8_t(p);
        liveBefore = liveBlocks();
        hlAllocBuffers();
        fillRing(300, 1000.0f, 10.0f);
    }
    void TearDown() override {
        mtFreeLoadedBuffers();
        setMatchMinute(0);  // a match later in this process starts at minute 0, 0-0
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    }

    int capture(int priority, int kind, uint32_t clock, int person = 255) {
        mtRemainingTicks = clock;
        return hlCapture(&rpRing, person, priority, kind);
    }
    std::vector<int> priorities() {
        std::vector<int> v;
        for (int i = 0; i < hlSlotCount(); i++) v.push_back(hlDesc[i].priority);
        return v;
    }
    uint32_t liveBefore = 0;
};

// A newer scene within 300 frames of the newest one, in the same period,
// replaces it unless the newest is more important; foul and reserved scenes
// and a new reservation are kept apart.
TEST_F(Highlight, OverwriteRuleForCloseScenes) {
    struct Case {
        const char* what;
        int firstPriority, firstKind, secondPriority, secondKind;
        uint32_t gap;
        bool newPeriod;
        int slot;       // the second capture's answer
        int count;      // slots filled afterwards
        int slot0Priority;
    };
    const Case cases[] = {
        {"weaker scene 200 frames later is refused", 50, 5, 40, 5, 200, false, -1, 1, 50},
        {"stronger scene replaces the newest", 40, 5, 50, 5, 200, false, 0, 1, 50},
        {"equal priority replaces the newest", 50, 5, 50, 5, 200, false, 0, 1, 50},
        {"299 frames apart still replaces", 40, 5, 60, 8, 299, false, 0, 1, 60},
        {"300 frames apart takes a slot of its own", 50, 5, 40, 5, 300, false, 1, 2, 50},
        {"another period takes a slot of its own", 50, 5, 40, 5, 200, true, 1, 2, 50},
        {"a reserved newest scene is kept", 89, 6, 40, 5, 200, false, 1, 2, 89},
        {"a new reservation is kept apart", 50, 5, 89, 9, 200, false, 1, 2, 50},
        {"a foul scene is kept without a goal", 70, 6, 40, 5, 200, false, 1, 2, 70},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPeriod = 0;
        ASSERT_EQ(capture(c.firstPriority, c.firstKind, 5000), 0) << c.what;
        if (c.newPeriod) mtPeriod = 1;
        EXPECT_EQ(capture(c.secondPriority, c.secondKind, 5000 - c.gap), c.slot) << c.what;
        EXPECT_EQ(hlSlotCount(), c.count) << c.what;
        EXPECT_EQ(hlDesc[0].priority, c.slot0Priority) << c.what;
        TearDown();
    }
}

// With all six slots full the weakest scene not above the new one (the first
// of equals) goes, the later ones move down and the new scene is the newest.
TEST_F(Highlight, FullStoreReplacesTheWeakest) {
    struct Case {
        const char* what;
        std::vector<int> before;
        int priority;
        int slot;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"all stronger: refused", {50, 60, 70, 80, 55, 65}, 40, -1, {50, 60, 70, 80, 55, 65}},
        {"one weaker", {50, 60, 30, 80, 55, 65}, 40, 5, {50, 60, 80, 55, 65, 40}},
        {"first of equals goes", {50, 30, 60, 30, 70, 80}, 30, 5, {50, 60, 30, 70, 80, 30}},
        {"the weakest, not the first weaker", {45, 60, 20, 80, 10, 65}, 50, 5, {45, 60, 20, 80, 65, 50}},
    };
    for (const Case& c : cases) {
        SetUp();
        uint32_t clock = 20000;
        for (int p : c.before) {
            ASSERT_GE(capture(p, 5, clock), 0) << c.what;
            clock -= 400;
        }
        EXPECT_EQ(capture(c.priority, 5, clock), c.slot) << c.what;
        EXPECT_EQ(priorities(), c.after) << c.what;
        TearDown();
    }
}

// Captures refused whatever the slots hold.
TEST_F(Highlight, RefusedWhileRecordingIsOffOrWithoutBuffers) {
    struct Case {
        const char* what;
        uint32_t gameMode, variant;
        uint8_t situation, period;
        bool buffers;
    };
    const Case cases[] = {
        {"game mode 5", 5, 0, 1, 0, true},
        {"match variant 4", 0, 4, 1, 0, true},
        {"situation 13", 0, 0, 13, 0, true},
        {"the shoot-out period", 0, 0, 1, 4, true},
        {"no buffers", 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.buffers) mtFreeLoadedBuffers();
        mtGameModeWord = c.gameMode;
        mtSetMatchVariant(c.variant);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtPeriod = c.period;
        EXPECT_EQ(capture(50, 5, 1000), -1) << c.what;
        EXPECT_EQ(hlSlotCount(), 0) << c.what;
        TearDown();
    }
    SetUp();
    mtSetMatchVariant(2);  // after a shoot-out highlights are still kept
    EXPECT_EQ(capture(50, 5, 1000), 0);
}

// The scene class by the caller's kind; a red card (foul class 4) stored as
// kind 6 is scene class 5.
TEST_F(Highlight, SceneClassByKind) {
    struct Case {
        const char* what;
        int kind, priority;
        uint8_t foulClass;
        uint8_t subKind;
        float ballX;  // the ring's track: x0 of a 300-frame run at 10 a step
        int sceneClass, storedPriority;
    };
    const Case cases[] = {
        {"red card", 6, 70, 4, 0, 1000, 5, 70},
        {"yellow card", 6, 70, 3, 0, 1000, 4, 70},
        {"plain foul", 6, 70, 1, 0, 1000, 3, 70},
        {"warning", 6, 70, 2, 0, 1000, 8, 70},
        {"shot through the area in front of goal", 1, 30, 0, 0, 5000, 6, 30},
        {"shot far from goal", 2, 30, 0, 0, -1500, 7, 30},
        {"attack of priority 80", 3, 80, 0, 0, 1000, 21, 40},
        {"attack of priority 71 truncates", 3, 71, 0, 0, 1000, 21, 45},
        {"attack of priority 69", 3, 69, 0, 0, 1000, 22, 69},
        {"guarded event sub-kind 5", 4, 20, 0, 5, 1000, 16, 20},
        {"guarded event sub-kind 3", 4, 20, 0, 3, 1000, 15, 20},
        {"guarded event sub-kind 4", 4, 20, 0, 4, 1000, 14, 20},
        {"guarded event sub-kind 2", 4, 20, 0, 2, 1000, 8, 20},
        {"near goal", 5, 50, 0, 0, 1000, 6, 50},
        {"restart", 8, 1, 0, 0, 1000, 8, 1},
        {"injury", 9, 89, 0, 0, 1000, 23, 89},
    };
    for (const Case& c : cases) {
        SetUp();
        fillRing(300, c.ballX, 10.0f);
        refFoul.cls = c.foulClass;
        hlEvents.subKind = c.subKind;
        const int slot = capture(c.priority, c.kind, 1000);
        ASSERT_EQ(slot, 0) << c.what;
        EXPECT_EQ(hlDesc[0].sceneClass, c.sceneClass) << c.what;
        EXPECT_EQ(hlDesc[0].priority, c.storedPriority) << c.what;
        EXPECT_EQ(hlDesc[0].kind, c.kind) << c.what;
        TearDown();
    }
}

// A foul scene is refused while a scripted scene's motion plays in the ring.
TEST_F(Highlight, FoulSceneRefusedDuringScriptedMotion) {
    fillRing(300, 1000.0f, 10.0f, 0.0f, -1, 1435);
    EXPECT_EQ(capture(70, 6, 1000), -1);
    EXPECT_EQ(capture(50, 5, 1000), 0) << "other kinds do not look at the motions";
    fillRing(300, 1000.0f, 10.0f, 0.0f, -1, 1434);
    EXPECT_EQ(capture(70, 6, 5000), 1);
}

// A ring that shows a goal (touch kind 9) marks the scene, and an attack
// scene with a goal gets priority 90.
TEST_F(Highlight, GoalInTheRingMarksTheScene) {
    struct Case {
        int kind, priority, sceneClass, storedPriority;
    };
    const Case cases[] = {{0, 90, 9, 90}, {5, 50, 10, 50}, {3, 40, 10, 90}};
    for (const Case& c : cases) {
        SetUp();
        fillRing(300, 1000.0f, 10.0f, 0.0f, 250);
        ASSERT_EQ(capture(c.priority, c.kind, 1000), 0) << "kind " << c.kind;
        EXPECT_EQ(hlDesc[0].sceneClass, c.sceneClass) << "kind " << c.kind;
        EXPECT_EQ(hlDesc[0].priority, c.storedPriority) << "kind " << c.kind;
        TearDown();
    }
}

// A goal after a foul scene takes the foul scene's slot: with the same
// line-up the foul scene is trimmed by half the frames between and the goal
// joined at a seam; with a changed line-up the goal replaces it whole.
TEST_F(Highlight, GoalJoinsTheFoulScene) {
    ASSERT_EQ(capture(70, 6, 5000), 0);
    ASSERT_EQ(storedFrames(0), 150);
    fillRing(300, -3000.0f, 20.0f, 0.0f, 290);
    EXPECT_EQ(capture(90, 0, 5000 - 100), 0);
    EXPECT_EQ(hlSlotCount(), 1);
    EXPECT_EQ(hlDesc[0].sceneClass, 11);
    EXPECT_EQ(hlDesc[0].seam, 99) << "150 frames less 100 / 2: the foul's last frame is the seam";
    EXPECT_EQ(storedFrames(0), 150);
    // The seam frame is the foul's old last frame (absolute); the joined part
    // ends with the ring's newest frames: 298 at x = -3000 + 20 x 298.
    EXPECT_EQ(hlSlots[0]->frames[99].ball[0], 1000 + 10 * 298);
    EXPECT_EQ(hlSlots[0]->frames[149].ball[0], -3000 + 20 * 298);
    EXPECT_EQ(hlSlots[0]->frames[100].ball[0], -40 * 16) << "two ring steps of 20 in sixteenths";

    SetUp();
    ASSERT_EQ(capture(70, 6, 5000), 0);
    mtPersons[7].squadSlot = 30;  // a substitution since the foul
    fillRing(300, -3000.0f, 20.0f, 0.0f, 290);
    EXPECT_EQ(capture(90, 0, 5000 - 100), 0);
    EXPECT_EQ(hlDesc[0].sceneClass, 9);
    EXPECT_EQ(hlDesc[0].seam, HL_NO_SEAM);
    EXPECT_EQ(hlDesc[0].slots[6], 30);
    EXPECT_EQ(hlSlots[0]->frames[0].ball[0], -40 * 16);
}

// Dropping a slot must not lose its buffer nor leave the next capture
// writing through the cleared pointer: each capture into the rotated store
// uses a buffer that no other slot holds, and freeing returns every one.
TEST_F(Highlight, RotationAfterAClearedSlot) {
    uint32_t clock = 50000;
    for (int i = 0; i < HL_SLOTS; i++, clock -= 400) ASSERT_EQ(capture(10 + i, 5, clock), i);
    hlDropSlot(2);
    EXPECT_EQ(hlSlotCount(), 5);
    EXPECT_EQ(hlSlots[5], nullptr);
    hlDropSlot(5);   // empty: nothing happens
    hlDropSlot(-1);
    hlDropSlot(6);
    EXPECT_EQ(priorities(), (std::vector<int>{10, 11, 13, 14, 15}));
    for (int round = 0; round < 20; round++, clock -= 400) {
        ASSERT_EQ(capture(60 + round, 5, clock), 5) << "round " << round;
        std::set<HighlightBuffer*> used;
        for (int i = 0; i < HL_SLOTS; i++) {
            ASSERT_NE(hlSlots[i], nullptr) << "round " << round;
            used.insert(hlSlots[i]);
            EXPECT_TRUE(std::count(std::begin(hlBuffers), std::end(hlBuffers), hlSlots[i]) == 1);
        }
        EXPECT_EQ(used.size(), size_t(HL_SLOTS)) << "round " << round << ": two slots share a buffer";
        EXPECT_EQ(hlSlots[5]->clock, clock) << "round " << round;
    }
    mtFreeLoadedBuffers();
    EXPECT_EQ(liveBlocks(), liveBefore) << "a buffer leaked";
    for (int i = 0; i < HL_SLOTS; i++) EXPECT_EQ(hlSlots[i], nullptr);
}

// A kept buffer belongs to another owner; freeing leaves it alone, and the
// next allocation fills in only the missing ones.
TEST_F(Highlight, KeptBuffersAreNotFreed) {
    HighlightBuffer* kept = hlBuffers[3];
    hlKeep[3] = 1;
    mtFreeLoadedBuffers();
    EXPECT_EQ(liveBlocks(), liveBefore + 1);
    EXPECT_EQ(hlBuffers[3], nullptr);
    memFree(kept);
    EXPECT_EQ(liveBlocks(), liveBefore);
    hlAllocBuffers();
    HighlightBuffer* still = hlBuffers[2];
    memFree(hlBuffers[1]);
    hlBuffers[1] = nullptr;
    hlAllocBuffers();
    EXPECT_EQ(liveBlocks(), liveBefore + HL_SLOTS) << "only the missing buffer is allocated";
    EXPECT_EQ(hlBuffers[2], still);
    EXPECT_NE(hlBuffers[1], nullptr);
}

// Moving and dropping slots renumbers the pending shows that point at them.
TEST_F(Highlight, PendingShowsFollowTheirSlot) {
    uint32_t clock = 50000;
    for (int i = 0; i < 3; i++, clock -= 400) ASSERT_EQ(capture(20 + i, 5, clock), i);
    StoppageEntry* a = recAllocStoppageEntry();
    a->kind = 1;
    a->highlightSlot = 2;
    hlDropSlot(0);
    EXPECT_EQ(a->highlightSlot, 1);
    EXPECT_EQ(hlDesc[1].priority, 22);
    hlMoveSlot(0, 1);
    EXPECT_EQ(a->highlightSlot, 0);
    EXPECT_EQ(hlDesc[0].priority, 22);
    EXPECT_EQ(std::memcmp(hlSlots[0], hlSlots[1], sizeof(HighlightBuffer)), 0);
}

// Stored frames take one ring frame in hlRecordInterval; an interval of 0 or
// below stores every ring frame instead of stalling or dividing by zero.
// The last stored frame holds an absolute position, the others differences.
TEST_F(Highlight, RecordIntervalAndFrameCoding) {
    struct Case {
        int32_t interval;
        int ringFrames;
        int stored;
        int16_t lastX, diffX;
    };
    const Case cases[] = {
        {2, 40, 20, 1000 + 10 * 38, -20 * 16},
        {2, 41, 21, 1000 + 10 * 40, -20 * 16},
        {1, 40, 40, 1000 + 10 * 39, -10 * 16},
        {0, 40, 40, 1000 + 10 * 39, -10 * 16},
        {-3, 40, 40, 1000 + 10 * 39, -10 * 16},
        {2, 300, 150, 1000 + 10 * 298, -20 * 16},
        {5, 300, 60, 1000 + 10 * 295, -50 * 16},
    };
    for (const Case& c : cases) {
        SetUp();
        hlRecordInterval = c.interval;
        fillRing(c.ringFrames, 1000.0f, 10.0f);
        ASSERT_EQ(capture(50, 5, 1000), 0) << "interval " << c.interval;
        const HighlightBuffer& b = *hlSlots[0];
        EXPECT_EQ(storedFrames(0), c.stored) << "interval " << c.interval;
        EXPECT_EQ(b.frames[c.stored - 1].ball[0], c.lastX) << "interval " << c.interval;
        EXPECT_EQ(b.frames[0].ball[0], c.diffX) << "interval " << c.interval;
        EXPECT_EQ(b.frames[c.stored - 1].persons[5].pos[0], 500 - (c.ringFrames - 1 - (c.stored - 1) * std::max(c.interval, 1)))
            << "interval " << c.interval;
        TearDown();
    }
}

// An empty ring frame ends the copy; the frames of an older, longer scene in
// the same buffer are left empty, and trimming marks the freed frames empty.
TEST_F(Highlight, EmptyFrameEndsTheCopyAndTrimEmpties) {
    ASSERT_EQ(capture(40, 5, 1000), 0);
    ASSERT_EQ(storedFrames(0), 150);
    fillRing(20, 1000.0f, 10.0f);
    ASSERT_EQ(capture(50, 5, 900), 0) << "replaces the newest";
    EXPECT_EQ(storedFrames(0), 10);
    for (int j = 10; j < HL_FRAMES; j++) ASSERT_EQ(hlSlots[0]->frames[j].ball[0], HL_EMPTY_X) << j;

    EXPECT_EQ(hlTrimSlot(0, 4), 6);
    EXPECT_EQ(storedFrames(0), 6);
    EXPECT_EQ(hlSlots[0]->frames[5].ball[0], 1000 + 10 * 18);
    EXPECT_EQ(hlTrimSlot(0, 99), 0) << "more than it holds";
    EXPECT_EQ(hlTrimSlot(0, 1), 0);
    EXPECT_EQ(hlTrimSlot(4, 1), 0) << "an empty slot";
    EXPECT_EQ(hlTrimSlot(9, 1), 0);
}

// Due pending shows: a countdown of 1 at once, a longer one only once play
// has stopped; the detector's stoppage capture reserves the scene (89).
TEST_F(Highlight, PendingShowIsCapturedAndReserved) {
    StoppageEntry* e = recAllocStoppageEntry();
    e->kind = 1;
    e->captureWanted = 1;  // as the referee's and the injury's entries start
    e->countdown = 3;
    e->person = 4;
    StoppageEntry* out = nullptr;
    EXPECT_EQ(hlTakePendingShow(&out), 7) << "counting down in open play";
    EXPECT_EQ(e->countdown, 2u);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);  // play stopped for a free kick
    EXPECT_EQ(hlTakePendingShow(&out), 5);
    EXPECT_EQ(out, e);
    EXPECT_EQ(e->countdown, 0u);
    EXPECT_EQ(hlTakePendingShow(&out), 7) << "taken once";

    refFoul.cls = 4;
    mtRemainingTicks = 7777;
    EXPECT_EQ(hlCaptureStoppage(e, 5), 0);
    EXPECT_EQ(e->highlightSlot, 0);
    EXPECT_EQ(e->clock, 7777u);
    EXPECT_EQ(hlDesc[0].priority, 89);
    EXPECT_EQ(hlDesc[0].kind, 6);
    EXPECT_EQ(hlDesc[0].person, 4);
    EXPECT_EQ(hlDesc[0].sceneClass, 5);
    EXPECT_EQ(hlCaptureStoppage(e, 4), -1) << "only the show answers 5 and 6";

    StoppageEntry* injury = recAllocStoppageEntry();
    injury->kind = 2;
    injury->captureWanted = 1;
    injury->countdown = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    EXPECT_EQ(hlTakePendingShow(&out), 6) << "a countdown of 1 is due in open play";
    EXPECT_EQ(hlCaptureStoppage(injury, 6), 1) << "a reservation is not overwritten";
    EXPECT_EQ(hlDesc[1].kind, 9);
    EXPECT_EQ(hlDesc[1].sceneClass, 23);
}

// An interruption whose scene cannot be captured has nothing to show and is
// freed; a capture that writes over a reserved scene frees the entry that
// held it, but not one still waiting for its own capture.
TEST_F(Highlight, StoppageEntriesGoWithTheirScenes) {
    StoppageEntry* e = recAllocStoppageEntry();
    e->kind = 1;
    e->captureWanted = 1;
    e->person = 4;
    mtPeriod = 4;  // after play: nothing is captured
    EXPECT_EQ(hlCaptureStoppage(e, 5), -1);
    EXPECT_EQ(e->kind, 0u) << "freed";
    mtPeriod = 0;

    StoppageEntry* held = recAllocStoppageEntry();
    held->kind = 1;
    held->person = 4;
    held->captureWanted = 1;
    ASSERT_EQ(hlCaptureStoppage(held, 5), 0);
    ASSERT_EQ(held->highlightSlot, 0);
    StoppageEntry* waiting = recAllocStoppageEntry();
    waiting->kind = 2;
    waiting->captureWanted = 1;
    waiting->highlightSlot = 0;
    // The reserved scene dropped, a new scene takes slot 0 over.
    hlDropSlot(0);
    EXPECT_EQ(capture(40, 3, 20000), 0);
    EXPECT_EQ(held->kind, 0u) << "its scene was written over";
    EXPECT_EQ(waiting->kind, 2u) << "still waiting for its own capture";
}

// The detector: the ball held near a goal for 30 frames of open play gives
// one near-goal capture (kind 5, priority 50); the cool-down after it keeps
// the 60th frame from capturing again.
TEST_F(Highlight, NearGoalAttackIsCapturedOnce) {
    mtFrameCounter = 5000;
    hlResetEvents();
    mtFrameCounter = 6000;
    mtBall->pos[0] = 12500.0f;
    mtBall->pos[2] = 300.0f;
    mtBall->touchKind = 2;
    for (int f = 1; f <= 29; f++) hlStep(0);
    EXPECT_EQ(hlSlotCount(), 0);
    hlStep(0);
    ASSERT_EQ(hlSlotCount(), 1);
    EXPECT_EQ(hlDesc[0].kind, 5);
    EXPECT_EQ(hlDesc[0].priority, 50);
    EXPECT_EQ(hlEvents.lastClock, 6000u);
    for (int f = 31; f <= 90; f++) hlStep(0);
    EXPECT_EQ(hlSlotCount(), 1);
}

// The attack before a restart is captured (kind 3) when play stopped during
// a watched attack; a restart low and close to the goal raises its priority.
TEST_F(Highlight, AttackBeforeTheRestart) {
    mtFrameCounter = 100;
    hlResetEvents();
    hlStep(1);
    EXPECT_EQ(hlSlotCount(), 0) << "nothing was watched";
    hlEvents.requested = 1;
    hlEvents.attackPriority = 12;
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    RestartPoint[1] = -28.0f;
    RestartPoint[2] = 600.0f;
    hlStep(1);
    ASSERT_EQ(hlSlotCount(), 1);
    EXPECT_EQ(hlDesc[0].kind, 3);
    EXPECT_EQ(hlDesc[0].priority, 30);
    EXPECT_EQ(hlEvents.requested, 0) << "the capture clears the detector";
}

// A headless match: play fills the replay ring, and the goal replay's
// capture (person, 90, kind 0) stores the goal with the match's state; the
// stored ball track decodes to the ring's own.
TEST(HighlightMatch, GoalOfAHeadlessMatchIsStored) {
    c9MatchStart(0, 1);
    hlAllocBuffers();
    MatchRun run;
    int recorded = 0;
    while (run.frames < 6000 && recorded < 400) {
        // The interim kick-off does not switch the recorder on: open play does it here.
        if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) mtReplayRecording = 1;
        const uint16_t before = rpCursor.frame;
        c9MatchFrame(run);
        if (rpCursor.frame != before) recorded++;
        // The ball in front of the +x goal, by its post: laid in the middle
        // of the goal, once the runs looped a player came to receive it
        // within the spell's count, and the detector stored the guarded
        // reception in its place.
        if (recorded == 100) ballPlace(12500.0f, 1200.0f);
        if (recorded == 200) ballKick(9, 32768, 48 * 256, 0, 1);  // cleared back up the pitch
    }
    ASSERT_GE(hlSlotCount(), 1) << "the detector kept the spell in front of the goal";
    EXPECT_EQ(hlDesc[0].kind, 5);
    EXPECT_EQ(hlDesc[0].priority, 50);
    ASSERT_GE(recorded, 400) << "open play records the ring";
    // The goal scene's marker in the newest frame: the ball in the net.
    rpRing.frames[rpCursor.lastWritten].ballTouch = 9;
    recGetTeamRecord(0)->goals = 1;
    setMatchMinute(12);
    const uint32_t spellClock = hlDesc[0].clock;
    const int slot = hlCapture(&rpRing, 9, 90, 0);
    ASSERT_GE(slot, 0);
    if (spellClock - mtRemainingTicks < uint32_t(HL_OVERWRITE_WINDOW)) {
        EXPECT_EQ(slot, 0) << "the goal follows closely and is stronger: it replaces the spell";
    }
    const HighlightDesc& d = hlDesc[slot];
    EXPECT_EQ(d.kind, 0);
    EXPECT_EQ(d.priority, 90);
    EXPECT_EQ(d.sceneClass, 9);
    EXPECT_EQ(d.person, 9);
    EXPECT_EQ(d.side, mtPersons[9].team);
    EXPECT_EQ(d.goals[0], 1);
    EXPECT_EQ(d.minute, 12);
    EXPECT_EQ(d.clock, mtRemainingTicks);
    EXPECT_EQ(hlSlots[slot]->clock, mtRemainingTicks);
    for (int p = 1; p < MT_PERSONS; p++) EXPECT_EQ(d.slots[p - 1], mtPersons[p].squadSlot);

    // Decode both: the ring back from its newest frame, the scene back from
    // its last stored frame; stored frame j is ring frame first + 2j.
    const int newest = rpCursor.lastWritten;
    int first = rpCursor.frame;
    while (rpRing.frames[first].ballX == RP_EMPTY_X) first = (first + 1) % RP_RING_FRAMES;
    const int span = (newest - first + RP_RING_FRAMES) % RP_RING_FRAMES + 1;
    std::vector<float> ringX(static_cast<size_t>(span));
    float acc = rpRing.frames[newest].ballX;
    for (int i = span - 1; i >= 0; i--) {
        const int k = (first + i) % RP_RING_FRAMES;
        if (i < span - 1) acc += float(rpRing.frames[k].ballX) / 16.0f;
        ringX[size_t(i)] = acc;
    }
    const auto [lo, hi] = std::minmax_element(ringX.begin(), ringX.end());
    EXPECT_GT(*hi - *lo, 100.0f) << "the ball moved during the recorded play";
    const HighlightBuffer& b = *hlSlots[slot];
    const int stored = storedFrames(slot);
    ASSERT_EQ(stored, std::min(HL_FRAMES, (span + 1) / 2));
    float hx = b.frames[stored - 1].ball[0];
    for (int j = stored - 1; j >= 0; j--) {
        if (j < stored - 1) hx += float(b.frames[j].ball[0]) / 16.0f;
        EXPECT_NEAR(hx, ringX[size_t(2 * j)], 2.0f) << "stored frame " << j;
    }
    mtFreeLoadedBuffers();
}

}  // namespace
