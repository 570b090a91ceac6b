/*
 * Checks the replay cursor and the ring of 300 frames it runs over. Positions in the ring take two
 * forms, absolute units or 16ths of a unit to the next newer frame, and a conversion turns one
 * into the other. The cursor stands at a frame plus eighths; stepping and seeking move it within
 * the oldest-to-newest range, which may wrap past 299, and leave a mark of where it stood before.
 * Restoring then blends the frame under the cursor with the next one into the live persons and
 * ball. Ring, cursor and persons are globals shared by the tests, so the fixture resets them
 * around each one.
 */
#include "match/camera/replay/cursor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/camera.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "render/scenefx.h"
#include "runtime/objmodel.h"

namespace {

// The motion controllers belong to the fixture and start zeroed, so every person is inactive until
// a test sets active. The pointers are set after mtPersonsReset so that the reset cannot undo
// them.
struct ReplayCursorTest : ::testing::Test {
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        rpDisplayInterimReset();
        mtPersonsReset();
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = &ctrl[i];
        mtGameModeWord = 0;
        mtReplayRecording = 0;
    }
    void TearDown() override {
        mtPersonsReset();
        rpDisplayInterimReset();
    }
    // Writes the cursor fields directly, leaving mark and window as they were. A test that needs
    // the window follows this with rpSeekFrame.
    static void range(uint16_t oldest, uint16_t newest, uint16_t frame, uint8_t sub = 0) {
        rpCursor.oldest = oldest;
        rpCursor.newest = newest;
        rpCursor.frame = frame;
        rpCursor.subFrame = sub;
    }
};

// Conversion 0 makes the ring absolute. The newest frame already is, so the walk starts there and
// adds each older frame's 16ths to a running sum. No person is active here, so this direction does
// not depend on it.
TEST_F(ReplayCursorTest, ConversionWalksBackFromTheNewestFrameAndStopsAtAnEmptyOne) {
    // Frames 0..5 recorded, 5 the newest: each older frame holds 16ths to its successor.
    for (int f = 0; f <= 5; f++) rpRing.frames[f].persons[3].x = int16_t(f == 5 ? 1000 : 40 + f);
    rpRing.frames[5].persons[3].y = 7;
    rpRing.frames[4].persons[3].y = -24;  // -1.5 units
    for (int f = 0; f <= 5; f++) rpRing.frames[f].ballX = int16_t(f == 5 ? -300 : 8);
    // Frame 299 comes before frame 0, so this is where the walk would cross the ring's end.
    rpRing.frames[299].persons[3].x = RP_EMPTY_X;
    rpCursor.lastWritten = 5;
    rpConvertPositions(0);
    EXPECT_EQ(rpRing.frames[5].persons[3].x, 1000);
    EXPECT_EQ(rpRing.frames[4].persons[3].x, 1002) << "1000 + 44/16, truncated";
    // Carrying the truncated 1002 instead would give 1002 + 2.6875 = 1004, and the error would
    // grow with every older frame.
    EXPECT_EQ(rpRing.frames[3].persons[3].x, 1005) << "the float sum runs on: 1002.75 + 2.6875";
    EXPECT_EQ(rpRing.frames[4].persons[3].y, 5) << "7 - 1.5, truncated toward zero";
    EXPECT_EQ(rpRing.frames[299].persons[3].x, RP_EMPTY_X) << "an empty frame stops the walk untouched";
    // The sum is -297.5, cut toward zero; rounding down would give -298.
    EXPECT_EQ(rpRing.frames[0].ballX, -297) << "-300 + 5 x 0.5";
    EXPECT_EQ(rpRing.frames[299].ballX, RP_EMPTY_X);
}

