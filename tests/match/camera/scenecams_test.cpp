/*
 * Runs the scene camera routines and checks which subject, group, size and path they settle on. A
 * routine called with CameraStep at 0 makes its choice by random draw and moves the step to 1;
 * further calls then film what was chosen, as the referee's scene shows. Because the choice is
 * random, the tests repeat it over a run of seeds, checking that a pick is allowed and, in places,
 * that the picks together cover the expected set. Positions, motions and the scene and stoppage
 * globals steer the choice, so they are set before the routine runs.
 */
#include "match/camera/scenecams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "support/campaths.h"
#include "match/camera/campath.h"
#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/camera/camrandom.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/setpiece/restart.h"
#include "match/teamai/stoppage.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/view.h"


namespace {


struct SceneCameras : ::testing::Test {
    std::vector<uint8_t> paths = camTestPathTable();
    MotionCtrl ctrl[MT_PERSONS]{};
    PersonRecord saved[MT_PERSONS];
    // Read when the fixture is constructed, which is before SetUp overwrites SetPieceKicker with
    // 7; TearDown relies on that order to restore the real value.
    uint8_t savedKicker = SetPieceKicker;
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, paths.data(), uint32_t(paths.size()));
        camReset();
        CameraStep = 0;
        for (int i = 0; i < MT_PERSONS; i++) {
            saved[i] = mtPersons[i];
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].motionId = MOTION_STAND;
            mtPersons[i].pos[0] = 1000.0f, mtPersons[i].pos[1] = 0.0f, mtPersons[i].pos[2] = float(100 * i);
        }
        spScenePerson = {255, 0, 0, 255};
        StoppagePerson = 255;
        SetPieceKicker = 7;
        netInterimSetActive(0);
        mtSetSeqState(SEQ_2_STEP, 3);
        camSetRandomSeed(7);
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i] = saved[i];
        SetPieceKicker = savedKicker;
        sysViewReset();
        camSetTable(1, nullptr, 0);
        camReset();
        netInterimSetActive(0);
        spScenePerson = {255, 0, 0, 255};
        StoppagePerson = 255;
    }
    // What a routine settled on, in a form two runs can compare. The group means a path group when
    // path is true and a shot preset otherwise. A static path is not a clip, so it reads as path
    // false.
    struct Shot {
        int subject, group;
        float size;
        bool path;
        bool operator==(const Shot& o) const {
            return subject == o.subject && group == o.group && size == o.size && path == o.path;
        }
    };
    static Shot shot() {
        return {camGetSubject(), CameraState.groupNumber, camGetShotSizeSetting(),
                (CameraState.pathKind & 0x0f) == CAM_KIND_CLIP && CameraState.runState != 0};
    }
    // A mode's routine from its first step on a seed.
    static Shot film(void (*routine)(), uint32_t seed) {
        // Step 0 makes the routine choose anew instead of filming on, and the seed is set last so
        // that the first draw after it belongs to the routine.
        camReset();
        CameraStep = 0;
        camSetRandomSeed(seed);
        routine();
        return shot();
    }
};

TEST_F(SceneCameras, TheRefereesSceneFollowsHimOnOneOfFivePaths) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        // The expected group is worked out by making the same draw on the same seed; film then
        // seeds again, so the routine has to use its first draw for the path.
        camSetRandomSeed(seed);
        const int want = 1 + camRandom(5);
        const Shot s = film(camRefereeSceneCamera, seed);
        EXPECT_EQ(s.subject, 0);
        EXPECT_EQ(s.group, want) << "seed " << seed;
        EXPECT_TRUE(s.path);
        EXPECT_EQ(CameraStep, 1);
        seen.insert(s.group);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    // Then it films the path.
    const float before = camGetPathTime();
    camRefereeSceneCamera();
    camRefereeSceneCamera();
    EXPECT_GT(camGetPathTime(), before);
}

