// The shoot-out's cameras: the opening's takers (a taker who cannot play
// gives way to his keeper), the kick camera's steps, the reaction shots and
// the same shots for two peers drawing from one seed.
#include "match/camera/shootoutcam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/camera/camrandom.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/shootoutcam.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "runtime/view.h"

namespace {

// Persons 0 to 11 are side A and the rest side B, with 1 and 12 as the keepers. The rate of 60
// makes mtSituationTimer count sixtieths of a second, so 15 * 60 is a quarter of a minute. Some
// tests call SetUp again themselves to get a fresh start between runs or cases.
struct ShootoutCameras : ::testing::Test {
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
        mtShootoutReset();
        mtShootoutCamReset();
        mtRateByte = 60;
        mtSituationTimer = 0;
        CameraStep = 0;
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p.team = i < 12 ? 0 : 1;
            p.squadSlot = uint8_t(i);
            p.pos[0] = -9000.0f, p.pos[1] = 0.0f, p.pos[2] = float(i * 100);
            p.actionStep = 0;
            // Tests clear this mark to rule takers out and TearDown does not put it back, so it
            // has to be set here for everyone.
            mtPersonSquad(&p)->usable = 1;
            SceneActors[i] = SceneActor{};
        }
        camSetRandomSeed(7);
    }
    void TearDown() override {
        camReset();
        mtShootoutCamReset();
    }
    // The kicker standing in a step of his kick program that shows his result.
    void kickerReacts(uint8_t kicker, uint8_t code) {
        mtShootout.kicker = kicker;
        // 30 is the step in which the result may be shown; the neighbours 29 and 31 do not count.
        mtPersons[kicker].actionStep = 30;
        SceneActors[kicker].role = code;
    }
    struct Shot {
        int subject, preset;
        float size;
        bool operator==(const Shot& o) const { return subject == o.subject && preset == o.preset && size == o.size; }
    };
    static Shot shot() { return {camGetSubject(), CameraState.groupNumber, camGetShotSizeSetting()}; }
};

// Persons 8, 9 and 10 are side A's openers and 19, 20 and 21 side B's. A side falls back on its
// keeper here only after all three of its openers are marked unusable.
TEST_F(ShootoutCameras, AnOpenerWhoCannotPlayGivesWayToHisKeeper) {
    for (int i : {8, 9, 10}) mtPersonSquad(&mtPersons[i])->usable = 0;
    camShootoutOpening();
    EXPECT_EQ(CameraStep, 1);
    EXPECT_EQ(camGetSubject(), 1) << "side A's keeper";
    EXPECT_GE(camGetShotSizeSetting(), 1500.0f);
    EXPECT_LT(camGetShotSizeSetting(), 3000.0f);
    const int a = CameraState.groupNumber;
    EXPECT_TRUE(a == 0 || a == 3 || a == 6 || a == 8) << a;
    // Side B at a quarter of a minute, its takers all usable.
    mtSituationTimer = 15 * 60;
    camShootoutOpening();
    const int b = camGetSubject();
    EXPECT_TRUE(b >= 19 && b <= 21) << b;
    const int pb = CameraState.groupNumber;
    EXPECT_TRUE(pb == 18 || pb == 19 || pb == 4 || pb == 15) << pb;
    for (int i : {19, 20, 21}) mtPersonSquad(&mtPersons[i])->usable = 0;
    // The timer still stands at 900, so this call chooses side B's shot again, now with no opener
    // left to take.
    camShootoutOpening();
    EXPECT_EQ(camGetSubject(), 12) << "side B's keeper";
    // Half a minute: the closing shot of the whole pitch.
    mtSituationTimer = 30 * 60;
    camShootoutOpening();
    EXPECT_EQ(camGetSubject(), CAM_SUBJECT_NONE);
    EXPECT_EQ(CameraState.groupNumber, 10);
    EXPECT_EQ(camGetShotSizeSetting(), 0.0f);
}

TEST_F(ShootoutCameras, AStartCodeSkipsStraightToTheClosingTime) {
    // The timer is at 0 before the call, so reaching 1800 shows that the whole half minute of
    // opening shots is passed over in one go.
    mtShootoutCam.startCode = 2;
    camShootoutOpening();
    EXPECT_EQ(mtSituationTimer, 30u * 60u);
}

