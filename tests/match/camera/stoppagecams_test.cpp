/*
 * Drives the stoppage, touchline, tracker and stadium clip cameras one frame per call and checks
 * the step, framing and random draws they leave in global state. The fixture sets a known scene
 * before each test and restores what it saved afterwards, and seed loops mostly call reset()
 * again. Many tests jump into a shot by writing CameraStep instead of playing up to it. Where a
 * shot is random, the test seeds the generator, makes the expected draws itself, seeds again with
 * the same value and then calls the camera, so the order of draws is tested too.
 */
#include "match/camera/stoppagecams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "support/campaths.h"
#include "match/camera/campath.h"
#include "match/camera/director.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/scenecam.h"
#include "match/camera/scenecams.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/squad.h"
#include "match/core/camreads.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/camera/camrandom.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/sidecfg.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/foul/scenerecord.h"
#include "match/teamai/goalline.h"
#include "match/teamai/stoppage.h"
#include "net/transport/transport.h"
#include "render/renderer.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "match/scenes/framework/actors.h"
#include "top/sceneservices.h"
#include "ui/camdir.h"
#include "ui/scntracker.h"

namespace {

// Person indexes that reset() installs as SetPieceKicker and SetPieceSecond. Both are below 12, so
// both are on side 0.
constexpr int kA = 7, kB = 9;

// The cameras work on globals, so the fixture saves those it overwrites and brings the rest back
// to a neutral state in TearDown. A test that changes a global not handled here has to restore it
// itself.
struct StoppageCameras : ::testing::Test {
    // Backs camera table 1; TearDown clears that table before this vector is destroyed.
    std::vector<uint8_t> paths = camTestPathTable();
    // reset() points each person's motion here. Putting the saved persons back in TearDown also
    // puts back their old motion pointers, so none is left pointing into a destroyed fixture.
    MotionCtrl ctrl[MT_PERSONS]{};
    PersonRecord saved[MT_PERSONS];
    TeamMatchRecord savedTeams[2];
    // These initialisers run when the fixture is constructed, ahead of SetUp, so they catch the
    // values before reset() overwrites them.
    uint8_t savedKicker = SetPieceKicker, savedSecond = SetPieceSecond, savedRate = mtRateByte;
    uint8_t savedType = CameraTypeOption;
    FoulSceneStateRecord savedFoul = FoulSceneState;
    void SetUp() override {
        std::memcpy(savedTeams, recTeams, sizeof savedTeams);
        for (int i = 0; i < MT_PERSONS; i++) saved[i] = mtPersons[i];
        reset();
    }
    // A fresh scene; tests that try many seeds start each from it.
    void reset() {
        // reset() does not touch the score, NetSharedSeed, CameraCue or the situation timer. A
        // test that depends on one of these sets it again after the call.
        sysViewReset();
        sysViewSetEye(0.0f, -3000.0f, 12000.0f);
        sysViewSetTarget(0.0f, 0.0f, 0.0f);
        camSetTable(0, nullptr, 0);
        camSetTable(1, paths.data(), uint32_t(paths.size()));
        camReset();
        CameraStep = 0;
        CameraTypeOption = 1;  // a side camera
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].motionId = MOTION_STAND;
            // The persons stand in a row 300 apart: person 0 at x = 1000, the kicker (7) at 3100
            // and the second (9) at 3700, all at z = -2000. Several near and far checks rest on
            // these distances.
            mtPersons[i].pos[0] = 1000.0f + float(300 * i), mtPersons[i].pos[1] = 0.0f;
            mtPersons[i].pos[2] = -2000.0f;
            mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
            mtPersons[i].actionState = 0;
            mtPersons[i].runSpeed = 0;
            mtPersons[i].specialMove = 0;
            mtPersons[i].side = i >= 12 ? 1 : 0;
        }
        // 255 stands for nobody named, so touchline tests that want a certain person must set
        // StoppagePerson after reset().
        StoppagePerson = 255;
        SetPieceKicker = kA;
        SetPieceSecond = kB;
        // The timing byte. The frame counts in the tests are multiples of it: 30 is half, 90 one
        // and a half, 120 two, 180 three and 300 five.
        mtRateByte = 60;
        netInterimSetActive(0);
        mtCamReadsReset();
        scnSceneRecordReset();
        FoulSceneState = FoulSceneStateRecord{};
        // Situation 6 is the one the stoppage scene answers to; with step 1 below it, the glide
        // may start on the first call.
        mtSetSeqState(SEQ_1_SITUATION, 6);
        mtSetSeqState(SEQ_2_STEP, 1);
        camSetRandomSeed(7);
        camStoppageGlide = CamStoppageGlide{};
        // Clears in place whatever a test wrote to the motion records, object pointers included;
        // the persons' pointers to them stay valid.
        for (MotionCtrl& c : ctrl) c = MotionCtrl{}, c.motionId = MOTION_STAND;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i] = saved[i];
        std::memcpy(recTeams, savedTeams, sizeof savedTeams);
        SetPieceKicker = savedKicker;
        SetPieceSecond = savedSecond;
        mtRateByte = savedRate;
        CameraTypeOption = savedType;
        FoulSceneState = savedFoul;
        sysViewReset();
        camSetTable(1, nullptr, 0);
        camReset();
        netInterimSetActive(0);
        mtCamReadsReset();
        scnSceneRecordReset();
        StoppagePerson = 255;
        mtSituationTimer = 0;
        CameraCue = 0;
    }
    // The kicker's side behind: the long glide is allowed.
    void kickerTrails() {
        // The kicker is on side 0, so 0 against 1 puts his side one goal down. reset() leaves the
        // score alone, but a case may level it, so loops call this again for each seed.
        recTeams[0].goals = 0;
        recTeams[1].goals = 1;
    }
    static void view(float e[3], float t[3]) {
        sysViewGetEye(e);
        sysViewGetTarget(t);
    }
};

TEST_F(StoppageCameras, TheStoppageSceneDoesNothingOutsideTheFoulsSituation) {
    // Values on both sides of 6, its neighbours 5 and 7 included, so a range test in place of an
    // equality test would fail here.
    for (uint8_t sit : {0, 2, 5, 7, 11}) {
        mtSetSeqState(SEQ_1_SITUATION, sit);
        CameraStep = 0;
        // An unchanged seed shows that no random number was drawn, which matters because one extra
        // draw would shift the shots that follow.
        const uint32_t seed = camGetRandomSeed();
        float e0[3], t0[3], e1[3], t1[3];
        view(e0, t0);
        for (int f = 0; f < 5; f++) camStoppageSceneCamera();
        view(e1, t1);
        EXPECT_EQ(CameraStep, 0) << int(sit);
        EXPECT_EQ(camGetRandomSeed(), seed) << int(sit);
        // Compared byte for byte: the view must not be written at all, not even with a nearly
        // equal value.
        EXPECT_EQ(std::memcmp(e0, e1, sizeof e0), 0) << int(sit);
        EXPECT_EQ(std::memcmp(t0, t1, sizeof t0), 0) << int(sit);
    }
}

TEST_F(StoppageCameras, TheStoppageSceneWaitsForTheFirstStepThenGlides) {
    mtSetSeqState(SEQ_2_STEP, 0);
    camStoppageSceneCamera();
    EXPECT_EQ(CameraStep, 0) << "before the settle step the play camera runs on a copy";
    mtSetSeqState(SEQ_2_STEP, 1);
    camStoppageSceneCamera();
    // The score is not set here, so either glide is accepted: step 1 is the short one and step 2
    // the long one.
    EXPECT_TRUE(CameraStep == 1 || CameraStep == 2);
    EXPECT_EQ(CameraYaw, 0);
}

