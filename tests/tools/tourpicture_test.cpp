// The stadium tour's scene as the game's draw list draws it: the tour run
// from its start with the generated stadium in the language archive, its
// first stop's stadium loaded and started as an empty scene, then drawn from
// the broadcast position on the main stand's side. On the software device the
// picture is exactly the golden one (C9_WRITE_GOLDEN=1 writes it anew);
// OpenGL's within the project's tolerance of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/tour.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/light.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/model/shading.h"
#include "render/renderer.h"
#include "render/scenefx.h"
#include "render/texobj.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "support/png.h"
#include "support/reset.h"
#include "support/stadiumarchive.h"
#include "ui/resqueue.h"
#include "ui/ui.h"

namespace tourpicture {

constexpr uint32_t kFrameW = 640, kFrameH = 480;  // the device's back buffer

std::vector<uint32_t> drawnFrame() {
    sysFrameCount();
    pcPresent(0);
    pcClearScreen();
    sysDrawListRun();
    pcEffectsFinish();
    std::vector<uint32_t> px(size_t(kFrameW) * kFrameH, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), px.data(), px.size())) return {};
    for (uint32_t& p : px) p |= 0xff000000u;
    return px;
}

struct Filmed {
    std::vector<uint32_t> picture;
    uint8_t stadium = 255;
    std::string error;
};

Filmed filmTour(bool openGl) {
    Filmed out;
    c9Reset();
    if (openGl && !hostGfxGlAvailable()) return (out.error = "no OpenGL context"), out;
    pcPictureSeen = true;  // the frame is read: drawn in full
    grRenderStateReset();
    grModelDrawReset();
    grFrustumReset();
    grShadingReset();
    grShadingInit();
    grLightTableReset();
    c9MountGeneratedStadium();
    if (testing::Test::HasFatalFailure()) return (out.error = "no stadium archive"), out;
    hostGfxSelectBackend(openGl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE);
    if (pcGfxStart(nullptr, nullptr) != 0 || pcScreenStart() != 0) return (out.error = "no device"), out;
    if (hostGfxBackendInUse() != (openGl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE)) return (out.error = "another device"), out;
    sysDrawListInit();
    texRegistryInit();
    sysViewInitCopies();
    grProbeCaps();
    grCaps.sseMath = 0;  // the plain frustum forms: the same picture on every processor
    mnCoreInit();
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    sysRandomSeedAll(1);
    mmTourReset();
    uint8_t runner = EX_4_TOUR;
    for (int f = 0; f < 600 && !(mmTourWork.state == 3 && mmTourWork.step == 1 && mmTourWork.sceneOn); f++) {
        mmStadiumTour(&runner);
        mnResQueueStep();
        fileQueueStep();
        sysFadeStep();
        if (drawnFrame().empty()) return (out.error = "a frame was not drawn"), out;
    }
    if (!mmTourWork.sceneOn) return (out.error = "the tour's scene did not start"), out;
    out.stadium = mtSceneOptions.stadium;
    // The broadcast position high on the main stand's side, across the centre spot.
    sysViewSetTarget(0.0f, -1200.0f, 3000.0f);
    sysViewSetEye(0.0f, -5000.0f, -12500.0f);
    sysViewSetScreenDist(200.0f);
    drawnFrame();  // the view reaches the renderer's copy with this frame
    out.picture = drawnFrame();
    if (out.picture.size() != size_t(kFrameW) * kFrameH) out.error = "the picture was not drawn";
    runner = EX_4_TOUR;
    mdslButton[0] = MDSL_BACK;
    mmStadiumTour(&runner);
    mdslButton[0] = 0;
    for (int f = 0; f < 600 && runner != EX_7_RESTART; f++) {
        mmStadiumTour(&runner);
        mnResQueueStep();
        fileQueueStep();
        sysFadeStep();
    }
    if (runner != EX_7_RESTART && out.error.empty()) out.error = "the tour did not end";
    c9Reset();
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    return out;
}

TEST(TourPicture, TheTourDrawsItsFirstStadiumAsTheGoldenPicture) {
    const Filmed f = filmTour(false);
    ASSERT_EQ(f.error, "");
    // Drawn at all: most of the picture is not the sky's clear colour.
    int sky = 0;
    for (uint32_t v : f.picture) sky += v == f.picture[0];
    EXPECT_LT(sky, int(f.picture.size() / 2)) << "stadium " << int(f.stadium) << ": the stands and the pitch fill it";
    const std::string path = c9GoldenPath("tour_first_stadium.png");
    if (std::getenv("C9_WRITE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << c9PngEncode(f.picture, kFrameW, kFrameH);
        GTEST_SKIP() << "wrote " << path;
    }
    std::vector<uint32_t> golden;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(c9PngDecode(c9ReadFile(path), golden, w, h)) << "no golden picture at " << path;
    ASSERT_EQ(w, kFrameW);
    ASSERT_EQ(h, kFrameH);
    EXPECT_EQ(c9PixelsOff(f.picture, golden, 0), 0) << "pixels unlike the golden picture";
}

// Pixels per 1000 that OpenGL may have off by more than 8 a channel.
constexpr int kGlOffPerMille = 10;

TEST(TourPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    const Filmed soft = filmTour(false);
    ASSERT_EQ(soft.error, "");
    const Filmed gl = filmTour(true);
    if (gl.error == "no OpenGL context") GTEST_SKIP() << gl.error;
    ASSERT_EQ(gl.error, "");
    const int off = c9PixelsOff(soft.picture, gl.picture, 8);
    EXPECT_LE(off, int(kFrameW * kFrameH) * kGlOffPerMille / 1000) << off << " pixels off by more than 8";
}

}  // namespace tourpicture