TEST_F(ShootoutCameras, TwoPeersWithOneSeedFilmAlike) {
    // One run gives 14 shots: two of the opening, then a kick shot and a result shot for six
    // kicks. SetUp seeds with 7, so the run's own seed has to come after it. Even kicks use kicker
    // 9 and sideState[0], odd ones kicker 20 and sideState[1].
    auto run = [this]() {
        std::vector<Shot> shots;
        SetUp();
        camSetRandomSeed(12345);
        camShootoutOpening();
        shots.push_back(shot());
        mtSituationTimer = 15 * 60;
        camShootoutOpening();
        shots.push_back(shot());
        for (int kick = 0; kick < 6; kick++) {
            mtShootout.kickCount = uint8_t(kick);
            mtSetSeqState(SEQ_2_STEP, SHOOTOUT_4_PLACE_KICK);
            CameraStep = 0;
            camShootoutCamera();
            shots.push_back(shot());
            kickerReacts(uint8_t(kick % 2 ? 20 : 9), uint8_t(kick * 7 % 50));
            mtShootoutCam.sideState[kick & 1] = 2;
            camShootoutResultC();
            shots.push_back(shot());
        }
        return shots;
    };
    const std::vector<Shot> first = run(), second = run();
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // length of the first.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); i++) EXPECT_TRUE(first[i] == second[i]) << "shot " << i;
    // And the draws are real: another seed films otherwise somewhere.
    SetUp();
    bool differs = false;
    camSetRandomSeed(999);
    camShootoutOpening();
    // The same calls at the same timer values as in run, so that only the seed can account for a
    // difference.
    differs = !(shot() == first[0]);
    mtSituationTimer = 15 * 60;
    camShootoutOpening();
    differs = differs || !(shot() == first[1]);
    EXPECT_TRUE(differs);
}

// While the kick is being set up, the camera stays in step 0 with a fixed view whose eye stands
// 5120 from the spot along x. Once the kick is placed, the same call cuts to the kicker and goes
// straight to step 2.
TEST_F(ShootoutCameras, TheKickCameraHoldsOnTheSpotThenCutsToTheRunUp) {
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_3_SETUP_KICK);
    mtShootout.kicker = 9;
    camShootoutCamera();
    EXPECT_EQ(CameraStep, 0) << "no run-up before the kick is placed";
    float t[3], e[3];
    sysViewGetTarget(t);
    sysViewGetEye(e);
    EXPECT_FLOAT_EQ(t[0], -10649.0f);
    EXPECT_FLOAT_EQ(t[1], -240.0f);
    EXPECT_FLOAT_EQ(e[0], -10649.0f + 5120.0f);
    EXPECT_FLOAT_EQ(e[1], -768.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
    EXPECT_EQ(CameraCue, 1);
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_4_PLACE_KICK);
    camShootoutCamera();
    EXPECT_EQ(CameraStep, 2);
    EXPECT_EQ(camGetSubject(), 9);
    const int p = CameraState.groupNumber;
    EXPECT_TRUE(p == 20 || p == 11 || p == 16) << p;
    EXPECT_EQ(camGetOption() & 0x1, 1);
    // Step 2 films on until the next kick is set up or run.
    struct Case {
        uint8_t step;
        uint8_t cameraStep;
    };
    // Of the steps tried here only 3, the next kick's set-up, sends the camera back to step 0. The
    // run-up does so too and is tested separately below because it also sets the clip distances.
    for (const Case& c : {Case{4, 2}, Case{6, 2}, Case{7, 2}, Case{3, 0}}) {
        CameraStep = 2;
        mtSetSeqState(SEQ_2_STEP, c.step);
        camShootoutCamera();
        EXPECT_EQ(CameraStep, c.cameraStep) << "situation step " << int(c.step);
    }
    CameraStep = 2;
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_5_RUN_UP);
    camShootoutCamera();
    EXPECT_EQ(CameraStep, 0);
    EXPECT_FLOAT_EQ(sysView.nearClip, 50.0f);
    EXPECT_FLOAT_EQ(sysView.farClip, 16000.0f);
}

// The parity of kickCount names the side: 2 is even, so side A at index 0. A side's state of 2
// means a result is waiting and 1 does not. Showing it sets that side to 0 and the other to 1,
// which is why a second call would find nothing to show.
TEST_F(ShootoutCameras, AResultIsShownOnceForTheSideThatKicked) {
    kickerReacts(9, 3);
    mtShootout.kickCount = 2;  // side A kicked
    mtShootoutCam.sideState[0] = 1;
    CameraStep = 1;
    camShootoutResultA();
    EXPECT_EQ(CameraStep, 1) << "no result of side A waits";
    mtShootoutCam.sideState[0] = 2;
    camShootoutResultA();
    EXPECT_EQ(CameraStep, 2);
    EXPECT_EQ(mtShootoutCam.sideState[0], 0);
    EXPECT_EQ(mtShootoutCam.sideState[1], 1);
    EXPECT_EQ(camGetSubject(), 9);
    const int p = CameraState.groupNumber;
    EXPECT_TRUE(p == 5 || p == 6 || p == 12 || p == 13 || p == 14) << p;
    EXPECT_GE(camGetShotSizeSetting(), 800.0f);
    EXPECT_LT(camGetShotSizeSetting(), 1600.0f);
    // Code 36 needs no waiting result; a kicker outside the result steps none.
    CameraStep = 1;
    SceneActors[9].role = 36;
    camShootoutResultA();
    EXPECT_EQ(CameraStep, 2);
    // The role is still 36, which needs no waiting result, so the kicker's action step is the only
    // thing left that can hold the shot back.
    for (uint16_t step : {uint16_t(0), uint16_t(29), uint16_t(31)}) {
        CameraStep = 1;
        mtPersons[9].actionStep = step;
        camShootoutResultA();
        EXPECT_EQ(CameraStep, 1) << "kick step " << step;
    }
}

