// The highlight camera: the variant counters and their seed, the shot each
// showing of each scene kind gets, the timed switches, the freeze at a goal
// line, the clip shot's time, the dollies and the aiming helpers.
#include "match/camera/highlights/hlcamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/highlights/hlscenes.h"
#include "match/camera/highlights/hlshow.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/highlight.h"
#include "match/core/person.h"
#include "runtime/view.h"

namespace {

// The camera, the show, the replay cursor, the ball and the view are globals, so they are put back
// both before and after a test. SetUp does not itself write mtPersons or rpRing; a test that
// expects person coordinates or goal frames fills those entries in first.
struct HlCameraTest : ::testing::Test {
    void SetUp() override {
        hlCamTestReset();
        hlShowReset();
        sysViewReset();
        hlDesc[0] = HighlightDesc{};
        hlDesc[0].person = 255;
        hlMarks[0] = HighlightMarks{HL_NO_FRAME, HL_NO_FRAME, HL_NO_FRAME, 0, 0};
        rpCursor.frame = 0;
        rpCursor.oldest = 0;
        // Frames left are counted as newest minus frame, so a dolly started at frame 50 has 50
        // frames to run, and one started at 100 has none.
        rpCursor.newest = 100;
        for (int i = 0; i < 3; i++) mtBall->pos[i] = 0.0f;
        // Heights are negative upward: this puts the ball 50 units above y 0.
        mtBall->pos[1] = -50.0f;
    }
    void TearDown() override {
        hlCamTestReset();
        hlShowReset();
        sysViewReset();
    }
    // A camera seeded so that every counter starts at seed mod its length.
    static void seed(uint32_t s) {
        // The seed must be stored before the counters are derived from it. Setting it by hand
        // fixes which variant the next hlCamChoose takes.
        hlCam.seed = s;
        hlCamSeedCounters();
    }
};

// hlCamReset takes the show counter as the seed and then moves the show counter on, wrapping at
// 10000: with 9999 the seed is 9999 and the show counter becomes 0. hlCamNextSeed applies the same
// wrap to the seed itself.
TEST_F(HlCameraTest, CountersStartAtTheSeedAndTheShowCounterMovesTheNextShowOn) {
    // A counter runs from 0 to its length minus 1. Seed 13 gives 13 for length 14 and 1 for the
    // lengths 12, 2 and 3.
    constexpr uint8_t kLength[HLCAM_COUNTERS] = {14, 12, 2, 3, 3, 3, 2, 2, 3};
    hlCamReset();
    const uint32_t first = hlCam.seed;
    EXPECT_LT(first, 100u) << "the first show after boot starts below 100";
    for (int i = 0; i < HLCAM_COUNTERS; i++) EXPECT_EQ(hlCam.counter[i], first % kLength[i]) << i;
    hlCamReset();
    EXPECT_EQ(hlCam.seed, first + 1) << "the next show starts one variant on";
    hlCam.seed = 9999;
    hlCamNextSeed();
    EXPECT_EQ(hlCam.seed, 0u) << "the seed wraps at 10000";
    hlCamShowCounter = 9999;
    hlCamReset();
    EXPECT_EQ(hlCam.seed, 9999u);
    EXPECT_EQ(hlCamShowCounter, 0u);
    // A variant is the counter's value; the counter then moves on and wraps.
    seed(13);
    // 13 is the last value of counter 0, so the call answers 13 and leaves the counter at 0 for
    // the next one.
    EXPECT_EQ(hlCamNextVariant(0), 13);
    EXPECT_EQ(hlCamNextVariant(0), 0);
    // Counter 8 has length 3 and starts at 13 % 3 = 1, which gives 1, 2, 0.
    EXPECT_EQ(hlCamNextVariant(8), 1);
    EXPECT_EQ(hlCamNextVariant(8), 2);
    EXPECT_EQ(hlCamNextVariant(8), 0);
    EXPECT_EQ(hlCamNextVariant(9), 0) << "no tenth counter";
}

// Shot choice by showing and scene kind, each case from a seed that fixes
// the variant (the random draws are kept out of these cases).
struct ShotCase {
    const char* what;
    // pass counts showings from 0, so 1 is the second showing and 2 the third.
    uint8_t pass, kind, eventClass, person;
    uint32_t seed;
    // 1 means the attack runs toward +x and 0 toward -x; this picks the keeper (12 or 1) and the
    // mirroring of presets.
    uint32_t attackEnd;
    // 300 lies past the newest frame, 100; rows that use it expect no switch timed by that mark.
    uint16_t markFrame, resumeFrame;
    float ballX, ballZ;
    uint8_t wantKind, wantTarget, wantPerson;
    float wantZoom;
    uint8_t wantPull, wantSwitches;
};
// Shot kinds 0 to 16 are the fixed presets, 17 and 18 the clips and 20 to 26 the dollies. The seed
// reaches a variant through the counter's length: seed 1 puts counter 6 (length 2) at 1, which
// gives kind 20 dolly 26, while seed 0 gives kind 19 dolly 25. In the last row seed 1 would put
// counter 5 at 1, but a mark of 10 is below 20 and forces variant 0, dolly 22.
constexpr ShotCase kShots[] = {
    {"goal of ball state 9, variant 0: the wide shot on the aim point", 0, 9, 0, 5, 0, 0, 300, 300, 0, 0, 0, 0, 255, 4, 0, 0},
    {"kind 9 variant 1 toward -x: preset 11 on keeper 1", 0, 9, 0, 5, 1, 0, 300, 300, 0, 0, 11, 3, 1, 10, 0, 0},
    {"kind 11 variant 1 toward +x: preset 7 on keeper 12, ball look", 0, 11, 0, 5, 1, 1, 300, 300, 0, 0, 7, 1, 12, 10, 0, 0},
    {"kind 12 variant 1 toward +x", 0, 12, 0, 5, 1, 1, 300, 300, 0, 0, 7, 3, 12, 8, 0, 0},
    {"kind 12 variant 2 keeps the shot before it", 0, 12, 0, 5, 2, 1, 300, 300, 0, 0, 5, 2, 9, 7, 0, 0},
    {"kind 19 with the ball on the near half: preset 1, a cut at 35", 0, 19, 0, 5, 0, 0, 300, 300, 0, -10, 1, 3, 0, 30, 0, 1},
    {"kind 20 with the ball on the far half and -x: preset 15", 0, 20, 0, 5, 0, 0, 300, 300, -10, 10, 15, 3, 0, 25, 0, 1},
    {"a foul scene follows its person 30 frames from the end", 0, 3, 6, 5, 0, 0, 300, 300, 0, 0, 0, 0, 255, 4, 0, 1},
    {"a resume frame switches the zoom there", 0, 7, 1, 5, 0, 0, 300, 40, 0, 0, 0, 0, 255, 5, 0, 1},
    {"second showing of kind 9, counter 1 at 3 toward +x: preset 13", 1, 9, 0, 5, 3, 1, 300, 300, 0, 0, 13, 1, 255, 15, 1, 0},
    {"second showing of kind 19 variant 0: the pulled clip", 1, 19, 0, 5, 0, 1, 300, 300, -10, 0, 17, 1, 255, 10, 0, 0},
    {"second showing of kind 19 variant 1 on the far half: clip 18", 1, 19, 0, 5, 1, 0, 300, 300, 10, 10, 18, 1, 255, 15, 0, 0},
    {"second showing of kind 19 variant 1 on the near half: the pulled clip", 1, 19, 0, 5, 1, 0, 300, 300, 10, -10, 17, 1, 255, 10, 0, 0},
    {"second showing of kind 21: ball look, two switches at the goal", 1, 21, 3, 5, 0, 0, 60, 300, 0, 0, 1, 1, 255, 10, 0, 2},
    {"second showing without a person: preset list 0 entry 6 pulled to goal", 1, 0, 0, 30, 6, 0, 60, 300, 0, 0, 7, 1, 30, 10, 1, 0},
    {"second showing of a special goal: no person shot", 1, 2, 0, 5, 4, 1, 60, 300, 0, 0, 1, 1, 5, 10, 1, 0},
    {"third showing of kind 9, counter 7 at 1: dolly 21 on the person", 2, 9, 0, 5, 1, 0, 60, 300, 0, 0, 21, 2, 5, 7, 0, 0},
    {"third showing of kind 11: dolly 23 on the ball", 2, 11, 0, 5, 1, 0, 60, 300, 0, 0, 23, 1, 255, 7, 0, 0},
    {"third showing of kind 12, counter 8 at 2: dolly 23", 2, 12, 0, 5, 2, 0, 60, 300, 0, 0, 23, 1, 255, 7, 0, 0},
    {"third showing of kind 20, counter 6 at 1: dolly 26", 2, 20, 0, 5, 1, 0, 60, 300, 0, 0, 26, 5, 255, 7, 0, 0},
    {"third showing of kind 19, counter 6 at 0: dolly 25", 2, 19, 0, 5, 0, 0, 60, 300, 0, 0, 25, 4, 255, 7, 0, 0},
    {"third showing with a mark below 20: variant 0 whatever the counter", 2, 0, 0, 5, 1, 0, 10, 300, 0, 0, 22, 4, 255, 7, 0, 0},
};

TEST_F(HlCameraTest, EachShowingOfEachKindGetsItsShot) {
    for (const ShotCase& c : kShots) {
        hlCamTestReset();
        // The shot before this one, which variant 2 of kinds 12 and 13 keeps.
        hlCam.kind = 5;
        // The row for kind 12 variant 2 expects exactly these values back: preset 5, target mode
        // 2, person 9 and zoom 7. Another row that failed to write one of them would show it here
        // too.
        hlCam.targetMode = 2;
        hlCam.targetPerson = 9;
        hlCam.zoomDesired = 7;
        seed(c.seed);
        hlPass = c.pass;
        hlSpeedCode = 4;
        // The names cross over: the row's kind goes into sceneClass and its eventClass goes into
        // kind. A new row has to follow this mapping and not the field names.
        hlDesc[0].sceneClass = c.kind;
        hlDesc[0].kind = c.eventClass;
        hlDesc[0].person = c.person;
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = c.ballZ;
        const HighlightMarks m{0, c.markFrame, c.resumeFrame, 0, c.attackEnd};
        hlCamChoose(m);
        EXPECT_EQ(hlCam.kind, c.wantKind) << c.what;
        EXPECT_EQ(hlCam.targetMode, c.wantTarget) << c.what;
        // 255 in a row means that the person is not checked.
        if (c.wantPerson != 255) {
            EXPECT_EQ(hlCam.targetPerson, c.wantPerson) << c.what;
        }
        EXPECT_FLOAT_EQ(hlCam.zoomDesired, c.wantZoom) << c.what;
        EXPECT_EQ(hlCam.pullToGoal, c.wantPull) << c.what;
        EXPECT_EQ(hlCam.switchCount, c.wantSwitches) << c.what;
        EXPECT_EQ(hlCam.phase, HLCAM_PHASE_0_CHOSEN) << c.what;
        // The side of the pull point comes from the ball and not from the end attacked: the pulled
        // clip with the ball at x -10 and attackEnd 1 expects -13465. An x of 0 would count as the
        // positive side.
        if (hlCam.clipPull) {
            EXPECT_FLOAT_EQ(hlCam.pullPoint[0], c.ballX < 0 ? -13465.0f : 13465.0f) << c.what << ": the goal on the ball's side";
            EXPECT_FLOAT_EQ(hlCam.pullPoint[1], -250.0f) << c.what;
            EXPECT_FLOAT_EQ(hlCam.pullPoint[2], 0.0f) << c.what;
            EXPECT_FLOAT_EQ(hlCam.pullRadius, 1500.0f) << c.what;
        }
    }
}

TEST_F(HlCameraTest, TheSwitchesCarryTheirFramesSpeedsAndTargets) {
    // A goal's second showing of kind 21: slow to speed 1 on the keeper at
    // the goal frame, speed 2 five frames on.
    seed(0);
    hlPass = 1;
    hlSpeedCode = 2;
    hlDesc[0].sceneClass = 21;
    // The mark, frame 60, times both switches: the first at 60 and the second at 60 + 5 = 65.
    hlCamChoose(HighlightMarks{0, 60, 300, 0, 1});
    ASSERT_EQ(hlCam.switchCount, 2);
    const HlCamSwitch& a = hlCam.switches[0];
    const HlCamSwitch& b = hlCam.switches[1];
    EXPECT_EQ(a.frame, 60);
    EXPECT_EQ(a.speedCode, 1);
    EXPECT_EQ(a.mode, HLCAM_SWITCH_1_SOFT);
    EXPECT_EQ(a.targetMode, 2);
    // With the attack toward +x the keeper is person 12; toward -x it would be person 1.
    EXPECT_EQ(a.targetPerson, 12);
    EXPECT_FLOAT_EQ(a.zoom, 30.0f);
    EXPECT_EQ(b.frame, 65);
    EXPECT_EQ(b.speedCode, 2);
    EXPECT_EQ(b.mode, HLCAM_SWITCH_2_SPEED);
    // Stepped: nothing fires before frame 60; at 60 the target and the speed,
    // at 65 only the speed; then the list is empty.
    rpCursor.frame = 59;
    // Switches fire within the step whose frame reaches theirs, so their effect can be read
    // straight after the call.
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 2);
    EXPECT_EQ(hlCam.targetMode, 1);
    rpCursor.frame = 60;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 1) << "the show plays at the switch's speed";
    EXPECT_EQ(hlCam.targetMode, 2);
    EXPECT_EQ(hlCam.targetPerson, 12);
    // A soft switch enters the reblend phase, in which the zoom eases to its new value instead of
    // jumping.
    EXPECT_EQ(hlCam.phase, HLCAM_PHASE_2_REBLEND);
    rpCursor.frame = 65;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 2);
    EXPECT_EQ(hlCam.targetMode, 2) << "a speed change leaves the target";
    EXPECT_EQ(hlCam.switchCount, 0);

    // Kind 19's cut at frame 35 goes to the wide shot of preset 0 (x mirrored
    // toward -x), snapping.
    hlCamTestReset();
    // The reset also clears the camera state left by the first half, so the steps below see a list
    // that holds just kind 19's cut.
    hlPass = 0;
    hlDesc[0].sceneClass = 19;
    hlCamChoose(HighlightMarks{0, 300, 300, 4, 0});
    rpCursor.frame = 34;
    hlCamStep();
    EXPECT_EQ(hlCam.kind, 1);
    rpCursor.frame = 35;
    hlCamStep();
    EXPECT_EQ(hlCam.kind, 0);
    EXPECT_EQ(hlCam.targetMode, 0);
    // A cut goes back to phase 0, so the next step treats the shot as fresh and takes its look-at
    // and zoom at once. The eye is already loaded here, within the step that fired the cut.
    EXPECT_EQ(hlCam.phase, HLCAM_PHASE_0_CHOSEN);
    EXPECT_FLOAT_EQ(hlCam.eye[1], -5000.0f);
    EXPECT_FLOAT_EQ(hlCam.eye[2], 16640.0f);
}

