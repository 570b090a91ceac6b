// The scene camera modes: the opening glide and its end, the kicker's shot
// and the referee's final shot, and the celebration's choice of whom to film,
// its held last seconds, its endings and its shared choices online.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/records.h"
#include "match/camera/scenecam.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/scenes/camera/campoints.h"
#include "match/scenes/camera/crowdfx.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framework/actors.h"
#include "match/teamai/goalline.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

// One of persons 0 to 11, whom SetUp gives team 0 and side 0, so his sum of team and side is even
// unless a test changes it.
constexpr int kScorer = 5;
constexpr uint32_t kMatchSeed = 0x5eed1234u;

// Every test runs on shared globals, so SetUp puts each one the modes depend on into a known state
// and TearDown clears them again. Frame rate, kicker and mode byte are saved and restored to
// whatever they held before. A test that needs a fresh choice midway sets the sub-mode back to 0
// itself.
class SceneCameraModes : public ::testing::Test {
protected:
    // The person records point into this array, which dies with the fixture, so TearDown has to
    // reset the records. Tests make a person unavailable for filming by clearing active here.
    MotionCtrl motions[MT_PERSONS]{};
    uint8_t savedFps = 0, savedKicker = 0, savedMode = 0;

    void SetUp() override {
        savedFps = mtFramesPerSecond;
        savedKicker = SetPieceKicker;
        savedMode = CameraModeByte;
        mtFramesPerSecond = 60;
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p = PersonRecord{};
            p.index = uint8_t(i);
            p.motion = &motions[i];
            p.team = p.side = i >= 12 ? 1 : 0;
            // Each person gets his own x, 300 units apart, so no two stand on the same spot.
            // Person 5 stands at x -1500, z -1000.
            p.pos[0] = float(i * 300 - 3000);
            p.pos[2] = float((i % 5) * 500 - 1000);
            std::memset(p.nearest, 255, sizeof p.nearest);
            motions[i] = MotionCtrl{};
            motions[i].active = 1;
        }
        SetPieceKicker = kScorer;
        OwnGoalFlag = 0;
        scrSceneStateReset();
        scrCrowdFxReset();
        sysViewReset();
        camSceneReset();
        scrShotClear();
        mtSetCameraSubMode(0);
        GoalSceneFrame = 0;
        // Fifteen seconds at the 60 frames per second set above. With the scene at frame 0, the
        // held last two seconds, from frame 780, stay out of the way of the tests that do not ask
        // for them.
        GoalSceneLength = 15 * 60;
        mtSetSeqState(SEQ_2_STEP, 0);
        // Match and camera have separate generators. Both start from the same value here, yet each
        // is read back on its own, so a draw from the wrong one shows up.
        mtSetRandomSeed(kMatchSeed);
        camSetRandomSeed(0x5eed1234u);
    }
    void TearDown() override {
        // The online test switches this on and leaves it on. Clearing it here also covers a test
        // that ended early on a failed assertion.
        netInterimSetActive(0);
        mtPersonsReset();
        mtFramesPerSecond = savedFps;
        SetPieceKicker = savedKicker;
        CameraModeByte = savedMode;
        OwnGoalFlag = 0;
        scrSceneStateReset();
        scrShotClear();
        camSceneReset();
        mtSetCameraSubMode(0);
    }
};

