// c9spritescene [SECONDS]: opens the game's window and device and draws the
// sprite test scene through the 2D library for that many seconds (5 unless
// given), to look at under a display: the same scene the golden picture test
// draws on the software device.
#include <cstdio>
#include <cstdlib>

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
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (hostWindowBackendSelect(HOST_BACKEND_SDL) != HOST_BACKEND_SDL) {
        std::fprintf(stderr, "c9spritescene: no display\n");
        return 2;
    }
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
    C9SpriteScene scene;
    if (!c9SpriteSceneBuild(&scene)) {
        std::fprintf(stderr, "c9spritescene: the scene could not be built\n");
        return 1;
    }
    constexpr int kFramesASecond = 60;  // about: each frame sleeps 16 ms
    for (int frame = 0; frame < seconds * kFramesASecond; frame++) {
        HostMsg msg;
        while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
        c9SpriteSceneFrame();
        hostGfxEndScene();
        hostGfxPresent();
        hostSleepMs(16);
    }
    c9SpriteSceneFree(&scene);
    pcScreenStop();
    hostDestroyWindow(window);
    return 0;
}
