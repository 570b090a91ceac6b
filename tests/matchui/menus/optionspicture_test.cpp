// The sound options, the display settings and the button configuration
// screens of the title menu drawn on the software device from the default
// data: the rows from the language's menu pack, their values, the volume
// bars, the button map and the cursor on a row. The
// pictures are exactly the golden ones; C9_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "matchui/menus/btncfg.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/displayset.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/soundopts.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/display.h"
#include "platform/win32/settings.h"
#include "render/texobj.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "support/glnear.h"
#include "support/menuframe.h"
#include "support/golden.h"
#include "support/resultscreen.h"
#include "ui/layoutdef.h"

// Named: the test programs build several files as one unit.
namespace optionspicture {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff101830u;
constexpr uint32_t kMenuPack = 0x102CC;  // language 0's
constexpr int kSoundBytes = 777;         // the sound options in system block 0

uint8_t gBlock0[4096];

// The common start, the title menu's mode and language 0's menu pack.
bool start(std::string& why) {
    if (!c9ResultScreenStart(kW, kH, {1, 2, 19}, true, why)) return false;
    static PackBytes pack;
    for (const UiLayoutPack& p : uiLayoutPacks())
        if (p.fileId == kMenuPack) pack = uiLayoutPackFile(p);
    if (!sprLayoutPackRegister(kMenuPack, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()))
        return (why = "the menu pack was refused"), false;
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    mmMenuPad = 0;
    return true;
}

// Runs a frame of a screen with a pad word held for it.
template <typename Screen>
void step(Screen screen, bool draw, uint32_t dir = 0) {
    mdslDirRepeat[0] = dir;
    screen();
    sysFadeStep();
    mdslDirRepeat[0] = 0;
    c9MenuFrame(draw);
}

// The fades of the screen's opening run out before the picture.
constexpr int kSettleFrames = 60;
template <typename Screen>
bool shoot(Screen screen, std::vector<uint32_t>& picture, std::string& why) {
    for (int f = 0; f < kSettleFrames; f++) step(screen, false);
    texFlushPending();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    if (hostGfxBeginScene() != HG_OK) return (why = "no scene"), false;
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, kBackground, 1.0f, 0);
    step(screen, true);
    hostGfxEndScene();
    picture.assign(size_t(kW) * kH, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), picture.data(), picture.size())) return (why = "no read"), false;
    for (uint32_t& p : picture) p |= 0xff000000u;
    return true;
}

// Voice 10 of 15, music full, stadium off; the cursor on the voice row.
bool drawSound(std::vector<uint32_t>& picture, std::string& why) {
    if (!start(why)) return false;
    std::memset(gBlock0, 0, sizeof gBlock0);
    uint8_t* const saved = dbBlocks.block[0];
    dbBlocks.block[0] = gBlock0;
    const uint8_t options[7] = {0, 2, 10, 15, 0, 0, 1};
    std::memcpy(gBlock0 + kSoundBytes, options, sizeof options);
    mmSoundOptionsReset();
    auto screen = [] { mmSoundOptionsScreen(); };
    for (int i = 0; i < 200 && mmSoundOpts.state != 2; i++) step(screen, false);
    bool ok = mmSoundOpts.state == 2;
    if (!ok) why = "the screen did not open";
    for (int r = 0; ok && r < 4; r++) step(screen, false, MDSL_DOWN);
    if (ok && mmSoundOpts.cursor != SO_ROW_4_VOICE) ok = false, why = "the cursor did not reach the voice row";
    ok = ok && shoot(screen, picture, why);
    mmSoundOptionsReset();
    dbBlocks.block[0] = saved;
    sprLayoutReset();
    return ok;
}

std::vector<DisplayModeSize> gModes = {{640, 480}, {800, 600}, {1024, 768}};
bool listed(int i, uint32_t* w, uint32_t* h) {
    if (i < 0 || i >= int(gModes.size())) return false;
    *w = gModes[size_t(i)].width;
    *h = gModes[size_t(i)].height;
    return true;
}
int listedCount() { return int(gModes.size()); }
int listedAdapter(int i, uint32_t* w, uint32_t* h, uint32_t* format) {
    if (!listed(i, w, h)) return 0;
    *format = PC_FMT_X8R8G8B8;
    return 1;
}
const DisplayModeSource kModes = {listed, listedCount, listedAdapter};