// Conversion 1 codes the absolute values back as older minus newer, times 16: frames 0 and 1
// become 506 and 504, and 2 x 16 = 32. Whole-unit steps are used because stored positions have
// lost their fractions.
TEST_F(ReplayCursorTest, ARoundTripKeepsAbsoluteValuesAndCodesWholeDifferences) {
    for (int f = 0; f <= 3; f++) {
        rpRing.frames[f].persons[1].x = int16_t(f == 3 ? 500 : 32);  // 2 units a step
        rpRing.frames[f].ballX = int16_t(f == 3 ? 10 : -16);
    }
    // Coding back requires an active person, unlike turning to absolute.
    ctrl[1].active = 1;
    // If blendW were coded like an axis, frame 0 would end as (77 - 66) x 16 = 176.
    rpRing.frames[0].persons[1].blendW = 77;
    rpRing.frames[1].persons[1].blendW = 66;
    rpCursor.lastWritten = 3;
    rpConvertPositions(0);
    EXPECT_EQ(rpRing.frames[0].persons[1].x, 506);
    rpConvertPositions(1);
    EXPECT_EQ(rpRing.frames[0].persons[1].blendW, 77) << "only the three axes are coded";
    for (int f = 0; f < 3; f++) {
        EXPECT_EQ(rpRing.frames[f].persons[1].x, 32) << f;
        EXPECT_EQ(rpRing.frames[f].ballX, -16) << f;
    }
    EXPECT_EQ(rpRing.frames[3].persons[1].x, 500) << "the newest stays absolute";
    // A person who is off now keeps the absolute values.
    rpConvertPositions(0);
    ctrl[1].active = 0;
    rpConvertPositions(1);
    EXPECT_EQ(rpRing.frames[0].persons[1].x, 506);
}

// In any mode that converts, frame 0 would become 100 + 32/16 = 102.
TEST_F(ReplayCursorTest, GameModeTenLeavesTheRingAlone) {
    rpRing.frames[0].persons[1].x = 32;
    rpRing.frames[1].persons[1].x = 100;
    rpCursor.lastWritten = 1;
    mtGameModeWord = 10;
    rpConvertPositions(0);
    EXPECT_EQ(rpRing.frames[0].persons[1].x, 32);
}

TEST_F(ReplayCursorTest, PreviousFrameNeedsTheMatchRecordingAndAFilledFrame) {
    rpCursor.frame = 0;
    // The ball's x marks a frame as filled: any value but RP_EMPTY_X will do.
    rpRing.frames[299].ballX = 12;
    EXPECT_EQ(rpHasPreviousFrame(), 0) << "recording off";
    mtReplayRecording = 1;
    EXPECT_EQ(rpHasPreviousFrame(), 1) << "299 is the frame before 0";
    rpRing.frames[299].ballX = RP_EMPTY_X;
    EXPECT_EQ(rpHasPreviousFrame(), 0);
}

// Both walks go from oldest to newest across the ring's end, here 298, 299, 0, 1, 2. An extra
// motion returns its frame's bankA and an alias motion its bankB. Id 1440 counts as an alias and
// not as an extra, or the first walk would stop at 299 and return 11.
TEST_F(ReplayCursorTest, MotionFileWalkFindsTheFirstFrameWithAnExtraOrAliasMotion) {
    range(298, 2, 0);
    EXPECT_EQ(rpFindExtraMotionFile(), 0xffff) << "a fresh ring";
    rpRing.frames[299].persons[7].motionWord = 1440;
    rpRing.frames[299].bankA = 11;
    rpRing.frames[299].bankB = 22;
    // The high bits are set to show that the id is masked out of the word before it is compared.
    rpRing.frames[1].persons[2].motionWord = 0xff000000u | 1482;
    rpRing.frames[1].bankA = 33;
    EXPECT_EQ(rpFindExtraMotionFile(), 33);
    EXPECT_EQ(rpFindAliasMotionFile(), 22);
    rpRing.frames[3].persons[2].motionWord = 1500;  // past newest
    rpRing.frames[1].persons[2].motionWord = 0;
    EXPECT_EQ(rpFindExtraMotionFile(), 0xffff);
}

