// SDL back end of the desktop mode list: the first display's modes.
#include "platform/host/display_modes.h"

#if C9_HAVE_SDL
#include <SDL.h>

bool hostSdlEnumDisplayMode(int index, uint32_t* width, uint32_t* height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (index >= SDL_GetNumDisplayModes(0)) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, index, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return false;
    *width = static_cast<uint32_t>(mode.w);
    *height = static_cast<uint32_t>(mode.h);
    return true;
}
#else
bool hostSdlEnumDisplayMode(int, uint32_t*, uint32_t*) { return false; }
#endif
