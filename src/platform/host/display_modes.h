// The desktop's display modes, listed by index as the system enumerates its
// display settings: index 0 upwards until the call fails.
#pragma once
#include <cstdint>

struct HostDisplayMode {
    uint32_t width, height;
};

// False past the last mode (or when the listing fails at this index).
bool hostEnumDisplayMode(int index, uint32_t* width, uint32_t* height);

// Headless back end: the list it offers, and the index at which listing fails
// (-1 never). Reset puts back the default desktop list.
void hostHeadlessSetDisplayModes(const HostDisplayMode* modes, int count);
void hostHeadlessFailDisplayModesAt(int index);
void hostDisplayModesReset();

// SDL back end (false when built without SDL or no display is open).
bool hostSdlEnumDisplayMode(int index, uint32_t* width, uint32_t* height);