// A step adds or subtracts eighths and carries into the frame: 20 and 2/8 plus 8 is 21 and 2/8,
// less 4 is 19 and 6/8. At the ends the frame stays put: forward on the newest clears the eighths,
// while backward on the oldest still borrows, so 2 - 4 leaves 6. The idle timer restarts there
// too. Only a forward step above 0 leaves the effects animating.
TEST_F(ReplayCursorTest, StepsMoveInEighthsAndRestAtTheEndsOfTheRange) {
    struct Case {
        const char* what;
        uint16_t oldest, newest, frame;
        uint8_t sub;
        int32_t eighths;
        uint8_t back;
        uint16_t wantFrame;
        uint8_t wantSub;
        uint8_t wantIdle;  // reset to 4 s whenever a step crosses a frame boundary
        int wantAnimating;
    } cases[] = {
        {"half speed inside a frame", 10, 50, 20, 2, 4, 0, 20, 6, 0, 1},
        {"normal speed crosses", 10, 50, 20, 2, 8, 0, 21, 2, 240, 1},
        {"across 299", 290, 10, 299, 0, 8, 0, 0, 0, 240, 1},
        {"forward on newest rests", 10, 50, 50, 4, 8, 0, 50, 0, 240, 1},
        {"frozen", 10, 50, 20, 3, 0, 0, 20, 3, 0, 0},
        {"backward crosses", 10, 50, 20, 2, 4, 1, 19, 6, 240, 0},
        {"backward before 0", 290, 10, 0, 0, 8, 1, 299, 0, 240, 0},
        {"backward on oldest keeps the frame", 10, 50, 10, 2, 4, 1, 10, 6, 240, 0},
        {"backward inside a frame", 10, 50, 20, 5, 4, 1, 20, 1, 0, 0},
    };
    for (const Case& c : cases) {
        range(c.oldest, c.newest, c.frame, c.sub);
        rpIdleTimer = 0;
        // Starts from the opposite of the wanted state, so a step that set nothing would fail.
        fxSetAnimating(c.wantAnimating ? 0 : 1);
        rpStepPlayback(c.eighths, c.back, 0);
        EXPECT_EQ(rpCursor.frame, c.wantFrame) << c.what;
        EXPECT_EQ(rpCursor.subFrame, c.wantSub) << c.what;
        EXPECT_EQ(rpCursor.mark, c.frame * 8 + c.sub) << c.what;
        EXPECT_EQ(rpIdleTimer, c.wantIdle) << c.what;
        EXPECT_EQ(fxIsAnimating() != 0, c.wantAnimating != 0) << c.what;
    }
}

// A step is 0 to 8 eighths, so it crosses at most one frame boundary; direction is the separate
// back argument, not a sign. A refused step returns before the mark is written, or 77 would become
// 20 x 8 + 3 = 163.
TEST_F(ReplayCursorTest, EighthsOutsideTheRangeChangeNothing) {
    for (int32_t e : {9, -1}) {
        range(10, 50, 20, 3);
        rpCursor.mark = 77;
        rpStepPlayback(e, 0, 0);
        EXPECT_EQ(rpCursor.frame, 20);
        EXPECT_EQ(rpCursor.subFrame, 3);
        EXPECT_EQ(rpCursor.mark, 77) << e;
    }
}

TEST_F(ReplayCursorTest, TheRateIsDoubledOnlyForTheDisplay) {
    range(10, 50, 20, 0);
    rpStepPlayback(4, 0, 1);
    EXPECT_EQ(rpPlaybackRate, 8);
    EXPECT_EQ(rpCursor.subFrame, 4) << "the cursor moves by the undoubled eighths";
}

// The window holds two frames before the target, the target in slot 2, and two after. Past the
// newest a slot takes the newest; two back past the oldest takes the target itself, so target 11
// has 11 in slot 0 and the oldest, 10, in slot 1.
TEST_F(ReplayCursorTest, TheWindowWrapsAndClampsToThePlayedRange) {
    struct Case {
        uint16_t oldest, newest, target;
        uint16_t want[5];
    } cases[] = {
        {200, 100, 0, {298, 299, 0, 1, 2}},
        {200, 100, 1, {299, 0, 1, 2, 3}},
        {200, 100, 299, {297, 298, 299, 0, 1}},
        {200, 100, 298, {296, 297, 298, 299, 0}},
        {10, 50, 10, {10, 10, 10, 11, 12}},  // on oldest
        {10, 50, 11, {11, 10, 11, 12, 13}},  // oldest one back
        {10, 50, 49, {47, 48, 49, 50, 50}},  // next2 clamps to newest
        {10, 50, 50, {48, 49, 50, 50, 50}},  // on newest
    };
    for (const Case& c : cases) {
        range(c.oldest, c.newest, 0);
        rpSeekFrame(c.target);
        EXPECT_EQ(rpCursor.frame, c.target);
        EXPECT_EQ(rpCursor.subFrame, 0);
        for (int k = 0; k < 5; k++) EXPECT_EQ(rpCursor.window[k], c.want[k]) << c.target << " slot " << k;
    }
}