// Counter 5 picks the dolly of a third showing without a special kind. The cut comes at mark - 10,
// here 50 - 10 = 40, and carries the described person, 7, as its new target.
TEST_F(HlCameraTest, ThirdShowingDollyCutsTenFramesBeforeTheMark) {
    seed(1);  // counter 5 at 1: dolly 20 with a cut
    hlPass = 2;
    hlSpeedCode = 3;
    hlDesc[0].sceneClass = 0;
    hlDesc[0].person = 7;
    hlCamChoose(HighlightMarks{0, 50, 300, 0, 1});
    EXPECT_EQ(hlCam.kind, 20);
    EXPECT_EQ(hlCam.markFrame, 50);
    ASSERT_EQ(hlCam.switchCount, 1);
    EXPECT_EQ(hlCam.switches[0].frame, 40);
    EXPECT_EQ(hlCam.switches[0].mode, HLCAM_SWITCH_0_CUT);
    // The dolly after the cut may be either of the two person dollies, so both are accepted.
    EXPECT_TRUE(hlCam.switches[0].nextKind == 21 || hlCam.switches[0].nextKind == 24);
    EXPECT_EQ(hlCam.switches[0].targetPerson, 7);
    EXPECT_EQ(hlCam.counter[5], 2) << "the counter moved on";
    // Counter 5 is forced to variant 0 by a mark below 20, and still moves on.
    seed(2);
    // Seed 2 puts counter 5 at 2. A mark of 19 overrides that with variant 0, dolly 22 without a
    // cut, yet the counter still moves from 2 on to 0.
    hlCamChoose(HighlightMarks{0, 19, 300, 0, 1});
    EXPECT_EQ(hlCam.kind, 22);
    EXPECT_EQ(hlCam.switchCount, 0);
    EXPECT_EQ(hlCam.counter[5], 0);
}