TEST_F(StoppageCameras, AnyReasonToHurryGivesTheShortGlideWithoutADraw) {
    kickerTrails();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and change only
        // globals.
        void (*set)();
    };
    // Each row adds one reason to a scene that would otherwise allow the long glide, so a failure
    // names the reason that was missed. The last row works the other way and takes the goal back,
    // which leaves the score at 0:0.
    const Case cases[] = {
        {"online", [] { netInterimSetActive(1); }},
        {"scene query", [] { scnSceneRecordExtra.query = 1; }},
        {"two scenes", [] { scnSceneRecordExtra.countWord = 2; }},
        {"reactions rolled", [] { FoulSceneState.flags = 0x10; }},
        {"held kick", [] { mtCamReads.heldKick = 1; }},
        {"kicker on his way", [] { mtCamReads.personState[kA] = -3; }},
        {"kicker not settled", [] { mtPersons[kA].runSpeed = 5; }},
        {"stoppage flag", [] { mtCamReads.stoppageFlag = 1; }},
        {"late stoppage", [] { mtCamReads.lateStoppage = 1; }},
        {"kicker's side level", [] { recTeams[1].goals = 0; }},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            reset();
            kickerTrails();
            // Must come after kickerTrails(), or the level-score case would be overwritten.
            c.set();
            // The shared seed is varied along with the camera's own, so the online case too is
            // tried with twelve different seeds.
            NetSharedSeed = seed;
            camSetRandomSeed(seed);
            const uint32_t before = camGetRandomSeed();
            camStoppageSceneCamera();
            EXPECT_EQ(CameraStep, 1) << c.name;
            // Bit 0x2 records that the long glide was taken. Only that bit is tested, because the
            // reactions case sets 0x10 in the same field.
            EXPECT_EQ(FoulSceneState.flags & 0x2, 0) << c.name;
            EXPECT_EQ(camStoppageGlide.glideLen, 30u) << c.name;
            // The online case is left out of the seed check; there only the outcome, the short
            // glide, is required.
            if (std::strcmp(c.name, "online") != 0) {
                EXPECT_EQ(camGetRandomSeed(), before) << c.name << ": no draw";
            }
        }
    }
    // The settle test is asked, not obeyed: the kicker is left as he was.
    reset();
    kickerTrails();
    mtPersons[kA].actionState = 3;  // on the ball: the test turns him
    const PersonRecord before = mtPersons[kA];
    const MotionCtrl ctrlBefore = ctrl[kA];
    camStoppageSceneCamera();
    EXPECT_EQ(mtPersons[kA].actionState, before.actionState);
    EXPECT_EQ(mtPersons[kA].moveDir, before.moveDir);
    EXPECT_EQ(ctrl[kA].motionId, ctrlBefore.motionId);
    EXPECT_EQ(ctrl[kA].blendFrames, ctrlBefore.blendFrames);
}

TEST_F(StoppageCameras, WithNoReasonToHurryThreeInTenTakeTheLongGlide) {
    int longs = 0, shorts = 0;
    for (uint32_t seed = 1; seed <= 200; seed++) {
        reset();
        kickerTrails();
        camSetRandomSeed(seed);
        // Draws of 70 to 99 take the long glide, 30 values in 100. The draw is made here first and
        // the seed then set again, so the camera meets the same number.
        const bool want = camRandom(100) > 69;
        camSetRandomSeed(seed);
        camStoppageSceneCamera();
        EXPECT_EQ(CameraStep, want ? 2 : 1) << seed;
        EXPECT_EQ((FoulSceneState.flags & 0x2) != 0, want) << seed;
        EXPECT_EQ(camStoppageGlide.glideLen, want ? 60u : 30u);
        (want ? longs : shorts)++;
    }
    // About 60 long and 140 short glides are expected in 200 seeds. The limits are loose and only
    // catch a glide that has become rare or a threshold that has moved far.
    EXPECT_GT(longs, 35);
    EXPECT_GT(shorts, 100);
}

TEST_F(StoppageCameras, TheGlideEasesThePlayCamerasMotionOutAndTheLookAtReachesTheKicker) {
    // A view moving: the glide carries on the play camera's last step.
    mtPersons[kA].pos[0] = 4000.0f, mtPersons[kA].pos[2] = 3000.0f;
    camStoppageSceneCamera();  // the short glide: online-free, the kicker level
    ASSERT_EQ(CameraStep, 1);
    float steps[6];
    // The size of the six offsets on the first frame is the ceiling for the rest of the glide:
    // they may shrink but not grow past it.
    for (int i = 0; i < 6; i++) steps[i] = std::fabs(camStoppageGlide.off[i]);
    float prev[3], e[3], t[3];
    view(prev, t);
    // The first call starts the glide, these 29 keep it in step 1, and the next one, the 30th
    // glide frame, moves on to step 3.
    for (int f = 0; f < 29; f++) {
        camStoppageSceneCamera();
        for (int i = 0; i < 6; i++) EXPECT_LE(std::fabs(camStoppageGlide.off[i]), steps[i] + 1e-3f);
    }
    EXPECT_EQ(CameraStep, 1);
    camStoppageSceneCamera();
    EXPECT_EQ(CameraStep, 3) << "at half the timing byte";
    EXPECT_EQ(camStoppageGlide.timer, 0u) << "the camera's own timer restarts";
    // Steps 3 and 4: within one timing byte the look-at point gains on the
    // kicker, from rest and speeding up, about halfway.
    view(e, t);
    const float d0 = std::hypot(4000.0f - t[0], std::min(3000.0f, camTouchlineDepth(1)) - t[2]);
    float last = d0;
    // The frame limit ends the loop if step 5 never comes; the check after it then fails instead
    // of the test hanging.
    for (int f = 0; f < 62 && CameraStep != 5; f++) {
        camStoppageSceneCamera();
        view(e, t);
        const float d = std::hypot(4000.0f - t[0], 3000.0f - t[2]);
        EXPECT_LE(d, last + 1e-2f) << "always nearer, frame " << f;
        last = d;
    }
    EXPECT_EQ(CameraStep, 5);
    // With a starting distance of 1000, between 350 and 650 must be left when step 5 is reached,
    // so the view is still on its way when the next shot takes over.
    EXPECT_GT(last, 0.35f * d0);
    EXPECT_LT(last, 0.65f * d0);
}

TEST_F(StoppageCameras, TheSceneKindChoosesTheNextShot) {
    struct Case {
        uint8_t kind;
        uint32_t flags;
        uint16_t count;
        // The exact set of steps that may follow. Over 40 seeds each one has to turn up and no
        // other may, so both a lost choice and an extra one fail.
        std::set<int> steps;
    };
    const Case cases[] = {
        {3, 0, 1, {28, 9}},
        {4, 0, 1, {10, 12}},
        {5, 0x8000, 1, {10, 12}},
        {5, 0, 1, {12}},
        {7, 0x40, 1, {25}},
        {7, 0, 1, {23, 21}},
        {7, 0, 2, {21}},
        {8, 0, 1, {13, 15, 17}},
        // The kicker far from the referee and facing no preset: the referee's shot.
        {1, 0, 1, {26}},
        {0, 0, 1, {5}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            reset();
            mtPersons[kA].facing = 0x2000;  // toward the far corner: no preset there
            // Takes the referee, person 0, about 12100 from the kicker at x = 3100, so that the
            // two do not count as close together.
            mtPersons[0].pos[0] = -9000.0f;
            FoulSceneState.kind = c.kind;
            scnSceneRecordExtra.kindFlags = c.flags;
            scnSceneRecordExtra.countWord = c.count;
            // Situation step 4, camera step 5 and a timer far past any wait let a single call make
            // the choice.
            mtSetSeqState(SEQ_2_STEP, 4);
            CameraStep = 5;
            camStoppageGlide.timer = 1000;
            camSetRandomSeed(seed);
            camStoppageSceneCamera();
            seen.insert(CameraStep);
            // The frame count starts again with the new shot, since the holds that follow measure
            // their length by it.
            EXPECT_EQ(camStoppageGlide.frames, 0);
        }
        EXPECT_EQ(seen, c.steps) << "kind " << int(c.kind) << " flags " << c.flags;
    }
}

