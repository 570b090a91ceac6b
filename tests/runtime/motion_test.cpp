// Motion controller: starting, stepping, looping, blending, the frame and end
// tests, positions in a play section, phase-keeping switches and the file table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "runtime/motion.h"
#include "runtime/object.h"
#include "support/reset.h"

namespace {

// The motion code reads its headers and lengths from the global bank, which def fills with
// pointers into heads. A test may therefore change heads[id] after def and the motion code sees
// it. An id without a def has no header after the reset.
class Motion : public ::testing::Test {
protected:
    MotionHeader heads[MOTION_HEADER_IDS] = {};
    MotionCtrl c{};
    void SetUp() override {
        c9Reset();
        c = MotionCtrl{};
    }
    // Enters motion id with its length in frames and header fields.
    void def(int id, int length, uint8_t flags = 0, uint8_t sectionStart = 0, uint8_t sectionEnd = 0) {
        // Section bounds are stored in units of two frames: 5 and 25 mean frames 10 to 50. A
        // section end of 0 stands for the motion's whole length.
        MotionHeader& h = heads[id];
        h = MotionHeader{};
        h.flags = flags;
        h.sectionStart = sectionStart;
        h.sectionEnd = sectionEnd;
        sysMotionBankPtr->headers[id] = &h;
        sysMotionBankPtr->frameCount[id] = length;
    }
    // Writes the frame after the start, past the start's own range test, so a case can begin at a
    // fraction such as 39.5 or beyond a section. The play counter is 0 afterwards.
    void startAt(int id, float frame) {
        sysMotionStart(&c, id, 0);
        c.frame = frame;
    }
};

TEST_F(Motion, ChangedIsSetByANewIdOnlyAndNeverByABlend) {
    def(5, 40);
    def(6, 40);
    sysMotionInit(&c, nullptr);
    EXPECT_EQ(c.motionId, MOTION_STAND);
    EXPECT_EQ(c.blendWeight, 1.0f);
    // 447 is the id the init has just set, so this start is a restart and not a change.
    sysMotionStart(&c, 447, 0);
    EXPECT_EQ(c.changed, 0) << "the same id as after the init";
    sysMotionStart(&c, 5, 0);
    EXPECT_EQ(c.changed, 1);
    sysMotionStart(&c, 5, 0);
    EXPECT_EQ(c.changed, 1) << "starting the same id again leaves it set";
    // The flag is cleared by hand because a start can raise it but does not lower it. Only from 0
    // can the next start show that the same id leaves it alone.
    c.changed = 0;
    sysMotionStart(&c, 5, 0);
    EXPECT_EQ(c.changed, 0) << "... and leaves it clear";
    // This goes from 5 to 6, a change of id that would raise the flag in a plain start.
    sysMotionBlendTo(&c, 6, 0.0f, 8);
    EXPECT_EQ(c.motionId, 6);
    EXPECT_EQ(c.changed, 0) << "a blend start never sets it";
    sysMotionBlendToPose(&c, 5, 0.0f, 8);
    sysMotionBlendFromPose(&c, 4);
    EXPECT_EQ(c.changed, 0);
}

TEST_F(Motion, InitRequestsARefreshOfTheObject) {
    EngineObject obj{};
    sysMotionInit(&c, &obj);
    EXPECT_EQ(obj.refresh, 1);
    EXPECT_EQ(c.speed, 1.0f);
    EXPECT_EQ(c.frame, 0.0f);
}

// The length itself is a permitted start frame: with 40 frames, 40 is kept and 41 falls back to 0.
// Id 1500 has no header here, so its 7 is taken as it is. It must stay the last case, since the
// header test after the loop looks at what it left.
TEST_F(Motion, StartOutsideTheLengthGoesToFrameZero) {
    def(5, 40);
    struct Case {
        int id;
        uint8_t start;
        float frame;
    };
    const Case cases[] = {{5, 10, 10.0f}, {5, 40, 40.0f}, {5, 41, 0.0f}, {1500, 7, 7.0f}};
    for (const Case& k : cases) {
        sysMotionStart(&c, k.id, k.start);
        EXPECT_EQ(c.frame, k.frame) << "id " << k.id << " start " << int(k.start);
        EXPECT_EQ(c.playCount, 0);
    }
    // An alias without data stops early: its start frame is not tested.
    EXPECT_EQ(c.header, nullptr);
}

TEST_F(Motion, SpeedZeroStepChangesNothing) {
    def(5, 40);
    // A blend is put in progress first, so that the weight and the blend length have something to
    // lose if a step with speed 0 did any work.
    sysMotionBlendTo(&c, 5, 10.0f, 8);
    c.speed = 0.0f;
    MotionCtrl before = c;
    for (int i = 0; i < 3; i++) sysMotionStep(&c);
    EXPECT_EQ(c.frame, before.frame);
    EXPECT_EQ(c.blendWeight, before.blendWeight) << "not even the blend weight";
    EXPECT_EQ(c.blendFrames, before.blendFrames);
    EXPECT_EQ(c.playCount, before.playCount);
    EXPECT_EQ(c.startFlag, before.startFlag);
}

TEST_F(Motion, EightFrameBlendWeightsAndALaterShorterBlendKeepsEight) {
    def(5, 100);
    def(6, 100);
    sysMotionBlendTo(&c, 5, 0.0f, 8);
    EXPECT_EQ(c.blendFrames, 8);
    // An eight-frame blend starts at 0.1375 and gains 1/8 a step. Six steps bring it to 0.8875;
    // the seventh would give 1.0125, is cut to 1 and ends the blend.
    EXPECT_NEAR(c.blendWeight, 0.1375f, 1e-6f);
    EXPECT_EQ(c.startFlag, 1);
    std::vector<float> weights;
    int steps = 0;
    // The bound of 20 keeps a blend that never ends from hanging the test; the step count after
    // the loop then reports it.
    while (c.blendFrames && steps < 20) {
        sysMotionStep(&c);
        weights.push_back(c.blendWeight);
        steps++;
        // Tested again after the step because the step that ends the blend also advances the
        // frame, so the held frame 0 no longer applies to it.
        if (c.blendFrames) {
            EXPECT_EQ(c.frame, 0.0f) << "held while blending (blend runs is 0)";
        }
    }
    ASSERT_EQ(steps, 7) << "ends on the step where the weight reaches 1";
    for (int i = 0; i < 6; i++) EXPECT_NEAR(weights[size_t(i)], 0.1375f + 0.125f * float(i + 1), 1e-5f) << i;
    EXPECT_EQ(weights.back(), 1.0f);
    EXPECT_EQ(c.blendSrcId, 5) << "blend done takes the current id";
    EXPECT_EQ(c.frame, 1.0f) << "the ending step advances";

    // No step runs between the two blends. The second one changes the target motion, but its 4
    // frames do not shorten the 8 already set, and the weight remains the one for eight frames.
    sysMotionBlendTo(&c, 6, 0.0f, 8);
    sysMotionBlendTo(&c, 5, 0.0f, 4);
    EXPECT_EQ(c.blendFrames, 8) << "a longer blend in progress stays";
    EXPECT_NEAR(c.blendWeight, 0.1375f, 1e-6f);
}

TEST_F(Motion, BlendFramesDivideByTheWholeBaseStep) {
    def(5, 100);
    // Blend lengths are given in frames at a base step of 1. With a step of 2, 8 becomes 8 / 2 = 4
    // steps, which lasts just as long, and the playing speed takes the base step as well.
    sysMotionBankPtr->baseFrameStep = 2.0f;  // 30 frames a second
    sysMotionBlendTo(&c, 5, 0.0f, 8);
    EXPECT_EQ(c.blendFrames, 4);
    EXPECT_EQ(c.speed, 2.0f);
}

TEST_F(Motion, ZeroFrameBlendIsNoBlend) {
    def(5, 100);
    def(6, 100);
    struct Case {
        float base;
        int frames;
    };
    // Three ways to arrive at no frames: 0 asked for, 1 / 2 rounded down to 0, and a base step of
    // 0.5 whose whole part is 0 and so cannot serve as a divisor.
    for (const Case& k : {Case{1.0f, 0}, Case{2.0f, 1}, Case{0.5f, 0}}) {
        c = MotionCtrl{};
        sysMotionBankPtr->baseFrameStep = k.base;
        sysMotionStart(&c, 5, 0);
        sysMotionBlendTo(&c, 6, 3.0f, k.frames);
        SCOPED_TRACE(testing::Message() << "base " << k.base << " frames " << k.frames);
        EXPECT_EQ(c.blendFrames, 0);
        EXPECT_EQ(c.blendWeight, 1.0f) << "no division by zero";
        // The frame is already 3 here, but a motion just begun by a blend start does not report
        // its first frame until a step has run.
        EXPECT_EQ(sysMotionIsAtFrame(&c, 3.0f), 0) << "just started";
        sysMotionStep(&c);
        EXPECT_EQ(c.frame, 3.0f + k.base) << "the frame runs at once";
        EXPECT_EQ(c.blendWeight, 1.0f);
        EXPECT_EQ(sysMotionIsAtFrame(&c, 3.0f + k.base), 1);
    }
}

TEST_F(Motion, LoopWrapsWithTheEndCounterOnceAndAPlainMotionStays) {
    def(5, 40, MOTION_LOOP);
    def(6, 40);
    // 39.5 + 1 = 40.5 is past the length 40, and a looping motion keeps the rest, 0.5, so no time
    // is lost at the wrap.
    startAt(5, 39.5f);
    sysMotionStep(&c);
    EXPECT_FLOAT_EQ(c.frame, 0.5f);
    EXPECT_EQ(c.playCount, MOTION_ENDED);
    EXPECT_EQ(sysMotionEnded(&c), 1);
    sysMotionStep(&c);
    EXPECT_FLOAT_EQ(c.frame, 1.5f);
    // The end test matches the mark exactly, so a loop reports its end on one step; after that the
    // counter is one higher and the test is 0 again.
    EXPECT_EQ(c.playCount, 32768) << "the counter counts on from the end mark";
    EXPECT_EQ(sysMotionEnded(&c), 0);

    // 38.5 goes to 39.5, an ordinary counted step. The next would be 40.5, which a motion without
    // the loop flag cuts to 40. It stays there and sets the end mark again at every step.
    startAt(6, 38.5f);
    sysMotionStep(&c);
    EXPECT_EQ(c.playCount, 1);
    for (int i = 0; i < 3; i++) {
        sysMotionStep(&c);
        EXPECT_EQ(c.frame, 40.0f);
        EXPECT_EQ(c.playCount, MOTION_ENDED) << "every later step";
    }
    // Near enough to the end counts as the end.
    startAt(6, 38.9995f);
    sysMotionStep(&c);
    EXPECT_EQ(c.frame, 40.0f);
}

TEST_F(Motion, FrameTestsPassEachFrameOnceAndWaitForAHeldBlend) {
    def(5, 100);
    sysMotionStart(&c, 5, 0);
    // Steps of 1.5 reach 9 exactly on the sixth. Twenty steps end at frame 30, well short of the
    // length 100, so a second pass could not come from a loop.
    c.speed = 1.5f;
    int passes = 0;
    for (int i = 0; i < 20; i++) {
        sysMotionStep(&c);
        passes += sysMotionIsAtFrame(&c, 9.0f);
    }
    EXPECT_EQ(passes, 1) << "frame 9 is passed on one step only";
    startAt(0, 9.0f);
    EXPECT_EQ(sysMotionIsAtFrame(&c, 9.0f), 0) << "id 0 is no motion";
    startAt(5, 9.0f);
    EXPECT_EQ(sysMotionIsAtFrame(&c, 9.0f), 1);
    // The same frame 9 that has just matched no longer does, because a blend that holds the frame
    // would otherwise report it at every step until the blend is over.
    sysMotionBlendTo(&c, 5, 9.0f, 8);
    EXPECT_EQ(sysMotionIsAtFrame(&c, 9.0f), 0) << "held blend in progress";
    sysMotionBlendFromPose(&c, 8);
    EXPECT_EQ(sysMotionIsAtFrame(&c, 9.0f), 1) << "a running blend does not hold";
}

TEST_F(Motion, EventFrameAndPositionTests) {
    def(5, 60, 0, 5, 25);
    // The event frame is stored halved like the section bounds, so 10 is met at frame 20.
    heads[5].eventFrame = 10;
    startAt(5, 20.0f);
    EXPECT_EQ(sysMotionAtEventFrame(&c), 1);
    EXPECT_EQ(sysMotionIsAtPos(&c, 2500), 1) << "a quarter of 10..50 is frame 20";
    EXPECT_EQ(sysMotionIsAtPos(&c, 5000), 0);
}

TEST_F(Motion, EndedTestAndKeepInLoop) {
    def(5, 40);
    def(6, 40, 0, 5, 15);
    def(7, 40, MOTION_LOOP, 5, 15);
    sysMotionStart(&c, 5, 0);
    EXPECT_EQ(sysMotionEnded(&c), 0) << "a new id is not the same motion restarted";
    // With the flag down and the play counter at 0, the state is that of the same id started
    // again, which counts as the end of its previous run. One step moves the counter on and the
    // answer returns to 0.
    c.changed = 0;
    EXPECT_EQ(sysMotionEnded(&c), 1) << "restarted from the beginning";
    sysMotionStep(&c);
    EXPECT_EQ(sysMotionEnded(&c), 0);

    struct Case {
        int id;
        float frame;
        uint16_t count;
        float after;
    };
    // The section 5..15 is frames 10 to 30, so 31 lies past its end and 29 inside. A looping
    // motion that has ended goes to frame 0 and not to its section start 10.
    const Case cases[] = {
        {6, 40.0f, MOTION_ENDED, 10.0f},  // ended: back to its section start
        {7, 3.0f, MOTION_ENDED, 0.0f},    // ended and looping: frame 0
        {5, 40.0f, MOTION_ENDED, 40.0f},  // ended without a section start: stays
        {6, 31.0f, 4, 10.0f},             // past the section end: back to its start
        {6, 29.0f, 4, 29.0f},             // inside the section
    };
    for (const Case& k : cases) {
        startAt(k.id, k.frame);
        // Raised so that the restart rule tested above plays no part; the cases turn on the
        // counter and the frame.
        c.changed = 1;
        c.playCount = k.count;
        sysMotionKeepInLoop(&c);
        EXPECT_EQ(c.frame, k.after) << "id " << k.id << " frame " << k.frame;
    }
}

TEST_F(Motion, PositionToFrameOverTheSectionAndTheWhole) {
    def(5, 60, 0, 5, 25);  // section 10..50
    def(6, 60, 0, 5, 0);   // section 10..60 (its end is the length)
    def(7, 40, 0, 0, 30);  // section end 60 lies past the length 40
    struct Case {
        int id, pos, whole, frame;
    };
    // The frame is start + pos x (end - start) / 10000, rounded to nearest: 1234 over 10..50 is 10
    // + 4.936 = 14.936, so 15. With whole set the span is 0 to the length, and 10000 gives 60
    // instead of 50.
    const Case cases[] = {
        {5, 0, 0, 10},     {5, 10000, 0, 50}, {5, 5000, 0, 30}, {5, 2500, 0, 20},
        {5, 1234, 0, 15},  // 14.936 rounds up
        {5, 9999, 0, 50},  // 49.996 rounds up
        {5, 10000, 1, 60}, {5, 0, 1, 0},      {6, 10000, 0, 60}, {6, 5000, 0, 35},
        {7, 10000, 0, 40},  // capped at the length
    };
    for (const Case& k : cases)
        EXPECT_EQ(sysMotionPosToFrame(k.id, k.pos, k.whole), k.frame)
            << "id " << k.id << " pos " << k.pos << " whole " << k.whole;
}

TEST_F(Motion, GetPosEdges) {
    def(5, 60, 0, 5, 25);  // section 10..50
    def(8, 0);             // no length, no section: nothing to divide
    struct Case {
        int id;
        float frame;
        int pos;
    };
    const Case cases[] = {{5, 0.0f, 0},      {5, 10.9f, 0},     {5, 11.0f, 250}, {5, 30.0f, 5000},
                          {5, 49.9f, 9750},  {5, 50.0f, 10000}, {5, 59.0f, 10000}, {8, 1.0f, 10000}};
    for (const Case& k : cases) {
        startAt(k.id, 0.0f);
        c.frame = k.frame;
        EXPECT_EQ(sysMotionGetPos(&c), k.pos) << "id " << k.id << " frame " << k.frame;
    }
}

TEST_F(Motion, StartsAtPositionsAndChains) {
    def(5, 60, 0, 5, 25);
    def(6, 60, MOTION_WHOLE_POS);
    heads[6].followId = 5;
    heads[6].followPos = 5000;
    def(9, 60);
    heads[9].followId = 5;
    heads[9].followPos = 5000;
    // The two starts treat a position above 10000 differently. Over the section 12500 becomes
    // 2500, a quarter of 10..50, so frame 20; over the whole it is cut to 10000, the last frame
    // 60.
    EXPECT_EQ(sysMotionStartAtPos(&c, 5, 12500), 20.0f) << "above 10000 taken mod 10000";
    EXPECT_EQ(sysMotionStartAtWholePos(&c, 5, 12500), 60.0f) << "above 10000 capped";
    // The motion being left names its follower and the position to enter it, and its own flag
    // chooses the span. Half of the whole 0..60 is 30, and half of the section 10..50 is 10 + 20 =
    // 30.
    sysMotionStart(&c, 6, 0);
    sysMotionChainNext(&c);
    EXPECT_EQ(c.motionId, 5);
    EXPECT_EQ(c.frame, 30.0f) << "whole motion: the leaving header has bit 7";
    sysMotionStart(&c, 9, 0);
    sysMotionChainNextBlend(&c);
    EXPECT_EQ(c.frame, 30.0f) << "over the section";
    EXPECT_EQ(c.blendFrames, 4);
    EXPECT_EQ(c.blendRuns, 1);
}

TEST_F(Motion, SpeedPercent) {
    sysMotionBankPtr->baseFrameStep = 2.0f;
    // The percentage is a change relative to the base step and not to the present speed: after -50
    // has set 1.0, 100 gives 2 x 2 = 4.0 and not 2.0. At -100 the motion stands still.
    for (auto [pct, speed] : {std::pair{0, 2.0f}, {-50, 1.0f}, {100, 4.0f}, {-100, 0.0f}}) {
        sysMotionSetSpeedPct(&c, pct);
        EXPECT_FLOAT_EQ(c.speed, speed) << pct;
    }
}

TEST_F(Motion, CycleSwitchKeepsThePhaseAfterAThreeFrameBlend) {
    def(20, 40, MOTION_LOOP);         // section 0..40
    def(21, 32, MOTION_LOOP, 2, 14);  // section 4..28
    def(30, 50);                      // not a cycle
    startAt(20, 20.0f);
    // Frame 20 of 0..40 is half the cycle, and half of 4..28 is 16. Adding half a frame gives
    // 16.5.
    sysMotionSwitchKeepPhase(&c, 21, c.frame);
    EXPECT_EQ(c.motionId, 21);
    EXPECT_FLOAT_EQ(c.frame, 16.5f) << "the middle of 4..28, plus half a frame";
    EXPECT_EQ(c.blendFrames, 3);
    EXPECT_EQ(c.blendRuns, 1);
    EXPECT_EQ(c.blendSrcId, 0) << "the blend source is the shown pose";
    EXPECT_EQ(c.changed, 1);

    struct Case {
        int from;
        float at;
        int to;
        float frame;
    };
    // Phase is carried over between two cycles only; when either side is a plain motion, the new
    // one begins at its section start. A frame outside the old section is held to the nearer end
    // of the new one.
    const Case cases[] = {
        {20, 20.0f, 30, 0.0f},    // into a plain motion: its section start
        {30, 20.0f, 21, 4.0f},    // out of a plain motion
        {21, 2.0f, 20, 0.0f},     // before the old section: the new start
        {21, 30.0f, 20, 40.0f},   // after it: the new section end
        {21, 28.0f, 20, 0.5f},    // the old end maps to 40.5, past the length: wraps
        {20, 39.0f, 21, 27.9f},   // 39 x 100 / 40 x 24 x 0.01 + 4 + 0.5
    };
    for (const Case& k : cases) {
        // A fresh controller per case, since a blend left running from the previous case would
        // affect the next and a switch to the id already playing does nothing.
        c = MotionCtrl{};
        startAt(k.from, k.at);
        sysMotionSwitchKeepPhase(&c, k.to, c.frame);
        EXPECT_NEAR(c.frame, k.frame, 1e-4f) << k.from << " at " << k.at << " to " << k.to;
    }
    c = MotionCtrl{};
    startAt(21, 10.0f);
    sysMotionSwitchKeepPhase(&c, 21, 3.0f);
    EXPECT_EQ(c.frame, 10.0f) << "the same id: nothing";
    EXPECT_EQ(c.blendFrames, 0);
}

TEST_F(Motion, SideSwitchShiftsHalfACycle) {
    def(20, 40, MOTION_LOOP);
    def(21, 32, MOTION_LOOP);
    def(182, 40, MOTION_LOOP, 2, 18);  // section 4..36
    def(199, 40, MOTION_LOOP);
    struct Case {
        int from;
        float at;
        int to;
        uint8_t side;
        float frame;
    };
    // The phase is mapped as in the plain switch, then a change of side adds half the new cycle so
    // that the other foot leads. From 20 at frame 10 that is 8 + 0.5 = 8.5, plus 16 = 24.5. For
    // the same id there is no mapping and no half frame: 10 + 20 = 30.
    const Case cases[] = {
        {20, 10.0f, 21, 0, 8.5f},   // same side: the phase only
        {20, 10.0f, 21, 1, 24.5f},  // other side: plus half the length 32
        {20, 30.0f, 21, 1, 8.5f},   // 24.5 + 16 wraps past 32
        {20, 10.0f, 182, 1, 28.5f}, // 12.5 + half the section 4..36
        {20, 20.0f, 182, 1, 4.5f},  // 20.5 + 16 past 36 goes back by 32
        {20, 30.0f, 182, 1, 12.5f}, // 28.5 + 16 likewise
        {20, 10.0f, 20, 1, 30.0f},  // the same id still shifts
    };
    for (const Case& k : cases) {
        // Clears the mirror as well, so that side 0 in a case means the same side and side 1 the
        // other.
        c = MotionCtrl{};
        startAt(k.from, k.at);
        sysMotionSwitchSide(&c, k.to, k.side);
        EXPECT_FLOAT_EQ(c.frame, k.frame) << k.from << " at " << k.at << " to " << k.to << " side " << int(k.side);
        EXPECT_EQ(c.mirror, k.side);
    }
    c = MotionCtrl{};
    startAt(20, 10.0f);
    sysMotionSwitchSide(&c, 199, 0);
    EXPECT_EQ(c.blendFrames, 6) << "into 199 on the same side: a six-frame blend";
}

TEST_F(Motion, SwitchBlendOnlyOnANewId) {
    def(5, 40);
    def(6, 40);
    startAt(5, 12.0f);
    // A switch to the motion already playing must not disturb it, so the asked frame 3 is ignored
    // and 12 stays.
    sysMotionSwitchBlend(&c, 5, 3.0f);
    EXPECT_EQ(c.frame, 12.0f);
    // The start frame loses its fraction: 3.7 becomes 3.
    sysMotionSwitchBlend(&c, 6, 3.7f);
    EXPECT_EQ(c.motionId, 6);
    EXPECT_EQ(c.frame, 3.0f);
    EXPECT_EQ(c.blendFrames, 4);
}

TEST_F(Motion, PoseBlendsFlipThePoseBufferOncePerShownFrame) {
    def(5, 40);
    EngineObject obj{};
    c.object = &obj;
    // A pose blend moves the object to its other pose buffer, leaving the shown pose in the first
    // as the source. poseToggled records that this has been done.
    sysMotionBlendToPose(&c, 5, 0.0f, 4);
    EXPECT_EQ(obj.poseBuffer, 1);
    EXPECT_EQ(c.poseToggled, 1);
    EXPECT_EQ(c.poseBlend, 1);
    EXPECT_EQ(c.blendRuns, 1);
    // A second flip before posing would lead back to the buffer that holds the shown pose and
    // overwrite the blend's source. Posing the nodes clears the mark, after which the next pose
    // blend may flip again.
    sysMotionBlendFromPose(&c, 4);
    EXPECT_EQ(obj.poseBuffer, 1) << "not again before the pose is shown";
    sysMotionPoseNodes(&c, nullptr, nullptr);
    EXPECT_EQ(c.poseToggled, 0);
    sysMotionBlendFromPose(&c, 4);
    EXPECT_EQ(obj.poseBuffer, 0);
}

TEST_F(Motion, ExtraMotionFileTable) {
    // 160 is one past the last table position, 159, and means not found. A position outside the
    // table, or a missing table, gives the id 0.
    EXPECT_EQ(sysMotionBankFindFile(0x10022), 160) << "no table yet";
    EXPECT_EQ(sysMotionBankFileId(0), 0u);
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    struct Case {
        int pos;
        FileId id;
    };
    const Case cases[] = {{0, 0x10022},  {16, 0x10032},  {17, 0x1003e},  {49, 0x10071},  {50, 0x100a1},
                          {83, 0x10100}, {84, 0x10207},  {105, 0x1021c}, {106, 0x10105}, {141, 0x10128},
                          {142, 0x1015f}, {147, 0x10165}, {148, 0x10190}, {159, 0x1019b}};
    // Each pair is looked up in both directions, so a table entry out of place or entered twice
    // shows up.
    for (const Case& k : cases) {
        EXPECT_EQ(sysMotionBankFileId(k.pos), k.id) << k.pos;
        EXPECT_EQ(sysMotionBankFindFile(k.id), k.pos) << k.pos;
    }
    EXPECT_EQ(sysMotionBankFindFile(0x10023 + 0x1000), 160) << "absent";
    EXPECT_EQ(sysMotionBankFileId(160), 0u);
    EXPECT_EQ(sysMotionBankFileId(-1), 0u);
}

TEST_F(Motion, CycleListAndSectionQueries) {
    int cycles = 0;
    for (int id = 0; id < MOTION_HEADER_IDS; id++) cycles += sysMotionIsCycle(id);
    // The total guards the whole cycle list: an id added or lost by mistake changes it even if it
    // is not among those tested singly.
    EXPECT_EQ(cycles, 43);
    EXPECT_EQ(sysMotionIsCycle(17), 1);
    EXPECT_EQ(sysMotionIsCycle(1159), 1);
    EXPECT_EQ(sysMotionIsCycle(447), 0);
    // A length beyond 16 bits. The section end keeps the low half, 70000 - 65536 = 4464, while the
    // section length is worked out from the full value: 70000 - 6 = 69994.
    def(5, 70000, 0, 3, 0);
    EXPECT_EQ(sysMotionSectionStart(5), 6);
    EXPECT_EQ(sysMotionSectionEnd(5), 70000 & 0xffff) << "the low 16 bits of the length";
    EXPECT_EQ(sysMotionSectionLength(5), 70000 - 6);
    EXPECT_EQ(sysMotionGetHeader(-1), nullptr);
    EXPECT_EQ(sysMotionGetHeader(MOTION_HEADER_IDS), nullptr);
    EXPECT_EQ(sysMotionGetData(MOTION_DATA_IDS), nullptr);
}

TEST_F(Motion, FramePointsToWorldByFacingMirrorAndPosition) {
    EngineObject obj{};
    // The object reaches its position through this pointer, so it has to be aimed at the inline
    // storage before the query.
    obj.position = obj.inlinePos;
    obj.inlinePos[0] = 100.0f;
    obj.inlinePos[2] = 50.0f;
    obj.boneScales[3][3] = 0.125f;  // scale 1.0 once multiplied by 8
    const int16_t a[3] = {10, 20, 30}, b[3] = {14, 20, 30};
    struct Case {
        uint16_t facing;
        uint8_t mirror, count;
        float scale;
        std::array<float, 3> world;
    };
    // Facing is a full turn in 65536 steps, and 49152 is where x keeps its direction. The point's
    // z is taken away from the position there: 100 + 10 and 50 - 30 give 110 and 20. At facing 0
    // the axes change places: 100 - 30 = 70 and 50 - 10 = 40.
    const Case cases[] = {
        {49152, 0, 1, 0.125f, {110, 20, 20}},  // no turn: the point moves by the position
        {49152, 1, 1, 0.125f, {90, 20, 20}},   // mirrored across x
        {49152, 0, 2, 0.125f, {112, 20, 20}},  // the mean of two points
        {49152, 0, 1, 0.25f, {120, 40, -10}},  // a body node twice the size
        {0, 0, 1, 0.125f, {70, 20, 40}},       // a quarter turn
    };
    for (const Case& k : cases) {
        obj.boneScales[3][3] = k.scale;
        // Both points are always passed, but b counts only when count is 2: the mean x is then (10
        // + 14) / 2 = 12, which gives 112.
        MotionPointQuery q{&obj, 30, k.mirror, 0.0f, k.facing, 3, k.count, {a, b}};
        float out[3];
        sysMotionPointToWorld(out, &q);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(out[i], k.world[size_t(i)], 1e-3f)
                << "facing " << k.facing << " mirror " << int(k.mirror) << " points " << int(k.count) << " axis " << i;
    }
}

}  // namespace