TEST_F(HlCameraTest, TheLookAtFreezesOnceTheBallIsBeyondAGoalLine) {
    hlPass = 1;
    hlDesc[0].sceneClass = 0;
    hlDesc[0].person = 255;
    seed(0);
    hlCamChoose(HighlightMarks{0, 300, 300, 0, 1});
    ASSERT_EQ(hlCam.targetMode, 1);
    // A pull would draw the look-at from the ball toward the goal, and the comparison with 12000
    // below would fail.
    hlCam.pullToGoal = 0;
    mtBall->pos[0] = 12000.0f;
    hlCamStep();
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), 12000.0f) << "the first step snaps to the ball";
    // 13465 is the goal line itself, and standing exactly on it already counts as beyond.
    mtBall->pos[0] = 13465.0f;
    hlCamStep();
    EXPECT_EQ(hlCam.phase, HLCAM_PHASE_3_FROZEN);
    // Read after the step that froze the view, so the test does not depend on how far the look-at
    // had eased by then.
    const float held = sysViewGetTargetX();
    mtBall->pos[0] = 14000.0f;
    mtBall->pos[2] = 500.0f;
    for (int i = 0; i < 5; i++) hlCamStep();
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), held) << "frozen for the rest of the showing";
    EXPECT_FLOAT_EQ(sysViewGetTargetZ(), 0.0f);
    // Target mode 5 does not freeze.
    hlCam.phase = HLCAM_PHASE_1_RUNNING;
    // With the phase put back to running and the ball still at 14000, mode 5 keeps following past
    // the goal line, so the target moves on from the held x.
    hlCam.targetMode = 5;
    hlCamStep();
    EXPECT_EQ(hlCam.phase, HLCAM_PHASE_1_RUNNING);
    EXPECT_GT(sysViewGetTargetX(), held);
}