TEST_F(StoppageCameras, TheFirstShotsFilmWhomTheirRowsSay) {
    struct Case {
        uint8_t step;
        int subject;
        // The lower limit is included and the upper one is not: a base of 1000 plus a draw below
        // 1000 gives 1000 to 1999, checked as 1000 and 2000.
        float lo, hi;  // the shot size range
        uint8_t next;
    };
    // Each setup step runs for one call and hands over to the hold step after it, so the next step
    // is the step plus one in each row.
    const Case cases[] = {
        {6, kA, 1000, 2000, 7},   {10, kB, 1500, 3800, 11}, {13, kA, 1000, 2500, 14},
        {15, kB, 1000, 1800, 16}, {19, kA, 500, 1000, 20},  {21, kA, 1500, 2500, 22},
        {23, kB, 1000, 1800, 24}, {26, 0, 1000, 2000, 27},  {28, 0, 1800, 5000, 29},
        {30, kB, 1000, 1800, 31},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 15; seed++) {
            reset();
            CameraStep = c.step;
            camSetRandomSeed(seed);
            camStoppageSceneCamera();
            EXPECT_EQ(camGetSubject(), c.subject) << int(c.step);
            EXPECT_GE(camGetShotSizeSetting(), c.lo) << int(c.step);
            EXPECT_LT(camGetShotSizeSetting(), c.hi) << int(c.step);
            EXPECT_EQ(CameraStep, c.next) << int(c.step);
            EXPECT_TRUE(CameraState.flags & CAM_FLAG_PRESET) << int(c.step);
        }
    }
    // Step 6 frames the kicker with the referee; step 15 looks for neighbours.
    CameraStep = 6;
    camStoppageSceneCamera();
    EXPECT_EQ(CameraState.subjectCount[0], 2);
    EXPECT_EQ(CameraState.subjects[0][1], 0);
    CameraStep = 15;
    camStoppageSceneCamera();
    EXPECT_FLOAT_EQ(CameraState.neighbourScale, 0.7f);
    EXPECT_EQ(CameraState.framingBits & 0xf, 3);
    // Step 15 has just set the neighbour scale to 0.7, so reading 0 here proves that step 19
    // clears it.
    CameraStep = 19;
    camStoppageSceneCamera();
    EXPECT_FLOAT_EQ(CameraState.neighbourScale, 0.0f) << "the close shot has no neighbours";
}

TEST_F(StoppageCameras, PathStepsPlayTheirGroups) {
    struct Case {
        uint8_t step, variant;
        uint32_t flags;
        uint16_t count;
        int subject, first;
    };
    // Step, variant, flags and scene count pick a pair of neighbouring groups. Step 17, for
    // example, plays 31 or 32 with one scene; with more it plays 1 or 2 if 0x8000 is set and 3 or
    // 4 if not.
    const Case cases[] = {
        {9, 0, 0, 1, 0, 27},  {9, 0, 0, 3, kA, 25},     {12, 4, 0, 1, kA, 21}, {12, 0, 0x8000, 1, kA, 17},
        {12, 0, 0, 1, kA, 23}, {17, 0, 0, 1, kA, 31},   {17, 0, 0x8000, 2, kA, 1}, {17, 0, 0, 2, kA, 3},
        {25, 0, 0, 1, kB, 29},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 30; seed++) {
            reset();
            scnSceneRecordExtra.variant = c.variant;
            scnSceneRecordExtra.kindFlags = c.flags;
            scnSceneRecordExtra.countWord = c.count;
            CameraStep = c.step;
            camSetRandomSeed(seed);
            camStoppageSceneCamera();
            // Whichever group is played, a path step hands over to step 32.
            EXPECT_EQ(CameraStep, 32);
            EXPECT_EQ(camGetSubject(), c.subject) << int(c.step);
            // The kind is in the low four bits of pathKind, so the upper bits are masked off
            // before the comparison.
            EXPECT_EQ(CameraState.pathKind & 0x0f, CAM_KIND_CLIP);
            EXPECT_NE(CameraState.runState, 0);
            seen.insert(CameraState.groupNumber);
        }
        // Both groups of the pair must come up within 30 seeds, and no third one.
        EXPECT_EQ(seen, (std::set<int>{c.first, c.first + 1})) << int(c.step);
    }
}

TEST_F(StoppageCameras, HoldsCutToTheKickersCloseShotAtTheirFrameOrSettle) {
    // Step 22 at three timing bytes: half the time the kicker's close shot.
    int cut = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        reset();
        CameraStep = 21;
        camStoppageSceneCamera();
        camSetRandomSeed(seed);
        const bool want = [&] {
            camSetRandomSeed(seed);
            return camRandom(10) < 5;
        }();
        // The seed is set before the 179 quiet frames, not after them, so a draw made too early
        // would use up the number and make the outcome differ from want.
        camSetRandomSeed(seed);
        for (int f = 0; f < 179; f++) camStoppageSceneCamera();
        EXPECT_EQ(CameraStep, 22);
        const uint32_t s0 = camGetRandomSeed();
        camStoppageSceneCamera();
        EXPECT_NE(camGetRandomSeed(), s0) << "the draw at f = 180";
        EXPECT_EQ(CameraStep, want ? 19 : 22) << seed;
        cut += want;
    }
    // Half of the 40 seeds, about 20, should cut; the limits leave room for chance.
    EXPECT_GT(cut, 10);
    EXPECT_LT(cut, 30);
    // Step 29: after two timing bytes the size shrinks by 8 a frame to 900.
    reset();
    CameraStep = 29;
    camSetShotSize(1000.0f);
    camSetRandomSeed(3);
    while (camStoppageGlide.frames < 120) camStoppageSceneCamera();
    // The narrowing is only checked if step 29 is still holding after the 120 frames.
    if (CameraStep == 29) {
        const float s = camGetShotSizeSetting();
        camStoppageSceneCamera();
        EXPECT_FLOAT_EQ(camGetShotSizeSetting(), s - 8.0f);
        for (int f = 0; f < 40; f++) camStoppageSceneCamera();
        // Taking off 8 at a time from 1000 passes 900 at 896, after 13 steps. The size may thus
        // end a little below 900, but less than one step of 8 below it.
        EXPECT_LE(camGetShotSizeSetting(), 900.0f);
        EXPECT_GT(camGetShotSizeSetting(), 890.0f);
    }
    // Step 32: the softness eases to 0.1 and is the smoothing.
    reset();
    CameraStep = 32;
    camStoppageGlide.softness = 0.3f;
    camStoppageSceneCamera();
    // One frame takes 0.005 off the softness, and the smoothing gets the new value on the same
    // frame.
    EXPECT_NEAR(camStoppageGlide.softness, 0.295f, 1e-6f);
    EXPECT_NEAR(CameraState.smoothFrames[0], 0.295f, 1e-6f);
    for (int f = 0; f < 100; f++) camStoppageSceneCamera();
    // After 101 frames in all the value must stand exactly at 0.1, which shows that the easing
    // stops there and does not run on below.
    EXPECT_FLOAT_EQ(camStoppageGlide.softness, 0.1f);
    // Step 24: A and B near each other become the framed pair.
    reset();
    CameraStep = 23;
    camStoppageSceneCamera();
    camStoppageSceneCamera();
    // At their reset places the two are 600 apart and the second is framed alone; brought to 100
    // apart below, they become a pair without a new shot starting.
    EXPECT_EQ(CameraState.subjectCount[0], 1);
    mtPersons[kB].pos[0] = mtPersons[kA].pos[0] + 100.0f;
    mtPersons[kB].pos[2] = mtPersons[kA].pos[2];
    const float s = camGetShotSizeSetting();
    camStoppageSceneCamera();
    EXPECT_EQ(CameraState.subjectCount[0], 2);
    // With the pair framed the size grows by 5 a frame while it is below 2000, so 1500 becomes
    // 1505 and 2000 stays.
    EXPECT_FLOAT_EQ(camGetShotSizeSetting(), s < 2000.0f ? s + 5.0f : s);
}

