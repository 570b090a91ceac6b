// Scene animation channels (pattern chains, durations, request filters) and
// the stadium part step's visibility by camera mode.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "match/camera/scenecam.h"
#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/scenechan.h"
#include "render/renderer.h"
#include "render/sceneflash.h"
#include "render/scenefx.h"
#include "render/weather.h"
#include "render/flash.h"
#include "render/scenedata.h"
#include "render/sideflags.h"
#include "match/core/openplay.h"
#include "sound/crowd.h"
#include "runtime/view.h"
#include "runtime/objmodel.h"
#include "support/fxscene.h"
#include "support/reset.h"

namespace {

// Ties a pattern step to two numbers: the value it shows and how many frames it lasts. Pattern 12
// step 1, for example, shows 29 for 28 frames. A length of 0 frames is valid in the data, as
// pattern 8 step 10 shows.
TEST(SceneChannels, StepDurationsAreFiftiethsInFrames) {
    struct Case {
        int pattern, step;
        uint8_t value, frames;
    };
    const Case cases[] = {{12, 1, 29, 28}, {2, 0, 2, 6}, {7, 2, 10, 48}, {8, 9, 21, 7}, {8, 10, 255, 0}, {13, 0, 0, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(mtPatternValue(c.pattern, c.step), c.value) << c.pattern << "/" << c.step;
        EXPECT_EQ(mtPatternFrames(c.pattern, c.step), c.frames) << c.pattern << "/" << c.step;
    }
}

// Runs channel 0 (variant 0 at stadium 0) with a request for some frames and
// lists the patterns it passes through, each once per stay.
std::vector<int> chain(std::vector<std::pair<uint8_t, int>> plan) {
    // Seeding the list with the current pattern makes every expected chain begin with the pattern
    // before the first step, and keeps seen.back() valid.
    std::vector<int> seen{mtChannels[0].pattern};
    for (auto [request, frames] : plan) {
        for (int f = 0; f < frames; f++) {
            // The request is made again before every step, so the channel sees it as a standing
            // wish and not as a single event.
            mtChannelRequest(0, request);
            mtChannelsStep();
            // Only a change is recorded, so a pattern that restarts itself leaves one entry
            // however often it repeats.
            if (mtChannels[0].pattern != seen.back()) seen.push_back(mtChannels[0].pattern);
        }
    }
    return seen;
}

// Starts each test at stadium 0 with freshly set up channels. Animating must be on, because the
// channels do not move while the effects are still.
class SceneChan : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtSceneOptions.stadium = 0;
        mtChannelsInit();
        fxSetAnimating(1);
    }
};

TEST_F(SceneChan, IdleChannelAskedForTwoPlaysOneThenTwoThenThreeAndBack) {
    EXPECT_EQ(mtChannels[0].variant, 0);
    EXPECT_EQ(mtChannels[1].variant, 1);
    EXPECT_EQ(mtChannels[2].variant, 2);
    // Only 2 and 0 are asked for, so the 1 and 3 in the result are links that the channel plays by
    // itself on the way in and out.
    const std::vector<int> seen = chain({{2, 300}, {0, 200}});
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(SceneChan, PatternEightRepeatsWhileAskedThenGoesOnToNineAndFive) {
    // Patterns 4, 5 and 7 lead up to 8 without being asked for. The 600 frames leave room for 8 to
    // repeat, which still counts as one stay, and the change of request to 5 lets it leave through
    // 9.
    const std::vector<int> seen = chain({{8, 600}, {5, 300}});
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 5, 7, 8, 9, 5}));
    EXPECT_EQ(mtChannels[0].value, 7) << "pattern 5 shows value 7";
}

TEST_F(SceneChan, ValuesReachTheEffectsOnlyWhileAnimatingAndNotMuted) {
    chain({{8, 60}});
    EXPECT_EQ(fxCrowdFrames.current[0], mtChannels[0].value);
    // A copy of the whole channel, so that value and counter can be compared after 120 frames that
    // must change neither.
    const SceneChannel before = mtChannels[0];
    fxSetAnimating(0);
    chain({{0, 120}});
    EXPECT_EQ(mtChannels[0].value, before.value) << "with the effects still, the channels stay";
    EXPECT_EQ(mtChannels[0].counter, before.counter);
    fxSetAnimating(1);
    // Muting acts on the hand-over and not on the channel: two more steps leave a nonzero value in
    // the channel while the crowd frame gets 0.
    mtChannelsMute = 1;
    chain({{8, 2}});
    EXPECT_NE(mtChannels[0].value, 0);
    EXPECT_EQ(fxCrowdFrames.current[0], 0) << "muted channels hand 0";
}

