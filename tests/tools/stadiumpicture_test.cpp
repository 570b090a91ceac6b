// The generated stadium as the game's own frame draws it: the headless
// match on the device with the stadium loaded from its language archive and
// its scene started, as the match entry starts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "render/scenefx.h"
#include "support/framepicture.h"
#include "support/golden.h"
#include "support/match.h"

namespace {

// Stadium 5 in a match of the first mode, both teams' crowds in their colours.
void teamCrowds() {
    mtMatchSetup.stadium = 5;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    mtSceneSetTeamColours(0x31, 0x55);
    mtSceneSetLevels(4, 4);
}

// The stadium as the game's own frame draws it: the headless match plays its
// first 150 frames with every frame drawn (its fade in long over), then three
// views with every part shown. The kick-off view: the broadcast position on
// the main stand's side looking across the centre spot, the far stand's crowd
// in both teams' colours, the far touch line's boards and both goals with
// their nets. The goal end: across the pitch at the +x end, the stand's crowd,
// the boards with their adverts, the goal with its net and frame. Both nets:
// high behind the -x goal down the pitch's length, its net below, the far one
// under the far stand between the side stands and their boards. On the
// software device the pictures are exactly the golden ones (C9_WRITE_GOLDEN=1
// writes them anew); OpenGL's within the project's tolerance of them.
struct View {
    const char* golden;
    float eye[3], target[3], screenDist;
    int skyQuarters;  // at most this many quarters of the picture the sky's clear colour
};
const View kViews[] = {
    {"stadium_kickoff.png", {0.0f, -5000.0f, -12500.0f}, {0.0f, -1200.0f, 3000.0f}, 200.0f, 2},
    {"stadium_goal_end.png", {6000.0f, -1500.0f, -3000.0f}, {13500.0f, -400.0f, 0.0f}, 1430.0f, 1},  // the side camera's open-play lens
    {"stadium_both_nets.png", {-19500.0f, -5000.0f, -1500.0f}, {0.0f, 500.0f, 0.0f}, 390.0f, 2},
};
constexpr int kViewCount = int(sizeof kViews / sizeof kViews[0]);

struct Filmed {
    std::vector<std::vector<uint32_t>> pictures;
    std::string error;
};

Filmed filmStadium(bool openGl) {
    Filmed out;
    c9FreshRenderer();
    if (openGl && !hostGfxGlAvailable()) {
        out.error = "no OpenGL context";
        return out;
    }
    c9StartStadiumScene(teamCrowds, openGl);
    if (::testing::Test::HasFatalFailure()) {
        out.error = "the stadium did not start";
        return out;
    }
    c9RendererAsBooted();
    mtSetRandomSeed(1);
    MatchRun run;
    for (int f = 0; f < 150 && out.error.empty(); f++) {
        c9MatchFrame(run);
        if (c9DrawnFrame().empty()) out.error = "frame " + std::to_string(f) + " was not drawn";
    }
    CameraModeByte = 6;  // every part of the stadium shown, whatever the camera did before
    CameraTypeOption = 0;
    for (const View& v : kViews) {
        if (!out.error.empty()) break;
        sysViewSetTarget(v.target[0], v.target[1], v.target[2]);
        sysViewSetEye(v.eye[0], v.eye[1], v.eye[2]);
        sysViewSetScreenDist(v.screenDist);
        out.pictures.push_back(c9DrawnFrame());
        if (out.pictures.back().size() != size_t(C9_FRAME_W) * C9_FRAME_H) out.error = std::string(v.golden) + " not drawn";
    }
    mtSceneStopMatch();
    c9Reset();
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    return out;
}

TEST(StadiumPicture, TheGameFrameDrawsTheStadiumAsTheGoldenPictures) {
    const Filmed soft = filmStadium(false);
    ASSERT_EQ(soft.error, "");
    ASSERT_EQ(int(soft.pictures.size()), kViewCount);
    for (int k = 0; k < kViewCount; k++) {
        const std::vector<uint32_t>& px = soft.pictures[size_t(k)];
        // Drawn at all: most of the picture is not the sky's clear colour.
        int sky = 0;
        for (uint32_t v : px) sky += v == px[0];
        EXPECT_LT(sky, int(px.size() / 4) * kViews[k].skyQuarters)
            << kViews[k].golden << ": the stands fill the top: " << std::hex << px[0];
        c9ExpectGolden(px, C9_FRAME_W, C9_FRAME_H, kViews[k].golden);
    }
}

TEST(StadiumPicture, OpenGlPicturesAreWithinTheToleranceOfSoftware) {
    const Filmed soft = filmStadium(false);
    ASSERT_EQ(soft.error, "");
    const Filmed gl = filmStadium(true);
    if (gl.error == "no OpenGL context") GTEST_SKIP() << gl.error;
    ASSERT_EQ(gl.error, "");
    ASSERT_EQ(gl.pictures.size(), soft.pictures.size());
    for (int k = 0; k < kViewCount; k++)
        c9ExpectNearSoftware(soft.pictures[size_t(k)], gl.pictures[size_t(k)], C9_GL_OFF_PER_MILLE, kViews[k].golden);
}

// The headless match draws the stadium in every frame it draws: the scene
// step first, then the layer passes in the passes' order (A: 0, 1, 2; B: 3,
// 4, 5, 7, 6; C: 8 and the nets), each shown layer traced inside its own
// pass, and among them every frame the pitch, both goals, the boards and at
// least one stand.
TEST(StadiumPicture, TheHeadlessMatchDrawsTheStadiumEveryFrameInPassOrder) {
    c9FreshRenderer();
    ASSERT_NO_FATAL_FAILURE(c9StartStadiumScene(teamCrowds));
    c9RendererAsBooted();
    mtSetRandomSeed(1);
    FxTrace trace{};
    fxTrace = &trace;
    const uint32_t L = FX_TRACE_LAYER_PASS, kPassOrder[] = {L + 0, L + 1, L + 2, L + 3, L + 4, L + 5, L + 7, L + 6, L + 8};
    const int kAlways[] = {1, 4, 5, 21};  // the pitch, both goals, the boards
    MatchRun run;
    for (int f = 0; f < 60; f++) {
        c9MatchFrame(run);
        trace = FxTrace{};
        ASSERT_FALSE(c9DrawnFrame().empty()) << "frame " << f;
        const std::vector<uint32_t> codes(trace.codes, trace.codes + trace.count);
        ASSERT_LT(trace.count, uint32_t(FX_TRACE_CODES)) << "frame " << f << ": the trace ran full";
        ASSERT_FALSE(codes.empty()) << "frame " << f << ": no stadium drawn";
        EXPECT_EQ(codes[0], uint32_t{FX_TRACE_STEP}) << "frame " << f;
        std::vector<uint32_t> passes;
        std::vector<int> drawn;
        int pass = -1, stands = 0;
        for (uint32_t c : codes) {
            if (c >= L && c < L + FX_LAYER_PASSES) {
                passes.push_back(c);
                pass = int(c - L);
            } else if (c >= FX_TRACE_LAYER && c < FX_TRACE_LAYER + uint32_t(FX_LAYERS)) {
                const int layer = int(c - FX_TRACE_LAYER);
                EXPECT_EQ(int(fxLayerPass[layer]), pass) << "frame " << f << ": layer " << layer << " outside its pass";
                drawn.push_back(layer);
                stands += layer >= 8 && layer <= 11;
            }
        }
        EXPECT_EQ(passes, std::vector<uint32_t>(std::begin(kPassOrder), std::end(kPassOrder))) << "frame " << f;
        const auto nets = std::find(codes.begin(), codes.end(), uint32_t{FX_TRACE_NETS});
        EXPECT_TRUE(nets != codes.end() && std::find(codes.begin(), nets, L + 8) != nets)
            << "frame " << f << ": the nets after the last layer pass";
        for (int layer : kAlways)
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), layer), drawn.end()) << "frame " << f << ": layer " << layer;
        EXPECT_GT(stands, 0) << "frame " << f << ": no stand drawn";
    }
    fxTrace = nullptr;
    mtSceneStopMatch();
    c9Reset();
}

}  // namespace
