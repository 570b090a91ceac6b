// The replay recorder over scripted persons and ball: what one step writes,
// the coding of the frame before it, the net byte, the ring's reset, and
// that recording leaves the match as it found it.
#include "match/camera/replay/recorder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

namespace {

// Drives the replay recorder step by step over persons and a ball whose values the tests set by
// hand, then reads the ring and cursor it leaves. A step stores its own frame as whole-unit
// positions and recodes the frame before it as differences in sixteenths, so several tests take
// more than one step or convert the ring before comparing. The match state is global: the fixture
// points persons and ball at controllers and a model it owns, empties the ring, and gives the ball
// its former model back. Later tests read stored frames again through the restore calls and the
// net byte.
struct ReplayRecorderTest : ::testing::Test {
    MotionCtrl ctrl[MT_PERSONS]{};
    ObjModel ballModel{};
    ObjModel* savedModel = nullptr;
    void SetUp() override {
        rpDisplayInterimReset();
        mtPersonsReset();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].active = 1;
            ctrl[i].blendWeight = 1.0f;
        }
        savedModel = mtBall->model;
        mtBall->model = &ballModel;
        ballModel.drawn = 1;
        ballModel.quat[3] = 1.0f;
        mtGameModeWord = 0;
        mtReplayRecording = 1;
        mtGoal.packedState = 1;
        rpResetRing();
        // Set again because rpResetRing clears this flag outside game mode 10, as the reset test
        // below expects.
        mtReplayRecording = 1;
    }
    void TearDown() override {
        // mtBall is global and outlives the fixture, so without this it would keep pointing at
        // ballModel after that has gone.
        mtBall->model = savedModel;
        mtPersonsReset();
        rpDisplayInterimReset();
        mtReplayRecording = 0;
        mtGoal.packedState = 0;
    }
    // Person 3 at x0 + step x dx, the ball at -x.
    static void place(float x, float ballX) {
        // Only x varies between calls. The fixed y and z give differences of 0, and their
        // fractions show the truncation: -3.25 is stored as -3 and 100.5 as 100.
        mtPersons[3].pos[0] = x;
        mtPersons[3].pos[1] = -3.25f;
        mtPersons[3].pos[2] = 100.5f;
        mtBall->pos[0] = ballX;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = 0.0f;
    }
};

TEST_F(ReplayRecorderTest, SixStepsConvertedGiveEachFrameItsSuccessorPlusItsDifference) {
    // The path turns back once, from 1005.55 to 1004.1, so differences of both signs are coded.
    const float xs[6] = {1000.3f, 1002.9f, 1005.55f, 1004.1f, 1010.8f, 1013.45f};
    for (int f = 0; f < 6; f++) {
        place(xs[f], -xs[f]);
        rpRecordFrame();
    }
    EXPECT_EQ(rpCursor.frame, 6);
    EXPECT_EQ(rpCursor.lastWritten, 5);
    EXPECT_EQ(rpRing.frames[5].persons[3].x, 1013) << "the newest is the position truncated";
    // Traced: (1010.8 - 1013.45) x 16 = -42.4, stored as -42. The subtraction uses the unrounded
    // positions, so the fractions that the newest frame drops still count here.
    EXPECT_EQ(rpRing.frames[4].persons[3].x, int16_t(int32_t((1010.8f - 1013.45f) * 16.0f)))
        << "each older frame: (its position - the next one's) x 16";
    // Argument 0 turns the differences into positions, and 1 turns them back, as the cut test
    // below does. Until this call only frame 5 can be read as a position.
    rpConvertPositions(0);
    // The walk back: frame 5's value plus a sixteenth of each stored difference.
    float acc = 1013.0f;
    // Runs from new to old because each frame needs its successor's sum. The sum keeps its
    // fraction and only the stored copy is cut: 1013 - 42/16 = 1010.375 is stored as 1010, then
    // 1010.375 - 107/16 = 1003.6875 as 1003. Summing the stored integers instead would let the
    // lost fractions pile up.
    for (int f = 4; f >= 0; f--) {
        acc += float(int32_t((xs[f] - xs[f + 1]) * 16.0f)) / 16.0f;
        EXPECT_EQ(rpRing.frames[f].persons[3].x, int16_t(int32_t(acc))) << f;
    }
    EXPECT_EQ(rpRing.frames[4].persons[3].x, 1010) << "1013 + (-42 / 16), truncated";
    float ball = -1013.0f;
    for (int f = 4; f >= 0; f--) {
        ball += float(int32_t((xs[f + 1] - xs[f]) * 16.0f)) / 16.0f;
        EXPECT_EQ(rpRing.frames[f].ballX, int16_t(int32_t(ball))) << "the ball coded and walked back alike " << f;
    }
    // The ball's sum ends at -999.9375. Truncation gives -999 where rounding down would give
    // -1000. The ball was really at -1000.3, so a long walk back can end a little off the recorded
    // place.
    EXPECT_EQ(rpRing.frames[0].ballX, -999) << "truncated toward zero";
    // With differences of 0 the newest frame's truncated y and z carry back unchanged to every
    // older frame.
    EXPECT_EQ(rpRing.frames[2].persons[3].z, 100);
    EXPECT_EQ(rpRing.frames[2].persons[3].y, -3);
}

