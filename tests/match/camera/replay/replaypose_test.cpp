// A replayed person's pose between two recorded steps: the window's shape
// picks the steps and how far between them, a running blend is run again
// from its first step, and the drawn pose eases towards the new one. The
// poses here are stand-ins, one number each set to the step's frame, so
// that a blend reads back as its weights.
#include "match/camera/replay/replaypose.h"

#include <gtest/gtest.h>

#include "runtime/motion.h"
#include "match/core/person.h"

namespace {

constexpr int kPerson = 4;
constexpr uint8_t kBlending = 8;

// The stand-in poses: one number each, the root x, set to the step's frame.
struct Poses {
    float x[23][3];
    bool filled[23];  // the drawn pose holds one
    bool snap[23];
};
Poses gPoses;
void framePose(int person, uint8_t slot, const ReplayPersonEntry* e) { gPoses.x[person][slot] = e->frame; }
void blendPoses(int person, uint8_t dst, uint8_t a, uint8_t b, float t) {
    float* x = gPoses.x[person];
    x[dst] = x[a] * (1.0f - t) + x[b] * t;
    if (dst == RP_POSE_OUT) gPoses.filled[person] = true;
}
int eases(int person) { return gPoses.filled[person] && !gPoses.snap[person] ? 1 : 0; }

struct Step {
    uint32_t motion;
    float frame;
    uint8_t flags = 0;  // bits 0..1 blend mode, bit 3 blending
    uint8_t blendW = 1;
};

struct ReplayPoseTest : ::testing::Test {
    MotionCtrl ctrl{};
    MotionCtrl* live = nullptr;
    RpPoseOps installed{};
    void SetUp() override {
        rpDisplayInterimReset();
        gPoses = Poses{};
        installed = rpPoseOps;
        rpPoseOps = RpPoseOps{framePose, blendPoses, eases};
        live = mtPersons[kPerson].motion;
        ctrl = MotionCtrl{};
        ctrl.blendWeight = 1.0f;
        mtPersons[kPerson].motion = &ctrl;
    }
    void TearDown() override {
        rpPoseOps = installed;  // the program's own services, for the tests after
        rpDisplayInterimReset();
        mtPersons[kPerson].motion = live;
    }
    // Steps recorded at frames first, first + 1, ... (ring order); the range
    // is exactly them.
    static void record(uint16_t first, std::initializer_list<Step> steps) {
        uint16_t f = first;
        for (const Step& s : steps) {
            ReplayPersonEntry& e = rpRing.frames[f].persons[kPerson];
            e.motionWord = s.motion;
            e.frame = s.frame;
            e.flags = s.flags;
            e.blendW = s.blendW;
            rpCursor.newest = f;
            f = uint16_t((f + 1) % RP_RING_FRAMES);
        }
        rpCursor.oldest = first;
    }
    static void at(uint16_t cur, uint8_t sub) {
        rpCursor.window[2] = cur;
        rpCursor.subFrame = sub;
    }
    static float drawnX() { return gPoses.x[kPerson][RP_POSE_OUT]; }
    static float poseA() { return gPoses.x[kPerson][RP_POSE_A]; }
    static float poseB() { return gPoses.x[kPerson][RP_POSE_B]; }
};

TEST_F(ReplayPoseTest, TheWindowsShapePicksTheStepsAndTheShare) {
    struct Case {
        const char* what;
        Step pp, p, c, x1, x2;
        uint8_t shape;
        float from, to, factor;  // frames of the two steps, the share at t = 1/2
    } const cases[] = {
        {"standing still", {447, 0}, {447, 0}, {447, 0}, {447, 0}, {447, 0}, 0, 0, 0, 0.5f},
        {"playing on", {447, 1}, {447, 2}, {447, 3}, {447, 4}, {447, 5}, 0, 3, 4, 0.5f},
        {"stops after next1", {447, 1}, {447, 2}, {447, 3}, {447, 4}, {447, 4}, 2, 3, 4, 0.25f},
        {"stopped at cur", {447, 1}, {447, 2}, {447, 3}, {447, 3}, {447, 3}, 3, 2, 3, 0.75f},
        {"a new motion at next1", {447, 1}, {447, 2}, {447, 3}, {500, 10}, {500, 11}, 4, 3, 11, 0.25f},
        {"a new motion at next1, blended in", {447, 1}, {447, 2}, {447, 3}, {500, 10}, {500, 11, 1}, 0, 3, 10, 0.5f},
        {"a new motion at cur", {447, 1}, {447, 2}, {500, 10}, {500, 11}, {500, 12}, 5, 2, 11, 0.75f},
        {"a new motion at cur, blended in", {447, 1}, {447, 2, 1}, {500, 10}, {500, 11}, {500, 12}, 0, 10, 11, 0.5f},
        {"one step of a motion", {447, 1}, {447, 2}, {500, 10}, {600, 20}, {600, 21}, 5, 2, 20, 0.75f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        record(100, {c.pp, c.p, c.c, c.x1, c.x2});
        RpFrameNode nodes[RP_RING_FRAMES];
        rpBuildFrameNodes(kPerson, nodes);
        EXPECT_EQ(rpClassifyWindow(&nodes[102]), c.shape) << c.what;
        const RpPoseSpan span = rpPoseSpan(&nodes[102], 0.5f);
        EXPECT_FLOAT_EQ(span.from->entry->frame, c.from) << c.what;
        EXPECT_FLOAT_EQ(span.to->entry->frame, c.to) << c.what;
        EXPECT_FLOAT_EQ(span.factor, c.factor) << c.what;
        // A first pose (or a snap) is drawn as it is: between the two steps.
        at(102, 4);
        rpPosePerson(kPerson);
        EXPECT_FLOAT_EQ(drawnX(), c.from + (c.to - c.from) * c.factor) << c.what;
    }
}

TEST_F(ReplayPoseTest, TheWalkStopsAtTheRangesEnds) {
    // The range 298..2 across the ring's end.
    record(298, {{447, 1}, {447, 2}, {447, 3}, {447, 4}, {447, 5}});
    RpFrameNode nodes[RP_RING_FRAMES];
    rpBuildFrameNodes(kPerson, nodes);
    EXPECT_EQ(nodes[299].next, &nodes[0]);
    EXPECT_EQ(nodes[0].prev, &nodes[299]);
    EXPECT_EQ(nodes[298].prev, &nodes[298]) << "the oldest is its own previous";
    EXPECT_EQ(nodes[2].next, &nodes[2]) << "the newest is its own next";
    EXPECT_EQ(nodes[1].next->next, &nodes[2]);
    EXPECT_EQ(nodes[0].entry, &rpRing.frames[0].persons[kPerson]);
    // On the newest both steps after it are itself: the motion reads as stopped there.
    EXPECT_EQ(rpClassifyWindow(&nodes[2]), RP_WINDOW_3_STOPPED);
    at(2, 0);
    rpPosePerson(kPerson);
    EXPECT_FLOAT_EQ(drawnX(), 4.5f) << "halfway from the step before into the newest";
    at(2, 7);
    gPoses.filled[kPerson] = false;
    rpPosePerson(kPerson);
    EXPECT_FLOAT_EQ(drawnX(), 4.0f + 0.5f + 7.0f / 16.0f);
}

TEST_F(ReplayPoseTest, TheDrawnPoseEasesTowardsTheNewOneUnlessSnapped) {
    record(10, {{447, 0}, {447, 10}, {447, 20}, {447, 30}, {447, 40}});
    at(12, 0);
    rpPosePerson(kPerson);
    EXPECT_FLOAT_EQ(drawnX(), 20.0f);
    at(13, 0);
    rpPosePerson(kPerson);
    EXPECT_FLOAT_EQ(drawnX(), 20.0f + 0.4f * (30.0f - 20.0f)) << "40 percent of the way a frame";
    gPoses.snap[kPerson] = true;
    at(13, 4);
    rpPosePerson(kPerson);
    EXPECT_FLOAT_EQ(drawnX(), 32.5f) << "a snap takes the new pose at once: a quarter of the way, the motion stopping";
}

TEST_F(ReplayPoseTest, ARunningBlendIsRunAgainFromItsFirstStep) {
    const uint8_t b1 = kBlending | 1;  // blending, blend mode 1
    struct Case {
        const char* what;
        std::initializer_list<Step> steps;  // from frame 50; cur is 52
        float a;                            // the pose at cur with its blends
        float drawn;                        // halfway to the step after cur
    } const cases[] = {
        // 10, then halfway to 20 (15), then halfway to 30: 22.5; the next step 40 plain.
        {"begun at the oldest", {{447, 10, b1, 128}, {500, 20, b1, 128}, {500, 30, b1, 128}, {500, 40}}, 22.5f, 31.25f},
        {"begun before it", {{500, 10, b1, 64}, {500, 20, b1, 128}, {500, 30, b1, 128}, {500, 40}}, 22.5f, 31.25f},
        {"begun after a plain step", {{447, 10}, {500, 20, b1, 128}, {500, 30, b1, 128}, {500, 40}}, 22.5f, 31.25f},
        {"a weight of 0 leaves it", {{447, 10, b1}, {500, 20, b1, 0}, {500, 30, b1, 128}, {500, 40}}, 20.0f, 30.0f},
        // The step after cur blends too, by its own weight: 22.5 + (40 - 22.5) / 4.
        {"the next step blending", {{447, 10, b1, 128}, {500, 20, b1, 128}, {500, 30, b1, 128}, {500, 40, b1, 64}},
         22.5f, (22.5f + 26.875f) / 2.0f},
        // Blend mode 0: its weight counts from cur's: (96 - 32) / 256 of the way.
        // (96 - 32) / 256: 16.875 + (40 - 16.875) / 4 = 22.65625.
        {"the next step's weight from cur's", {{447, 10, b1, 128}, {500, 20, b1, 128}, {500, 30, b1, 32}, {500, 40, kBlending, 96}},
         16.875f, (16.875f + 22.65625f) / 2.0f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        record(50, c.steps);
        ctrl.blendWeight = 0.5f;
        RpFrameNode nodes[RP_RING_FRAMES];
        rpBuildFrameNodes(kPerson, nodes);
        rpBlendChain(kPerson, &nodes[52]);
        EXPECT_FLOAT_EQ(poseA(), c.a) << c.what;
        gPoses.filled[kPerson] = false;
        at(52, 4);
        rpPosePerson(kPerson);
        EXPECT_FLOAT_EQ(drawnX(), c.drawn) << c.what;
    }
}

TEST_F(ReplayPoseTest, NothingIsPosedWithoutThePoseServices) {
    record(10, {{447, 0}, {447, 10}, {447, 20}, {447, 30}, {447, 40}});
    at(12, 0);
    rpPoseOps.eases = nullptr;
    rpPosePerson(kPerson);
    rpPoseOps = RpPoseOps{};
    rpPosePerson(kPerson);
    EXPECT_FALSE(gPoses.filled[kPerson]);
    rpPoseOps = RpPoseOps{framePose, blendPoses, eases};
    for (int person : {-1, 23}) rpPosePerson(person);  // outside the persons: nothing
    rpPosePerson(kPerson);
    EXPECT_FLOAT_EQ(drawnX(), 20.0f);
}

TEST_F(ReplayPoseTest, TheBlendIsRunFromTheLastStepThatWasNotBlending) {
    // Step 1 has a blend mode but no blend running: the chain starts there,
    // not at the blending step before it.
    const uint8_t b1 = kBlending | 1;
    record(0, {{447, 5, b1, 128}, {447, 10, 1}, {500, 20, b1, 128}, {500, 30, b1, 128}, {500, 40}});
    RpFrameNode nodes[RP_RING_FRAMES];
    rpBuildFrameNodes(kPerson, nodes);
    rpBlendChain(kPerson, &nodes[3]);
    EXPECT_FLOAT_EQ(poseA(), 22.5f);
}

TEST_F(ReplayPoseTest, StepsWithoutABlendModeArePassedOverToTheLastOfThem) {
    // From 10 (the step before the blend) the chain goes past the plain-mode
    // steps 20 and 30 to 40, then takes 50: (10 + 40) / 2 = 25, (25 + 50) / 2.
    const uint8_t b0 = kBlending, b1 = kBlending | 1;
    record(0, {{447, 10}, {500, 20, b0, 128}, {500, 30, b0, 128}, {500, 40, b0, 128}, {500, 50, b1, 128}, {500, 60}});
    RpFrameNode nodes[RP_RING_FRAMES];
    rpBuildFrameNodes(kPerson, nodes);
    rpBlendChain(kPerson, &nodes[4]);
    EXPECT_FLOAT_EQ(poseA(), 37.5f);
    EXPECT_FLOAT_EQ(poseB(), 60.0f) << "the plain step after cur as it is";
}

}  // namespace