TEST_F(SceneCameras, TheStoppageShotWaitsForItsStepAndFilmsThePersonOrThePath) {
    mtSetSeqState(SEQ_2_STEP, 2);
    // Remembering the seed shows that waiting costs no draw; one taken here would shift the draws
    // that follow once step 3 comes.
    const uint32_t seed = camGetRandomSeed();
    camStoppageShotCamera();
    EXPECT_EQ(CameraStep, 0) << "waits for step 3";
    EXPECT_EQ(camGetRandomSeed(), seed) << "no draw before it";
    mtSetSeqState(SEQ_2_STEP, 3);
    StoppagePerson = 9;
    bool core = false, path = false;
    for (uint32_t s = 1; s <= 80; s++) {
        const Shot f = film(camStoppageShotCamera, s);
        EXPECT_EQ(CameraStep, 1);
        if (f.path) {
            path = true;
            EXPECT_EQ(f.subject, 7) << "the set-piece kicker's path";
            EXPECT_TRUE(f.group == 19 || f.group == 20) << f.group;
        } else {
            core = true;
            EXPECT_EQ(f.subject, 9);
            EXPECT_TRUE(std::find(CAM_SCENE_TEN, CAM_SCENE_TEN + 9, f.group) != CAM_SCENE_TEN + 9) << f.group;
            EXPECT_NE(f.group, 17) << "the first nine of the ten";
            EXPECT_GE(f.size, 2000.0f);
            EXPECT_LT(f.size, 3000.0f);
            EXPECT_FLOAT_EQ(CameraState.shakeAmplitude, 1.0f);
            EXPECT_FLOAT_EQ(CameraState.viewOffset[1], -120.0f);
            EXPECT_EQ(sysView.layerMode, 8u);
        }
    }
    EXPECT_TRUE(core && path) << "both at random";
    // Nobody named is person 1.
    StoppagePerson = 255;
    // The subject is checked only for shots without a path, because the path shots follow the
    // set-piece kicker, person 7, whoever is named for the stoppage.
    for (uint32_t s = 1; s <= 20; s++) {
        const Shot f = film(camStoppageShotCamera, s);
        if (!f.path) {
            EXPECT_EQ(f.subject, 1);
        }
    }
}

// A path is drawn from three neighbouring groups, and first names the lowest: motion 1435 gives 8,
// 9 or 10. With a person named his motion decides; with 255 the kind does, and for kind 0 the
// variant too, where 0 starts at 7 and 4 starts at 10. Kind 9 falls in with kind 2 and starts at
// 4.
TEST_F(SceneCameras, TheRestartSceneTakesItsPathByTheMotionOrTheSceneKind) {
    struct Case {
        uint8_t person, kind, variant;
        MotionId motion;
        int first, subject;  // first of the three groups; -1 none
    };
    const Case cases[] = {
        {4, 0, 0, 1434, 5, 4},   {4, 0, 0, 1435, 8, 4},   {4, 0, 0, 1436, 11, 4}, {4, 0, 0, 1437, 14, 4},
        {4, 0, 0, MOTION_STAND, -1, 4},
        // Nobody: the stoppage's person (none: person 1) by the scene's kind.
        {255, 0, 0, 0, 7, 1},    {255, 0, 4, 0, 10, 1},   {255, 1, 0, 0, 1, 1},   {255, 2, 0, 0, 4, 1},
        {255, 9, 0, 0, 4, 1},
    };
    for (const Case& c : cases) {
        spScenePerson = {c.person, c.kind, c.variant, 255};
        // 255 stands for nobody and would index past the end of ctrl, so the motion is set only
        // for a real person.
        if (c.person < MT_PERSONS) ctrl[c.person].motionId = c.motion;
        std::set<int> seen;
        for (uint32_t s = 1; s <= 40; s++) {
            const Shot f = film(camRestartSceneCamera, s);
            EXPECT_EQ(f.subject, c.subject);
            if (c.first < 0) {
                EXPECT_FALSE(f.path) << "no path for another motion";
            } else {
                EXPECT_TRUE(f.path);
                seen.insert(f.group);
            }
        }
        if (c.first >= 0) {
            EXPECT_EQ(seen, (std::set<int>{c.first, c.first + 1, c.first + 2})) << int(c.kind);
        }
    }
    // It waits for step 3.
    mtSetSeqState(SEQ_2_STEP, 1);
    camReset();
    CameraStep = 0;
    camRestartSceneCamera();
    EXPECT_EQ(CameraStep, 0);
}

