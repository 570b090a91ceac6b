// Display options (resolution, full screen, brightness, effect texture size)
// and the table of display modes the options menu offers.
#pragma once
#include <cstdint>

struct DisplayModeSize {
    uint32_t width, height;
};

// Where the mode table's two listings come from: the desktop's modes (false
// past the last) and the device's adapter modes (0 when a call fails).
struct DisplayModeSource {
    bool (*desktopMode)(int index, uint32_t* width, uint32_t* height);
    int (*adapterModeCount)();
    int (*adapterMode)(int index, uint32_t* width, uint32_t* height, uint32_t* format);
};

// Back-buffer formats a mode may come in, by their device codes.
enum : uint32_t {
    PC_FMT_A8R8G8B8 = 21,
    PC_FMT_X8R8G8B8 = 22,
    PC_FMT_R5G6B5 = 23,
    PC_FMT_X1R5G5B5 = 24,
    PC_FMT_A1R5G5B5 = 25,
    PC_FMT_A4R4G4B4 = 26,
    PC_FMT_X4R4G4B4 = 30,
};

void pcEnumDisplayModes();  // from the desktop and the device
void pcEnumDisplayModesFrom(const DisplayModeSource* source);
int pcGetDisplayModeCount();
DisplayModeSize pcGetDisplayModeSize(int index);  // (0, 0) past the end
void pcGetDisplayModeSizeF(int index, float* width, float* height);
int pcHasDisplayMode(int width, int height);

int pcSetDisplayMode(int width, int height);
void pcGetDisplaySize(float* width, float* height);

void pcSetFullScreenOption(int full);
void pcToggleFullScreen();
int pcIsFullScreenNow();

// The brightness colour's scale per channel for a level (8 is neutral, 1.0).
float pcBrightnessScale(int level);
void pcSetBrightness(int level);
int pcGetBrightness();

void pcSetTextureSize(int size);
int pcGetTextureSize();
void pcApplyTextureSize(int size);

void pcDisplayReset();  // empties the mode table (tests start clean)