// A pulled clip's time is 1 - distance / radius, held at 0 beyond the radius: the current aim 750
// from the pull point gives 1 - 750 / 1500 = 0.5. The clip thus plays as the look-at nears the
// goal, whatever the frame.
TEST_F(HlCameraTest, ClipTimeFollowsThePullPointOrTheFramesFromTheStart) {
    hlCam.clipPull = 1;
    hlCam.pullRadius = 1500.0f;
    hlCam.pullPoint[0] = 13465.0f;
    hlCam.pullPoint[1] = -250.0f;
    hlCam.phase = HLCAM_PHASE_1_RUNNING;
    hlCam.aimCurrent[0] = 13465.0f - 1600.0f;
    hlCam.aimCurrent[1] = -250.0f;
    EXPECT_FLOAT_EQ(hlCamClipTime(), 0.0f) << "farther than 1500: the clip's first pose";
    hlCam.aimCurrent[0] = 13465.0f - 1500.0f;
    EXPECT_FLOAT_EQ(hlCamClipTime(), 0.0f) << "at the radius";
    hlCam.aimCurrent[0] = 13465.0f - 750.0f;
    EXPECT_FLOAT_EQ(hlCamClipTime(), 0.5f);
    // The aim is still 750 away, which would give 0.5; phase 0 takes precedence and answers 0.
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    EXPECT_FLOAT_EQ(hlCamClipTime(), 0.0f) << "a fresh shot starts at its first pose";
    // A timed clip counts the speed code from its start frame.
    hlCam.clipPull = 0;
    hlCam.clipStart = 10;
    hlCam.clipDuration = 200;
    hlCam.speedCode = 4;
    // A leftover count, which phase 0 has to clear before the clip runs.
    hlCam.clipCount = 77;
    rpCursor.frame = 10;
    EXPECT_FLOAT_EQ(hlCamClipTime(), 0.0f);
    EXPECT_EQ(hlCam.clipCount, 0u) << "phase 0 starts the count";
    hlCam.phase = HLCAM_PHASE_1_RUNNING;
    rpCursor.frame = 11;
    // The call itself adds the speed code to clipCount, 0 + 4 = 4, before dividing. Asking twice
    // in one step would therefore run the clip twice as fast.
    EXPECT_FLOAT_EQ(hlCamClipTime(), 4.0f / 200.0f);
    // 198 + 4 = 202 exceeds the duration of 200, so the answer is held at 1.
    hlCam.clipCount = 198;
    EXPECT_FLOAT_EQ(hlCamClipTime(), 1.0f) << "at most 1";
}

// The duration is fixed in phase 0 as frames left times 8, and a step adds the speed code to the
// time run. At speed code 8 the 50 frames left are covered in 50 steps.
TEST_F(HlCameraTest, ADollyRunsFromItsStartToItsEndOverTheFramesLeft) {
    hlCam.kind = 22;  // dolly 2: eased out
    hlCam.attackEnd = 1;
    hlCam.targetMode = 4;
    hlCam.speedCode = 8;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    rpCursor.frame = 50;
    rpCursor.newest = 100;
    hlCamStep();
    EXPECT_EQ(hlCam.dollyDuration, 400u) << "the 50 frames left, in eighths";
    // The first step already counts 8 units: 8 / 400 = 0.02, eased out to 1 - 0.98 * 0.98 =
    // 0.0396. The eye's x is then 13000 - 6000 * 0.0396 = 12762.4.
    const float t0 = 1.0f - (1.0f - 8.0f / 400.0f) * (1.0f - 8.0f / 400.0f);
    EXPECT_NEAR(hlCam.eye[0], 13000.0f + (7000.0f - 13000.0f) * t0, 0.01f);
    EXPECT_NEAR(hlCam.zoomDesired, 15.0f * t0 + 50.0f * (1.0f - t0), 0.001f);
    // This runs far past the 400 units, so the dolly has to stop at its end and not overshoot.
    for (int i = 0; i < 400; i++) hlCamStep();
    EXPECT_NEAR(hlCam.eye[0], 7000.0f, 1.0f) << "the end, eased in";
    EXPECT_NEAR(hlCam.eye[2], 9500.0f, 1.0f);
    EXPECT_NEAR(hlCam.zoomDesired, 15.0f, 0.01f);
    // Toward -x the dolly is mirrored in x.
    hlCam.attackEnd = 0;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    // No frames left means a duration of 0, which must give the end pose and not a division by
    // zero.
    rpCursor.frame = 100;
    hlCamStep();
    EXPECT_NEAR(hlCam.eye[0], -7000.0f, 0.01f) << "no frames left: at its end at once";
}

