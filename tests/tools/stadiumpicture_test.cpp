// The generated stadium as the game's own frame draws it: the headless
// match on the device with the stadium loaded from its language archive and
// its scene started, as the match entry starts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/light.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/model/shading.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/view/frame.h"
#include "runtime/drawlist.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "scenegen.h"
#include "support/archive.h"
#include "support/match.h"
#include "support/png.h"

namespace {

// The stadium as the game's own frame draws it on the software device: the
// headless match plays its first 150 frames with every frame drawn (its fade
// in long over), then the view looks across the pitch at the +x end with
// every part shown: the stand's crowd (the teams' colours set), the boards
// with their adverts, the goal with its net and frame. The picture is exactly
// the golden one; C9_WRITE_GOLDEN=1 writes it anew.
constexpr uint32_t kFrameW = 640, kFrameH = 480;  // the device's back buffer

void startGeneratedStadium(void (*beforeLoad)()) {
    c9MatchStart(0, 1);
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(11420);
    scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcScreenStart(), 0);
    sysDrawListInit();
    mtMatchSetup.stadium = 5;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    beforeLoad();
    texRegistryInit();
    mtSceneLoadAll();
    mtSceneStartMatch();
}

void teamCrowds() {
    mtSceneSetTeamColours(0x31, 0x55);
    mtSceneSetLevels(4, 4);
}

// One frame as the game draws it; the back buffer's pixels, or none.
std::vector<uint32_t> drawnFrame() {
    sysFrameCount();  // the frame's screen size, which the draw list's scissor takes
    pcPresent(0);
    pcClearScreen();
    sysDrawListRun();
    pcEffectsFinish();
    std::vector<uint32_t> px(size_t(kFrameW) * kFrameH, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), px.data(), px.size())) return {};
    for (uint32_t& p : px) p |= 0xff000000u;  // the back buffer keeps no alpha of its own
    return px;
}

TEST(StadiumPicture, TheGameFrameDrawsTheStadiumEndAsTheGoldenPicture) {
    pcPictureSeen = true;  // the frame is read: drawn in full
    // The renderer as a fresh start has it, whatever earlier pictures left.
    grRenderStateReset();
    grModelDrawReset();
    grFrustumReset();
    grShadingReset();
    grShadingInit();
    grLightTableReset();
    ASSERT_NO_FATAL_FAILURE(startGeneratedStadium(teamCrowds));
    sysViewInitCopies();  // as the boot does: the renderer takes the frame's copy of the view
    grProbeCaps();
    grCaps.sseMath = 0;  // the plain frustum forms: the same picture on every processor
    mtSetRandomSeed(1);
    MatchRun run;
    for (int f = 0; f < 150; f++) {
        c9MatchFrame(run);
        ASSERT_FALSE(drawnFrame().empty()) << "frame " << f;
    }
    CameraModeByte = 6;  // every part of the stadium shown, whatever the camera did before
    CameraTypeOption = 0;
    sysViewSetTarget(13500.0f, -400.0f, 0.0f);
    sysViewSetEye(6000.0f, -1500.0f, -3000.0f);
    sysViewSetScreenDist(1430.0f);  // the side camera's open-play lens
    const std::vector<uint32_t> px = drawnFrame();
    mtSceneStopMatch();
    ASSERT_EQ(px.size(), size_t(kFrameW) * kFrameH);
    // Drawn at all: most of the picture is not the sky's clear colour.
    int sky = 0;
    for (uint32_t v : px) sky += v == px[0];
    EXPECT_LT(sky, int(px.size() / 4)) << "the stand fills the top of the picture: " << std::hex << px[0];
    const std::string path = c9GoldenPath("stadium_goal_end.png");
    if (std::getenv("C9_WRITE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << c9PngEncode(px, kFrameW, kFrameH);
        GTEST_SKIP() << "wrote " << path;
    }
    std::vector<uint32_t> golden;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(c9PngDecode(c9ReadFile(path), golden, w, h)) << "no golden picture at " << path;
    ASSERT_EQ(w, kFrameW);
    ASSERT_EQ(h, kFrameH);
    int differ = 0;
    for (size_t i = 0; i < px.size(); i++) differ += px[i] != golden[i];
    EXPECT_EQ(differ, 0) << "pixels unlike the golden picture";
}

}  // namespace
