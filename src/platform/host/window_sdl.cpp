// SDL back end of the window stand-in: one window, its events turned into the
// game's message codes.
#include "platform/host/input.h"
#include "platform/host/keyboard.h"
#include "platform/host/window_backend.h"

#if C9_HAVE_SDL
#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

bool gSdlUp;

bool sdlAvailable() {
    if (gSdlUp) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    gSdlUp = true;
    return true;
}

bool sdlOpen(HostWindow* w) {
    Uint32 flags = w->visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* sw = SDL_CreateWindow(w->title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w->width,
                                      w->height, flags | SDL_WINDOW_RESIZABLE);
    if (!sw) return false;
    SDL_SetWindowMinimumSize(sw, 320, 240);
    w->native = sw;
    return true;
}

void sdlClose(HostWindow* w) {
    if (w->native) SDL_DestroyWindow(static_cast<SDL_Window*>(w->native));
    w->native = nullptr;
}

void sdlPump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                hostQueueForGameWindow(HMSG_CLOSE, 0, 0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) hostQueueForGameWindow(HMSG_CLOSE, 0, 0);
                else if (e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    hostQueueForGameWindow(HMSG_SIZE, 0, (e.window.data2 << 16) | (e.window.data1 & 0xffff));
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    hostInputSdlFocusLost();
                    hostKeyboardSetWindowActive(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    hostKeyboardSetWindowActive(true);
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) hostQueueForGameWindow(HMSG_PAINT, 0, 0);
                else if (e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    if (HostWindow* w = hostGameWindow()) SDL_RestoreWindow(static_cast<SDL_Window*>(w->native));
                    hostQueueForGameWindow(HMSG_SYSCOMMAND, HSC_MAXIMIZE, 0);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The pads read the keys as held state; the window sees them as messages.
                if (!e.key.repeat) hostInputSdlKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
                uint32_t vks[2];
                const int n = hostKeyboardUsage(static_cast<uint32_t>(e.key.keysym.scancode), e.type == SDL_KEYDOWN, vks);
                for (int i = 0; i < n; i++) hostQueueKeyMessage(vks[i], e.type == SDL_KEYDOWN, e.key.repeat != 0);
                break;
            }
            case SDL_JOYDEVICEADDED:
                // A controller plugged in: the window hears of it as a device-interface arrival.
                hostQueueDeviceChange(HDBT_DEVICEARRIVAL, SDL_JoystickNameForIndex(e.jdevice.which));
                break;
            case SDL_JOYDEVICEREMOVED:
                hostQueueDeviceChange(HDBT_DEVICEREMOVECOMPLETE, "");
                break;
            case SDL_MOUSEMOTION:
                hostQueueForGameWindow(HMSG_SETCURSOR, 0, HHT_CLIENT);
                hostQueueForGameWindow(HMSG_MOUSEMOVE, 0, (e.motion.y << 16) | (e.motion.x & 0xffff));
                break;
            default:
                break;
        }
    }
}

void sdlShow(HostWindow* w, bool visible) {
    auto* sw = static_cast<SDL_Window*>(w->native);
    if (visible) SDL_ShowWindow(sw);
    else SDL_HideWindow(sw);
}

void sdlRaise(HostWindow* w) {
    auto* sw = static_cast<SDL_Window*>(w->native);
    SDL_RestoreWindow(sw);
    SDL_RaiseWindow(sw);
}

void sdlPresent(HostWindow* w) {
    auto* sw = static_cast<SDL_Window*>(w->native);
    SDL_Surface* s = SDL_GetWindowSurface(sw);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_UpdateWindowSurface(sw);
}

void sdlShowPixels(HostWindow* w, const uint32_t* argb, int width, int height) {
    auto* sw = static_cast<SDL_Window*>(w->native);
    SDL_Surface* dst = SDL_GetWindowSurface(sw);
    if (!dst) return;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (src->w == dst->w && src->h == dst->h) {
        SDL_BlitSurface(src, nullptr, dst, nullptr);
    } else {
        // Full screen or a resized window: the picture keeps its aspect, with black bars.
        const HostRect fit = hostFitPicture(width, height, dst->w, dst->h);
        SDL_Rect to{fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
        SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 0, 0, 0));
        SDL_BlitScaled(src, nullptr, dst, &to);
    }
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(sw);
}