TEST_F(HlCameraTest, AimingHelpers) {
    float p[3] = {20000.0f, 0.0f, -9000.0f};
    // x is held within 13465 and z within 8729 to either side, and the height between -500 and
    // -1000, so a point on the ground is lifted to -500.
    rpCamClampPoint(p);
    EXPECT_FLOAT_EQ(p[0], 13465.0f);
    EXPECT_FLOAT_EQ(p[1], -500.0f);
    EXPECT_FLOAT_EQ(p[2], -8729.0f);
    float q[3] = {-20000.0f, -2000.0f, 9000.0f};
    rpCamClampPoint(q);
    EXPECT_FLOAT_EQ(q[0], -13465.0f);
    EXPECT_FLOAT_EQ(q[1], -1000.0f);
    EXPECT_FLOAT_EQ(q[2], 8729.0f);

    float out[3];
    mtBall->pos[0] = 0.0f;
    mtBall->pos[1] = -800.0f;
    mtBall->pos[2] = 0.0f;
    // The clamped height is halved: -800 gives -400, and the ball at -100 below is first lifted to
    // -500 and gives -250.
    rpCamAimPoint(out, 0, 255, 0.0f);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], -400.0f);
    EXPECT_FLOAT_EQ(out[2], 0.35f * 4000.0f) << "near the far touch line the aim leans 35 % toward z 4000";
    EXPECT_FLOAT_EQ(rpCamZoomForAim(12.0f), 12.0f) << "on the halfway line the zoom is kept";
    mtBall->pos[0] = 10000.0f;
    mtBall->pos[1] = -100.0f;
    mtBall->pos[2] = 9000.0f;
    // Past x 8000 the lean toward 8000 stays at its full 40 %: 3200 + 6000 = 9200.
    rpCamAimPoint(out, 0, 255, 0.0f);
    EXPECT_FLOAT_EQ(out[0], 0.4f * 8000.0f + 0.6f * 10000.0f);
    EXPECT_FLOAT_EQ(out[1], -250.0f);
    EXPECT_FLOAT_EQ(out[2], 0.1f * 4000.0f + 0.9f * 8729.0f);
    const float c = 10000.0f / 13465.0f;
    // The call passes no position, so the ball's place comes from shared state. Here c * c is
    // about 0.55 and the zoom about 7.9; the 12 passed in no longer counts.
    EXPECT_FLOAT_EQ(rpCamZoomForAim(12.0f), (1.0f - c * c) * 9.0f + 7.0f * c * c) << "at the near touch line";
    mtBall->pos[2] = -9000.0f;
    rpCamAimPoint(out, 0, 255, 0.0f);
    EXPECT_FLOAT_EQ(rpCamZoomForAim(12.0f), 5.0f) << "at the far touch line";
    // Between person and ball.
    mtPersons[3].pos[0] = 0.0f;
    mtPersons[3].pos[1] = -600.0f;
    mtPersons[3].pos[2] = 4000.0f;
    mtBall->pos[0] = 4000.0f;
    mtBall->pos[1] = -600.0f;
    mtBall->pos[2] = 4000.0f;
    // 0.25 is the share of the way from the person to the ball, so the point lies at x 1000. The
    // lean grows with x: 1000 / 8000 * 0.4 = 0.05, which gives 400 + 950 = 1350.
    rpCamAimPoint(out, 2, 3, 0.25f);
    const float a = 1000.0f / 8000.0f * 0.4f;
    EXPECT_FLOAT_EQ(out[0], a * 8000.0f + (1.0f - a) * 1000.0f);
    EXPECT_FLOAT_EQ(out[2], 0.1f * 4000.0f + 0.9f * 4000.0f);

    struct Look {
        float eyeY, y;
    };
    // The look-at height comes from the eye height and not from the ball or person, both at -600
    // here. Eyes at -300 or lower down look at -300, one unit higher gives -299, and -400 and
    // above stop at -250.
    for (const Look& l : {Look{-100, -300}, Look{-300, -300}, Look{-400, -250}, Look{-1000, -250}, Look{-301, -299}}) {
        rpCamBallLook(out, l.eyeY);
        EXPECT_FLOAT_EQ(out[1], l.y) << "eye height " << l.eyeY;
        EXPECT_FLOAT_EQ(out[0], 4000.0f);
        rpCamPersonLook(out, 3, l.eyeY);
        EXPECT_FLOAT_EQ(out[1], l.y) << "eye height " << l.eyeY;
        EXPECT_FLOAT_EQ(out[0], 0.0f);
        EXPECT_FLOAT_EQ(out[2], 4000.0f);
    }
    // The limit is inclusive: exactly -13465 is outside, one unit less is inside.
    mtBall->pos[0] = -13465.0f;
    EXPECT_EQ(rpCamBallOutside(), 1);
    mtBall->pos[0] = -13464.0f;
    EXPECT_EQ(rpCamBallOutside(), 0);
}