TEST_F(StoppageCameras, TheKickersPresetGoesByHisQuadrantAndFacing) {
    struct Case {
        float x, z;
        uint16_t facing;
        std::set<int> presets;
    };
    // The signs of x and z choose the quadrant, and each quadrant has its own range of facings
    // with three presets; outside that range it is preset 6. In the first quadrant 0x3fff is just
    // outside and 0x4000 just inside, and the last row shows that zero counts as positive.
    const Case cases[] = {
        {100, 100, 0x8000, {4, 17, 1}},   {100, 100, 0x3fff, {6}},
        {-100, -100, 0x2000, {19, 11, 5}}, {-100, -100, 0x7000, {6}},
        {-100, 100, 0x9000, {3, 13, 1}},  {-100, 100, 0xB000, {6}},
        {100, -100, 0xE000, {21, 15, 1}}, {100, -100, 0xC000, {6}},
        {0, 0, 0x4000, {4, 17, 1}},
    };
    for (const Case& c : cases) {
        mtPersons[kA].pos[0] = c.x, mtPersons[kA].pos[2] = c.z;
        mtPersons[kA].facing = c.facing;
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            // The preset in force affects the result, as the second half of the test shows, so it
            // is cleared before each draw.
            camReset();
            camSetRandomSeed(seed);
            seen.insert(camScenePresetForKicker());
        }
        EXPECT_EQ(seen, c.presets) << c.x << " " << c.z << " " << c.facing;
    }
    // The preset in force drawn again gives 0, or 2 when that was 0.
    mtPersons[kA].pos[0] = 100, mtPersons[kA].pos[2] = 100, mtPersons[kA].facing = 0x8000;
    for (int now : {4, 17, 1}) {
        for (uint32_t seed = 1; seed <= 30; seed++) {
            camStartPreset(now);
            camSetRandomSeed(seed);
            // The order is that of the draw: 0 gives 4, 1 gives 17 and 2 gives 1. With 17 in
            // force, a draw of 1 would repeat it and must return 0 instead.
            static constexpr int kRow[3] = {4, 17, 1};
            const int drawn = kRow[camRandom(3)];
            camSetRandomSeed(seed);
            EXPECT_EQ(camScenePresetForKicker(), drawn == now ? 0 : drawn);
        }
    }
}

TEST_F(StoppageCameras, TheFacingPresetIsTheOneHeLooksAtAndNeverAWideOne) {
    const int excluded[] = {0, 1, 2, 3, 4, 6, 10, 11, 14, 15, 19, 21, 24, 25, 26, 27};
    int found = 0;
    // Tries 64 facings spread evenly over a full turn of 0x10000.
    for (uint32_t a = 0; a < 0x10000; a += 0x400) {
        mtPersons[kA].pos[0] = 2000.0f, mtPersons[kA].pos[2] = 1000.0f;
        mtPersons[kA].facing = uint16_t(a);
        const int p = camScenePresetFacing();
        // A negative result means that no allowed preset lies in the direction he faces.
        if (p < 0) continue;
        found++;
        EXPECT_EQ(std::count(std::begin(excluded), std::end(excluded), p), 0) << p;
        const CamPresetPos* e = camGetPresetPos(p);
        const uint32_t to = mtAngleTo(2000.0f, 1000.0f, e->x, e->z);
        // The smaller angle between two directions on a 16-bit circle. From 0xfc00 to 0x0200 the
        // masked difference is 0x0600; the other way round it is 0xfa00, which the next line folds
        // back to 0x0600.
        uint32_t d = (to - a) & 0xffff;
        if (d > 0x8000) d = 0x10000 - d;
        // 0x1000 is a sixteenth of a turn, 22.5 degrees to either side.
        EXPECT_LT(d, 0x1000u) << p;
    }
    // Without this the loop would also pass if no facing ever found a preset.
    EXPECT_GT(found, 5);
    // Facing straight at preset 16's eye finds it.
    const CamPresetPos* e16 = camGetPresetPos(16);
    mtPersons[kA].facing = uint16_t(mtAngleTo(2000.0f, 1000.0f, e16->x, e16->z));
    EXPECT_EQ(camScenePresetFacing(), 16);
}

TEST_F(StoppageCameras, TheTouchlineCameraNeverLooksBeyondTheTouchlineDepth) {
    for (uint8_t type : {0, 2, 3, 8}) {
        reset();
        CameraTypeOption = type;
        // Set after reset(), which puts it back to nobody.
        StoppagePerson = 5;
        mtPersons[5].pos[0] = 3000.0f, mtPersons[5].pos[2] = 8600.0f;  // on the near touchline
        const float zt = camTouchlineDepth(type);
        camTouchlineCamera();
        ASSERT_EQ(CameraStep, 1);
        float e[3], t[3];
        // Plays the glide and the travel up to step 4, with the limit checked on each frame and
        // not just at the end; 200 frames is only a guard against a step that never comes.
        for (int f = 0; f < 200 && CameraStep < 4; f++) {
            camTouchlineCamera();
            view(e, t);
            EXPECT_LE(t[2], zt + 1e-3f) << int(type) << " frame " << f;
        }
        EXPECT_EQ(CameraStep, 4);
        // Another 70 frames let the look-at point settle: x has to come near the person, while z
        // stays held at the depth.
        for (int f = 0; f < 70; f++) {
            camTouchlineCamera();
            view(e, t);
            EXPECT_LE(t[2], zt + 1e-3f) << int(type) << " frame " << f;
        }
        EXPECT_NEAR(t[0], 3000.0f, 300.0f) << int(type);
        EXPECT_FLOAT_EQ(t[2], zt) << "held at the depth";
        // The shot waits for situation step 4.
        camTouchlineCamera();
        EXPECT_EQ(CameraStep, 4);
        mtSetSeqState(SEQ_2_STEP, 4);
        camTouchlineCamera();
        EXPECT_EQ(CameraStep, 5);
        mtSetSeqState(SEQ_2_STEP, 1);
    }
    EXPECT_FLOAT_EQ(camTouchlineDepth(9), 16384.0f);
    EXPECT_FLOAT_EQ(camTouchlineDepth(6), 8192.0f);
}

