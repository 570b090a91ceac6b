// The pause menu drawn on the software device from the default data over a
// stand-in match frame (the pitch's green), darkened by the menu's own
// sprite: the offline item list with the cursor on its second enabled item.
// The picture is exactly the golden one; C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "matchui/menupages.h"
#include "matchui/menus/padsides.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/radar.h"
#include "matchui/pauseflags.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/glnear.h"
#include "support/drawing.h"
#include "support/menudata.h"
#include "support/menuframe.h"
#include "support/golden.h"
#include "support/reset.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/displayoptions.h"
#include "matchui/pause/helpscreen.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pause/practiceoptions.h"
#include "matchui/pause/speedpicker.h"
#include "ui/arrow.h"
#include "ui/cursor.h"
#include "ui/padev.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kPitch = 0xff2e6b2au;

void frame(bool draw) { c9MenuFrame(draw); }

// Opens a screen over the menu once the menu stands (null: the menu alone).
using OverMenu = int32_t (*)(int pad, int button, int kind, int32_t handle);

bool drawScene(std::vector<uint32_t>& picture, std::string& why, OverMenu over) {
    if (!c9MenuPictureStart(kW, kH, why)) return false;
    if (!c9MenuDataLoad(why)) return false;
    if (!c9MenuLayoutsRegister({MP_PAUSE_LAYOUT, MN_ARROW_DEF})) return (why = "no pause layout"), false;
    static std::vector<PackBytes> packs;
    packs.clear();
    for (int row : {1, 2, 11, 12}) {
        packs.push_back(uiTextPack(row, 0));
        if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                memGetCurrentHeap()))
            return (why = "a text pack was refused"), false;
    }
    mpMenuPagesReset();
    mnPageReset();
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
    mnPauseWork = nullptr;
    if (!mnPauseOpen() || !mnPauseWork) return (why = "the menu did not open"), false;
    mnPauseSetCursorMode(2);  // the cursor held still for the picture
    mnPauseMoveDown(0, 1, 1, 0);
    for (int f = 0; f < 8; f++) frame(false);
    if (mnPauseWork->fade.direction != MN_PAGE_FADE_IDLE) return (why = "still fading"), false;
    if (over) {
        texFlushPending();
        over(0, 5, 0, -1);
        // Drawn frames: what the menu queued before it gave way is drawn and gone.
        for (int f = 0; f < 8; f++) {
            if (hostGfxBeginScene() != HG_OK) return (why = "no scene"), false;
            frame(true);
            hostGfxEndScene();
        }
    }
    if (!c9MenuPicture(frame, kW, kH, kPitch, picture, why)) return false;
    if (over) {
        // Back out of the screen: its task ends and frees it. The pause
        // control runs behind it, as in a match, and takes a camera change.
        mnPadEvSend(0, 6, PADEV_PRESS);
        PauseSetup.seqStep = 2;
        for (int f = 0; f < 16 && hudPauseScreenWork; f++) {
            frame(false);
            pauseSetupMain(nullptr);
        }
    }
    mnPauseClose(-1);
    sprLayoutReset();
    sprResPackReset();
    return true;
}
bool drawPause(std::vector<uint32_t>& picture, std::string& why) { return drawScene(picture, why, nullptr); }

TEST(PausePicture, TheMenuOverADarkenedMatchFrameMatchesTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawPause(a, why)) << why;
    ASSERT_TRUE(drawPause(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    auto at = [&](int x, int y) { return a[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    const uint32_t corner = at(-250, 200);
    EXPECT_NE(corner, kPitch & 0xffffffu) << "the match frame beside the menu is darkened";
    EXPECT_LT(corner & 0xff00u, kPitch & 0xff00u) << "darker green";
    EXPECT_NE(at(0, 100), corner) << "the menu's panel is drawn";
    if (const char* out = std::getenv("C9_PAUSE_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    c9ExpectGolden(a, kW, kH, "pause_menu_over_match.png");
}

}  // namespace

namespace {

// The same menu on the OpenGL device: at most one pixel in a hundred off by
// more than 8 in a channel from the software device's.
TEST(PausePicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawPause);
}

}  // namespace

namespace {

// The practice options as mode five's first sub-mode shows them, no drill running.
int32_t openPractice(int pad, int button, int kind, int32_t handle) {
    mtGameModeWord = 5;
    mtMode5 = Mode5Words{};
    return hudPracticeOptionsOpen(pad, button, kind, handle);
}

// The display options from a fixed overlay: the radar, the clock and the
// score on, both radar colours the kits', both sides the computer's (the
// side-indicator row greyed), whatever earlier tests left.
int32_t openDisplay(int pad, int button, int kind, int32_t handle) {
    DisplayOptionsWord = uint16_t(DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE);
    optRadarColour[0] = optRadarColour[1] = 0;
    hudRadarUsePalette(0);
    cmpHumanSide = 0;
    mmSideOwner[0] = mmSideOwner[1] = 0xFF;
    return optItemOpen(pad, button, kind, handle);
}
// The camera options from the default camera, nobody controlled by the one pad.
int32_t openCamera(int pad, int button, int kind, int32_t handle) {
    CameraTypeOption = CAM_TYPE_DEFAULT;
    CameraZoomOption = 0;
    CameraLockPad = CAM_LOCK_OFF;
    return hudOptMenuOpen(pad, button, kind, handle);
}

// The pickers, the display and camera options drawn over the menu's rows and
// the controls help in its frame: each picture is exactly its golden one and
// differs from the menu alone.
TEST(PausePicture, ThePickersAndTheHelpStandOverTheMenu) {
    struct Case {
        OverMenu open;
        const char* golden;
    } const kCases[] = {{hudSpeedOpen, "pause_speed_picker.png"},
                        {hudDrillOpen, "pause_drill_picker.png"},
                        {openPractice, "pause_practice_options.png"},
                        {hudHelpOpen, "pause_controls_help.png"},
                        {openDisplay, "pause_display_options.png"},
                        {openCamera, "pause_camera_options.png"}};
    std::vector<uint32_t> menu;
    std::string why;
    ASSERT_TRUE(drawPause(menu, why)) << why;
    for (const Case& c : kCases) {
        std::vector<uint32_t> a, b;
        ASSERT_TRUE(drawScene(a, why, c.open)) << why;
        ASSERT_TRUE(drawScene(b, why, c.open)) << why;
        EXPECT_EQ(a, b) << c.golden << ": the same picture every run";
        EXPECT_NE(a, menu) << c.golden << ": the picker is seen";
        EXPECT_EQ(hudPauseScreenWork, nullptr) << c.golden << ": back closed it";
        if (const char* dir = std::getenv("C9_PICKER_PICTURES"))
            std::ofstream(std::string(dir) + "/" + c.golden, std::ios::binary) << c9PngEncode(a, kW, kH);
        c9ExpectGolden(a, kW, kH, c.golden);
    }
    mtGameModeWord = 0;
    mtMode5 = Mode5Words{};
}

}  // namespace