// Whether a request is taken depends on the channel's variant and its present counter. Variant 1
// refuses pattern 5 at counter 0 but takes it at 0x10, while variant 2 takes 8 at counter 0 and
// refuses it at 0x20.
TEST_F(SceneChan, VariantsFilterRequestsByTheCounter) {
    struct Case {
        uint8_t variant, counter, pattern;
        bool stored;
    };
    const Case cases[] = {
        {0, 0, 13, true},   {0, 0, 14, false},  {1, 0, 8, true},    {1, 0, 5, false},  {1, 0x10, 5, true},
        {1, 0x10, 13, true}, {1, 0x10, 4, false}, {2, 0, 2, true},   {2, 0, 8, true},   {2, 0x20, 8, false},
        {2, 0x10, 5, false}, {2, 0, 11, false},  {2, 1, 11, true},   {2, 1, 13, true},  {2, 1, 7, false},
    };
    for (const Case& c : cases) {
        mtChannels[3].variant = c.variant;
        mtChannels[3].counter = c.counter;
        // 99 is not a pattern in the table, so finding the case's pattern here afterwards proves
        // that the request was stored. No step runs in between, so the counter stays as the case
        // set it.
        mtChannels[3].request = 99;
        mtChannelRequest(3, c.pattern);
        EXPECT_EQ(mtChannels[3].request == c.pattern, c.stored)
            << "variant " << int(c.variant) << " counter " << int(c.counter) << " pattern " << int(c.pattern);
    }
}

// ---- stadium parts

std::set<std::string> hidden() {
    // Entries are "layer" for a layer that is not shown and "layer.group" for a group switched off
    // inside it, so "21.4" is group 4 of layer 21. The two are tested separately, and a hidden
    // layer can also list its groups, as with "26" and "26.1".
    std::set<std::string> out;
    for (int p = 0; p < FX_LAYERS; p++) {
        const FxModelInstance* l = fxLayerGet(p);
        // Layers without an instance or state are left out, so a missing layer never counts as
        // hidden.
        if (!l || !l->state) continue;
        if (!l->shown) out.insert(std::to_string(p));
        for (int k = 0; k < FX_LAYER_PARTS; k++)
            if (!l->state->groups[k]) out.insert(std::to_string(p) + "." + std::to_string(k));
    }
    return out;
}

// Looks at the target from a pitch (degrees, negative looking down) and yaw.
void look(float tx, float tz, float pitchDeg, float yawDeg) {
    // Builds a unit view direction and puts the eye 10000 units back along it. Height is negative
    // y: pitch -30 and yaw 0 at the origin give an eye near (0, -5000, -8660) that looks towards
    // +z, while yaw 90 looks towards +x.
    const float p = pitchDeg * 3.14159265f / 180.0f, y = yawDeg * 3.14159265f / 180.0f;
    const float d = 10000.0f;
    const float dx = std::cos(p) * std::sin(y), dy = -std::sin(p), dz = std::cos(p) * std::cos(y);
    sysViewSetTarget(tx, 0.0f, tz);
    sysViewSetEye(tx - dx * d, -dy * d, tz - dz * d);
}

// Gives each test a fresh view and effects scene. The scene is optional so that a test can also
// drop and rebuild it between table rows.
class StadiumParts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        sysViewReset();
        // With three scene sets part 12 does not count as roof, and the expected sets below rely
        // on that.
        fxLayers.sceneSets = 3;
        scene.emplace();
    }
    void TearDown() override { scene.reset(); }
    std::optional<FxTestScene> scene;
    // The step takes no arguments and reads the camera mode from a global. Tests must set the
    // view, camera setting and flags they need before calling this.
    void step(uint8_t cameraMode) {
        CameraModeByte = cameraMode;
        mtStadiumPartsStep();
    }
};