TEST_F(SceneCameraModes, Mode19GlidesTowardTheGoalMouthOfTheBallsHalfThenHolds) {
    struct Case {
        float ballX, eyeX;
        float goalEyeX, goalTargetX;
    };
    // The ball's x picks the goal: 500 gives 12953, -1 gives -12953, and exactly 0 counts as the
    // negative half. The eye's own x picks its shift of 1024: 2000 goes down to 976, -3000 goes up
    // to -1976, and 0 goes up to 1024.
    const Case kCases[] = {{500, 2000, 976, 12953}, {-1, 2000, 976, -12953}, {0, -3000, -1976, -12953},
                           {9000, 0, 1024, 12953}};
    for (const Case& c : kCases) {
        CameraModeByte = 19;
        mtSetCameraSubMode(0);
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = 600;
        const float eye[3] = {c.eyeX, -3000, 9000};
        sysViewSetEyeV(eye);
        sysViewSetScreenDist(1000);
        const uint32_t seed = camGetRandomSeed();
        // The glide's length is drawn, so the test makes the same draw first and then puts the
        // seed back for the mode to repeat it. The result lies between 90 and 149 frames.
        const int frames = camRandom(60) + 90;
        camSetRandomSeed(seed);
        int steps = 0;
        // The cap turns a glide that never ends into a failed step count instead of a hanging
        // test.
        while (!scrCamMode19Done() && steps < 1000) {
            scrCamModeStep(19);
            steps++;
        }
        EXPECT_EQ(steps, frames) << c.ballX;
        EXPECT_EQ(mtGetRandomSeed(), kMatchSeed) << "the glide draws from the camera's generator";
        float now[3];
        sysViewGetEye(now);
        EXPECT_FLOAT_EQ(now[0], c.goalEyeX) << c.ballX;
        EXPECT_FLOAT_EQ(now[1], -2000.0f);
        EXPECT_FLOAT_EQ(now[2], 6000.0f);
        sysViewGetTarget(now);
        EXPECT_FLOAT_EQ(now[0], c.goalTargetX) << c.ballX;
        EXPECT_FLOAT_EQ(now[2], 300.0f);
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1200.0f);
        // Entered again it holds the picture and draws nothing.
        const uint32_t after = camGetRandomSeed();
        scrCamModeStep(19);
        EXPECT_EQ(camGetRandomSeed(), after);
        EXPECT_EQ(mtGetCameraSubMode(), 2);
    }
    // The sub-mode is still 2 from the last case, so the answer 0 comes from the mode byte alone:
    // a finished glide counts only while mode 19 is the current one.
    CameraModeByte = 20;
    EXPECT_EQ(scrCamMode19Done(), 0);
}

TEST_F(SceneCameraModes, Mode21FilmsTheKickerUntilStepSixThenTheReferee) {
    CameraModeByte = 21;
    const uint32_t seed = camGetRandomSeed();
    scrCamModeStep(21);
    EXPECT_EQ(mtGetCameraSubMode(), 1);
    EXPECT_EQ(scrShotGetKind(), SHOT_POINT);
    EXPECT_EQ(scrShotGetFocus(), kScorer);
    EXPECT_EQ(SceneShot.duration, 0);  // until the point can no longer film him
    const float d = camGetShotSizeSetting();
    EXPECT_GE(d, 700.0f);
    EXPECT_LT(d, 3000.0f + 1300.0f);
    // The distance and the ordering are drawn, nothing else.
    camSetRandomSeed(seed);
    camRandom(2);
    camRandom(2);
    const uint32_t two = camGetRandomSeed();
    // Seed, sub-mode, shot and scene camera all go back to where the first start found them.
    // Otherwise the second start would continue the running shot and the count of draws would mean
    // nothing.
    camSetRandomSeed(seed);
    CameraModeByte = 21;
    mtSetCameraSubMode(0);
    scrShotClear();
    camSceneReset();
    scrCamModeStep(21);
    EXPECT_EQ(camGetRandomSeed(), two);
    // The sequence step is still 0, so twenty more steps must leave the kicker in focus. Only step
    // 6, set next, hands over to person 0.
    for (int i = 0; i < 20; i++) scrCamModeStep(21);
    EXPECT_EQ(scrShotGetFocus(), kScorer);
    mtSetSeqState(SEQ_2_STEP, 6);
    const uint32_t before = camGetRandomSeed();
    // Drawn ahead and rewound, so the exact group is known before the mode draws it.
    const int group = 1 + camRandom(5);
    camSetRandomSeed(before);
    scrCamModeStep(21);
    EXPECT_EQ(SceneShot.pathGroup, group) << "one of groups 1 to 5, drawn";
    EXPECT_EQ(mtGetCameraSubMode(), 3);
    EXPECT_EQ(scrShotGetKind(), SHOT_PATH_GROUP);
    EXPECT_EQ(scrShotGetFocus(), 0);
    EXPECT_GE(SceneShot.pathGroup, 1);
    EXPECT_LE(SceneShot.pathGroup, 5);
    // The sequence step is still 6, but the final shot is started once: a further step stays in
    // sub-mode 3.
    scrCamModeStep(21);
    EXPECT_EQ(mtGetCameraSubMode(), 3);
}