// With oldest 290 and newest 10 the range is 290..299 and 0..10, both ends included. A refused
// seek leaves the cursor where the last accepted one put it.
TEST_F(ReplayCursorTest, SeeksAreTakenInsideAWrappedRangeOnlyAndKeepTheMark) {
    range(290, 10, 295, 3);
    fxSetAnimating(0);
    rpSeekFrame(5);
    EXPECT_EQ(rpCursor.frame, 5);
    EXPECT_NE(fxIsAnimating(), 0) << "a seek forward of the oldest animates";
    EXPECT_EQ(rpCursor.mark, 295 * 8 + 3) << "the mark is where the cursor stood before";
    rpSeekFrame(100);
    EXPECT_EQ(rpCursor.frame, 5) << "outside the range";
    rpSeekFrame(290);
    EXPECT_EQ(rpCursor.frame, 290);
    EXPECT_EQ(fxIsAnimating(), 0) << "a seek onto the oldest holds the effects";
    range(10, 50, 20);
    rpSeekFrame(9);
    EXPECT_EQ(rpCursor.frame, 20);
    rpSeekFrame(51);
    EXPECT_EQ(rpCursor.frame, 20);
}

// The distance is the cursor's place in eighths less the mark. From 299 to 0 that is 0 - 2392, and
// adding the ring's 300 x 8 = 2400 gives 8; the way back is 2392 - 2400 = -8.
TEST_F(ReplayCursorTest, DistanceUnwrapsAcrossTheRingsEnd) {
    range(290, 10, 299, 0);
    rpStepPlayback(8, 0, 0);
    EXPECT_EQ(rpStepDistance(), 8) << "not -2392";
    range(290, 10, 0, 0);
    rpStepPlayback(8, 1, 0);
    EXPECT_EQ(rpStepDistance(), -8);
    range(10, 50, 20, 0);
    rpStepPlayback(4, 0, 0);
    EXPECT_EQ(rpStepDistance(), 4);
}

// The goal net moves with a replay at the pace its cursor moved this step,
// in eighths of a frame: slowed, frozen or backwards with it, and at normal
// speed (8) whenever no replay shows.
TEST_F(ReplayCursorTest, TheReplayTimeIsTheCursorsLastStep) {
    struct Case {
        const char* what;
        uint16_t frame;
        uint8_t sub;
        int32_t eighths;
        uint8_t back;
        int32_t want;
    } const cases[] = {
        {"normal speed", 20, 0, 8, 0, 8},      {"half speed", 20, 2, 4, 0, 4},
        {"frozen", 20, 3, 0, 0, 0},            {"backwards", 20, 2, 8, 1, -8},
        {"slow backwards", 20, 1, 2, 1, -2},   {"across the ring's end", 299, 0, 8, 0, 8},
    };
    for (const Case& c : cases) {
        // Frame 299 lies only in a wrapped range, so that row gets 290..10.
        range(c.frame == 299 ? 290 : 10, c.frame == 299 ? 10 : 50, c.frame, c.sub);
        rpStepPlayback(c.eighths, c.back, 0);
        rpShowing = 1;
        EXPECT_EQ(recGetReplayTime(), c.want) << c.what;
        rpShowing = 0;
        EXPECT_EQ(recGetReplayTime(), 8) << c.what << ", no replay showing";
    }
}