TEST_F(StoppageCameras, TheTouchlineShotIsTheKickersPathOrTheStoppagePersonsCloseShot) {
    StoppagePerson = 255;  // nobody named: person 1
    bool path = false, core = false;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        reset();
        CameraStep = 4;
        // The timer is far past the wait, so together with situation step 4 the first call leaves
        // step 4 and picks the shot.
        camStoppageGlide.timer = 1000;
        mtSetSeqState(SEQ_2_STEP, 4);
        camSetRandomSeed(seed);
        camTouchlineCamera();
        EXPECT_EQ(CameraStep, 5);
        // A running clip means that the path shot was drawn; anything else is taken as the preset
        // close shot and checked against that shot's settings.
        if ((CameraState.pathKind & 0x0f) == CAM_KIND_CLIP && CameraState.runState != 0) {
            path = true;
            EXPECT_EQ(camGetSubject(), kA);
            EXPECT_TRUE(CameraState.groupNumber == 19 || CameraState.groupNumber == 20);
        } else {
            core = true;
            EXPECT_EQ(camGetSubject(), 1);
            EXPECT_NE(CameraState.groupNumber, 17) << "the first nine of the ten";
            EXPECT_GE(camGetShotSizeSetting(), 1500.0f);
            EXPECT_LT(camGetShotSizeSetting(), 2500.0f);
            EXPECT_FLOAT_EQ(CameraState.viewOffset[1], -120.0f);
            EXPECT_FLOAT_EQ(CameraState.shakeAmplitude, 1.0f);
        }
    }
    // Both kinds must have turned up, otherwise one of the branches above would have gone
    // unchecked.
    EXPECT_TRUE(path && core);
}

TEST_F(StoppageCameras, TwoPeersWithOneSeedFilmAlike) {
    netInterimSetActive(1);
    NetSharedSeed = 5151;
    kickerTrails();
    FoulSceneState.kind = 8;
    // Plays 400 frames from a fresh scene and returns what was filmed. reset() turns online play
    // off and clears the scene kind, so both are set again inside each run.
    auto run = [&](uint32_t seed, void (*routine)()) {
        reset();
        netInterimSetActive(1);
        kickerTrails();
        FoulSceneState.kind = 8;
        StoppagePerson = 4;
        // Only this local seed differs between the two runs. Equal traces therefore show that
        // online shots do not depend on it.
        camSetRandomSeed(seed);
        std::vector<int> shots;
        for (int f = 0; f < 400; f++) {
            // The first 100 frames leave room for the glide; situation step 4 then releases the
            // shots, so the trace covers both phases.
            mtSetSeqState(SEQ_2_STEP, f < 100 ? 1 : 4);
            routine();
            // Step and group share one number, for example step 8 with group 6 as 8006, so a
            // difference in either shows up in the comparison.
            shots.push_back(CameraStep * 1000 + CameraState.groupNumber);
            shots.push_back(int(camGetShotSizeSetting()));
        }
        return shots;
    };
    for (void (*routine)() : {camStoppageSceneCamera, camTouchlineCamera}) {
        EXPECT_EQ(run(11, routine), run(90210, routine));
    }
    netInterimSetActive(0);
}

// The director's camera calls as a mode-22 scene makes them, traced.
struct DirectorTrace {
    // Counts the calls by kind and lists the modes in the order they were cut to.
    int resets = 0, presets = 0, paths = 0, clips = 0;
    std::vector<int> modes;
};
// A global, because the operations below are plain function pointers and cannot carry any state of
// their own.
DirectorTrace gDirectorTrace;
// The entries are matched by position, so their order must follow the members of CamDirCameraOps.
// Those that return a value give a fixed answer, 600 and 1, and most of the others do nothing.
const CamDirCameraOps kDirectorTrace = {
    [] { gDirectorTrace.resets++; },
    [](int mode) { gDirectorTrace.modes.push_back(mode); },
    [](int, int) {},
    [](float, uint8_t) {},
    [](float) {},
    [](float) {},
    [](float) {},
    [](float) {},
    [](int) { gDirectorTrace.presets++; },
    [](uint8_t) {},
    [](int, int) { gDirectorTrace.paths++; },
    [] { return 600.0f; },
    [] { return 1; },
    [](int) { gDirectorTrace.clips++; },
    [](int) {},
    [](uint8_t) {},
    [](float, float) {},
};

