// c9menuscreen [SECONDS] [--software] [--nowloading | --cursor | --teamgrid | --keyboard]:
// opens the game's window and device and runs the menu test screen (or the
// now-loading screen with its loading icon, or a kind-1 cursor on a plate, or
// the team selection grid, or the software keyboard, which also takes the
// PC keyboard's typing; the now-loading screen closes again in the last
// second) for that many seconds (5 unless given), from the
// data the generators write into the default data folder: the header bar, a
// frame with four items and a scroll bar, and the button guide. Pad 0 (or the
// keyboard through the pad mapping) moves the highlight; without input a down
// press is injected every second so that a screenshot shows it moving.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/database.h"
#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "support/menudata.h"
#include "support/menuscreen.h"
#include "support/nowloadingscreen.h"
#include "support/softkbdscreen.h"
#include "support/teamgridscreen.h"
#include "ui/text.h"

// The grid on its regions; a scripted walk enters Europe, moves to a team
// and decides it, then side 1 (locked) keeps its cursor on another team.
int teamGrid(HostWindow* window, int seconds) {
    std::string why;
    if (!c9TeamGridDataLoad(why)) {
        std::fprintf(stderr, "c9menuscreen: %s\n", why.c_str());
        return 1;
    }
    padInit();
    dbTeamTableInit();  // the team names
    c9MenuHeaderShow();
    c9TeamGridFrame(false);
    if (!c9TeamGridOpen(0)) {
        std::fprintf(stderr, "c9menuscreen: the grid did not open\n");
        return 1;
    }
    std::printf("c9menuscreen: %s device, %u x %u\n", hostGfxBackendName(), pcGetRenderWidth(), pcGetRenderHeight());
    constexpr int kFramesASecond = 60;
    struct Step {
        int frame, kind, button;
    } const kWalk[] = {{40, PADEV_PRESS, 5}, {80, PADEV_REPEAT, PADEV_RIGHT}, {110, PADEV_REPEAT, PADEV_DOWN},
                       {140, PADEV_PRESS, 5}};
    for (int frame = 0; frame < seconds * kFramesASecond; frame++) {
        HostMsg msg;
        while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
        padUpdateAll();
        for (const Step& s : kWalk)
            if (s.frame == frame) mnPadEvInject(0, s.kind, s.button);
        if (frame == 150) {
            mnTsMoveCursorToCode(c9TeamGrid.grid, 1, 12);
            mnTsRefresh(c9TeamGrid.grid);
        }
        texFlushPending();
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff182246u, 1.0f, 0);
        c9TeamGridFrame(true);
        pcPresent(0);
        hostSleepMs(16);
    }
    c9TeamGridClose();
    pcScreenStop();
    hostDestroyWindow(window);
    return 0;
}

// The keyboard with a name in its field; a scripted walk moves the grid
// cursor along the first row, types the key under it and turns the page.
int keyboard(HostWindow* window, int seconds) {
    std::string why;
    if (!c9SoftKbdDataLoad(why)) {
        std::fprintf(stderr, "c9menuscreen: %s\n", why.c_str());
        return 1;
    }
    padInit();
    mnBtnGuideInit();
    c9SoftKbdFrame(false);
    c9SoftKbdOpen("Calvora");
    std::printf("c9menuscreen: %s device, %u x %u\n", hostGfxBackendName(), pcGetRenderWidth(), pcGetRenderHeight());
    constexpr int kFramesASecond = 60;
    struct Step {
        int frame;
        int32_t code;
    } const kWalk[] = {{30, TXT_EV_PAD_RIGHT}, {45, TXT_EV_PAD_RIGHT}, {60, TXT_EV_PAD_RIGHT}, {75, 15},
                       {90, TXT_EV_PAD_DOWN},  {105, 15},             {150, 13}};
    for (int frame = 0; frame < seconds * kFramesASecond; frame++) {
        HostMsg msg;
        while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
        padUpdateAll();
        for (const Step& s : kWalk)
            if (s.frame == frame) txtInputPost(s.code, 0, 0);
        texFlushPending();
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff182246u, 1.0f, 0);
        c9SoftKbdFrame(true);
        pcPresent(0);
        hostSleepMs(16);
    }
    char text[64];
    txtEditGetText(text, sizeof text);
    std::printf("c9menuscreen: the field holds \"%s\"\n", text);
    txtEditReset();
    pcScreenStop();
    hostDestroyWindow(window);
    return 0;
}