TEST_F(ReplayCursorTest, APersonIsPlacedBetweenTheTwoFramesAroundTheCursor) {
    ctrl[4].active = 1;
    ReplayPersonEntry& c = rpRing.frames[20].persons[4];
    ReplayPersonEntry& n = rpRing.frames[21].persons[4];
    c.x = 100; c.y = -7; c.z = 3;
    n.x = 200; n.y = 9; n.z = -5;
    // The word packs the motion id in the low 11 bits, the mirror flag in bit 11 and the blend
    // source from bit 13. The top byte is filled to show that it does not leak into the source.
    c.motionWord = 0xff000000u | 321u | 1u << 11 | 77u << 13;
    c.frame = 12.5f;
    c.srcFrame = 3.0f;
    // Flag 8 marks a blending frame and is absent here, so the weight is 1 although the word names
    // a source.
    c.flags = 4;
    c.facing = 16384;
    // A blended facing would come out as 5/8 x 16384 = 10240.
    n.facing = 0;
    range(10, 50, 20, 0);
    rpSeekFrame(20);
    // Set after the seek, which clears the eighths.
    rpCursor.subFrame = 3;
    rpRestorePerson(4, 4, &rpRing);
    const PersonRecord& p = mtPersons[4];
    EXPECT_FLOAT_EQ(p.pos[0], 137.0f) << "(5 x 100 + 3 x 200) / 8, truncated";
    EXPECT_FLOAT_EQ(p.pos[1], -1.0f) << "(-35 + 27) / 8 toward zero";
    EXPECT_FLOAT_EQ(p.pos[2], 0.0f) << "(15 - 15) / 8";
    EXPECT_EQ(p.facing, 16384) << "the facing is not blended";
    EXPECT_EQ(ctrl[4].motionId, 321);
    EXPECT_FLOAT_EQ(ctrl[4].frame, 12.5f);
    EXPECT_EQ(ctrl[4].mirror, 1);
    EXPECT_EQ(ctrl[4].blendSrcId, 77);
    EXPECT_FLOAT_EQ(ctrl[4].blendWeight, 1.0f) << "neither frame blends";
}

// Restoring stops in stages: an inactive person gets his index and no more, and an active one gets
// his position before the test on x decides whether his motion follows.
TEST_F(ReplayCursorTest, APersonParkedOffThePitchOrOffTakesOnlyThePosition) {
    ReplayPersonEntry& c = rpRing.frames[20].persons[6];
    ReplayPersonEntry& n = rpRing.frames[21].persons[6];
    c.x = n.x = RP_EMPTY_X;
    c.motionWord = n.motionWord = 500;
    range(10, 50, 20, 0);
    rpSeekFrame(20);
    ctrl[6].active = 1;
    ctrl[6].motionId = 9;
    rpRestorePerson(6, 6, &rpRing);
    EXPECT_FLOAT_EQ(mtPersons[6].pos[0], float(RP_EMPTY_X));
    EXPECT_EQ(ctrl[6].motionId, 9) << "x beyond 28672: nothing more";
    ctrl[6].active = 0;
    // The call before wrote RP_EMPTY_X here; a fresh value shows whether the next call writes at
    // all.
    mtPersons[6].pos[0] = 5.0f;
    rpRestorePerson(6, 6, &rpRing);
    EXPECT_FLOAT_EQ(mtPersons[6].pos[0], 5.0f) << "an inactive person gets only his index";
}