TEST_F(ReplayRecorderTest, TheNetByteGoesToTheNextFrameAndAfterFrame299ToTheSpare) {
    // Starts two slots before the end, so the first step writes frame 298 and the second writes
    // 299 and wraps.
    rpCursor.frame = 298;
    place(0.0f, 0.0f);
    mtGoal.packedState = 0x35;
    rpRecordFrame();
    EXPECT_EQ(rpRing.frames[299].netByte, 0x35);
    mtGoal.packedState = 0x42;
    rpRecordFrame();
    EXPECT_EQ(rpRing.spare[0], 0x42) << "frame 299's follower is the spare byte, not frame 0";
    EXPECT_EQ(rpRing.frames[0].netByte, 1) << "frame 0's byte is set to 1 every step";
    EXPECT_EQ(rpCursor.frame, 0) << "the write frame wraps";
    EXPECT_EQ(rpCursor.lastWritten, 299);
    EXPECT_EQ(rpReplayWriteFrame(), 0);
}

TEST_F(ReplayRecorderTest, BallOrientationAndTouchAreCodedInSixteenBits) {
    struct Case {
        float q;
        int16_t stored;
    } const cases[] = {{1.0f, -32768}, {0.5f, 16384}, {-0.25f, -8192}, {0.0f, 0}, {-1.0f, -32768}};
    // The scale is 32768: 0.5 gives 16384 and -0.25 gives -8192. 1.0 would need 32768, one more
    // than sixteen signed bits hold, and comes out as -32768. That is also the code of -1.0, so
    // the stored value cannot tell the two apart.
    for (const Case& c : cases) EXPECT_EQ(rpCodeQuatPart(c.q), c.stored) << c.q;
    ballModel.quat[0] = 0.5f;
    ballModel.quat[3] = 1.0f;
    mtBall->touchKind = 0x1234;
    place(0.0f, 0.0f);
    rpRecordFrame();
    EXPECT_EQ(rpRing.frames[0].ballQuat[0], 16384);
    EXPECT_EQ(rpRing.frames[0].ballQuat[3], -32768);
    EXPECT_EQ(rpRing.frames[0].ballTouch, 0x34) << "the touch kind's low byte";
}

