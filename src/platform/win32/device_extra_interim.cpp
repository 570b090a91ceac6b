// Least bodies until the device layer and the texture objects take these calls.
#include "platform/host/display_modes.h"
#include "platform/win32/screen_calls.h"

void pcDeviceSetTexture(uint32_t, void*) {}
void pcDeviceSetTexturePalette(uint32_t) {}

// Until the device lists its own, every desktop mode is offered in the two
// usual back-buffer formats (X8R8G8B8 and R5G6B5).
int pcAdapterModeCount() {
    int n = 0;
    uint32_t w, h;
    while (hostEnumDisplayMode(n, &w, &h)) ++n;
    return n * 2;
}
int pcAdapterModeGet(int index, uint32_t* width, uint32_t* height, uint32_t* format) {
    if (index < 0 || !hostEnumDisplayMode(index / 2, width, height)) return 0;
    *format = (index & 1) ? 23u : 22u;
    return 1;
}

void pcSetEffectQuality(uint8_t) {}
