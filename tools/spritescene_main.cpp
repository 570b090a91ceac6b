// c9spritescene [SECONDS] [--software]: opens the game's window and device
// and draws the sprite test scene through the 2D library for that many
// seconds (5 unless given), to look at under a display: the same scene the
// golden picture test draws on the software device. OpenGL draws when a
// context can be made, unless --software is given.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "render/texobj.h"
#include "support/spritescene.h"

int main(int argc, char** argv) {
    int seconds = 5;
    bool software = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--software") == 0)
            software = true;
        else
            seconds = std::atoi(argv[i]);
    }
    if (hostWindowBackendSelect(HOST_BACKEND_SDL) != HOST_BACKEND_SDL) {
        std::fprintf(stderr, "c9spritescene: no display\n");
        return 2;
    }
    hostGfxSelectBackend(software ? HG_BACKEND_SOFTWARE : HG_BACKEND_AUTO);
    memInit();
    grViewReset();
    texRegistryInit();
    sprReset2D();
    if (pcRegisterWindowClass(nullptr) != 0) return 1;
    HostWindow* window = pcCreateGameWindow(5, nullptr, 640, 480);
    if (!window || pcGfxStart(window, nullptr) != 0 || pcScreenStart() != 0) {
        std::fprintf(stderr, "c9spritescene: no window or device\n");
        return 1;
    }
    hostShowWindow(window, 5);
    pcPictureSeen = true;
    pcBeginSceneIfReady();
    std::printf("c9spritescene: %s device, %u x %u\n", hostGfxBackendName(), pcGetRenderWidth(), pcGetRenderHeight());
    C9SpriteScene scene;
    if (!c9SpriteSceneBuild(&scene)) {
        std::fprintf(stderr, "c9spritescene: the scene could not be built\n");
        return 1;
    }
    constexpr int kFramesASecond = 60;  // about: each frame sleeps 16 ms
    for (int frame = 0; frame < seconds * kFramesASecond; frame++) {
        HostMsg msg;
        while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
        // The game's own frame end: the picture drawn into the frame target is
        // put on the back buffer, presented, and the next frame begun.
        c9SpriteSceneFrame();
        pcPresent(0);
        hostSleepMs(16);
    }
    c9SpriteSceneFree(&scene);
    pcScreenStop();
    hostDestroyWindow(window);
    return 0;
}
