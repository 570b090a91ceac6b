// Desktop display modes: the SDL back end's when the window runs on SDL, else
// the headless list.
#include "platform/host/display_modes.h"

#include "platform/host/window.h"

namespace {
constexpr int kMaxModes = 64;
// A common desktop's list, with the repeats a real listing has (one row per
// colour depth or refresh rate).
const HostDisplayMode kDefaultModes[] = {
    {640, 480},  {640, 480},   {720, 480},   {800, 600},   {800, 600},   {1024, 768},
    {1152, 864}, {1280, 720},  {1280, 960},  {1280, 1024}, {1366, 768},  {1600, 1200},
    {1920, 1080},
};
constexpr int kDefaultCount = static_cast<int>(sizeof kDefaultModes / sizeof kDefaultModes[0]);
HostDisplayMode gModes[kMaxModes];
const HostDisplayMode* gList = kDefaultModes;
int gCount = kDefaultCount;
int gFailAt = -1;
}  // namespace

void hostHeadlessSetDisplayModes(const HostDisplayMode* modes, int count) {
    if (count < 0 || !modes) count = 0;
    if (count > kMaxModes) count = kMaxModes;
    for (int i = 0; i < count; ++i) gModes[i] = modes[i];
    gList = gModes;
    gCount = count;
}

void hostHeadlessFailDisplayModesAt(int index) { gFailAt = index; }

void hostDisplayModesReset() {
    gList = kDefaultModes;
    gCount = kDefaultCount;
    gFailAt = -1;
}

bool hostEnumDisplayMode(int index, uint32_t* width, uint32_t* height) {
    if (!width || !height || index < 0) return false;
    if (hostWindowBackend() == HOST_BACKEND_SDL) return hostSdlEnumDisplayMode(index, width, height);
    if (index >= gCount || (gFailAt >= 0 && index >= gFailAt)) return false;
    *width = gList[index].width;
    *height = gList[index].height;
    return true;
}