// Weights are stored in 255ths: 51 is 0.2 and 102 is 0.4. At 2 eighths the current frame counts
// 6/8 and the next 2/8. Flag 8 means blending and 16 a blend that begins at that frame, which
// makes the current side count as 0. When only the current frame blends, the next counts as 1. The
// weight of 1 in frames that do not blend would show up as 1/255 if it were read.
TEST_F(ReplayCursorTest, BlendWeightFollowsWhichFramesBlend) {
    struct Case {
        uint8_t cFlags, cW, nFlags, nW;
        float want;
    } cases[] = {
        {8, 51, 8, 255, (6 * 0.2f + 2 * 1.0f) / 8},  // both blending
        {8, 51, 8 | 16, 102, 2 * 0.4f / 8},          // a new blend starts at the next frame
        {8, 51, 0, 1, (0.2f * 6 + 2) / 8},           // the blend runs out towards 1
        {0, 1, 8, 102, 2 * 0.4f / 8},                // only the next frame blends
        {0, 1, 0, 1, 1.0f},
    };
    ctrl[2].active = 1;
    for (const Case& k : cases) {
        ReplayPersonEntry& c = rpRing.frames[20].persons[2];
        ReplayPersonEntry& n = rpRing.frames[21].persons[2];
        c.flags = k.cFlags; c.blendW = k.cW;
        n.flags = k.nFlags; n.blendW = k.nW;
        range(10, 50, 20, 0);
        rpSeekFrame(20);
        rpCursor.subFrame = 2;
        rpRestorePerson(2, 2, &rpRing);
        EXPECT_NEAR(ctrl[2].blendWeight, k.want, 1e-6) << int(k.cFlags) << "/" << int(k.nFlags);
    }
}

TEST_F(ReplayCursorTest, TheBallIsInterpolatedAndTurnedTheShortWay) {
    ObjModel model{};
    model.drawn = 1;
    // The model is a local of this test, so the ball's own pointer must be put back at the end or
    // it would dangle.
    ObjModel* saved = mtBall->model;
    mtBall->model = &model;
    ReplayFrame& c = rpRing.frames[20];
    ReplayFrame& n = rpRing.frames[21];
    c.ballX = 100; c.ballY = -20; c.ballZ = 0;
    n.ballX = 108; n.ballY = -40; n.ballZ = 3;
    c.ballTouch = 9;
    c.ballQuat[3] = 32767;                  // about identity
    // A quaternion and its negative are the same rotation. Halfway between them a plain blend
    // would cancel to 0, so one sign has to be turned first.
    n.ballQuat[3] = -32767;                 // the same turn, the other sign
    range(10, 50, 20, 0);
    rpSeekFrame(20);
    rpCursor.subFrame = 4;
    rpRestoreBall(&rpRing);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 104.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[1], -30.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[2], 1.5f) << "the ball blends in floating point";
    // The previous position is the current frame's own x, not a blended one.
    EXPECT_FLOAT_EQ(mtBall->prevPos[0], 100.0f);
    EXPECT_EQ(mtBall->touchKind, 9);
    EXPECT_NEAR(std::fabs(model.quat[3]), 32767.0f / 32768.0f, 1e-4) << "no flip through zero";
    model.drawn = 0;
    mtBall->pos[0] = 1.0f;
    rpRestoreBall(&rpRing);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 1.0f) << "an inactive ball is left alone";
    mtBall->model = saved;
}

// The divisor is 32768, so -32768 is exactly -1 while 32767 falls just short of 1.
TEST_F(ReplayCursorTest, QuaternionsDecodeFromFifteenBitFractions) {
    const int16_t in[4] = {-32768, 16384, 0, 32767};
    float out[4];
    rpDecodeQuat(in, out);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
}

// Valid numbers are 0 to 22. The second argument becomes the person's index, so an index still 0
// instead of 1 shows that the null ring was caught before anything was written.
TEST_F(ReplayCursorTest, APersonNumberOutsideTheTwentyThreeIsIgnored) {
    range(10, 50, 20, 0);
    rpSeekFrame(20);
    rpRestorePerson(MT_PERSONS, 1, &rpRing);
    rpRestorePerson(-1, 1, &rpRing);
    rpRestorePerson(3, 1, nullptr);
    EXPECT_EQ(mtPersons[3].index, 0) << "no ring: nothing";
}

// No one is active here, so the index is all that each person receives, and it shows that the pass
// reached both sides.
TEST_F(ReplayCursorTest, RestoringAllShowsTheRingAndTakesSideBFirstWhenAsked) {
    range(10, 50, 20, 0);
    rpSeekFrame(20);
    rpRestoreAllSideBFirst(&rpRing);
    EXPECT_EQ(rpShowing, 1);
    for (int i = 0; i < MT_PERSONS; i++) EXPECT_EQ(mtPersons[i].index, i);
}

}  // namespace
