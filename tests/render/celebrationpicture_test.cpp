// A goal celebration in the generated stadium as the game's own frame draws
// it: rockets bursting over the +x end, the confetti cannon and the three
// spark fountains on the halfway line, seen from high on the -x half.
#include <gtest/gtest.h>

#include <vector>

#include "match/camera/director.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "render/confetti.h"
#include "render/fireworks.h"
#include "render/scenefx.h"
#include "runtime/view.h"
#include "support/framepicture.h"
#include "support/golden.h"
#include "support/match.h"

namespace {

constexpr uint32_t kCelebration = FX_PART_FIREWORKS | FX_PART_CONFETTI | FX_PART_SPARKS;

// Pixels much brighter in the celebration than without it: the effects drawn.
int brighter(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without) {
    int n = 0;
    for (size_t i = 0; i < with.size() && i < without.size(); i++) {
        int gain = 0;
        for (int c = 0; c < 24; c += 8) gain += int((with[i] >> c) & 0xff) - int((without[i] >> c) & 0xff);
        n += gain > 60;
    }
    return n;
}

// Stadium 5 at night, under the floodlights, both teams' crowds in their colours.
void nightCrowds() {
    mtMatchSetup.stadium = 5;
    mtMatchSetup.night = 1;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    mtSceneSetTeamColours(0x31, 0x55);
    mtSceneSetLevels(4, 4);
}

TEST(CelebrationPicture, AGoalCelebrationWithFireworksAndConfettiAsTheGoldenPicture) {
    c9FreshRenderer();
    ASSERT_NO_FATAL_FAILURE(c9StartStadiumScene(nightCrowds));
    c9RendererAsBooted();
    mtSetRandomSeed(1);
    MatchRun run;
    for (int f = 0; f < 150; f++) {
        c9MatchFrame(run);
        ASSERT_FALSE(c9DrawnFrame().empty()) << "frame " << f;
    }
    CameraModeByte = 6;
    CameraTypeOption = 0;
    sysViewSetTarget(8000.0f, -2200.0f, 1250.0f);
    sysViewSetEye(-5000.0f, -1100.0f, -3500.0f);
    sysViewSetScreenDist(400.0f);
    const std::vector<uint32_t> before = c9DrawnFrame();
    ASSERT_EQ(before.size(), size_t(C9_FRAME_W) * C9_FRAME_H);

    // The celebration: the effects' own random stream from a fixed seed.
    sysRandomSeed(0, 2027);
    fxSetEnabled(1);
    fxSetAnimating(1);
    fxSetSoundEnabled(0);
    fxCreateParts(kCelebration);
    fxEnableParts(kCelebration);
    ASSERT_NE(fxFireworks, nullptr) << "the stadium has a launch quad";
    const float up[3] = {0, -20, 0}, centre[3] = {0, -2, 250}, right[3] = {200, -2, 250}, left[3] = {-200, -2, 250};
    fxFountainStart(0, 50, centre, up, 18, 0.93f);
    fxFountainStart(1, 40, right, up, 10, 0.93f);
    fxFountainStart(2, 40, left, up, 10, 0.93f);
    const float aim[3] = {0, -11, 10};
    fxConfettiFire(1.5f, centre, aim, 40, 1.0f, 0.95f);
    // On until a rocket's burst has spread, its centre still bright (the
    // frame it happens on follows from the seed).
    auto spread = []() {
        for (const FxRocket& r : fxFireworks->rockets)
            if (r.active && r.speed < 0.0f && r.colourA[3] >= 180 && r.colourA[3] <= 200) return true;
        return false;
    };
    int steps = 0;
    while (steps < 3000 && (steps < 80 || !spread())) {
        fxStep();
        steps++;
    }
    ASSERT_TRUE(spread()) << "no burst in " << steps << " steps";
    const std::vector<uint32_t> px = c9DrawnFrame();
    ASSERT_EQ(px.size(), size_t(C9_FRAME_W) * C9_FRAME_H);
    EXPECT_GT(brighter(px, before), int(C9_FRAME_W * C9_FRAME_H / 100)) << "the effects light up the picture";
    c9ExpectGolden(px, C9_FRAME_W, C9_FRAME_H, "celebration_fireworks.png");
    fxDestroyParts(kCelebration);
    mtSceneStopMatch();
    c9Reset();
}

}  // namespace