TEST_F(ShootoutCameras, TheResultPresetsAreTheListedOnes) {
    std::vector<int> seen;
    for (int seed = 1; seed < 80; seed++) {
        camSetRandomSeed(uint32_t(seed));
        kickerReacts(9, 3);
        mtShootout.kickCount = 2;
        // Showing a result uses it up, so it has to be made waiting again for the next seed, and
        // CameraStep goes back to 1 for the same reason. Otherwise only the first seed would yield
        // a shot.
        mtShootoutCam.sideState[0] = 2;
        CameraStep = 1;
        camShootoutResultA();
        if (std::find(seen.begin(), seen.end(), int(CameraState.groupNumber)) == seen.end())
            seen.push_back(CameraState.groupNumber);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 12, 13, 14}));
}

// In the kick's step the turn and the last toucher choose the reaction shot.
TEST_F(ShootoutCameras, TheKicksStepChoosesTheResultShotByTurnAndToucher) {
    // Hides the fixture's Shot within this test. Turn 1 leads to A. Turn 0 leads to B if the
    // kicker touched the ball last, otherwise to C. Turn 255 chooses between B and C in the same
    // way, but only after the timer has passed 360: at 360 nothing happens, at 361 C is shown.
    // Turn 2 shows nothing.
    enum Shot { NONE, A, B, C };
    struct Case {
        uint8_t turn;
        bool kickerTouchedLast;
        uint32_t timer;
        Shot shot;
    };
    const Case cases[] = {
        {1, false, 0, A},           {0, false, 0, C},   {0, true, 0, B}, {255, false, 6 * 60, NONE},
        {255, false, 6 * 60 + 1, C}, {255, true, 400, B}, {2, false, 0, NONE},
    };
    for (const Case& c : cases) {
        SetUp();
        kickerReacts(20, 3);
        mtShootout.kickCount = 11;  // sudden death: C picks from its own list
        // Kick 11 is odd, so side B's result is the one waiting. It also serves as a marker: A and
        // B use it up, while C leaves it at 2.
        mtShootoutCam.sideState[1] = 2;
        mtShootoutCam.turn = c.turn;
        mtSituationTimer = c.timer;
        LastToucherHistory[0] = c.kickerTouchedLast ? 20 : 12;
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
        CameraStep = 0;
        camShootoutStep();
        const int p = CameraState.groupNumber;
        const std::string name = "turn " + std::to_string(c.turn) + " timer " + std::to_string(c.timer);
        switch (c.shot) {
        case NONE:
            EXPECT_EQ(CameraStep, 0) << name;
            break;
        case A:
            EXPECT_EQ(mtShootoutCam.sideState[1], 0) << name << ": A takes the waiting result";
            EXPECT_EQ(CameraStep, 2) << name;
            break;
        case B:
            EXPECT_EQ(CameraStep, 2) << name;
            EXPECT_EQ(mtShootoutCam.sideState[1], 0) << name << ": B takes the waiting result";
            EXPECT_TRUE(p == 5 || p == 6 || p == 12 || p == 13 || p == 14) << name << " preset " << p;
            break;
        case C:
            EXPECT_EQ(CameraStep, 2) << name;
            EXPECT_EQ(mtShootoutCam.sideState[1], 2) << name << ": C in sudden death leaves the result waiting";
            EXPECT_TRUE(p == 20 || p == 13 || p == 8 || p == 14) << name << " preset " << p;
            break;
        }
    }
}