TEST_F(HlCameraTest, TheZoomSetsTheProjectionWithinItsRangeAndTheClipPlanes) {
    struct Case {
        float zoom, proj, eyeZ, nearClip;
    };
    // The projection distance is eye distance * zoom / 56, held between 500 and 3000. From 10000
    // away, zoom 10 gives about 1786, zoom 1 gives 179 and is raised to 500, and zoom 56 gives
    // 10000, so it stops at 3000 and the eye moves in to 3000 from the target. The near plane
    // grows with it from 10 at 500 to 100 at 3000.
    constexpr Case kCases[] = {
        {10.0f, 10000.0f * 10.0f / 56.0f, -10000.0f, 10.0f + 90.0f * (10000.0f * 10.0f / 56.0f - 500.0f) * 0.0004f},
        {1.0f, 500.0f, -10000.0f, 10.0f},
        {56.0f, 3000.0f, -3000.0f, 10.0f + 90.0f * 2500.0f * 0.0004f},
    };
    for (const Case& c : kCases) {
        // rpCamApplyZoom can move the eye, so it is placed again for each case.
        sysViewSetEye(2000.0f, -1000.0f, -10000.0f);
        sysViewSetTarget(2000.0f, -1000.0f, 0.0f);
        rpCamApplyZoom(c.zoom);
        EXPECT_NEAR(sysViewGetEyeX(), 2000.0f, 0.01f) << c.zoom;
        EXPECT_NEAR(sysViewGetEyeY(), -1000.0f, 0.01f) << c.zoom;
        EXPECT_NEAR(sysViewGetScreenDist(), c.proj, 0.01f) << c.zoom;
        EXPECT_NEAR(sysViewGetEyeZ(), c.eyeZ, 0.01f) << c.zoom << ": past the widest the eye comes in";
        EXPECT_NEAR(sysView.nearClip, c.nearClip, 0.01f) << c.zoom;
        EXPECT_NEAR(sysView.farClip, 15000.0f, 0.01f) << c.zoom << ": a level view sees the whole ground";
    }
    // Looking down steeply brings the far plane in.
    sysViewSetEye(0.0f, -5000.0f, 0.0f);
    sysViewSetTarget(0.0f, 0.0f, 1.0f);
    rpCamApplyZoom(10.0f);
    // u runs from 0 at a downward direction of 0.2 to 1 straight down. This view is almost
    // vertical, so the far plane comes in to about 10000.
    const float u = std::max(0.0f, (sysViewGetDirY() - 0.2f) * 1.25f);
    EXPECT_GT(u, 0.9f);
    EXPECT_NEAR(sysView.farClip, 15000.0f - 5000.0f * u, 0.5f);
    // From the first preset behind the touchline the middle of the pitch lies
    // past 15000: the far plane reaches 4000 beyond the look-at point, so the
    // players round it are drawn.
    sysViewSetEye(0.0f, -5000.0f, 16640.0f);
    sysViewSetTarget(0.0f, -250.0f, 0.0f);
    rpCamApplyZoom(4.0f);
    // The distance is sqrt(4750^2 + 16640^2), about 17305, and the far plane about 21305. The tilt
    // alone would give less than 15000; the larger of the two is used.
    const float d = sysViewGetDistance();
    EXPECT_GT(d, 15000.0f);
    EXPECT_NEAR(sysView.farClip, d + 4000.0f, 0.5f);
}

TEST_F(HlCameraTest, ACutLoadsItsPresetFacingTheEndAttacked) {
    struct Preset {
        float x, y, z;
    };
    constexpr Preset kPresets[17] = {
        {0, -5000, 16640},     {0, -3584, 16640},    {0, -358, 10240},   {-10240, -3584, 16640}, {10240, -3584, 16640},
        {-9344, -410, 9984},   {9344, -410, 9984},   {-19968, -3000, 0}, {-14976, -358, 2176},   {-14976, -410, 5120},
        {-15000, -1100, 0},    {19968, -3000, 0},    {14976, -358, 2176}, {14976, -410, 5120},   {15000, -1100, 0},
        {-12000, -200, 9000},  {12000, -200, 9000},
    };
    for (uint32_t end = 0; end < 2; end++)
        for (uint8_t k = 0; k < 17; k++) {
            hlCamTestReset();
            hlCam.attackEnd = end;
            hlCam.targetMode = 1;
            hlCam.phase = HLCAM_PHASE_1_RUNNING;
            // Frame 0 equals the cursor's frame, so the cut is due in the first step.
            hlCam.switches[0] = HlCamSwitch{k, 4, HLCAM_SWITCH_0_CUT, 1, 255, 0, 0, 10.0f, 0.0f};
            hlCam.switchCount = 1;
            rpCursor.frame = 0;
            hlCamStep();  // the cut fires at the step's end
            hlCamStep();
            EXPECT_EQ(hlCam.kind, k);
            // The table is written for an attack toward +x, and end 0 negates x: preset 3 at
            // -10240 stands at 10240. The centre presets compare equal as 0 and -0.
            EXPECT_FLOAT_EQ(hlCam.eye[0], end ? kPresets[k].x : -kPresets[k].x) << int(k) << " end " << end;
            EXPECT_FLOAT_EQ(hlCam.eye[1], kPresets[k].y) << int(k);
            EXPECT_FLOAT_EQ(hlCam.eye[2], kPresets[k].z) << int(k);
        }
}

// The person stands at (5465, 6000), which is (-8000, 6000) from the goal's centre and 10000 away.
// Going 3000 further along that line puts the eye at (3065, 7800).
TEST_F(HlCameraTest, APersonDollyRunsOnTheLineFromTheAttackedGoalThroughThePerson) {
    mtPersons[4].pos[0] = 13465.0f - 8000.0f;
    mtPersons[4].pos[2] = 6000.0f;
    hlCam.kind = 21;  // dolly 1: 3000 out along the line, from height -500 to -300
    hlCam.attackEnd = 1;
    hlCam.targetMode = 2;
    hlCam.targetPerson = 4;
    hlCam.speedCode = 4;
    hlCam.markFrame = 30;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    rpCursor.frame = 20;
    rpCursor.newest = 120;
    hlCamStep();
    // The unit vector from the goal's centre to the person is (-0.8, 0.6).
    EXPECT_NEAR(hlCam.eye[0], 5465.0f - 0.8f * 3000.0f, 0.05f);
    EXPECT_NEAR(hlCam.eye[2], 6000.0f + 0.6f * 3000.0f, 0.05f);
    // 100 frames left make 800 units and the first step runs 4 of them. This dolly is not eased,
    // so the height is -500 + 200 * 0.005 = -499.
    const float t = 4.0f / 800.0f;
    EXPECT_NEAR(hlCam.eye[1], -500.0f + 200.0f * t, 0.01f);
    EXPECT_EQ(hlSpeedCode, 2) << "slower before the mark";
    rpCursor.frame = 30;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 3) << "from the mark on";
    // A person on the goal's centre looks straight back up the pitch.
    mtPersons[4].pos[0] = 13465.0f;
    // The person now stands on the goal's centre, so the line has no length and cannot be scaled
    // to a unit vector. The direction falls back to (-1, 0), which puts the eye at x 10465.
    mtPersons[4].pos[2] = 0.0f;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    hlCamStep();
    EXPECT_NEAR(hlCam.eye[0], 13465.0f - 3000.0f, 0.05f);
    EXPECT_NEAR(hlCam.eye[2], 0.0f, 0.05f);
}