TEST_F(StadiumParts, GroupMaskHidesItsStandsAndSubParts) {
    fxLayerShowAll();
    mtStadiumHideGroups(0x0F);
    EXPECT_EQ(hidden(), (std::set<std::string>{"9", "24", "21.4", "21.5", "7.1", "1.2", "8", "23", "21.1", "21.2", "7.0",
                                               "1.1"}));
    // Shows everything again so that the second set holds only what 0xF0 hides. The two masks have
    // no entry in common.
    fxLayerShowAll();
    mtStadiumHideGroups(0xF0);
    EXPECT_EQ(hidden(), (std::set<std::string>{"11", "26", "21.8", "21.9", "7.3", "1.4", "10", "25", "21.6", "21.7", "7.2",
                                               "1.3"}));
}

TEST_F(StadiumParts, BroadcastFromTheCentreSpotLookingDown) {
    CameraTypeOption = 0;
    look(0.0f, 0.0f, -30.0f, 0.0f);
    step(1);
    // Group 1 of parts 14 to 17 belongs to the roof, so "16.1" is expected even though part 16
    // itself stays visible, like part 10 which it follows.
    const std::set<std::string> roof = {"0", "13", "22", "14.1", "15.1", "16.1", "17.1"};
    std::set<std::string> want = {"2", "3", "6.1", "11", "26.1", "21.8", "26", "1.4", "21.9", "7.3",
                                  // mask 0x0F: both ends
                                  "9", "24", "21.4", "21.5", "7.1", "1.2", "8", "23", "21.1", "21.2", "7.0", "1.1",
                                  // parts 14 to 17 follow 8 to 11
                                  "14", "15", "17"};
    want.insert(roof.begin(), roof.end());
    EXPECT_EQ(hidden(), want);
    EXPECT_EQ(mtStadiumLastResult(), 0);
    EXPECT_EQ(fxMasks.draw & 0x40, 0u) << "the roof switches effects part 0x40 off";
    fxLayers.sceneSets = 2;
    step(1);
    EXPECT_EQ(hidden().count("12"), 1u) << "with fewer than three scene sets part 12 is roof";
}

TEST_F(StadiumParts, CameraModeSixOnlyResets) {
    // Hides a layer and overwrites another's flags first, so that the reset has something to undo
    // in both.
    fxLayerShow(5, 0);
    fxLayerGet(9)->flags = FX_INST_MARK;
    look(0.0f, 0.0f, -30.0f, 0.0f);
    step(6);
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(fxLayerGet(9)->flags, fxLayerDefaultFlags[9]) << "the side's culling comes back, the mark goes";
    EXPECT_EQ(fxLayers.partMode, 1);
    EXPECT_EQ(mtStadiumLastResult(), -1);
}

// The cache is cleared when the result differs from the last one or is negative. Result 0 held for
// three frames gives one clear, on the first frame, while -1 gives three.
TEST_F(StadiumParts, PartCacheClearsOnAChangeOrANegativeResult) {
    struct Case {
        uint8_t mode, view, shot;
        uint32_t clearsOverThreeFrames;
        int result;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0},   // a steady result clears once
        {1, 9, 0, 1, 1},   // setting 9 returns 1
        {1, 12, 0, 3, -1}, // setting 12 returns -1: every frame
        {1, 4, 0, 1, 0},
        {12, 0, 4, 3, -1}, // the shot rule's broadcast result is not the step's
        {6, 0, 0, 3, -1},
    };
    for (const Case& c : cases) {
        // The old scene goes before the global reset and the new one comes after it, so no clears
        // or last result carry over from the row before.
        scene.reset();
        c9Reset();
        sysViewReset();
        scene.emplace();
        CameraTypeOption = c.view;
        CameraFollowState = c.shot;
        look(0.0f, 0.0f, -30.0f, 0.0f);
        for (int f = 0; f < 3; f++) step(c.mode);
        EXPECT_EQ(fxLayers.cacheClears, c.clearsOverThreeFrames) << "mode " << int(c.mode) << " view " << int(c.view);
        EXPECT_EQ(mtStadiumLastResult(), c.result) << "mode " << int(c.mode) << " view " << int(c.view);
    }
}