// A call moves the look-at point a thirtieth of the way to the person, the kicker on turn 1 and
// the keeper on turn 0. For the kicker, x goes from -10649 by 1649 / 30, about 55, and z from 0 to
// 3000 / 30 = 100. His height of -77 is there to show that y stays at -240.
TEST_F(ShootoutCameras, TheKickCameraTracksTheKickerOrTheKeeper) {
    mtShootout.kicker = 9;
    mtShootout.keeper = 12;
    mtPersons[9].pos[0] = -9000.0f, mtPersons[9].pos[1] = -77.0f, mtPersons[9].pos[2] = 3000.0f;
    mtPersons[12].pos[0] = -13000.0f, mtPersons[12].pos[2] = -300.0f;
    struct Case {
        uint8_t turn;
        float x, z;
    };
    for (const Case& c : {Case{1, -9000.0f, 3000.0f}, Case{0, -13000.0f, -300.0f}}) {
        // Put back for both cases, since the second would otherwise start from where the first had
        // moved the point.
        sysViewSetTarget(-10649.0f, -240.0f, 0.0f);
        mtShootoutCam.turn = c.turn;
        CameraStep = 1;
        camShootoutCamera();
        float t[3];
        sysViewGetTarget(t);
        EXPECT_FLOAT_EQ(t[0], -10649.0f + (c.x + 10649.0f) / 30.0f) << int(c.turn);
        EXPECT_FLOAT_EQ(t[1], -240.0f);
        EXPECT_FLOAT_EQ(t[2], c.z / 30.0f) << int(c.turn);
        EXPECT_EQ(CameraStep, 1) << "no kick yet";
    }
    mtShootoutCam.kickDone = 1;
    camShootoutCamera();
    EXPECT_EQ(CameraStep, 2) << "the kick done: the after-kick path";
}

// C turns to its own list when the kick count is in sudden death or the code is final, and
// otherwise uses B's plain presets. B ignores the kick count, so kick 11 with code 3 still gives 5
// or 14, but a miss widens its choice to four presets.
TEST_F(ShootoutCameras, SuddenDeathAndTheFinalCodesPickFromTheirOwnPresets) {
    struct Case {
        void (*shot)();
        uint8_t kickCount, code;
        std::vector<int> presets;
    };
    const Case cases[] = {
        {camShootoutResultC, 11, 3, {20, 13, 8, 14}},  // sudden death
        {camShootoutResultC, 3, 40, {20, 13, 8, 14}},  // a final code
        {camShootoutResultC, 3, 8, {20, 13, 8, 14}},   // a miss is a final code too
        {camShootoutResultC, 3, 3, {5, 14}},           // neither: B's plain presets
        {camShootoutResultB, 3, 8, {12, 13, 5, 14}},   // B after a miss, no waiting result
        {camShootoutResultB, 11, 3, {5, 14}},          // B knows no sudden death
    };
    for (const Case& c : cases)
        for (int seed = 1; seed < 20; seed++) {
            camSetRandomSeed(uint32_t(seed));
            mtShootout.kickCount = c.kickCount;
            kickerReacts(20, c.code);
            CameraStep = 1;
            c.shot();
            // Stops at once if no shot was taken, because the group number read next would then be
            // left over from an earlier seed.
            ASSERT_EQ(CameraStep, 2);
            const int p = CameraState.groupNumber;
            EXPECT_NE(std::find(c.presets.begin(), c.presets.end(), p), c.presets.end())
                << "kick " << int(c.kickCount) << " code " << int(c.code) << " preset " << p;
        }
}

TEST_F(ShootoutCameras, FinalKickCodes) {
    // Code 3 is not on the list, which is why the other tests use it as the plain result, while 8
    // is on it. Code 36, which needs no waiting result, is not final.
    std::vector<int> finals;
    for (int code = 0; code < 50; code++)
        if (camShootoutIsFinalKick(code)) finals.push_back(code);
    EXPECT_EQ(finals, (std::vector<int>{6, 8, 9, 17, 32, 37, 39, 40, 41, 42, 43, 44, 45}));
}

// The path's subject goes by the turn, 1 for the kicker and 0 for the keeper. On the kicker's turn
// SetPieceKicker is also found holding him. A keeper byte of none must not be used as a person
// number and becomes 1.
TEST_F(ShootoutCameras, AfterTheKickAPathFollowsTheKickerOrTheKeeper) {
    mtShootout.kicker = 9;
    mtShootout.keeper = 12;
    mtShootoutCam.turn = 1;
    camShootoutAfterKick();
    EXPECT_EQ(camGetSubject(), 9);
    EXPECT_EQ(SetPieceKicker, 9);
    EXPECT_EQ(CameraStep, 2);
    mtShootoutCam.turn = 0;
    mtShootout.keeper = MT_PERSON_NONE;
    camShootoutAfterKick();
    EXPECT_EQ(camGetSubject(), 1) << "no keeper named: person 1";
}

TEST_F(ShootoutCameras, APersonByteOfNoneIsPersonOne) {
    EXPECT_EQ(camPersonSubject(MT_PERSON_NONE), 1);
    for (int p : {0, 1, 22, int(CAM_SUBJECT_BALL), int(CAM_SUBJECT_NONE)}) EXPECT_EQ(camPersonSubject(p), p);
    // A byte past the 26 subjects never reaches the subject slots as it is.
    const int kPast[][2] = {{26, 3}, {46, 0}, {254, 1}};
    for (const auto& c : kPast) EXPECT_EQ(camPersonSubject(c[0]), c[1]) << c[0];
}

}  // namespace