void sdlBox(const char* text, const char* caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

// A pop-up window covers the desktop; any other style is a framed window at
// its position with its client size.
void sdlPlace(HostWindow* w) {
    auto* sw = static_cast<SDL_Window*>(w->native);
    if (!sw) return;
    if (w->style & HWS_POPUP) {
        // Without a window manager the full-screen request alone changes
        // nothing: the window is also made borderless and as large as the screen.
        SDL_DisplayMode desk;
        if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(sw) < 0 ? 0 : SDL_GetWindowDisplayIndex(sw), &desk) == 0) {
            SDL_SetWindowBordered(sw, SDL_FALSE);
            SDL_SetWindowPosition(sw, 0, 0);
            SDL_SetWindowSize(sw, desk.w, desk.h);
        }
        SDL_SetWindowFullscreen(sw, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(sw, 0);
    SDL_SetWindowBordered(sw, SDL_TRUE);
    if (w->width > 0 && w->height > 0) SDL_SetWindowSize(sw, w->width, w->height);
    // The SDL window is the client area alone, and the desktop's window
    // manager (if there is one) puts its own frame round it: moving it in by
    // the emulated frame's insets only pushed the picture 5 and 24 pixels
    // off the corner of a screen without one, cutting its bottom rows.
    SDL_SetWindowPosition(sw, w->x, w->y);
    if (w->visible) SDL_ShowWindow(sw);
}

void sdlScreenSize(int* width, int* height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
    *width = mode.w;
    *height = mode.h;
}

}  // namespace

const HostWindowOps hostSdlOps = {sdlAvailable, sdlOpen,  sdlClose, sdlPump,  sdlShow,      sdlRaise,
                                  sdlPresent,   sdlShowPixels, sdlBox, sdlPlace, sdlScreenSize};

bool hostSdlWindowSize(HostWindow* window, int* width, int* height) {
    if (hostWindowBackend() != HOST_BACKEND_SDL || !window || !window->native) return false;
    SDL_PumpEvents();
    SDL_GetWindowSize(static_cast<SDL_Window*>(window->native), width, height);
    return true;
}

bool hostSdlWindowPosition(HostWindow* window, int* x, int* y) {
    if (hostWindowBackend() != HOST_BACKEND_SDL || !window || !window->native) return false;
    SDL_PumpEvents();
    SDL_GetWindowPosition(static_cast<SDL_Window*>(window->native), x, y);
    return true;
}

bool hostSdlWindowPixel(HostWindow* window, int x, int y, uint32_t* argb) {
    if (hostWindowBackend() != HOST_BACKEND_SDL || !window || !window->native) return false;
    SDL_Surface* s = SDL_GetWindowSurface(static_cast<SDL_Window*>(window->native));
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 raw = 0;
    std::memcpy(&raw, row, s->format->BytesPerPixel > 4 ? 4 : s->format->BytesPerPixel);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    *argb = 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    return true;
}

// The desktop bus library that SDL's video start opens, and the system's
// OpenGL drivers, keep buffers for the life of the process; the leak checker
// of sanitized builds is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa.so\n"; }
// The checker's own record of each dynamically loaded library's thread-local
// block (a driver library's, taken on its first use) guesses the block's
// extent from the sixteen bytes before it when it starts sixteen bytes into a
// page; a block from the sanitizer's own allocator has a chunk header there,
// so the guess is a wild range, and the scan of it at exit crashes the
// checker (about one run in four, as the heap's layout falls). Without that
// record the blocks are still scanned: the checker takes every allocation the
// dynamic loader makes as reachable, and the static blocks are scanned with
// each thread.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }

#else

bool hostSdlWindowSize(HostWindow*, int*, int*) { return false; }
bool hostSdlWindowPosition(HostWindow*, int*, int*) { return false; }
bool hostSdlWindowPixel(HostWindow*, int, int, uint32_t*) { return false; }

namespace {
bool noSdl() { return false; }
}  // namespace
const HostWindowOps hostSdlOps = {noSdl,   nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr};

#endif