TEST_F(StadiumParts, SettingsFourAndTwelveSkipTheFinalRoofTest) {
    look(0.0f, 0.0f, -30.0f, 0.0f);
    CameraTypeOption = 12;
    step(1);
    EXPECT_EQ(hidden().count("0"), 0u) << "setting 12 keeps the roof";
    CameraTypeOption = 8;
    step(1);
    EXPECT_EQ(hidden().count("0"), 1u) << "setting 8 looking down hides it";
    // Only the pitch changes here. Layer 0 was hidden by the step before, so its return shows that
    // visibility is worked out anew on each step.
    look(0.0f, 0.0f, -3.0f, 0.0f);
    step(1);
    EXPECT_EQ(hidden().count("0"), 0u) << "a flat view keeps it";
}

TEST_F(StadiumParts, PresetViewYawBoundsAreExclusive) {
    CameraState.flags = 0x400;
    CameraState.groupNumber = 12;
    struct Case {
        float yaw;
        bool hidesMinusX;
    };
    // The bounds lie between 5 and 11 and between 169 and 175 degrees. At yaw 90 the eye sits at
    // about x -9986 looking towards +x, so part 9, the minus-x stand, is on the eye's side and is
    // hidden.
    const Case cases[] = {{5.0f, false}, {11.0f, true}, {90.0f, true}, {169.0f, true}, {175.0f, false}};
    for (const Case& c : cases) {
        look(0.0f, 0.0f, -3.0f, c.yaw);
        step(4);
        EXPECT_EQ(hidden().count("9") == 1, c.hidesMinusX) << "yaw " << c.yaw;
        EXPECT_EQ(fxLayerGet(8)->flags & FX_INST_MARK, 1) << "the sides are marked";
        EXPECT_EQ(fxLayerGet(23)->flags & FX_INST_MARK, 0) << "without flag 0x1000 the lower tiers are not";
    }
}

TEST_F(StadiumParts, ACameraShotSequenceHoldsTheParts) {
    fxLayerShowAll();
    fxLayerShow(4, 0);
    // While a sequence runs, the step must leave both the parts and the cache alone, so the layer
    // hidden by hand stays the only hidden one.
    fxLayers.cutRunning = 1;
    step(1);
    EXPECT_EQ(hidden(), (std::set<std::string>{"4"}));
    EXPECT_EQ(fxLayers.cacheClears, 0u);
    // Stopping the sequence hands the parts back to the step.
    fxCutStop();
    EXPECT_EQ(fxLayers.cutRunning, 0);
    step(6);
    EXPECT_TRUE(hidden().empty());
    // Mode 6 gives a negative result, which accounts for the one clear. The held step before it
    // added none.
    EXPECT_EQ(fxLayers.cacheClears, 1u);
}

TEST_F(StadiumParts, CameraPathAndSubModeHideByTheirMasks) {
    CameraState.flags = 0x800;
    // From near the +x -z corner looking out past it, the +z line and the
    // -x line lie behind the eye across the whole picture.
    sysViewSetEye(10000.0f, -2000.0f, -6000.0f);
    sysViewSetTarget(20000.0f, 0.0f, -14000.0f);
    sysViewSetScreenDist(1375.0f);
    // Asserted because the hidden set after the next step follows from this mask. Parts 15 and 17
    // are in that set because they follow 9 and 11.
    ASSERT_EQ(camCornerMask(), 0x05u);
    step(16);
    EXPECT_EQ(hidden(), (std::set<std::string>{"2", "3", "6.1", "11", "26", "21.8", "9", "24", "21.4", "15", "17"}));
    EXPECT_EQ(fxLayerGet(25)->flags & FX_INST_MARK, 1);
    CameraState.flags = 0;
    step(16);
    EXPECT_TRUE(hidden().empty()) << "no preset and no path: nothing";
    step(25);
    EXPECT_EQ(hidden(), (std::set<std::string>{"18", "19", "20"})) << "sub-mode 0 hides no stand";
    EXPECT_EQ(fxLayers.partMode, 0);
}

// ---- the scene frame step's effects by crowd situation and camera