TEST_F(ReplayRecorderTest, TheControllerIsCarriedAndAnAbsentPersonOnlyMarked) {
    MotionCtrl& c = ctrl[5];
    c.motionId = 1500;
    c.frame = 12.75f;
    c.mirror = 1;
    c.blendFrames = 4;
    c.blendWeight = 0.5f;
    c.blendRuns = 2;
    c.startFlag = 1;
    c.blendSrcId = 301;
    c.blendSrcFrame = 3.5f;
    c.blendSrcByte = 1;
    c.blendSrcWord = 0xbeef;
    c.modelFlag = 9;
    mtPersons[5].facing = 0x4321;
    ctrl[7].active = 0;
    // Old contents for the slot of person 7, who is inactive. The absent entry is written only in
    // part, and these values show which bits and fields survive.
    rpRing.frames[0].persons[7].motionWord = 0xab000000u | 12u;
    rpRing.frames[0].persons[7].facing = 77;
    place(0.0f, 0.0f);
    rpRecordFrame();
    const ReplayPersonEntry& e = rpRing.frames[0].persons[5];
    // The motion word is packed: bits 0 to 10 hold the motion, 11 the source's mirroring, 12 the
    // flag, 13 to 23 the source motion. The top eight bits are not the recorder's and must be left
    // as found.
    EXPECT_EQ(e.motionWord & 0x7ffu, 1500u);
    EXPECT_EQ((e.motionWord >> 13) & 0x7ffu, 301u);
    EXPECT_TRUE(e.motionWord & (1u << 11)) << "the source is mirrored";
    EXPECT_TRUE(e.motionWord & (1u << 12)) << "the flag byte is 1..127";
    EXPECT_EQ(e.flags, 2 | 4 | 8 | 16) << "blend mode 2, mirrored, blending, started";
    EXPECT_EQ(e.blendW, 127) << "0.5 x 255 truncated";
    EXPECT_FLOAT_EQ(e.frame, 12.75f);
    EXPECT_FLOAT_EQ(e.srcFrame, 3.5f);
    EXPECT_EQ(e.aux, 0xbeef);
    EXPECT_EQ(e.facing, 0x4321);
    const ReplayPersonEntry& still = rpRing.frames[0].persons[6];
    EXPECT_EQ(still.flags, 0);
    EXPECT_EQ(still.blendW, 1) << "not blending: weight byte 1";
    c.modelFlag = 200;
    rpRecordFrame();
    EXPECT_FALSE(rpRing.frames[1].persons[5].motionWord & (1u << 12)) << "a flag byte above 127 is not set";
    // Read after the second step, so it also shows that this step did not recode frame 0's marker
    // into a difference.
    const ReplayPersonEntry& absent = rpRing.frames[0].persons[7];
    EXPECT_EQ(absent.x, RP_EMPTY_X);
    EXPECT_EQ(absent.z, 8729);
    EXPECT_EQ(absent.motionWord, 0xab000000u | 274u) << "motion 274, the high byte kept";
    EXPECT_EQ(absent.facing, 77) << "nothing else touched";
}

TEST_F(ReplayRecorderTest, AnAbsentFrameIsNotRecodedWhenThePersonComesBack) {
    ctrl[3].active = 0;
    place(500.0f, 0.0f);
    rpRecordFrame();
    ctrl[3].active = 1;
    // Frame 0 is now the previous frame and would be recoded against 500. The result would no
    // longer equal the marker, and the absent person would be read as standing somewhere.
    rpRecordFrame();
    EXPECT_EQ(rpRing.frames[0].persons[3].x, RP_EMPTY_X) << "the absent frame keeps its marker";
    EXPECT_EQ(rpRing.frames[1].persons[3].x, 500);
}

TEST_F(ReplayRecorderTest, AJumpTooLongForSixteenBitsIsKeptAsACut) {
    // 1 unit a step, then a placement 5000 units away, then 1 unit again.
    const float xs[4] = {-2000.0f, -1999.0f, 3001.0f, 3002.0f};
    for (float x : xs) {
        place(x, x);
        rpRecordFrame();
    }
    // (-1999 - 3001) x 16 = -80000 does not fit in sixteen bits and would wrap to -14464, a false
    // step of -904 units. The cut mark says that x is a position and not a difference.
    EXPECT_EQ(rpRing.frames[1].persons[3].cut, RP_CUT);
    EXPECT_EQ(rpRing.frames[1].persons[3].x, -1999) << "held absolute, never wrapped";
    EXPECT_EQ(rpRing.frames[1].ballCut, RP_CUT);
    EXPECT_EQ(rpRing.frames[0].persons[3].cut, 0);
    EXPECT_EQ(rpRing.frames[0].persons[3].x, -16);
    // The walk back starts at 3002 and gives 3002 - 1 = 3001 for frame 2. At frame 1 the cut drops
    // the sum and takes up -1999 instead, from which frame 0 becomes -2000.
    rpConvertPositions(0);
    const int16_t want[4] = {-2000, -1999, 3001, 3002};
    for (int f = 0; f < 4; f++) {
        EXPECT_EQ(rpRing.frames[f].persons[3].x, want[f]) << f;
        EXPECT_EQ(rpRing.frames[f].ballX, want[f]) << f;
    }
    // Back to differences and again: the cut stays and the positions come back.
    rpConvertPositions(1);
    EXPECT_EQ(rpRing.frames[1].persons[3].cut, RP_CUT);
    EXPECT_EQ(rpRing.frames[1].persons[3].x, -1999);
    EXPECT_EQ(rpRing.frames[2].persons[3].x, -16);
    rpConvertPositions(0);
    for (int f = 0; f < 4; f++) EXPECT_EQ(rpRing.frames[f].persons[3].x, want[f]) << f;
    // The cut is not blended across: half way between frames 1 and 2 the
    // person stays on frame 1.
    rpCursor.oldest = 0;
    rpCursor.newest = 3;
    rpSeekFrame(1);
    // A subFrame of 4 is half way to the next frame. Blending over the cut would put the person at
    // (-1999 + 3001) / 2 = 501, where nobody ever stood.
    rpCursor.subFrame = 4;
    rpRestorePerson(3, 3, &rpRing);
    EXPECT_FLOAT_EQ(mtPersons[3].pos[0], -1999.0f);
    rpSeekFrame(2);
    rpCursor.subFrame = 4;
    rpRestorePerson(3, 3, &rpRing);
    EXPECT_FLOAT_EQ(mtPersons[3].pos[0], 3001.0f) << "an ordinary step still blends: (3001 + 3002) / 2 truncated";
}

