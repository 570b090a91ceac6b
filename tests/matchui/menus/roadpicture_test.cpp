// The road's screens as a player sees them, on the software device, from a
// whole headless run driven by the keyboard: the title with its prompt lit,
// the title menu settled, the side selection waiting for its pads, and the
// team selection with side 0's team decided, then the title menu's sub-menu
// with its entry's picture and the kit selection waiting for its confirm.
// Each is taken at a moment the screen's own state picks (faded in, the
// prompt at full light, the menu waiting), not at a frame count: the boot's
// frames vary with the data streaming in. Exactly the golden pictures;
// C9_WRITE_GOLDEN=1 writes them anew.
#include "support/longclaim.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchui/menus/logotitle.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/titlemenu.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "support/paths.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/teamselect.h"

// Named: the test programs build several files as one unit.
namespace roadpicture {

constexpr uint8_t kSpace = 0x39, kCross = 0x2d, kRight = 0xcd;
constexpr uint32_t kGap = 24;      // frames between two presses: every screen is waiting by then
constexpr uint32_t kSettle = 60;   // frames the title menu is left alone before its picture
constexpr uint32_t kKitInput = 3;  // the kit screen's state while it takes its input

enum Shot { kTitle, kTitleMenu, kSideScreen, kTeamDecided, kSubMenu, kKits, kShots };
const char* const kShotFile[kShots] = {"title.png",
                                       "title_menu_settled.png",
                                       "side_selection.png",
                                       "team_selection_decided.png",
                                       "title_submenu_picture.png",
                                       "kit_selection.png"};

struct Picture {
    std::vector<uint32_t> px;
    uint32_t w = 0, h = 0;
};

HostScriptDevice* gKeyboard;
Picture gShot[kShots];
uint32_t gMenuFrame, gPlanFrame;
bool gTitleTaken;
// After the title menu's picture: the match kind, its first entry, the sides
// as they stand; side 0 moves to the second team and decides it; a gap with
// no key; side 1 enters its first region and takes its first team.
const uint8_t kPlan[] = {kCross, kCross, kCross, kCross, kRight, kCross, 0, kCross, kCross};
constexpr size_t kPlanKeys = sizeof kPlan;
constexpr size_t kSubMenuKey = 1;     // the press that takes the sub-menu's first entry
constexpr size_t kSideScreenKey = 2;  // the press that confirms the sides
constexpr size_t kSideOneKey = 7;     // the first press of side 1, a press's gap after side 0's decide
constexpr uint32_t kKitSettle = 40;   // frames the kit screen is left alone before its picture
uint32_t gKitFrame;

void take(Shot s) {
    Picture& p = gShot[s];
    // The frame just shown, as the copy the next frame's passes read: the
    // frame target itself is cleared for the next frame by then.
    const HgSurface target = hostGfxTextureSurface(pcGetIntermediateTexture(), 0);
    if (!hostGfxSurfaceSize(target, &p.w, &p.h)) return;
    p.px.assign(size_t(p.w) * p.h, 0);
    if (!hostGfxReadSurface(target, p.px.data(), p.px.size())) p.px.clear();
    for (uint32_t& c : p.px) c |= 0xff000000u;
}

bool sideZeroDecided() {
    const TeamSelectWork* g = mmTeamSelectGrid(0);
    if (!g) return false;
    for (const TsRegion& r : g->regions)
        for (int c = 0; c < MN_TS_CELLS; c++)
            if (r.marks[c] == 1) return true;
    return false;
}

void observe(uint32_t n) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (!gTitleTaken) {
        if (sysModeGet(0) == SYS_MODE_3_ATTRACT && mmTitleRecord.step == 2 && sysFadeIsIdle() &&
            mmTitleRecord.blinkAlpha == MM_BLINK_HIGH) {
            take(kTitle);
            gTitleTaken = true;
        }
        return;
    }
    if (!gMenuFrame) {
        if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU && mmTitleState == TM_2_INPUT) {
            gMenuFrame = n;
            return;
        }
        if (sysModeGet(0) == SYS_MODE_3_ATTRACT && mmTitleRecord.step == 2) gKeyboard->keys[kSpace] = 0x80;
        return;
    }
    if (!gPlanFrame) {
        if (n - gMenuFrame < kSettle) return;
        take(kTitleMenu);
        gPlanFrame = n + 1;
        return;
    }
    const uint32_t since = n - gPlanFrame;
    const size_t i = since / kGap;
    if (i < kPlanKeys) {
        if (since % kGap == 0) {
            // The sub-menu with its picture, the side screen waiting for its
            // pads, and side 0's decide, each the frame before the next press.
            if (i == kSubMenuKey && mmTitleLevel == 1) take(kSubMenu);
            if (i == kSideScreenKey && mmSideScreenState == 2) take(kSideScreen);
            if (i == kSideOneKey && sideZeroDecided()) take(kTeamDecided);
        }
        if (since % kGap < 2 && kPlan[i]) gKeyboard->keys[kPlan[i]] = 0x80;
        return;
    }
    // The kit selection once it takes its input and has settled.
    if (mmKitSelectState != kKitInput) return;
    if (!gKitFrame) gKitFrame = n;
    if (n - gKitFrame == kKitSettle) {
        take(kKits);
        pcPlatform.leaveLoop = 1;
    }
}

uint32_t luma(uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

// The whole run; "" or what failed.
std::string runRoad() {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;  // the frames are drawn and read back, the window left out
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    for (Picture& p : gShot) p = Picture{};
    gMenuFrame = gPlanFrame = gKitFrame = 0;
    gTitleTaken = false;
    pcLaunch.frameLimit = 6000;
    pcFrameObserver = observe;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    pcFrameObserver = nullptr;
    gKeyboard = nullptr;
    if (code != 0) return "exit code " + std::to_string(code);
    return err;
}

TEST(RoadPicture, TitleTitleMenuSubMenuSidesTeamsAndKitsMatchTheGoldenPictures) {
    C9_LONG_CLAIM();
    ASSERT_EQ(runRoad(), "");
    for (int s = 0; s < kShots; s++) {
        SCOPED_TRACE(kShotFile[s]);
        const Picture& p = gShot[s];
        ASSERT_FALSE(p.px.empty()) << "the screen was never reached";
        // Neither blank nor a frame still fading: the menus' black backs leave
        // a few pixels in thirty-two lit, and more than a cleared frame.
        size_t lit = 0, other = 0;
        for (uint32_t c : p.px) lit += luma(c) > 48, other += c != p.px[0];
        EXPECT_GT(lit, p.px.size() / 32) << "a shown screen, not a dark one";
        EXPECT_GT(other, p.px.size() / 32) << "more than a cleared frame";
        c9ExpectGolden(p.px, p.w, p.h, kShotFile[s]);
    }
}

TEST(RoadPicture, OpenGlIsWithinTheToleranceOfTheGoldenPictures) {
    C9_LONG_CLAIM();
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const std::string why = runRoad();
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_EQ(why, "");
    for (int s = 0; s < kShots; s++) {
        SCOPED_TRACE(kShotFile[s]);
        c9ExpectNearGolden(gShot[s].px, gShot[s].w, gShot[s].h, kShotFile[s], C9_GL_OFF_PER_MILLE);
    }
}

}  // namespace roadpicture