TEST_F(HlCameraTest, ThePullDrawsTheLookAtTowardTheAttackedGoal) {
    hlCam.kind = 1;
    hlCam.targetMode = 1;
    hlCam.pullToGoal = 1;
    hlCam.attackEnd = 1;
    hlCam.zoomDesired = 10.0f;
    hlCam.speedCode = 4;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    // Neither a choice nor a cut has loaded a preset in this test, so the eye of kind 1 is set by
    // hand.
    hlCam.eye[0] = 0.0f;
    hlCam.eye[1] = -3584.0f;
    hlCam.eye[2] = 16640.0f;
    mtBall->pos[0] = 10000.0f;
    mtBall->pos[2] = 3000.0f;
    hlCamStep();
    // The pull is the desired look-at minus the ball. From (10000, 3000) the goal's centre lies
    // (3465, -3000) away, so the pull must keep that ratio and stay shorter than the whole way,
    // about 4583.
    const float dx = hlCam.aimDesired[0] - 10000.0f, dz = hlCam.aimDesired[2] - 3000.0f;
    ASSERT_GT(dx, 1.0f) << "toward +x";
    EXPECT_NEAR(dz / dx, -3000.0f / 3465.0f, 0.001f) << "straight at the goal's centre";
    const float moved = std::sqrt(dx * dx + dz * dz);
    EXPECT_LT(moved, std::sqrt(3465.0f * 3465.0f + 3000.0f * 3000.0f));
    // Toward -x, and no further than the goal itself.
    hlCam.attackEnd = 0;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    // The goal's centre is now about 527 away, less than the pull would move the look-at, so it
    // stops at the goal.
    mtBall->pos[0] = -13300.0f;
    mtBall->pos[2] = 500.0f;
    hlCamStep();
    EXPECT_NEAR(hlCam.aimDesired[0], -13465.0f, 0.01f);
    EXPECT_NEAR(hlCam.aimDesired[2], 0.0f, 0.01f);
}

TEST_F(HlCameraTest, ASecondShowingOnThePersonFollowsOneOfItsTwoSwitchPlans) {
    hlPass = 1;
    hlSpeedCode = 2;
    hlDesc[0].sceneClass = 0;
    hlDesc[0].person = 5;
    int pulled = 0, twoStep = 0;
    // The seed is the same in each round, so the counters cannot decide between the two plans. The
    // rounds are repeated until both have been seen, which the two counts after the loop demand.
    for (int n = 0; n < 24; n++) {
        seed(0);
        hlCamChoose(HighlightMarks{0, 60, 300, 0, 1});
        ASSERT_EQ(hlCam.targetMode, 2);
        ASSERT_EQ(hlCam.targetPerson, 5);
        if (hlCam.pullToGoal) {
            pulled++;
            ASSERT_EQ(hlCam.switchCount, 1);
            EXPECT_EQ(hlCam.switches[0].frame, 60);
            EXPECT_EQ(hlCam.switches[0].targetMode, 1);
            EXPECT_FLOAT_EQ(hlCam.switches[0].zoom, 10.0f);
        } else {
            twoStep++;
            ASSERT_EQ(hlCam.switchCount, 2);
            // The two-step plan closes in on the person at mark - 10 = 50 and turns to the ball at
            // the mark, 60.
            EXPECT_EQ(hlCam.switches[0].frame, 50);
            EXPECT_EQ(hlCam.switches[0].targetMode, 2);
            EXPECT_FLOAT_EQ(hlCam.switches[0].zoom, 20.0f);
            EXPECT_EQ(hlCam.switches[1].frame, 60);
            EXPECT_EQ(hlCam.switches[1].targetMode, 1);
            EXPECT_FLOAT_EQ(hlCam.switches[1].zoom, 15.0f);
        }
        EXPECT_EQ(hlCam.switches[0].speedCode, 2) << "the show's speed";
    }
    EXPECT_GT(pulled, 0);
    EXPECT_GT(twoStep, 0);
}

TEST_F(HlCameraTest, ASoftSwitchEasesTheZoomAgainOver240SpeedUnits) {
    hlCam.kind = 1;
    hlCam.targetMode = 1;
    hlCam.zoomDesired = 10.0f;
    hlCam.speedCode = 4;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    hlCamStep();
    EXPECT_FLOAT_EQ(hlCam.zoomCurrent, 10.0f) << "a fresh shot takes its zoom at once";
    hlCam.switches[0] = HlCamSwitch{1, 4, HLCAM_SWITCH_1_SOFT, 1, 255, 0, 0, 30.0f, 0.0f};
    hlCam.switchCount = 1;
    // The switch fires at the end of this step, so the zoom does not start to ease until the next
    // one.
    hlCamStep();
    EXPECT_EQ(hlCam.phase, HLCAM_PHASE_2_REBLEND);
    hlCamStep();  // the count starts again: f = (4 / 240)^2
    // (4 / 240)^2 is about 0.00028, so the zoom has moved from 10 to about 10.0056: the ease
    // starts slowly.
    const float f = (4.0f / 240.0f) * (4.0f / 240.0f);
    EXPECT_NEAR(hlCam.zoomCurrent, 30.0f * f + 10.0f * (1.0f - f), 0.0001f);
    // Sixty more steps of 4 bring the count to 244, past 240, and the zoom must then be exactly
    // 30.
    for (int i = 0; i < 60; i++) hlCamStep();
    EXPECT_FLOAT_EQ(hlCam.zoomCurrent, 30.0f) << "the count reached 240";
}