int main(int argc, char** argv) {
    int seconds = 5;
    bool software = false;
    enum { kMenu, kNowloading, kCursor, kTeamGrid, kKeyboard } screen = kMenu;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--software") == 0)
            software = true;
        else if (std::strcmp(argv[i], "--nowloading") == 0)
            screen = kNowloading;
        else if (std::strcmp(argv[i], "--cursor") == 0)
            screen = kCursor;
        else if (std::strcmp(argv[i], "--teamgrid") == 0)
            screen = kTeamGrid;
        else if (std::strcmp(argv[i], "--keyboard") == 0)
            screen = kKeyboard;
        else
            seconds = std::atoi(argv[i]);
    }
    if (hostWindowBackendSelect(HOST_BACKEND_SDL) != HOST_BACKEND_SDL) {
        std::fprintf(stderr, "c9menuscreen: no display\n");
        return 2;
    }
    hostGfxSelectBackend(software ? HG_BACKEND_SOFTWARE : HG_BACKEND_AUTO);
    memInit();
    grViewReset();
    texRegistryInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    if (pcRegisterWindowClass(nullptr) != 0) return 1;
    HostWindow* window = pcCreateGameWindow(5, nullptr, 640, 480);
    if (!window || pcGfxStart(window, nullptr) != 0 || pcScreenStart() != 0) {
        std::fprintf(stderr, "c9menuscreen: no window or device\n");
        return 1;
    }
    hostShowWindow(window, 5);
    pcPictureSeen = true;
    pcBeginSceneIfReady();
    std::string why;
    if (screen == kTeamGrid) return teamGrid(window, seconds);
    if (screen == kKeyboard) return keyboard(window, seconds);
    if (screen != kMenu) {
        if (!c9NowloadingDataLoad(why) || (screen == kNowloading ? !c9NowloadingOpen(0, why) : !c9CursorPlateOpen(0))) {
            std::fprintf(stderr, "c9menuscreen: %s\n", why.c_str());
            return 1;
        }
        std::printf("c9menuscreen: %s device, %u x %u\n", hostGfxBackendName(), pcGetRenderWidth(), pcGetRenderHeight());
        constexpr int kFramesASecond = 60;
        for (int frame = 0; frame < seconds * kFramesASecond; frame++) {
            HostMsg msg;
            while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
            if (screen == kNowloading && frame >= (seconds - 1) * kFramesASecond) mnNowloadingClose(0);
            texFlushPending();
            hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff306040u, 1.0f, 0);
            c9NowloadingFrame(true, pcEffectPass);
            pcPresent(0);
            hostSleepMs(16);
        }
        pcScreenStop();
        hostDestroyWindow(window);
        return 0;
    }
    if (!c9MenuDataLoad(why)) {
        std::fprintf(stderr, "c9menuscreen: %s\n", why.c_str());
        return 1;
    }
    padInit();
    mnBtnGuideInit();
    c9MenuHeaderShow();
    c9MenuScreenFrame(false);
    if (!c9MenuScreenOpen()) {
        std::fprintf(stderr, "c9menuscreen: the screen did not open\n");
        return 1;
    }
    std::printf("c9menuscreen: %s device, %u x %u\n", hostGfxBackendName(), pcGetRenderWidth(), pcGetRenderHeight());
    constexpr int kFramesASecond = 60;  // about: each frame sleeps 16 ms
    for (int frame = 0; frame < seconds * kFramesASecond; frame++) {
        HostMsg msg;
        while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
        padUpdateAll();
        if (frame % kFramesASecond == kFramesASecond / 2) mnPadEvInject(0, PADEV_REPEAT, PADEV_DOWN);
        texFlushPending();
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff182246u, 1.0f, 0);  // the navy backdrop
        c9MenuScreenFrame(true);
        pcPresent(0);
        hostSleepMs(16);
    }
    c9MenuScreenClose();
    pcScreenStop();
    hostDestroyWindow(window);
    return 0;
}