// The tracker of mode 22 is the camera director: the scene's time left is
// its sequence, its step 1 starts the main script, each frame its persons'
// scene data are the director's person records and those out of the picture
// modes it does not pick, and its tick is the director's, which runs the
// main script every 0.1 s and cuts.
TEST_F(StoppageCameras, TheTrackerSceneRunsTheDirectorsMainScriptAndCuts) {
    topInstallSceneServices();
    camDirSetCameraOps(&kDirectorTrace);
    gDirectorTrace = DirectorTrace{};
    EngineObject obj{};
    // Every person gets an object first; number 8 loses his again below, which is a reason of its
    // own to be left out of the picture.
    for (int i = 0; i < MT_PERSONS; i++) ctrl[i].object = &obj;
    mtPersons[0].pos[0] = 0.0f;
    mtPersons[3].pos[0] = 13000.0f, mtPersons[3].vel[0] = 5.0f;  // 13000 + 150 x 5 ahead: out
    mtPersons[4].pos[0] = 13000.0f, mtPersons[4].vel[0] = 2.0f;  // 13300: in
    mtPersons[5].pos[2] = 8000.0f, mtPersons[5].vel[1] = 5.0f;   // 8750: out
    mtPersons[6].pos[2] = -8000.0f, mtPersons[6].vel[1] = -4.0f;  // -8600: in
    ctrl[8].object = nullptr;
    for (int i = 9; i < MT_PERSONS; i++) mtPersons[i].pos[0] = 0.0f;
    // The fixture does not save the scene actors, so the three changed here are put back at the
    // end of the test.
    const SceneActor savedActors[3] = {SceneActors[2], SceneActors[7], SceneActors[9]};
    SceneActors[2].work84 = 0, SceneActors[2].role = 5;   // a part of the scene's: flag 50
    SceneActors[7].work84 = 0, SceneActors[7].role = 74;  // a crowd role: no flag
    SceneActors[9].work84 = 0, SceneActors[9].role = 0;
    // End tick 600 less the situation timer of 300, at 60 ticks a second, gives the sequence
    // length of 5.0 seconds checked below.
    scnSceneRecordExtra.endTick = 600;
    scnSceneRecordExtra.variant = 1;
    FoulSceneState.kind = 4;
    mtSituationTimer = 300;
    CameraStep = 0;
    CamDirState.shotCount = 9;  // a sequence before
    camTrackerCamera();
    EXPECT_EQ(CameraStep, 1);
    EXPECT_FLOAT_EQ(CamDirState.sequenceEnd, 5.0f) << "the scene's 300 ticks left at 60 a second";
    EXPECT_FLOAT_EQ(CamDirState.sequenceTime, 0.0f);
    EXPECT_EQ(CamDirState.shotCount, 0u) << "the director was reset";
    EXPECT_EQ(CamDirState.scriptA, nullptr);
    // After a reset both order lists run 0, 1, 2 and so on, and the second interest list equals
    // the first.
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) {
        EXPECT_EQ(CamDirState.order[i], i);
        EXPECT_EQ(CamDirState.order2[i], i);
        EXPECT_EQ(CamDirState.interest2[i], CamDirState.interest[i]);
    }
    camTrackerCamera();
    EXPECT_EQ(CameraStep, 2);
    EXPECT_EQ(CamDirState.scriptA, &camDirMainScript) << "step 1 starts the main script";
    EXPECT_TRUE(gDirectorTrace.modes.empty()) << "nothing cut before the first tick";
    // The third call is the first in step 2: it fills the persons' data, ticks the director and
    // makes the first cut.
    camTrackerCamera();
    // Persons 3 and 5 are out by where they will be, and 8 for want of an object. Person 0 is out
    // too, although he stands at x = 0.
    const uint32_t out = (1u << 0) | (1u << 3) | (1u << 5) | (1u << 8);
    EXPECT_EQ(CamDirState.excludedModes, out);
    EXPECT_EQ(CamDirPersons[2].flag, 50);
    EXPECT_EQ(CamDirPersons[2].word, 5);
    EXPECT_EQ(CamDirPersons[7].flag, 0);
    // The word is one less than the crowd role of 74, whereas the part above keeps its role, 5,
    // unchanged.
    EXPECT_EQ(CamDirPersons[7].word, 73);
    EXPECT_NEAR(CamDirState.sequenceTime, sysMotionBaseStep() / 60.0f, 1e-6f) << "the director's clock";
    // The first tick ran the main script: its first shot (S1) cuts at once
    // to a preset on a person in the picture.
    ASSERT_EQ(gDirectorTrace.modes.size(), 1u);
    EXPECT_EQ(gDirectorTrace.resets, 1);
    EXPECT_EQ(gDirectorTrace.presets, 1);
    EXPECT_EQ(gDirectorTrace.clips, 1) << "S4 starts clip 1";
    EXPECT_EQ(CamDirState.shotCount, 1u);
    EXPECT_FLOAT_EQ(CamDirState.earliestCut, 2.4f);
    // Later runs score 300 and wait past the earliest cut of 2.4 s; the
    // second shot films another person in the picture.
    int framesToSecond = 0;
    // The frame counter covers this loop and the next together and ends them if the director's
    // clock does not move.
    while (CamDirState.sequenceTime < 2.3f && framesToSecond < 1000) {
        camTrackerCamera();
        framesToSecond++;
    }
    EXPECT_EQ(gDirectorTrace.modes.size(), 1u) << "no cut before the earliest";
    // In a sequence of 5.0 s with no cut in the last 1.92 s, the second cut must fall between 2.4
    // and 3.08 s. Running on to 3.5 s also shows that no third one follows.
    while (CamDirState.sequenceTime < 3.5f && framesToSecond < 1000) {
        camTrackerCamera();
        framesToSecond++;
    }
    ASSERT_EQ(gDirectorTrace.modes.size(), 2u) << "one more cut past 2.4 s; none in the last 1.92 s";
    EXPECT_NE(gDirectorTrace.modes[0], gDirectorTrace.modes[1]) << "a used mode is not picked again";
    for (int mode : gDirectorTrace.modes) {
        ASSERT_GE(mode, 0);
        ASSERT_LT(mode, CAM_DIR_CANDIDATES);
        // A set bit in the mask bars that mode, so the bit of each mode that was cut to must be
        // clear.
        EXPECT_EQ((out >> mode) & 1u, 0u) << "mode " << mode << " is out of the picture";
    }
    EXPECT_EQ(CamDirState.shotCount, 2u);
    mtSituationTimer = 0;
    // Without the services installed the camera only films.
    camSetSceneServices(nullptr);
    // With no services the clock must stand still, while the camera's own steps still go from 0 to
    // 2.
    const float clock = CamDirState.sequenceTime;
    CameraStep = 0;
    camTrackerCamera();
    camTrackerCamera();
    camTrackerCamera();
    EXPECT_FLOAT_EQ(CamDirState.sequenceTime, clock);
    EXPECT_EQ(CameraStep, 2);
    // The operations and the director's state are not covered by TearDown, so they are cleared
    // here for the tests that follow.
    camDirSetCameraOps(nullptr);
    camDirReset();
    SceneActors[2] = savedActors[0], SceneActors[7] = savedActors[1], SceneActors[9] = savedActors[2];
}

TEST_F(StoppageCameras, TheStadiumClipCameraPlaysItsSetOnceOrLooped) {
    // Filled by position as well: six tracker functions, then the three clip functions that this
    // test is about.
    static constexpr CamSceneServices kServices = {
        camDirTrackerReset, camDirTrackerTables, camDirTrackerStart, camDirTrackerEntry, camDirTrackerOut,
        camDirTrackerTick,  fxCutReset,          fxCutPlayOnce,      fxCutPlayLoop,
    };
    camSetSceneServices(&kServices);
    struct Case {
        uint8_t cue;
        int set;
        uint8_t done;
    };
    // A cue of 1 or 4 plays the set numbered one lower, once, and reports it done on the next
    // call. Cue 0 loops set 4, so it is not reported as done.
    for (const Case& c : {Case{1, 0, 1}, Case{4, 3, 1}, Case{0, 4, 0}}) {
        CameraCue = c.cue;
        CameraStep = 0;
        // 9 is neither of the expected results, so the check below proves that the camera wrote
        // the value.
        camClipSetDone = 9;
        camStadiumClipCamera();
        EXPECT_EQ(mtStadiumClipLoaded(), c.set);
        EXPECT_EQ(CameraStep, 1);
        camStadiumClipCamera();
        EXPECT_EQ(camClipSetDone, c.done) << int(c.cue);
    }
    // A step the clip camera does not use sends it back to step 0.
    CameraStep = 7;
    camStadiumClipCamera();
    EXPECT_EQ(CameraStep, 0);
    CameraCue = 0;
    camSetSceneServices(nullptr);
}

TEST_F(StoppageCameras, TheLongGlidesShotIsOneOfThreeSizesDrawnInOrder) {
    // The kicker where no quadrant rule holds (preset 6, no draw) and B in no
    // motion of his own: the draws are the size's kind, then its amount.
    mtPersons[kA].pos[0] = 100.0f, mtPersons[kA].pos[2] = 100.0f, mtPersons[kA].facing = 0x1000;
    std::set<int> kinds;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        reset();
        // Must follow reset(), which would put the kicker back in the row at x = 3100 and z =
        // -2000.
        mtPersons[kA].pos[0] = 100.0f, mtPersons[kA].pos[2] = 100.0f, mtPersons[kA].facing = 0x1000;
        CameraStep = 2;
        camStoppageGlide.glideLen = 60;
        // One frame short of the glide length, so the next call ends the glide and sets up the
        // shot.
        camStoppageGlide.timer = 59;
        camSetRandomSeed(seed);
        const int which = camRandom(3);
        const int amount = camRandom(which == 0 ? 1000 : which == 1 ? 1000 : 500);
        // The three ranges are 800 to 1799, 2000 to 2999 and 700 to 1199. They overlap, so the
        // kind has to be drawn before the amount: kind 1 with 250 gives 2250.
        const float want = float((which == 0 ? 800 : which == 1 ? 2000 : 700) + amount);
        camSetRandomSeed(seed);
        camStoppageSceneCamera();
        EXPECT_EQ(CameraStep, 32) << seed;
        EXPECT_EQ(camGetSubject(), kA);
        EXPECT_EQ(CameraState.groupNumber, 6);
        EXPECT_FLOAT_EQ(camGetShotSizeSetting(), want) << seed;
        // Only the widest of the three sizes uses layer mode 8.
        EXPECT_EQ(sysView.layerMode, which == 1 ? 8u : 4u) << seed;
        EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 0.1f);
        kinds.insert(which);
    }
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(StoppageCameras, TheKickersWideHoldDrawsAtItsFrameAndThenNarrows) {
    struct Case {
        uint16_t count;
        uint32_t at;  // frames
    };
    // The hold lasts three timing bytes with one scene and five with two: 3 x 60 = 180 and 5 x 60
    // = 300 frames.
    for (const Case& c : {Case{1, 180}, Case{2, 300}}) {
        bool sawCut = false, sawHold = false;
        for (uint32_t seed = 1; seed <= 30; seed++) {
            reset();
            scnSceneRecordExtra.countWord = c.count;
            CameraStep = 13;
            camStoppageSceneCamera();
            ASSERT_EQ(CameraStep, 14);
            // Replaces the random size from step 13 with a fixed one, so that the narrowing can be
            // checked exactly.
            camSetShotSize(2000.0f);
            while (uint32_t(camStoppageGlide.frames) + 1u < c.at) camStoppageSceneCamera();
            EXPECT_FLOAT_EQ(camGetShotSizeSetting(), 2000.0f) << "no narrowing before its frame";
            // Seeded one frame before the draw is due; a draw of 0 to 4 cuts to the close shot.
            camSetRandomSeed(seed);
            const bool cut = camRandom(10) < 5;
            camSetRandomSeed(seed);
            const uint32_t s0 = camGetRandomSeed();
            camStoppageSceneCamera();
            EXPECT_NE(camGetRandomSeed(), s0) << "the draw at its frame";
            if (cut) {
                sawCut = true;
                EXPECT_EQ(CameraStep, 19);
                if (c.count != 1) {
                    // With more than one scene the cut also sets the timer to the full glide
                    // length.
                    EXPECT_EQ(camStoppageGlide.timer, camStoppageGlide.glideLen);
                }
            } else {
                sawHold = true;
                EXPECT_EQ(CameraStep, 14);
                // The size loses 4 a frame, starting on the very frame of the draw.
                EXPECT_FLOAT_EQ(camGetShotSizeSetting(), 1996.0f) << "narrowing from that frame on";
                camStoppageSceneCamera();
                EXPECT_FLOAT_EQ(camGetShotSizeSetting(), 1992.0f);
            }
        }
        EXPECT_TRUE(sawCut && sawHold);
    }
}