TEST_F(ReplayRecorderTest, AJumpJustInsideSixteenBitsIsADifference) {
    const float xs[2] = {0.0f, 2047.0f};
    for (float x : xs) {
        place(x, 0.0f);
        rpRecordFrame();
    }
    EXPECT_EQ(rpRing.frames[0].persons[3].cut, 0);
    // (0 - 2047) x 16 = -32752, still inside the range.
    EXPECT_EQ(rpRing.frames[0].persons[3].x, -32752);
    // The limits are not symmetrical. A difference is the older position minus the newer, so a
    // step of +2048 units gives -32768 and fits, while a step of -2048 gives 32768 and must become
    // a cut.
    EXPECT_TRUE(rpFitsDifference(-32768));
    EXPECT_TRUE(rpFitsDifference(32767));
    EXPECT_FALSE(rpFitsDifference(-32769));
    EXPECT_FALSE(rpFitsDifference(32768));
}

TEST_F(ReplayRecorderTest, NoBlendIntoAnAbsentFrame) {
    // These are written as plain positions because the restore calls read a ring that is already
    // converted.
    rpRing.frames[0].persons[3].x = 1000;
    rpRing.frames[1].persons[3].x = RP_EMPTY_X;
    rpRing.frames[0].ballX = 200;
    rpRing.frames[1].ballX = RP_EMPTY_X;
    rpCursor.oldest = 0;
    rpCursor.newest = 1;
    rpSeekFrame(0);
    rpCursor.subFrame = 4;
    rpRestorePerson(3, 3, &rpRing);
    EXPECT_FLOAT_EQ(mtPersons[3].pos[0], 1000.0f) << "not half way to the marker";
    rpRestoreBall(&rpRing);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 200.0f);
}

TEST_F(ReplayRecorderTest, RecordingReadsTheMatchAndWritesNothingOfIt) {
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].pos[0] = 10.25f * float(i);
        ctrl[i].startFlag = 1;
        ctrl[i].blendFrames = 3;
        ctrl[i].blendWeight = 0.25f;
        ctrl[i].motionId = MotionId(100 + i);
    }
    mtBall->pos[0] = 77.7f;
    mtBall->touchKind = 9;
    PersonRecord persons[MT_PERSONS];
    MotionCtrl ctrls[MT_PERSONS];
    BallRecord ball;
    std::memcpy(persons, mtPersons, sizeof persons);
    std::memcpy(ctrls, ctrl, sizeof ctrls);
    std::memcpy(&ball, mtBall, sizeof ball);
    // More than one step, so the recoding of the previous frame is covered as well as the plain
    // write.
    for (int k = 0; k < 3; k++) rpRecordFrame();
    EXPECT_EQ(std::memcmp(persons, mtPersons, sizeof persons), 0);
    EXPECT_EQ(std::memcmp(ctrls, ctrl, sizeof ctrls), 0) << "the blend-started flags are the controllers' to clear";
    EXPECT_EQ(std::memcmp(&ball, mtBall, sizeof ball), 0);
}