TEST(SceneFrameStep, SituationCodesSwitchFlashesFlagsAndTheBigScreen) {
    // Keep is no screen state but a marker put into the request beforehand: if it is still there
    // after the step, the step did not write the screen for that code.
    enum : uint8_t { Off = 0, On = 1, Keep = 7 };
    struct Case {
        uint32_t code;
        uint8_t forced;
        uint32_t period;
        uint8_t holdHome, holdAway;
        uint8_t screen;
    };
    // Codes 29, 31 and 62 release the home flags, and 32, 34 and 63 the away flags. Of these, 62
    // and 63 leave the big screen off. Codes 2, 88 and 95 leave the screen request untouched,
    // while 12 and 96 switch it off.
    const Case cases[] = {
        {13, 1, 1, 1, 1, Off}, {19, 1, 1, 1, 1, Off}, {29, 1, 1, 0, 1, On}, {31, 1, 1, 0, 1, On},
        {32, 1, 1, 1, 0, On},  {34, 1, 1, 1, 0, On},  {43, 1, 8, 1, 1, Off}, {74, 1, 8, 1, 1, Off},
        {62, 1, 4, 0, 1, Off}, {63, 1, 4, 1, 0, Off}, {0xFFFFFFFFu, 0, 0, 1, 1, Off},  {12, 0, 0, 1, 1, Off},
        {2, 0, 0, 1, 1, Keep}, {88, 0, 0, 1, 1, Keep}, {95, 0, 0, 1, 1, Keep}, {96, 0, 0, 1, 1, Off},
    };
    for (const Case& c : cases) {
        c9Reset();
        fxCreateParts(FX_PART_FLASHES);
        fxSceneOptions.supporters[0] = fxSceneOptions.supporters[1] = 1;
        fxSceneSetLights();
        fxCreateParts(FX_PART_SIDE_FLAGS);
        ASSERT_NE(fxFlags, nullptr);
        // The starting values differ from what the step should write: forced begins at 1 to catch
        // a missing clear, and a hold of 5 is neither of the expected 0 and 1.
        fxFlash->forced = 1;
        fxFlash->channels[FX_FLASH_FORCED_STANDS].period = 0;
        fxFlags->halves[0].hold = fxFlags->halves[1].hold = 5;
        fxScreen.requested = Keep;
        crowdSetCode(c.code);  // the engine never holds code 0: a code past the table reads as it
        mtSceneFrameStep();
        EXPECT_EQ(fxFlash->forced, c.forced) << "code " << c.code;
        // The period is only checked while flashes are forced.
        if (c.forced) {
            EXPECT_EQ(fxFlash->channels[FX_FLASH_FORCED_STANDS].period, c.period) << "code " << c.code;
        }
        EXPECT_EQ(fxFlags->halves[0].hold, c.holdHome) << "code " << c.code;
        EXPECT_EQ(fxFlags->halves[1].hold, c.holdAway) << "code " << c.code;
        EXPECT_EQ(fxScreen.requested, c.screen) << "code " << c.code;
    }
}

TEST(SceneFrameStep, CloseCamerasThinTheRainAndTheRestartCameraTheSnowToo) {
    struct Case {
        uint8_t camera, hold;
        uint16_t drops;  // of the full 72
        uint8_t snowLimit;
    };
    // Camera 3 depends on the hold byte: with hold 0 it cuts rain to 7 and snow to 14, with hold 1
    // it gets the full 72 and 58. The other close cameras thin the rain alone.
    const Case cases[] = {
        {7, 0, 7, 58},  {9, 0, 7, 58},  {11, 0, 7, 58}, {13, 0, 7, 58}, {18, 0, 7, 58}, {19, 0, 7, 58},
        {1, 0, 72, 58}, {10, 0, 72, 58}, {14, 0, 72, 58}, {24, 0, 72, 58}, {3, 0, 7, 14},  {3, 1, 72, 58},
    };
    for (const Case& c : cases) {
        c9Reset();
        fxCreateParts(FX_PART_RAIN | FX_PART_SNOW);
        // 9 matches neither expected limit, so both 58 and 14 prove that the step wrote the snow
        // limit.
        fxSnow->limit = 9;
        CameraModeByte = c.camera;
        mtPlayHoldByte = c.hold;
        mtSceneFrameStep();
        EXPECT_EQ(fxRain->currentCount, c.drops) << "camera " << int(c.camera) << " hold " << int(c.hold);
        EXPECT_EQ(fxSnow->limit, c.snowLimit) << "camera " << int(c.camera) << " hold " << int(c.hold);
    }
    // The last row leaves the hold at 1, so it is put back for the tests that run afterwards.
    mtPlayHoldByte = 0;
}

}  // namespace