TEST_F(StoppageCameras, UnderThePlayerCameraAControlledPersonOutSkipsTheGlide) {
    // Neither the pad record nor the squad entry is saved by the fixture, so the test keeps both
    // and restores them itself.
    PadControlRecord savedRec = PadControlRecords[0];
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[3]);
    ASSERT_NE(sq, nullptr);
    const uint8_t savedOut = sq->unavailable;
    // The player camera itself is not run here: with nobody out it would
    // hand over to the default type through the game options.
    struct Case {
        int out;
        uint8_t type;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{1, 12}}) {
        const int out = c.out;
        const uint8_t type = c.type;
        {
            reset();
            CameraTypeOption = type;
            PadControlRecords[0].person = 3;
            sq->unavailable = uint8_t(out);
            camStoppageSceneCamera();
            // Both conditions are needed: a person out under type 2 still gets the glide. When it
            // is skipped, each routine goes straight to the step in which it waits for its shot, 5
            // for the stoppage scene and 4 for the touchline.
            const bool skip = out && type == 12;
            EXPECT_EQ(CameraStep, skip ? 5 : 1) << out << " " << int(type);
            CameraStep = 0;
            camTouchlineCamera();
            EXPECT_EQ(CameraStep, skip ? 4 : 1) << out << " " << int(type);
        }
    }
    sq->unavailable = savedOut;
    PadControlRecords[0] = savedRec;
}

// The stoppage scene's preset shots, each drawn in its own order: the pair
// (step 10), the kicker's wide shot (13), the second person's near shot
// (15) and the kicker's shot from the list ten (21, by the scene count).
TEST_F(StoppageCameras, ThePresetShotsDrawTheirPresetsAndSizesInOrder) {
    struct Want { int preset; float size; };
    struct Case {
        const char* name;
        uint8_t step;
        uint16_t count;
        // Repeats the camera's own draws, in the same order and with the same limits, and returns
        // the shot they lead to.
        Want (*draw)(uint16_t count);
    };
    const Case kCases[] = {
        {"pair", 10, 1, [](uint16_t) {
             const int preset = CAM_SCENE_TEN[camRandom(10)];
             // One draw in three is wide, 2300 to 3799; the rest are 1500 to 2499. The preset is
             // drawn first and kept in a local, so the order of draws is fixed.
             const bool wide = camRandom(3) == 0;
             return Want{preset, wide ? float(2300 + camRandom(1500)) : float(1500 + camRandom(1000))};
         }},
        {"kicker wide", 13, 1, [](uint16_t) {
             // Draws of 0 to 70 take the list of five and 71 to 99 the list of ten. The number of
             // draws is the same either way, but the limit of the second one differs.
             const int preset = camRandom(100) < 71 ? CAM_SCENE_FIVE[camRandom(5)] : CAM_SCENE_TEN[camRandom(10)];
             return Want{preset, float(1000 + camRandom(1500))};
         }},
        {"second near", 15, 1, [](uint16_t) {
             const int preset = camRandom(100) < 71 ? CAM_SCENE_FIVE[camRandom(5)] : CAM_SCENE_TEN[camRandom(10)];
             return Want{preset, float(1000 + camRandom(800))};
         }},
        {"kicker ten, one scene", 21, 1, [](uint16_t) {
             const int preset = CAM_SCENE_TEN[camRandom(10)];
             return Want{preset, float(1500 + camRandom(1000))};
         }},
        {"kicker ten, two scenes", 21, 2, [](uint16_t) {
             const int preset = CAM_SCENE_TEN[camRandom(10)];
             return Want{preset, float(2000 + camRandom(1500))};
         }},
    };
    for (const Case& c : kCases) {
        // Enough seeds, spread over the seed word (small seeds draw small
        // values first), that each threshold's edge draw comes up.
        for (uint32_t k = 1; k <= 200; k++) {
            // The product wraps at 32 bits, which is well defined for unsigned values: k = 2 gives
            // 0x3c6ef372.
            const uint32_t seed = k * 0x9e3779b9u;
            reset();
            scnSceneRecordExtra.countWord = c.count;
            CameraStep = c.step;
            camSetRandomSeed(seed);
            const Want w = c.draw(c.count);
            // The seed after the expected draws. If the camera ends on the same one, it has made
            // those draws and no more.
            const uint32_t after = camGetRandomSeed();
            camSetRandomSeed(seed);
            camStoppageSceneCamera();
            EXPECT_EQ(CameraState.groupNumber, w.preset) << c.name << " seed " << seed;
            EXPECT_FLOAT_EQ(camGetShotSizeSetting(), w.size) << c.name << " seed " << seed;
            EXPECT_EQ(camGetRandomSeed(), after) << c.name << " seed " << seed << ": no other draw";
        }
    }
}

TEST_F(StoppageCameras, TheRefereesWideShotTakesItsSizeByItsDraws) {
    for (uint32_t seed = 1; seed <= 40; seed++) {
        reset();
        CameraStep = 28;
        camSetRandomSeed(seed);
        const int preset = CAM_SCENE_TEN[camRandom(10)];
        const bool near = camRandom(2) == 0;
        // Near gives 1800 to 2599 and far 3500 to 4999. Nothing falls between the two, so a wrong
        // branch cannot pass by chance.
        const float want = near ? float(1800 + camRandom(800)) : float(3500 + camRandom(1500));
        camSetRandomSeed(seed);
        camStoppageSceneCamera();
        EXPECT_EQ(CameraState.groupNumber, preset);
        EXPECT_FLOAT_EQ(camGetShotSizeSetting(), want) << seed;
        EXPECT_EQ(sysView.layerMode, 4u);
    }
}