TEST_F(SceneCameraModes, TheCelebrationFilmsTheScorerOrPersonZeroWhenHeIsNotActive) {
    CameraModeByte = 20;
    scrCamModeStep(20);
    EXPECT_EQ(CelebrationCameraState.primary, kScorer);
    EXPECT_EQ(CelebrationCameraState.current, kScorer);
    EXPECT_EQ(scrShotGetFocus(), kScorer);
    EXPECT_EQ(mtGetCameraSubMode(), 2);
    // An inactive scorer: nobody to film but person 0, by the other-person rules.
    motions[kScorer].active = 0;
    // With the scorer already off, this leaves person 0 as the only active person. The zeros below
    // therefore mean that nobody else could be chosen.
    for (auto& m : motions)
        if (&m != &motions[0]) m.active = 0;
    mtSetCameraSubMode(0);
    scrShotClear();
    scrCamModeStep(20);
    EXPECT_EQ(CelebrationCameraState.primary, 0);
    EXPECT_EQ(CelebrationCameraState.secondary, 0);
    EXPECT_EQ(CelebrationCameraState.current, 0);
    EXPECT_EQ(scrShotGetFocus(), 0);
}

TEST_F(SceneCameraModes, AnOwnGoalBringsTheScorersOwnKeeperInAsTheSecondary) {
    struct Case {
        int scorer, keeper;
    };
    // Scorers 0 to 11 bring in person 1 and scorers from 12 up bring in person 12. In the third
    // case the keeper scored himself and is still the secondary.
    for (const Case& c : {Case{5, 1}, Case{11, 1}, Case{12, 12}, Case{20, 12}}) {
        SetPieceKicker = uint8_t(c.scorer);
        OwnGoalFlag = 1;
        scrCamCelebSetup();
        EXPECT_EQ(CelebrationCameraState.secondary, c.keeper) << c.scorer;
        // A keeper who is not active is not replaced by another person: the secondary becomes 0.
        // He is switched on again afterwards because the next case may need the same keeper.
        motions[c.keeper].active = 0;
        scrCamCelebSetup();
        EXPECT_EQ(CelebrationCameraState.secondary, 0) << c.scorer;
        motions[c.keeper].active = 1;
    }
}

TEST_F(SceneCameraModes, TheSecondaryIsFilmedOnceWhileHisStepIsInItsWindow) {
    struct Case {
        uint16_t step;
        int filmed;
    };
    // The window runs from step 115 to 123, both included; 114 and 124 are the nearest misses.
    // Once filmed, the secondary is cleared to 0, which is what stops him from being filmed a
    // second time. Outside the window he stays stored for a later shot.
    for (const Case& c : {Case{114, kScorer}, Case{115, 13}, Case{123, 13}, Case{124, kScorer}}) {
        scrCamCelebSetup();
        CelebrationCameraState.secondary = 13;
        CelebrationCameraState.current = kScorer;
        mtPersons[13].actionStep = c.step;
        scrCamCelebNextShot();
        EXPECT_EQ(CelebrationCameraState.current, c.filmed) << c.step;
        EXPECT_EQ(CelebrationCameraState.secondary, c.filmed == 13 ? 0 : 13) << c.step;
    }
    // Sub-kind 2 keeps the camera on the scorer.
    scrSetSceneSubKind(2);
    CelebrationCameraState.secondary = 13;
    // Step 118 lies inside the window, so only the sub-kind can be what keeps the camera on the
    // scorer.
    mtPersons[13].actionStep = 118;
    scrCamCelebNextShot();
    EXPECT_EQ(CelebrationCameraState.current, kScorer);
    scrSetSceneSubKind(0);
}

TEST_F(SceneCameraModes, InTheLastTwoSecondsOfTheGoalSceneTheShotIsHeld) {
    struct Case {
        uint32_t frame;
        int over;
    };
    // The scene is 900 frames long and two seconds are 120, so the hold starts at frame 780. At
    // 779 the finished shot still reports itself over; from 780 to the end it does not, and no new
    // shot is asked for.
    for (const Case& c : {Case{0, 1}, Case{15 * 60 - 121, 1}, Case{15 * 60 - 120, 0}, Case{15 * 60, 0}}) {
        scrShotStartGlide(0, 0, 0, 0, 0, 0, 1000, 0);  // a shot that is over
        GoalSceneFrame = c.frame;
        EXPECT_EQ(scrCamCelebShotOver(), c.over) << c.frame;
    }
}