// slowPending lets one run of goal frames slow the show just once. It is set while the frame four
// ahead is not a goal frame and cleared when the slow-down fires, which also moves the mark to
// that goal frame.
TEST_F(HlCameraTest, TheGoalDolliesSlowDownForTheGoalFrames) {
    for (ReplayFrame& f : rpRing.frames) f.ballTouch = 2;
    // A ballTouch of 4 marks a goal frame here, so the goal runs from frame 40 to 49.
    for (int k = 40; k < 50; k++) rpRing.frames[k].ballTouch = 4;
    hlCam.kind = 26;  // dolly 6
    hlCam.targetMode = 5;
    hlCam.speedCode = 3;
    hlCam.phase = HLCAM_PHASE_0_CHOSEN;
    hlCam.markFrame = 0;
    // Frame 10 + 4 = 14 is no goal frame. The cursor is already past mark 0, but from the mark on
    // only speed 1 is changed, so 3 stays.
    rpCursor.frame = 10;
    hlCamStep();
    EXPECT_EQ(hlCam.slowPending, 1u) << "no goal four frames ahead: a slow-down waits";
    EXPECT_EQ(hlSpeedCode, 3);
    rpCursor.frame = 36;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 1) << "the goal four frames ahead";
    EXPECT_EQ(hlCam.markFrame, 40);
    EXPECT_EQ(hlCam.slowPending, 0u);
    rpCursor.frame = 39;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 1) << "slow until the mark";
    // Frame 44 is still a goal frame, but the pending flag was cleared at 36, so the show does not
    // drop back to speed 1.
    rpCursor.frame = 40;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 2) << "from the mark speed 1 becomes 2";
    EXPECT_EQ(hlCam.slowPending, 0u) << "the goal frames still ahead";
    // 47 + 4 = 51 lies past the last goal frame, 49.
    rpCursor.frame = 47;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 2);
    EXPECT_EQ(hlCam.slowPending, 1u) << "past the goal frames a slow-down may come again";
}

// Each dolly from its start (no time run yet) to its end (no frames left),
// toward +x without mirroring; the person dollies 1 and 4 on person 4 straight
// down the pitch from the goal, dolly 5 starting at the ball's mirrored side.
TEST_F(HlCameraTest, EachDollyStartsAndEndsAtItsTablePoints) {
    struct Case {
        float start[3], end[3], zoomStart, zoomEnd;
    };
    // Person 4 stands at x 9465, and the line from the goal points toward -x. Dolly 1 stays 3000
    // beyond the person at x 6465, while dolly 4 runs between person and goal, from x 11465 to
    // 9965. Dolly 5 starts at z -700 because the ball is at z 700.
    const Case kCases[7] = {
        {{3000, -50, 9500}, {13000, -1000, 8700}, 60, 30},
        {{13465 - 4000 - 3000, -500, 0}, {13465 - 4000 - 3000, -300, 0}, 50, 30},
        {{13000, -50, 9000}, {7000, -800, 9500}, 50, 15},
        {{14500, -416, 234.75f}, {14500, -208, 156.5f}, 25, 20},
        {{13465 - 4000 + 2000, -500, 0}, {13465 - 4000 + 500, -100, 0}, 30, 60},
        {{10000, -2000, -700}, {6000, -600, 0}, 15, 20},
        {{14900, -500, 5000}, {12500, -300, 8000}, 60, 20},
    };
    mtPersons[4].pos[0] = 13465.0f - 4000.0f;
    mtPersons[4].pos[2] = 0.0f;
    rpRing.frames[100].ballZ = 0;  // dolly 3 keeps its side
    mtBall->pos[2] = 700.0f;  // dolly 6 stays on the ball's side (z >= 0)
    for (int i = 0; i < 7; i++) {
        for (int atEnd = 0; atEnd < 2; atEnd++) {
            hlCamTestReset();
            hlCam.kind = uint8_t(HLCAM_FIRST_DOLLY + i);
            hlCam.attackEnd = 1;
            hlCam.targetMode = 2;
            hlCam.targetPerson = 4;
            // Speed code 0 adds nothing to the time run, so the step shows the exact start pose.
            hlCam.speedCode = 0;  // the time stands at 0 ...
            hlCam.phase = HLCAM_PHASE_0_CHOSEN;
            rpCursor.frame = atEnd ? 100 : 20;  // ... or no frames are left
            rpCursor.newest = 100;
            hlCamStep();
            // At frame 100 no frames are left, and the same single step shows the end pose.
            const float* want = atEnd ? kCases[i].end : kCases[i].start;
            for (int a = 0; a < 3; a++) EXPECT_NEAR(hlCam.eye[a], want[a], 0.01f) << "dolly " << i << " end " << atEnd << " axis " << a;
            EXPECT_NEAR(hlCam.zoomDesired, atEnd ? kCases[i].zoomEnd : kCases[i].zoomStart, 0.001f) << "dolly " << i;
        }
    }
    // Dolly 3 slows to 2 before the mark and 3 from it, as dollies 1 and 4 do.
    hlCamTestReset();
    hlCam.kind = 23;
    hlCam.targetMode = 1;
    // Neither speed expected below is 4, so both must come from the mark: 2 at frame 29 and 3 at
    // frame 30.
    hlCam.speedCode = 4;
    hlCam.markFrame = 30;
    rpCursor.frame = 29;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 2);
    rpCursor.frame = 30;
    hlCamStep();
    EXPECT_EQ(hlSpeedCode, 3);
}

}  // namespace