TEST_F(StoppageCameras, TheRefereesFollowShotGoesByTheLongGlideAndTheKindsBits) {
    struct Case {
        uint8_t flags;
        uint32_t kindFlags;
        int preset;  // in force
        uint8_t next;
        int subject;
    };
    const Case cases[] = {
        {0x2, 0, 0, 8, kA},          // the long glide, no bits 9-10: the kicker
        {0x2, 0x600, 5, 32, 0},      // with them and a close preset (when the draw passes it on)
        {0x0, 0x600, 5, 32, 0},      // no long glide: the referee's close shot
        {0x0, 0, 0, 32, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 20; seed++) {
            reset();
            FoulSceneState.flags = c.flags;
            scnSceneRecordExtra.kindFlags = c.kindFlags;
            // Has to come after reset(), which resets the camera and with it the preset in force.
            camStartPreset(c.preset);
            CameraStep = 7;
            camSetRandomSeed(seed);
            // The short circuit matters: the random number is drawn only when the long glide was
            // taken and the kind has flags. Drawing it in the other cases would put the test out
            // of step with the camera.
            const bool toKicker = (c.flags & 2) && (!c.kindFlags || camRandom(100) < 71);
            camSetRandomSeed(seed);
            camStoppageSceneCamera();
            if (toKicker) {
                EXPECT_EQ(CameraStep, 8);
                EXPECT_EQ(camGetSubject(), kA);
                EXPECT_FLOAT_EQ(camStoppageGlide.softness, 0.7f);
                // The row's next step and subject describe the case where the draw passes the shot
                // on, so they are not compared when it goes to the kicker.
                continue;
            }
            EXPECT_EQ(CameraStep, c.next) << int(c.flags);
            EXPECT_EQ(camGetSubject(), c.subject);
            // Here the close preset already in force is kept; the other rows start a new close
            // shot, with its own size, offset and timer.
            if ((c.flags & 2) && c.kindFlags) {
                EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 0.9f) << "the close preset stays";
                EXPECT_EQ(CameraState.groupNumber, c.preset);
            } else {
                EXPECT_EQ(camStoppageGlide.timer, 120u) << "two timing bytes";
                EXPECT_GE(camGetShotSizeSetting(), 800.0f);
                EXPECT_LT(camGetShotSizeSetting(), 1600.0f);
                EXPECT_FLOAT_EQ(CameraState.viewOffset[1], -20.0f);
            }
        }
    }
}

TEST_F(StoppageCameras, TheKickersHoldNarrowsFromTwoTimingBytes) {
    for (uint32_t seed = 1; seed <= 10; seed++) {
        reset();
        CameraStep = 8;
        camSetShotSize(1500.0f);
        camStoppageGlide.softness = 0.7f;
        camSetRandomSeed(seed);
        while (camStoppageGlide.frames + 1 < 120) camStoppageSceneCamera();
        // Frame 119: the size is still untouched, and the next call, frame 120, is the first to
        // take 4 off.
        EXPECT_FLOAT_EQ(camGetShotSizeSetting(), 1500.0f);
        camStoppageSceneCamera();
        if (CameraStep == 8) {
            EXPECT_FLOAT_EQ(camGetShotSizeSetting(), 1496.0f) << seed;
        }
    }
}

TEST_F(StoppageCameras, TheRefereesShotTurnsToTheKickerOnlyWhenHeComesNear) {
    reset();
    mtPersons[0].pos[0] = -9000.0f;
    CameraStep = 26;
    camStoppageSceneCamera();
    ASSERT_EQ(CameraStep, 27);
    // Twenty frames at a distance of about 12100 show that time alone does not turn the shot;
    // bringing the referee within 1000 does so on the next frame.
    for (int f = 0; f < 20; f++) camStoppageSceneCamera();
    EXPECT_EQ(camGetSubject(), 0) << "the kicker far away";
    mtPersons[0].pos[0] = mtPersons[kA].pos[0] + 1000.0f;
    mtPersons[0].pos[2] = mtPersons[kA].pos[2];
    camStoppageSceneCamera();
    EXPECT_EQ(camGetSubject(), kA);
    EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 1.0f);
}

TEST_F(StoppageCameras, TheTouchlineTravelRunsToOneAndAHalfTimingBytes) {
    StoppagePerson = 5;
    CameraStep = 2;
    // The travel carries on from the 30 frames of the short glide, so its end at 90 is counted
    // from the start of the glide.
    camStoppageGlide.timer = 30;
    camTouchlineCamera();
    EXPECT_EQ(CameraStep, 3);
    while (camStoppageGlide.timer < 89) camTouchlineCamera();
    EXPECT_EQ(CameraStep, 3);
    camTouchlineCamera();
    EXPECT_EQ(CameraStep, 4) << "at 90 frames";
}

TEST_F(StoppageCameras, EachGlideFrameMovesTheViewByTheOffsetsThenShrinksThem) {
    camStoppageSceneCamera();
    ASSERT_EQ(CameraStep, 1);
    const float off[6] = {10, -20, 30, 40, -50, 60};
    // Offsets 0 to 2 move the eye and 3 to 5 the look-at point. With a quarter of each as its
    // decrease, 10 moves the eye by 10 on this frame and leaves 7.5 for the next.
    for (int i = 0; i < 6; i++) camStoppageGlide.off[i] = off[i], camStoppageGlide.dec[i] = off[i] / 4.0f;
    float e0[3], t0[3], e1[3], t1[3];
    view(e0, t0);
    camStoppageSceneCamera();
    view(e1, t1);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(e1[i] - e0[i], off[i], 1e-2f) << i;
        EXPECT_NEAR(t1[i] - t0[i], off[3 + i], 1e-2f) << i;
    }
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(camStoppageGlide.off[i], off[i] * 0.75f) << i;
    // Past the depth the view stands.
    sysViewSetTarget(0.0f, 0.0f, camTouchlineDepth(1) + 10.0f);
    view(e0, t0);
    camStoppageSceneCamera();
    view(e1, t1);
    EXPECT_EQ(std::memcmp(t0, t1, sizeof t0), 0);
}

TEST_F(StoppageCameras, ThePairsHoldCutsOrTurnsToTheSecondAtThreeTimingBytes) {
    for (uint32_t seed = 1; seed <= 30; seed++) {
        reset();
        CameraStep = 10;
        camStoppageSceneCamera();
        ASSERT_EQ(CameraStep, 11);
        while (uint32_t(camStoppageGlide.frames) + 1u < 180u) camStoppageSceneCamera();
        EXPECT_EQ(camGetSubject(), kB);
        EXPECT_EQ(CameraState.subjectCount[0], 2) << "both framed until then";
        camSetRandomSeed(seed);
        // Half the draws cut to the close shot in step 19; the others stay in step 11 and drop the
        // kicker from the frame.
        const bool cut = camRandom(10) < 5;
        camSetRandomSeed(seed);
        camStoppageSceneCamera();
        if (cut) {
            EXPECT_EQ(CameraStep, 19) << seed;
        } else {
            EXPECT_EQ(CameraStep, 11) << seed;
            EXPECT_EQ(CameraState.subjectCount[0], 1) << "the second alone";
            EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 0.9f);
        }
    }
}

TEST_F(StoppageCameras, TheMainStandCameraGlidesAsAnyOther) {
    CameraTypeOption = 7;
    camStandReset();
    camStoppageSceneCamera();
    EXPECT_EQ(CameraStep, 1) << "its main stand is not cut away";
    // Both routines keep their place in the same CameraStep, so it goes back to 0 before the
    // second one starts its own glide.
    CameraStep = 0;
    camTouchlineCamera();
    EXPECT_EQ(CameraStep, 1);
}

}  // namespace