TEST_F(SceneCameraModes, WithCrowdKind3AnEvenSumOfTeamAndSideAlwaysEndsOnTheCrowd) {
    int endings[3] = {0, 0, 0};
    for (uint32_t seed = 1; seed <= 64; seed++) {
        for (int odd = 0; odd < 2; odd++) {
            mtPersons[kScorer].team = uint8_t(odd);
            mtPersons[kScorer].side = 0;
            CelebrationState.crowdPropKind = 3;
            CameraModeByte = 20;
            mtSetCameraSubMode(0);
            // The multiplication wraps in 32 bits and spreads the small loop values over the whole
            // word. As the factor is odd, no two of the 64 seeds become equal.
            camSetRandomSeed(seed * 2654435761u);
            scrCamModeStep(20);
            const int e = CelebrationCameraState.ending;
            if (!odd) EXPECT_EQ(e, 1) << seed;
            else endings[e]++;
            EXPECT_EQ(CelebrationState.crowdPropKind, 3u);  // kept for the crowd ending
        }
    }
    // Odd: the figures three times in four.
    EXPECT_EQ(endings[0], 0);
    // The share is only compared, not counted exactly, since 64 draws need not split into 48 and
    // 16. The seeds are fixed, so the outcome is the same on every run.
    EXPECT_GT(endings[2], endings[1]);
    EXPECT_GT(endings[1], 0);
    // Without an ending the crowd props stop at the next shot.
    CelebrationState.crowdPropKind = 3;
    scrCrowdFxStart(3, 0, nullptr);
    ASSERT_EQ(CrowdFx.kind, 3);
    CelebrationCameraState.ending = 0;
    // Sub-mode 1 makes the step choose the next shot without choosing the ending again, so the 0
    // written above is still in force. Kind 5 then marks that no props are wanted.
    mtSetCameraSubMode(1);
    scrCamModeStep(20);
    EXPECT_EQ(CelebrationState.crowdPropKind, 5u);
    EXPECT_EQ(CrowdFx.kind, CROWD_FX_NONE);
    EXPECT_EQ(CrowdFxProps[0].model, nullptr);
}

TEST_F(SceneCameraModes, OnlineBothPeersChooseTheSameShotWhateverTheirSeed) {
    netInterimSetActive(1);
    NetSharedSeed = 0xfeedbeefu;
    uint8_t point[2];
    float dist[2];
    uint16_t frames[2];
    for (int peer = 0; peer < 2; peer++) {
        // The peers differ in both seeds and share only the network word, so equal shots can come
        // only from that word. Mode, shot and scene camera are reset for the second peer, or it
        // would inherit the first one's picture.
        camSetRandomSeed(peer ? 99u : 123456u);
        mtSetRandomSeed(peer ? 7u : 8u);
        CameraModeByte = 20;
        mtSetCameraSubMode(0);
        scrShotClear();
        camSceneReset();
        scrCamModeStep(20);
        point[peer] = scrShotGetPoint();
        dist[peer] = camGetShotSizeSetting();
        frames[peer] = SceneShot.duration;
        // The shared word seeds the camera's generator, never the match's.
        EXPECT_EQ(mtGetRandomSeed(), peer ? 7u : 8u);
    }
    EXPECT_EQ(point[0], point[1]);
    // Compared exactly, without a tolerance: both peers must compute the same distance, not merely
    // a close one.
    EXPECT_EQ(dist[0], dist[1]);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(SceneCameraModes, ACelebrationStepRestartsMode20WithTheCelebrationsPathGroup) {
    struct Case {
        uint8_t id;
        int first;
    };
    // Each of the four celebrations owns three neighbouring path groups, and the camera's draw of
    // 0 to 2 picks one: 107 with a draw of 2 films group 7. An id outside them, such as 40, gets
    // group 0 and the draw is not added.
    for (const Case& c : {Case{106, 2}, Case{107, 5}, Case{108, 8}, Case{109, 11}, Case{40, 0}}) {
        CelebrationState.CelebrationId = c.id;
        CameraModeByte = 20;
        // The scene's start is play: its pick draws once from the match's
        // generator, none from the camera's.
        const uint32_t match = mtGetRandomSeed(), camera = camGetRandomSeed();
        mtRandom(4);
        const uint32_t oneDraw = mtGetRandomSeed();
        mtSetRandomSeed(match);
        scrCelebCameraStart();
        EXPECT_EQ(mtGetRandomSeed(), oneDraw) << int(c.id);
        EXPECT_EQ(camGetRandomSeed(), camera) << int(c.id);
        // The previous case left the sub-mode at 1, so this 3 is set by the start itself and tells
        // the next step to open with the path group.
        EXPECT_EQ(mtGetCameraSubMode(), 3);
        const uint32_t seed = camGetRandomSeed();
        const int r = camRandom(3);
        camSetRandomSeed(seed);
        scrCamModeStep(20);
        EXPECT_EQ(scrShotGetKind(), SHOT_PATH_GROUP);
        EXPECT_EQ(SceneShot.pathGroup, c.first ? c.first + r : 0) << int(c.id);
        // Without a loaded path the group's shot is over at once.
        EXPECT_EQ(mtGetCameraSubMode(), 1);
    }
}

}  // namespace
