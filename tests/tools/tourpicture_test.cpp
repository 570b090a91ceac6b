// The stadium tour's scene as the game's draw list draws it: the tour run
// from its start with the generated stadium in the language archive, its
// first stop's stadium loaded and started as an empty scene, then drawn from
// the broadcast position on the main stand's side. On the software device the
// picture is exactly the golden one (C9_WRITE_GOLDEN=1 writes it anew);
// OpenGL's within the project's tolerance of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/tour.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "support/framepicture.h"
#include "support/golden.h"
#include "ui/resqueue.h"
#include "ui/ui.h"

namespace tourpicture {

struct Filmed {
    std::vector<uint32_t> picture;
    uint8_t stadium = 255;
    std::string error;
};

Filmed filmTour(bool openGl) {
    Filmed out;
    c9FreshRenderer();
    if (openGl && !hostGfxGlAvailable()) return (out.error = "no OpenGL context"), out;
    c9MountGeneratedStadium();
    if (testing::Test::HasFatalFailure()) return (out.error = "no stadium archive"), out;
    hostGfxSelectBackend(openGl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE);
    if (pcGfxStart(nullptr, nullptr) != 0 || pcScreenStart() != 0) return (out.error = "no device"), out;
    if (hostGfxBackendInUse() != (openGl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE)) return (out.error = "another device"), out;
    sysDrawListInit();
    texRegistryInit();
    c9RendererAsBooted();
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
        if (c9DrawnFrame().empty()) return (out.error = "a frame was not drawn"), out;
    }
    if (!mmTourWork.sceneOn) return (out.error = "the tour's scene did not start"), out;
    out.stadium = mtSceneOptions.stadium;
    // The broadcast position high on the main stand's side, across the centre spot.
    sysViewSetTarget(0.0f, -1200.0f, 3000.0f);
    sysViewSetEye(0.0f, -5000.0f, -12500.0f);
    sysViewSetScreenDist(200.0f);
    c9DrawnFrame();  // the view reaches the renderer's copy with this frame
    out.picture = c9DrawnFrame();
    if (out.picture.size() != size_t(C9_FRAME_W) * C9_FRAME_H) out.error = "the picture was not drawn";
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
    c9ExpectGolden(f.picture, C9_FRAME_W, C9_FRAME_H, "tour_first_stadium.png");
}

TEST(TourPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    const Filmed soft = filmTour(false);
    ASSERT_EQ(soft.error, "");
    const Filmed gl = filmTour(true);
    if (gl.error == "no OpenGL context") GTEST_SKIP() << gl.error;
    ASSERT_EQ(gl.error, "");
    c9ExpectNearSoftware(soft.picture, gl.picture, C9_GL_OFF_PER_MILLE, "the tour's first stadium");
}

}  // namespace tourpicture