// The defaults (a window of 800 x 600, medium pictures, brightness 8); the
// cursor on the resolution row.
bool drawDisplay(std::vector<uint32_t>& picture, std::string& why) {
    if (!start(why)) return false;
    pcSettingsDefaults();
    pcEnumDisplayModesFrom(&kModes);
    mmDisplayReset();
    // The screen keeps the title menu's backdrop behind it.
    mmSetBackdrop(MM_BACKDROP_1_MAIN);
    auto screen = [] { mmDisplaySettingsScreen(); };
    for (int i = 0; i < 200 && mmDisplayWork.state != 3; i++) step(screen, false);
    bool ok = mmDisplayWork.state == 3;
    if (!ok) why = "the screen did not open";
    for (int r = 0; ok && r < 2; r++) step(screen, false, MDSL_DOWN);
    if (ok && mmDisplayWork.cursorRow != DS_ROW_2_RESOLUTION) ok = false, why = "the cursor did not reach the resolution row";
    ok = ok && shoot(screen, picture, why);
    mmDisplayReset();
    sprLayoutReset();
    return ok;
}

// Pad 0's map A with its fourth and fifth buttons swapped (Long Pass and
// Switch Player, a shared action, so map B swaps them too); the cursor on
// the map's seventh button, Dash.
bool drawButtons(std::vector<uint32_t>& picture, std::string& why) {
    if (!start(why)) return false;
    std::memset(gBlock0, 0, sizeof gBlock0);
    uint8_t* const saved = dbBlocks.block[0];
    dbBlocks.block[0] = gBlock0;
    mmBtnCfgReset();
    mmBtnCfgInit();
    mmBtnCfgResetPad(0);
    mmBtnCfgReset();
    mmSetBackdrop(MM_BACKDROP_1_MAIN);
    auto screen = [] { mmBtnCfgScreen(); };
    for (int i = 0; i < 200 && mmBtnCfgDriverStep != 2; i++) step(screen, false);
    bool ok = mmBtnCfgDriverStep == 2;
    if (!ok) why = "the screen did not open";
    // Down past the two top rows to button 4, pick it, down to button 5, swap.
    for (int r = 0; ok && r < 5; r++) step(screen, false, MDSL_DOWN);
    auto press = [&](uint32_t button) {
        mdslButton[0] = button;
        step(screen, false);
        mdslButton[0] = 0;
    };
    if (ok) press(MDSL_CONFIRM);
    if (ok) step(screen, false, MDSL_DOWN);
    if (ok) press(MDSL_CONFIRM);
    for (int r = 0; ok && r < 2; r++) step(screen, false, MDSL_DOWN);
    const uint8_t* c = dbGetPadConfig(0);
    if (ok && (mmBtnCfg.focus != BC_FOCUS_MAP || mmBtnCfg.slot != 6)) ok = false, why = "the cursor did not reach button 7";
    if (ok && (c[mmBtnCfgMapByte[0][3]] != 10 || c[mmBtnCfgMapByte[0][4]] != 15 || c[mmBtnCfgMapByte[1][3]] != 10))
        ok = false, why = "the swap did not reach the configuration";
    ok = ok && shoot(screen, picture, why);
    mmBtnCfgFree();
    mmBtnCfgReset();
    dbBlocks.block[0] = saved;
    sprLayoutReset();
    return ok;
}

void expectGolden(bool (*draw)(std::vector<uint32_t>&, std::string&), const char* name) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(draw(a, why)) << why;
    ASSERT_TRUE(draw(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    size_t drawn = 0;
    for (uint32_t p : a) drawn += (p & 0xffffffu) != (kBackground & 0xffffffu);
    EXPECT_GT(drawn, size_t(kW) * kH / 10) << "the rows' panel covers a good part of the screen";
    c9ExpectGolden(a, kW, kH, name);
}

TEST(OptionsPicture, SoundOptionsWithTheCursorOnTheVoiceRowMatchTheGoldenPicture) {
    expectGolden(drawSound, "sound_options_voice.png");
}
TEST(OptionsPicture, DisplaySettingsWithTheCursorOnTheResolutionMatchTheGoldenPicture) {
    expectGolden(drawDisplay, "display_settings_resolution.png");
}
TEST(OptionsPicture, ButtonConfigurationWithTwoButtonsSwappedMatchesTheGoldenPicture) {
    expectGolden(drawButtons, "button_config_swapped.png");
}
TEST(OptionsPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawSound);
    c9ExpectOpenGlNearSoftware(drawDisplay);
    c9ExpectOpenGlNearSoftware(drawButtons);
}

}  // namespace optionspicture
