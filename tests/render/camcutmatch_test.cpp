// The stadium shots' camera mode plays the stadium's own camera-cut lists:
// it loads the clip set it asks for from the stadium's cut lists, binds it
// and moves the view along it; the walk-out's looped set is the kick-off
// presentation.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/director.h"
#include "match/camera/scenecams.h"
#include "match/core/camreads.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "render/camcut.h"
#include "render/scenefx.h"
#include "render/texobj.h"
#include "runtime/view.h"
#include "support/stadiumarchive.h"

namespace {

// The generated stadium's scene loaded, with the clip player's entries of
// the program's scene-camera table.
struct CutListInMatch : testing::Test {
    void SetUp() override {
        c9MountGeneratedStadium();
        if (HasFatalFailure()) return;
        mtMatchSetup.stadium = 5;
        mtMatchSetup.night = 1;
        mtGameModeWord = 0;
        mtApplyMatchOptionsByMode();
        mtSceneSetVariants(1, 1);
        texRegistryInit();
        mtSceneLoadAll();
        static const CamSceneServices kClips = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                fxCutStartLoaded, fxCutPlayOnce, fxCutPlayLoop};
        camSetSceneServices(&kClips);
    }
    void TearDown() override {
        CameraCue = 0;
        fxCutStop();
        mtSceneFreeCamSequence();
        mtSceneFreeAll();
        camSetSceneServices(nullptr);
    }
};

TEST_F(CutListInMatch, TheStadiumShotsPlayTheStadiumsKickOffPresentation) {
    // The walk-out's shots: no cue, so the looped set.
    CameraCue = 0;
    CameraStep = 0;
    camStadiumClipCamera();
    EXPECT_EQ(mtStadiumClipLoaded(), 4);
    ASSERT_EQ(fxCut.count, 2u) << "the kick-off presentation's two cuts";
    float eye[242][3];
    for (int f = 0; f < 242; f++) {
        camStadiumClipCamera();
        sysViewGetEye(eye[f]);
    }
    // The first cut's eye glides from x -9000 to 9000 over 240 frames.
    EXPECT_NEAR(eye[0][0], -9000.0f, 0.01f);
    EXPECT_NEAR(eye[1][0] - eye[0][0], 75.0f, 0.01f);
    EXPECT_NEAR(eye[240][0], 9000.0f, 0.01f);
    EXPECT_NEAR(eye[241][2], -12000.0f, 0.01f) << "then the second cut";
    EXPECT_EQ(camClipSetDone, 0) << "the first pass goes on";
    // A cue plays set cue - 1 once: cue 1 the kick-off presentation.
    fxCutStop();
    CameraCue = 1;
    CameraStep = 0;
    camStadiumClipCamera();
    EXPECT_EQ(mtStadiumClipLoaded(), 0);
    ASSERT_EQ(fxCut.count, 2u);
    int frames = 0;
    for (; frames < 1000 && !camClipSetDone; frames++) camStadiumClipCamera();
    EXPECT_EQ(frames, 241 + 181 + 1) << "each cut on its frames 0 to N, then done";
    CameraCue = 0;
    // Leaving the mode lets the list go with its block.
    fxCutStop();
    mtSceneFreeCamSequence();
    EXPECT_EQ(fxCut.count, 0u);
    EXPECT_EQ(fxCutIsActive(), 0u);
}

// The full-time board's cue (set 2 + 1) plays the full-time list: its first
// cut starts the fireworks with the paper and the streamers, which the
// looped kick-off list never does.
TEST_F(CutListInMatch, TheFullTimeCueStartsTheFireworks) {
    constexpr uint32_t kFireworks = 0x400, kPaper = 0x800, kStreamers = 0x1000;
    struct Case {
        const char* what;
        uint8_t cue;
        int set;
        bool fireworks;
    } cases[] = {
        {"no cue: the looped kick-off list", 0, 4, false},
        {"the full-time cue: the full-time list", 3, 2, true},
    };
    for (const Case& c : cases) {
        fxCutStop();
        fxDisableParts(kFireworks | kPaper | kStreamers);
        CameraCue = c.cue;
        CameraStep = 0;
        camStadiumClipCamera();  // loads the set
        camStadiumClipCamera();  // its first cut's stream
        EXPECT_EQ(mtStadiumClipLoaded(), c.set) << c.what;
        const uint32_t on = kFireworks | kPaper | kStreamers;
        EXPECT_EQ((fxMasks.step & on) == on, c.fireworks) << c.what;
        EXPECT_EQ((fxMasks.created & kFireworks) != 0, c.fireworks) << c.what;
    }
}

}  // namespace