TEST_F(ReplayRecorderTest, TheResetEmptiesEveryFrameOutsideGameModeTen) {
    place(0.0f, 0.0f);
    rpRecordFrame();
    rpRing.frames[7].persons[2].motionWord = 0xcd000000u | 55u | 66u << 13;
    rpRing.frames[7].persons[2].x = 123;
    rpRing.frames[7].bankA = 4;
    mtGameModeWord = 10;
    rpResetRing();
    EXPECT_EQ(rpRing.frames[0].persons[3].x, 0) << "game mode 10 leaves the ring";
    EXPECT_EQ(rpCursor.frame, 1);
    EXPECT_EQ(mtReplayRecording, 1);
    mtGameModeWord = 0;
    rpCursor.window[0] = 5;
    rpResetRing();
    // A ballX equal to the marker is what makes a frame count as empty.
    for (const ReplayFrame& f : rpRing.frames) ASSERT_EQ(f.ballX, RP_EMPTY_X);
    const ReplayPersonEntry& e = rpRing.frames[7].persons[2];
    EXPECT_EQ(e.motionWord, 0xcd000000u | 274u | 274u << 13) << "both motions 274, the high byte kept";
    // A person's old x survives the reset, so it cannot tell whether a frame holds anything.
    EXPECT_EQ(e.x, 123) << "positions are not touched";
    EXPECT_FLOAT_EQ(e.frame, 0.0f);
    EXPECT_EQ(rpRing.frames[7].bankA, 0);
    EXPECT_EQ(rpCursor.frame, 0);
    EXPECT_EQ(mtReplayRecording, 0);
    // The window is centred on write frame 0 and wraps backwards, hence 298 and 299 in front. The
    // 5 put into its first entry must be gone.
    const uint16_t window[5] = {298, 299, 0, 1, 2};
    for (int k = 0; k < 5; k++) EXPECT_EQ(rpCursor.window[k], window[k]) << k;
    mtReplayRecording = 1;
    EXPECT_FALSE(rpHasLastFrame()) << "a fresh ring has no previous frame";
    rpRecordFrame();
    EXPECT_TRUE(rpHasLastFrame());
}

TEST_F(ReplayRecorderTest, TheNetReadsTheFrameAfterTheShownOne) {
    // Exactly one lap. Step f leaves f & 0x7f in the byte of frame f + 1, and the last step leaves
    // 299 & 0x7f = 43 in the spare. One more step would start overwriting frame 0.
    for (int f = 0; f < 300; f++) {
        place(float(f), 0.0f);
        mtGoal.packedState = uint8_t(f & 0x7f);
        rpRecordFrame();
    }
    rpCursor.oldest = 0;
    rpCursor.newest = 299;
    rpShowing = 0;
    EXPECT_EQ(rpReplayNetByte(), 1) << "no replay shown: at rest";
    rpShowing = 1;
    rpSeekFrame(10);
    EXPECT_EQ(rpReplayNetByte(), 10) << "the byte written after frame 10";
    rpSeekFrame(299);
    EXPECT_EQ(rpReplayNetByte(), 299 & 0x7f) << "after frame 299: the spare byte";
    rpCursor.oldest = 100;
    rpCursor.newest = 150;
    // Frame 20's follower holds 20, so a result of 1 can only come from the range check.
    rpCursor.frame = 20;
    EXPECT_EQ(rpReplayNetByte(), 1) << "outside the played range";
    // A range wrapping past frame 299: its first and last frames are in it.
    rpCursor.oldest = 290;
    rpCursor.newest = 10;
    const struct {
        uint16_t frame;
        uint8_t byte;
    } wrapped[] = {{10, 10}, {290, 290 & 0x7f}, {0, 0}, {11, 1}, {289, 1}};
    // With oldest 290 above newest 10, a frame is in range when it is at least 290 or at most 10.
    // Frames 11 and 289 lie just outside and give the resting 1, although their followers hold 11
    // and 33.
    for (const auto& c : wrapped) {
        rpCursor.frame = c.frame;
        EXPECT_EQ(rpReplayNetByte(), c.byte) << c.frame;
    }
}

}  // namespace