// The scorer-like scene's two static paths: eye, look-at point, projection.
constexpr float kSetA[4][7] = {{3812, -180, 9523, 13288, -1032, -289, 660.0f},
                               {3826, -180, 9537, 13157, -1043, -410, 660.0f},
                               {4068, -264, 9643, 8779, -642, -3175, 660.0f},
                               {4282, -297, 9608, 6434, -347, -3885, 660.0f}};
constexpr float kSetB[4][7] = {{3574, -135, 9508, 14059, -1563, 850, 742.5f},
                               {3588, -135, 9525, 13884, -1563, 643, 742.5f},
                               {3693, -140, 9553, 11411, -1189, -1681, 742.5f},
                               {3988, -149, 9703, 6964, -1198, -3598, 742.5f}};

// The two low bits of the seed number vary the inputs independently: bit 0 picks the half of the
// pitch and bit 1 the motion. At two in three, 90 seeds should give about 60 paths and 30 shots,
// so the closing checks leave wide room for chance.
TEST_F(SceneCameras, TheScorerSceneMostlyPlaysItsStaticPathsOtherwiseACloseShot) {
    spScenePerson.word = 6;
    // Hides the fixture's path table of the same name for the rest of this test.
    int paths = 0, shots = 0;
    for (uint32_t s = 1; s <= 90; s++) {
        mtPersons[6].pos[0] = (s & 1) ? 2000.0f : -2000.0f;
        ctrl[6].motionId = (s & 2) ? 1434 : MOTION_STAND;
        const Shot f = film(camScorerSceneCamera, s);
        if (CameraState.runState != 0 && (CameraState.pathKind & 0x0f) == 3) {
            paths++;
            // The keys compared below are the same for both halves, without a change of sign, so
            // the mirroring rests on this flag alone.
            EXPECT_EQ(CameraState.playFlags, (s & 1) ? 0 : CAM_PLAY_MIRROR_X) << "mirrored on the -x half";
            // Key set A for motion 1434, B otherwise.
            const float(*want)[7] = (s & 2) ? kSetA : kSetB;
            for (int k = 0; k < 4; k++) {
                for (int d = 0; d < 3; d++) {
                    EXPECT_FLOAT_EQ(CameraState.keyEye[k][d], want[k][d]) << "key " << k;
                    EXPECT_FLOAT_EQ(CameraState.keyTarget[k][d], want[k][3 + d]) << "key " << k;
                }
                EXPECT_FLOAT_EQ(CameraState.keyShot[k], want[k][6]) << "key " << k;
            }
        } else {
            shots++;
            EXPECT_EQ(f.subject, 6);
            EXPECT_TRUE(std::find(CAM_SCENE_FOUR, CAM_SCENE_FOUR + 4, f.group) != CAM_SCENE_FOUR + 4) << f.group;
            // Preset 18 is taken closer than the other three: its size runs from 1200 up to but
            // not including 2200, theirs from 2000 to 3000.
            const float low = f.group == 18 ? 1200.0f : 2000.0f;
            EXPECT_GE(f.size, low);
            EXPECT_LT(f.size, low + 1000.0f);
            EXPECT_EQ(CameraState.boundsMode & (1u << 4), 0u);
            EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 0.9f);
        }
    }
    EXPECT_GT(paths, shots) << "two in three";
    EXPECT_GT(shots, 10);
}

TEST_F(SceneCameras, TwoPeersWithOneSeedFilmAlike) {
    netInterimSetActive(1);
    NetSharedSeed = 4242;
    StoppagePerson = 3;
    for (void (*routine)() : {camRefereeSceneCamera, camStoppageShotCamera}) {
        // The local seeds differ on purpose. With the net active the shots have to come out equal
        // all the same, so they may depend on NetSharedSeed but not on the local seed.
        const Shot a = film(routine, 11);
        const Shot b = film(routine, 90210);
        EXPECT_TRUE(a == b) << "groups " << a.group << " and " << b.group;
    }
    netInterimSetActive(0);
}

TEST_F(SceneCameras, WidePresetsAreNotClose) {
    for (int p = 0; p < CAM_PRESETS; p++)
        EXPECT_EQ(camScenePresetIsClose(p), (p == 0 || p == 3 || p == 4 || p == 10 || p == 14) ? 0 : 1) << p;
}

}  // namespace
